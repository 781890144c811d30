#pragma once

// The pending journal entry of the General Ledger screen: up to 101 lines, each an account, a
// positive amount and a side, sharing the entry's date, reference and description, which are
// read from the screen when the entry is posted. The entry lives only while the screen is open.
//
// The operations tell the user what they refuse (texts and titles are the program's own) and
// return what the screen is to show: the amount box, the list, where the focus goes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/chart.h"
#include "ledger/posting.h"
#include "store/datastore.h"
#include "store/status.h"

namespace ledger {

inline constexpr int kPendingSlots = 101;

struct PendingLine {
    std::int16_t accountNo = 0;  // 0 = free slot
    double amount = 0;           // positive
    Side side = Side::Debit;
};

struct PendingEntry {
    std::array<PendingLine, kPendingSlots> slotLines{};
    std::vector<int> listed;  // the occupied slots in the order their lines stand in the list

    double debits() const;
    double credits() const;
    double difference() const { return debits() - credits(); }  // D - C
    int lineCount() const { return static_cast<int>(listed.size()); }
    // The list's lines, in list order.
    std::vector<std::string> listLines() const;
    void clear();
};

// A list line: the account number, one blank for a debit or six for a credit, the amount by
// FormatAmount with width 10, then 15 blanks (debits and credits stand in two columns).
std::string PendingLineText(const PendingLine& line);
// The column headings over those lines: "Acct", and "Dr" and "Cr" ending where the debit and the
// credit amounts end.
inline constexpr const char* kPendingLinesHeading = "Acct        Dr   Cr";

// The amount box after a line was added or deleted: D - C as "#######.00", blank when it is
// within 0.005 of zero.
std::string EntryAmountText(const PendingEntry& entry);

// The amount that brings the entry into balance when entered on an account of this type:
// D - C for types "L", "Q", "R" and blank, C - D for "A" and "E"; blank within 0.005 of zero.
std::string BalancingAmountText(const PendingEntry& entry, std::string_view accountType);

// Leaving the number box in edit and transaction mode: the rules of ReadAccountBox, with 360
// refused by "Restricted Account!" (title "Attention"). A found account comes with the
// balancing amount for the amount box in `amountText`.
struct LedgerAccountBox {
    AccountBoxResult box;
    std::string amountText;
};
LedgerAccountBox LeaveLedgerNumberBox(store::DataStore& store, const PendingEntry& entry,
                                      std::string_view typed);
// Choosing an item of the chooser: as a three-digit number typed in the box.
LedgerAccountBox ChooseLedgerAccount(store::DataStore& store, const PendingEntry& entry,
                                     std::string_view chooserLine);

struct EntryResult {
    bool changed = false;      // the list changed: show listLines() and amountText
    std::string amountText;    // the amount box after a change
    bool clearNumber = false;  // empty the number box
    Focus focus = Focus::Stay;
};

// "&Enter": adds a line. An amount of 0 only beeps; an account not on file gives "Unable To
// Locate Account!", a blank date "Enter A Date!", account 360 "Restricted Account!" (all with
// the title "Attention!"). An entry whose 101 slots are taken only beeps. The line takes the
// lowest free slot; a positive amount moves the account in its natural direction, a negative
// one goes on the other side as its absolute value.
EntryResult EnterLine(store::DataStore& store, PendingEntry& entry, std::string_view accountText,
                      double amount, std::string_view date);

// "De&lete" for the list line at `listIndex` (none: -1): asks "Delete Selected Entry?" and on
// Yes removes the line and frees its slot.
EntryResult DeleteLine(store::DataStore& store, PendingEntry& entry, int listIndex);

// The boxes the entry is posted with.
struct PostForm {
    std::string date;         // "&Date"; today when it does not begin with a digit
    std::string reference;    // "&Reference", 10 characters
    std::string description;  // "De&scr", 32 characters
    bool mark = false;        // "Mar&k": entry code "X" instead of "I"
};

struct PostResult {
    bool posted = false;  // clear the account boxes, the entry boxes and the list
    Focus focus = Focus::Stay;
    std::int16_t journalNo = 0;  // the number the entry was posted under
    store::Status status;        // a file error (already shown to the user)
};

// "&Post": the archive question first (Cancel ends it); an entry whose D - C is more than 0.005
// away from zero gives "Entries Not Balanced!" (title "Attention!"); a journal without room for
// all its lines refuses the entry whole. Otherwise the journal counter is advanced
// (store::AdvanceJournalNumber: the counter always holds the last number used), the lines are
// posted in slot order with the new number on the first line and 0 on the others, and the
// entry is cleared.
PostResult PostPendingEntry(store::DataStore& store, PendingEntry& entry, const PostForm& form);

// The "Jrn #" box: "Jrn #" and, by FormatCount with width 5, the number the next entry will
// get, from the settings file as it stands on disk.
std::string JournalNumberText(store::DataStore& store);

// Leaving the amount box in add mode, where the journal is not used: tells the user so.
void RefuseJournalInAddMode(store::Messages& messages);

}  // namespace ledger
