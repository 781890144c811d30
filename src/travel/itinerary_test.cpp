#include "travel/itinerary.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "store/lookup.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace travel {
namespace {

TEST(ItineraryEntry, TimesAreCompletedAndShownOnTheTwelveHourClock) {
    const std::pair<const char*, const char*> cases[] = {
        {"1540", "03:40 PM"},  {"7", "07:00 AM"},        {"930", "09:30 AM"},
        {"0", "12:00 AM"},     {"12", "12:00 PM"},       {" 2359 ", "11:59 PM"},
        {"15:40", "03:40 PM"}, {"03:40 PM", "03:40 PM"}, {"2400", "2400"},
        {"975", "975"},        {"NOON", "NOON"},         {"", ""},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(FormatTimeEntry(typed), shown) << typed;
}

TEST(ItineraryEntry, SixteenBitFieldsRefuseWhatDoesNotFit) {
    EXPECT_EQ(Int16Entry(""), std::int16_t{0});
    EXPECT_EQ(Int16Entry("32767"), std::int16_t{32767});
    EXPECT_EQ(Int16Entry("-32768"), std::int16_t{-32768});
    EXPECT_FALSE(Int16Entry("32768").has_value());
    EXPECT_FALSE(Int16Entry("70000").has_value());
}

Segment Row(const std::string& city, const std::string& time = "") {
    return {city, "10-03-26", time, "AIR CANADA", "856", "12A"};
}

TEST(ItinerarySegments, TakeAndAddPutTheRowBackAndAFullTableRefuses) {
    SegmentTable t;
    ASSERT_TRUE(t.add(Row("TORONTO")));
    ASSERT_TRUE(t.add(Row("LONDON")));
    EXPECT_EQ(t.rows[1].city, "LONDON");

    // A row clicked and added unchanged comes back to its place.
    const Segment taken = t.take(0);
    EXPECT_FALSE(t.rows[0].inUse());
    EXPECT_EQ(t.remembered, 0);
    ASSERT_TRUE(t.add(taken));
    EXPECT_EQ(t.rows[0], Row("TORONTO"));
    EXPECT_EQ(t.remembered, -1);

    // A new row goes into the first row without a city.
    t.rows[0] = {};
    ASSERT_TRUE(t.add(Row("PARIS")));
    EXPECT_EQ(t.rows[0].city, "PARIS");

    for (int i = 2; i < 20; ++i) ASSERT_TRUE(t.add(Row("CITY" + std::to_string(i))));
    const SegmentTable full = t;
    EXPECT_FALSE(t.add(Row("ONE TOO MANY")));
    EXPECT_EQ(t.rows, full.rows);
    // A remembered row of a full table still takes its cells.
    const Segment cells = t.take(5);
    ASSERT_TRUE(t.add(cells));
    EXPECT_EQ(t.rows, full.rows);
}

class ItineraryBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.agencyStreet = "1 KING STREET";
        s.agencyCity = "TORONTO";
        s.stateCode = "ON";
        s.agencyZip = "M5H 1A1";
        s.agencyPhone = "416 555 0100";
        s.agencyFax = "416 555 0101";
        s.printAgencyOn11 = "Y";
        s.firstStartMark = 365;
        books.writeSettings(s);
        store::DataStore& st = books.open();
        store::testing::SmallBooks(st)
            .client(120, "ADAMS/JOHN", "I",
                    [](store::ClientRecord& c) { c.email = "john@adams.example"; })
            .invoice(1001, "ADAMS", [](store::InvoiceRecord& i) {
                i.clientNo = 120;
                i.invoiceName = "ADAMS/JOHN MR";
                i.passengers[0] = "ADAMS/JOHN MR";
                i.passengers[1] = "ADAMS/MARY MRS";
                i.passengers[4] = "ADAMS/TOM";
            });
    }
    store::DataStore& store() { return *books.store; }
    store::testing::Books books;
};

TEST_F(ItineraryBooks, OpensWithDefaultsSavesOnceIndexedAndReopensForEditing) {
    ItineraryDocument doc = OpenItinerary(store(), 1001);
    EXPECT_TRUE(doc.addMode);
    EXPECT_EQ(doc.recordNo, 1);
    EXPECT_EQ(doc.record.clientNo, 120);
    EXPECT_EQ(doc.clientName, "ADAMS/JOHN MR");
    EXPECT_EQ(doc.email, "john@adams.example");
    EXPECT_EQ(doc.record.baggage[0], "2 PIECES (TOTAL NOT TO EXCEED 44LB/20KG) PER PERSON");
    EXPECT_EQ(doc.record.documentation[1], "TO VERIFY YOUR DEPARTURE TIME, PLEASE CALL  ");
    EXPECT_EQ(doc.record.reconfirmation[0], "AND WHILE IN DESTINATION,");

    doc.record.segmentCities[0] = "TORONTO";
    doc.record.segmentTimes[0] = "03:40 PM";
    // A row with a date and a time but no city is not in use.
    doc.record.segmentDates[3] = "12-03-26";
    doc.record.segmentTimes[3] = "09:00 AM";
    ASSERT_TRUE(SaveItinerary(store(), doc).ok());
    ASSERT_TRUE(SaveItinerary(store(), doc).ok());  // the same record again
    EXPECT_EQ(store().file(store::FileId::Itineraries).count(), 1);
    ASSERT_EQ(store().index(store::IndexKind::Itineraries).numbers.size(), 1u);

    books.open();  // start-up builds the index from the file
    ItineraryDocument again = OpenItinerary(store(), 1001);
    EXPECT_FALSE(again.addMode);
    EXPECT_EQ(again.recordNo, 1);
    EXPECT_EQ(again.record.segmentCities[0], "TORONTO");
    const SegmentTable table = SegmentsOf(again.record);
    EXPECT_EQ(table.rows[0].time, "03:40 PM");
    EXPECT_FALSE(table.rows[3].inUse());
    EXPECT_EQ(table.rows[3].time, "");  // not restored into the table
}

std::string Printed(const store::DataStore& store, const ItineraryDocument& doc) {
    store::CaptureSink sink;
    EXPECT_TRUE(PrintItinerary(store, doc, sink).ok());
    EXPECT_TRUE(sink.ended());
    return sink.text();
}

TEST_F(ItineraryBooks, PrintsTheSectionsThatAreSetAndNoFlightsWithoutAFirstTime) {
    ItineraryDocument doc = OpenItinerary(store(), 1001);
    SegmentTable t;
    t.rows[0] = {"TORONTO", "10-03-26", "03:40 PM", "AIR CANADA", "856", "12A"};
    t.rows[1] = {"LONDON", "11-03-26", "03:30 AM", "AIR CANADA", "856", "12A"};
    t.rows[2] = {"", "12-03-26", "09:00 AM", "GHOST AIR", "1", ""};  // no city
    PutSegments(t, doc.record);
    doc.record.cruiseLine = "HOLLAND AMERICA";
    doc.record.cabinLocation = 2;
    doc.record.comments = "WORD\nSECOND LINE";
    doc.record.consultant = "MARY";

    store::CaptureSink sink;
    ASSERT_TRUE(PrintItinerary(store(), doc, sink).ok());
    const std::string text = sink.text();
    EXPECT_EQ(sink.lineAt(0, 3), std::string(34, ' ') + "GLOBE TRAVEL");
    EXPECT_NE(text.find("    FOR: ADAMS/JOHN MR" + std::string(19, ' ') + "ADAMS/MARY MRS"),
              std::string::npos);
    EXPECT_NE(text.find("    FOR: ADAMS/TOM\n"), std::string::npos);
    EXPECT_NE(text.find("    FLIGHT DETAILS"), std::string::npos);
    EXPECT_NE(
        text.find("    DEP TORONTO" + std::string(13, ' ') + "MAR 10/26  03:40 PM  AIR CANADA"),
        std::string::npos);
    EXPECT_NE(text.find("    ARR LONDON"), std::string::npos);
    EXPECT_EQ(text.find("GHOST AIR"), std::string::npos);
    EXPECT_NE(text.find("    CABIN LOCATION    N/A"), std::string::npos);
    EXPECT_NE(text.find("   WORD\n   SECOND LINE"), std::string::npos);
    EXPECT_NE(text.find("    HAVE A PLEASANT TRIP"), std::string::npos);
    EXPECT_EQ(text.find("HOTEL BOOKING"), std::string::npos);
    EXPECT_EQ(text.find("CAR RENTAL"), std::string::npos);

    // The first row without a time: no flight section, whatever the later rows hold.
    doc.record.segmentTimes[0] = "";
    EXPECT_EQ(Printed(store(), doc).find("FLIGHT DETAILS"), std::string::npos);
}

TEST_F(ItineraryBooks, LongCommentsWrapAndBreakThePageWithEightEmptyLines) {
    ItineraryDocument doc = OpenItinerary(store(), 1001);
    std::string comments;
    for (int i = 0; i < 60; ++i) comments += "LINE" + std::to_string(i) + "\n";
    doc.record.comments = comments;
    store::CaptureSink sink;
    ASSERT_TRUE(PrintItinerary(store(), doc, sink).ok());
    ASSERT_EQ(sink.pages().size(), 2u);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(sink.lineAt(1, p), "") << p;
    EXPECT_NE(sink.lineAt(1, 8), "");

    std::string words;
    for (int i = 0; i < 30; ++i) words += "WORDS ";
    doc.record.comments = words;
    for (const std::string& line : [&] {
             std::vector<std::string> lines;
             std::istringstream in(Printed(store(), doc));
             for (std::string l; std::getline(in, l);) lines.push_back(l);
             return lines;
         }()) {
        EXPECT_LE(line.size(), 80u);
        if (line.rfind("   WORDS", 0) == 0) {
            EXPECT_LE(line.size(), 70u) << line;
        }
    }
}

// The calendar read back: each event's properties by name, lines unfolded.
std::vector<std::map<std::string, std::string>> Events(const std::string& ics) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < ics.size()) {
        const std::size_t end = ics.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CRLF";
        if (end == std::string::npos) break;
        std::string line = ics.substr(at, end - at);
        if (!line.empty() && line[0] == ' ' && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.push_back(line);
        }
        at = end + 2;
    }
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    std::vector<std::map<std::string, std::string>> events;
    bool inEvent = false;
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), 200u);
        if (l == "BEGIN:VEVENT") {
            events.emplace_back();
            inEvent = true;
        } else if (l == "END:VEVENT") {
            inEvent = false;
        } else if (inEvent) {
            const std::size_t colon = l.find(':');
            events.back()[l.substr(0, colon)] = l.substr(colon + 1);
        }
    }
    return events;
}

TEST_F(ItineraryBooks, CalendarOfATwoFlightTripWithAHotelReadsBack) {
    ItineraryDocument doc = OpenItinerary(store(), 1001);
    SegmentTable t;
    t.rows[0] = {"TORONTO", "10-03-26", "03:40 PM", "AIR CANADA", "856", "12A"};
    t.rows[1] = {"LONDON", "11-03-26", "03:30 AM", "", "", ""};
    t.rows[2] = {"LONDON", "20-03-26", "10:15 AM", "AIR CANADA", "857", ""};
    t.rows[3] = {"TORONTO", "20-03-26", "12:50 PM", "", "", ""};
    PutSegments(t, doc.record);
    doc.record.hotelName = "SAVOY; STRAND";
    doc.record.hotelCity = "LONDON";
    doc.record.hotelConfirmationNo = "C123";
    doc.record.hotelArrivalDate = "11-03-26";
    doc.record.hotelDepartureDate = "20-03-26";

    const auto events = Events(ItineraryCalendar(doc, store().clock()));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].at("SUMMARY"), "FLIGHT AIR CANADA 856 TORONTO - LONDON SEAT 12A");
    EXPECT_EQ(events[0].at("DTSTART"), "20260310T154000");
    EXPECT_EQ(events[0].at("DTEND"), "20260311T033000");
    EXPECT_EQ(events[0].at("LOCATION"), "TORONTO");
    EXPECT_EQ(events[1].at("DTSTART"), "20260320T101500");
    EXPECT_EQ(events[1].at("DTEND"), "20260320T125000");
    EXPECT_EQ(events[2].at("SUMMARY"), "HOTEL SAVOY\\; STRAND CONFIRMATION C123");
    EXPECT_EQ(events[2].at("DTSTART;VALUE=DATE"), "20260311");
    EXPECT_EQ(events[2].at("DTEND;VALUE=DATE"), "20260320");
    EXPECT_EQ(events[2].at("LOCATION"), "LONDON");
    for (const auto& e : events) {
        EXPECT_EQ(e.at("DTSTAMP"), "20260115T000000Z");
        EXPECT_EQ(e.count("UID"), 1u);
    }
    EXPECT_NE(events[0].at("UID"), events[1].at("UID"));
}

}  // namespace
}  // namespace travel

namespace travel {
namespace {

TEST_F(ItineraryBooks, PageHoldsOnlyTheSectionsThatAreSetEveryValueEscaped) {
    ItineraryDocument doc = OpenItinerary(store(), 1001);
    SegmentTable t;
    t.rows[0] = {"TORONTO", "10-03-26", "03:40 PM", "AIR <CANADA>", "856", "12A"};
    t.rows[1] = {"LONDON", "11-03-26", "03:30 AM", "AIR <CANADA>", "856", "12A"};
    PutSegments(t, doc.record);
    doc.record.comments = "BRING <PASSPORTS> & VISAS\nSECOND LINE";
    doc.record.consultant = "MARY";
    const std::string page = ItineraryPage(store(), doc);
    EXPECT_EQ(page.rfind("<html><head><title>Itinerary</title></head><basefont face =\"arial\" "
                         "size = \"2\"><body bgcolor=\"#ffffff\" text=",
                         0),
              0u);
    EXPECT_NE(page.find("GLOBE TRAVEL&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;ITINERARY: 1001</font>"),
              std::string::npos);
    EXPECT_NE(page.find("<b>FOR: ADAMS/JOHN MR&nbsp;"), std::string::npos);
    EXPECT_NE(page.find("ADAMS/JOHN MR  ADAMS/MARY MRS"), std::string::npos);
    EXPECT_NE(page.find("ADAMS/TOM"), std::string::npos);
    EXPECT_NE(page.find("<b>FLIGHT DETAILS</b><br>"), std::string::npos);
    EXPECT_NE(page.find("AIR &lt;CANADA&gt;"), std::string::npos);
    EXPECT_EQ(page.find("AIR <CANADA>"), std::string::npos);
    // The default detail lines of a new itinerary are there; no cruise, package, hotel or car.
    EXPECT_NE(page.find("<p><b>BAGGAGE</b><br>"), std::string::npos);
    for (const char* absent : {"CRUISE DETAILS", "TOUR COMPANY", "HOTEL BOOKING", "CAR RENTAL"}) {
        EXPECT_EQ(page.find(absent), std::string::npos) << absent;
    }
    EXPECT_NE(page.find("<p>BRING &lt;PASSPORTS&gt; &amp; VISAS<br>\r\nSECOND LINE<p>"),
              std::string::npos);
    EXPECT_NE(page.find("HAVE A PLEASANT TRIP AND THANK YOU FOR BOOKING WITH<p><b>GLOBE "
                        "TRAVEL</b><br>MARY<br><b>Tel: </b>416 555 0100<b>Fax: </b>416 555 0101"
                        "</body></html>"),
              std::string::npos)
        << page;

    doc.record.hotelName = "HOTEL DU LAC";
    doc.record.carCompany = "HERTZ";
    const std::string more = ItineraryPage(store(), doc);
    EXPECT_NE(more.find("<p><b>HOTEL BOOKING</b><br>"), std::string::npos);
    EXPECT_NE(more.find("<p><b>CAR RENTAL</b><br>"), std::string::npos);
    EXPECT_EQ(ItineraryMailSubject(1001), "Itinerary: 1001");
}

}  // namespace
}  // namespace travel
