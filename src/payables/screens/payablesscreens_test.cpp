#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "payables/screens/payablesregisterscreen.h"
#include "payables/screens/payablestransactionsscreen.h"
#include "payables/testing/payablestesting.h"
#include "store/reportsink.h"
#include "ui/testing/driver.h"

namespace payables::screens {
namespace {

using store::Answer;
using Strings = std::vector<std::string>;

// The screens driven through the UI driver as a user would: keys typed into boxes found by their
// accessible names, Tab to leave a box, clicks on buttons and list lines. Message boxes go to the
// books' recording messages; cheques to a capture sink.
class PayablesScreenTest : public payables::testing::PayablesBooks {
  protected:
    void SetUp() override {
        PayablesBooks::SetUp();
        addSupplier(200, "HOTEL DU LAC", "H");
        addSupplier(201, "AIR CANADA", "A");
        addSupplier(300, "SUNSHINE TOURS", "T");
    }

    void show(QWidget& screen) {
        screen.show();
        driver.drive(&screen);
    }

    ui::testing::Driver driver;
    store::CaptureSink sink;
};

TEST_F(PayablesScreenTest, HoldCheckThroughTheTransactionsScreen) {
    PayablesTransactionsScreen screen(store());
    screen.setChequeSink(&sink);
    show(screen);
    driver.enter("Supplier", "200");
    EXPECT_EQ(driver.text("Account"), "530");
    EXPECT_EQ(driver.text("Check#"), "500");
    driver.tick("Hold Check");
    driver.enter("Total Am't", "500");
    driver.enter("Reference", "BILL 77");
    driver.enter("Description", "ROOMS");
    driver.press("Post");
    EXPECT_TRUE(books.messages.texts().empty());
    ASSERT_TRUE(screen.lastResult().posted);
    EXPECT_LEDGER_BALANCED(store());

    const store::PayableRecord line = payable(screen.lastResult().recordNo);
    EXPECT_EQ(line.status, "Y");
    EXPECT_DOUBLE_EQ(line.balance, 500.00);
    EXPECT_EQ(line.reference, "BILL 77");
    EXPECT_DOUBLE_EQ(supplier(200).balance, 500.00);
    EXPECT_EQ(journalText(), (Strings{"220 C 500.00 #41", "530 D 500.00 #0"}));
    EXPECT_EQ(settingsOnDisk().journalNumber, 41);
    // The boxes are emptied for the next transaction.
    EXPECT_EQ(driver.text("Total Am't"), "");
    EXPECT_EQ(driver.text("Supplier"), "");
    // The box shows the number the next entry will get.
    EXPECT_EQ(driver.text("Jrn #"), "42");
}

TEST_F(PayablesScreenTest, TransactionsScreenRefusals) {
    PayablesTransactionsScreen screen(store());
    screen.setChequeSink(&sink);
    show(screen);
    // Typing an amount before a supplier is chosen.
    driver.enter("Total Am't", "1");
    ASSERT_FALSE(books.messages.texts().empty());
    EXPECT_EQ(books.messages.texts().front(), "Enter a Supplier!");
    books.messages.clear();

    driver.enter("Supplier", "201");
    EXPECT_EQ(driver.text("Account"), "505");
    driver.tick("Print Check");
    driver.enter("Total Am't", "75");
    driver.press("Post");
    EXPECT_EQ(books.messages.texts(), Strings{"Enter A Ticket Reference Number"});
    EXPECT_FALSE(screen.lastResult().posted);

    books.messages.clear();
    driver.enter("Check#", "40000");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(driver.focused(), "Check#");
    EXPECT_EQ(store().file(store::FileId::Journal).count(), 0);
}

TEST_F(PayablesScreenTest, RegisterPaysOneLineInFullAndOneInPartWithAPrintedCheque) {
    const int first = addOpenLine(300, 300.00, "R300", 1001);
    const int second = addOpenLine(300, 200.00, "R200", 1002);
    PayablesRegisterScreen screen(store());
    screen.setChequeSink(&sink);
    show(screen);
    driver.enter("Supplier", "300");
    EXPECT_EQ(driver.text("Check #"), "500");
    ASSERT_EQ(driver.control<QListWidget>("Open Items")->count(), 2);
    driver.chooseRow("Open Items", 0);
    driver.chooseRow("Open Items", 1);
    driver.enter("Part Payment", "50");
    driver.chooseRow("Selected Items", 1);
    EXPECT_EQ(driver.text("Total").trimmed(), "350.00");
    EXPECT_EQ(driver.text("Items"), "2");

    driver.chooseRow("Payment Method", 1);  // "Print Check"
    books.messages.expect(Answer::Ok);      // "Post Selected Items?"
    books.messages.expect(Answer::No);      // "Reprint?"
    driver.press("Accept");
    ASSERT_TRUE(screen.lastResult().accepted);
    EXPECT_LEDGER_BALANCED(store());

    EXPECT_EQ(payable(first).status, "N");
    EXPECT_EQ(payable(second).status, "Y");
    EXPECT_DOUBLE_EQ(payable(second).balance, 150.00);
    const store::PayableRecord payment = payable(screen.lastResult().paymentRecordNo);
    EXPECT_EQ(payment.status, "T");
    EXPECT_DOUBLE_EQ(payment.balance, 350.00);
    EXPECT_DOUBLE_EQ(supplier(300).totalPaid, 350.00);
    EXPECT_EQ(journalText(), (Strings{"100 C 350.00 #41", "220 D 350.00 #0"}));
    EXPECT_EQ(settingsOnDisk().usdChequeNumber, 501);
    EXPECT_NE(sink.lineAt(0, 24).find("300.00 1001"), std::string::npos);
    EXPECT_NE(sink.lineAt(0, 25).find("50.00 1002"), std::string::npos);
    // The supplier is listed again with the part-paid line alone.
    EXPECT_EQ(driver.control<QListWidget>("Open Items")->count(), 1);
    EXPECT_EQ(driver.control<QListWidget>("Selected Items")->count(), 0);
    EXPECT_EQ(driver.text("Check #"), "");
}

TEST_F(PayablesScreenTest, LeavingTheRegisterPutsPartPaymentsBack) {
    const int line = addOpenLine(300, 200.00, "R200", 1002);
    {
        PayablesRegisterScreen screen(store());
        show(screen);
        driver.enter("Supplier", "SUNSH");
        driver.chooseRow("Supplier List", 0);
        ASSERT_EQ(driver.control<QListWidget>("Open Items")->count(), 1);
        driver.chooseRow("Open Items", 0);
        driver.enter("Part Payment", "80");
        driver.chooseRow("Selected Items", 0);
        EXPECT_DOUBLE_EQ(payable(line).balance, 120.00);
        // A second part on the same line beeps and changes nothing.
        driver.enter("Part Payment", "30");
        driver.chooseRow("Selected Items", 0);
        EXPECT_EQ(books.messages.beeps(), 1);
        EXPECT_DOUBLE_EQ(payable(line).balance, 120.00);
        books.messages.expect(store::Answer::Yes);  // discard the part payment typed
        driver.key(Qt::Key_Escape);
    }
    EXPECT_DOUBLE_EQ(payable(line).balance, 200.00);
    EXPECT_FLOAT_EQ(payable(line).partPayment, 0);
}

TEST_F(PayablesScreenTest, Screenshots) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ORVEL_SCREENSHOTS not set";
    {
        PayablesTransactionsScreen screen(store());
        show(screen);
        driver.enter("Supplier", "200");
        driver.enter("Total Am't", "500");
        driver.enter("Reference", "BILL 77");
        driver.enter("Description", "ROOMS JANUARY");
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("payables-transactions.png")));
    }
    {
        addOpenLine(300, 300.00, "R300", 1001);
        addOpenLine(300, 200.00, "R200", 1002);
        addOpenLine(300, -40.00, "COMM", 1003);
        PayablesRegisterScreen screen(store());
        show(screen);
        driver.enter("Supplier", "300");
        driver.chooseRow("Open Items", 0);
        driver.chooseRow("Open Items", 1);
        driver.enter("Part Payment", "50");
        driver.chooseRow("Selected Items", 1);
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("payables-register.png")));
        books.messages.expect(store::Answer::Yes);  // "Close this screen and discard ...?"
        driver.key(Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace payables::screens
