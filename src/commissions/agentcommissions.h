#pragma once

// Agent Commissions (screen cms): a sales agent's invoices of a period with the agency's
// commission and the agent's share of each, the selection of the invoices to settle, the
// deductions, and the statement run: "Test " prints the statement alone; "Final" prints it,
// settles the invoices and the agent's posted miscellaneous income, records the payment in
// pyd.dta, posts it and can print the commission cheque; "Final/NO Comm!" prints it and settles
// the invoices without any accounting.
//
// A run that writes is one commit: the invoices, the miscellaneous income, the payment record,
// the journal lines and the counters reach the disk together or not at all. The printers (the
// statement's, with its font, and the cheque's) are chosen before anything is written, so a
// cancelled dialog posts nothing; the documents themselves are printed once the commit is on file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace commissions {

// Ledger accounts of the agent's commission.
inline constexpr std::int16_t kBankFodHolding = 101;
inline constexpr std::int16_t kBankGeneralHolding = 104;
inline constexpr std::int16_t kExchangeVariance = 110;
inline constexpr std::int16_t kCommissionHoldingUsd = 240;
inline constexpr std::int16_t kCommissionHoldingFod = 241;
inline constexpr std::int16_t kAgentCommissions = 670;

// An agent rate of 1 or more is a fixed amount, not a share.
inline constexpr double kFixedRateFrom = 1.0;

// The agent's commission on one invoice, as listed and as printed.
struct InvoiceCommission {
    int recordNo = 0;
    std::int32_t invoiceNo = 0;
    std::string date;  // invoice date, or the departure date with "Departure Date" ticked
    double invoiceTotal = 0;
    double agency = 0;  // the agency's commission
    double agent = 0;   // the agent's share
    std::string clientName;
};

// The rate the invoice's own "Agent Comm " holds, when it is in force: a rate that differs from
// the agent's regular rate, compared as both are stored (the typed text read as a single float
// beside the client's single float). A blank rate is none: the agent's rates apply.
bool OwnRateInForce(const store::InvoiceRecord& invoice, const store::ClientRecord& agent,
                    double* rate);

// The commissions of an invoice in state "Y" or "Z" (any other state gives zeros).
// "Y": per detail line whose supplier is on file, the line's rate is the invoice's own rate when
// in force, else the agent's insurance rate for a supplier of class "I" and the regular rate for
// the others; the line gives the agent that rate when it is a fixed amount (1 or more), else unit
// commission x passengers x rate. The service fee F gives the agency F / (1 + t) (t the settings'
// commission tax rate), the net margin (fare - cost) x passengers less its tax on lines with
// commission tax; the agent gets both times the rate in force (the own rate, else the last line's,
// else the regular rate), nothing of either when that rate is a fixed amount.
// "Z": with Cr and Ci the regular and insurance adjustments, the agency's is Cr + Ci; the agent's
// Cr x regular + Ci x insurance without an own rate, else the own rate when fixed, else own rate x
// (Cr + Ci): the insurance commission counts once.
InvoiceCommission CommissionOf(const store::DataStore& store, const store::ClientRecord& agent,
                               const store::InvoiceRecord& invoice, bool departureDate);

// A list line: invoice number right-aligned in 5, 2 spaces, the date, the agency commission in
// 9 and the agent's in 11 (blank when zero), 3 spaces, the client name (32).
std::string InvoiceListLine(const InvoiceCommission& c);
// The column headings over those lines, each over its column.
std::string InvoiceListHeading();
// " TOTAL ", 6 spaces, the two totals right-aligned in 11.
std::string InvoiceTotalLine(double agency, double agent);

enum class RunType { Test = 0, Final = 1, FinalNoCommission = 2 };
inline constexpr const char* kRunTypes[] = {"Test ", "Final", "Final/NO Comm!"};

// What the screen holds between clicks.
struct CommissionRun {
    bool haveAgent = false;
    store::ClientRecord agent;
    std::string start;  // "&Start", dd-mm-yy
    std::string end;    // "End"
    bool departureDates = false;
    bool fod = false;                         // currency "FOD"
    std::vector<InvoiceCommission> listed;    // top list, in file order
    std::vector<InvoiceCommission> selected;  // bottom list
    double listedAgency = 0, listedAgent = 0;

    // The top list's lines: one per invoice and the total line after them (when an agent is
    // chosen).
    std::vector<std::string> topEntries() const;
    std::vector<std::string> bottomEntries() const;
};

// Leaving the "Agent" box.
struct AgentBox {
    enum class Kind { Nothing, NoDates, Found, NotFound, List };
    Kind kind = Kind::Nothing;
    std::int16_t clientNo = 0;       // Found
    std::vector<std::string> lines;  // List: sales agents whose name key begins with the text
};
// Either date empty: "Enter Dates" (title "Attention!") and NoDates (the screen empties the box
// and goes to "&Start"). A number of at least three digits is looked up: a sales agent (class
// "S") is Found, anything else gives "Agent not Found!" (title "Attention"). Letters list the
// sales agents ("XX" all of them).
AgentBox ReadAgentBox(store::DataStore& store, const CommissionRun& run, std::string_view typed);

// Chooses the agent (a class "S" client on file) and lists its invoices; false when it is not.
bool ChooseAgent(store::DataStore& store, CommissionRun& run, std::int16_t clientNo);

// Lists the agent's invoices: agent number, the date chosen within "&Start".."End" inclusive,
// the currency and state "Y" or "Z", in file order, with their commissions and totals. Empties
// the selection. There is no limit on the number of invoices.
store::Status ListAgentInvoices(const store::DataStore& store, CommissionRun& run);

// A click on a top-list line moves the invoice to the bottom list (the total line does nothing);
// "&All" moves every one; "D&elete " puts a bottom-list line back (beep when the bottom list is
// empty or nothing is chosen); "&Redo " lists again.
void SelectInvoice(CommissionRun& run, int topIndex);
void SelectAllInvoices(CommissionRun& run);
void DeleteSelectedInvoice(store::Messages& messages, CommissionRun& run, int bottomIndex);
store::Status RedoInvoices(const store::DataStore& store, CommissionRun& run);

// The "No." box: the currency's cheque number of the settings; a typed number above 31000 keeps
// its last four characters.
std::string ChequeNumberText(const store::DataStore& store, bool fod);
std::string ChequeBoxText(std::string_view typed);

// The boxes read at "&Print".
struct StatementForm {
    RunType type = RunType::Test;
    bool cheque = false;  // "Check" (else "No Check")
    std::string chequeText;
    std::string accountingDate;  // "Acc't Date"; blank means today
    double vacationBookings = 0, agencyDeductions = 0, miscellaneous = 0;
    std::string comment1, comment2;
};

struct StatementResult {
    store::Status status;  // a file error, already shown
    bool printed = false;  // the statement was run (asked, checked, printers settled)
    bool settled = false;  // a final run is on file
    double net = 0;        // N: the agent's total less the deductions
    int paymentRecordNo = 0;
    std::int16_t chequeNo = 0;   // of the payment record
    std::int16_t journalNo = 0;  // of the entry (0 when nothing posted)
    bool chequePrinted = false;
};

// "&Print": "Ok to Print?" (title "Attention", Yes/No); no agent: "Select an Agent on the
// Invoice Screen!" (title "Attention!"). Every check comes first (the archive rule, the cheque
// number, the cheque form's margin, room in pyd.dta and the journal, every account posted to);
// then the statement's printer and font and, for a cheque, the cheque's printer are chosen on
// `statement` and `cheque`; a cancelled or failed dialog ends the run with nothing written.
// A final run then writes in one commit: the bottom list's invoices set to "N" with their
// adjustments cleared, the agent's posted miscellaneous income of the currency dated up to "End"
// (status "N", agentMark "J") set to "X", and with "Final", when N is not 0, the payment record
// (status "T", reference "CONSULTANT", the agent as payee, the cheque number: the counter's
// (or "No.") for a printed cheque, else "No."), the cheque counter when a cheque is printed
// (N above 0 with "Check"; above 31000 it starts again at 100) and the entry: bank 104 (101 FOD)
// credit N, 240 (241) debit N + D, 670 credit D (x fodRate for FOD) referenced "DEDUCTION", and
// for FOD 110 debit D x fodRate - D, numbered by the journal counter, which advances whenever
// the entry posts a line. After the commit the statement is printed, then "Change To Check
// Forms" and the cheque with "Reprint?" until No. The run is emptied after a final run.
StatementResult RunStatement(store::DataStore& store, CommissionRun& run, const StatementForm& form,
                             store::ReportSink& statement, store::ReportSink& cheque);

}  // namespace commissions
