#pragma once

// ItineraryRecord: the traveller's trip document of one invoice in itn.dta (3362 bytes a record),
// keyed by the invoice number: up to 20 flight segments, a cruise, a package holiday with up to
// three hotels, a hotel booking, a car rental, baggage, documentation and reconfirmation lines and
// free comments. Dates are 8-character date text, times "hh:mm AM/PM". The segment columns are
// stored column after column, each column row 1 to 20; odd rows (index 0, 2, ...) are departures,
// even rows arrivals, and a row is in use when its city is not blank. The choice fields hold the
// index of the choice shown (0, 1, 2 ...).

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct ItineraryRecord {
    static constexpr std::size_t kLength = 3362;
    static constexpr std::size_t kSegments = 20;

    std::int32_t invoiceNo = 0;                        // the key
    std::int16_t invoiceReservedNo = 0;                // copy of the invoice's reserved number (0)
    std::int16_t clientNo = 0;                         // client of the invoice
    std::array<std::string, kSegments> segmentCities;  // 15
    std::array<std::string, kSegments> segmentDates;   // 8
    std::array<std::string, kSegments> segmentTimes;   // 8
    std::array<std::string, kSegments> segmentCarriers;  // 14
    std::array<std::string, kSegments> segmentFlights;   // 4
    std::array<std::string, kSegments> segmentSeats;     // 4

    // Cruise.
    std::string cruiseLine;           // 25
    std::string ship;                 // 20
    std::string sailingFrom;          // 15
    std::string sailingDate;          // 8
    std::string cruiseDuration;       // 8
    std::string shipDeck;             // 10
    std::string cabinNo;              // 10
    std::int16_t smoking = 0;         // 0 No, 1 Yes, 2 N/A
    std::int16_t dinnerSitting = 0;   // 0 Early, 1 Late, 2 N/A
    std::int16_t cabinLocation = 0;   // 0 Inside, 1 Outside, 2 N/A
    std::int16_t balcony = 0;         // 0 no, 1 yes
    std::int16_t suiteOccupancy = 0;  // 0 to 5
    std::int16_t seating = 0;         // 0 to 9

    std::array<std::string, 2> baggage;  // 75 each

    // Package holiday.
    std::string tourCompany;                           // 25
    std::string fileLocator;                           // 12
    std::string tourBookedWith;                        // 20
    std::string destination;                           // 12
    std::string packageStartDate;                      // departure
    std::string packageEndDate;                        // return
    std::string depositDate;                           // not shown on the screen
    float depositAmount = 0;                           // not shown
    std::string finalPaymentDate;                      // not shown
    float finalPaymentAmount = 0;                      // not shown
    std::string packageCarCompany;                     // 25
    std::string packageCarType;                        // 18
    std::array<std::string, 3> packageHotels;          // 32 each
    std::array<std::string, 6> packageHotelDates;      // check-in, check-out of #1, #2, #3
    std::array<std::string, 3> packageHotelRoomTypes;  // 8 each

    // Hotel booking.
    std::string hotelName;     // 25
    std::string hotelAddress;  // 25
    std::string hotelCity;     // 25
    std::string hotelPhone;    // 12
    std::string hotelArrivalDate;
    std::string hotelDepartureDate;
    std::string hotelCreditCard;      // 20, card guaranteeing the hotel
    std::string hotelConfirmationNo;  // 10
    std::int16_t numberOfRooms = 0;
    std::string roomType;      // 6
    std::string guaranteedTo;  // date
    std::string cardExpiryDate;
    float roomRate = 0;
    std::string hotelBookedWith;  // 20

    // Car rental.
    std::string carCompany;         // 25
    std::string carCity;            // 25
    std::string carSize;            // 10
    std::string carType;            // 18
    std::string carBookedWith;      // 25
    std::string carConfirmationNo;  // 12
    float baseRate = 0;
    float oneWayCharge = 0;
    float extraDistanceRate = 0;  // per extra km or mile
    std::string pickupDate;
    std::string pickupTime;
    std::string pickupLocation;  // 18
    std::string dropoffDate;
    std::string dropoffTime;
    std::string dropoffLocation;        // 18
    std::int16_t distanceIncluded = 0;  // km or miles included
    float addedDayRate = 0;             // rate for added days
    std::int16_t baseRentalPeriod = 0;  // 0 Daily, 1 Weekly, 2 Monthly

    std::array<std::string, 2> documentation;   // 75 each
    std::array<std::string, 3> reconfirmation;  // 75 each
    std::string consultant;                     // 20
    std::string comments;                       // 935, free text with line breaks

    Bytes raw;  // the bytes as read; reserved bytes are written back from here
};

namespace itinerary_offsets {
constexpr std::size_t kInvoiceNo = 0;
constexpr std::size_t kInvoiceReservedNo = 4;
constexpr std::size_t kClientNo = 6;
constexpr std::size_t kSegmentCities = 8;      // 20 x 15
constexpr std::size_t kSegmentDates = 308;     // 20 x 8
constexpr std::size_t kSegmentTimes = 468;     // 20 x 8
constexpr std::size_t kSegmentCarriers = 628;  // 20 x 14
constexpr std::size_t kSegmentFlights = 908;   // 20 x 4
constexpr std::size_t kCruiseLine = 988;
constexpr std::size_t kShip = 1013;
constexpr std::size_t kSailingFrom = 1033;
constexpr std::size_t kSailingDate = 1048;
constexpr std::size_t kCruiseDuration = 1056;
constexpr std::size_t kShipDeck = 1064;
constexpr std::size_t kCabinNo = 1074;
constexpr std::size_t kBaggage = 1084;  // 2 x 75
constexpr std::size_t kSmoking = 1234;
constexpr std::size_t kDinnerSitting = 1236;
constexpr std::size_t kCabinLocation = 1238;
constexpr std::size_t kTourCompany = 1240;
constexpr std::size_t kFileLocator = 1265;
constexpr std::size_t kTourBookedWith = 1277;
constexpr std::size_t kDestination = 1297;
constexpr std::size_t kPackageStartDate = 1309;
constexpr std::size_t kPackageEndDate = 1317;
constexpr std::size_t kDepositDate = 1325;
constexpr std::size_t kDepositAmount = 1333;
constexpr std::size_t kFinalPaymentDate = 1337;
constexpr std::size_t kFinalPaymentAmount = 1345;
constexpr std::size_t kPackageCarCompany = 1349;
constexpr std::size_t kPackageCarType = 1374;
constexpr std::size_t kHotelName = 1392;
constexpr std::size_t kHotelAddress = 1417;
constexpr std::size_t kHotelCity = 1442;
constexpr std::size_t kHotelPhone = 1467;
constexpr std::size_t kHotelArrivalDate = 1479;
constexpr std::size_t kHotelDepartureDate = 1487;
constexpr std::size_t kHotelCreditCard = 1495;
constexpr std::size_t kHotelConfirmationNo = 1515;
constexpr std::size_t kNumberOfRooms = 1525;
constexpr std::size_t kRoomType = 1527;
constexpr std::size_t kGuaranteedTo = 1533;
constexpr std::size_t kCardExpiryDate = 1541;
constexpr std::size_t kRoomRate = 1549;
constexpr std::size_t kHotelBookedWith = 1553;
constexpr std::size_t kCarCompany = 1573;
constexpr std::size_t kCarCity = 1598;
constexpr std::size_t kCarSize = 1623;
constexpr std::size_t kCarType = 1633;
constexpr std::size_t kCarBookedWith = 1651;
constexpr std::size_t kCarConfirmationNo = 1676;
constexpr std::size_t kBaseRate = 1688;
constexpr std::size_t kOneWayCharge = 1692;
constexpr std::size_t kExtraDistanceRate = 1696;
constexpr std::size_t kPickupDate = 1700;
constexpr std::size_t kPickupTime = 1708;
constexpr std::size_t kPickupLocation = 1716;
constexpr std::size_t kDropoffDate = 1734;
constexpr std::size_t kDropoffTime = 1742;
constexpr std::size_t kDropoffLocation = 1750;
constexpr std::size_t kDistanceIncluded = 1768;
constexpr std::size_t kReservedCount = 1770;  // int16, 0
constexpr std::size_t kDocumentation = 1772;  // 2 x 75
constexpr std::size_t kAddedDayRate = 1922;
constexpr std::size_t kBaseRentalPeriod = 1926;
constexpr std::size_t kReconfirmation = 1928;  // 3 x 75
constexpr std::size_t kConsultant = 2153;
constexpr std::size_t kComments = 2173;               // 935
constexpr std::size_t kPackageHotels = 3108;          // 3 x 32
constexpr std::size_t kPackageHotelDates = 3204;      // 6 x 8
constexpr std::size_t kPackageHotelRoomTypes = 3252;  // 3 x 8
constexpr std::size_t kSegmentSeats = 3276;           // 20 x 4
constexpr std::size_t kBalcony = 3356;
constexpr std::size_t kSuiteOccupancy = 3358;
constexpr std::size_t kSeating = 3360;
constexpr std::size_t kEnd = kSeating + 2;
static_assert(kEnd == ItineraryRecord::kLength);
}  // namespace itinerary_offsets

void EncodeItineraryRecord(const ItineraryRecord& r, Bytes& out);
Status DecodeItineraryRecord(ByteView bytes, ItineraryRecord* r);

inline void Encode(const ItineraryRecord& r, Bytes& out) { EncodeItineraryRecord(r, out); }
inline Status Decode(ByteView b, ItineraryRecord* r) { return DecodeItineraryRecord(b, r); }

}  // namespace store
