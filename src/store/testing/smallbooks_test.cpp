#include "store/testing/smallbooks.h"

#include <gtest/gtest.h>

#include "store/lookup.h"
#include "store/testing/booksfixture.h"

namespace store::testing {
namespace {

// What the builder adds is found again by number and by name after the books are reopened from
// their files, so the index files it leaves are right.
TEST(SmallBooks, AddsThroughTheIndexedPathsAndAppendsTheRest) {
    Books books;
    const int starterSuppliers = books.open().count(FileId::Suppliers);
    SmallBooks(*books.store)
        .client(100, "ADAMS/JOHN", "I", [](ClientRecord& c) { c.balance = 500; })
        .client(101, "BAKER/ANN", "S")
        .supplier(200, "AIR NORTH", "A")
        .invoice(1001, "ADAMS", [](InvoiceRecord& i) { i.clientNo = 100; })
        .receipt([](ReceiptRecord& r) { r.invoiceNo = 1001; });
    const int payableNo = SmallBooks(*books.store)
                              .payable([](PayableRecord& p) { p.supplierNo = 200; })
                              .payable([](PayableRecord& p) { p.supplierNo = 200; })
                              .lastRecordNo();
    EXPECT_EQ(payableNo, 2);

    DataStore& s = books.open();
    ClientRecord c;
    ASSERT_TRUE(FindClient(s, 100, &c));
    EXPECT_EQ(c.name, "ADAMS/JOHN");
    EXPECT_EQ(c.clientClass, "I");
    EXPECT_DOUBLE_EQ(c.balance, 500);
    ASSERT_TRUE(FindClient(s, 101, &c));
    EXPECT_EQ(c.clientClass, "S");
    EXPECT_EQ(ClientPickList(s, "BAKER").size(), 1u);
    SupplierRecord sup;
    int supplierRecordNo = 0;
    ASSERT_TRUE(FindSupplier(s, 200, &sup, &supplierRecordNo));
    EXPECT_EQ(supplierRecordNo, starterSuppliers + 1);
    EXPECT_EQ(SupplierPickList(s, "AIR N").size(), 1u);
    InvoiceRecord inv;
    ASSERT_TRUE(FindInvoice(s, 1001, &inv));
    EXPECT_EQ(inv.clientNo, 100);
    EXPECT_EQ(s.count(FileId::Receipts), 1);
    EXPECT_TRUE(books.messages.boxes().empty());
}

}  // namespace
}  // namespace store::testing
