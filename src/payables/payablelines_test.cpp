#include "payables/payablelines.h"

#include <gtest/gtest.h>

#include "payables/testing/payablestesting.h"
#include "store/reportsink.h"

namespace payables {
namespace {

using store::Answer;
using Strings = std::vector<std::string>;

class DirectPayables : public testing::PayablesBooks {
  protected:
    void SetUp() override {
        PayablesBooks::SetUp();
        addSupplier(200, "HOTEL DU LAC", "H");
        addSupplier(201, "AIR CANADA", "A");
        addSupplier(202, "EUROTOURS", "T", /*foreign=*/true);
        addSupplier(203, "OFFICE DEPOT", "O");
        recordsBefore = store().file(store::FileId::Payables).count();
    }

    PayablesTransaction form(std::int16_t supplierNo, double amount, ChequeOption option) {
        PayablesTransaction f;
        f.date = "12-01-26";
        f.supplierNo = supplierNo;
        f.accountNo = DefaultExpenseAccount(supplier(supplierNo).supplierClass);
        f.option = option;
        f.amount = amount;
        f.reference = "BILL 77";
        f.description = "ROOMS JANUARY";
        return f;
    }

    TransactionResult post(const PayablesTransaction& f) {
        TransactionResult r = PostPayablesTransaction(store(), f, sink);
        EXPECT_TRUE(r.status.ok()) << r.status.message();
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }

    store::CaptureSink sink;
    int recordsBefore = 0;
};

TEST_F(DirectPayables, HoldCheckLeavesAnOpenLineForTheChequeRun) {
    const TransactionResult r = post(form(200, 500.00, ChequeOption::HoldCheck));
    ASSERT_TRUE(r.posted);
    ASSERT_EQ(r.recordNo, recordsBefore + 1);

    const store::PayableRecord line = payable(r.recordNo);
    EXPECT_EQ(line.status, "Y");
    EXPECT_DOUBLE_EQ(line.amount, 500.00);
    EXPECT_DOUBLE_EQ(line.baseCost, 500.00);
    EXPECT_DOUBLE_EQ(line.balance, 500.00);
    EXPECT_EQ(line.invoiceNo, 1);
    EXPECT_EQ(line.chequeNo, 500);  // the USD counter, not advanced
    EXPECT_EQ(line.entryDate, "12-01-26");
    EXPECT_EQ(line.reference, "BILL 77");
    EXPECT_EQ(line.supplierNo, 200);
    EXPECT_EQ(line.supplierClass, "H");
    EXPECT_EQ(line.foreignCurrency, "N");
    EXPECT_DOUBLE_EQ(line.homeAmount, 0);

    const store::SupplierRecord s = supplier(200);
    EXPECT_DOUBLE_EQ(s.totalPurchases, 500.00);
    EXPECT_DOUBLE_EQ(s.balance, 500.00);
    EXPECT_DOUBLE_EQ(s.totalPaid, 0);

    EXPECT_EQ(journalText(), (Strings{"220 C 500.00 #41", "530 D 500.00 #0"}));
    const store::SettingsRecord settings = settingsOnDisk();
    EXPECT_EQ(settings.journalNumber, 41);
    EXPECT_EQ(settings.usdChequeNumber, 500);
    EXPECT_TRUE(sink.pages().empty());
}

TEST_F(DirectPayables, NoCheckRecordsThePurchaseAndItsPaymentAtOnce) {
    const TransactionResult r = post(form(200, 500.00, ChequeOption::NoCheck));
    ASSERT_TRUE(r.posted);
    const store::PayableRecord line = payable(r.recordNo);
    EXPECT_EQ(line.status, "N");
    EXPECT_DOUBLE_EQ(line.balance, 500.00);

    const store::SupplierRecord s = supplier(200);
    EXPECT_DOUBLE_EQ(s.totalPurchases, 500.00);
    EXPECT_DOUBLE_EQ(s.totalPaid, 500.00);
    EXPECT_DOUBLE_EQ(s.balance, 0);

    EXPECT_EQ(journalText(), (Strings{"220 C 500.00 #41", "530 D 500.00 #0", "100 C 500.00 #42",
                                      "220 D 500.00 #0"}));
    const auto journal = ledger::testing::JournalOf(store());
    EXPECT_EQ(journal.back().reference, "500");
    EXPECT_EQ(journal.back().chequeNo, 500);
    EXPECT_EQ(journal.back().entryCode, "Q");
    EXPECT_EQ(journal.back().description, "HOTEL DU LAC");
    EXPECT_EQ(settingsOnDisk().journalNumber, 42);
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 500);
    EXPECT_TRUE(sink.pages().empty());
}

TEST_F(DirectPayables, OfficeSuppliersArePaidFromTheGeneralBank) {
    PayablesTransaction f = form(203, 80.00, ChequeOption::NoCheck);
    f.accountNo = 545;  // class "O" has no default account
    post(f);
    const Strings journal = journalText();
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[2], "104 C 80.00 #42");
}

TEST_F(DirectPayables, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::int16_t supplierNo;
        double amount;
        std::int16_t accountNo;
        std::string reference;
        std::string chequeText;
        std::string message;  // "" for a beep
        TransactionFocus focus;
    };
    const Case cases[] = {
        {"amount zero", 200, 0, 530, "R1", "", "", TransactionFocus::Amount},
        {"no supplier", 0, 10, 530, "R1", "", "", TransactionFocus::Supplier},
        {"no account", 200, 10, 0, "R1", "", "Select Account", TransactionFocus::Stay},
        {"unknown supplier", 999, 10, 530, "R1", "", "Supplier Record Not Found!",
         TransactionFocus::Stay},
        {"airline without ticket", 201, 10, 505, "", "", "Enter A Ticket Reference Number",
         TransactionFocus::Stay},
        {"airline reference without value", 201, 10, 505, "ABC", "",
         "Enter A Ticket Reference Number", TransactionFocus::Stay},
        {"cheque number too big", 200, 10, 530, "R1", "40000", "", TransactionFocus::ChequeNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        books.messages.clear();
        PayablesTransaction f = form(200, c.amount, ChequeOption::PrintCheck);
        f.supplierNo = c.supplierNo;
        f.accountNo = c.accountNo;
        f.reference = c.reference;
        f.chequeText = c.chequeText;
        const TransactionResult r = PostPayablesTransaction(store(), f, sink);
        EXPECT_FALSE(r.posted);
        EXPECT_EQ(r.focus, c.focus);
        if (c.message.empty()) {
            EXPECT_EQ(books.messages.beeps(), 1);
            EXPECT_TRUE(books.messages.boxes().empty());
        } else {
            EXPECT_EQ(books.messages.texts(), Strings{c.message});
            EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
        }
        EXPECT_EQ(store().file(store::FileId::Payables).count(), recordsBefore);
        EXPECT_EQ(store().file(store::FileId::Journal).count(), 0);
        EXPECT_EQ(settingsOnDisk().journalNumber, 40);
    }
}

TEST_F(DirectPayables, AirlineLinesWaitForTheSettlement) {
    PayablesTransaction f = form(201, 120.00, ChequeOption::HoldCheck);
    f.reference = "0141234567";
    EXPECT_EQ(payable(post(f).recordNo).status, "B");
    f.option = ChequeOption::NoCheck;
    EXPECT_EQ(payable(post(f).recordNo).status, "C");
}

TEST_F(DirectPayables, PrintCheckOfACentClosesTheLineWithoutACheque) {
    const TransactionResult r = post(form(200, 0.01, ChequeOption::PrintCheck));
    ASSERT_TRUE(r.posted);
    EXPECT_FALSE(r.printed);
    EXPECT_TRUE(sink.pages().empty());
    const store::PayableRecord line = payable(r.recordNo);
    EXPECT_EQ(line.status, "T");
    EXPECT_EQ(line.paidMark, "X");
    EXPECT_EQ(line.agentMark, "X");
    EXPECT_DOUBLE_EQ(line.balance, 0);
    EXPECT_EQ(line.chequeNo, 500);
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 500);  // no cheque used
    EXPECT_DOUBLE_EQ(supplier(200).balance, 0);
    EXPECT_EQ(journalText(),
              (Strings{"220 C 0.01 #41", "530 D 0.01 #0", "100 C 0.01 #42", "220 D 0.01 #0"}));
}

TEST_F(DirectPayables, PrintedChequeAtTheTopOfTheCounterStartsItAgainAt100) {
    PayablesTransaction f = form(200, 1234.56, ChequeOption::PrintCheck);
    f.chequeText = "32000";
    books.messages.expect(Answer::No);  // "Reprint?"
    const TransactionResult r = post(f);
    ASSERT_TRUE(r.printed);
    EXPECT_EQ(r.chequeNo, 32000);
    EXPECT_EQ(payable(r.recordNo).chequeNo, 32000);
    EXPECT_EQ(payable(r.recordNo).status, "T");
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 100);
    EXPECT_EQ(books.messages.texts(), Strings{"Reprint?"});

    // The 11-inch form: the face, then the stub with the item twice.
    ASSERT_EQ(sink.pages().size(), 1u);
    EXPECT_EQ(sink.pageHeight(), 60);
    EXPECT_EQ(sink.lineAt(0, 1), std::string(65, ' ') + " 32000 ");
    EXPECT_NE(sink.lineAt(0, 9).find("ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR DOLLARS"),
              std::string::npos);
    EXPECT_EQ(sink.lineAt(0, 21), std::string(65, ' ') + " 32000 ");
    EXPECT_EQ(sink.lineAt(0, 22),
              "    " + store::FixedWidth("HOTEL DU LAC", 36) + "      12-01-26");
    const std::string item = "      12-01-26 BILL 77       1234.56 1  ROOMS JANUARY         ";
    EXPECT_EQ(sink.lineAt(0, 24), item);
    EXPECT_EQ(sink.lineAt(0, 42), item);
}

TEST_F(DirectPayables, SevenInchStubFollowsTheTopMargin) {
    store().settings.chequeSize11 = "N";
    store().settings.chequeTopMargin = 3;
    books.messages.expect(Answer::No);
    const TransactionResult r = post(form(200, 75.00, ChequeOption::PrintCheck));
    ASSERT_TRUE(r.printed);
    EXPECT_EQ(sink.pageHeight(), 42);
    EXPECT_EQ(sink.lineAt(0, 23), std::string(70, ' ') + " 500 ");
    EXPECT_EQ(sink.lineAt(0, 26),
              "      " + store::FixedWidth("HOTEL DU LAC", 40) + "      12-01-26");
    EXPECT_EQ(sink.lineAt(0, 29), "      12-01-26 BILL 77         75.00 1  ROOMS JANUARY         ");
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 501);
}

TEST_F(DirectPayables, AFailedPrintLeavesTheBooksCompleteAndTheChequeCanBePrintedAgain) {
    sink.failNextOpen(store::ReportStatus::Failed("printer is off line"));
    books.messages.expect(Answer::Yes);  // "Reprint?" after the failure
    books.messages.expect(Answer::No);
    const TransactionResult r = post(form(200, 75.00, ChequeOption::PrintCheck));
    ASSERT_TRUE(r.posted);
    EXPECT_TRUE(r.printed);
    EXPECT_TRUE(r.printStatus.ok());
    const Strings texts = books.messages.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rfind(kChequeNotPrintedMessage, 0), 0u);
    EXPECT_NE(texts[0].find("printer is off line"), std::string::npos);
    EXPECT_EQ(texts[1], "Reprint?");
    EXPECT_EQ(payable(r.recordNo).status, "T");
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 501);
    EXPECT_EQ(sink.lineAt(0, 21), std::string(65, ' ') + " 500 ");
    EXPECT_EQ(journalText().size(), 4u);
}

TEST_F(DirectPayables, ForeignSupplierWithCommissionTaxConvertsAtTheFodRate) {
    PayablesTransaction f = form(202, 200.00, ChequeOption::NoCheck);
    f.taxDebit = 14.00;
    const TransactionResult r = post(f);
    const store::PayableRecord line = payable(r.recordNo);
    EXPECT_EQ(line.foreignCurrency, "Y");
    EXPECT_DOUBLE_EQ(line.homeAmount, 250.00);
    EXPECT_FLOAT_EQ(line.taxAmount, 14.00f);
    EXPECT_EQ(line.chequeNo, 700);  // the FOD counter
    // 221 and 110 carry the home value 250.00; the expense is net of the converted tax.
    EXPECT_EQ(journalText(),
              (Strings{"221 C 200.00 #41", "110 C 50.00 #0", "540 D 232.50 #0", "266 D 17.50 #0",
                       "265 D 17.50 #0", "101 C 200.00 #42", "221 D 200.00 #0"}));
    EXPECT_DOUBLE_EQ(supplier(202).totalPurchases, 200.00);
    EXPECT_DOUBLE_EQ(supplier(202).balance, 0);
}

TEST_F(DirectPayables, ForeignPostingIntoTheFodBankConvertsOnlyTheTax) {
    PayablesTransaction f = form(202, 200.00, ChequeOption::HoldCheck);
    f.accountNo = 101;
    f.taxDebit = 14.00;
    post(f);
    EXPECT_EQ(journalText(), (Strings{"221 C 200.00 #41", "110 C 17.50 #0", "101 D 200.00 #0",
                                      "266 D 17.50 #0", "265 D 17.50 #0"}));
}

TEST_F(DirectPayables, ForeignSupplierIsRefusedWhileTheFodRateIsNotSet) {
    for (float rate : {0.0f, -1.0f}) {
        books.messages.clear();
        store().settings.fodRate = rate;
        const TransactionResult r =
            PostPayablesTransaction(store(), form(202, 200.00, ChequeOption::HoldCheck), sink);
        EXPECT_FALSE(r.posted);
        EXPECT_EQ(books.messages.texts(), Strings{kFodRateMessage});
        EXPECT_EQ(store().file(store::FileId::Payables).count(), recordsBefore);
        EXPECT_EQ(store().file(store::FileId::Journal).count(), 0);
    }
    // A home-currency supplier does not need the rate.
    EXPECT_TRUE(post(form(200, 10.00, ChequeOption::HoldCheck)).posted);
}

TEST_F(DirectPayables, PaymentAfterTheYearEndIsMarkedAndCountedInTheNextYear) {
    store().settings.yearEndDate = store::DateToDayNumber("31-12-25");
    books.messages.expect(Answer::No);
    PayablesTransaction f = form(200, 90.00, ChequeOption::PrintCheck);
    const TransactionResult r = post(f);
    EXPECT_EQ(payable(r.recordNo).status, "W");
    EXPECT_DOUBLE_EQ(supplier(200).nextYearPurchases, 0);  // bought and paid in the next year
    f.option = ChequeOption::HoldCheck;
    post(f);
    EXPECT_DOUBLE_EQ(supplier(200).nextYearPurchases, 90.00);
}

TEST_F(DirectPayables, ArchiveBooksAskFirstAndCancelWritesNothing) {
    store().settings.dataPath = "/archive/1999";
    books.messages.expect(Answer::Cancel);
    const TransactionResult r =
        PostPayablesTransaction(store(), form(200, 10.00, ChequeOption::HoldCheck), sink);
    EXPECT_FALSE(r.posted);
    EXPECT_EQ(books.messages.texts(), Strings{"Accessing Archive Directory. Continue?"});
    EXPECT_EQ(store().file(store::FileId::Payables).count(), recordsBefore);
}

TEST(ChequeNumberBox, ReadsSixteenBitNumbersOnly) {
    EXPECT_EQ(ReadChequeNumber(""), std::optional<std::int16_t>(0));
    EXPECT_EQ(ReadChequeNumber(" 1234 "), std::optional<std::int16_t>(1234));
    EXPECT_EQ(ReadChequeNumber("32767"), std::optional<std::int16_t>(32767));
    EXPECT_EQ(ReadChequeNumber("-5"), std::optional<std::int16_t>(0));
    EXPECT_EQ(ReadChequeNumber("32768"), std::nullopt);
    EXPECT_EQ(ReadChequeNumber("99999999999"), std::nullopt);
}

TEST(SupplierClasses, DefaultAccountsAndCounters) {
    EXPECT_EQ(DefaultExpenseAccount("A"), 505);
    EXPECT_EQ(DefaultExpenseAccount("H"), 530);
    EXPECT_EQ(DefaultExpenseAccount("T"), 540);
    EXPECT_EQ(DefaultExpenseAccount("O"), 0);
    EXPECT_EQ(DefaultExpenseAccount(""), 0);
}

}  // namespace
}  // namespace payables
