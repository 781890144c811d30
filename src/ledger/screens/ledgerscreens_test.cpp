#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ledger/screens/balanceadjustmentscreen.h"
#include "ledger/screens/generalledgerscreen.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/testing/booksfixture.h"

namespace ledger::screens {
namespace {

using testing::AccountOf;
using testing::JournalAccounts;
using testing::JournalOf;

// The screens are driven as a user would: keys typed into the boxes found by their accessible
// names, Tab to leave a box (so the checks made on leaving run), clicks on the buttons. Message
// boxes go to the books' recording messages.
class LedgerScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QApplication::instance()) return;
        static int argc = 1;
        static char name[] = "ledger_screens_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }

    void SetUp() override { store = &books.open(); }

    void show(QWidget& screen) {
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    template <class W>
    W* find(QWidget& screen, const char* name) {
        W* w = screen.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QLineEdit* box(QWidget& screen, const char* name) { return find<QLineEdit>(screen, name); }

    // Types into a box key by key and leaves it with Tab.
    void type(QWidget& screen, const char* name, const char* text) {
        QLineEdit* b = box(screen, name);
        b->setFocus();
        b->selectAll();
        if (text[0] == '\0') {
            QTest::keyClick(b, Qt::Key_Delete);
        } else {
            QTest::keyClicks(b, QString::fromLatin1(text));
        }
        QTest::keyClick(b, Qt::Key_Tab);
    }

    void click(QWidget& screen, const char* caption) {
        QTest::mouseClick(find<QPushButton>(screen, caption), Qt::LeftButton);
    }

    QStringList listLines(QWidget& screen, const char* name) {
        QStringList lines;
        QListWidget* list = find<QListWidget>(screen, name);
        for (int i = 0; list && i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }

    store::testing::Books books;
    store::DataStore* store = nullptr;
};

TEST_F(LedgerScreenTest, GeneralLedgerEntersBalancesAndPostsAnEntry) {
    GeneralLedgerScreen screen(*store, GeneralLedgerMode::Transactions);
    show(screen);
    EXPECT_EQ(screen.windowTitle(), "General Ledger");
    EXPECT_EQ(box(screen, "Date")->text(), "15-01-26");
    EXPECT_EQ(box(screen, "Jrn #")->text(), "Jrn #    1");

    type(screen, "Acc't No.", "106");
    EXPECT_EQ(box(screen, "Acc't Name")->text(), "BANK-GENERAL DEPOSIT");
    type(screen, "Amount", "100");
    click(screen, "Enter");
    EXPECT_EQ(listLines(screen, "Entries").size(), 1);
    EXPECT_EQ(box(screen, "Amount")->text(), "100.00");
    EXPECT_EQ(box(screen, "Acc't No.")->text(), "");

    // The revenue account is offered the amount that balances the entry.
    type(screen, "Acc't No.", "450");
    EXPECT_EQ(box(screen, "Amount")->text(), "100.00");
    EXPECT_NE(find<QLabel>(screen, "Account Totals")->text().indexOf("Bal"), -1);
    click(screen, "Enter");
    const QStringList lines = listLines(screen, "Entries");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("106 "));
    EXPECT_TRUE(lines[1].startsWith("450      "));
    EXPECT_EQ(box(screen, "Amount")->text(), "");

    type(screen, "Reference", "GJ-7");
    type(screen, "Descr", "ACCRUAL");
    click(screen, "Post");
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_TRUE(listLines(screen, "Entries").isEmpty());
    EXPECT_EQ(box(screen, "Jrn #")->text(), "Jrn #    2");
    EXPECT_EQ(JournalAccounts(*store), (std::vector<int>{106, 450}));
    EXPECT_EQ(JournalOf(*store)[1].reference, "GJ-7");
    EXPECT_EQ(JournalOf(*store)[1].journalNo, 1);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 360).balance, 100);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(LedgerScreenTest, GeneralLedgerRefusesUnbalancedEntriesAndAccount360) {
    GeneralLedgerScreen screen(*store, GeneralLedgerMode::Transactions);
    show(screen);
    type(screen, "Acc't No.", "360");
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Restricted Account!"});
    EXPECT_EQ(box(screen, "Acc't No.")->text(), "");

    type(screen, "Acc't No.", "106");
    type(screen, "Amount", "100");
    click(screen, "Enter");
    type(screen, "Acc't No.", "450");
    type(screen, "Amount", "99.99");
    click(screen, "Enter");
    click(screen, "Post");
    EXPECT_EQ(books.messages.texts().back(), "Entries Not Balanced!");
    EXPECT_EQ(listLines(screen, "Entries").size(), 2);
    EXPECT_EQ(store->file(store::FileId::Journal).count(), 0);

    // Deleting the short line and entering it again in full balances the entry.
    find<QListWidget>(screen, "Entries")->setCurrentRow(1);
    books.messages.expect(store::Answer::Yes);
    click(screen, "Delete");
    EXPECT_EQ(box(screen, "Amount")->text(), "100.00");
    type(screen, "Acc't No.", "450");
    click(screen, "Enter");
    click(screen, "Post");
    EXPECT_EQ(JournalAccounts(*store), (std::vector<int>{106, 450}));
    EXPECT_TRUE(books.messages.unexpected().empty());
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(LedgerScreenTest, GeneralLedgerChooserListsAndPicks) {
    GeneralLedgerScreen screen(*store, GeneralLedgerMode::Transactions);
    show(screen);
    type(screen, "Acc't No.", "XX");
    EXPECT_EQ(listLines(screen, "Acc't No. List").size(), 46);
    type(screen, "Acc't No.", "5");
    const QStringList expenses = listLines(screen, "Acc't No. List");
    ASSERT_EQ(expenses.size(), 8);
    EXPECT_TRUE(expenses[0].startsWith(" 505 AIRLINE COS"));
    QListWidget* chooser = find<QListWidget>(screen, "Acc't No. List");
    QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {},
                      chooser->visualItemRect(chooser->item(1)).center());
    EXPECT_EQ(box(screen, "Acc't No.")->text(), "510");
    EXPECT_EQ(box(screen, "Acc't Name")->text(), "BUS/AUTO COS");
}

TEST_F(LedgerScreenTest, GeneralLedgerAddsASubAccountAndMarksAnAccountForPurging) {
    {
        GeneralLedgerScreen screen(*store, GeneralLedgerMode::AddAccount);
        show(screen);
        EXPECT_FALSE(find<QListWidget>(screen, "Acc't No. List")->isEnabled());
        EXPECT_FALSE(box(screen, "Totals")->isVisible());
        type(screen, "Acc't No.", "455");
        type(screen, "Acc't Name", "TOUR EXTRAS");
        find<QRadioButton>(screen, "Sub Acc't")->click();
        EXPECT_TRUE(box(screen, "Totals")->isVisible());
        type(screen, "Totals", "455");
        click(screen, "Save");
        EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Enter A Totals Account!"});
        EXPECT_EQ(store->count(store::FileId::Accounts), 46);
        type(screen, "Totals", "450");
        click(screen, "Save");
        EXPECT_EQ(store->count(store::FileId::Accounts), 47);
        EXPECT_EQ(box(screen, "Acc't Name")->text(), "");
        EXPECT_EQ(AccountOf(*store, 455).totalsAccountNo, 450);
    }
    {
        GeneralLedgerScreen screen(*store, GeneralLedgerMode::EditAccount);
        show(screen);
        type(screen, "Acc't No.", "265");
        EXPECT_EQ(box(screen, "Acc't Name")->text(), "TAX PAYABLE");
        find<QCheckBox>(screen, "Purge")->setChecked(true);
        click(screen, "Save");
        EXPECT_EQ(AccountOf(*store, 265).purgeMark, "X");
        type(screen, "Acc't No.", "360");
        EXPECT_EQ(books.messages.texts().back(), "Restricted Account!");
    }
}

TEST_F(LedgerScreenTest, BalanceAdjustmentPostsTheSignedAmount) {
    store->settings.journalNumber = 4;
    BalanceAdjustmentScreen screen(*store);
    show(screen);
    EXPECT_EQ(screen.windowTitle(), "Account Balance Adjustment");
    EXPECT_EQ(box(screen, "Adjustment Date")->text(), "15-01-26");

    type(screen, "Account", "360");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(box(screen, "Account")->text(), "");

    type(screen, "Account", "505");
    EXPECT_EQ(listLines(screen, "Account List"), QStringList{" 505 AIRLINE COS              "});
    type(screen, "Amount [+/-]", "-25");
    type(screen, "Description", "DOUBLE ENTRY");
    click(screen, "Save");
    EXPECT_EQ(box(screen, "Account")->text(), "");
    EXPECT_EQ(box(screen, "Amount [+/-]")->text(), "");
    EXPECT_EQ(box(screen, "Description")->text(), "DOUBLE ENTRY");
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
        type(screen, "Acc't No.", "106");
        type(screen, "Amount", "250");
        click(screen, "Enter");
        type(screen, "Acc't No.", "450");
        click(screen, "Enter");
        type(screen, "Acc't No.", "10");
        type(screen, "Reference", "GJ-12");
        type(screen, "Descr", "SERVICE CHARGES JANUARY");
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("ledger-general-ledger.png")));
    }
    {
        BalanceAdjustmentScreen screen(*store);
        show(screen);
        type(screen, "Account", "5");
        type(screen, "Amount [+/-]", "-25.00");
        type(screen, "Description", "CORRECT AIRLINE COST");
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("ledger-balance-adjustment.png")));
    }
}

}  // namespace
}  // namespace ledger::screens
