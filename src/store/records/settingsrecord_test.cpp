#include "store/records/settingsrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using namespace settings_offsets;
using testing::Int16At;
using testing::Int32At;
using testing::SingleAt;
using testing::TextAt;

TEST(SettingsRecord, FieldsLandAtTheirOffsets) {
    SettingsRecord r;
    r.socialSecurityRate = 0.062f;
    r.chequeTopMargin = 3;
    r.maximumStateCredit = 0.054f;
    r.stateCode = "MI";
    r.deductionNames = {"UNION", "PENSION", "HEALTH", "DENTAL"};
    r.benefitNames = {"CAR", "BENEFIT-TWO-NINETEEN"};
    r.invoiceSize7 = "Y";
    r.agencyName = "GLOBE TRAVEL";
    r.accessCode = "SECRET1";
    r.dataPath = "/srv/books";
    r.journalNumber = 1234;
    r.invoiceNumber = 70001;
    r.fodRate = 1.4f;
    r.yearEndDate = 850091;
    r.usdChequeNumber = 512;
    r.fodChequeNumber = -2;
    r.nextTicketNumber = "1234567890";
    r.firstStartMark = 365;
    r.font11 = "Courier New";
    r.logoAddress = "http://example.test/logo.png";
    Bytes b;
    EncodeSettingsRecord(r, b);
    ASSERT_EQ(b.size(), SettingsRecord::kLength);

    EXPECT_TRUE(SingleAt(b, kSocialSecurityRate, 0.062f));
    EXPECT_TRUE(SingleAt(b, kChequeTopMargin, 3));
    EXPECT_TRUE(SingleAt(b, kMaximumStateCredit, 0.054f));
    EXPECT_TRUE(TextAt(b, 48, 2, "MI"));
    EXPECT_TRUE(TextAt(b, 59, 20, "UNION"));
    EXPECT_TRUE(TextAt(b, 119, 20, "DENTAL"));
    EXPECT_TRUE(TextAt(b, 159, 19, "BENEFIT-TWO-NINETEE"));  // 19 wide: cut
    EXPECT_TRUE(TextAt(b, 178, 1, "Y"));
    EXPECT_TRUE(TextAt(b, 179, 34, "GLOBE TRAVEL"));
    EXPECT_TRUE(TextAt(b, 213, 8, "SECRET1"));
    EXPECT_TRUE(TextAt(b, 235, 45, "/srv/books"));
    EXPECT_TRUE(Int16At(b, 284, 1234));
    EXPECT_TRUE(Int32At(b, 286, 70001));
    EXPECT_TRUE(SingleAt(b, 290, 1.4f));
    EXPECT_TRUE(Int32At(b, 309, 850091));
    EXPECT_TRUE(Int16At(b, 317, -2));
    EXPECT_TRUE(Int16At(b, 319, 512));
    EXPECT_TRUE(TextAt(b, 329, 10, "1234567890"));
    EXPECT_TRUE(Int16At(b, 650, 365));
    EXPECT_TRUE(TextAt(b, 864, 20, "Courier New"));
    EXPECT_TRUE(TextAt(b, 936, 50, "http://example.test/logo.png"));
    // Little-endian by hand: 1234 = 0x04D2.
    EXPECT_EQ(b[284], 0xD2);
    EXPECT_EQ(b[285], 0x04);
}

TEST(SettingsRecord, ReservedBytesAndOddTextSurvive) {
    Bytes in = testing::PatternBytes(SettingsRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<SettingsRecord>(in));

    // A record created empty holds zero bytes: every text reads as empty, and it stays zeros.
    Bytes zeros(SettingsRecord::kLength, 0);
    SettingsRecord r;
    ASSERT_TRUE(DecodeSettingsRecord(zeros, &r).ok());
    EXPECT_EQ(r.agencyName, "");
    EXPECT_TRUE(testing::RoundTripsExactly<SettingsRecord>(zeros));

    // Changing one field changes only its bytes.
    ASSERT_TRUE(DecodeSettingsRecord(in, &r).ok());
    r.invoiceNumber = 1000;
    Bytes out;
    EncodeSettingsRecord(r, out);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i >= kInvoiceNumber && i < kInvoiceNumber + 4) continue;
        ASSERT_EQ(out[i], in[i]) << "offset " << i;
    }
}

TEST(SettingsRecord, DamagedInput) {
    testing::ExpectDamagedInputHandled<SettingsRecord>(kFodRate, false);
}

}  // namespace
}  // namespace store
