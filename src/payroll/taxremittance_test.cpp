// Tax remittances on small books: the period, the employer's share, the marks, the cheque.

#include "payroll/taxremittance.h"

#include <gtest/gtest.h>

#include "ledger/ledger.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "payroll/employees.h"
#include "payroll/pays.h"
#include "store/coding.h"
#include "store/lookup.h"
#include "store/records/payrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace payroll {
namespace {

using ledger::testing::AccountOf;
using ledger::testing::JournalOf;
using store::Answer;
using store::testing::Books;

// Employee 100 paid 1000 on 31-05, 01-06, 30-06 and 01-07; the authority is supplier 400.
class RemittanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& s = books.open();
        s.settings.socialSecurityRate = .062f;
        s.settings.socialSecurityWageBase = 100000;
        s.settings.employerSocialSecurityRate = .05f;  // not matching: the share is counted
        s.settings.medicareRate = .0145f;
        s.settings.employerMedicareRate = .0145f;
        s.settings.usdChequeNumber = 700;
        s.settings.journalNumber = 10;
        s.settings.businessNumber = "98-7654321";
        ASSERT_TRUE(s.saveSettings().ok());
        store::testing::SmallBooks(s).supplier(400, "INTERNAL REVENUE SERVICE", "O",
                                               [](store::SupplierRecord& r) {
                                                   r.street = "1 FEDERAL PLAZA";
                                                   r.city = "DETROIT, MI";
                                               });
        EmployeeForm e;
        e.employeeNo = 100;
        e.firstName = "ROSE";
        e.lastName = "ASH";
        e.payPeriods = 26;
        e.allowances = 1;
        ASSERT_TRUE(AddEmployee(s, e).saved);
        for (const char* date : {"31-05-26", "01-06-26", "30-06-26", "01-07-26"}) {
            PayForm pay;
            pay.employeeNo = 100;
            pay.date = date;
            pay.totalPay = 1000;
            books.messages.expect(Answer::Yes);
            store::CaptureSink sink;
            ASSERT_TRUE(PostPay(s, pay, sink).posted);
        }
    }
    store::DataStore& store() { return *books.store; }
    store::PayRecord PayAt(int recordNo) {
        store::PayRecord p;
        EXPECT_TRUE(store().file(store::FileId::PayRecords).readRecord(recordNo, &p).ok());
        return p;
    }

    Books books{store::CivilDate{15, 7, 2026}};
};

TEST_F(RemittanceTest, PayrollRemittancePaysWhatThePaysPosted) {
    store::DataStore& s = store();
    const double before231 = AccountOf(s, 231).balance;
    const double before232 = AccountOf(s, 232).balance;
    const double before233 = AccountOf(s, 233).balance;

    RemittanceDisplay d = DisplayRemittance(s, RemittanceMode::Payroll, "01-06-26", "30-06-26");
    ASSERT_EQ(d.focus, RemittanceFocus::None);
    // Two pays, both ends of the period included.
    const store::PayRecord p = PayAt(2);
    EXPECT_NEAR(d.totals.withholding, 2 * p.withholdingTax, 1e-9);
    EXPECT_NEAR(d.totals.socialSecurity,
                2 * p.socialSecurityTax * (1 + double(.05f) / double(.062f)), 1e-9);
    EXPECT_EQ(d.panels.size(), 4u);
    EXPECT_EQ(d.panels[2].substr(0, 11), "      TAX: ");

    RemittanceForm form;
    form.payeeNo = 400;
    form.accountDate = "15-07-26";
    books.messages.expect(Answer::Yes);  // "Ok To Process?"
    store::CaptureSink sink;
    const RemittanceResult r = PostRemittance(s, RemittanceMode::Payroll, form, d.totals, sink);
    ASSERT_TRUE(r.posted);
    EXPECT_LEDGER_BALANCED(s);
    // "No Check" still takes the number (the four pays took 700 to 703).
    EXPECT_EQ(r.chequeNo, 704);
    EXPECT_EQ(s.settings.usdChequeNumber, 705);
    EXPECT_EQ(r.journalNo, 15);
    // The two pays' credits to 231, 232 and 233 are paid off exactly.
    EXPECT_NEAR(AccountOf(s, 231).balance, before231 / 2, 1e-6);
    EXPECT_NEAR(AccountOf(s, 232).balance, before232 / 2, 1e-6);
    EXPECT_NEAR(AccountOf(s, 233).balance, before233 / 2, 1e-6);
    EXPECT_EQ(PayAt(1).unremitted, "Y");
    EXPECT_EQ(PayAt(2).unremitted, "N");
    EXPECT_EQ(PayAt(3).unremitted, "N");
    EXPECT_EQ(PayAt(4).unremitted, "Y");
    store::SupplierRecord payee;
    ASSERT_TRUE(store::FindSupplier(s, 400, &payee));
    EXPECT_NEAR(payee.totalPaid, d.totals.total, 1e-9);
    EXPECT_NEAR(payee.totalPurchases, d.totals.total, 1e-9);
    store::PayableRecord line;
    ASSERT_TRUE(s.file(store::FileId::Payables).readRecord(r.payableRecordNo, &line).ok());
    EXPECT_EQ(store::Trim(line.reference), "DEDUCTIONS");
    EXPECT_EQ(line.chequeNo, 704);
    EXPECT_EQ(line.status, "T");

    // Remitted pays are not counted again.
    d = DisplayRemittance(s, RemittanceMode::Payroll, "01-06-26", "30-06-26");
    EXPECT_EQ(d.totals.total, 0);
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST_F(RemittanceTest, EmptyDatesAndChequeNumbersAboveTheLimit) {
    store::DataStore& s = store();
    EXPECT_EQ(DisplayRemittance(s, RemittanceMode::Payroll, "", "30-06-26").focus,
              RemittanceFocus::StartDate);
    EXPECT_EQ(DisplayRemittance(s, RemittanceMode::Payroll, "01-06-26", "  ").focus,
              RemittanceFocus::EndDate);
    RemittanceForm form;
    form.payeeNo = 400;
    form.chequeText = "31500";
    books.messages.expect(Answer::Yes);
    store::CaptureSink sink;
    const RemittanceResult r = PostRemittance(s, RemittanceMode::Payroll, form, {}, sink);
    EXPECT_EQ(r.chequeNo, 100);
    EXPECT_EQ(s.settings.usdChequeNumber, 101);
    EXPECT_LEDGER_BALANCED(s);
}

// Tax collected 50, a credit of 80 in the period, 30 collected after it: a balance of -30 is
// paid back into the trust bank.
TEST_F(RemittanceTest, CommissionTaxCreditLargerThanTheTax) {
    store::DataStore& s = store();
    for (const auto& [date, amount] :
         {std::pair{"05-06-26", 50.0}, {"10-06-26", -80.0}, {"01-07-26", 30.0}}) {
        ledger::Entry e;
        e.date = date;
        e.entryCode = "I";
        e.description = "COMMISSION TAX";
        e.add(kTaxPayable, amount, ledger::Side::Credit);
        e.add(500 + 5, amount, ledger::Side::Debit);
        ASSERT_TRUE(ledger::PostEntry(s, e).ok());
    }
    RemittanceDisplay d =
        DisplayRemittance(s, RemittanceMode::CommissionTax, "01-06-26", "30-06-26");
    EXPECT_EQ(d.totals.totalTax, 50);
    EXPECT_EQ(d.totals.taxCredit, 80);
    EXPECT_EQ(d.totals.balance, -30);
    EXPECT_EQ(d.panels[2], " BALANCE:      -30.00");

    RemittanceForm form;
    form.payeeNo = 400;
    form.accountDate = "15-07-26";
    form.printCheck = true;
    books.messages.expect(Answer::Yes);  // "Ok To Process?"
    books.messages.expect(Answer::No);   // "Reprint?"
    store::CaptureSink sink;
    const RemittanceResult r =
        PostRemittance(s, RemittanceMode::CommissionTax, form, d.totals, sink);
    ASSERT_TRUE(r.posted);
    EXPECT_LEDGER_BALANCED(s);
    int marked = 0;
    for (const store::JournalRecord& j : JournalOf(s)) {
        if (j.journalNo == r.journalNo) {
            EXPECT_EQ(j.accountNo, 100);
            EXPECT_EQ(j.debitAmount, 30);
        }
        if (j.accountNo == kTaxPayable && j.taxStatus == kTaxPaidStatus) ++marked;
        if (j.accountNo == kTaxPayable && j.entryDate == "15-07-26") {
            EXPECT_EQ(j.creditAmount, 30);
            EXPECT_EQ(store::Trim(j.reference), "704");
        }
    }
    EXPECT_EQ(marked, 3);  // the two lines of the period and the payment's own
    d = DisplayRemittance(s, RemittanceMode::CommissionTax, "01-06-26", "31-07-26");
    EXPECT_EQ(d.totals.balance, 30);  // only the line after the period is left

    // The 7-inch cheque's stub.
    EXPECT_EQ(sink.pageHeight(), 42);
    EXPECT_EQ(sink.lineAt(0, 19), std::string(70, ' ') + " 704 ");
    EXPECT_EQ(sink.lineAt(0, 21), "      " + store::FixedWidth("INTERNAL REVENUE SERVICE", 32) +
                                      "   ACCOUNT: 98-7654321    15-07-26");
    EXPECT_EQ(sink.lineAt(0, 23), "      TAX REMITTANCE FOR PERIOD: 01-06-26 to 30-06-26");
    EXPECT_EQ(sink.lineAt(0, 27), "      BALANCE:      " + std::string(13, ' ') + "  -30.00");
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST_F(RemittanceTest, CancelledPrinterPostsNothing) {
    store::DataStore& s = store();
    const int lines = s.file(store::FileId::Payables).count();
    RemittanceForm form;
    form.payeeNo = 400;
    form.printCheck = true;
    books.messages.expect(Answer::Yes);
    store::CaptureSink sink;
    sink.failNextOpen(store::ReportStatus::Cancelled());
    const RemittanceDisplay d =
        DisplayRemittance(s, RemittanceMode::Payroll, "01-06-26", "30-06-26");
    EXPECT_FALSE(PostRemittance(s, RemittanceMode::Payroll, form, d.totals, sink).posted);
    EXPECT_EQ(s.file(store::FileId::Payables).count(), lines);
    EXPECT_EQ(s.settings.usdChequeNumber, 704);
    EXPECT_EQ(PayAt(2).unremitted, "Y");
}

}  // namespace
}  // namespace payroll
