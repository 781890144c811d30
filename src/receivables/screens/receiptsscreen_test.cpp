#include "receivables/screens/receiptsscreen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ledger/testing/ledgercheck.h"
#include "receivables/screens/receiptscreens.h"
#include "store/lookup.h"
#include "store/records/receiptrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"
#include "ui/entrybox.h"
#include "ui/testing/driver.h"

namespace receivables::screens {
namespace {

class ReceiptsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = &books.open();
        store::testing::SmallBooks(*store)
            .client(100, "ADAMS/JOHN", "I", [](store::ClientRecord& c) { c.balance = 500; })
            .invoice(1001, "ADAMS", [](store::InvoiceRecord& inv) {
                inv.clientNo = 100;
                inv.foreignCurrency = "N";
                inv.invoiceTotal = 500;
                inv.balanceOwing = 500;
            });
    }

    ReceiptsScreen& open(std::int16_t clientNo = 100, std::int32_t invoiceNo = 1001) {
        screen = std::make_unique<ReceiptsScreen>(*store, clientNo, invoiceNo);
        screen->show();
        driver.drive(screen.get());
        return *screen;
    }
    int receipts() { return store->file(store::FileId::Receipts).count(); }

    ui::testing::Driver driver;  // first: it makes the application
    store::testing::Books books;
    store::DataStore* store = nullptr;
    std::unique_ptr<ReceiptsScreen> screen;
};

TEST_F(ReceiptsScreenTest, OpensWithTheMainWindowsClientAndInvoiceAndPosts) {
    open();
    EXPECT_EQ(screen->windowTitle(), "Receivables Transactions - Cash Only");
    EXPECT_EQ(driver.text("Date"), "15-01-26");
    EXPECT_EQ(driver.text("Client /Agent"), "100");
    EXPECT_EQ(driver.text("Invoice #"), "1001");
    EXPECT_EQ(driver.text("Account"), "120");
    EXPECT_EQ(screen->chosenAccount(), 120);

    driver.enter("Total Am't", "110");
    EXPECT_EQ(driver.text("Journal Number"), "Jrn # 1");
    driver.enter("Comm Tax", "10");
    driver.enter("Check #", "555");
    driver.enter("Description", "cheque");
    driver.press("Post");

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
    EXPECT_EQ(driver.text("Total Am't"), "");
    EXPECT_EQ(driver.text("Invoice #"), "");
    EXPECT_EQ(driver.text("Check #"), "");
    EXPECT_EQ(driver.text("Client /Agent"), "100");
    EXPECT_EQ(driver.text("Date"), "15-01-26");
    EXPECT_EQ(driver.text("Account"), "120");
    EXPECT_EQ(driver.text("Journal Number"), "");
}

TEST_F(ReceiptsScreenTest, CurrencyMovesTheReceivableAccount) {
    open();
    driver.chooseRow("Currency", 1);
    EXPECT_EQ(driver.text("Account"), "121");
    EXPECT_EQ(screen->chosenAccount(), 121);
    driver.chooseRow("Currency", 0);
    EXPECT_EQ(screen->chosenAccount(), 120);
}

TEST_F(ReceiptsScreenTest, BoxesRefuseWhatDoesNotFit) {
    open();
    driver.enter("Account", "360");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(driver.text("Account"), "");
    EXPECT_EQ(screen->chosenAccount(), 0);

    driver.enter("Check #", "2147483648");
    EXPECT_EQ(books.messages.beeps(), 2);
    EXPECT_EQ(driver.focused(), "Check #");
    driver.enter("Check #", "12");
    EXPECT_EQ(books.messages.beeps(), 2);

    driver.enter("Invoice #", "1234567");
    EXPECT_EQ(driver.text("Invoice #"), "34567");

    driver.enter("Client /Agent", "999");
    ASSERT_EQ(books.messages.texts(), std::vector<std::string>{"Client Not Found"});
    EXPECT_EQ(driver.text("Client /Agent"), "");
    EXPECT_EQ(receipts(), 0);
}

TEST_F(ReceiptsScreenTest, AmountWithoutAClientAsksForOne) {
    open(0, 0);
    driver.enter("Total Am't", "5");
    ASSERT_FALSE(books.messages.texts().empty());
    EXPECT_EQ(books.messages.texts()[0], "Enter a Client!");
}

TEST_F(ReceiptsScreenTest, Screenshot) {
    const QByteArray dir = qgetenv("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write it";
    ReceiptsScreen& s = open();
    driver.control<ui::EntryBox>("Total Am't")->setText(QStringLiteral("110.00"));
    driver.control<ui::EntryBox>("Comm Tax")->setText(QStringLiteral("10.00"));
    driver.control<ui::EntryBox>("Check #")->setText(QStringLiteral("555"));
    driver.control<ui::EntryBox>("Description")->setText(QStringLiteral("CHEQUE RECEIVED"));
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
