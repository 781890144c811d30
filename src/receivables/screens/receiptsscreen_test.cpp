#include "receivables/screens/receiptsscreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ledger/testing/ledgercheck.h"
#include "receivables/screens/receiptscreens.h"
#include "store/lookup.h"
#include "store/records/receiptrecord.h"
#include "store/testing/booksfixture.h"
#include "ui/entrybox.h"

namespace receivables::screens {
namespace {

class ReceiptsScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "receivables_screens_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    void SetUp() override {
        store = &books.open();
        store::ClientRecord c;
        c.clientNo = 100;
        c.name = "ADAMS/JOHN";
        c.clientClass = "I";
        c.balance = 500;
        ASSERT_TRUE(store::AddIndexedRecord(*store, store::IndexKind::Clients, c, 100, c.name).ok());
        store::InvoiceRecord inv;
        inv.invoiceNo = 1001;
        inv.clientNo = 100;
        inv.foreignCurrency = "N";
        inv.invoiceTotal = 500;
        inv.balanceOwing = 500;
        ASSERT_TRUE(
            store::AddIndexedRecord(*store, store::IndexKind::Invoices, inv, 1001, "ADAMS").ok());
    }

    ReceiptsScreen& open(std::int16_t clientNo = 100, std::int32_t invoiceNo = 1001) {
        screen = std::make_unique<ReceiptsScreen>(*store, clientNo, invoiceNo);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return *screen;
    }
    template <class W>
    W* find(const char* name) {
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ui::EntryBox* box(const char* name) { return find<ui::EntryBox>(name); }
    void type(const char* name, const char* text) {
        ui::EntryBox* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(text));
        QTest::keyClick(b, Qt::Key_Tab);
    }
    void press(const char* caption) {
        QTest::mouseClick(find<QPushButton>(caption), Qt::LeftButton);
    }
    int receipts() { return store->file(store::FileId::Receipts).count(); }

    store::testing::Books books;
    store::DataStore* store = nullptr;
    std::unique_ptr<ReceiptsScreen> screen;
};

TEST_F(ReceiptsScreenTest, OpensWithTheMainWindowsClientAndInvoiceAndPosts) {
    open();
    EXPECT_EQ(screen->windowTitle(), "Receivables Transactions - Cash Only");
    EXPECT_EQ(box("Date")->text(), "15-01-26");
    EXPECT_EQ(box("Client /Agent")->text(), "100");
    EXPECT_EQ(box("Invoice #")->text(), "1001");
    EXPECT_EQ(box("Account")->text(), "120");
    EXPECT_EQ(screen->chosenAccount(), 120);

    type("Total Am't", "110");
    EXPECT_EQ(find<QLabel>("Journal Number")->text(), "Jrn # 1");
    type("Comm Tax", "10");
    type("Check #", "555");
    type("Description", "cheque");
    press("Post");

    ASSERT_TRUE(screen->lastResult().posted) << screen->lastResult().status.message();
    ASSERT_EQ(receipts(), 1);
    store::ReceiptRecord r;
    ASSERT_TRUE(store->file(store::FileId::Receipts).readRecord(1, &r).ok());
    EXPECT_EQ(r.description, "CHEQUE");
    EXPECT_EQ(r.chequeNo, 555);
    EXPECT_EQ(r.invoiceNo, 1001);
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_LEDGER_BALANCED(*store);

    // The boxes of the receipt empty; the client and date stay.
    EXPECT_EQ(box("Total Am't")->text(), "");
    EXPECT_EQ(box("Invoice #")->text(), "");
    EXPECT_EQ(box("Check #")->text(), "");
    EXPECT_EQ(box("Client /Agent")->text(), "100");
    EXPECT_EQ(box("Date")->text(), "15-01-26");
    EXPECT_EQ(box("Account")->text(), "120");
    EXPECT_EQ(find<QLabel>("Journal Number")->text(), "");
}

TEST_F(ReceiptsScreenTest, CurrencyMovesTheReceivableAccount) {
    open();
    find<QComboBox>("Currency")->setCurrentIndex(1);
    EXPECT_EQ(box("Account")->text(), "121");
    EXPECT_EQ(screen->chosenAccount(), 121);
    find<QComboBox>("Currency")->setCurrentIndex(0);
    EXPECT_EQ(screen->chosenAccount(), 120);
}

TEST_F(ReceiptsScreenTest, BoxesRefuseWhatDoesNotFit) {
    open();
    type("Account", "360");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(box("Account")->text(), "");
    EXPECT_EQ(screen->chosenAccount(), 0);

    type("Check #", "2147483648");
    EXPECT_EQ(books.messages.beeps(), 2);
    EXPECT_TRUE(box("Check #")->hasFocus());
    type("Check #", "12");
    EXPECT_EQ(books.messages.beeps(), 2);

    type("Invoice #", "1234567");
    EXPECT_EQ(box("Invoice #")->text(), "34567");

    type("Client /Agent", "999");
    ASSERT_EQ(books.messages.texts(), std::vector<std::string>{"Client Not Found"});
    EXPECT_EQ(box("Client /Agent")->text(), "");
    EXPECT_EQ(receipts(), 0);
}

TEST_F(ReceiptsScreenTest, AmountWithoutAClientAsksForOne) {
    open(0, 0);
    type("Total Am't", "5");
    ASSERT_FALSE(books.messages.texts().empty());
    EXPECT_EQ(books.messages.texts()[0], "Enter a Client!");
}

TEST_F(ReceiptsScreenTest, Screenshot) {
    const QByteArray dir = qgetenv("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write it";
    ReceiptsScreen& s = open();
    box("Total Am't")->setText(QStringLiteral("110.00"));
    box("Comm Tax")->setText(QStringLiteral("10.00"));
    box("Check #")->setText(QStringLiteral("555"));
    box("Description")->setText(QStringLiteral("CHEQUE RECEIVED"));
    s.resize(s.sizeHint());
    EXPECT_TRUE(s.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("client-receipts.png")));
}

TEST(OpenClientReceipts, EmptyClientFileIsRefused) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    OpenClientReceipts(store, nullptr);
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"No Records on File!"});
}

}  // namespace
}  // namespace receivables::screens
