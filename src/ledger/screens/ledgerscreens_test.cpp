#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>

#include "ledger/screens/balanceadjustmentscreen.h"
#include "ledger/screens/generalledgerscreen.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/testing/booksfixture.h"
#include "ui/testing/driver.h"

namespace ledger::screens {
namespace {

using testing::AccountOf;
using testing::JournalAccounts;
using testing::JournalOf;

// The screens are driven through the shared UI driver: keys typed into the boxes found by their
// accessible names, Tab to leave a box (so the checks made on leaving run), clicks on the
// buttons. Message boxes go to the books' recording messages.
class LedgerScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { store = &books.open(); }

    void show(QWidget& screen) {
        screen.show();
        driver.drive(&screen);
    }

    QStringList listLines(const QString& name) { return driver.rows(name); }

    ui::testing::Driver driver;  // first: it makes the application
    store::testing::Books books;
    store::DataStore* store = nullptr;
};

TEST_F(LedgerScreenTest, GeneralLedgerEntersBalancesAndPostsAnEntry) {
    GeneralLedgerScreen screen(*store, GeneralLedgerMode::Transactions);
    show(screen);
    EXPECT_EQ(screen.windowTitle(), "General Ledger");
    EXPECT_EQ(driver.text("Date"), "15-01-26");
    EXPECT_EQ(driver.text("Jrn #"), "Jrn #    1");

    driver.enter("Acc't No.", "106");
    EXPECT_EQ(driver.text("Acc't Name"), "BANK-GENERAL DEPOSIT");
    driver.enter("Amount", "100");
    driver.press("Enter");
    EXPECT_EQ(listLines("Entries").size(), 1);
    EXPECT_EQ(driver.text("Amount"), "100.00");
    EXPECT_EQ(driver.text("Acc't No."), "");

    // The revenue account is offered the amount that balances the entry.
    driver.enter("Acc't No.", "450");
    EXPECT_EQ(driver.text("Amount"), "100.00");
    EXPECT_NE(driver.text("Account Totals").indexOf("Bal"), -1);
    driver.press("Enter");
    const QStringList lines = listLines("Entries");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("106 "));
    EXPECT_TRUE(lines[1].startsWith("450      "));
    EXPECT_EQ(driver.text("Amount"), "");

    driver.enter("Reference", "GJ-7");
    driver.enter("Descr", "ACCRUAL");
    driver.press("Post");
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_TRUE(listLines("Entries").isEmpty());
    EXPECT_EQ(driver.text("Jrn #"), "Jrn #    2");
    EXPECT_EQ(JournalAccounts(*store), (std::vector<int>{106, 450}));
    EXPECT_EQ(JournalOf(*store)[1].reference, "GJ-7");
    EXPECT_EQ(JournalOf(*store)[1].journalNo, 1);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 360).balance, 100);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(LedgerScreenTest, GeneralLedgerRefusesUnbalancedEntriesAndAccount360) {
    GeneralLedgerScreen screen(*store, GeneralLedgerMode::Transactions);
    show(screen);
    driver.enter("Acc't No.", "360");
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Restricted Account!"});
    EXPECT_EQ(driver.text("Acc't No."), "");

    driver.enter("Acc't No.", "106");
    driver.enter("Amount", "100");
    driver.press("Enter");
    driver.enter("Acc't No.", "450");
    driver.enter("Amount", "99.99");
    driver.press("Enter");
    driver.press("Post");
    EXPECT_EQ(books.messages.texts().back(), "Entries Not Balanced!");
    EXPECT_EQ(listLines("Entries").size(), 2);
    EXPECT_EQ(store->file(store::FileId::Journal).count(), 0);

    // Deleting the short line and entering it again in full balances the entry.
    driver.chooseRow("Entries", 1);
    books.messages.expect(store::Answer::Yes);
    driver.press("Delete");
    EXPECT_EQ(driver.text("Amount"), "100.00");
    driver.enter("Acc't No.", "450");
    driver.press("Enter");
    driver.press("Post");
    EXPECT_EQ(JournalAccounts(*store), (std::vector<int>{106, 450}));
    EXPECT_TRUE(books.messages.unexpected().empty());
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(LedgerScreenTest, GeneralLedgerChooserListsAndPicks) {
    GeneralLedgerScreen screen(*store, GeneralLedgerMode::Transactions);
    show(screen);
    driver.enter("Acc't No.", "XX");
    EXPECT_EQ(listLines("Acc't No. List").size(), 46);
    driver.enter("Acc't No.", "5");
    const QStringList expenses = listLines("Acc't No. List");
    ASSERT_EQ(expenses.size(), 8);
    EXPECT_TRUE(expenses[0].startsWith(" 505 AIRLINE COS"));
    driver.chooseRow("Acc't No. List", 1);
    EXPECT_EQ(driver.text("Acc't No."), "510");
    EXPECT_EQ(driver.text("Acc't Name"), "BUS/AUTO COS");
}

TEST_F(LedgerScreenTest, GeneralLedgerAddsASubAccountAndMarksAnAccountForPurging) {
    {
        GeneralLedgerScreen screen(*store, GeneralLedgerMode::AddAccount);
        show(screen);
        EXPECT_FALSE(driver.control("Acc't No. List")->isEnabled());
        EXPECT_FALSE(driver.control("Totals")->isVisible());
        driver.enter("Acc't No.", "455");
        driver.enter("Acc't Name", "TOUR EXTRAS");
        driver.tick("Sub Acc't");
        EXPECT_TRUE(driver.control("Totals")->isVisible());
        driver.enter("Totals", "455");
        driver.press("Save");
        EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Enter A Totals Account!"});
        EXPECT_EQ(store->count(store::FileId::Accounts), 46);
        driver.enter("Totals", "450");
        driver.press("Save");
        EXPECT_EQ(store->count(store::FileId::Accounts), 47);
        EXPECT_EQ(driver.text("Acc't Name"), "");
        EXPECT_EQ(AccountOf(*store, 455).totalsAccountNo, 450);
    }
    {
        GeneralLedgerScreen screen(*store, GeneralLedgerMode::EditAccount);
        show(screen);
        driver.enter("Acc't No.", "265");
        EXPECT_EQ(driver.text("Acc't Name"), "TAX PAYABLE");
        driver.tick("Purge");
        driver.press("Save");
        EXPECT_EQ(AccountOf(*store, 265).purgeMark, "X");
        driver.enter("Acc't No.", "360");
        EXPECT_EQ(books.messages.texts().back(), "Restricted Account!");
    }
}

TEST_F(LedgerScreenTest, BalanceAdjustmentPostsTheSignedAmount) {
    store->settings.journalNumber = 4;
    BalanceAdjustmentScreen screen(*store);
    show(screen);
    EXPECT_EQ(screen.windowTitle(), "Account Balance Adjustment");
    EXPECT_EQ(driver.text("Adjustment Date"), "15-01-26");

    driver.enter("Account", "360");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(driver.text("Account"), "");

    driver.enter("Account", "505");
    EXPECT_EQ(listLines("Account List"), QStringList{" 505 AIRLINE COS              "});
    driver.enter("Amount [+/-]", "-25");
    driver.enter("Description", "DOUBLE ENTRY");
    driver.press("Save");
    EXPECT_EQ(driver.text("Account"), "");
    EXPECT_EQ(driver.text("Amount [+/-]"), "");
    EXPECT_EQ(driver.text("Description"), "DOUBLE ENTRY");
    EXPECT_DOUBLE_EQ(AccountOf(*store, 505).creditTotal, 25);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 360).balance, 25);
    const store::JournalRecord line = JournalOf(*store).back();
    EXPECT_EQ(line.reference, "ADJUST ACC");
    EXPECT_EQ(line.journalNo, 5);
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_LEDGER_BALANCED(*store);
}

// Writes a picture of each screen when ORVEL_SCREENSHOTS names a folder.
TEST_F(LedgerScreenTest, Screenshots) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ORVEL_SCREENSHOTS not set";
    {
        GeneralLedgerScreen screen(*store, GeneralLedgerMode::Transactions);
        show(screen);
        driver.enter("Acc't No.", "106");
        driver.enter("Amount", "250");
        driver.press("Enter");
        driver.enter("Acc't No.", "450");
        driver.press("Enter");
        driver.enter("Acc't No.", "10");
        driver.enter("Reference", "GJ-12");
        driver.enter("Descr", "SERVICE CHARGES JANUARY");
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("ledger-general-ledger.png")));
    }
    {
        BalanceAdjustmentScreen screen(*store);
        show(screen);
        driver.enter("Account", "5");
        driver.enter("Amount [+/-]", "-25.00");
        driver.enter("Description", "CORRECT AIRLINE COST");
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("ledger-balance-adjustment.png")));
    }
}

}  // namespace
}  // namespace ledger::screens
