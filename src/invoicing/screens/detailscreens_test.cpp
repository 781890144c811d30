#include "invoicing/screens/detailscreens.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "store/lookup.h"
#include "store/testing/booksfixture.h"
#include "ui/displaywindow.h"

namespace invoicing::screens {
namespace {

class DetailScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "invoicing_screens_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        store = &books.open();
        store::InvoiceRecord inv;
        inv.invoiceNo = 1005;
        inv.invoiceDate = "05-01-26";
        inv.invoiceName = "SMITH/JOHN";
        inv.foreignCurrency = "Y";
        inv.invoiceTotal = 900;
        inv.balanceOwing = 400;
        ASSERT_TRUE(
            store::AddIndexedRecord(*store, store::IndexKind::Invoices, inv, 1005, "SMITH").ok());
        store::ReceiptRecord r;
        r.invoiceNo = 1005;
        r.foreignCurrency = "Y";
        r.receiptDate = "06-01-26";
        r.cashAmount = 500;
        ASSERT_TRUE(store->file(store::FileId::Receipts).appendRecord(r).ok());
        store::PayableRecord p;
        p.invoiceNo = 1005;
        p.supplierNo = 200;
        p.status = "T";
        p.amount = 100;
        p.foreignCurrency = "Y";
        ASSERT_TRUE(store->file(store::FileId::Payables).appendRecord(p).ok());
    }
    store::testing::Books books;
    store::DataStore* store = nullptr;
};

TEST_F(DetailScreenTest, DetailShowsTheInquiryInTheDisplayWindow) {
    ui::DisplayWindow* w = OpenInvoiceDetail(*store, nullptr, 1005);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), " FOD Invoice Receipts/Payments  ");
    ASSERT_EQ(w->lineCount(), 7);
    EXPECT_EQ(w->lineText(2), " FOD 06-01-26       500.00" + QString(11, ' '));
    EXPECT_EQ(w->lineText(6), " TOTAL FOD" + QString(5, ' ') + "     500.00" + QString(11, ' ') +
                                  "     100.00     900.00     400.00");
    delete w;
}

TEST_F(DetailScreenTest, DetailWithoutAnInvoiceOnFileBeeps) {
    EXPECT_EQ(OpenInvoiceDetail(*store, nullptr, 0), nullptr);
    EXPECT_EQ(OpenInvoiceDetail(*store, nullptr, 4321), nullptr);
    EXPECT_EQ(books.messages.beeps(), 2);
    EXPECT_TRUE(books.messages.boxes().empty());
}

}  // namespace
}  // namespace invoicing::screens
