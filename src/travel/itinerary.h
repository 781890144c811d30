#pragma once

// The itinerary of an invoice (itn.dta): opening it for an invoice, the flight table's entry
// rules, saving it in one commit, printing it on the 60-line page, and its calendar export.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/datastore.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace travel {

inline constexpr const char* kSaveBeforeExitingQuestion = "Save Before Exiting?";
inline constexpr const char* kSaveBeforePrintingMessage = "Save Before Printing";

// A time box on leaving: a trimmed entry of 1 or 2 characters is hours ("9" is 9:00), one of 3
// is h and mm ("540" is 5:40), one of 4 hh and mm ("1540" is 15:40); the result is shown as
// "hh:mm AM/PM" ("03:40 PM"). An entry that cannot be read as a time is returned trimmed, as
// typed; an empty entry stays empty.
std::string FormatTimeEntry(std::string_view typed);

// A whole number typed for a 16-bit field (number of rooms, km/mi included, passengers): the
// value when it fits, none when it does not (the box refuses it instead of storing a wrapped
// number). An empty entry is 0.
std::optional<std::int16_t> Int16Entry(std::string_view typed);

// One row of the flight table. Odd rows (index 0, 2, ...) are departures, even rows arrivals.
struct Segment {
    std::string city, date, time, carrier, flight, seat;
    bool inUse() const;  // its city is not blank
    friend bool operator==(const Segment&, const Segment&) = default;
};

// The flight table with the row that a click moved into the entry boxes.
struct SegmentTable {
    std::array<Segment, store::ItineraryRecord::kSegments> rows;
    int remembered = -1;  // the row taken into the entry boxes, -1 when none

    // Clicking a row: its cells come out (for the entry boxes), the row is emptied and
    // remembered.
    Segment take(int row);
    // "&Add": the cells go into the remembered row, else into the first row without a city; the
    // remembered row is forgotten. False (nothing changes, the caller beeps and keeps the
    // entry boxes) when no row is remembered and every row is in use.
    bool add(const Segment& cells);
};

SegmentTable SegmentsOf(const store::ItineraryRecord& r);
void PutSegments(const SegmentTable& table, store::ItineraryRecord& r);

// What the itinerary screen works on: the record, where it lives, and what it shows from the
// invoice and its client.
struct ItineraryDocument {
    store::ItineraryRecord record;
    int recordNo = 0;        // the record it is written at (add mode: count + 1 at opening)
    bool addMode = true;     // no itinerary of the invoice was on file at opening
    bool saved = false;      // a save succeeded since the screen opened
    std::string clientName;  // the invoice's client name
    std::string email;       // the client's e-mail address
    std::array<std::string, store::InvoiceRecord::kPassengerCount> passengers;
};

// Opens the itinerary of `invoiceNo`: the one on file (edit mode), or a new one with the default
// baggage, documentation and reconfirmation lines and the invoice's and client's numbers (add
// mode). The client name and e-mail address come from the invoice and its client.
ItineraryDocument OpenItinerary(store::DataStore& store, std::int32_t invoiceNo);

// "Sa&ve": writes the record at its record number in one commit; the first save of an
// itinerary in add mode also enters (record number, invoice number) in the itinerary index, so
// a second save writes the same record again. A failure leaves the books and `doc` as they were.
store::Status SaveItinerary(store::DataStore& store, ItineraryDocument& doc);

// The printed itinerary on a 60-line page (agency heading, passengers, then each section whose
// key field is set); the caller opens nothing: this opens and ends the report on `sink`.
store::ReportStatus PrintItinerary(const store::DataStore& store, const ItineraryDocument& doc,
                                   store::ReportSink& sink);

// The itinerary as an HTML page, for "&Email": the sections of the printed page, each only when
// its key field holds text (as on the printed page), in the frame the documents share
// (store/htmlpage.h), every value escaped and the comments' line breaks as "<br>". The heading
// takes the invoice's edit letter and date from the invoice on file.
std::string ItineraryPage(store::DataStore& store, const ItineraryDocument& doc);
// "Itinerary: " and the invoice number.
std::string ItineraryMailSubject(std::int32_t invoiceNo);

// The itinerary as an iCalendar file (RFC 5545, CRLF lines): one event per flight (a departure
// row with the arrival row after it), one all-day event per hotel stay (the hotel booking and
// each package hotel with both dates) and one per car rental. Times are floating local times,
// as typed: the traveller's phone shows them as they stand in the itinerary. `today` stamps
// the events.
std::string ItineraryCalendar(const ItineraryDocument& doc, const store::Clock& clock);

}  // namespace travel
