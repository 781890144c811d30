#include "store/records/itineraryrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::Int16At;
using testing::Int32At;
using testing::SingleAt;
using testing::TextAt;
using I = ItineraryRecord;

// A text that fills its whole width, different for each seed, so that a field of the wrong
// width or place shows in the bytes around it.
std::string Fill(std::size_t seed, std::size_t width) {
    std::string s(width, ' ');
    for (std::size_t k = 0; k < width; ++k) s[k] = static_cast<char>('A' + (seed * 7 + k) % 26);
    return s;
}

const struct {
    std::string I::*field;
    std::size_t off, width;
} kTexts[] = {
    {&I::cruiseLine, 988, 25},
    {&I::ship, 1013, 20},
    {&I::sailingFrom, 1033, 15},
    {&I::sailingDate, 1048, 8},
    {&I::cruiseDuration, 1056, 8},
    {&I::shipDeck, 1064, 10},
    {&I::cabinNo, 1074, 10},
    {&I::tourCompany, 1240, 25},
    {&I::fileLocator, 1265, 12},
    {&I::tourBookedWith, 1277, 20},
    {&I::destination, 1297, 12},
    {&I::packageStartDate, 1309, 8},
    {&I::packageEndDate, 1317, 8},
    {&I::depositDate, 1325, 8},
    {&I::finalPaymentDate, 1337, 8},
    {&I::packageCarCompany, 1349, 25},
    {&I::packageCarType, 1374, 18},
    {&I::hotelName, 1392, 25},
    {&I::hotelAddress, 1417, 25},
    {&I::hotelCity, 1442, 25},
    {&I::hotelPhone, 1467, 12},
    {&I::hotelArrivalDate, 1479, 8},
    {&I::hotelDepartureDate, 1487, 8},
    {&I::hotelCreditCard, 1495, 20},
    {&I::hotelConfirmationNo, 1515, 10},
    {&I::roomType, 1527, 6},
    {&I::guaranteedTo, 1533, 8},
    {&I::cardExpiryDate, 1541, 8},
    {&I::hotelBookedWith, 1553, 20},
    {&I::carCompany, 1573, 25},
    {&I::carCity, 1598, 25},
    {&I::carSize, 1623, 10},
    {&I::carType, 1633, 18},
    {&I::carBookedWith, 1651, 25},
    {&I::carConfirmationNo, 1676, 12},
    {&I::pickupDate, 1700, 8},
    {&I::pickupTime, 1708, 8},
    {&I::pickupLocation, 1716, 18},
    {&I::dropoffDate, 1734, 8},
    {&I::dropoffTime, 1742, 8},
    {&I::dropoffLocation, 1750, 18},
    {&I::consultant, 2153, 20},
    {&I::comments, 2173, 935},
};

const struct {
    std::int16_t I::*field;
    std::size_t off;
} kInt16s[] = {
    {&I::invoiceReservedNo, 4},   {&I::clientNo, 6},
    {&I::smoking, 1234},          {&I::dinnerSitting, 1236},
    {&I::cabinLocation, 1238},    {&I::numberOfRooms, 1525},
    {&I::distanceIncluded, 1768}, {&I::baseRentalPeriod, 1926},
    {&I::balcony, 3356},          {&I::suiteOccupancy, 3358},
    {&I::seating, 3360},
};

const struct {
    float I::*field;
    std::size_t off;
} kSingles[] = {
    {&I::depositAmount, 1333}, {&I::finalPaymentAmount, 1345}, {&I::roomRate, 1549},
    {&I::baseRate, 1688},      {&I::oneWayCharge, 1692},       {&I::extraDistanceRate, 1696},
    {&I::addedDayRate, 1922},
};

// Each array of texts with its first offset and element width; filled element after element.
template <std::size_t N>
struct TextArray {
    std::array<std::string, N> I::*field;
    std::size_t off, width;
};
const TextArray<20> kSegmentColumns[] = {
    {&I::segmentCities, 8, 15},     {&I::segmentDates, 308, 8},   {&I::segmentTimes, 468, 8},
    {&I::segmentCarriers, 628, 14}, {&I::segmentFlights, 908, 4}, {&I::segmentSeats, 3276, 4},
};
const TextArray<2> kPairs[] = {{&I::baggage, 1084, 75}, {&I::documentation, 1772, 75}};
const TextArray<3> kTriples[] = {{&I::reconfirmation, 1928, 75},
                                 {&I::packageHotels, 3108, 32},
                                 {&I::packageHotelRoomTypes, 3252, 8}};
const TextArray<6> kSixes[] = {{&I::packageHotelDates, 3204, 8}};

template <std::size_t N, std::size_t M>
void FillArrays(I& r, const TextArray<N> (&arrays)[M], std::size_t& seed) {
    for (const auto& a : arrays) {
        for (std::size_t i = 0; i < N; ++i) (r.*a.field)[i] = Fill(seed++, a.width);
    }
}

template <std::size_t N, std::size_t M>
void CheckArrays(const Bytes& b, const TextArray<N> (&arrays)[M], std::size_t& seed) {
    for (const auto& a : arrays) {
        for (std::size_t i = 0; i < N; ++i) {
            EXPECT_TRUE(TextAt(b, a.off + a.width * i, a.width, Fill(seed++, a.width)))
                << "element " << i;
        }
    }
}

TEST(ItineraryRecord, FieldsLandAtTheirOffsets) {
    I r;
    r.invoiceNo = 123456;
    std::size_t seed = 0;
    for (const auto& t : kTexts) r.*t.field = Fill(seed++, t.width);
    FillArrays(r, kSegmentColumns, seed);
    FillArrays(r, kPairs, seed);
    FillArrays(r, kTriples, seed);
    FillArrays(r, kSixes, seed);
    for (std::size_t i = 0; i < std::size(kInt16s); ++i) {
        r.*kInt16s[i].field = static_cast<std::int16_t>(i + 1);
    }
    for (std::size_t i = 0; i < std::size(kSingles); ++i) r.*kSingles[i].field = 0.5f + i;
    Bytes b;
    EncodeItineraryRecord(r, b);
    ASSERT_EQ(b.size(), I::kLength);

    EXPECT_TRUE(Int32At(b, 0, 123456));
    seed = 0;
    for (const auto& t : kTexts) EXPECT_TRUE(TextAt(b, t.off, t.width, Fill(seed++, t.width)));
    CheckArrays(b, kSegmentColumns, seed);
    CheckArrays(b, kPairs, seed);
    CheckArrays(b, kTriples, seed);
    CheckArrays(b, kSixes, seed);
    for (std::size_t i = 0; i < std::size(kInt16s); ++i) {
        EXPECT_TRUE(Int16At(b, kInt16s[i].off, static_cast<std::int16_t>(i + 1)));
    }
    for (std::size_t i = 0; i < std::size(kSingles); ++i) {
        EXPECT_TRUE(SingleAt(b, kSingles[i].off, 0.5f + i));
    }
    EXPECT_TRUE(Int16At(b, 1770, 0));  // reserved

    // Line breaks in the comments come back as typed.
    r.comments = "LINE ONE\r\nLINE TWO\tTAB";
    EncodeItineraryRecord(r, b);
    I back;
    ASSERT_TRUE(DecodeItineraryRecord(b, &back).ok());
    EXPECT_EQ(back.comments, r.comments);
}

TEST(ItineraryRecord, RoundTripAndDamagedInput) {
    EXPECT_TRUE(testing::RoundTripsExactly<I>(testing::PatternBytes(I::kLength)));
    EXPECT_TRUE(testing::RoundTripsExactly<I>(Bytes(I::kLength, 0)));
    testing::ExpectDamagedInputHandled<I>(itinerary_offsets::kRoomRate, false);
}

}  // namespace
}  // namespace store
