#pragma once

// The Payables Register (screen chq): a supplier's open payables lines ("Y"), the selection of
// the lines to pay in full or in part, and the run that pays them: the payment record appended to
// pyd.dta, the supplier's totals, the ledger posting, the cheque with its stub listing the lines
// paid, and the cheque counter of the supplier's currency. A card method moves the payment onto a
// card company's account instead (suppliers 100 to 103), as a new open line owed to it.
//
// Selections and part payments live on disk from the click on: a part payment lowers the line's
// balance and sets its partPayment in pyd.dta at once, and is put back by Delete, Redo or leaving
// the screen without accepting. The ChequeRun value holds what the screen shows between clicks.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payables {

enum class PaymentMethod {
    NoCheck = 0,
    PrintCheck = 1,
    Visa = 2,
    Diners = 3,
    MasterCard = 4,
    Amex = 5
};
inline constexpr std::array<const char*, 6> kPaymentMethods{"No Check", "Print Check", "Visa",
                                                            "Diners",   "MasterCard",  "Amex"};
inline constexpr std::array<const char*, 2> kDateOptions{"Accounting Date", "Departure Date"};

// The card company a card method moves the payment to (100..103); 0 for "No Check" and
// "Print Check".
std::int16_t CardCompanyOf(PaymentMethod method);

inline constexpr int kMaxRegisterLines = 1000;
// Lines the cheque stub holds; selecting more than 13 warns.
inline constexpr int kStubItems = 14;
inline constexpr const char* kNoRecordsEntry = "No Records on File!";

// A line of the top list: an open line of the supplier as listed.
struct RegisterLine {
    int recordNo = 0;
    store::PayableRecord record;
};

// A line of the bottom list, as it stands in pyd.dta.
struct SelectedLine {
    int recordNo = 0;
    store::PayableRecord record;  // partPayment and balance as written
    // What the line adds to the run's total: its part payment when one was entered, else its
    // balance.
    double contribution() const;
};

struct ChequeRun {
    bool haveSupplier = false;
    store::SupplierRecord supplier;
    int supplierRecordNo = 0;
    bool departureDates = false;  // "Departure Date" chosen: lists show the departure date
    std::vector<RegisterLine> open;
    std::vector<SelectedLine> selected;
    double total = 0;

    int count() const { return static_cast<int>(selected.size()); }
    // The list entries; the top list is kNoRecordsEntry alone when the supplier has no line.
    std::vector<std::string> topEntries() const;
    std::vector<std::string> bottomEntries() const;
};

// A list entry: a space, the date (entryDate, or the departure date), a space, the balance
// right-aligned in 11, a space, the invoice number right-aligned in 5, 2 spaces, the description
// (22), 17 spaces and the record number as a number.
std::string RegisterEntry(const store::PayableRecord& line, int recordNo, bool departureDate);
// The column headings over those entries, each over its column: "Date", "Balance" and "Inv #"
// right-aligned as their figures, "Description", and "Record" over the record number.
std::string RegisterHeading();
// The record number read back from the last five characters of an entry (0 when none).
int RecordNoOfEntry(std::string_view entry);

// The supplier drop-down: suppliers whose name key begins with the letters typed ("XX" lists
// every supplier), leaving out classes "A" and "R"; entries are the number right-aligned in 4,
// " US " or " FD " and the first 25 characters of the name.
std::vector<std::string> RegisterSupplierPickList(const store::DataStore& store,
                                                  std::string_view typed);

// Leaving the supplier box.
struct RegisterSupplierBox {
    enum class Kind { Nothing, Found, Refused, List };
    Kind kind = Kind::Nothing;
    std::int16_t supplierNo = 0;     // Found
    std::vector<std::string> lines;  // List
};
// A number of at least three characters is looked up: an airline or railway supplier, or none,
// gives "ARC Supplier or Unable to Locate!" (title "Attention") and Refused (the box is
// emptied); letters give the drop-down entries; anything else does nothing.
RegisterSupplierBox ReadRegisterSupplierBox(store::DataStore& store, std::string_view typed);

// Choosing a supplier: an airline or railway supplier (or one not on file) beeps and changes
// nothing. Otherwise part payments still open are put back, the run takes the supplier and its
// lines are listed. Returns the "&Check #" text: the cheque number of the supplier's currency.
std::optional<std::string> ChooseRegisterSupplier(store::DataStore& store, ChequeRun& run,
                                                  std::int16_t supplierNo);

// Lists the supplier's "Y" lines in file order (at most 1000), each with partPayment 0 written
// back where it was not. The selection is emptied.
store::Status ListRegisterLines(store::DataStore& store, ChequeRun& run);

// Clicking a top-list line: it joins the bottom list (one already there beeps and is not added
// twice), its balance joins the total. Above 13 selected lines "Maximum Number Reached " (title
// "Attention") warns that the stub holds 14.
void SelectRegisterLine(store::DataStore& store, ChequeRun& run, int topIndex);

// Clicking a bottom-list line with an amount in "&Part Payment": that amount is paid on the line:
// the total changes by (part - balance), partPayment becomes the part and balance falls by it,
// written at once. A line that already carries a part payment beeps and changes nothing (a
// second part would leave its balance reduced for good once Delete or Redo put back only the
// last one). Returns true when the part was taken (the box is emptied).
bool PartPayRegisterLine(store::DataStore& store, ChequeRun& run, int bottomIndex, double part);

// "&Delete": the bottom-list line leaves the selection, the total falls by its contribution and
// a part payment is put back (balance + part, partPayment 0, status "Y"). No line (index -1):
// beep.
store::Status DeleteRegisterLine(store::DataStore& store, ChequeRun& run, int bottomIndex);

// "&Redo": every part payment is put back, the total and the count emptied, and the supplier
// listed again (the screen empties "&Check #").
store::Status RedoRegister(store::DataStore& store, ChequeRun& run);

// Leaving the screen: every part payment of the bottom list is put back.
store::Status LeaveRegister(store::DataStore& store, ChequeRun& run);

// "&Check #" on leaving: the text typed, with a value above 31000 cut to its last four
// characters; nothing when the number does not fit the 16-bit cheque field (the box refuses it
// with a beep and keeps the focus).
std::optional<std::string> RegisterChequeBoxText(std::string_view typed);

// The boxes read at "&Accept".
struct ChequeRunForm {
    std::string date;  // "Date"; blank means today
    PaymentMethod method = PaymentMethod::NoCheck;
    std::string chequeText;  // "&Check #"
};

// One item line of the stub: the amount paid on a line.
struct StubItem {
    store::PayableRecord line;  // as before the run settled it
    bool partPaid = false;
    double paid = 0;
};
// 6 spaces, entryDate, " RES# ", reference (10), 2 spaces, the amount paid right-aligned in 9,
// the invoice number as a number, a space, the description (22).
std::string RunStubItemLine(const StubItem& item);

// What a printed cheque of the run holds, kept so it can be printed again.
struct RunCheque {
    store::SupplierRecord supplier;
    std::string date;
    double total = 0;
    std::int16_t chequeNo = 0;
    std::vector<StubItem> items;
};
// The face and the stub (font11): 11-inch: the cheque number after 65 spaces on line 21, the
// payee line (6 spaces, name padded to 36, 6 spaces, date) on 22, items from 24; a second copy
// with the number on 42, the payee on 43 and items from 45. 7-inch: the number after 70 spaces on
// T+20, the payee line (name padded to 40) on T+22, items from T+24. At most 14 items per copy.
// Opens and ends the sink.
store::ReportStatus PrintRunCheque(const store::DataStore& store, const RunCheque& cheque,
                                   store::ReportSink& sink);

struct ChequeRunResult {
    store::Status status;   // a file error, already shown to the user
    bool accepted = false;  // the run was posted; the screen empties its boxes and lists again
    int paymentRecordNo = 0;
    std::int16_t chequeNo = 0;  // of the payment record (0 when none)
    bool printed = false;       // at least one copy of the cheque printed
    store::ReportStatus printStatus;
};

// "&Accept":
// 1. ConfirmArchivePosting; an empty selection beeps; "Post Selected Items?" (title
//    "Attention!", OK/Cancel). Room for the payment record and the journal lines is checked
//    before anything is written; a "&Check #" that does not fit is refused with a beep.
// 2. The payment record: balance the total; supplier number, name and currency; for a card
//    method the card company's number, status "Y" and the supplier's name as description; for
//    "No Check" and "Print Check" with a total above 0 the cheque number ("&Check #", or the
//    counter), and status "T" above 0.01; sourceCode 100 for "O" and "E" suppliers; the date;
//    reference "GROUPED" for more than one line, else the line's. Appended to pyd.dta.
// 3. A total outside +-0.005: the supplier's totalPaid grows and its balance falls by it; for
//    "No Check" and "Print Check" the ledger: credit the bank (101 FOD; 104 for "O"/"E" or a
//    total below -0.01; else 100), debit 220 (221 FOD), journal number the counter's current
//    value on the first line.
// 4. "No Check" and "Print Check": journalNumber grows by one. After a printed cheque (total
//    above 0.01) the counter of the supplier's currency becomes the number + 1.
// 5. The selected lines are settled: part-paid with a balance left stays "Y" (agentMark "N");
//    otherwise "N" ("W" for a payment date after the year end), balance 0, paidMark "X",
//    agentMark "Y"; partPayment 0. A card method adds the total to the card company's purchases
//    and balance, and the payment record takes the first line's invoice number.
// 6. "Print Check" above 0.01: the cheque is printed with PrintWithReprint. The books are
//    complete before the printer is asked: a printer failure or Cancel leaves the lines settled
//    and the counter advanced, is reported, and the cheque can be printed again.
// 7. The run is emptied and the supplier listed again.
ChequeRunResult AcceptChequeRun(store::DataStore& store, ChequeRun& run, const ChequeRunForm& form,
                                store::ReportSink& sink);

}  // namespace payables
