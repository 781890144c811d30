#include "invoicing/screens/invoicescreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "invoicing/scratchfile.h"
#include "ledger/testing/ledgercheck.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/invoicerecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"
#include "ui/qtmessages.h"
#include "ui/testing/driver.h"

namespace invoicing::screens {
namespace {

// The invoice screen is driven through the shared UI driver; its messages go to the books'
// recording messages. The commands of the main window's buttons are called on the screen.
class InvoiceScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s = &books.open();
        s->settings.yearEndDate = store::DateToDayNumber("31-12-26");
        s->settings.agencyName = "ORVEL TRAVEL";
        (void)s->saveSettings();
        store::testing::SmallBooks(*s).client(100, "AMBLER TRISTAN", "I");
        screen = std::make_unique<InvoiceScreen>(*s);
        ui::AttachMessages(screen.get(), &books.messages);
        screen->resize(1000, 760);
        screen->show();
        driver.drive(screen.get());
    }

    ui::testing::Driver driver;  // first: it makes the application
    store::testing::Books books;
    store::DataStore* s = nullptr;
    std::unique_ptr<InvoiceScreen> screen;
};

TEST_F(InvoiceScreenTest, TypeAnInvoiceAndSaveIt) {
    screen->newInvoice();
    EXPECT_EQ(driver.text("Invoice Letter"), "N");
    EXPECT_EQ(driver.text("Invoice Number"), "Inv#  1000");
    driver.enter("Client", "100");
    driver.enter("Travel From", "DETROIT");
    driver.enter("Travel To", "PARIS");
    driver.enter("Passengers", "AMBLER/TRISTAN");
    driver.enter("Passenger 2", "AMBLER/JOAN");
    driver.enter("Supplier", "104");
    driver.enter("Pax", "2");
    driver.enter("Unit Base Cost", "400");
    driver.enter("Unit Tax1", "20");
    driver.enter("Unit Commission", ".1");
    driver.enter("Unit Base Fare", "450");
    driver.enter("TOTAL CASH", "100");
    EXPECT_EQ(driver.text("Unit Base Fare"), "450");

    // The picture of a filled-in invoice, when ORVEL_SCREENSHOTS names a folder.
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(screen->grab().save(dir + "/invoice.png"));
    }

    books.messages.expect(store::Answer::Ok);  // "Save Current Invoice?"
    screen->save();
    EXPECT_TRUE(books.messages.unexpected().empty());
    store::InvoiceRecord inv;
    ASSERT_TRUE(store::FindInvoice(*s, 1000, &inv));
    EXPECT_DOUBLE_EQ(inv.invoiceTotal, 940);
    EXPECT_FLOAT_EQ(inv.cashReceived, 100);
    EXPECT_EQ(store::Trim(inv.travelTo), "PARIS");
    EXPECT_EQ(store::Trim(inv.passengers[1]), "AMBLER/JOAN");
    EXPECT_EQ(inv.lines[0].supplierNo, 104);
    EXPECT_FALSE(ScratchFileExists(*s));
    EXPECT_LEDGER_BALANCED(*s);

    // A second save beeps.
    const int beeps = books.messages.beeps();
    screen->save();
    EXPECT_EQ(books.messages.beeps(), beeps + 1);

    // Editing it and lowering the cash leaves a refund due.
    screen->clearScreen();
    driver.enter("Invoice", "1000");
    screen->editInvoice();
    EXPECT_EQ(driver.text("Invoice Letter"), "A");
    EXPECT_EQ(driver.text("Unit Base Cost"), "400.00");
    driver.enter("TOTAL CASH", "40");
    books.messages.expect(store::Answer::Ok);
    screen->save();
    EXPECT_DOUBLE_EQ(screen->lastRefund(), 60);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "rfd") w->close();
    }
}

TEST_F(InvoiceScreenTest, ServiceListAndCommissionBeep) {
    screen->newInvoice();
    driver.type("Service Fee", "VISA FEE 25.00");
    driver.press("Add");
    ASSERT_EQ(driver.control<QComboBox>("Service Fee")->count(), 1);
    driver.chooseRow("Service Fee", 0);
    EXPECT_EQ(driver.text("Total Service"), "25.00");

    driver.enter("Supplier", "104");
    driver.enter("Unit Base Cost", "100");
    const int beeps = books.messages.beeps();
    driver.enter("Unit Commission", ".6");
    EXPECT_EQ(books.messages.beeps(), beeps + 1);
    driver.enter("Unit Commission", ".4");
    EXPECT_EQ(books.messages.beeps(), beeps + 1);
}

}  // namespace
}  // namespace invoicing::screens
