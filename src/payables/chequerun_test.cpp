#include "payables/chequerun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "payables/payablelines.h"
#include "payables/testing/payablestesting.h"
#include "store/formats.h"
#include "store/reportsink.h"

namespace payables {
namespace {

using store::Answer;
using Strings = std::vector<std::string>;

class ChequeRunTest : public testing::PayablesBooks {
  protected:
    void SetUp() override {
        PayablesBooks::SetUp();
        addSupplier(300, "SUNSHINE TOURS", "T");
        addSupplier(301, "BRITRAIL", "R");
        addSupplier(302, "PRINT SHOP", "E");
        addSupplier(303, "EURO COACHES", "B", /*foreign=*/true);
    }

    void choose(std::int16_t supplierNo) {
        ASSERT_TRUE(ChooseRegisterSupplier(store(), run, supplierNo).has_value());
        for (int i = 0; i < static_cast<int>(run.open.size()); ++i) {
            SelectRegisterLine(store(), run, i);
        }
    }

    ChequeRunResult accept(PaymentMethod method, std::string chequeText = "") {
        books.messages.expect(Answer::Ok);  // "Post Selected Items?"
        if (method == PaymentMethod::PrintCheck && run.total > 0.01) {
            books.messages.expect(Answer::No);  // "Reprint?"
        }
        ChequeRunResult r =
            AcceptChequeRun(store(), run, {"14-01-26", method, std::move(chequeText)}, sink);
        EXPECT_TRUE(r.status.ok()) << r.status.message();
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }

    ChequeRun run;
    store::CaptureSink sink;
};

TEST_F(ChequeRunTest, PrintedChequePaysOneLineInFullAndOneInPart) {
    const int first = addOpenLine(300, 300.00, "R300", 1001);
    const int second = addOpenLine(300, 200.00, "R200", 1002);
    choose(300);
    ASSERT_EQ(run.count(), 2);
    EXPECT_DOUBLE_EQ(run.total, 500.00);
    ASSERT_TRUE(PartPayRegisterLine(store(), run, 1, 50.00));
    EXPECT_DOUBLE_EQ(run.total, 350.00);
    // The part is on disk at once.
    EXPECT_FLOAT_EQ(payable(second).partPayment, 50.0f);
    EXPECT_DOUBLE_EQ(payable(second).balance, 150.00);

    const ChequeRunResult r = accept(PaymentMethod::PrintCheck);
    ASSERT_TRUE(r.accepted);
    EXPECT_TRUE(r.printed);

    const store::PayableRecord paidInFull = payable(first);
    EXPECT_EQ(paidInFull.status, "N");
    EXPECT_DOUBLE_EQ(paidInFull.balance, 0);
    EXPECT_EQ(paidInFull.paidMark, "X");
    EXPECT_EQ(paidInFull.agentMark, "Y");
    const store::PayableRecord partPaid = payable(second);
    EXPECT_EQ(partPaid.status, "Y");
    EXPECT_DOUBLE_EQ(partPaid.balance, 150.00);
    EXPECT_FLOAT_EQ(partPaid.partPayment, 0);
    EXPECT_EQ(partPaid.agentMark, "N");

    const store::PayableRecord payment = payable(r.paymentRecordNo);
    EXPECT_EQ(r.paymentRecordNo, second + 1);
    EXPECT_EQ(payment.status, "T");
    EXPECT_DOUBLE_EQ(payment.balance, 350.00);
    EXPECT_EQ(payment.chequeNo, 500);
    EXPECT_EQ(payment.reference, "GROUPED");
    EXPECT_EQ(payment.supplierNo, 300);
    EXPECT_EQ(payment.entryDate, "14-01-26");
    EXPECT_EQ(payment.sourceCode, 0);

    EXPECT_DOUBLE_EQ(supplier(300).totalPaid, 350.00);
    EXPECT_DOUBLE_EQ(supplier(300).balance, -350.00);
    EXPECT_EQ(journalText(), (Strings{"100 C 350.00 #41", "220 D 350.00 #0"}));
    EXPECT_EQ(ledger::testing::JournalOf(store()).back().reference, "500");
    EXPECT_EQ(settingsOnDisk().journalNumber, 41);
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 501);

    // The face and both copies of the stub list the two amounts paid.
    EXPECT_EQ(sink.lineAt(0, 1), std::string(65, ' ') + " 500 ");
    EXPECT_EQ(sink.lineAt(0, 7).substr(0, 42),
              "          " + store::FixedWidth("SUNSHINE TOURS", 32));
    for (int stub : {24, 45}) {
        SCOPED_TRACE(stub);
        EXPECT_EQ(sink.lineAt(0, stub), "      05-01-26 RES# R300" + std::string(11, ' ') +
                                            "300.00 1001  PASSENGER R300        ");
        EXPECT_EQ(sink.lineAt(0, stub + 1), "      05-01-26 RES# R200" + std::string(12, ' ') +
                                                "50.00 1002  PASSENGER R200        ");
    }
    EXPECT_EQ(sink.lineAt(0, 21), std::string(65, ' ') + " 500 ");
    EXPECT_EQ(sink.lineAt(0, 22),
              "      " + store::FixedWidth("SUNSHINE TOURS", 36) + "      14-01-26");
    EXPECT_EQ(sink.lineAt(0, 42), std::string(65, ' ') + " 500 ");

    // The part-paid line is listed again with what is left.
    ASSERT_EQ(run.open.size(), 1u);
    EXPECT_EQ(run.open[0].recordNo, second);
    EXPECT_TRUE(run.selected.empty());
}

TEST_F(ChequeRunTest, ASecondPartPaymentOnALineIsRefused) {
    const int line = addOpenLine(300, 200.00, "R200", 1002);
    choose(300);
    ASSERT_TRUE(PartPayRegisterLine(store(), run, 0, 50.00));
    books.messages.clear();
    EXPECT_FALSE(PartPayRegisterLine(store(), run, 0, 30.00));
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_DOUBLE_EQ(payable(line).balance, 150.00);
    EXPECT_DOUBLE_EQ(run.total, 50.00);
    // Delete puts the one part back: the balance is whole again.
    ASSERT_TRUE(DeleteRegisterLine(store(), run, 0).ok());
    EXPECT_DOUBLE_EQ(payable(line).balance, 200.00);
    EXPECT_FLOAT_EQ(payable(line).partPayment, 0);
    EXPECT_DOUBLE_EQ(run.total, 0);
    EXPECT_EQ(run.count(), 0);
}

TEST_F(ChequeRunTest, RedoAndLeavingPutPartPaymentsBack) {
    const int a = addOpenLine(300, 120.00, "RA", 1003);
    const int b = addOpenLine(300, 80.00, "RB", 1004);
    choose(300);
    ASSERT_TRUE(PartPayRegisterLine(store(), run, 0, 20.00));
    ASSERT_TRUE(RedoRegister(store(), run).ok());
    EXPECT_DOUBLE_EQ(payable(a).balance, 120.00);
    EXPECT_EQ(run.count(), 0);
    EXPECT_DOUBLE_EQ(run.total, 0);
    EXPECT_EQ(run.open.size(), 2u);

    SelectRegisterLine(store(), run, 1);
    ASSERT_TRUE(PartPayRegisterLine(store(), run, 0, 30.00));
    EXPECT_DOUBLE_EQ(payable(b).balance, 50.00);
    ASSERT_TRUE(LeaveRegister(store(), run).ok());
    EXPECT_DOUBLE_EQ(payable(b).balance, 80.00);
    EXPECT_FLOAT_EQ(payable(b).partPayment, 0);
    EXPECT_EQ(payable(b).status, "Y");
}

TEST_F(ChequeRunTest, NoCheckRunThatNetsToZeroSettlesWithoutPosting) {
    const int commission = addOpenLine(300, -40.00, "COMM", 1005);
    const int bill = addOpenLine(300, 40.00, "BILL", 1006);
    choose(300);
    const ChequeRunResult r = accept(PaymentMethod::NoCheck);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(payable(commission).status, "N");
    EXPECT_EQ(payable(bill).status, "N");
    EXPECT_DOUBLE_EQ(payable(bill).balance, 0);
    const store::PayableRecord payment = payable(r.paymentRecordNo);
    EXPECT_DOUBLE_EQ(payment.balance, 0);
    EXPECT_EQ(payment.status, "");
    EXPECT_EQ(payment.chequeNo, 0);
    EXPECT_TRUE(journalText().empty());
    EXPECT_DOUBLE_EQ(supplier(300).totalPaid, 0);
    EXPECT_DOUBLE_EQ(supplier(300).balance, 0);
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 500);
    EXPECT_TRUE(sink.pages().empty());
}

TEST_F(ChequeRunTest, CardMethodMovesThePaymentToTheCardCompany) {
    const int line = addOpenLine(300, 250.00, "R250", 1007);
    choose(300);
    const store::SupplierRecord visaBefore = supplier(100);
    const ChequeRunResult r = accept(PaymentMethod::Visa);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(payable(line).status, "N");
    const store::PayableRecord transfer = payable(r.paymentRecordNo);
    EXPECT_EQ(transfer.supplierNo, 100);
    EXPECT_EQ(transfer.status, "Y");
    EXPECT_DOUBLE_EQ(transfer.balance, 250.00);
    EXPECT_EQ(transfer.description, "SUNSHINE TOURS");
    EXPECT_EQ(transfer.invoiceNo, 1007);
    EXPECT_EQ(transfer.chequeNo, 0);
    EXPECT_DOUBLE_EQ(supplier(100).totalPurchases, visaBefore.totalPurchases + 250.00);
    EXPECT_DOUBLE_EQ(supplier(100).balance, visaBefore.balance + 250.00);
    EXPECT_DOUBLE_EQ(supplier(300).totalPaid, 250.00);
    EXPECT_TRUE(journalText().empty());
    EXPECT_EQ(settingsOnDisk().journalNumber, 40);

    // The transfer is an open line of the card company for its own run.
    ChequeRun visa;
    ASSERT_TRUE(ChooseRegisterSupplier(store(), visa, 100).has_value());
    ASSERT_EQ(visa.open.size(), 1u);
    EXPECT_EQ(visa.open[0].recordNo, r.paymentRecordNo);
}

TEST_F(ChequeRunTest, BankAccountFollowsTheSupplierAndTheSign) {
    struct Case {
        std::int16_t supplierNo;
        double amount;
        Strings journal;
        std::int16_t sourceCode;
    };
    const Case cases[] = {
        {300, -25.00, {"104 D 25.00 #41", "220 C 25.00 #0"}, 0},
        {302, 60.00, {"104 C 60.00 #42", "220 D 60.00 #0"}, kOfficeSourceCode},
        {303, 70.00, {"101 C 70.00 #43", "221 D 70.00 #0"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supplierNo);
        const std::size_t before = journalText().size();
        addOpenLine(c.supplierNo, c.amount, "X1", 1010);
        choose(c.supplierNo);
        const ChequeRunResult r = accept(PaymentMethod::NoCheck);
        const Strings journal = journalText();
        EXPECT_EQ(Strings(journal.begin() + static_cast<long>(before), journal.end()), c.journal);
        EXPECT_EQ(payable(r.paymentRecordNo).sourceCode, c.sourceCode);
        EXPECT_EQ(payable(r.paymentRecordNo).reference, "X1");
    }
}

// The run's counter starts again at 100 above 31000 (direct payables wrap above 32000).
TEST_F(ChequeRunTest, ChequeCounterStartsAgainAbove31000) {
    for (const auto& [printed, next] : {std::pair{"30999", 31000}, std::pair{"31000", 100}}) {
        SCOPED_TRACE(printed);
        addOpenLine(300, 90.00, "R90", 1011);
        choose(300);
        const ChequeRunResult r = accept(PaymentMethod::PrintCheck, printed);
        ASSERT_TRUE(r.accepted);
        EXPECT_EQ(settingsOnDisk().usdChequeNumber, next);
        EXPECT_LEDGER_BALANCED(store());
    }
}

TEST_F(ChequeRunTest, APrinterFailureLeavesTheRunPostedAndTheChequeCanBePrintedAgain) {
    const int line = addOpenLine(300, 90.00, "R90", 1011);
    choose(300);
    sink.failNextOpen(store::ReportStatus::Cancelled());
    books.messages.expect(Answer::Ok);   // "Post Selected Items?"
    books.messages.expect(Answer::Yes);  // "Reprint?" after the failure
    books.messages.expect(Answer::No);
    const ChequeRunResult r =
        AcceptChequeRun(store(), run, {"14-01-26", PaymentMethod::PrintCheck, "650"}, sink);
    ASSERT_TRUE(r.accepted);
    EXPECT_LEDGER_BALANCED(store());
    EXPECT_TRUE(r.printed);
    const Strings texts = books.messages.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], kChequeNotPrintedMessage);
    EXPECT_EQ(texts[2], "Reprint?");
    EXPECT_EQ(payable(line).status, "N");
    EXPECT_TRUE(run.open.empty());
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 651);
    EXPECT_EQ(sink.lineAt(0, 1), std::string(65, ' ') + " 650 ");
    EXPECT_EQ(sink.lineAt(0, 24).substr(0, 41),
              "      05-01-26 RES# R90" + std::string(13, ' ') + "90.00");
}

TEST_F(ChequeRunTest, CancelledAcceptWritesNothing) {
    const int line = addOpenLine(300, 90.00, "R90", 1012);
    choose(300);
    const int records = store().file(store::FileId::Payables).count();
    books.messages.expect(Answer::Cancel);
    const ChequeRunResult r =
        AcceptChequeRun(store(), run, {"14-01-26", PaymentMethod::NoCheck, ""}, sink);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(store().file(store::FileId::Payables).count(), records);
    EXPECT_EQ(payable(line).status, "Y");
    EXPECT_EQ(run.count(), 1);

    books.messages.clear();
    ChequeRun empty;
    ASSERT_TRUE(ChooseRegisterSupplier(store(), empty, 302).has_value());
    (void)AcceptChequeRun(store(), empty, {"", PaymentMethod::NoCheck, ""}, sink);
    EXPECT_EQ(books.messages.beeps(), 1);
}

TEST_F(ChequeRunTest, ListingShowsTheSuppliersOpenLinesAndClearsStaleParts) {
    const int open = addOpenLine(300, 75.50, "R75", 1013);
    addOpenLine(302, 10.00, "OTHER", 1014);
    const int closed = addOpenLine(300, 20.00, "CLOSED", 1015);
    store::PayableRecord r = payable(closed);
    r.status = "N";
    ASSERT_TRUE(store().file(store::FileId::Payables).writeRecord(closed, r).ok());
    r = payable(open);
    r.partPayment = 5;  // left behind by a run that never ended
    ASSERT_TRUE(store().file(store::FileId::Payables).writeRecord(open, r).ok());

    const std::optional<std::string> chequeText = ChooseRegisterSupplier(store(), run, 300);
    EXPECT_EQ(chequeText, std::optional<std::string>("500"));
    ASSERT_EQ(run.open.size(), 1u);
    EXPECT_FLOAT_EQ(payable(open).partPayment, 0);
    const std::string entry = run.topEntries()[0];
    EXPECT_EQ(entry, " 05-01-26       75.50  1013  PASSENGER R75         " + std::string(17, ' ') +
                         std::to_string(open));
    EXPECT_EQ(RecordNoOfEntry(entry), open);

    SelectRegisterLine(store(), run, 0);
    SelectRegisterLine(store(), run, 0);
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(run.count(), 1);

    ChequeRun none;
    ASSERT_TRUE(ChooseRegisterSupplier(store(), none, 303).has_value());
    EXPECT_EQ(none.topEntries(), Strings{kNoRecordsEntry});
    EXPECT_EQ(ChooseRegisterSupplier(store(), none, 303), std::optional<std::string>("700"));
}

TEST_F(ChequeRunTest, AirlineAndRailwaySuppliersAreNotPaidHere) {
    EXPECT_EQ(ReadRegisterSupplierBox(store(), "301").kind, RegisterSupplierBox::Kind::Refused);
    EXPECT_EQ(ReadRegisterSupplierBox(store(), "999").kind, RegisterSupplierBox::Kind::Refused);
    EXPECT_EQ(books.messages.texts(),
              (Strings{"ARC Supplier or Unable to Locate!", "ARC Supplier or Unable to Locate!"}));
    const RegisterSupplierBox found = ReadRegisterSupplierBox(store(), "300");
    EXPECT_EQ(found.kind, RegisterSupplierBox::Kind::Found);
    EXPECT_EQ(found.supplierNo, 300);
    EXPECT_FALSE(ChooseRegisterSupplier(store(), run, 301).has_value());
    EXPECT_EQ(books.messages.beeps(), 1);

    const RegisterSupplierBox listed = ReadRegisterSupplierBox(store(), "XX");
    EXPECT_EQ(listed.kind, RegisterSupplierBox::Kind::List);
    for (const std::string& line : listed.lines) {
        EXPECT_EQ(line.find("BRITRAIL"), std::string::npos);
        EXPECT_EQ(line.find("AMERICAN AIRLINES"), std::string::npos);
    }
    EXPECT_NE(std::find_if(listed.lines.begin(), listed.lines.end(),
                           [](const std::string& l) { return l.find("SUNSHINE") != l.npos; }),
              listed.lines.end());
}

TEST_F(ChequeRunTest, FourteenthSelectionWarnsThatTheStubIsFull) {
    for (int i = 0; i < 15; ++i) addOpenLine(300, 1.00 + i, "R" + std::to_string(i), 2000 + i);
    choose(300);
    EXPECT_EQ(run.count(), 15);
    EXPECT_EQ(books.messages.texts(),
              (Strings{"Maximum Number Reached ", "Maximum Number Reached "}));
}

TEST(RegisterChequeBox, LongNumbersAreCutAndOversizedOnesRefused) {
    EXPECT_EQ(RegisterChequeBoxText("650"), std::optional<std::string>("650"));
    EXPECT_EQ(RegisterChequeBoxText("31000"), std::optional<std::string>("31000"));
    EXPECT_EQ(RegisterChequeBoxText("31500"), std::optional<std::string>("1500"));
    EXPECT_EQ(RegisterChequeBoxText(""), std::optional<std::string>(""));
    EXPECT_EQ(RegisterChequeBoxText("32768"), std::nullopt);
    EXPECT_EQ(RegisterChequeBoxText("100000"), std::nullopt);
}

// The register's headings stand over their columns: the date and the description where those
// start, the balance and the invoice number where those figures end, the record number's start.
TEST(RegisterHeading, EachHeadingStandsOverItsColumn) {
    store::PayableRecord line;
    line.entryDate = "05-01-26";
    line.balance = 1234567.5;
    line.invoiceNo = 98765;
    line.description = "PASSENGER R300";
    const std::string entry = RegisterEntry(line, 321, false);
    const std::string heading = RegisterHeading();
    EXPECT_EQ(heading.find("Date"), entry.find("05-01-26"));
    EXPECT_EQ(heading.find("Balance") + 7, entry.find("1234567.50") + 10);
    EXPECT_EQ(heading.find("Inv #") + 5, entry.find("98765") + 5);
    EXPECT_EQ(heading.find("Description"), entry.find("PASSENGER"));
    EXPECT_EQ(heading.find("Record"), entry.find("321"));
}

}  // namespace
}  // namespace payables
