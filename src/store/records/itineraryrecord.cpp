#include "store/records/itineraryrecord.h"

namespace store {

namespace {

// Fixed-width texts stored one after the other.
template <class Io, class Texts>
void MapTexts(Io& io, std::size_t off, std::size_t width, Texts& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) io.text(off + width * i, width, texts[i]);
}

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace itinerary_offsets;
    io.i32(kInvoiceNo, r.invoiceNo);
    io.i16(kInvoiceReservedNo, r.invoiceReservedNo);
    io.i16(kClientNo, r.clientNo);
    MapTexts(io, kSegmentCities, 15, r.segmentCities);
    MapTexts(io, kSegmentDates, 8, r.segmentDates);
    MapTexts(io, kSegmentTimes, 8, r.segmentTimes);
    MapTexts(io, kSegmentCarriers, 14, r.segmentCarriers);
    MapTexts(io, kSegmentFlights, 4, r.segmentFlights);
    io.text(kCruiseLine, 25, r.cruiseLine);
    io.text(kShip, 20, r.ship);
    io.text(kSailingFrom, 15, r.sailingFrom);
    io.text(kSailingDate, 8, r.sailingDate);
    io.text(kCruiseDuration, 8, r.cruiseDuration);
    io.text(kShipDeck, 10, r.shipDeck);
    io.text(kCabinNo, 10, r.cabinNo);
    MapTexts(io, kBaggage, 75, r.baggage);
    io.i16(kSmoking, r.smoking);
    io.i16(kDinnerSitting, r.dinnerSitting);
    io.i16(kCabinLocation, r.cabinLocation);
    io.text(kTourCompany, 25, r.tourCompany);
    io.text(kFileLocator, 12, r.fileLocator);
    io.text(kTourBookedWith, 20, r.tourBookedWith);
    io.text(kDestination, 12, r.destination);
    io.text(kPackageStartDate, 8, r.packageStartDate);
    io.text(kPackageEndDate, 8, r.packageEndDate);
    io.text(kDepositDate, 8, r.depositDate);
    io.single(kDepositAmount, r.depositAmount);
    io.text(kFinalPaymentDate, 8, r.finalPaymentDate);
    io.single(kFinalPaymentAmount, r.finalPaymentAmount);
    io.text(kPackageCarCompany, 25, r.packageCarCompany);
    io.text(kPackageCarType, 18, r.packageCarType);
    io.text(kHotelName, 25, r.hotelName);
    io.text(kHotelAddress, 25, r.hotelAddress);
    io.text(kHotelCity, 25, r.hotelCity);
    io.text(kHotelPhone, 12, r.hotelPhone);
    io.text(kHotelArrivalDate, 8, r.hotelArrivalDate);
    io.text(kHotelDepartureDate, 8, r.hotelDepartureDate);
    io.text(kHotelCreditCard, 20, r.hotelCreditCard);
    io.text(kHotelConfirmationNo, 10, r.hotelConfirmationNo);
    io.i16(kNumberOfRooms, r.numberOfRooms);
    io.text(kRoomType, 6, r.roomType);
    io.text(kGuaranteedTo, 8, r.guaranteedTo);
    io.text(kCardExpiryDate, 8, r.cardExpiryDate);
    io.single(kRoomRate, r.roomRate);
    io.text(kHotelBookedWith, 20, r.hotelBookedWith);
    io.text(kCarCompany, 25, r.carCompany);
    io.text(kCarCity, 25, r.carCity);
    io.text(kCarSize, 10, r.carSize);
    io.text(kCarType, 18, r.carType);
    io.text(kCarBookedWith, 25, r.carBookedWith);
    io.text(kCarConfirmationNo, 12, r.carConfirmationNo);
    io.single(kBaseRate, r.baseRate);
    io.single(kOneWayCharge, r.oneWayCharge);
    io.single(kExtraDistanceRate, r.extraDistanceRate);
    io.text(kPickupDate, 8, r.pickupDate);
    io.text(kPickupTime, 8, r.pickupTime);
    io.text(kPickupLocation, 18, r.pickupLocation);
    io.text(kDropoffDate, 8, r.dropoffDate);
    io.text(kDropoffTime, 8, r.dropoffTime);
    io.text(kDropoffLocation, 18, r.dropoffLocation);
    io.i16(kDistanceIncluded, r.distanceIncluded);
    MapTexts(io, kDocumentation, 75, r.documentation);
    io.single(kAddedDayRate, r.addedDayRate);
    io.i16(kBaseRentalPeriod, r.baseRentalPeriod);
    MapTexts(io, kReconfirmation, 75, r.reconfirmation);
    io.text(kConsultant, 20, r.consultant);
    io.text(kComments, 935, r.comments);
    MapTexts(io, kPackageHotels, 32, r.packageHotels);
    MapTexts(io, kPackageHotelDates, 8, r.packageHotelDates);
    MapTexts(io, kPackageHotelRoomTypes, 8, r.packageHotelRoomTypes);
    MapTexts(io, kSegmentSeats, 4, r.segmentSeats);
    io.i16(kBalcony, r.balcony);
    io.i16(kSuiteOccupancy, r.suiteOccupancy);
    io.i16(kSeating, r.seating);
}

}  // namespace

void EncodeItineraryRecord(const ItineraryRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeItineraryRecord(ByteView bytes, ItineraryRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Itinerary record (itn.dta)");
}

}  // namespace store
