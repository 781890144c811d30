// A crash or a failed write at any write of a payables command leaves all of it or nothing.

#include <gtest/gtest.h>

#include "ledger/purges.h"
#include "ledger/testing/crashharness.h"
#include "payables/arc.h"
#include "payables/chequerun.h"
#include "payables/clearbalances.h"
#include "payables/payablelines.h"
#include "payables/purges.h"
#include "payables/suppliers.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/reportsink.h"
#include "store/testing/smallbooks.h"

namespace payables {
namespace {

using ledger::testing::CrashHarness;
using store::Answer;
using store::testing::RecordingMessages;

// The starter suppliers (VISA is 100), SUNSHINE TOURS 300 with two open lines, cheque counters.
void TwoOpenLines(store::DataStore& store, RecordingMessages&) {
    store.settings.yearEndDate = store::DateToDayNumber("31-12-26");
    store.settings.fodRate = 1.25f;
    store.settings.usdChequeNumber = 500;
    store.settings.journalNumber = 40;
    store.settings.chequeSize11 = "Y";
    ASSERT_TRUE(store.saveSettings().ok());
    store::testing::SmallBooks books(store);
    books.supplier(300, "SUNSHINE TOURS", "T", [](store::SupplierRecord& r) {
        r.foreignCurrency = "N";
        r.commissionTax = "NO ";
        r.totalPurchases = 500;
        r.balance = 500;
    });
    for (const auto& [amount, ref, invoice] :
         {std::tuple{300.0, "R300", 1001}, {200.0, "R200", 1002}}) {
        books.payable([&](store::PayableRecord& r) {
            r.entryDate = "05-01-26";
            r.reference = ref;
            r.amount = amount;
            r.balance = amount;
            r.description = std::string("PASSENGER ") + ref;
            r.supplierNo = 300;
            r.supplierName = "SUNSHINE TOURS";
            r.invoiceNo = invoice;
            r.foreignCurrency = "N";
            r.status = "Y";
            r.agentMark = "N";
        });
    }
}

TEST(CrashSafety, ChequeRunPaysTwoLines) {
    CrashHarness books(TwoOpenLines);
    for (PaymentMethod method : {PaymentMethod::PrintCheck, PaymentMethod::Visa}) {
        SCOPED_TRACE(kPaymentMethods[static_cast<std::size_t>(method)]);
        books.check([method](store::DataStore& store, RecordingMessages& messages) {
            ChequeRun run;
            if (!ChooseRegisterSupplier(store, run, 300)) return false;
            for (int i = 0; i < static_cast<int>(run.open.size()); ++i)
                SelectRegisterLine(store, run, i);
            messages.expect(Answer::Ok);  // "Post Selected Items?"
            if (method == PaymentMethod::PrintCheck) messages.expect(Answer::No);  // "Reprint?"
            store::CaptureSink sink;
            return AcceptChequeRun(store, run, {"14-01-26", method, ""}, sink).accepted;
        });
    }
}

// The register's own writes: a part payment left by a run that never ended is cleared when the
// supplier is listed (one commit), two part payments are typed (a commit each), and leaving the
// register puts both back (one commit).
TEST(CrashSafety, RegisterPartPaymentsPutBackOnLeaving) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        TwoOpenLines(store, messages);
        store::RecordFile& payables = store.file(store::FileId::Payables);
        store::PayableRecord r;
        ASSERT_TRUE(payables.readRecord(1, &r).ok());
        r.partPayment = 20;
        r.balance -= 20;
        ASSERT_TRUE(payables.writeRecord(1, r).ok());
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        ChequeRun run;
        if (!ChooseRegisterSupplier(store, run, 300)) return false;
        ledger::testing::BetweenActions(store);
        for (int i = 0; i < static_cast<int>(run.open.size()); ++i)
            SelectRegisterLine(store, run, i);
        if (!PartPayRegisterLine(store, run, 0, 50)) return false;
        ledger::testing::BetweenActions(store);
        if (!PartPayRegisterLine(store, run, 1, 30)) return false;
        ledger::testing::BetweenActions(store);
        return LeaveRegister(store, run).ok();
    });
}

// A part-paid line taken off the register has its part payment put back at once.
TEST(CrashSafety, RegisterLineDeletedPutsItsPartPaymentBack) {
    CrashHarness books(TwoOpenLines);
    books.check([](store::DataStore& store, RecordingMessages&) {
        ChequeRun run;
        if (!ChooseRegisterSupplier(store, run, 300)) return false;
        for (int i = 0; i < static_cast<int>(run.open.size()); ++i)
            SelectRegisterLine(store, run, i);
        if (!PartPayRegisterLine(store, run, 0, 50)) return false;
        ledger::testing::BetweenActions(store);
        if (!PartPayRegisterLine(store, run, 1, 30)) return false;
        ledger::testing::BetweenActions(store);
        return DeleteRegisterLine(store, run, 0).ok() && run.count() == 1;
    });
}

TEST(CrashSafety, DirectPayableWithItsCheque) {
    CrashHarness books(TwoOpenLines);
    for (ChequeOption option : {ChequeOption::PrintCheck, ChequeOption::HoldCheck}) {
        SCOPED_TRACE(kChequeOptions[static_cast<std::size_t>(option)]);
        books.check([option](store::DataStore& store, RecordingMessages& messages) {
            PayablesTransaction t;
            t.date = "12-01-26";
            t.supplierNo = 300;
            t.accountNo = 505;
            t.option = option;
            t.amount = 80;
            t.reference = "OFFICE";
            t.description = "BROCHURES";
            if (option == ChequeOption::PrintCheck) messages.expect(Answer::No);  // "Reprint?"
            store::CaptureSink sink;
            return PostPayablesTransaction(store, t, sink).posted;
        });
    }
}

// AIR NORTH (class "A") with a cash and a card ticket open for ARC in the week from 05-01-26.
void TwoTickets(store::DataStore& store, RecordingMessages& messages) {
    TwoOpenLines(store, messages);
    store.settings.arcNextDate = std::to_string(store::DateToDayNumber("05-01-26"));
    ASSERT_TRUE(store.saveSettings().ok());
    store::testing::SmallBooks books(store);
    books.supplier(200, "AIR NORTH", "A", [](store::SupplierRecord& r) {
        r.foreignCurrency = "N";
        r.totalPurchases = 403.70;
        r.balance = 403.70;
    });
    for (const bool card : {false, true}) {
        books.payable([&](store::PayableRecord& r) {
            r.entryDate = "06-01-26";
            r.reference = card ? "0011223345" : "0011223344";
            r.baseCost = 480;
            r.tax1 = 20;
            r.commission = 45;
            r.taxAmount = 3.15f;
            r.cardPaid = card ? "C" : " ";
            r.balance = card ? -48.15 : 451.85;
            r.amount = r.balance;
            r.supplierNo = 200;
            r.supplierName = "AIR NORTH";
            r.supplierClass = "A";
            r.invoiceNo = 1003;
            r.foreignCurrency = "N";
            r.status = "B";
            r.agentMark = "N";
        });
    }
}

TEST(CrashSafety, ArcFinalRunSettlesTheWeek) {
    CrashHarness books(TwoTickets);
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        ArcSettlement arc;
        const ArcPeriod period = ProposedArcPeriod(store);
        if (!ListArcPeriod(store, arc, period.start, period.end).ok()) return false;
        PickAllArcEntries(store, arc);
        messages.expect(Answer::No);  // "Print Listing?"
        store::CaptureSink sink;
        return RunArcSettlement(store, arc,
                                {period.start, period.end, "12-01-26", "400.00", ArcOutput::Display,
                                 ArcMode::Final},
                                sink)
            .settled;
    });
}

TEST(CrashSafety, ClearSmallPayables) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        TwoOpenLines(store, messages);
        store::testing::SmallBooks(store).payable([](store::PayableRecord& r) {
            r.entryDate = "06-01-26";
            r.reference = "R075";
            r.amount = 0.75;
            r.balance = 0.75;
            r.supplierNo = 300;
            r.supplierName = "SUNSHINE TOURS";
            r.invoiceNo = 1003;
            r.foreignCurrency = "N";
            r.status = "Y";
        });
    });
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        messages.expect(Answer::Yes);  // "Ok To Process?"
        return ClearSmallPayables(store, "14-01-26", 0, 1).cleared;
    });
}

TEST(CrashSafety, NewSupplier) {
    CrashHarness books(TwoOpenLines);
    books.check([](store::DataStore& store, RecordingMessages&) {
        SupplierForm f;
        f.address.name = "HARBOUR HOTEL";
        f.address.city = "MIAMI, FL";
        return AddSupplier(store, f).saved;
    });
}

TEST(CrashSafety, SupplierRenamed) {
    CrashHarness books(TwoOpenLines);
    books.check([](store::DataStore& store, RecordingMessages&) {
        store::SupplierRecord r;
        int recordNo = 0;
        if (!store::FindSupplier(store, 300, &r, &recordNo)) return false;
        SupplierForm f = FormFromSupplier(r);
        f.address.name = "ALPINE TOURS";
        return SaveSupplier(store, recordNo, r, f).saved;
    });
}

// The "T" and "B" buttons of the Supplier Records rewrite the supplier's totals in place.
TEST(CrashSafety, SupplierTotalsOverridden) {
    CrashHarness books(TwoOpenLines);
    for (const TotalsOverride which : {TotalsOverride::Purchases, TotalsOverride::Balance}) {
        books.check([which](store::DataStore& store, RecordingMessages& messages) {
            store::SupplierRecord r;
            int recordNo = 0;
            if (!store::FindSupplier(store, 300, &r, &recordNo)) return false;
            messages.expect(store::Answer::Yes);  // "Edits Supplier ...! Continue?"
            return OverrideSupplierTotals(store, recordNo, r, which, "40.00").changed;
        });
    }
}

TEST(CrashSafety, PayablesPurge) {
    CrashHarness books(TwoOpenLines);
    books.check([](store::DataStore& store, RecordingMessages&) {
        return ledger::CommitDetailPurge(store, [](store::DataStore& s) {
            return StagePayablesPurge(s, store::DateToDayNumber("31-12-26"), nullptr);
        });
    });
}

}  // namespace
}  // namespace payables
