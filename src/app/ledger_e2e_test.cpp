// The general ledger end to end: the General Ledger and the Account Balance Adjustment opened
// from the main window's "&Accounting" menu, each a short session on books written before the
// program starts (the 46 system accounts are created at start-up), with the accounts (acc.dta),
// the journal (acd.dta) and the journal counter (dfl.dta) read back from the files afterwards and
// the ledger check after every session.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "ledger/screens/balanceadjustmentscreen.h"
#include "ledger/screens/generalledgerscreen.h"
#include "ledger/testing/ledgercheck.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/recordfile.h"
#include "store/records/accountrecord.h"
#include "store/records/journalrecord.h"

namespace app {
namespace {

using store::Icon;
using Strings = std::vector<std::string>;

constexpr const char* kAddAccount = "&Accounting > &Add Account";
constexpr const char* kEditAccount = "&Accounting > &Edit Account";
constexpr const char* kTransactions = "&Accounting > &Transactions";
constexpr const char* kAccountBalancing = "&Accounting > &Reconciliation > &Account Balancing";

// The program on books whose settings are on disk before it starts: today 15-01-26, year end
// 31-12-26, journal counter 40 (the last number used).
class LedgerProgram : public app::testing::ProgramDriver {
  public:
    LedgerProgram() {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.journalNumber = 40;
        writeSettings(s);
    }

    // --- sessions --------------------------------------------------------------------------
    // Chooses `menu`, runs `session` on the General Ledger it opens and closes it with Escape.
    void generalLedger(const char* menu, const std::function<void()>& session) {
        drive<ledger::screens::GeneralLedgerScreen>(menu, session);
    }
    void balanceAdjustment(const std::function<void()>& session) {
        drive<ledger::screens::BalanceAdjustmentScreen>(kAccountBalancing, session);
    }

    void typeBox(const char* name, const char* text) {
        type(name, text);
        leave();
    }

    // One line of the pending entry: the account, the amount when one is given (else the amount
    // box as the screen prefilled it), "&Enter".
    void enterLine(const char* account, const char* amount = nullptr) {
        typeBox("Acc't No.", account);
        if (amount) typeBox("Amount", amount);
        press("&Enter");
    }

    int listedLines() {
        auto* list = find<QListWidget>("Entries");
        return list ? list->count() : -1;
    }

    // --- the files as they are on disk ---------------------------------------------------
    std::vector<store::AccountRecord> accounts() const {
        return records<store::AccountRecord>("acc.dta");
    }
    store::AccountRecord account(std::int16_t no) const {
        for (const store::AccountRecord& r : accounts()) {
            if (r.accountNo == no) return r;
        }
        ADD_FAILURE() << "account " << no << " is not in acc.dta";
        return {};
    }
    std::vector<store::JournalRecord> journalRecords() const {
        return records<store::JournalRecord>("acd.dta");
    }
    // The journal lines, placeholder left out, as "account side amount #journalNo".
    Strings journal() const {
        Strings out;
        for (const store::JournalRecord& j : journalRecords()) {
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char line[64];
            std::snprintf(line, sizeof line, "%d %c %.2f #%d", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount, j.journalNo);
            out.emplace_back(line);
        }
        return out;
    }

  private:
    template <class Screen>
    void drive(const char* menu, const std::function<void()>& session) {
        bool opened = false;
        onNextDialog([&](QDialog* dialog) {
            if (!qobject_cast<Screen*>(dialog)) {
                ADD_FAILURE() << "the menu opened " << dialog->windowTitle().toStdString();
                dialog->reject();
                return;
            }
            opened = true;
            session();
            leaveScreen();
        });
        chooseMenu(menu);
        EXPECT_TRUE(opened) << menu;
        EXPECT_EQ(screen(), mainWindow()) << menu << " left open";
    }
};

// A journal entry typed from the amount of its first line and the balancing amount the screen
// offers for the second, posted under the number the screen showed (the counter advanced first);
// a second entry with "Mar&k" ticked and a credit typed as a negative amount follows under the
// next number. The revenue lines roll into 360; the typed date files the amounts under March.
TEST(GeneralLedger, JournalEntryWithThePrefilledBalancingAmount) {
    LedgerProgram run;
    ASSERT_TRUE(run.start());
    run.generalLedger(kTransactions, [&] {
        EXPECT_EQ(run.text("Jrn #"), "Jrn #   41");
        run.typeBox("Date", "10-03-26");
        run.enterLine("106", "250");
        EXPECT_EQ(run.text("Amount"), "250.00");
        run.typeBox("Acc't No.", "450");
        EXPECT_EQ(run.text("Acc't Name"), "SERVICE CHARGES");
        EXPECT_EQ(run.text("Amount"), "250.00");
        run.press("&Enter");
        EXPECT_EQ(run.listedLines(), 2);
        EXPECT_EQ(run.text("Amount"), "");
        run.typeBox("Reference", "GJ-7");
        run.typeBox("Descr", "ACCRUAL");
        run.press("&Post");
        EXPECT_EQ(run.listedLines(), 0);
        EXPECT_EQ(run.text("Jrn #"), "Jrn #   42");

        // A credit to the bank typed as -100; the revenue account is offered -100.00, a debit.
        run.enterLine("106", "-100");
        run.typeBox("Acc't No.", "440");
        EXPECT_EQ(run.text("Amount"), "-100.00");
        run.press("&Enter");
        run.tick("Mark");
        run.typeBox("Descr", "REVERSAL");
        run.press("&Post");
        EXPECT_EQ(run.text("Jrn #"), "Jrn #   43");
    });
    EXPECT_EQ(run.pendingBoxes(), 0);
    EXPECT_TRUE(run.boxes().empty());

    const auto lines = run.journalRecords();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].accountNo, 0);  // the placeholder
    EXPECT_EQ(run.journal(), (Strings{"106 D 250.00 #41", "450 C 250.00 #0", "106 C 100.00 #42",
                                      "440 D 100.00 #0"}));
    EXPECT_EQ(lines[1].entryDate, "10-03-26");
    EXPECT_EQ(store::Trim(lines[2].reference), "GJ-7");
    EXPECT_EQ(store::Trim(lines[2].description), "ACCRUAL");
    EXPECT_EQ(lines[2].entryCode, "I");
    EXPECT_EQ(lines[3].entryCode, "X");
    EXPECT_EQ(lines[4].entryCode, "X");
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 42);

    const store::AccountRecord bank = run.account(106);
    EXPECT_DOUBLE_EQ(bank.debitTotal, 250);
    EXPECT_DOUBLE_EQ(bank.creditTotal, 100);
    EXPECT_DOUBLE_EQ(bank.balance, 150);
    EXPECT_DOUBLE_EQ(bank.currentMonths[2], 150);
    EXPECT_DOUBLE_EQ(bank.currentMonths[0], 0);
    EXPECT_DOUBLE_EQ(run.account(450).balance, 250);
    EXPECT_DOUBLE_EQ(run.account(450).currentMonths[2], 250);
    EXPECT_DOUBLE_EQ(run.account(440).balance, -100);
    const store::AccountRecord earnings = run.account(360);
    EXPECT_DOUBLE_EQ(earnings.creditTotal, 250);
    EXPECT_DOUBLE_EQ(earnings.debitTotal, 100);
    EXPECT_DOUBLE_EQ(earnings.balance, 150);
    EXPECT_LEDGER_BALANCED(run.store());
}

// An entry off by 0.004 posts; one off by 0.006 is refused whole, keeps its lines and leaves
// the journal and its counter alone.
TEST(GeneralLedger, EntriesPostWithinHalfACent) {
    struct Case {
        const char* bankAmount;
        bool posts;
    };
    for (const Case& c : {Case{"100.004", true}, Case{"100.006", false}}) {
        SCOPED_TRACE(c.bankAmount);
        LedgerProgram run;
        ASSERT_TRUE(run.start());
        run.generalLedger(kTransactions, [&] {
            run.enterLine("106", c.bankAmount);
            run.enterLine("450", "100");
            if (!c.posts) run.expectBox("Entries Not Balanced!", "Attention!", Icon::Warning);
            run.press("&Post");
            EXPECT_EQ(run.pendingBoxes(), 0);
            EXPECT_EQ(run.listedLines(), c.posts ? 0 : 2);
            EXPECT_EQ(run.text("Jrn #"), c.posts ? "Jrn #   42" : "Jrn #   41");
        });
        const auto lines = run.journalRecords();
        EXPECT_EQ(run.settingsOnDisk().journalNumber, c.posts ? 41 : 40);
        if (c.posts) {
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_NEAR(lines[1].debitAmount, 100.004, 1e-9);
            EXPECT_DOUBLE_EQ(lines[2].creditAmount, 100);
            EXPECT_NEAR(run.account(106).balance, 100.004, 1e-9);
        } else {
            EXPECT_TRUE(lines.empty());
            EXPECT_DOUBLE_EQ(run.account(106).balance, 0);
        }
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// A sub account added under 450 and posted to: the journal holds its line and its totals
// account's, the totals account carries the amount, and 360 takes it once through 450.
TEST(GeneralLedger, SubAccountRollsIntoItsTotalsAccountAnd360) {
    LedgerProgram run;
    ASSERT_TRUE(run.start());
    run.generalLedger(kAddAccount, [&] {
        run.typeBox("Acc't No.", "455");
        run.typeBox("Acc't Name", "TOUR EXTRAS");
        run.tick("Sub Acc't");
        run.typeBox("Totals", "450");
        run.press("Sa&ve");
        EXPECT_EQ(run.text("Acc't Name"), "");
    });
    ASSERT_EQ(run.accounts().size(), 47u);
    const store::AccountRecord added = run.account(455);
    EXPECT_EQ(store::Trim(added.name), "TOUR EXTRAS");
    EXPECT_EQ(added.accountKind, "S");
    EXPECT_EQ(added.accountType, "R");
    EXPECT_EQ(added.totalsAccountNo, 450);

    run.generalLedger(kTransactions, [&] {
        run.enterLine("106", "75");
        run.enterLine("455");  // the prefilled 75.00
        run.typeBox("Descr", "EXTRAS");
        run.press("&Post");
    });
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_EQ(run.journal(), (Strings{"106 D 75.00 #41", "455 C 75.00 #0", "450 C 75.00 #0"}));
    const auto lines = run.journalRecords();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].accountKind, "S");
    EXPECT_EQ(lines[3].accountKind, "R");
    EXPECT_DOUBLE_EQ(run.account(455).balance, 75);
    EXPECT_DOUBLE_EQ(run.account(450).creditTotal, 75);
    EXPECT_DOUBLE_EQ(run.account(450).balance, 75);
    EXPECT_DOUBLE_EQ(run.account(450).currentMonths[0], 75);
    EXPECT_DOUBLE_EQ(run.account(360).creditTotal, 75);
    EXPECT_DOUBLE_EQ(run.account(360).balance, 75);
    EXPECT_LEDGER_BALANCED(run.store());
}

// A sub account must name another account as its totals account: a new one naming itself or
// none is refused in add mode, an existing one (231, under 250) changed to name itself in edit
// mode; nothing is written.
TEST(GeneralLedger, SubAccountWithoutAnotherTotalsAccountIsRefused) {
    LedgerProgram run;
    ASSERT_TRUE(run.start());
    run.generalLedger(kAddAccount, [&] {
        run.typeBox("Acc't No.", "455");
        run.typeBox("Acc't Name", "TOUR EXTRAS");
        run.tick("Sub Acc't");
        for (const char* totals : {"455", ""}) {
            SCOPED_TRACE(totals);
            run.typeBox("Totals", totals);
            run.expectBox("Enter A Totals Account!", "Attention!", Icon::Warning);
            run.press("Sa&ve");
            EXPECT_EQ(run.pendingBoxes(), 0);
            run.activate();
            EXPECT_EQ(run.focused(), "Totals");
        }
    });
    EXPECT_EQ(run.accounts().size(), 46u);

    run.generalLedger(kEditAccount, [&] {
        run.typeBox("Acc't No.", "231");
        EXPECT_EQ(run.text("Totals"), "250");
        run.typeBox("Totals", "231");
        run.expectBox("Enter A Totals Account", "Attention", Icon::Warning);
        run.press("Sa&ve");
        EXPECT_EQ(run.pendingBoxes(), 0);
    });
    EXPECT_EQ(run.account(231).totalsAccountNo, 250);
    EXPECT_LEDGER_BALANCED(run.store());
}

// Adjustments typed one after another on the same screen: a positive amount increases the
// account, a negative one decreases it, whatever its natural side; each takes the next journal
// number, and one of 0.002 posts nothing but still uses its number. A date after the year end
// goes to next year's months.
TEST(BalanceAdjustment, SignsOfTheAdjustment) {
    struct Case {
        const char* date;
        std::int16_t account;
        const char* amount;
        const char* line;  // the journal line, "" for none
        double balance;    // the account's balance afterwards
    };
    const Case cases[] = {
        {"15-01-26", 540, "-25", "540 C 25.00 #41", -25},  // expense
        {"15-01-26", 540, "25", "540 D 25.00 #42", 0},     // expense
        {"15-01-26", 220, "-25", "220 D 25.00 #43", -25},  // liability
        {"15-01-26", 106, "40", "106 D 40.00 #44", 40},    // asset
        {"15-01-26", 106, "-15", "106 C 15.00 #45", 25},   // asset
        {"15-01-26", 450, "30", "450 C 30.00 #46", 30},    // revenue
        {"15-01-26", 106, "0.002", "", 25},                // number 47 used, nothing posted
        {"05-02-27", 450, "10", "450 C 10.00 #48", 40},    // next year
    };
    LedgerProgram run;
    ASSERT_TRUE(run.start());
    Strings expected;
    run.balanceAdjustment([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.account) + " " + c.amount);
            run.typeBox("Adjustment Date", c.date);
            run.typeBox("Account", std::to_string(c.account).c_str());
            run.typeBox("Amount [+/-]", c.amount);
            run.typeBox("Description", "CORRECTION");
            run.press("Sa&ve");
            EXPECT_EQ(run.text("Account"), "");
            EXPECT_EQ(run.text("Amount [+/-]"), "");
            EXPECT_EQ(run.text("Description"), "CORRECTION");
            if (*c.line) expected.push_back(c.line);
            EXPECT_EQ(run.journal(), expected);
            EXPECT_DOUBLE_EQ(run.account(c.account).balance, c.balance);
        }
    });
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 48);
    for (const store::JournalRecord& j : run.journalRecords()) {
        if (j.accountNo == 0) continue;
        EXPECT_EQ(store::Trim(j.reference), "ADJUST ACC");
        EXPECT_EQ(store::Trim(j.entryCode), "");
        EXPECT_EQ(store::Trim(j.description), "CORRECTION");
    }
    const store::AccountRecord revenue = run.account(450);
    EXPECT_DOUBLE_EQ(revenue.currentMonths[0], 30);
    EXPECT_DOUBLE_EQ(revenue.nextYearMonths[1], 10);
    EXPECT_DOUBLE_EQ(revenue.nextYearTotal, 10);
    EXPECT_DOUBLE_EQ(run.account(360).balance, 40);  // 450's 40; 540 came back to 0
    EXPECT_LEDGER_BALANCED(run.store());
}

// A posting says in the main window's status line what it did, under its journal number.
TEST(LedgerPostings, SayWhatTheyDid) {
    struct Case {
        const char* what;
        void (*post)(LedgerProgram&);
        const char* status;
    };
    const Case cases[] = {
        {"journal entry",
         [](LedgerProgram& run) {
             run.generalLedger(kTransactions, [&] {
                 run.enterLine("106", "75");
                 run.enterLine("450");
                 run.press("&Post");
             });
         },
         "Journal entry 41 posted"},
        {"balance adjustment",
         [](LedgerProgram& run) {
             run.balanceAdjustment([&] {
                 run.typeBox("Account", "106");
                 run.typeBox("Amount [+/-]", "40");
                 run.press("Sa&ve");
             });
         },
         "Balance adjustment posted, journal 41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LedgerProgram run;
        ASSERT_TRUE(run.start());
        c.post(run);
        EXPECT_TRUE(run.boxes().empty());
        EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
        EXPECT_EQ(run.window()->statusBar()->currentMessage(), QString::fromLatin1(c.status));
    }
}

// The entry's lines have column headings, over the list and read with it.
TEST(GeneralLedger, EntryLinesHaveColumnHeadings) {
    LedgerProgram run;
    ASSERT_TRUE(run.start());
    run.generalLedger(kTransactions, [&] {
        run.enterLine("106", "75");
        auto* list = run.find<QListWidget>("Entries");
        auto* heading = run.find<QLabel>("Entries Columns");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), "Acct        Dr   Cr");
        EXPECT_TRUE(heading->isVisible());
        EXPECT_EQ(heading->mapTo(list->window(), QPoint(0, heading->height())).y(),
                  list->mapTo(list->window(), QPoint(0, 0)).y());  // right above the list
        EXPECT_EQ(list->accessibleDescription(), "Acct Dr Cr");
    });
}

}  // namespace
}  // namespace app
