#pragma once

// The bank reconciliation (screen bnk): a bank holding account's journal lines not yet
// reconciled (entry code other than "X") up to a statement date, the lines picked that the
// statement shows, and the transfer of their net total from the holding account to the bank's
// deposit account. The final modes mark the picked lines "X" (never listed again) and post the
// transfer in one commit, after the printed list went out.
//
// A line's value: its debit when above 0, else minus its credit. The lists have no fixed size;
// a line stands in the selection at most once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/journalrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace ledger {

struct Bank {
    const char* name;
    std::int16_t holding;
    std::int16_t deposit;
};
inline constexpr std::array<Bank, 3> kBanks{{
    {"Trust Account", 100, 102},
    {"General Account", 104, 106},
    {"FOD General", 101, 103},
}};

enum class ReconciliationMode { TestPrint, FinalPrint, FinalNoPrint };
inline constexpr std::array<const char*, 3> kReconciliationModes{"Test Print", "Final Print",
                                                                 "Final: No Print"};

inline constexpr const char* kTransferDescription = "BANK DEPOSIT/WITHDRAWAL";
inline constexpr const char* kReconciledCode = "X";

struct ReconciliationItem {
    int recordNo = 0;
    store::JournalRecord line;
    double value = 0;
};

// The list line of a journal line: the date, a blank, a debit as its amount (10) and ten
// blanks or ten blanks and a credit (10), a blank, "CH " (entry code "Q"), "CA " ("C") or three
// blanks, the cheque number (5), a blank, the reference (6), a blank, the description (32), 19
// blanks and the journal record number.
std::string ReconciliationLine(const store::JournalRecord& line, int recordNo);
// The column headings over those lines, each over its column.
std::string ReconciliationHeading();

struct BankReconciliation {
    std::size_t bank = 0;                      // index into kBanks
    std::vector<ReconciliationItem> open;      // the top list
    std::vector<ReconciliationItem> selected;  // the bottom list
    double selectedTotal = 0;
    double holding = 0;  // the holding balance as of the ending date, less what is selected
    double deposit = 0;  // the deposit balance, plus what is selected
    bool listed = false;

    int count() const { return static_cast<int>(selected.size()); }
    bool picked(int recordNo) const;
    // The top list's lines; "No Records on File!" alone when a display listed nothing.
    std::vector<std::string> topLines() const;
    std::vector<std::string> bottomLines() const;
};

// "Dis&play ": "Enter Date!" (title "Attention!") for a blank ending date. Otherwise the journal
// is read once: the holding account's lines not reconciled and dated on or before the ending
// date are listed in journal order; later ones lower "Holding" instead. The selection is
// emptied.
store::Status DisplayReconciliation(store::DataStore& store, BankReconciliation& rec,
                                    std::size_t bank, std::string_view endingDate);

// A click on a top-list line: a line already selected beeps and changes nothing; otherwise it
// joins the selection, "Selected" grows by its value, "Holding" falls and "Deposit" grows by it.
void SelectReconciliationItem(store::DataStore& store, BankReconciliation& rec, int topIndex);

// "&Delete": the bottom-list line leaves the selection and its value comes back out of the
// three figures. No line (index -1) beeps.
void DeleteReconciliationItem(store::DataStore& store, BankReconciliation& rec, int bottomIndex);

struct ReconciliationForm {
    std::size_t bank = 0;
    std::string endingDate;
    std::string depositDate;  // blank means today
    ReconciliationMode mode = ReconciliationMode::TestPrint;
};

struct ReconciliationResult {
    store::Status status;  // a file error, already shown
    bool printed = false;  // the list went out
    bool posted = false;   // the final modes: the marks and the transfer are on file
    double total = 0;      // T, the net of the selected lines
    std::int16_t journalNo = 0;
    store::ReportStatus printStatus;
};

// "&Accept" (an empty selection does nothing):
// 1. The final modes ask "Post Selected Items?" (OK/Cancel, title "Attention!"), and check
//    before anything goes out: room in the journal, the two accounts on file, and that no
//    selected line was reconciled meanwhile.
// 2. "Test Print" and "Final Print" print the selected lines with their totals; a cancelled or
//    failed print changes nothing.
// 3. The final modes, in one commit: every selected line gets entry code "X"; the journal
//    counter is advanced and the transfer posted, dated the deposit date, entry code "X",
//    description "BANK DEPOSIT/WITHDRAWAL", blank reference, cheque number 0: a positive total
//    debits the deposit account (with the new journal number) and credits the holding account
//    (0), a negative total the reverse; a total within 0.003 of zero posts nothing.
// 4. The selection is emptied and the holding account displayed again.
ReconciliationResult AcceptReconciliation(store::DataStore& store, BankReconciliation& rec,
                                          const ReconciliationForm& form, store::ReportSink& sink);

}  // namespace ledger
