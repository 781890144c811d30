#include "travel/voucher.h"

#include <gtest/gtest.h>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/payablerecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace travel {
namespace {

class VoucherBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.agencyPhone = "416 555 0100";
        s.firstStartMark = 365;
        books.writeSettings(s);
        store::testing::SmallBooks(books.open())
            .supplier(300, "HOTEL DU LAC", "H",
                      [](store::SupplierRecord& r) {
                          r.street = "1 LAKE ROAD";
                          r.city = "GENEVA";
                          r.zipCode = "1201-GENEVA";
                          r.phone = "(22) 555";  // sorts before "/": not printed
                          r.phone2 = "22 556";
                          r.commissionRate = 0.1f;
                          r.foreignCurrency = "Y";
                      })
            .supplier(301, "NO COMMISSION TOURS", "T");
    }
    store::DataStore& store() { return *books.store; }

    VoucherForm form(std::int32_t no, std::int16_t supplier = 300) {
        VoucherForm f;
        f.voucherNo = no;
        f.supplierNo = supplier;
        f.price = 12.5f;
        f.total = 250;
        f.tax = 20;
        f.pax = 2;
        f.client = "ADAMS/JOHN";
        f.company = "ACME LTD";
        f.reference = "1001";
        f.email = "desk@lac.example";
        f.choices = {0, -1, 1, -1};
        return f;
    }
    std::vector<store::VoucherRecord> vouchers() {
        std::vector<store::VoucherRecord> out;
        const store::RecordFile& f = store().file(store::FileId::Vouchers);
        for (int i = 1; i <= f.count(); ++i) {
            store::VoucherRecord r;
            EXPECT_TRUE(f.readRecord(i, &r).ok());
            out.push_back(r);
        }
        return out;
    }
    store::testing::Books books;
};

TEST_F(VoucherBooks, FirstVoucherIsNumberOneAndSavesTheSupplierAndCounter) {
    EXPECT_EQ(NextVoucherNumber(store()), 1);
    EXPECT_EQ(SaveNewVoucher(store(), form(1, 0), 1001).message(), kSelectSupplierMessage);
    EXPECT_EQ(SaveNewVoucher(store(), form(1, 999), 1001).message(), kSelectSupplierMessage);
    EXPECT_EQ(store().file(store::FileId::Vouchers).count(), 0);
    EXPECT_EQ(store().file(store::FileId::VoucherTexts).count(), 0);

    int at = 0;
    ASSERT_TRUE(SaveNewVoucher(store(), form(1), 1001, &at).ok());
    EXPECT_EQ(at, 1);
    EXPECT_EQ(NextVoucherNumber(store()), 2);
    ASSERT_TRUE(SaveNewVoucher(store(), form(40), 40000).ok());  // any number the user types
    EXPECT_EQ(NextVoucherNumber(store()), 41);
    const auto v = vouchers();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].voucherNo, 1);
    EXPECT_EQ(v[0].voucherDate, "15-01-26");
    EXPECT_EQ(v[0].invoiceNo, 1001);
    EXPECT_EQ(v[0].supplierName, "HOTEL DU LAC");
    EXPECT_EQ(v[0].supplierZipCode, "1201-GE");
    EXPECT_EQ(v[0].serviceChoice1, 0);
    EXPECT_EQ(v[0].serviceChoice2, -1);
    EXPECT_EQ(v[0].email, "desk@lac.example");
    EXPECT_EQ(v[1].invoiceNo, 0);  // 40000 does not fit the 16-bit field

    // An edit with a price and pax of 0 keeps the stored ones.
    VoucherForm edit = form(1);
    edit.price = 0;
    edit.pax = 0;
    edit.comments = "LATE ARRIVAL";
    ASSERT_TRUE(SaveVoucherEdit(store(), 1, edit, 1001).ok());
    const auto after = vouchers();
    EXPECT_EQ(after[0].price, 12.5f);
    EXPECT_EQ(after[0].passengers, 2);
    EXPECT_EQ(after[0].comments, "LATE ARRIVAL");
    EXPECT_EQ(store().file(store::FileId::Vouchers).count(), 2);
}

TEST_F(VoucherBooks, ListLinesCarryTheirRecordNumbersAndFilterBySupplier) {
    ASSERT_TRUE(SaveNewVoucher(store(), form(7), 0).ok());
    ASSERT_TRUE(SaveNewVoucher(store(), form(8, 301), 0).ok());
    const auto all = VoucherListLines(store(), 0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], " 7 15-01-26  250.00 " + store::FixedWidth("HOTEL DU LAC", 32) +
                          std::string(20, ' ') + " 1");
    EXPECT_EQ(VoucherLineRecordNo(all[1]), 2);
    const auto one = VoucherListLines(store(), 301);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(VoucherLineRecordNo(one[0]), 2);
}

TEST_F(VoucherBooks, PickListsRefuseBlankEntriesAndKeepTwentySix) {
    store::Status s;
    for (const char* refused : {"", "   ", "0 DAYS", "-DASH", "(NOTE)"}) {
        EXPECT_EQ(AddListEntry(store(), PickList::Extras, refused, &s), ListChange::Refused)
            << refused;
    }
    EXPECT_EQ(store().file(store::FileId::VoucherTexts).count(), 0);
    for (int i = 1; i <= 26; ++i) {
        ASSERT_EQ(AddListEntry(store(), PickList::Service2, "SERVICE " + std::to_string(i), &s),
                  ListChange::Done);
        ASSERT_TRUE(s.ok());
    }
    EXPECT_EQ(AddListEntry(store(), PickList::Service2, "SERVICE 27", &s), ListChange::Full);
    const auto kept = ListEntries(ReadVoucherTexts(store()), PickList::Service2);
    ASSERT_EQ(kept.size(), 26u);
    EXPECT_EQ(kept.back(), "SERVICE 26");
    EXPECT_TRUE(ListEntries(ReadVoucherTexts(store()), PickList::Service1).empty());

    // A deleted entry moves the ones after it up, so a voucher's position shows the next text.
    ASSERT_TRUE(DeleteListEntry(store(), PickList::Service2, 0).ok());
    EXPECT_EQ(ListEntries(ReadVoucherTexts(store()), PickList::Service2)[0], "SERVICE 2");
    ASSERT_TRUE(DeleteListEntry(store(), PickList::Service2, 99).ok());
    EXPECT_EQ(ListEntries(ReadVoucherTexts(store()), PickList::Service2).size(), 25u);
}

TEST_F(VoucherBooks, DeleteRewritesTheFileKeepingACopy) {
    for (int n : {1, 2, 3}) ASSERT_TRUE(SaveNewVoucher(store(), form(n), 0).ok());
    store::Bytes before;
    ASSERT_TRUE(store::ReadWholeFile(books.file("vcd.dta"), before).ok());

    ASSERT_TRUE(DeleteVoucher(store(), 0).ok());  // no line selected: every voucher stays
    EXPECT_EQ(vouchers().size(), 3u);
    store::Bytes copy;
    ASSERT_TRUE(store::ReadWholeFile(books.file("vcd.bak"), copy).ok());
    EXPECT_EQ(copy, before);

    ASSERT_TRUE(DeleteVoucher(store(), 2).ok());
    const auto left = vouchers();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].voucherNo, 1);
    EXPECT_EQ(left[1].voucherNo, 3);
    EXPECT_EQ(store().count(store::FileId::Vouchers), 2);
    ASSERT_TRUE(store::ReadWholeFile(books.file("vcd.bak"), copy).ok());
    EXPECT_EQ(copy.size(), 3 * store::VoucherRecord::kLength);
}

TEST_F(VoucherBooks, IncomeAppendsAPayablesLineEachTimeAndNeedsACommission) {
    const int before = store().file(store::FileId::Payables).count();
    EXPECT_EQ(AddVoucherIncome(store(), form(1, 301), " 301 NO COMMISSION TOURS", 120).message(),
              kNoCommissionMessage);
    EXPECT_EQ(store().file(store::FileId::Payables).count(), before);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(AddVoucherIncome(store(), form(1), "300 HOTEL DU LAC", 120).ok());
    const store::RecordFile& f = store().file(store::FileId::Payables);
    ASSERT_EQ(f.count(), before + 2);
    store::PayableRecord p;
    ASSERT_TRUE(f.readRecord(before + 2, &p).ok());
    EXPECT_EQ(p.reference, "MSC INCOME");
    EXPECT_NEAR(p.amount, 25.0, 1e-4);
    EXPECT_NEAR(p.taxAmount, 2.0f, 1e-5);
    EXPECT_NEAR(p.tax2, 2.0f, 1e-5);
    EXPECT_NEAR(p.commission, 23.0, 1e-4);
    EXPECT_NEAR(p.balance, 23.0, 1e-4);
    EXPECT_EQ(p.description, "ADAMS/JOHN");
    EXPECT_EQ(p.supplierName, "300 HOTEL DU LAC");
    EXPECT_EQ(p.supplierNo, 300);
    EXPECT_EQ(p.invoiceNo, 1001);
    EXPECT_EQ(p.clientNo, 120);
    EXPECT_EQ(p.foreignCurrency, "Y");
    EXPECT_EQ(p.status, "M");
    EXPECT_EQ(p.sourceCode, 6);
    EXPECT_EQ(p.paidMark, "X");
    EXPECT_EQ(p.supplierClass, "M");
    EXPECT_EQ(p.agentMark, "J");
    EXPECT_EQ(p.entryDate, "15-01-26");
}

TEST_F(VoucherBooks, PrintedVoucherLinesUpItsColumns) {
    store::Status s;
    ASSERT_EQ(AddListEntry(store(), PickList::Service1, "BED AND BREAKFAST", &s), ListChange::Done);
    ASSERT_EQ(AddListEntry(store(), PickList::Payment, "PREPAID", &s), ListChange::Done);
    ASSERT_EQ(AddListEntry(store(), PickList::Payment, "DIRECT BILL", &s), ListChange::Done);
    VoucherForm f = form(5);
    f.arrivalDate = "10-03-26";
    ASSERT_TRUE(SaveNewVoucher(store(), f, 1001).ok());
    store::CaptureSink sink;
    ASSERT_TRUE(PrintVoucher(store(), vouchers()[0], ReadVoucherTexts(store()), sink).ok());
    EXPECT_EQ(sink.pageHeight(), 60);
    auto at = [&](int position) { return sink.lineAt(0, position); };
    EXPECT_EQ(at(4), "   HOTEL DU LAC" + std::string(32, ' ') + "GLOBE TRAVEL");
    EXPECT_EQ(at(7), "   GENEVA  1201-GE");
    EXPECT_EQ(at(8), "   Tel/Fax:  22 556" + std::string(28, ' ') + "416 555 0100");
    EXPECT_EQ(at(10).substr(0, 41), "   No. 5 " + std::string(8, ' ') + "Date: 15-01-26   Pax: 2 ");
    EXPECT_EQ(at(13).substr(47), "BED AND BREAKFAST");
    EXPECT_EQ(at(14).substr(3, 15), "Our Ref: 1001");
    EXPECT_EQ(at(15).substr(47), "Unit: 12.50    Tot: 250.00");
    EXPECT_EQ(at(16), "   Payment: DIRECT BILL" + std::string(24, ' ') + "Arrive: 10-03-26");
}

}  // namespace
}  // namespace travel

namespace travel {
namespace {

TEST_F(VoucherBooks, PageWithAndWithoutALogo) {
    store::Status s;
    ASSERT_EQ(AddListEntry(store(), PickList::Service1, "BED & BREAKFAST", &s), ListChange::Done);
    ASSERT_EQ(AddListEntry(store(), PickList::Payment, "PREPAID", &s), ListChange::Done);
    ASSERT_EQ(AddListEntry(store(), PickList::Payment, "DIRECT BILL", &s), ListChange::Done);
    VoucherForm f = form(5);
    f.client = "O'HARA <VIP>";
    ASSERT_TRUE(SaveNewVoucher(store(), f, 1001).ok());
    const store::VoucherRecord r = vouchers()[0];
    const store::VoucherTextRecord texts = ReadVoucherTexts(store());

    store().settings.agencyName = "SUN & SEA";
    store().settings.logoAddress = "";
    std::string page = VoucherPage(store(), r, texts);
    EXPECT_EQ(page.rfind("<html><head><title>Voucher</title></head>", 0), 0u);
    EXPECT_NE(page.find("SUN &amp; SEA&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;SERVICE VOUCHER"),
              std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("O&#39;HARA &lt;VIP&gt;"), std::string::npos);
    EXPECT_NE(page.find("<b>SERVICES</b><br>BED &amp; BREAKFAST<br><p>"), std::string::npos);
    EXPECT_NE(page.find(">12.50<"), std::string::npos);
    EXPECT_NE(page.find(">250.00<"), std::string::npos);
    EXPECT_NE(page.find("<b>PAYMENT:</b>&nbsp;DIRECT BILL<br>"), std::string::npos);

    store().settings.logoAddress = "https://sunsea.example/logo.png";
    page = VoucherPage(store(), r, texts);
    EXPECT_NE(page.find("<img src=\"https://sunsea.example/logo.png\" align=\"center\">&nbsp;"
                        "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;SERVICE VOUCHER"),
              std::string::npos);
    EXPECT_EQ(VoucherMailSubject(5), "Voucher:5");
}

}  // namespace
}  // namespace travel
