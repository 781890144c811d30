#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "payables/screens/chqscreen.h"
#include "payables/screens/ptrscreen.h"
#include "payables/testing/payablestesting.h"
#include "store/reportsink.h"

namespace payables::screens {
namespace {

using store::Answer;
using Strings = std::vector<std::string>;

// The screens driven as a user would: keys typed into boxes found by their accessible names,
// Tab to leave a box, clicks on buttons and list lines. Message boxes go to the books'
// recording messages; cheques to a capture sink.
class PayablesScreenTest : public payables::testing::PayablesBooks {
  protected:
    static void SetUpTestSuite() {
        if (QApplication::instance()) return;
        static int argc = 1;
        static char name[] = "payables_screens_test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }

    void SetUp() override {
        PayablesBooks::SetUp();
        addSupplier(200, "HOTEL DU LAC", "H");
        addSupplier(201, "AIR CANADA", "A");
        addSupplier(300, "SUNSHINE TOURS", "T");
    }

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

    void type(QWidget& screen, const char* name, const char* text) {
        QLineEdit* b = find<QLineEdit>(screen, name);
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, QString::fromLatin1(text));
        QTest::keyClick(b, Qt::Key_Tab);
    }

    void click(QWidget& screen, const char* caption) {
        QTest::mouseClick(find<QPushButton>(screen, caption), Qt::LeftButton);
    }

    void clickLine(QWidget& screen, const char* list, int row) {
        QListWidget* l = find<QListWidget>(screen, list);
        ASSERT_LT(row, l->count());
        const QRect r = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }

    QString text(QWidget& screen, const char* name) {
        return find<QLineEdit>(screen, name)->text();
    }

    store::CaptureSink sink;
};

TEST_F(PayablesScreenTest, HoldCheckThroughTheTransactionsScreen) {
    PayablesTransactionsScreen screen(store());
    screen.setChequeSink(&sink);
    show(screen);
    type(screen, "Supplier", "200");
    EXPECT_EQ(text(screen, "Account"), "530");
    EXPECT_EQ(text(screen, "Check#"), "500");
    QTest::mouseClick(find<QRadioButton>(screen, "Hold Check"), Qt::LeftButton);
    type(screen, "Total Am't", "500");
    type(screen, "Reference", "BILL 77");
    type(screen, "Description", "ROOMS");
    click(screen, "Post");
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
    EXPECT_EQ(text(screen, "Total Am't"), "");
    EXPECT_EQ(text(screen, "Supplier"), "");
    // The box shows the number the next entry will get.
    EXPECT_EQ(find<QLabel>(screen, "Jrn #")->text(), "42");
}

TEST_F(PayablesScreenTest, TransactionsScreenRefusals) {
    PayablesTransactionsScreen screen(store());
    screen.setChequeSink(&sink);
    show(screen);
    // Typing an amount before a supplier is chosen.
    type(screen, "Total Am't", "1");
    ASSERT_FALSE(books.messages.texts().empty());
    EXPECT_EQ(books.messages.texts().front(), "Enter a Supplier!");
    books.messages.clear();

    type(screen, "Supplier", "201");
    EXPECT_EQ(text(screen, "Account"), "505");
    QTest::mouseClick(find<QRadioButton>(screen, "Print Check"), Qt::LeftButton);
    type(screen, "Total Am't", "75");
    click(screen, "Post");
    EXPECT_EQ(books.messages.texts(), Strings{"Enter A Ticket Reference Number"});
    EXPECT_FALSE(screen.lastResult().posted);

    books.messages.clear();
    type(screen, "Check#", "40000");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_TRUE(find<QLineEdit>(screen, "Check#")->hasFocus());
    EXPECT_EQ(store().file(store::FileId::Journal).count(), 0);
}

TEST_F(PayablesScreenTest, RegisterPaysOneLineInFullAndOneInPartWithAPrintedCheque) {
    const int first = addOpenLine(300, 300.00, "R300", 1001);
    const int second = addOpenLine(300, 200.00, "R200", 1002);
    PayablesRegisterScreen screen(store());
    screen.setChequeSink(&sink);
    show(screen);
    type(screen, "Supplier", "300");
    EXPECT_EQ(text(screen, "Check #"), "500");
    ASSERT_EQ(find<QListWidget>(screen, "Open Items")->count(), 2);
    clickLine(screen, "Open Items", 0);
    clickLine(screen, "Open Items", 1);
    type(screen, "Part Payment", "50");
    clickLine(screen, "Selected Items", 1);
    EXPECT_EQ(find<QLabel>(screen, "Total")->text().trimmed(), "350.00");
    EXPECT_EQ(find<QLabel>(screen, "Items")->text(), "2");

    find<QComboBox>(screen, "Payment Method")->setCurrentIndex(1);  // "Print Check"
    books.messages.expect(Answer::Ok);                              // "Post Selected Items?"
    books.messages.expect(Answer::No);                              // "Reprint?"
    click(screen, "Accept");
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
    EXPECT_EQ(find<QListWidget>(screen, "Open Items")->count(), 1);
    EXPECT_EQ(find<QListWidget>(screen, "Selected Items")->count(), 0);
    EXPECT_EQ(text(screen, "Check #"), "");
}

TEST_F(PayablesScreenTest, LeavingTheRegisterPutsPartPaymentsBack) {
    const int line = addOpenLine(300, 200.00, "R200", 1002);
    {
        PayablesRegisterScreen screen(store());
        show(screen);
        type(screen, "Supplier", "SUNSH");
        find<QListWidget>(screen, "Supplier List")->setFocus();
        clickLine(screen, "Supplier List", 0);
        ASSERT_EQ(find<QListWidget>(screen, "Open Items")->count(), 1);
        clickLine(screen, "Open Items", 0);
        type(screen, "Part Payment", "80");
        clickLine(screen, "Selected Items", 0);
        EXPECT_DOUBLE_EQ(payable(line).balance, 120.00);
        // A second part on the same line beeps and changes nothing.
        type(screen, "Part Payment", "30");
        clickLine(screen, "Selected Items", 0);
        EXPECT_EQ(books.messages.beeps(), 1);
        EXPECT_DOUBLE_EQ(payable(line).balance, 120.00);
        QTest::keyClick(&screen, Qt::Key_Escape);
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
        type(screen, "Supplier", "200");
        type(screen, "Total Am't", "500");
        type(screen, "Reference", "BILL 77");
        type(screen, "Description", "ROOMS JANUARY");
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("payables-transactions.png")));
    }
    {
        addOpenLine(300, 300.00, "R300", 1001);
        addOpenLine(300, 200.00, "R200", 1002);
        addOpenLine(300, -40.00, "COMM", 1003);
        PayablesRegisterScreen screen(store());
        show(screen);
        type(screen, "Supplier", "300");
        clickLine(screen, "Open Items", 0);
        clickLine(screen, "Open Items", 1);
        type(screen, "Part Payment", "50");
        clickLine(screen, "Selected Items", 1);
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("payables-register.png")));
        QTest::keyClick(&screen, Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace payables::screens
