// Agent commissions and miscellaneous income end to end: "Agent Commissions" and "Miscellaneous
// Income" opened from the "&Client " menu of the real main window, each a short session on books
// written to disk before the program starts, with the invoices (inv.dta), the payables lines
// (pyd.dta), the clients (rcv.dta), the journal (acd.dta), the accounts (acc.dta) and the
// counters (dfl.dta) read back from the files afterwards, and the ledger check after every run.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/testing/programdriver.h"
#include "commissions/screens/agentcommissionsscreen.h"
#include "commissions/screens/miscincomescreen.h"
#include "commissions/testing/commissionbooks.h"
#include "ledger/testing/ledgercheck.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/testing/recordingmessages.h"
#include "store/testing/smallbooks.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;
using Strings = std::vector<std::string>;
using commissions::testing::AgentInvoice;

constexpr const char* kCommissionsMenu = "&Client  > &Commissions";
constexpr const char* kMiscMenu = "&Client  > &Miscellaneous Income";
constexpr const char* kFinalQuestion = " This Will Adjust The Accounts and Clear Records";

// The program on books set up on disk before it starts: FOD rate 1.40, commission tax 0.07,
// cheques 500 USD and 700 FOD, journal 40, the 11-inch cheque; the agent SMITH/ANNA (client 150,
// agent number 7, rates 0.5 and 0.25), the agent BROWN/TOM (151, agent number 8, regular rate
// 0.25), the client JONES/PAUL (160), the tour supplier 300, and what each test adds.
class CommissionsProgram : public app::testing::ProgramDriver {
  public:
    CommissionsProgram(const std::function<void(store::DataStore&)>& books = {}) {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.fodRate = 1.40f;
        s.commissionTaxRate = 0.07f;
        s.usdChequeNumber = 500;
        s.fodChequeNumber = 700;
        s.journalNumber = 40;
        s.chequeSize11 = "Y";
        writeSettings(s);

        store::testing::RecordingMessages quiet;
        store::DataStore data(workingDir(), quiet);
        EXPECT_TRUE(store::OpenDataFiles(data).ok());
        store::testing::SmallBooks(data)
            .client(150, "SMITH/ANNA", "S",
                    [](store::ClientRecord& c) {
                        c.agentNo = 7;
                        c.regularRate = 0.5f;
                        c.insuranceRate = 0.25f;
                        c.street = "4 ELM ROAD";
                        c.city = "DALLAS, TX";
                    })
            .client(151, "BROWN/TOM", "S",
                    [](store::ClientRecord& c) {
                        c.agentNo = 8;
                        c.regularRate = 0.25f;
                    })
            .client(160, "JONES/PAUL", "I")
            .supplier(300, "SUNSHINE TOURS", "T");
        if (books) books(data);
        data.closeAll();
    }

    static void addInvoice(store::DataStore& data, const store::InvoiceRecord& r) {
        store::testing::SmallBooks(data).invoice(r, "JONES");
    }

    // --- the files as they are on disk ---------------------------------------------------
    std::map<std::string, store::Bytes> files() const {
        std::map<std::string, store::Bytes> out;
        for (const auto& e : std::filesystem::directory_iterator(workingDir())) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || name.find(".dta") == std::string::npos) continue;
            store::Bytes b;
            EXPECT_TRUE(store::ReadWholeFile(e.path().string(), b).ok());
            out[name] = std::move(b);
        }
        return out;
    }
    store::InvoiceRecord invoice(std::int32_t no) const {
        return recordWith("inv.dta", &store::InvoiceRecord::invoiceNo, no);
    }
    std::vector<store::PayableRecord> payables() const {
        return records<store::PayableRecord>("pyd.dta");
    }
    double accountBalance(std::int16_t no) const {
        return recordWith("acc.dta", &store::AccountRecord::accountNo, no).balance;
    }
    // The journal lines, placeholder left out, as "account side amount #journalNo".
    Strings journal() const {
        Strings out;
        for (const store::JournalRecord& j : records<store::JournalRecord>("acd.dta")) {
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char line[64];
            std::snprintf(line, sizeof line, "%d %c %.2f #%d", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount, j.journalNo);
            out.emplace_back(line);
        }
        return out;
    }

    // --- sessions --------------------------------------------------------------------------
    // Opens the screen of type S from `menu`, runs `session` on it and leaves with "E&xit".
    template <class S>
    void onScreen(const char* menu, const std::function<void(S&)>& session) {
        bool opened = false;
        onNextDialog([&](QDialog* dialog) {
            auto* screen = qobject_cast<S*>(dialog);
            if (!screen) {
                ADD_FAILURE() << "the command opened " << dialog->windowTitle().toStdString();
                dialog->reject();
                return;
            }
            opened = true;
            session(*screen);
            leaveScreen("E&xit");
        });
        chooseMenu(QString::fromLatin1(menu));
        EXPECT_TRUE(opened);
    }

    // Agent Commissions: the period, the agent, every invoice chosen, then `session`.
    void commissions(const char* agent, const std::function<void()>& session,
                     const char* start = "01-01-26", const char* end = "31-01-26") {
        onScreen<commissions::screens::AgentCommissionsScreen>(
            kCommissionsMenu, [&](commissions::screens::AgentCommissionsScreen& screen) {
                screen.setSinkFactory(printouts().factory());
                enter("Start", start);
                enter("End", end);
                enter("Agent", agent);
                session();
            });
    }
    void miscIncome(const std::function<void()>& session) {
        onScreen<commissions::screens::MiscIncomeScreen>(
            kMiscMenu, [&](commissions::screens::MiscIncomeScreen&) { session(); });
    }

    QStringList lines(const char* list) const { return rows(QString::fromLatin1(list)); }
    void clickLine(const char* list, int row) {
        auto* view = find<QListWidget>(QString::fromLatin1(list));
        if (!view || row >= view->count()) {
            ADD_FAILURE() << list << " has no line " << row;
            return;
        }
        choose(QString::fromLatin1(list), view->item(row)->text());
    }
    // "&Print" answered Yes to "Ok to Print?".
    void printStatement() {
        expectBox("Ok to Print?", "Attention", Icon::Question, Answer::Yes);
        press("&Print");
        EXPECT_EQ(pendingBoxes(), 0);
    }
};

// Agent Commissions ---------------------------------------------------------------------------

TEST(AgentCommissions, InvoiceDatedOnEndIsListedOneDayAfterIsNot) {
    CommissionsProgram run([](store::DataStore& data) {
        CommissionsProgram::addInvoice(data, AgentInvoice(1001, "31-01-26", 50, 2));
        CommissionsProgram::addInvoice(data, AgentInvoice(1002, "01-02-26", 50, 2));
    });
    ASSERT_TRUE(run.start());
    run.commissions("150", [&] {
        const QStringList top = run.lines("Agent's Invoices");
        ASSERT_EQ(top.size(), 2);
        EXPECT_TRUE(top[0].startsWith(" 1001  31-01-26")) << top[0].toStdString();
        EXPECT_TRUE(top[1].startsWith(" TOTAL ")) << top[1].toStdString();
    });
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(AgentCommissions, RateOfAShareAndAFixedAmount) {
    CommissionsProgram run([](store::DataStore& data) {
        CommissionsProgram::addInvoice(data, AgentInvoice(1001, "10-01-26", 50, 2, "0.5"));
        CommissionsProgram::addInvoice(data, AgentInvoice(1002, "11-01-26", 50, 2, "25"));
    });
    ASSERT_TRUE(run.start());
    run.commissions("150", [&] {
        EXPECT_EQ(
            run.lines("Agent's Invoices"),
            (QStringList{" 1001  10-01-26   100.00      50.00   JONES/PAUL" + QString(22, ' '),
                         " 1002  11-01-26   100.00      25.00   JONES/PAUL" + QString(22, ' '),
                         " TOTAL            200.00      75.00"}));
    });
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(AgentCommissions, TestRunChangesNoByteOfAnyFile) {
    CommissionsProgram run([](store::DataStore& data) {
        CommissionsProgram::addInvoice(data, AgentInvoice(1001, "10-01-26", 50, 2));
        store::testing::SmallBooks(data).payable(
            [](store::PayableRecord& p) { p = commissions::testing::PostedMiscItem(80, 40); });
    });
    ASSERT_TRUE(run.start());
    const auto before = run.files();
    run.commissions("150", [&] {
        run.press("&All");
        run.tick("Check");
        run.enter("Agency Deductions", "10");
        run.printStatement();
    });
    EXPECT_EQ(run.files(), before);
    ASSERT_EQ(run.printouts().count(), 1);  // the statement alone
    const std::string statement = run.printouts().document(0).text();
    EXPECT_NE(statement.find("NET COMMISSION PAYABLE                     80.00"), std::string::npos)
        << statement;
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(AgentCommissions, FinalWithoutCommissionMarksTheInvoicesAndPostsNothing) {
    CommissionsProgram run([](store::DataStore& data) {
        CommissionsProgram::addInvoice(data, AgentInvoice(1001, "10-01-26", 50, 2));
        store::testing::SmallBooks(data).payable(
            [](store::PayableRecord& p) { p = commissions::testing::PostedMiscItem(80, 40); });
    });
    ASSERT_TRUE(run.start());
    const auto before = run.files();
    run.commissions("150", [&] {
        run.press("&All");
        run.tick("Final/NO Comm!");
        run.printStatement();
    });
    EXPECT_EQ(run.invoice(1001).agentCommissionMark, "N");
    const auto after = run.files();
    for (const char* unchanged : {"pyd.dta", "acd.dta", "acc.dta", "dfl.dta", "rcv.dta"}) {
        EXPECT_EQ(after.at(unchanged), before.at(unchanged)) << unchanged;
    }
    EXPECT_EQ(run.payables().back().agentMark, "J");
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(AgentCommissions, FinalPaysByChequeAndPostsTheEntry) {
    CommissionsProgram run([](store::DataStore& data) {
        CommissionsProgram::addInvoice(data, AgentInvoice(1001, "10-01-26", 50, 2));
        store::testing::SmallBooks(data).payable(
            [](store::PayableRecord& p) { p = commissions::testing::PostedMiscItem(80, 40); });
    });
    ASSERT_TRUE(run.start());
    run.commissions("150", [&] {
        run.press("&All");
        run.expectBox(kFinalQuestion, "Attention!", Icon::Warning, Answer::Ok);
        run.tick("Final");
        run.tick("Check");
        run.enter("Agency Deductions", "10");
        run.expectBox("Ok to Print?", "Attention", Icon::Question, Answer::Yes);
        run.expectBox("Change To Check Forms", "Attention", Icon::Information);
        run.expectBox("Reprint?", "Attention!", Icon::Question, Answer::No);
        run.press("&Print");
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(run.text("No."), "501");  // refreshed from the settings
    });
    EXPECT_EQ(run.invoice(1001).agentCommissionMark, "N");
    const std::vector<store::PayableRecord> lines = run.payables();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].agentMark, "X");
    EXPECT_EQ(lines[1].reference, "CONSULTANT");
    EXPECT_DOUBLE_EQ(lines[1].balance, 80.00);
    EXPECT_EQ(lines[1].chequeNo, 500);
    EXPECT_EQ(run.journal(), (Strings{"104 C 80.00 #41", "240 D 90.00 #0", "670 C 10.00 #0"}));
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 501);
    ASSERT_EQ(run.printouts().count(), 2);  // the statement and the cheque
    EXPECT_EQ(run.printouts().document(1).lineAt(0, 1), std::string(65, ' ') + " 500 ");
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(AgentCommissions, DeductionsAboveTheCommissionPrintNoChequeAndDebitTheBank) {
    CommissionsProgram run([](store::DataStore& data) {
        CommissionsProgram::addInvoice(data, AgentInvoice(1001, "10-01-26", 50, 2));
    });
    ASSERT_TRUE(run.start());
    run.commissions("150", [&] {
        run.press("&All");
        run.expectBox(kFinalQuestion, "Attention!", Icon::Warning, Answer::Ok);
        run.tick("Final");
        run.tick("Check");
        run.enter("Agency Deductions", "70");
        run.printStatement();  // no "Change To Check Forms": no cheque
    });
    const store::PayableRecord payment = run.payables().back();
    EXPECT_DOUBLE_EQ(payment.balance, -20.00);
    EXPECT_EQ(run.journal(), (Strings{"104 D 20.00 #41", "240 D 50.00 #0", "670 C 70.00 #0"}));
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 500);
    EXPECT_DOUBLE_EQ(run.accountBalance(104), 20.00);
    EXPECT_EQ(run.printouts().count(), 1);
    EXPECT_LEDGER_BALANCED(run.store());
}

// Miscellaneous Income --------------------------------------------------------------------------

// Adds the 107.00 item of HOTEL DU LAC (tax 7.00) for BROWN/TOM (rate 0.25) and posts it.
void AddAndPost(CommissionsProgram& run, bool fod, bool noAgent) {
    run.miscIncome([&] {
        if (!noAgent) {
            run.tick("No Agent Commission", false);
            run.enter("Select Agent", "151");
        }
        if (fod) run.tick("FOD");
        run.enter("Supplier", "HOTEL DU LAC");
        run.enter("Passenger", "JONES/PAUL");
        run.enter("Amount", "107");
        run.enter("Comm Tax", "7");
        run.press("&Add");
        ASSERT_EQ(run.lines("Outstanding Items").size(), 1);
        run.clickLine("Outstanding Items", 0);
        if (noAgent) run.tick("No Agent Commission");
        run.press("P&ost");
        EXPECT_TRUE(run.lines("Outstanding Items").isEmpty());
    });
}

TEST(MiscellaneousIncome, PostingWithTheAgentsShare) {
    struct Case {
        const char* name;
        bool fod;
        bool noAgent;
        Strings journal;
        const char* agentMark;
    };
    const Case cases[] = {
        {"USD",
         false,
         false,
         {"104 D 107.00 #41", "440 C 100.00 #0", "265 C 7.00 #0", "240 C 25.00 #0",
          "670 D 25.00 #0"},
         "J"},
        {"FOD",
         true,
         false,
         {"101 D 107.00 #41", "110 D 42.80 #0", "440 C 140.00 #0", "265 C 9.80 #0",
          "241 C 25.00 #0", "670 D 35.00 #0", "110 C 10.00 #0"},
         "J"},
        {"No Agent Commission",
         false,
         true,
         {"104 D 107.00 #41", "440 C 100.00 #0", "265 C 7.00 #0"},
         "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommissionsProgram run;
        ASSERT_TRUE(run.start());
        AddAndPost(run, c.fod, c.noAgent);
        EXPECT_EQ(run.journal(), c.journal);
        const std::vector<store::PayableRecord> items = run.payables();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].status, "N");
        EXPECT_EQ(items[0].agentMark, c.agentMark);
        EXPECT_EQ(items[0].reference, "MSC INCOME");
        EXPECT_EQ(items[0].clientNo, c.noAgent ? 0 : 151);
        EXPECT_DOUBLE_EQ(items[0].agentCommission, c.noAgent ? 0 : 25.00);
        EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
        EXPECT_NEAR(run.accountBalance(440), c.fod ? 140.00 : 100.00, 0.005);
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// The agent's share posted above is paid by the next final commission run.
TEST(MiscellaneousIncome, AgentsShareIsPaidByTheCommissionRun) {
    CommissionsProgram run;
    ASSERT_TRUE(run.start());
    AddAndPost(run, false, false);
    run.commissions("151", [&] {
        run.expectBox(kFinalQuestion, "Attention!", Icon::Warning, Answer::Ok);
        run.tick("Final");
        run.printStatement();
    });
    const std::vector<store::PayableRecord> items = run.payables();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].agentMark, "X");
    EXPECT_DOUBLE_EQ(items[1].balance, 25.00);
    EXPECT_DOUBLE_EQ(run.accountBalance(240), 0);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 42);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(MiscellaneousIncome, RevenueAccount360IsRefused) {
    CommissionsProgram run;
    ASSERT_TRUE(run.start());
    const int beeps = run.beeps();
    run.miscIncome([&] {
        run.enter("Select Account", "360");
        EXPECT_EQ(run.text("Select Account"), "");
        EXPECT_EQ(run.focused(), "Select Account");
        run.enter("Select Account", "440");
        EXPECT_EQ(run.lines("Select Account List").size(), 1);
    });
    EXPECT_EQ(run.beeps(), beeps + 1);
    EXPECT_TRUE(run.journal().empty());
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(CommissionsScreens, Screenshots) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ORVEL_SCREENSHOTS not set";
    CommissionsProgram run([](store::DataStore& data) {
        CommissionsProgram::addInvoice(data, AgentInvoice(1001, "10-01-26", 50, 2));
        CommissionsProgram::addInvoice(data, AgentInvoice(1002, "12-01-26", 80, 1, "25"));
        store::testing::SmallBooks(data).payable([](store::PayableRecord& p) {
            p = commissions::testing::PostedMiscItem(107, 25);
            p.status = "M";
        });
    });
    ASSERT_TRUE(run.start());
    run.commissions("150", [&] {
        run.clickLine("Agent's Invoices", 0);
        run.enter("Agency Deductions", "10");
        EXPECT_TRUE(run.screen()->grab().save(QDir(dir).filePath("agent-commissions.png")));
    });
    run.miscIncome([&] {
        run.clickLine("Outstanding Items", 0);
        EXPECT_TRUE(run.screen()->grab().save(QDir(dir).filePath("miscellaneous-income.png")));
    });
}

}  // namespace
}  // namespace app
