// A crash or a failed write at any write of a commission command leaves all of it or nothing.

#include <gtest/gtest.h>

#include "commissions/agentcommissions.h"
#include "commissions/miscincome.h"
#include "commissions/testing/commissionbooks.h"
#include "ledger/testing/crashharness.h"
#include "store/reportsink.h"

namespace commissions {
namespace {

using ledger::testing::CrashHarness;
using store::Answer;
using store::testing::RecordingMessages;

// The commission books with two invoices of the agent (one edited after its settlement), a
// posted item of miscellaneous income awaiting the agent and one outstanding item.
void AgentBooks(store::DataStore& store, RecordingMessages&) {
    testing::PrepareCommissionBooks(store);
    store::InvoiceRecord edited = testing::AgentInvoice(1002, "12-01-26", 30, 1);
    edited.agentCommissionMark = "Z";
    edited.otherCommissionAdjust = 30;
    store::testing::SmallBooks(store)
        .invoice(testing::AgentInvoice(1001, "10-01-26", 50, 2), "JONES")
        .invoice(edited, "JONES")
        .payable([](store::PayableRecord& p) { p = testing::PostedMiscItem(80, 40); })
        .payable([](store::PayableRecord& p) {
            p = testing::PostedMiscItem(107, 25);
            p.status = "M";
            p.taxAmount = 7;
        });
}

// The run as the screen makes it: the agent chosen for January, every invoice selected, "&Print"
// answered Yes (and "Reprint?" No after a cheque).
bool RunFor(store::DataStore& store, RecordingMessages& messages, RunType type, bool cheque,
            double deduction) {
    CommissionRun run;
    run.start = "01-01-26";
    run.end = "31-01-26";
    if (!ChooseAgent(store, run, testing::kAgentClient)) return false;
    SelectAllInvoices(run);
    messages.expect(Answer::Yes);             // "Ok to Print?"
    if (cheque) messages.expect(Answer::No);  // "Reprint?"
    store::CaptureSink statement, chequeSink;
    StatementForm form;
    form.type = type;
    form.cheque = cheque;
    form.agencyDeductions = deduction;
    return RunStatement(store, run, form, statement, chequeSink).settled;
}

TEST(CrashSafety, CommissionRuns) {
    CrashHarness books(AgentBooks);
    const struct {
        const char* name;
        RunType type;
        bool cheque;
        double deduction;
    } cases[] = {
        {"Final with a cheque", RunType::Final, true, 10},
        {"Final, deductions above the commission", RunType::Final, false, 200},
        {"Final/NO Comm!", RunType::FinalNoCommission, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        books.check([&c](store::DataStore& store, RecordingMessages& messages) {
            return RunFor(store, messages, c.type, c.cheque, c.deduction);
        });
    }
    // A payables file that may only be read, or a disk too full: the run is refused whole. (No
    // cheque: a refused run asks no "Reprint?".)
    const auto finalRun = [](store::DataStore& store, RecordingMessages& messages) {
        return RunFor(store, messages, RunType::Final, false, 10);
    };
    books.checkReadOnly(finalRun, "pyd.dta");
    books.checkFullDisk(finalRun);
}

TEST(CrashSafety, MiscellaneousIncome) {
    CrashHarness books(AgentBooks);
    MiscItemForm form;
    form.date = "14-01-26";
    form.supplier = "HOTEL DU LAC";
    form.passenger = "JONES/PAUL";
    form.amount = 107;
    form.tax = 7;
    form.fod = true;
    form.noAgentCommission = false;
    form.agentClientNo = testing::kAgentClient;
    books.check([&](store::DataStore& store, RecordingMessages&) {
        MiscRegister reg;
        return LoadMiscRegister(store, reg).ok() && AddMiscItem(store, reg, form).done;
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        MiscRegister reg;
        return LoadMiscRegister(store, reg).ok() && DeleteMiscItem(store, reg, 0).done;
    });
    books.check([&](store::DataStore& store, RecordingMessages&) {
        MiscRegister reg;
        return LoadMiscRegister(store, reg).ok() &&
               PostMiscItem(store, reg, 0, form, kDefaultRevenueAccount).done;
    });
}

}  // namespace
}  // namespace commissions
