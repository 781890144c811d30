// A crash or a failed write at any write of a travel document command leaves all of it or
// nothing.

#include <gtest/gtest.h>

#include "ledger/testing/crashharness.h"
#include "store/lookup.h"
#include "store/testing/smallbooks.h"
#include "travel/itinerary.h"
#include "travel/profile.h"
#include "travel/voucher.h"

namespace travel {
namespace {

using ledger::testing::CrashHarness;
using store::testing::RecordingMessages;

// A client with an invoice, a supplier paying commission, two vouchers, a pick list, an
// itinerary of another invoice and two profiles.
void TravelBooks(store::DataStore& store, RecordingMessages&) {
    store::testing::SmallBooks(store)
        .client(120, "ACME CORPORATION", "C")
        .supplier(300, "HOTEL DU LAC", "H",
                  [](store::SupplierRecord& r) { r.commissionRate = 0.1f; })
        .invoice(1001, "ACME", [](store::InvoiceRecord& i) { i.clientNo = 120; })
        .invoice(1002, "ACME", [](store::InvoiceRecord& i) { i.clientNo = 120; });
    VoucherForm f;
    f.supplierNo = 300;
    f.total = 100;
    for (int n : {1, 2}) {
        f.voucherNo = n;
        ASSERT_TRUE(SaveNewVoucher(store, f, 1001).ok());
    }
    store::Status s;
    ASSERT_EQ(AddListEntry(store, PickList::Payment, "PREPAID", &s), ListChange::Done);
    ItineraryDocument doc = OpenItinerary(store, 1002);
    ASSERT_TRUE(SaveItinerary(store, doc).ok());
    ProfileForm p;
    for (const char* name : {"SMITH/ANNA", "JONES/BOB"}) {
        p.passenger = name;
        ASSERT_TRUE(SaveProfile(store, 120, 0, p).ok());
    }
}

VoucherForm Voucher(std::int32_t no) {
    VoucherForm f;
    f.voucherNo = no;
    f.supplierNo = 300;
    f.total = 250;
    f.tax = 10;
    f.client = "SMITH/ANNA";
    f.reference = "1001";
    return f;
}

TEST(CrashSafety, ItinerarySavedNewAndAgain) {
    CrashHarness books(TravelBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        ItineraryDocument doc = OpenItinerary(store, 1001);
        doc.record.segmentCities[0] = "TORONTO";
        return SaveItinerary(store, doc).ok();
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        ItineraryDocument doc = OpenItinerary(store, 1002);
        doc.record.hotelName = "SAVOY";
        return SaveItinerary(store, doc).ok();
    });
}

TEST(CrashSafety, VoucherSavedNewAndEdited) {
    CrashHarness books(TravelBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        return SaveNewVoucher(store, Voucher(3), 1001).ok();
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        return SaveVoucherEdit(store, 2, Voucher(2), 1001).ok();
    });
    books.checkReadOnly(
        [](store::DataStore& store, RecordingMessages&) {
            return SaveNewVoucher(store, Voucher(3), 1001).ok();
        },
        "vcr.dta");
}

TEST(CrashSafety, PickListEntryAddedAndDeleted) {
    CrashHarness books(TravelBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        store::Status s;
        return AddListEntry(store, PickList::Payment, "DIRECT BILL", &s) == ListChange::Done &&
               s.ok();
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        return DeleteListEntry(store, PickList::Payment, 0).ok();
    });
}

TEST(CrashSafety, VoucherDeletedAsAWholeFile) {
    CrashHarness books(TravelBooks);
    books.check(
        [](store::DataStore& store, RecordingMessages&) { return DeleteVoucher(store, 1).ok(); });
    books.checkFullDisk(
        [](store::DataStore& store, RecordingMessages&) { return DeleteVoucher(store, 1).ok(); });
    books.checkReadOnly(
        [](store::DataStore& store, RecordingMessages&) { return DeleteVoucher(store, 1).ok(); },
        "vcd.dta");
}

TEST(CrashSafety, VoucherIncomeAppendsAPayablesLine) {
    CrashHarness books(TravelBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        return AddVoucherIncome(store, Voucher(1), "300 HOTEL DU LAC", 120).ok();
    });
}

TEST(CrashSafety, ProfileSavedNewInPlaceAndDeleted) {
    CrashHarness books(TravelBooks);
    books.check([](store::DataStore& store, RecordingMessages&) {
        ProfileForm f;
        f.passenger = "LEE/CHO";
        f.lists[0] = {"AC 1"};
        return SaveProfile(store, 120, 0, f).ok();
    });
    books.check([](store::DataStore& store, RecordingMessages&) {
        store::ProfileRecord r;
        if (!store.file(store::FileId::Profiles).readRecord(2, &r)) return false;
        ProfileForm f = FormOfProfile(r, 2);
        f.passportNo = "P123";
        return SaveProfile(store, 120, 2, f).ok();
    });
    books.check(
        [](store::DataStore& store, RecordingMessages&) { return DeleteProfile(store, 1).ok(); });
    books.checkFullDisk(
        [](store::DataStore& store, RecordingMessages&) { return DeleteProfile(store, 2).ok(); });
    books.checkReadOnly(
        [](store::DataStore& store, RecordingMessages&) { return DeleteProfile(store, 2).ok(); },
        "pro.dta");
}

}  // namespace
}  // namespace travel
