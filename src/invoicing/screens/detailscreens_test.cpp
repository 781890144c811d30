#include "invoicing/screens/detailscreens.h"

#include <gtest/gtest.h>

#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"
#include "ui/displaywindow.h"
#include "ui/testing/driver.h"

namespace invoicing::screens {
namespace {

class DetailScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = &books.open();
        store::testing::SmallBooks(*store)
            .invoice(1005, "SMITH",
                     [](store::InvoiceRecord& inv) {
                         inv.invoiceDate = "05-01-26";
                         inv.invoiceName = "SMITH/JOHN";
                         inv.foreignCurrency = "Y";
                         inv.invoiceTotal = 900;
                         inv.balanceOwing = 400;
                     })
            .receipt([](store::ReceiptRecord& r) {
                r.invoiceNo = 1005;
                r.foreignCurrency = "Y";
                r.receiptDate = "06-01-26";
                r.cashAmount = 500;
            })
            .payable([](store::PayableRecord& p) {
                p.invoiceNo = 1005;
                p.supplierNo = 200;
                p.status = "T";
                p.amount = 100;
                p.foreignCurrency = "Y";
            });
    }

    ui::testing::Driver driver;  // first: it makes the application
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
