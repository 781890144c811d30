#include "store/records/employeerecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::TextAt;
using E = EmployeeRecord;

const struct {
    std::string E::*field;
    std::size_t off, width;
    const char* value;
} kTexts[] = {
    {&E::lastName, 0, 15, "ASHWELL-BURTONS"},
    {&E::firstName, 15, 10, "ROSIE-ANNE"},
    {&E::street, 25, 25, "1335 TRAFALGAR ST"},
    {&E::city, 50, 25, " DETROIT, MI."},
    {&E::zipCode, 99, 11, "99520-12345"},
    {&E::socialSecurityNo, 110, 11, "123-45-6789"},
    {&E::phone, 121, 12, "555-1212 X99"},
    {&E::holdVacationPay, 174, 1, "Y"},
    {&E::married, 183, 1, "N"},
    {&E::purgeMark, 186, 1, "X"},
    {&E::spareFlag, 227, 1, "S"},
    {&E::paidThisYear, 230, 1, "P"},
    {&E::startDate, 231, 8, "23-03-60"},
    {&E::endDate, 239, 8, "31-12-25"},
    {&E::includeFuta, 311, 1, "F"},
};

const struct {
    double E::*field;
    std::size_t off;
} kDoubles[] = {
    {&E::addToWithholding, 83}, {&E::holidayPayBalance, 166}, {&E::payRate, 175},
    {&E::ytdNetPay, 187},       {&E::ytdPayPeriods, 195},     {&E::ytdGrossPay, 203},
    {&E::ytdSpareAmount, 211},  {&E::ytdWithholding, 219},    {&E::standardCommission, 247},
    {&E::ytdMedicare, 279},     {&E::ytdSocialSecurity, 287}, {&E::ytdCommission, 303},
    {&E::vacationPayRate, 386},
};

// Deductions 1..4 and benefits 1..2, per pay and year to date, at their scattered offsets.
const struct {
    double* (*element)(E&);
    std::size_t off;
} kArrayElements[] = {
    {[](E& e) { return &e.deductions[0]; }, 255},
    {[](E& e) { return &e.deductions[1]; }, 295},
    {[](E& e) { return &e.deductions[2]; }, 312},
    {[](E& e) { return &e.deductions[3]; }, 320},
    {[](E& e) { return &e.ytdDeductions[0]; }, 263},
    {[](E& e) { return &e.ytdDeductions[1]; }, 271},
    {[](E& e) { return &e.ytdDeductions[2]; }, 336},
    {[](E& e) { return &e.ytdDeductions[3]; }, 344},
    {[](E& e) { return &e.taxableBenefits[0]; }, 328},
    {[](E& e) { return &e.taxableBenefits[1]; }, 362},
    {[](E& e) { return &e.ytdTaxableBenefits[0]; }, 352},
    {[](E& e) { return &e.ytdTaxableBenefits[1]; }, 370},
};

TEST(EmployeeRecord, FieldsLandAtTheirOffsets) {
    E r;
    for (const auto& t : kTexts) r.*t.field = t.value;
    for (std::size_t i = 0; i < std::size(kDoubles); ++i) r.*kDoubles[i].field = 10.5 + i;
    for (std::size_t i = 0; i < std::size(kArrayElements); ++i) {
        *kArrayElements[i].element(r) = 500.25 + i;
    }
    r.withholdingAllowances = 3;
    r.employeeNo = 4321;
    r.payPeriods = 52;
    Bytes b;
    EncodeEmployeeRecord(r, b);
    ASSERT_EQ(b.size(), E::kLength);

    for (const auto& t : kTexts) EXPECT_TRUE(TextAt(b, t.off, t.width, t.value));
    for (std::size_t i = 0; i < std::size(kDoubles); ++i) {
        EXPECT_TRUE(DoubleAt(b, kDoubles[i].off, 10.5 + i));
    }
    for (std::size_t i = 0; i < std::size(kArrayElements); ++i) {
        EXPECT_TRUE(DoubleAt(b, kArrayElements[i].off, 500.25 + i));
    }
    EXPECT_TRUE(Int16At(b, 184, 3));
    EXPECT_TRUE(Int16At(b, 228, 4321));
    EXPECT_TRUE(Int16At(b, 360, 52));
    // A new record has blank reserved text and zero reserved amounts.
    EXPECT_TRUE(TextAt(b, 75, 8, ""));
    EXPECT_TRUE(TextAt(b, 165, 1, ""));
    EXPECT_TRUE(TextAt(b, 394, 1, ""));
    for (std::size_t off : {91, 133, 141, 149, 157, 378}) EXPECT_TRUE(DoubleAt(b, off, 0));
}

TEST(EmployeeRecord, RoundTripAndDamagedInput) {
    EXPECT_TRUE(testing::RoundTripsExactly<E>(testing::PatternBytes(E::kLength)));
    EXPECT_TRUE(testing::RoundTripsExactly<E>(Bytes(E::kLength, 0)));
    testing::ExpectDamagedInputHandled<E>(employee_offsets::kYtdGrossPay, true);
}

}  // namespace
}  // namespace store
