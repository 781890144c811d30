#include "store/records/voucherrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::Int16At;
using testing::Int32At;
using testing::SingleAt;
using testing::TextAt;
using V = VoucherRecord;

const struct {
    std::string V::*field;
    std::size_t off, width;
    const char* value;
} kTexts[] = {
    {&V::voucherDate, 4, 8, "05-01-26"},
    {&V::arrivalDate, 12, 8, "10-01-26"},
    {&V::departureDate, 20, 8, "17-01-26"},
    {&V::supplierName, 32, 32, "ALBA TOURS AND TRAVEL SERVICES32"},
    {&V::supplierStreet, 64, 32, "12345 MAIN STREET, SUITE 1000 32"},
    {&V::supplierStreet2, 96, 32, "SECOND ADDRESS LINE 32 CHARS   2"},
    {&V::supplierCity, 128, 32, " DALLAS, TX"},
    {&V::supplierZipCode, 160, 7, "95560-1"},
    {&V::supplierPhone, 167, 12, "555-1212 X12"},
    {&V::supplierPhone2, 179, 12, "555-3434 FAX"},
    {&V::reference, 201, 10, "INV 123456"},
    {&V::supplierReference, 211, 10, "SUP-REF-10"},
    {&V::consultant, 221, 32, "MARY CONSULTANT"},
    {&V::comments, 261, 32, "AIRPORT TRANSFER INCLUDED  32 CH"},
    {&V::company, 293, 32, "GLOBEX CORPORATION"},
    {&V::client, 325, 32, "AMBLER TRISTAN"},
    {&V::email, 361, 40, "tristan.ambler@example.test, cc: 40 char"},
};

const struct {
    std::int16_t V::*field;
    std::size_t off;
    std::int16_t value;
} kInt16s[] = {
    {&V::invoiceNo, 28, 31999},   {&V::supplierNo, 30, 104},     {&V::passengers, 191, 4},
    {&V::serviceChoice1, 253, 0}, {&V::serviceChoice2, 255, 25}, {&V::paymentChoice, 257, -1},
    {&V::extrasChoice, 259, 7},
};

const struct {
    float V::*field;
    std::size_t off;
    float value;
} kSingles[] = {{&V::price, 193, 1250.5f}, {&V::total, 197, 5002}, {&V::tax, 357, 12.25f}};

TEST(VoucherRecord, FieldsLandAtTheirOffsets) {
    V r;
    r.voucherNo = 100001;
    for (const auto& t : kTexts) r.*t.field = t.value;
    for (const auto& n : kInt16s) r.*n.field = n.value;
    for (const auto& s : kSingles) r.*s.field = s.value;
    Bytes b;
    EncodeVoucherRecord(r, b);
    ASSERT_EQ(b.size(), V::kLength);

    EXPECT_TRUE(Int32At(b, 0, 100001));
    for (const auto& t : kTexts) EXPECT_TRUE(TextAt(b, t.off, t.width, t.value));
    for (const auto& n : kInt16s) EXPECT_TRUE(Int16At(b, n.off, n.value));
    for (const auto& s : kSingles) EXPECT_TRUE(SingleAt(b, s.off, s.value));
}

TEST(VoucherRecord, RoundTripAndDamagedInput) {
    EXPECT_TRUE(testing::RoundTripsExactly<V>(testing::PatternBytes(V::kLength)));
    EXPECT_TRUE(testing::RoundTripsExactly<V>(Bytes(V::kLength, 0)));
    testing::ExpectDamagedInputHandled<V>(voucher_offsets::kPrice, false);
}

TEST(VoucherTextRecord, ListsFollowTheLastNumber) {
    VoucherTextRecord r;
    r.lastVoucherNo = 41;
    VoucherTextRecord::List VoucherTextRecord::*const lists[] = {
        &VoucherTextRecord::serviceList1, &VoucherTextRecord::serviceList2,
        &VoucherTextRecord::paymentMethods, &VoucherTextRecord::extras};
    auto entry = [](std::size_t list, std::size_t i) {
        return "LIST " + std::to_string(list) + " ENTRY " + std::to_string(i) +
               " PADDED TO THIRTY-TWO";
    };
    for (std::size_t l = 0; l < 4; ++l) {
        for (std::size_t i = 0; i < 26; ++i) (r.*lists[l])[i] = entry(l, i);
    }
    Bytes b;
    EncodeVoucherTextRecord(r, b);
    ASSERT_EQ(b.size(), VoucherTextRecord::kLength);
    EXPECT_TRUE(Int32At(b, 0, 41));
    const std::size_t starts[] = {4, 836, 1668, 2500};
    for (std::size_t l = 0; l < 4; ++l) {
        for (std::size_t i = 0; i < 26; ++i) {
            EXPECT_TRUE(TextAt(b, starts[l] + 32 * i, 32, entry(l, i)));
        }
    }

    // An empty file's record: zero bytes read as no number and empty entries.
    VoucherTextRecord empty;
    ASSERT_TRUE(DecodeVoucherTextRecord(Bytes(VoucherTextRecord::kLength, 0), &empty).ok());
    EXPECT_EQ(empty.lastVoucherNo, 0);
    EXPECT_EQ(empty.extras[25], "");

    EXPECT_TRUE(testing::RoundTripsExactly<VoucherTextRecord>(
        testing::PatternBytes(VoucherTextRecord::kLength)));
    // The last voucher number's bytes stand in for a damaged number.
    testing::ExpectDamagedInputHandled<VoucherTextRecord>(voucher_text_offsets::kLastVoucherNo,
                                                          false);
}

}  // namespace
}  // namespace store
