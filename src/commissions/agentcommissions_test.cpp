#include "commissions/agentcommissions.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "commissions/miscincome.h"
#include "commissions/testing/commissionbooks.h"
#include "ledger/testing/ledgercheck.h"
#include "store/lookup.h"
#include "store/records/journalrecord.h"
#include "store/testing/booksfixture.h"

namespace commissions {
namespace {

using store::Answer;
using testing::AgentInvoice;
using testing::kAgentClient;
using Strings = std::vector<std::string>;

class CommissionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        books.open();
        testing::PrepareCommissionBooks(store());
    }
    store::DataStore& store() { return *books.store; }

    store::ClientRecord agent() {
        store::ClientRecord a;
        EXPECT_TRUE(store::FindClient(store(), kAgentClient, &a));
        return a;
    }
    void addInvoice(const store::InvoiceRecord& r) {
        store::testing::SmallBooks(store()).invoice(r, "JONES");
    }
    void choose(const std::string& start = "01-01-26", const std::string& end = "31-01-26",
                bool fod = false) {
        run.start = start;
        run.end = end;
        run.fod = fod;
        ASSERT_TRUE(ChooseAgent(store(), run, kAgentClient));
    }
    Strings journal() {
        Strings out;
        store::RecordFile& f = store().file(store::FileId::Journal);
        for (int i = 1; i <= f.count(); ++i) {
            store::JournalRecord j;
            EXPECT_TRUE(f.readRecord(i, &j).ok());
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char line[80];
            std::snprintf(line, sizeof line, "%d %c %.2f #%d %s", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount, j.journalNo,
                          store::Trim(j.reference).c_str());
            out.emplace_back(line);
        }
        return out;
    }
    store::InvoiceRecord invoice(std::int32_t no) {
        store::InvoiceRecord r;
        EXPECT_TRUE(store::FindInvoice(store(), no, &r));
        return r;
    }
    StatementResult print(const StatementForm& form, bool chequePrinted = false) {
        books.messages.expect(Answer::Yes);                    // "Ok to Print?"
        if (chequePrinted) books.messages.expect(Answer::No);  // "Reprint?"
        StatementResult r = RunStatement(store(), run, form, statement, cheque);
        EXPECT_TRUE(r.status.ok()) << r.status.message();
        EXPECT_TRUE(books.messages.unexpected().empty());
        EXPECT_LEDGER_BALANCED(store());
        return r;
    }

    store::testing::Books books;
    CommissionRun run;
    store::CaptureSink statement, cheque;
};

// The agent's share of one line of 50.00 x 2 and of the invoice's extras, by the rate in force.
TEST_F(CommissionTest, CommissionOfAnInvoice) {
    struct Case {
        const char* name;
        const char* rate;   // the invoice's "Agent Comm "
        double serviceFee;  // tax included (t = 0.07)
        double fare;        // unit fare over the unit cost 400
        const char* mark;
        double agency, agent;
    };
    const Case cases[] = {
        {"the agent's rate 0.5", "0.5", 0, 400, "Y", 100.00, 50.00},
        {"blank: the agent's rates", "", 0, 400, "Y", 100.00, 50.00},
        {"an own rate of 0.3", "0.3", 0, 400, "Y", 100.00, 30.00},
        {"a fixed 25", "25", 0, 400, "Y", 100.00, 25.00},
        // The fee nets 100 of 107; a margin of 2 x 10 carries no tax on this line.
        {"fee and margin at 0.5", "0.5", 107, 410, "Y", 220.00, 110.00},
        // A fixed amount is the agent's whole share: no part of the fee or the margin.
        {"fee and margin at a fixed 25", "25", 107, 410, "Y", 220.00, 25.00},
        {"settled", "0.5", 0, 400, "N", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::InvoiceRecord r = AgentInvoice(1001, "10-01-26", 50.00, 2, c.rate);
        r.serviceFee = static_cast<float>(c.serviceFee);
        r.lines[0].unitFare = static_cast<float>(c.fare);
        r.agentCommissionMark = c.mark;
        const InvoiceCommission got = CommissionOf(store(), agent(), r, false);
        EXPECT_NEAR(got.agency, c.agency, 1e-4);
        EXPECT_NEAR(got.agent, c.agent, 1e-4);
    }
}

// An insurance line takes the insurance rate; an edit after the settlement ("Z") pays the
// differences, the insurance commission counted once.
TEST_F(CommissionTest, InsuranceAndEditedInvoices) {
    store::InvoiceRecord r = AgentInvoice(1001, "10-01-26", 40.00, 1, "0.5");
    r.lines[1] = r.lines[0];
    r.lines[1].supplierNo = 301;
    EXPECT_NEAR(CommissionOf(store(), agent(), r, false).agent, 20.00 + 10.00, 1e-4);

    r.agentCommissionMark = "Z";
    r.otherCommissionAdjust = 40;
    r.insuranceCommissionAdjust = 20;
    struct Case {
        const char* rate;
        double agent;
    };
    for (const Case& c :
         {Case{"0.5", 40 * 0.5 + 20 * 0.25}, Case{"0.2", 0.2 * 60}, Case{"30", 30.0}}) {
        SCOPED_TRACE(c.rate);
        r.agentRateText = c.rate;
        const InvoiceCommission got = CommissionOf(store(), agent(), r, false);
        EXPECT_NEAR(got.agency, 60.00, 1e-4);
        EXPECT_NEAR(got.agent, c.agent, 1e-4);
    }
}

TEST_F(CommissionTest, ListsTheAgentsDueInvoicesOfThePeriodAndCurrency) {
    addInvoice(AgentInvoice(1001, "31-01-26", 50, 2));  // on "End"
    addInvoice(AgentInvoice(1002, "01-02-26", 50, 2));  // one day after
    store::InvoiceRecord settled = AgentInvoice(1003, "10-01-26", 50, 2);
    settled.agentCommissionMark = "N";
    addInvoice(settled);
    store::InvoiceRecord fod = AgentInvoice(1004, "10-01-26", 50, 2);
    fod.foreignCurrency = "Y";
    addInvoice(fod);
    store::InvoiceRecord other = AgentInvoice(1005, "10-01-26", 50, 2);
    other.agentNo = 8;
    addInvoice(other);
    choose();
    ASSERT_EQ(run.listed.size(), 1u);
    EXPECT_EQ(run.listed[0].invoiceNo, 1001);
    EXPECT_EQ(run.topEntries(),
              (Strings{" 1001  31-01-26   100.00      50.00   JONES/PAUL                      ",
                       " TOTAL            100.00      50.00"}));
    const std::string heading = InvoiceListHeading();
    EXPECT_EQ(heading.find("Agency") + 6, run.topEntries()[0].find("100.00") + 6);
    EXPECT_EQ(heading.find("Agent ") + 5, run.topEntries()[0].find("50.00") + 5);
    run.fod = true;
    ASSERT_TRUE(RedoInvoices(store(), run).ok());
    ASSERT_EQ(run.listed.size(), 1u);
    EXPECT_EQ(run.listed[0].invoiceNo, 1004);

    // Clicking moves a line down; the total line stays; Delete puts nothing back but the line.
    SelectInvoice(run, 1);
    EXPECT_TRUE(run.selected.empty());
    SelectInvoice(run, 0);
    EXPECT_EQ(run.selected.size(), 1u);
    EXPECT_TRUE(run.listed.empty());
    DeleteSelectedInvoice(books.messages, run, 0);
    DeleteSelectedInvoice(books.messages, run, 0);
    EXPECT_EQ(books.messages.beeps(), 1);
}

TEST_F(CommissionTest, TestRunPrintsAndWritesNothing) {
    addInvoice(AgentInvoice(1001, "10-01-26", 50, 2));
    store::testing::SmallBooks(store()).payable(
        [](store::PayableRecord& p) { p = testing::PostedMiscItem(80, 40); });
    choose();
    SelectAllInvoices(run);
    const auto before = store().settings.journalNumber;
    const StatementResult r = print({RunType::Test, true, "", "", 10, 0, 0, "THANK YOU", ""});
    EXPECT_TRUE(r.printed);
    EXPECT_FALSE(r.settled);
    EXPECT_DOUBLE_EQ(r.net, 50 + 40 - 10);
    EXPECT_EQ(invoice(1001).agentCommissionMark, "Y");
    EXPECT_EQ(store().settings.journalNumber, before);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(cheque.isOpen());
    const std::string text = statement.text();
    for (const char* expected :
         {"      INV#  DATE         TOT INV        TOT       COMM   PASSENGER  ",
          "      1001  10-01-26     1000.00     100.00      50.00   JONES/PAUL",
          "      MISCELLANEOUS INCOME",
          "      10-01-26 HOTEL DU LAC           80.00      40.00   MSC INCOME",
          "      TOTAL              1000.00     180.00      90.00",
          "      COMMISSION SPLIT - VACATION BOOKINGS       10.00",
          "      NET COMMISSION PAYABLE                     80.00", "      THANK YOU"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST_F(CommissionTest, FinalRunPaysByChequeAndSettles) {
    addInvoice(AgentInvoice(1001, "10-01-26", 50, 2));
    store::testing::SmallBooks books2(store());
    books2.payable([](store::PayableRecord& p) { p = testing::PostedMiscItem(80, 40); });
    const int misc = books2.lastRecordNo();
    // An item still outstanding is not the agent's yet.
    books2.payable([](store::PayableRecord& p) {
        p = testing::PostedMiscItem(60, 30);
        p.status = "M";
    });
    const int outstanding = books2.lastRecordNo();
    choose();
    SelectAllInvoices(run);
    const StatementResult r = print({RunType::Final, true, "", "20-01-26", 10, 0, 0, "", ""}, true);
    EXPECT_TRUE(r.settled);
    EXPECT_TRUE(r.chequePrinted);
    EXPECT_EQ(r.chequeNo, 500);
    EXPECT_EQ(r.journalNo, 41);
    EXPECT_EQ(invoice(1001).agentCommissionMark, "N");
    store::PayableRecord p;
    ASSERT_TRUE(store().file(store::FileId::Payables).readRecord(misc, &p).ok());
    EXPECT_EQ(p.agentMark, "X");
    ASSERT_TRUE(store().file(store::FileId::Payables).readRecord(outstanding, &p).ok());
    EXPECT_EQ(p.agentMark, "J");
    ASSERT_TRUE(store().file(store::FileId::Payables).readRecord(r.paymentRecordNo, &p).ok());
    EXPECT_DOUBLE_EQ(p.balance, 80.00);
    EXPECT_EQ(p.status, "T");
    EXPECT_EQ(p.reference, "CONSULTANT");
    EXPECT_EQ(p.chequeNo, 500);
    EXPECT_EQ(p.clientNo, kAgentClient);
    EXPECT_EQ(p.entryDate, "20-01-26");
    EXPECT_EQ(journal(),
              (Strings{"104 C 80.00 #41 500", "240 D 90.00 #0 500", "670 C 10.00 #0 DEDUCTION"}));
    EXPECT_EQ(store().settings.usdChequeNumber, 501);
    EXPECT_EQ(store().settings.journalNumber, 41);
    EXPECT_EQ(cheque.lineAt(0, 24), "      COMMISSION FOR TRAVEL PERIOD FROM 01-01-26 TO 31-01-26");
    EXPECT_FALSE(run.haveAgent);
}

// On the 7-inch form the stub sits below the face, from the top margin on.
TEST_F(CommissionTest, ChequeOnTheSevenInchForm) {
    store().settings.chequeSize11 = "N";
    store().settings.chequeTopMargin = 2;
    ASSERT_TRUE(store().saveSettings().ok());
    addInvoice(AgentInvoice(1001, "10-01-26", 50, 2));
    choose();
    SelectAllInvoices(run);
    const StatementResult r = print({RunType::Final, true, "", "20-01-26", 0, 0, 0, "", ""}, true);
    ASSERT_TRUE(r.chequePrinted);
    EXPECT_EQ(cheque.pageHeight(), store::kShortPageHeight);
    EXPECT_EQ(cheque.lineAt(0, 2 + 1), std::string(70, ' ') + " 500 ");   // the face
    EXPECT_EQ(cheque.lineAt(0, 2 + 20), std::string(70, ' ') + " 500 ");  // the stub
    EXPECT_EQ(cheque.lineAt(0, 2 + 22).substr(0, 16), "      SMITH/ANNA");
    EXPECT_EQ(cheque.lineAt(0, 2 + 24),
              "      COMMISSION FOR TRAVEL PERIOD FROM 01-01-26 TO 31-01-26");
}

// Deductions above the commission: a negative payment, no cheque, the bank debited; in FOD the
// deduction goes to 670 at the rate with the variance in 110. "No Check" advances the journal
// counter all the same.
TEST_F(CommissionTest, DeductionsAboveTheCommission) {
    for (const bool fod : {false, true}) {
        SCOPED_TRACE(fod ? "FOD" : "USD");
        store::InvoiceRecord r = AgentInvoice(fod ? 1002 : 1001, "10-01-26", 50, 2);
        r.foreignCurrency = fod ? "Y" : "N";
        addInvoice(r);
        choose("01-01-26", "31-01-26", fod);
        SelectAllInvoices(run);
        const auto journalBefore = store().settings.journalNumber;
        const StatementResult got = print({RunType::Final, true, "77", "", 0, 70, 0, "", ""});
        EXPECT_DOUBLE_EQ(got.net, -20.00);
        EXPECT_FALSE(cheque.isOpen());
        EXPECT_FALSE(got.chequePrinted);
        EXPECT_EQ(store().settings.journalNumber, journalBefore + 1);
        EXPECT_EQ(store().settings.usdChequeNumber, 500);
        const Strings lines = journal();
        const Strings expected =
            fod ? Strings{"101 D 20.00 #42 77", "241 D 50.00 #0 77", "670 C 98.00 #0 DEDUCTION",
                          "110 D 28.00 #0 77"}
                : Strings{"104 D 20.00 #41 77", "240 D 50.00 #0 77", "670 C 70.00 #0 DEDUCTION"};
        ASSERT_GE(lines.size(), expected.size());
        EXPECT_EQ(Strings(lines.end() - static_cast<long>(expected.size()), lines.end()), expected);
    }
}

TEST_F(CommissionTest, FinalWithoutCommissionSettlesTheInvoicesOnly) {
    store::InvoiceRecord edited = AgentInvoice(1001, "10-01-26", 50, 2);
    edited.agentCommissionMark = "Z";
    edited.otherCommissionAdjust = 20;
    addInvoice(edited);
    store::testing::SmallBooks books2(store());
    books2.payable([](store::PayableRecord& p) { p = testing::PostedMiscItem(80, 40); });
    const int count = store().file(store::FileId::Payables).count();
    choose();
    SelectAllInvoices(run);
    const StatementResult r = print({RunType::FinalNoCommission, true, "", "", 0, 0, 0, "", ""});
    EXPECT_TRUE(r.settled);
    const store::InvoiceRecord after = invoice(1001);
    EXPECT_EQ(after.agentCommissionMark, "N");
    EXPECT_EQ(after.otherCommissionAdjust, 0);
    EXPECT_EQ(store().file(store::FileId::Payables).count(), count);
    store::PayableRecord p;
    ASSERT_TRUE(store().file(store::FileId::Payables).readRecord(books2.lastRecordNo(), &p).ok());
    EXPECT_EQ(p.agentMark, "J");
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(store().settings.journalNumber, 40);
}

// A cancelled printer dialog, for the statement or for the cheque, posts nothing.
TEST_F(CommissionTest, CancelledPrinterPostsNothing) {
    addInvoice(AgentInvoice(1001, "10-01-26", 50, 2));
    for (const bool chequeCancelled : {false, true}) {
        SCOPED_TRACE(chequeCancelled ? "cheque" : "statement");
        choose();
        SelectAllInvoices(run);
        (chequeCancelled ? cheque : statement).failNextOpen(store::ReportStatus::Cancelled());
        books.messages.expect(Answer::Yes);
        const StatementResult r = RunStatement(
            store(), run, {RunType::Final, true, "", "", 0, 0, 0, "", ""}, statement, cheque);
        EXPECT_FALSE(r.settled);
        EXPECT_EQ(invoice(1001).agentCommissionMark, "Y");
        EXPECT_TRUE(journal().empty());
        EXPECT_EQ(store().settings.usdChequeNumber, 500);
        EXPECT_TRUE(run.haveAgent);  // kept for another try
    }
}

TEST_F(CommissionTest, AgentBox) {
    run.start = "01-01-26";
    EXPECT_EQ(ReadAgentBox(store(), run, "150").kind, AgentBox::Kind::NoDates);
    run.end = "31-01-26";
    EXPECT_EQ(ReadAgentBox(store(), run, "150").kind, AgentBox::Kind::Found);
    EXPECT_EQ(ReadAgentBox(store(), run, "160").kind, AgentBox::Kind::NotFound);  // not an agent
    const AgentBox list = ReadAgentBox(store(), run, "SMI");
    ASSERT_EQ(list.kind, AgentBox::Kind::List);
    EXPECT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(books.messages.texts(), (Strings{"Enter Dates", "Agent not Found!"}));
    EXPECT_EQ(ChequeBoxText("31005"), "1005");
    EXPECT_EQ(ChequeNumberText(store(), true), "700");
}

}  // namespace
}  // namespace commissions
