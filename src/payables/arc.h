#pragma once

// The weekly ARC settlement (screen dbs): the open airline and railway tickets (status "B") of
// one reporting period, the tickets picked for the report, the ARC submissions report, and the
// final run that settles the picked tickets, pays each airline on its supplier record, posts the
// net settlement to the ledger and moves the reporting period on by a week.
//
// A ticket's figures (from its PayableRecord): gross = baseCost + tax1 + tax2; commission and the
// tax on it (taxAmount); a card line (cardPaid "C", the client paid the airline by card) nets
// -(commission + tax on commission), what ARC owes the agency; a cash line nets gross less both,
// what the agency owes ARC. A line with gross and commission both within 0.005 of zero is never
// listed or reported.
//
// The lists have no fixed size. A ticket stands in the bottom list at most once, so a final run
// settles it and pays its supplier once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/payablerecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payables {

inline constexpr std::int16_t kArcVariance = 680;
inline constexpr const char* kArcDescription = "ARC SUMMARY";
inline constexpr const char* kArcCaption = " ARC SUBMISSIONS ";
inline constexpr const char* kArcCardHeading = "    CREDIT CARD TRANSACTIONS";
inline constexpr const char* kArcCashHeading = "    CASH TRANSACTIONS";
// The column heading of the printed report, over the columns of the ticket entries.
inline constexpr const char* kArcColumnHeading =
    "    TICKET            SALES     COMMISSION     TAX         INV#  SUPP     NET";

struct TicketFigures {
    double gross = 0;
    double taxes = 0;
    double commission = 0;
    double commissionTax = 0;
    double net = 0;
    bool card = false;
    bool leftOut = false;  // gross and commission both within 0.005 of zero
};
TicketFigures FiguresOf(const store::PayableRecord& line);

// The list entry of a ticket (without its record number): 4 spaces, the reference (10), then
// for a card line 5 spaces, gross (9), 4 spaces, commission (8); for a cash line 4 spaces,
// gross (9), 4 spaces, commission (9); then a space, tax on commission (8), a space, the invoice
// number (5), a space, the supplier number (4), a space, the net (8).
std::string TicketEntry(const store::PayableRecord& line);

// One entry of the top or bottom list; recordNo is 0 for headings, totals and report lines.
struct ArcEntry {
    std::string text;
    int recordNo = 0;
    friend bool operator==(const ArcEntry&, const ArcEntry&) = default;
};

// Calendar arithmetic on date text: `days` later (or earlier), across month and year ends.
// A text that is no date (value 0) is returned as it stands.
std::string DaysLater(std::string_view date, int days);

// The period the screen opens with: arcNextDate (a DayNumber's text) and six days later; both
// empty when arcNextDate holds no value above 0.
struct ArcPeriod {
    std::string start;
    std::string end;
};
ArcPeriod ProposedArcPeriod(const store::DataStore& store);

// What the screen holds while open.
struct ArcSettlement {
    std::vector<ArcEntry> top;
    std::vector<ArcEntry> bottom;
    bool allMark = false;
    bool pickingMark = false;
    double listTotal = 0;
    bool reportShown = false;  // the top list holds a displayed report

    bool picked(int recordNo) const;
};

// The list total as the screen shows it: two decimals, blank for 0.
std::string ListTotalText(double total);

// "D&isplay": the top list becomes the period's open "B" lines of class "A" or "R" dated from
// `start` to `end` (inclusive), sorted by reference: the card section, its total, the cash
// section and its total (each entry followed by 20 spaces and the record number with a leading
// blank). The list total becomes the cash due to ARC for every listed line. pyd.dta is read once.
store::Status ListArcPeriod(const store::DataStore& store, ArcSettlement& arc,
                            std::string_view start, std::string_view end);

// A click on a top-list entry. One whose ticket is already in the bottom list beeps and changes
// nothing. Otherwise the first single pick empties the list total; the entry moves to the bottom
// list and, unless "&All" was used, the list total grows by a cash line's net or falls by a card
// line's commission and tax on it.
void PickArcEntry(store::DataStore& store, ArcSettlement& arc, int topIndex);

// "&All": every top-list ticket not yet picked moves to the bottom list in top-list order, the
// top list is emptied, the list total is left alone. An empty top list beeps.
void PickAllArcEntries(store::DataStore& store, ArcSettlement& arc);

// "&Delete": the bottom-list entry leaves the list and takes back what its pick added to the
// list total. No entry (index -1) beeps.
void DeleteArcEntry(store::DataStore& store, ArcSettlement& arc, int bottomIndex);

// "&Redo": both lists emptied, both marks cleared, the period listed again.
store::Status RedoArc(const store::DataStore& store, ArcSettlement& arc, std::string_view start,
                      std::string_view end);

enum class ArcOutput { Display, Print };
enum class ArcMode { Test, Final };

// The boxes read at "&Finish".
struct ArcRunForm {
    std::string start;
    std::string end;
    std::string accountingDate;  // blank means today
    std::string bankTotal;       // the ARC report's cash amount, as typed
    ArcOutput output = ArcOutput::Display;
    ArcMode mode = ArcMode::Test;
};

struct ArcRunResult {
    store::Status status;                   // a file error, already shown
    bool ran = false;                       // the report went out (and a final run is on file)
    bool settled = false;                   // a final run's writes are committed
    ArcOutput output = ArcOutput::Display;  // what the run used (the question may switch it)
    double cashDue = 0;   // X: cash sales less every commission and tax on commission
    double variance = 0;  // V: X less the bank total when one was typed, else 0
    int tickets = 0;      // report lines counted as tickets (a conjunction counts twice)
    int journalNo = 0;    // a final run: the entry's number
    store::ReportStatus printStatus;
};

// "&Finish", the run:
// 1. An empty bottom list: "Nothing Selected"; a start or end date of value 0: "Enter Dates!".
//    Output "Display": "Print Listing?" (Yes switches to "Print ").
// 2. A final run checks everything before it shows anything: an end date after the year-end
//    date (or no year-end date) is " Purge Year-End Before Clearing"; room in the journal and
//    the entry's accounts 100, 220 and 680. Any of these changes nothing.
// 3. The report: picked tickets of class "A" or "R" in bottom-list order, the card section then
//    the cash section, a conjunction ticket followed by a line with the next ticket number, the
//    section totals and the summary (fares, taxes, commissions, cash due, variance). Printed
//    through `sink` with its heading, or written into the top list (reportShown).
// 4. A final run writes only after the report went out (a cancelled or failed print changes
//    nothing), in one commit: each picked ticket status "C", agentMark "Y", paidMark "X"
//    (balance kept); its supplier's totalPaid grows and balance falls by the ticket's balance;
//    the entry "ARC SUMMARY" dated the accounting date, blank entry code, reference the period
//    end, cheque number 0, the next journal number on its first line: 100 credit X - V, 220
//    debit X, 680 credit V (negative amounts on the other side); the journal counter advanced;
//    arcNextDate the start date seven days later.
// 5. The bottom list is emptied and the marks cleared; a final run empties the list total.
ArcRunResult RunArcSettlement(store::DataStore& store, ArcSettlement& arc, const ArcRunForm& form,
                              store::ReportSink& sink);

// The airline clearing house's weekly sales statement, read from CSV: ticket number, issue
// date, gross fare, commission, tax on commission, and "CASH" or "CARD" (also "CA"/"CC"); a first
// row whose gross is no number is a header and skipped, blank rows are skipped.
struct StatementLine {
    std::string ticket;
    std::string issueDate;
    double gross = 0;
    double commission = 0;
    double commissionTax = 0;
    bool card = false;
    double net() const {
        return card ? -(commission + commissionTax) : gross - commission - commissionTax;
    }
};
struct StatementRead {
    std::vector<StatementLine> lines;
    std::string error;  // a row that could not be read: "Line n: ..."; empty when all were read
};
StatementRead ReadArcStatement(std::string_view csv);

enum class StatementMatch { Matched, OnlyInBooks, OnlyInStatement, Differs };
struct StatementComparison {
    StatementMatch kind = StatementMatch::Matched;
    std::string ticket;
    int recordNo = 0;  // the open ticket in the books (0 for OnlyInStatement)
    double booksNet = 0;
    double statementNet = 0;
    std::string text;  // the entry the screen shows
};
// Compares the period's open tickets (the top list of the last listing, and those already
// picked) with the statement, by ticket number (leading zeros ignored): tickets whose net remit
// and cash or card agree, tickets only in the books, only in the statement, and tickets whose
// net remit or payment kind differs. In ticket order.
std::vector<StatementComparison> CompareArcStatement(const store::DataStore& store,
                                                     const ArcSettlement& arc,
                                                     const std::vector<StatementLine>& statement);

// "Pick matched": picks every matched ticket still in the top list, as clicks would. Returns how
// many were picked.
int PickMatchedTickets(store::DataStore& store, ArcSettlement& arc,
                       const std::vector<StatementComparison>& comparison);

}  // namespace payables
