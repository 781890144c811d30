// A crash or a failed write at any write of a payroll command leaves all of it or nothing.

#include <gtest/gtest.h>

#include <utility>

#include "ledger/posting.h"
#include "ledger/testing/crashharness.h"
#include "payroll/employees.h"
#include "payroll/paylist.h"
#include "payroll/pays.h"
#include "payroll/taxremittance.h"
#include "store/reportsink.h"
#include "store/testing/smallbooks.h"

namespace payroll {
namespace {

using ledger::testing::CrashHarness;
using store::Answer;
using store::testing::RecordingMessages;

// Payroll defaults, the cheque and journal counters, employee 100 with a pay already on file
// (so pyd.dta holds its placeholder and a payroll line).
void OneEmployee(store::DataStore& store, RecordingMessages& messages) {
    store::SettingsRecord& s = store.settings;
    s.socialSecurityRate = .062f;
    s.socialSecurityWageBase = 100000;
    s.employerSocialSecurityRate = .062f;
    s.medicareRate = .0145f;
    s.employerMedicareRate = .0145f;
    s.federalUnemploymentRate = .062f;
    s.federalUnemploymentWageBase = 7000;
    s.stateUnemploymentRate = .054f;
    s.stateWageBase = 7000;
    s.maximumStateCredit = .054f;
    s.usdChequeNumber = 500;
    s.journalNumber = 40;
    ASSERT_TRUE(store.saveSettings().ok());
    EmployeeForm e;
    e.employeeNo = 100;
    e.firstName = "ROSE";
    e.lastName = "ASH";
    e.payPeriods = 26;
    e.allowances = 1;
    e.includeFuta = true;
    e.deductions = {10, 0, 0, 5};
    ASSERT_TRUE(AddEmployee(store, e).saved);
    PayForm pay;
    pay.employeeNo = 100;
    pay.date = "09-01-26";
    pay.totalPay = 1000;
    messages.expect(Answer::Yes);
    store::CaptureSink sink;
    ASSERT_TRUE(PostPay(store, pay, sink).posted);
}

TEST(CrashSafety, PayWithItsChequeAndItsReversal) {
    CrashHarness books(OneEmployee);
    for (bool reversal : {false, true}) {
        SCOPED_TRACE(reversal ? "reversal" : "pay with a printed cheque");
        const int steps =
            books.check([reversal](store::DataStore& store, RecordingMessages& messages) {
                PayForm pay;
                pay.employeeNo = 100;
                pay.date = "14-01-26";
                pay.amount = 1000;
                pay.totalPay = 1000;
                pay.reversal = reversal;
                pay.printCheck = !reversal;
                messages.expect(Answer::Yes);                // "OK To Continue?"
                if (!reversal) messages.expect(Answer::No);  // "Reprint?"
                store::CaptureSink sink;
                return PostPay(store, pay, sink).posted;
            });
        EXPECT_GT(steps, 0);
    }
}

TEST(CrashSafety, PayrollRemittanceWithItsCheque) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        OneEmployee(store, messages);
        store::testing::SmallBooks(store).supplier(400, "INTERNAL REVENUE SERVICE", "O");
    });
    const int steps = books.check([](store::DataStore& store, RecordingMessages& messages) {
        const RemittanceDisplay d =
            DisplayRemittance(store, RemittanceMode::Payroll, "01-01-26", "31-01-26");
        RemittanceForm form;
        form.payeeNo = 400;
        form.accountDate = "15-01-26";
        form.printCheck = true;
        messages.expect(Answer::Yes);  // "Ok To Process?"
        messages.expect(Answer::No);   // "Reprint?"
        store::CaptureSink sink;
        return PostRemittance(store, RemittanceMode::Payroll, form, d.totals, sink).posted;
    });
    EXPECT_GT(steps, 0);
}

// The commission tax of the period paid with a cheque: its journal lines are marked paid.
TEST(CrashSafety, CommissionTaxRemittanceWithItsCheque) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        OneEmployee(store, messages);
        store::testing::SmallBooks(store).supplier(400, "INTERNAL REVENUE SERVICE", "O");
        for (const auto& [date, amount] : {std::pair{"05-01-26", 50.0}, {"10-01-26", 20.0}}) {
            ledger::Entry e;
            e.date = date;
            e.entryCode = "I";
            e.description = "COMMISSION TAX";
            e.add(kTaxPayable, amount, ledger::Side::Credit);
            e.add(505, amount, ledger::Side::Debit);
            ASSERT_TRUE(ledger::PostEntry(store, e).ok());
        }
    });
    books.check([](store::DataStore& store, RecordingMessages& messages) {
        const RemittanceDisplay d =
            DisplayRemittance(store, RemittanceMode::CommissionTax, "01-01-26", "31-01-26");
        RemittanceForm form;
        form.payeeNo = 400;
        form.accountDate = "15-01-26";
        form.printCheck = true;
        messages.expect(Answer::Yes);  // "Ok To Process?"
        messages.expect(Answer::No);   // "Reprint?"
        store::CaptureSink sink;
        return PostRemittance(store, RemittanceMode::CommissionTax, form, d.totals, sink).posted;
    });
}

// An employee added and edited, and the Payroll Defaults saved: each is one commit.
TEST(CrashSafety, EmployeeAddedAndEditedAndDefaultsSaved) {
    CrashHarness books(OneEmployee);
    EXPECT_GT(books.check([](store::DataStore& store, RecordingMessages&) {
        EmployeeForm e;
        e.employeeNo = 101;
        e.firstName = "IVY";
        e.lastName = "BIRCH";
        e.payPeriods = 12;
        return AddEmployee(store, e).saved;
    }),
              0);
    EXPECT_GT(books.check([](store::DataStore& store, RecordingMessages&) {
        store::EmployeeRecord shown;
        if (!store.file(store::FileId::Employees).readRecord(1, &shown)) return false;
        EmployeeForm e;
        e.employeeNo = 100;
        e.firstName = "ROSE";
        e.lastName = "ASHWOOD";
        e.payPeriods = 26;
        return SaveEmployee(store, 1, shown, e).saved;
    }),
              0);
    EXPECT_GT(books.check([](store::DataStore& store, RecordingMessages&) {
        PayrollDefaults d = DefaultsFromSettings(store.settings);
        d.medicareRate = .02;
        d.deductionNames[0] = "UNION DUES";
        return SavePayrollDefaults(store, d).saved;
    }),
              0);
}

// The purge replaces prd.dta and prl.dta whole and keeps the old files as prd.bak and prl.bak:
// at every step either the old files and old copies are in place, or the new files with the old
// files as their copies.
TEST(CrashSafety, PayrollPurgeReplacingTwoFilesAndKeepingTheirCopies) {
    CrashHarness books([](store::DataStore& store, RecordingMessages& messages) {
        store.settings.yearEndDate = store::DateToDayNumber("31-12-26");
        OneEmployee(store, messages);
    });
    const int steps = books.check([](store::DataStore& store, RecordingMessages& messages) {
        messages.expect(Answer::Ok);  // "This Will Purge Previous Year's Pays!"
        return PurgePayrollDetail(store, "31-12-25").purged;
    });
    EXPECT_GT(steps, 0);
}

}  // namespace
}  // namespace payroll
