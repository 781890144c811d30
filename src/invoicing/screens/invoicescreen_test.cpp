#include "invoicing/screens/invoicescreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "invoicing/scratchfile.h"
#include "ledger/testing/ledgercheck.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/invoicerecord.h"
#include "store/testing/booksfixture.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"
#include "ui/qtmessages.h"

namespace invoicing::screens {
namespace {

int argc = 1;
char arg0[] = "invoicing_screens_test";
char* argv[] = {arg0, nullptr};

class InvoiceScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QApplication::instance()) new QApplication(argc, argv);
        s = &books.open();
        s->settings.yearEndDate = store::DateToDayNumber("31-12-26");
        s->settings.agencyName = "ORVEL TRAVEL";
        (void)s->saveSettings();
        store::ClientRecord c;
        if (!store::FindClient(*s, 100, &c)) {
            c.clientNo = 100;
            c.name = "AMBLER TRISTAN";
            c.clientClass = "I";
            ASSERT_TRUE(
                store::AddIndexedRecord(*s, store::IndexKind::Clients, c, 100, c.name).ok());
        }
        screen = std::make_unique<InvoiceScreen>(*s);
        ui::AttachMessages(screen.get(), &books.messages);
        screen->resize(1000, 760);
        screen->show();
    }

    template <class W>
    W* find(const char* name) {
        W* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Types text key by key into a box and leaves it with Tab.
    void type(const char* name, const QString& text) {
        QLineEdit* box = find<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        box->clearFocus();
        QApplication::processEvents();
    }

    store::testing::Books books;
    store::DataStore* s = nullptr;
    std::unique_ptr<InvoiceScreen> screen;
};

TEST_F(InvoiceScreenTest, TypeAnInvoiceAndSaveIt) {
    screen->newInvoice();
    EXPECT_EQ(find<QLineEdit>("Invoice Letter")->text(), "N");
    EXPECT_EQ(find<QLabel>("Invoice Number")->text(), "Inv#  1000");
    type("Client", "100");
    type("Travel From", "DETROIT");
    type("Travel To", "PARIS");
    type("Passengers", "AMBLER/TRISTAN");
    type("Passenger 2", "AMBLER/JOAN");
    type("Supplier", "104");
    type("Pax", "2");
    type("Unit Base Cost", "400");
    type("Unit Tax1", "20");
    type("Unit Commission", ".1");
    type("Unit Base Fare", "450");
    type("TOTAL CASH", "100");
    EXPECT_EQ(find<QLineEdit>("Unit Base Fare")->text(), "450");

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
    type("Invoice", "1000");
    screen->editInvoice();
    EXPECT_EQ(find<QLineEdit>("Invoice Letter")->text(), "A");
    EXPECT_EQ(find<QLineEdit>("Unit Base Cost")->text(), "400.00");
    type("TOTAL CASH", "40");
    books.messages.expect(store::Answer::Ok);
    screen->save();
    EXPECT_DOUBLE_EQ(screen->lastRefund(), 60);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "rfd") w->close();
    }
}

TEST_F(InvoiceScreenTest, ServiceListAndCommissionBeep) {
    screen->newInvoice();
    QComboBox* service = find<QComboBox>("Service Fee");
    service->setEditText("VISA FEE 25.00");
    screen->addService();
    ASSERT_EQ(service->count(), 1);
    service->setCurrentIndex(0);
    emit service->activated(0);
    EXPECT_EQ(find<QLineEdit>("Total Service")->text(), "25.00");

    type("Supplier", "104");
    type("Unit Base Cost", "100");
    const int beeps = books.messages.beeps();
    type("Unit Commission", ".6");
    EXPECT_EQ(books.messages.beeps(), beeps + 1);
    type("Unit Commission", ".4");
    EXPECT_EQ(books.messages.beeps(), beeps + 1);
}

}  // namespace
}  // namespace invoicing::screens
