// The receipts, remittance and invoice detail commands of the main window, end to end: a
// receipt typed into the receipts screen opened from the menu, and the refusals of the
// "&Remittance" and "&Detail" buttons without an invoice.

#include <gtest/gtest.h>

#include <QDialog>

#include "app/mainwindow.h"
#include "ledger/testing/ledgercheck.h"
#include "receivables/screens/receiptsscreen.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/records/receiptrecord.h"
#include "ui/testing/programdriver.h"

namespace app {
namespace {

using store::Icon;
using ui::testing::ProgramDriver;

constexpr const char* kReceiptsMenu = "&Client  > &Transactions";

store::SettingsRecord SetUpBooks() {
    store::SettingsRecord s;
    s.agencyName = "GLOBE TRAVEL";
    s.yearEndDate = store::DateToDayNumber("31-12-25");
    s.firstStartMark = 365;
    return s;
}

TEST(ReceiptCommands, ReceiptTypedIntoTheReceiptsScreenIsPosted) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.window()->menuItem(QString::fromLatin1(kReceiptsMenu))->isEnabled());

    run.expectBox("No Records on File!", "Attention", Icon::Warning);
    run.chooseMenu(kReceiptsMenu);
    EXPECT_EQ(run.pendingBoxes(), 0);

    store::DataStore& books = run.store();
    store::ClientRecord c;
    c.clientNo = 100;
    c.name = "ADAMS/JOHN";
    c.clientClass = "I";
    c.balance = 500;
    ASSERT_TRUE(store::AddIndexedRecord(books, store::IndexKind::Clients, c, 100, c.name).ok());
    store::InvoiceRecord inv;
    inv.invoiceNo = 1001;
    inv.clientNo = 100;
    inv.foreignCurrency = "N";
    inv.invoiceTotal = 500;
    inv.balanceOwing = 500;
    ASSERT_TRUE(store::AddIndexedRecord(books, store::IndexKind::Invoices, inv, 1001, "ADAMS").ok());

    bool opened = false;
    run.onNextDialog([&](QDialog* dialog) {
        opened = dialog->windowTitle() == receivables::screens::kReceiptsCaption;
        run.type("Client /Agent", "100");
        run.leave();
        run.type("Total Am't", "110");
        run.type("Comm Tax", "10");
        run.type("Invoice #", "1001");
        run.leave();
        run.type("Check #", "555");
        run.leave();
        run.press("Pos&t");
        run.press("E&xit");
    });
    run.chooseMenu(kReceiptsMenu);
    EXPECT_TRUE(opened);

    ASSERT_EQ(books.file(store::FileId::Receipts).count(), 1);
    store::ReceiptRecord r;
    ASSERT_TRUE(books.file(store::FileId::Receipts).readRecord(1, &r).ok());
    EXPECT_EQ(r.invoiceNo, 1001);
    EXPECT_EQ(r.chequeNo, 555);
    EXPECT_EQ(r.amount, 110.0);
    store::InvoiceRecord after;
    ASSERT_TRUE(store::FindInvoice(books, 1001, &after));
    EXPECT_DOUBLE_EQ(after.balanceOwing, 390);
    EXPECT_LEDGER_BALANCED(books);
}

TEST(ReceiptCommands, RemittanceAndDetailWantAnInvoice) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    run.expectBox("Select an Invoice!", "Attention", Icon::Warning);
    run.press("&Remittance");
    EXPECT_EQ(run.pendingBoxes(), 0);

    const int beeps = run.beeps();
    run.press("&Detail");
    EXPECT_EQ(run.beeps(), beeps + 1);
    EXPECT_TRUE(run.boxes().size() == 1);
}

}  // namespace
}  // namespace app
