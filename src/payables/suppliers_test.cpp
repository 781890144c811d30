#include "payables/suppliers.h"

#include <gtest/gtest.h>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/recordtesting.h"

namespace payables {
namespace {

using store::testing::Books;
using store::testing::TextAt;
namespace off = store::supplier_offsets;

store::Bytes FileBytes(const Books& books, const std::string& name) {
    store::Bytes b;
    EXPECT_TRUE(store::ReadWholeFile(books.file(name), b).ok()) << name;
    return b;
}

store::Bytes Record(const Books& books, int recordNo) {
    const store::Bytes all = FileBytes(books, "pyb.dta");
    const std::size_t from =
        static_cast<std::size_t>(recordNo - 1) * store::SupplierRecord::kLength;
    if (all.size() < from + store::SupplierRecord::kLength) return {};
    return store::Bytes(
        all.begin() + static_cast<std::ptrdiff_t>(from),
        all.begin() + static_cast<std::ptrdiff_t>(from + store::SupplierRecord::kLength));
}

SupplierForm Form(const char* name) {
    SupplierForm f;
    f.address.name = name;
    return f;
}

TEST(SupplierSave, NewSupplierFollowsTheStartersWithItsChoices) {
    Books books;
    store::DataStore& store = books.open();  // starter suppliers 100 to 105
    SupplierForm f = Form("CARIBBEAN CRUISES");
    f.address.city = "MIAMI, FL";
    f.address.email = "desk@caribbean.example";
    f.commissionRate = ".12";
    const SupplierSaveResult r = AddSupplier(store, f);
    ASSERT_TRUE(r.saved) << r.status.message();
    EXPECT_EQ(r.supplierNo, 106);
    EXPECT_EQ(r.recordNo, 7);
    const store::Bytes b = Record(books, 7);
    EXPECT_TRUE(TextAt(b, off::kName, 32, "CARIBBEAN CRUISES"));
    EXPECT_TRUE(store::testing::Int16At(b, off::kSupplierNo, 106));
    EXPECT_TRUE(TextAt(b, off::kSupplierClass, 1, "M"));  // no type chosen
    EXPECT_TRUE(TextAt(b, off::kForeignCurrency, 1, "N"));
    EXPECT_TRUE(TextAt(b, off::kCommissionTax, 3, "NO "));
    EXPECT_TRUE(TextAt(b, off::kPurgeMark, 1, " "));
    EXPECT_TRUE(store::testing::SingleAt(b, off::kCommissionRate, 0.12f));
    EXPECT_TRUE(TextAt(b, off::kEmail, 40, "desk@caribbean.example"));
    EXPECT_TRUE(TextAt(b, off::kSpareText, 32, ""));
    // The new entry is last in number order and between the starters in name order.
    const store::Bytes numbers = FileBytes(books, "pyi.dta");
    ASSERT_EQ(numbers.size(), 7u * 4u);
    EXPECT_EQ(store::GetInt16(numbers, 24), 7);
    EXPECT_EQ(store::GetInt16(numbers, 26), 106);
    const store::Bytes names = FileBytes(books, "pys.dta");
    ASSERT_EQ(names.size(), 7u * 7u);
    EXPECT_EQ(std::string(names.begin() + 3 * 7 + 2, names.begin() + 4 * 7), "CARIB");

    // Type, currency and commission tax chosen; shown back as chosen.
    SupplierForm g = Form("NORTHERN RAIL");
    g.supplierType = 8;
    g.currency = kForeignCurrency;
    g.commissionTax = kCommissionTaxYes;
    const SupplierSaveResult r2 = AddSupplier(store, g);
    ASSERT_TRUE(r2.saved);
    const store::Bytes b2 = Record(books, r2.recordNo);
    EXPECT_TRUE(TextAt(b2, off::kSupplierClass, 1, "R"));
    EXPECT_TRUE(TextAt(b2, off::kForeignCurrency, 1, "Y"));
    EXPECT_TRUE(TextAt(b2, off::kCommissionTax, 3, "YES"));
    store::SupplierRecord rec;
    ASSERT_TRUE(store::FindSupplier(store, r2.supplierNo, &rec));
    EXPECT_EQ(FormFromSupplier(rec), g);
}

TEST(SupplierSave, ShownTypeOfAClass) {
    EXPECT_EQ(kSupplierTypes[static_cast<std::size_t>(SupplierTypeOf("H"))],
              std::string(" HOTEL    "));
    EXPECT_EQ(SupplierTypeOf("M"), 6);
    EXPECT_EQ(SupplierTypeOf("Z"), 9);  // no type of that letter: the last, " TOUR CO  "
    EXPECT_EQ(SupplierTypeOf(""), 9);
    EXPECT_EQ(SupplierClassOf(kNoSupplierType), "M");
    EXPECT_EQ(SupplierClassOf(5), "I");
}

TEST(SupplierSave, CommissionRateRange) {
    const struct {
        const char* text;
        bool allowed;
    } cases[] = {{"", true},       {"0", true},  {".99", true},
                 {"0.995", false}, {"1", false}, {"-.01", false}};
    for (const auto& c : cases) EXPECT_EQ(CommissionRateAllowed(c.text), c.allowed) << c.text;

    Books books;
    store::DataStore& store = books.open();
    const store::Bytes before = FileBytes(books, "pyb.dta");
    SupplierForm f = Form("TOO GENEROUS");
    f.commissionRate = "0.995";
    const SupplierSaveResult r = AddSupplier(store, f);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.rateRefused);
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, kCommissionRateRefused);
    EXPECT_EQ(FileBytes(books, "pyb.dta"), before);
}

TEST(SupplierSave, PurgeMarkKeepsTheTickButNeedsASmallBalance) {
    for (double balance : {0.0, 0.02}) {
        Books books;
        store::DataStore& store = books.open();
        store::SupplierRecord rec;
        int recordNo = 0;
        ASSERT_TRUE(store::FindSupplier(store, 104, &rec, &recordNo));
        rec.balance = balance;
        ASSERT_TRUE(store.file(store::FileId::Suppliers).writeRecord(recordNo, rec).ok());
        ASSERT_TRUE(store::FindSupplier(store, 104, &rec, &recordNo));
        SupplierForm f = FormFromSupplier(rec);
        f.purge = true;
        ASSERT_TRUE(SaveSupplier(store, recordNo, rec, f).saved);
        EXPECT_TRUE(TextAt(Record(books, recordNo), off::kPurgeMark, 1, balance == 0 ? "X" : " "))
            << balance;
    }
}

TEST(SupplierSave, BalanceOverride) {
    Books books;
    store::DataStore& store = books.open();
    store::SupplierRecord rec;
    int recordNo = 0;
    ASSERT_TRUE(store::FindSupplier(store, 105, &rec, &recordNo));
    rec.totalPurchases = 100;
    ASSERT_TRUE(store.file(store::FileId::Suppliers).writeRecord(recordNo, rec).ok());
    ASSERT_TRUE(store::FindSupplier(store, 105, &rec, &recordNo));
    books.messages.expect(store::Answer::Yes);
    ASSERT_TRUE(
        OverrideSupplierTotals(store, recordNo, rec, TotalsOverride::Balance, "40").changed);
    const store::Bytes b = Record(books, recordNo);
    EXPECT_TRUE(store::testing::DoubleAt(b, off::kBalance, 40));
    EXPECT_TRUE(store::testing::DoubleAt(b, off::kTotalPaid, 60));
    EXPECT_EQ(books.messages.texts(),
              std::vector<std::string>{"Edits Supplier Balance! Continue?"});
}

TEST(SupplierLookUp, NotFoundAndList) {
    Books books;
    store::DataStore& store = books.open();
    EXPECT_EQ(LookUpSupplier(store, "10").kind, SupplierLookup::Kind::Nothing);
    EXPECT_EQ(LookUpSupplier(store, "105").record.name, "AMERICAN AIRLINES");
    EXPECT_EQ(LookUpSupplier(store, "999").kind, SupplierLookup::Kind::NotFound);
    EXPECT_EQ(books.messages.boxes().back().text, "Supplier Not Found");
    EXPECT_EQ(books.messages.boxes().back().title, "Attention");
    const SupplierLookup list = LookUpSupplier(store, "AME");
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(PickSupplier(store, list.lines[0]).kind, SupplierLookup::Kind::Found);
}

TEST(SupplierAddressText, PasteAndCopy) {
    EXPECT_EQ(PasteAddressFields("A,B"), std::vector<std::string>{"A"});
    EXPECT_TRUE(PasteAddressFields("no comma").empty());
    EXPECT_EQ(PasteAddressFields("a,,c,"), (std::vector<std::string>{"A", "", "C"}));
    const auto many = PasteAddressFields("1,2,3,4,5,6,7,8,MAIL@X.COM,10,11,");
    ASSERT_EQ(many.size(), 9u);
    EXPECT_EQ(many[8], "mail@x.com");
    EXPECT_EQ(PasteAddressFields("caf\xe9,")[0], "CAF\xc9");  // Latin-1 letters too

    SupplierAddress a{"alba tours", "12345.",   "suite 9", "dallas, tx",       "95560",
                      "555-1212",   "555-1213", "gst 123", "Info@Alba.Example"};
    const std::string copied = CopyAddressText(a);
    EXPECT_EQ(copied,
              "alba tours,12345.,suite 9,dallas, tx,95560,555-1212,555-1213,gst 123,"
              "Info@Alba.Example,");
    // Copy then Paste gives the fields back: the e-mail in small letters, the rest in capitals.
    SupplierAddress plain = a;
    plain.city = "DALLAS TX";
    SupplierAddress pasted{"OLD", "OLD", "OLD", "OLD", "OLD", "OLD", "OLD", "OLD", "OLD"};
    ApplyPastedFields(PasteAddressFields(CopyAddressText(plain)), pasted);
    EXPECT_EQ(pasted, (SupplierAddress{"ALBA TOURS", "12345.", "SUITE 9", "DALLAS TX", "95560",
                                       "555-1212", "555-1213", "GST 123", "info@alba.example"}));
    SupplierAddress partly{"OLD", "OLD", "OLD", "OLD", "OLD", "OLD", "OLD", "OLD", "OLD"};
    ApplyPastedFields(PasteAddressFields("A,B"), partly);
    EXPECT_EQ(partly.name, "A");
    EXPECT_EQ(partly.street, "OLD");
}

}  // namespace
}  // namespace payables
