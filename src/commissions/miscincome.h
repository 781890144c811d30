#pragma once

// Miscellaneous Income (screen msc): the register of commissions that suppliers owe the agency
// outside an invoice. An item is a PayableRecord of pyd.dta (reference "MSC INCOME", supplier
// class "M"): outstanding ("M"), posted when the supplier's payment arrives ("N"), or deleted
// ("X"). Posting debits the bank, credits the revenue account and the tax on commission and,
// unless "No Agent Commission" is ticked, moves the sales agent's share from 670 into the
// commission holding account, from which the agent commission run pays it (agentMark "J" until
// then, "X" after).
//
// Adding, deleting and posting are each one commit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/payablerecord.h"
#include "store/status.h"

namespace commissions {

// status of an item
inline constexpr const char* kItemOutstanding = "M";
inline constexpr const char* kItemPosted = "N";
inline constexpr const char* kItemDeleted = "X";
// agentMark of an item
inline constexpr const char* kAgentAwaiting = "J";
inline constexpr const char* kAgentPaid = "X";

inline constexpr const char* kMiscReference = "MSC INCOME";
inline constexpr std::int16_t kDefaultRevenueAccount = 440;
inline constexpr std::int16_t kTaxPayable = 265;
inline constexpr const char* kNoRecordSelected = "No Record Selected!";

// The screen's boxes as an item is built from them.
struct MiscItemForm {
    std::string date;         // "Date"; blank means today
    std::string invoiceText;  // "Inv. #"
    bool fod = false;         // currency " FOD"
    bool noAgentCommission = true;
    std::string chequeText;          // "Check #"
    std::string passenger;           // "&Passenger"
    std::string supplier;            // "Supplier"
    double amount = 0;               // "Amount", tax included
    double tax = 0;                  // "Comm Tax"
    std::int16_t agentClientNo = 0;  // the agent chosen; 0 for none
};

// The item a form gives, over `item` (its raw bytes and fields not shown are kept): the
// agent's share is the agent's regular rate x (amount - tax) when an agent is chosen and on
// file, else 0 (and clientNo 0).
store::PayableRecord MiscItemOf(const store::DataStore& store, const MiscItemForm& form,
                                store::PayableRecord item = {});
// What the screen shows of an item when it is clicked.
MiscItemForm FormOfItem(const store::PayableRecord& item);

// A register line: "US " or "FD ", the date, a space, the amount in 8, 2 spaces, the invoice
// number (its first five digits) in 5, 2 spaces, the supplier (17), a space, the passenger (15),
// 18 spaces and the record number.
std::string MiscEntry(const store::PayableRecord& item, int recordNo);

// The outstanding items: read in file order, sorted by the first five characters of the
// supplier's trimmed name (items of one key keep their file order); items added later go to the
// end. No limit on their number.
struct MiscRegister {
    struct Item {
        int recordNo = 0;
        store::PayableRecord record;
    };
    std::vector<Item> items;
    std::vector<std::string> entries() const;
};
store::Status LoadMiscRegister(const store::DataStore& store, MiscRegister& reg);

struct MiscResult {
    store::Status status;  // a file error, already shown
    bool done = false;     // committed
    int recordNo = 0;
    std::int16_t journalNo = 0;
};

// "&Add": an amount of 0 does nothing. The item is appended to pyd.dta and joins the register.
MiscResult AddMiscItem(store::DataStore& store, MiscRegister& reg, const MiscItemForm& form);
// "&Delete": no item (index -1): "No Record Selected!" (title "Attention!"). The item gets status,
// agentMark and paidMark "X" and leaves the register.
MiscResult DeleteMiscItem(store::DataStore& store, MiscRegister& reg, int index);

// The revenue account box, on leaving and when a chooser line is chosen.
struct RevenueBox {
    enum class Kind { Nothing, Refused, Found, List };
    Kind kind = Kind::Nothing;
    std::int16_t accountNo = 0;      // Found
    std::string line;                // Found: the single chooser line
    std::vector<std::string> lines;  // List
};
// 360 beeps and is Refused (the screen empties the box and the list and stays); another
// three-digit number on file is Found; other text fills the chooser.
RevenueBox ReadRevenueBox(store::DataStore& store, std::string_view typed);
RevenueBox ReadRevenueLine(store::DataStore& store, std::string_view line);
// The account posted to: the box's number, 440 when the box is empty.
std::int16_t RevenueAccountOf(std::string_view typed);

// The agent box: a number of three or more digits is looked up ("Unable To Locate!" when it is
// not on file); other text lists the sales agents ("XX" all).
struct MiscAgentBox {
    enum class Kind { Nothing, Found, NotFound, List };
    Kind kind = Kind::Nothing;
    std::int16_t clientNo = 0;
    std::string line;  // Found: the number, a space and the name
    std::vector<std::string> lines;
};
MiscAgentBox ReadMiscAgentBox(store::DataStore& store, std::string_view typed);

// "P&ost": no item: "No Record Selected!". The revenue account may not be 360 (beep) and every
// account posted to must be on file. In one commit: the item filled from the form (agentMark "X"
// with "No Agent Commission", else "J"; status "N"), the journal counter advanced and the entry
// (date the item's, today when blank; code "Q"; reference "MSC INCOME"; the supplier as
// description, the passenger on the agent's lines; A amount, T tax, C agent's share, r fodRate):
// bank 104 (101 FOD) debit A; FOD: 110 debit A x r - A; revenue credit A - T (FOD (A - T) x r);
// 265 credit T (FOD T x r); unless ticked: 240 (241) credit C, 670 debit C (FOD C x r), FOD: 110
// credit C x r - C. Lines within 0.003 of zero are skipped. The item leaves the register.
MiscResult PostMiscItem(store::DataStore& store, MiscRegister& reg, int index,
                        const MiscItemForm& form, std::int16_t revenueAccount);

}  // namespace commissions
