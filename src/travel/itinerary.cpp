#include "travel/itinerary.h"

#include <cctype>
#include <cstdio>

#include "store/coding.h"
#include "store/commit.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/htmlpage.h"
#include "store/lookup.h"
#include "store/records/clientrecord.h"
#include "travel/printcolumns.h"

namespace travel {

namespace {

using store::Trim;

// A field is set when it holds anything but blanks. (Times and dates begin with "0" as often
// as not, so the rule of texts that sort before "1" would hide them.)
bool IsBlankText(std::string_view s) { return Trim(s).empty(); }

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string FormatTimeEntry(std::string_view typed) {
    std::string t = Trim(typed);
    if (t.empty()) return t;
    int hours = -1, minutes = -1;
    if (AllDigits(t) && t.size() <= 4) {
        if (t.size() <= 2) {
            hours = std::stoi(t);
            minutes = 0;
        } else {
            hours = std::stoi(t.substr(0, t.size() - 2));
            minutes = std::stoi(t.substr(t.size() - 2));
        }
    } else if (const auto colon = t.find(':');
               colon != std::string::npos && colon <= 2 && AllDigits(t.substr(0, colon)) &&
               t.size() >= colon + 3 && AllDigits(t.substr(colon + 1, 2))) {
        // Already "h:mm" or "hh:mm", perhaps with AM/PM: only formatted again.
        hours = std::stoi(t.substr(0, colon));
        minutes = std::stoi(t.substr(colon + 1, 2));
        const std::string rest = Trim(t.substr(colon + 3));
        if (rest == "PM" && hours >= 1 && hours <= 11) hours += 12;
        if (rest == "AM" && hours == 12) hours = 0;
        if (!rest.empty() && rest != "AM" && rest != "PM") hours = -1;
    }
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return t;
    const int shown = hours % 12 == 0 ? 12 : hours % 12;
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d %s", shown, minutes, hours < 12 ? "AM" : "PM");
    return out;
}

std::optional<std::int16_t> Int16Entry(std::string_view typed) {
    if (Trim(typed).empty()) return std::int16_t{0};
    return store::WholeNumberValue(typed);
}

bool Segment::inUse() const { return !IsBlankText(city); }

Segment SegmentTable::take(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return {};
    Segment out = std::exchange(rows[static_cast<std::size_t>(row)], Segment{});
    remembered = row;
    return out;
}

bool SegmentTable::add(const Segment& cells) {
    int row = remembered;
    if (row < 0) {
        for (std::size_t i = 0; i < rows.size() && row < 0; ++i)
            if (!rows[i].inUse()) row = static_cast<int>(i);
    }
    if (row < 0) return false;
    rows[static_cast<std::size_t>(row)] = cells;
    remembered = -1;
    return true;
}

SegmentTable SegmentsOf(const store::ItineraryRecord& r) {
    SegmentTable t;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        // A row without a city is not restored into the table.
        if (IsBlankText(r.segmentCities[i])) continue;
        t.rows[i] = {r.segmentCities[i],   r.segmentDates[i],   r.segmentTimes[i],
                     r.segmentCarriers[i], r.segmentFlights[i], r.segmentSeats[i]};
    }
    return t;
}

void PutSegments(const SegmentTable& table, store::ItineraryRecord& r) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Segment& s = table.rows[i];
        r.segmentCities[i] = s.city;
        r.segmentDates[i] = s.date;
        r.segmentTimes[i] = s.time;
        r.segmentCarriers[i] = s.carrier;
        r.segmentFlights[i] = s.flight;
        r.segmentSeats[i] = s.seat;
    }
}

ItineraryDocument OpenItinerary(store::DataStore& store, std::int32_t invoiceNo) {
    ItineraryDocument doc;
    store::InvoiceRecord inv;
    const bool invoiceFound = store::FindInvoice(store, invoiceNo, &inv);
    int recordNo = 0;
    if (store::FindItinerary(store, invoiceNo, &doc.record, &recordNo)) {
        doc.addMode = false;
        doc.recordNo = recordNo;
    } else {
        doc.recordNo = store.file(store::FileId::Itineraries).count() + 1;
        store::ItineraryRecord& r = doc.record;
        r.invoiceNo = invoiceNo;
        r.clientNo = invoiceFound ? inv.clientNo : std::int16_t{0};
        r.baggage = {"2 PIECES (TOTAL NOT TO EXCEED 44LB/20KG) PER PERSON",
                     "1 CARRY-ON BAG PER PERSON"};
        r.documentation = {"PASSPORT/PHOTO I.D. REQUIRED",
                           "TO VERIFY YOUR DEPARTURE TIME, PLEASE CALL  "};
        r.reconfirmation = {"AND WHILE IN DESTINATION,", " ", ""};
    }
    if (invoiceFound) {
        doc.passengers = inv.passengers;
        store::ClientRecord client;
        if (store::FindClient(store, inv.clientNo, &client)) {
            doc.clientName = Trim(inv.invoiceName);
            doc.email = Trim(client.email);
        }
    }
    return doc;
}

store::Status SaveItinerary(store::DataStore& store, ItineraryDocument& doc) {
    store::RecordFile& file = store.file(store::FileId::Itineraries);
    store::KeyIndex& index = store.index(store::IndexKind::Itineraries);
    const bool indexed = store::FindInNumberIndex(index.numbers, doc.record.invoiceNo) != 0;
    if (!indexed && doc.recordNo > file.count() && !file.hasRoom())
        return store::Status::Error(store::NoRoomMessage(file.name()));
    store::Transaction tx(store);
    if (store::Status s = file.writeRecord(doc.recordNo, doc.record); !s) return s;
    if (!indexed) {
        index.numbers.push_back({static_cast<std::int16_t>(doc.recordNo), doc.record.invoiceNo});
        store::SortKeyIndexAfterChange(index.numbers, index.numbers.size() - 1);
    }
    store::Status s = tx.commit();
    if (s) {
        doc.saved = true;
        store.setCount(store::FileId::Itineraries, file.count());
    }
    return s;
}

namespace {

using store::Bytes;

// The printed page's rules: the line counter, page breaks with their 8 empty lines, and the
// label/value lines of the sections.
class ItineraryPrinter {
  public:
    explicit ItineraryPrinter(store::ReportSink& sink) : m_sink(sink) {}

    void line(const store::ReportLine& l = store::ReportLine()) {
        if (m_count >= store::kPageLimit) {
            m_sink.newPage();
            m_count = 0;
            // The sink starts the page with an empty line; seven more make the eight.
            for (int i = 0; i < 7; ++i) m_sink.printLine(store::ReportLine());
        }
        m_sink.printLine(l);
        ++m_count;
    }
    void empty(int n = 1) {
        for (int i = 0; i < n; ++i) line();
    }
    void pair(const std::string& label1, const std::string& value1, const std::string& label2 = "",
              const std::string& value2 = "") {
        ColumnLine l;
        l.bold(5, label1).at(23, TrimRight(value1)).bold(50, label2).at(65, TrimRight(value2));
        line(l);
    }
    void heading(const std::string& text) {
        line(ColumnLine().at(5, text, true, true));
        empty();
    }
    // A heading of the detail lines: one that would fall on line 57 moves to the next page.
    void notesHeading(const std::string& text) {
        if (m_count + 1 == 57) empty();
        line(ColumnLine().bold(5, text));
    }
    int count() const { return m_count; }

  private:
    static std::string TrimRight(const std::string& s) { return store::TrimRight(s); }
    store::ReportSink& m_sink;
    int m_count = 0;
};

std::string Centred(const std::string& text, std::size_t width = 80) {
    const std::string t = Trim(text);
    if (t.size() >= width) return t;
    return std::string((width - t.size()) / 2, ' ') + t;
}

std::string Choice(std::int16_t index, std::initializer_list<const char*> texts) {
    const auto i = static_cast<std::size_t>(index);
    if (index < 0 || i >= texts.size()) return *texts.begin();
    return *(texts.begin() + static_cast<std::ptrdiff_t>(i));
}

std::string Number(double v, int decimals) {
    if (v == 0) return "";
    char out[64];
    std::snprintf(out, sizeof out, "%.*f", decimals, v);
    return out;
}

std::string Date(const std::string& d) { return IsBlankText(d) ? "" : store::ShortDate(d); }

// Comments word by word from the margin: a word that would pass column 70 starts a new line, a
// line feed starts one, a tab moves to the next multiple of 10 characters from the margin,
// carriage returns are skipped.
void PrintComments(ItineraryPrinter& p, const std::string& comments) {
    constexpr std::size_t kMargin = 3;  // column 4
    constexpr std::size_t kLastColumn = 70;
    const std::string text = store::TrimRight(comments);
    if (text.empty()) return;
    std::string current(kMargin, ' ');
    auto flush = [&] {
        p.line(store::ReportLine(store::TrimRight(current)));
        current.assign(kMargin, ' ');
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r') {
            ++i;
        } else if (c == '\n') {
            flush();
            ++i;
        } else if (c == '\t') {
            const std::size_t from = current.size() - kMargin;
            current.append(10 - from % 10, ' ');
            ++i;
        } else if (c == ' ') {
            current += ' ';
            ++i;
        } else {
            std::size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\n' &&
                   text[end] != '\t' && text[end] != '\r')
                ++end;
            const std::string word = text.substr(i, end - i);
            if (current.size() + word.size() > kLastColumn && current.size() > kMargin &&
                !store::Trim(current).empty())
                flush();
            current += word;
            i = end;
        }
    }
    if (!store::Trim(current).empty()) flush();
}

}  // namespace

store::ReportStatus PrintItinerary(const store::DataStore& store, const ItineraryDocument& doc,
                                   store::ReportSink& sink) {
    const store::ItineraryRecord& r = doc.record;
    const store::SettingsRecord& set = store.settings;
    if (store::ReportStatus s = sink.open("Itinerary", store::kPageHeight, 1000); !s) return s;
    ItineraryPrinter p(sink);
    if (set.printAgencyOn11 == "Y") {
        p.empty(3);
        p.line(store::ReportLine().bold(Centred(set.agencyName)));
        p.line(store::ReportLine().bold(Centred(Trim(set.agencyStreet) + ", " +
                                                Trim(set.agencyCity) + ", " + Trim(set.stateCode) +
                                                ", " + Trim(set.agencyZip))));
        p.line(store::ReportLine().bold(
            Centred("Tel: " + Trim(set.agencyPhone) + "  Fax: " + Trim(set.agencyFax))));
        p.empty(2);
    } else {
        p.empty(8);
    }
    p.line(ColumnLine()
               .bold(5, "ITINERARY: " + doc.clientName)
               .bold(60, "INVOICE #: " + std::to_string(r.invoiceNo)));
    for (std::size_t i = 0; i + 1 < doc.passengers.size(); i += 2) {
        const std::string& a = doc.passengers[i];
        const std::string& b = doc.passengers[i + 1];
        if (IsBlankText(a) && IsBlankText(b)) continue;
        p.line(store::ReportLine("    ").bold("FOR: ").plain(
            store::TrimRight(store::FixedWidth(a, 32) + store::FixedWidth(b, 32))));
    }

    const SegmentTable table = SegmentsOf(r);
    if (!IsBlankText(r.segmentTimes[0])) {
        p.line(ColumnLine().at(5, "FLIGHT DETAILS", true, true));
        p.empty();
        p.line(ColumnLine()
                   .bold(9, "CITY")
                   .bold(29, "DATE")
                   .bold(40, "TIME")
                   .bold(50, "CARRIER")
                   .bold(66, "FLT ")
                   .bold(71, "SEAT"));
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const Segment& s = table.rows[i];
            if (!s.inUse()) continue;
            p.line(ColumnLine()
                       .bold(5, i % 2 == 0 ? "DEP " : "ARR ")
                       .at(9, Trim(s.city))
                       .at(29, Date(s.date))
                       .at(40, Trim(s.time))
                       .at(50, Trim(s.carrier))
                       .at(66, Trim(s.flight))
                       .at(71, Trim(s.seat)));
        }
        p.empty();
    }
    if (!IsBlankText(r.cruiseLine)) {
        p.heading("CRUISE DETAILS");
        p.pair("CRUISE LINE", r.cruiseLine, "SAILING FROM", r.sailingFrom);
        p.pair("SHIP", r.ship, "SAILING DATE", Date(r.sailingDate));
        p.pair("CRUISE DURATION", r.cruiseDuration, "CABIN NUMBER", r.cabinNo);
        p.pair("CABIN LOCATION", Choice(r.cabinLocation, {"INSIDE", "OUTSIDE", "N/A"}),
               "SHIP'S DECK", r.shipDeck);
        p.pair("DINNER SITTING", Choice(r.dinnerSitting, {"EARLY", "LATE", "N/A"}), "SMOKING",
               Choice(r.smoking, {"NO", "YES", "N/A"}));
        p.pair("SUITE OCCUPANCY", std::to_string(r.suiteOccupancy), "Seating",
               std::to_string(r.seating));
        p.pair("BALCONY", r.balcony == 1 ? "YES" : "NO");
        p.empty();
    }
    if (!IsBlankText(r.tourCompany)) {
        p.heading("TOUR COMPANY");
        p.pair("COMPANY ", r.tourCompany, "FILE LOCATOR ", r.fileLocator);
        p.pair("BOOKED WITH", r.tourBookedWith, "DESTINATION", r.destination);
        p.pair("DEPARTURE DATE", Date(r.packageStartDate), "RETURN DATE", Date(r.packageEndDate));
        p.pair("CAR COMPANY ", r.packageCarCompany, "TYPE OF CAR", r.packageCarType);
        p.empty();
        for (std::size_t h = 0; h < r.packageHotels.size(); ++h) {
            if (IsBlankText(r.packageHotels[h])) continue;
            p.line(ColumnLine()
                       .bold(5, "HOTEL #" + std::to_string(h + 1))
                       .at(16, Trim(r.packageHotels[h]))
                       .at(50, Date(r.packageHotelDates[2 * h]))
                       .at(60, Date(r.packageHotelDates[2 * h + 1]))
                       .at(70, Trim(r.packageHotelRoomTypes[h])));
        }
        p.empty();
    }
    if (!IsBlankText(r.hotelName)) {
        p.heading("HOTEL BOOKING");
        p.pair("HOTEL NAME ", r.hotelName, "CONFIRMATION # ", r.hotelConfirmationNo);
        p.pair("LOCAL ADDRESS", r.hotelAddress, "BOOKED WITH", r.hotelBookedWith);
        p.pair("CITY", r.hotelCity, "ROOM TYPE", r.roomType);
        p.pair("ROOM RATE", Number(r.roomRate, 2), "LOCAL PHONE", r.hotelPhone);
        p.pair("ARRIVAL DATE", Date(r.hotelArrivalDate), "DEPARTURE DATE",
               Date(r.hotelDepartureDate));
        p.pair("CREDIT CARD ", r.hotelCreditCard, "EXPIRY DATE", r.cardExpiryDate);
        p.pair("GUARANTEED TO  ", r.guaranteedTo, "# OF ROOMS", Number(r.numberOfRooms, 0));
        p.empty();
    }
    if (!IsBlankText(r.carCompany)) {
        p.heading("CAR RENTAL");
        p.pair("COMPANY ", r.carCompany, "CONFIRMATION # ", r.carConfirmationNo);
        p.pair("CITY", r.carCity, "CAR SIZE", r.carSize);
        p.pair("BOOKED WITH", r.carBookedWith, "CAR TYPE", r.carType);
        p.pair("BASE RENTAL", Choice(r.baseRentalPeriod, {"DAILY", "WEEKLY", "MONTHLY"}),
               "BASE RATE", Number(r.baseRate, 2));
        p.pair("RATE(added days)", Number(r.addedDayRate, 2), "ONE-WAY CHARGE",
               Number(r.oneWayCharge, 2));
        p.pair("KM/MI INCLUDED ", Number(r.distanceIncluded, 0), "EXTRA KM/MI RATE",
               Number(r.extraDistanceRate, 2));
        p.empty();
        p.line(ColumnLine()
                   .bold(5, "PICKUP DATE: ")
                   .at(23, Date(r.pickupDate))
                   .bold(35, "TIME:")
                   .at(41, Trim(r.pickupTime))
                   .bold(51, "LOCATION:")
                   .at(61, Trim(r.pickupLocation)));
        p.line(ColumnLine()
                   .bold(5, "DROPOFF DATE: ")
                   .at(23, Date(r.dropoffDate))
                   .bold(35, "TIME:")
                   .at(41, Trim(r.dropoffTime))
                   .bold(51, "LOCATION:")
                   .at(61, Trim(r.dropoffLocation)));
        p.empty();
    }
    auto notes = [&p](const char* heading, const auto& lines) {
        if (IsBlankText(lines[0])) return;
        p.notesHeading(heading);
        for (const std::string& l : lines)
            if (!IsBlankText(l)) p.line(ColumnLine().at(10, store::TrimRight(l)));
    };
    notes("BAGGAGE:", r.baggage);
    notes("DOCUMENTATION:", r.documentation);
    notes("RECONFIRMATION:", r.reconfirmation);
    PrintComments(p, r.comments);
    p.empty();
    p.line(ColumnLine().at(5, "HAVE A PLEASANT TRIP AND THANK YOU FOR BOOKING WITH: "));
    p.empty();
    p.line(ColumnLine().at(5, Trim(set.agencyName)));
    p.line(ColumnLine().at(5, Trim(r.consultant)));
    return sink.end();
}

// --- the e-mailed page ----------------------------------------------------------------------

std::string ItineraryMailSubject(std::int32_t invoiceNo) {
    return "Itinerary: " + std::to_string(invoiceNo);
}

std::string ItineraryPage(store::DataStore& store, const ItineraryDocument& doc) {
    // A section shows when its key field holds anything, as on the printed page ("03:40 PM"
    // sorts before "1" and is a time all the same).
    const auto Blank = [](const std::string& text) { return IsBlankText(text); };
    using store::html::Escape;
    using store::html::Row;
    const store::ItineraryRecord& r = doc.record;
    const store::SettingsRecord& set = store.settings;
    auto nbsp = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += "&nbsp;";
        return out;
    };
    store::InvoiceRecord inv;
    const bool haveInvoice = store::FindInvoice(store, r.invoiceNo, &inv);
    const std::string letter =
        haveInvoice && inv.editLetter >= "A" ? Trim(inv.editLetter) : std::string();

    std::string p = store::html::PageStart("Itinerary", true);
    p += store::html::HeadingFont() + Escape(Trim(set.agencyName)) + nbsp(6) +
         "ITINERARY: " + std::to_string(r.invoiceNo) + Escape(letter) + store::html::kHeadingEnd;
    p += "<b>FOR: " + Escape(Trim(doc.clientName)) + nbsp(8) +
         "INVOICE DATE: " + Escape(haveInvoice ? Date(inv.invoiceDate) : std::string()) + "</b><p>";

    p += store::html::Table();
    for (std::size_t i = 0; i + 1 < doc.passengers.size(); i += 2) {
        if (Blank(doc.passengers[i])) continue;
        p += Row("FOR: ", Trim(doc.passengers[i]) + "  " + Trim(doc.passengers[i + 1]));
    }
    p += "</table><p>";

    const SegmentTable table = SegmentsOf(r);
    if (!Blank(r.segmentTimes[0])) {
        auto head = [](const char* text, int width) {
            return "<td width=\"" + std::to_string(width) + "\"><b>" +
                   std::string(store::html::kCellFont) + text + "</font></b></td>";
        };
        auto cell = [](const std::string& text) {
            return "<td>" + std::string(store::html::kCellFont) + Escape(text) + "</font></td>";
        };
        p += "<b>FLIGHT DETAILS</b><br>" + store::html::Table();
        p += "<tr>" + head("D/R", 50) + head("CITY", 180) + head(" DATE", 70) + head(" TIME", 60) +
             head("CARRIER", 150) + head(" FLT ", 50) + head("SEAT", 50) + "</tr>";
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const Segment& s = table.rows[i];
            if (!s.inUse()) continue;
            p += "<tr><td><b>" + std::string(store::html::kCellFont) +
                 (i % 2 == 0 ? "DEP " : "ARR ") + "</font></b></td>" + cell(Trim(s.city)) +
                 cell(Date(s.date)) + cell(Trim(s.time)) + cell(Trim(s.carrier)) +
                 cell(Trim(s.flight)) + cell(Trim(s.seat)) + "</tr>";
        }
        p += "</table>";
    }
    if (!Blank(r.cruiseLine)) {
        p += "<p><b>CRUISE DETAILS</b><br>" + store::html::Table();
        p += Row("CRUISE LINE:", Trim(r.cruiseLine), "SHIP:", Trim(r.ship));
        p += Row("SAILING FROM:", Trim(r.sailingFrom), "SAILING DATE:", Date(r.sailingDate));
        p += Row("CRUISE DURATION:", Trim(r.cruiseDuration), "CABIN NUMBER:", Trim(r.cabinNo));
        p += Row("CABIN LOCATION :", Choice(r.cabinLocation, {"INSIDE", "OUTSIDE", "N/A"}),
                 "SHIP'S DECK:", Trim(r.shipDeck));
        p += Row("DINNER SITTING :", Choice(r.dinnerSitting, {"EARLY", "LATE", "N/A"}),
                 "SMOKING:", Choice(r.smoking, {"NO", "YES", "N/A"}));
        p += Row("SUITE OCCUPANCY:", std::to_string(r.suiteOccupancy),
                 "SEATING:", std::to_string(r.seating));
        p += Row("BALCONY        :", r.balcony == 1 ? "YES" : "NO");
        p += "</table>";
    }
    if (!Blank(r.tourCompany)) {
        p += "<p><b>TOUR COMPANY</b><br>" + store::html::Table();
        p += Row("COMPANY:", Trim(r.tourCompany), "FILE LOCATOR:", Trim(r.fileLocator));
        p += Row("BOOKED WITH:", Trim(r.tourBookedWith), "DESTINATION:", Trim(r.destination));
        p += Row("DEPARTURE DATE:", Date(r.packageStartDate),
                 "RETURN DATE:", Date(r.packageEndDate));
        p += Row("CAR COMPANY:", Trim(r.packageCarCompany), "TYPE OF CAR:", Trim(r.packageCarType));
        p += "</table>";
        for (std::size_t h = 0; h < r.packageHotels.size(); ++h) {
            if (Blank(r.packageHotels[h])) continue;
            p += "<b>HOTEL:</b> " + Escape(Trim(r.packageHotels[h])) +
                 "&nbsp;&nbsp;<b>FROM:</b>&nbsp; " + Escape(Date(r.packageHotelDates[2 * h])) +
                 "<b>&nbsp; TO:&nbsp; </b>" + Escape(Date(r.packageHotelDates[2 * h + 1])) +
                 " &nbsp;<b>Room</b> &nbsp;" + Escape(Trim(r.packageHotelRoomTypes[h])) + "<br>";
        }
    }
    if (!Blank(r.hotelName)) {
        p += "<p><b>HOTEL BOOKING</b><br>" + store::html::Table();
        p += Row("HOTEL NAME:", Trim(r.hotelName), "CONFIRMATION:", Trim(r.hotelConfirmationNo));
        p += Row("LOCAL ADDRESS:", Trim(r.hotelAddress), "BOOKED WITH:", Trim(r.hotelBookedWith));
        p += Row("CITY:", Trim(r.hotelCity), "ROOM TYPE:", Trim(r.roomType));
        p += Row("ROOM RATE:", Number(r.roomRate, 2), "LOCAL PHONE:", Trim(r.hotelPhone));
        p += Row("ARRIVAL DATE:", Date(r.hotelArrivalDate),
                 "DEPARTURE DATE:", Date(r.hotelDepartureDate));
        p += Row("CREDIT CARD:", Trim(r.hotelCreditCard), "EXPIRY DATE:", Trim(r.cardExpiryDate));
        p += Row("GUARANTEE TO DATE", Trim(r.guaranteedTo),
                 "NO. OF ROOMS:", Number(r.numberOfRooms, 0));
        p += "</table><p>";
    }
    if (!Blank(r.carCompany)) {
        p += "<p><b>CAR RENTAL</b><br>" + store::html::Table();
        p += Row("COMPANY:", Trim(r.carCompany), "CAR SIZE:", Trim(r.carSize));
        p += Row("BOOKED WITH:", Trim(r.carBookedWith), "CAR TYPE:", Trim(r.carType));
        p += Row("BASE RENTAL:", Choice(r.baseRentalPeriod, {"DAILY", "WEEKLY", "MONTHLY"}),
                 "BASE RATE:", Number(r.baseRate, 2));
        p += Row("RATE(added days):", Number(r.addedDayRate, 2),
                 "ONE-WAY CHARGE:", Number(r.oneWayCharge, 2));
        p += Row("KM/MI INCLUDED:", Number(r.distanceIncluded, 0),
                 "EXTRA KM/MI RATE:", Number(r.extraDistanceRate, 2));
        p += "<tr><td><b>" + std::string(store::html::kCellFont) +
             "PICKUP DATE:</font></b></td><td>" + store::html::kCellFont +
             Escape(Date(r.pickupDate)) + " <b>TIME: </b>" + Escape(Trim(r.pickupTime)) +
             " <b>LOCATION: </b>" + Escape(Trim(r.pickupLocation)) + "</font></td></tr>";
        p += "<tr><td><b>" + std::string(store::html::kCellFont) +
             "DROPOFF DATE:</font></b></td><td>" + store::html::kCellFont +
             Escape(Date(r.dropoffDate)) + " <b>TIME: </b>" + Escape(Trim(r.dropoffTime)) +
             " <b>LOCATION: </b>" + Escape(Trim(r.dropoffLocation)) + "</font></td></tr>";
        p += "</table>";
    }
    auto notes = [&p, &Blank](const char* heading, const auto& lines) {
        bool first = true;
        for (const std::string& l : lines) {
            if (Blank(l)) continue;
            if (first) p += std::string("<p><b>") + heading + "</b><br>";
            first = false;
            p += Escape(Trim(l)) + "<br>";
        }
    };
    notes("BAGGAGE", r.baggage);
    notes("DOCUMENTATION", r.documentation);
    notes("RECONFIRMATION", r.reconfirmation);
    if (!store::TrimRight(r.comments).empty())
        p += "<p>" + store::html::EscapeLines(store::TrimRight(r.comments)) + "<p>";
    p += "<p>HAVE A PLEASANT TRIP AND THANK YOU FOR BOOKING WITH<p>";
    p += "<b>" + Escape(Trim(set.agencyName)) + "</b><br>" + Escape(Trim(r.consultant)) + "<br>";
    p += "<b>Tel: </b>" + Escape(Trim(set.agencyPhone)) + "<b>Fax: </b>" +
         Escape(Trim(set.agencyFax));
    p += store::html::kPageEnd;
    return p;
}

// --- calendar --------------------------------------------------------------------------------

namespace {

// "YYYYMMDD" of a date text, "" when it holds no date.
std::string CalendarDate(const std::string& dateText) {
    if (IsBlankText(dateText)) return "";
    const std::int32_t dn = store::DateToDayNumber(dateText);
    const int year = dn / 420, month = (dn % 420) / 32, day = (dn % 420) % 32;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900) return "";
    char out[16];
    std::snprintf(out, sizeof out, "%04d%02d%02d", year, month, day);
    return out;
}

// "HHMM00" of an "hh:mm AM/PM" text, "" when it holds no time.
std::string CalendarTime(const std::string& timeText) {
    const std::string t = FormatTimeEntry(timeText);
    if (t.size() != 8 || t[2] != ':') return "";
    int h = std::stoi(t.substr(0, 2));
    const int m = std::stoi(t.substr(3, 2));
    const bool pm = t.substr(6) == "PM";
    if (h == 12) h = 0;
    if (pm) h += 12;
    char out[16];
    std::snprintf(out, sizeof out, "%02d%02d00", h, m);
    return out;
}

// Text values: backslash, semicolon, comma and line breaks escaped.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : store::Trim(text)) {
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

class Calendar {
  public:
    Calendar(std::int32_t invoiceNo, std::string stamp)
        : m_invoiceNo(invoiceNo), m_stamp(std::move(stamp)) {
        add("BEGIN:VCALENDAR");
        add("VERSION:2.0");
        add("PRODID:-//Orvel for Travel//Itinerary//EN");
        add("CALSCALE:GREGORIAN");
    }
    // A timed event; an end without a time of its own ends where it starts.
    void timed(const std::string& summary, const std::string& location,
               const std::string& startDate, const std::string& startTime,
               const std::string& endDate, const std::string& endTime) {
        const std::string start = CalendarDate(startDate);
        if (start.empty()) return;
        const std::string from = CalendarTime(startTime);
        std::string end = CalendarDate(endDate);
        std::string to = CalendarTime(endTime);
        begin(summary, location);
        if (from.empty()) {
            add("DTSTART;VALUE=DATE:" + start);
        } else {
            add("DTSTART:" + start + "T" + from);
            if (end.empty()) end = start;
            if (!to.empty() && end + to >= start + from) add("DTEND:" + end + "T" + to);
        }
        add("END:VEVENT");
    }
    // An all-day event over the nights from `startDate` to `endDate`.
    void stay(const std::string& summary, const std::string& location, const std::string& startDate,
              const std::string& endDate) {
        const std::string start = CalendarDate(startDate);
        if (start.empty()) return;
        const std::string end = CalendarDate(endDate);
        begin(summary, location);
        add("DTSTART;VALUE=DATE:" + start);
        if (!end.empty() && end > start) add("DTEND;VALUE=DATE:" + end);
        add("END:VEVENT");
    }
    std::string finish() {
        add("END:VCALENDAR");
        return m_out;
    }

  private:
    void begin(const std::string& summary, const std::string& location) {
        add("BEGIN:VEVENT");
        add("UID:itinerary-" + std::to_string(m_invoiceNo) + "-" + std::to_string(++m_events) +
            "@orvel");
        add("DTSTAMP:" + m_stamp);
        add("SUMMARY:" + Escaped(summary));
        if (!Trim(location).empty()) add("LOCATION:" + Escaped(location));
    }
    // Lines longer than 75 octets are folded: CRLF and a space before each further part.
    void add(const std::string& line) {
        std::size_t at = 0;
        std::size_t part = 75;
        while (line.size() - at > part) {
            m_out += line.substr(at, part) + "\r\n ";
            at += part;
            part = 74;
        }
        m_out += line.substr(at) + "\r\n";
    }
    std::int32_t m_invoiceNo;
    std::string m_stamp;
    int m_events = 0;
    std::string m_out;
};

std::string Joined(std::initializer_list<std::string> parts, const char* between) {
    std::string out;
    for (const std::string& p : parts) {
        const std::string t = Trim(p);
        if (t.empty()) continue;
        if (!out.empty()) out += between;
        out += t;
    }
    return out;
}

}  // namespace

std::string ItineraryCalendar(const ItineraryDocument& doc, const store::Clock& clock) {
    const store::ItineraryRecord& r = doc.record;
    const store::CivilDate today = clock.today();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT000000Z", today.year, today.month, today.day);
    Calendar cal(r.invoiceNo, stamp);
    const SegmentTable table = SegmentsOf(r);
    for (std::size_t i = 0; i < table.rows.size(); i += 2) {
        const Segment& dep = table.rows[i];
        if (!dep.inUse()) continue;
        const Segment& arr = table.rows[i + 1];
        const std::string route =
            arr.inUse() ? Trim(dep.city) + " - " + Trim(arr.city) : Trim(dep.city);
        const std::string flight = Joined({dep.carrier, dep.flight}, " ");
        std::string summary = "FLIGHT " + (flight.empty() ? "" : flight + " ") + route;
        if (!IsBlankText(dep.seat)) summary += " SEAT " + Trim(dep.seat);
        cal.timed(summary, dep.city, dep.date, dep.time, arr.inUse() ? arr.date : "",
                  arr.inUse() ? arr.time : "");
    }
    if (!IsBlankText(r.hotelName)) {
        std::string summary = "HOTEL " + Trim(r.hotelName);
        if (!IsBlankText(r.hotelConfirmationNo))
            summary += " CONFIRMATION " + Trim(r.hotelConfirmationNo);
        cal.stay(summary, Joined({r.hotelAddress, r.hotelCity}, ", "), r.hotelArrivalDate,
                 r.hotelDepartureDate);
    }
    for (std::size_t h = 0; h < r.packageHotels.size(); ++h) {
        if (IsBlankText(r.packageHotels[h])) continue;
        cal.stay("HOTEL " + Trim(r.packageHotels[h]), r.destination, r.packageHotelDates[2 * h],
                 r.packageHotelDates[2 * h + 1]);
    }
    if (!IsBlankText(r.carCompany)) {
        std::string summary = "CAR RENTAL " + Trim(r.carCompany);
        if (!IsBlankText(r.carConfirmationNo))
            summary += " CONFIRMATION " + Trim(r.carConfirmationNo);
        cal.timed(summary, Joined({r.pickupLocation, r.carCity}, ", "), r.pickupDate, r.pickupTime,
                  r.dropoffDate, r.dropoffTime);
    }
    return cal.finish();
}

}  // namespace travel
