// Travel documents end to end: the itinerary from "Itinerar&y", the service voucher from
// "&Voucher" and the client profile from the Client Record screen and from the invoice screen,
// each a session on books written before the program starts, with itn.dta, vcd.dta, vcr.dta,
// pro.dta and pyd.dta read back from the files afterwards.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/testing/programdriver.h"
#include "store/coding.h"
#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/profilerecord.h"
#include "store/records/supplierrecord.h"
#include "store/records/voucherrecord.h"
#include "travel/screens/itineraryscreen.h"
#include "travel/screens/voucherscreen.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;

// Books with the individual client 100 (the first client number), the corporate client 120
// with its invoice 1001 and three stored passengers, and the hotel supplier 300 paying 10%.
class TravelProgram : public app::testing::ProgramDriver {
  public:
    explicit TravelProgram(bool corporateProfiles = true) {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        writeSettings(s);
        store::ClientRecord c;
        c.clientNo = 100;
        c.name = "FIRST/CLIENT";
        c.clientClass = "I";
        append("rcv.dta", c);
        c.clientNo = 120;
        c.name = "ACME CORPORATION";
        c.clientClass = "C";
        c.email = "travel@acme.example";
        append("rcv.dta", c);
        store::SupplierRecord sup;
        sup.supplierNo = 300;
        sup.name = "HOTEL DU LAC";
        sup.city = "GENEVA";
        sup.supplierClass = "H";
        sup.foreignCurrency = "N";
        sup.commissionRate = 0.1f;
        append("pyb.dta", sup);
        store::InvoiceRecord inv;
        inv.invoiceNo = 1001;
        inv.clientNo = 120;
        inv.invoiceName = "ACME CORPORATION";
        inv.passengers[0] = "SMITH/ANNA";
        append("inv.dta", inv);
        if (corporateProfiles) {
            for (const char* name : {"SMITH/ANNA", "JONES/BOB", "LEE/CHO"}) {
                store::ProfileRecord p;
                p.profileNo = 120;
                p.passengerName = name;
                append("pro.dta", p);
            }
        }
    }

    template <class R>
    void append(const char* name, const R& r) {
        store::RecordFile f;
        ASSERT_TRUE(f.open(file(name), R::kLength).ok());
        ASSERT_TRUE(f.appendRecord(r).ok());
    }

    // Runs `session` on the screen a command opens (its object name `screen`) and closes it.
    void session(const std::function<void()>& command, const char* screen,
                 const std::function<void(QDialog*)>& run) {
        bool opened = false;
        onNextDialog([&](QDialog* dialog) {
            if (dialog->objectName() != QString::fromLatin1(screen)) {
                ADD_FAILURE() << "opened " << dialog->objectName().toStdString();
                dialog->reject();
                return;
            }
            opened = true;
            run(dialog);
            if (dialog->isVisible()) leaveScreen("E&xit");
        });
        command();
        EXPECT_TRUE(opened) << screen;
        settle();
    }

    // The screen as a user sees it, when ORVEL_SCREENSHOTS names a folder (docs/screens).
    void screenshot(QWidget* screen, const char* name) {
        const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
        if (dir.isEmpty()) return;
        EXPECT_TRUE(screen->grab().save(dir + "/" + name));
    }

    // Every control of the screen that takes the focus has a name, and no two share one.
    void expectNamedControls(QWidget* screen) {
        std::map<QString, int> names;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || w->focusProxy()) continue;
            // A combo box's own line edit and a table's viewport are parts of their control.
            if (qobject_cast<QComboBox*>(w->parentWidget()) ||
                qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
                continue;
            if (qobject_cast<QTabBar*>(w)) continue;
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
            if (!w->accessibleName().isEmpty()) ++names[w->accessibleName()];
        }
        for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name.toStdString();
    }

    void clickCell(const char* table, int row) {
        auto* view = find<QTableWidget>(QString::fromLatin1(table));
        ASSERT_NE(view, nullptr);
        activate(view->window());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualItemRect(view->item(row, 1)).center());
    }
    // A button found by its name (several share the caption "Add" or "Del").
    void pressNamed(const char* name) {
        auto* button = find<QPushButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        activate(button->window());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void clickLine(const char* list, int row) {
        auto* view = find<QListWidget>(QString::fromLatin1(list));
        ASSERT_TRUE(view && row < view->count()) << list;
        activate(view->window());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualItemRect(view->item(row)).center());
    }
    QString cell(int row, int column) {
        auto* view = find<QTableWidget>(QStringLiteral("Segments"));
        return view && view->item(row, column) ? view->item(row, column)->text() : QString();
    }
    void segment(const char* city, const char* date, const char* time, const char* carrier = "",
                 const char* flight = "") {
        enter("Flight City", city);
        enter("Flight Date", date);
        enter("Flight Time", time);
        enter("Carrier", carrier);
        enter("Flt", flight);
        press("&Add");
    }
    store::Bytes bytes(const char* name) const {
        store::Bytes b;
        EXPECT_TRUE(store::ReadWholeFile(file(name), b).ok()) << name;
        return b;
    }
};

// The calendar file's events, each property by name (lines unfolded).
std::vector<std::map<std::string, std::string>> CalendarEvents(const std::string& ics) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < ics.size();) {
        const std::size_t end = ics.find("\r\n", at);
        if (end == std::string::npos) break;
        const std::string line = ics.substr(at, end - at);
        if (!line.empty() && line[0] == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
        at = end + 2;
    }
    std::vector<std::map<std::string, std::string>> events;
    for (const std::string& l : lines) {
        if (l == "BEGIN:VEVENT")
            events.emplace_back();
        else if (l != "END:VEVENT" && !events.empty() && l.find(':') != std::string::npos &&
                 l.rfind("END:", 0) != 0)
            events.back()[l.substr(0, l.find(':'))] = l.substr(l.find(':') + 1);
    }
    return events;
}

// The itinerary of invoice 1001: times completed on leaving their box, a clicked row put back
// unchanged by "&Add", a 16-bit field refusing what does not fit, a full table beeping on
// "&Add", the save, the printed pages, the PDF and the calendar of a two-flight trip with a
// hotel; then itn.dta read back and the itinerary reopened for editing.
TEST(Itinerary, TypedSavedPrintedAndExported) {
    TravelProgram run;
    ASSERT_TRUE(run.start());
    run.type("Invoice", "1005");  // no such invoice
    run.expectBox("Unable To Locate!", "Attention", Icon::Warning);
    run.leave();
    run.expectBox("Select An Invoice!", "Attention", Icon::Warning);
    run.press("Itinerar&y");
    EXPECT_EQ(run.pendingBoxes(), 0);
    run.type("Invoice", "1001");
    run.leave();
    const std::string ics = run.file("trip.ics");
    const std::string pdf = run.file("trip.pdf");
    run.session([&] { run.press("Itinerar&y"); }, "Itinerary",
                [&](QDialog* dialog) {
                    auto* screen = qobject_cast<travel::screens::ItineraryScreen*>(dialog);
                    ASSERT_NE(screen, nullptr);
                    screen->setSinkFactory(run.printouts().factory());
                    EXPECT_EQ(run.text("Client Name"), "ACME CORPORATION");
                    EXPECT_EQ(run.text("Email"), "travel@acme.example");
                    run.expectBox("Save Before Printing", "Attention", Icon::Warning);
                    run.press("&Print");
                    EXPECT_EQ(run.printouts().count(), 0);

                    // 1540, 7 and 930 in a time box.
                    const std::pair<const char*, const char*> times[] = {
                        {"1540", "03:40 PM"}, {"7", "07:00 AM"}, {"930", "09:30 AM"}};
                    for (const auto& [typed, shown] : times) {
                        run.enter("Flight Time", typed);
                        EXPECT_EQ(run.text("Flight Time"), shown) << typed;
                    }
                    run.segment("TORONTO", "10MAR26", "1540", "AIR CANADA", "856");
                    run.segment("LONDON", "11MAR26", "330");
                    run.segment("LONDON", "20MAR26", "1015", "AIR CANADA", "857");
                    run.segment("TORONTO", "20MAR26", "1250");
                    // A row with a date and a time but no city.
                    run.segment("", "12MAR26", "900", "GHOST AIR");
                    EXPECT_EQ(run.cell(0, 0), "DEP");
                    EXPECT_EQ(run.cell(1, 1), "LONDON");
                    EXPECT_EQ(run.cell(3, 3), "12:50 PM");
                    // A row clicked and added without a change is put back as it was.
                    run.clickCell("Segments", 1);
                    EXPECT_EQ(run.cell(1, 1), "");
                    EXPECT_EQ(run.text("Flight City"), "LONDON");
                    run.press("&Add");
                    EXPECT_EQ(run.cell(1, 1), "LONDON");
                    EXPECT_EQ(run.cell(1, 3), "03:30 AM");
                    EXPECT_EQ(run.cell(2, 1), "LONDON");

                    run.enter("Hotel Name", "SAVOY");
                    run.enter("Arrival", "11MAR26");
                    run.enter("Departure", "20MAR26");
                    const int beeps = run.beeps();
                    run.enter("# Rooms", "70000");  // does not fit the 16-bit field
                    EXPECT_EQ(run.beeps(), beeps + 1);
                    EXPECT_EQ(run.text("# Rooms"), "");
                    run.enter("# Rooms", "2");
                    run.enter("Consultant", "MARY");
                    run.press("Sa&ve");
                    EXPECT_EQ(run.pendingBoxes(), 0);

                    screen->setFileChooser([&](const QString& caption, const QString&) {
                        return QString::fromStdString(caption.contains("PDF") ? pdf : ics);
                    });
                    run.press("iCa&lendar File");
                    run.press("Save as P&DF");
                    run.press("&Print");
                    run.find<QTabWidget>("Itinerary Sections")->setCurrentIndex(0);
                    run.screenshot(dialog, "itinerary.png");

                    // Sixteen more rows fill the table; one more beeps and stays in the boxes.
                    for (int i = 0; i < 16; ++i)
                        run.segment(("CITY " + std::to_string(i)).c_str(), "", "");
                    const int before = run.beeps();
                    run.enter("Flight City", "ONE TOO MANY");
                    run.press("&Add");
                    EXPECT_EQ(run.beeps(), before + 1);
                    EXPECT_EQ(run.text("Flight City"), "ONE TOO MANY");
                    EXPECT_EQ(run.cell(19, 1), "CITY 15");
                });

    // The calendar of the two flights and the hotel stay, read back.
    QFile calendar(QString::fromStdString(ics));
    ASSERT_TRUE(calendar.open(QIODevice::ReadOnly));
    const auto events = CalendarEvents(calendar.readAll().toStdString());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].at("SUMMARY"), "FLIGHT AIR CANADA 856 TORONTO - LONDON");
    EXPECT_EQ(events[0].at("DTSTART"), "20260310T154000");
    EXPECT_EQ(events[0].at("DTEND"), "20260311T033000");
    EXPECT_EQ(events[1].at("DTSTART"), "20260320T101500");
    EXPECT_EQ(events[1].at("DTEND"), "20260320T125000");
    EXPECT_EQ(events[2].at("SUMMARY"), "HOTEL SAVOY");
    EXPECT_EQ(events[2].at("DTSTART;VALUE=DATE"), "20260311");
    EXPECT_EQ(events[2].at("DTEND;VALUE=DATE"), "20260320");
    QFile printed(QString::fromStdString(pdf));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");

    ASSERT_EQ(run.printouts().count(), 1);
    const std::string text = run.printouts().document(0).text();
    EXPECT_NE(text.find("FLIGHT DETAILS"), std::string::npos);
    EXPECT_NE(text.find("    DEP TORONTO"), std::string::npos);
    EXPECT_NE(text.find("HOTEL BOOKING"), std::string::npos);
    EXPECT_NE(text.find("# OF ROOMS     2"), std::string::npos);
    EXPECT_EQ(text.find("GHOST AIR"), std::string::npos);  // the row without a city

    // The save wrote the four rows and the hotel; the rows typed after it were not saved.
    const auto itineraries = run.records<store::ItineraryRecord>("itn.dta");
    ASSERT_EQ(itineraries.size(), 1u);
    const store::ItineraryRecord& r = itineraries[0];
    EXPECT_EQ(r.invoiceNo, 1001);
    EXPECT_EQ(r.clientNo, 120);
    EXPECT_EQ(r.segmentCities[0], "TORONTO");
    EXPECT_EQ(r.segmentTimes[0], "03:40 PM");
    EXPECT_EQ(r.segmentDates[1], "11-03-26");
    EXPECT_EQ(r.segmentCities[4], "");
    EXPECT_EQ(r.segmentCarriers[4], "GHOST AIR");  // kept in the record, never shown
    EXPECT_EQ(r.numberOfRooms, 2);
    EXPECT_EQ(r.consultant, "MARY");
    EXPECT_EQ(r.baggage[0], "2 PIECES (TOTAL NOT TO EXCEED 44LB/20KG) PER PERSON");

    // Opened again, it is the itinerary on file: the rows without a city stay empty.
    run.session([&] { run.press("Itinerar&y"); }, "Itinerary",
                [&](QDialog* dialog) {
                    qobject_cast<travel::screens::ItineraryScreen*>(dialog)->setSinkFactory(
                        run.printouts().factory());
                    EXPECT_EQ(run.cell(3, 1), "TORONTO");
                    // The row without a city is not restored into the table.
                    EXPECT_EQ(run.cell(4, 1), "");
                    EXPECT_EQ(run.cell(4, 2), "");
                    EXPECT_EQ(run.cell(4, 3), "");
                    EXPECT_EQ(run.text("Hotel Name"), "SAVOY");
                    EXPECT_EQ(run.text("# Rooms"), "2");
                    // Without a time in the first row no flight is printed; cabin "N/A" is.
                    run.clickCell("Segments", 0);
                    run.enter("Flight Time", "");
                    run.press("&Add");
                    run.enter("Cruise Line", "HOLLAND AMERICA");
                    run.choose("Cabin", "N/A");
                    run.press("Sa&ve");
                    run.press("&Print");
                });
    const auto again = run.records<store::ItineraryRecord>("itn.dta");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].segmentTimes[0], "");
    EXPECT_EQ(again[0].segmentTimes[2], "10:15 AM");
    EXPECT_EQ(again[0].cabinLocation, 2);
    ASSERT_EQ(run.printouts().count(), 2);
    const std::string second = run.printouts().document(1).text();
    EXPECT_EQ(second.find("FLIGHT DETAILS"), std::string::npos);
    EXPECT_EQ(second.find("10:15 AM"), std::string::npos);
    EXPECT_NE(second.find("    CABIN LOCATION    N/A"), std::string::npos);
}

// The first voucher of the books is number 1; a pick list of 26 entries keeps no 27th; pax that
// do not fit refused; the save, "&Income" twice, "&Delete " without a line and the print.
TEST(ServiceVoucher, NumberedListedHandedToIncomeAndDeleted) {
    TravelProgram run;
    {
        store::VoucherTextRecord texts;
        for (int i = 0; i < 26; ++i)
            texts.extras[static_cast<std::size_t>(i)] = "EXTRA " + std::to_string(i + 1);
        run.append("vcr.dta", texts);
    }
    ASSERT_TRUE(run.start());
    run.type("Client", "120");
    run.leave();
    run.type("Invoice", "1001");
    run.leave();
    const store::Bytes textsBefore = run.bytes("vcr.dta");
    run.session([&] { run.press("&Voucher"); }, "Service Voucher",
                [&](QDialog* dialog) {
                    auto* screen = qobject_cast<travel::screens::VoucherScreen*>(dialog);
                    ASSERT_NE(screen, nullptr);
                    screen->setSinkFactory(run.printouts().factory());
                    EXPECT_EQ(run.text("Voucher"), "1");
                    EXPECT_EQ(run.text("Reference"), "1001");

                    run.type("Extras", "ONE MORE");
                    int beeps = run.beeps();
                    run.pressNamed("Add Extras");
                    EXPECT_EQ(run.beeps(), beeps + 1);
                    EXPECT_EQ(run.bytes("vcr.dta"), textsBefore);
                    EXPECT_EQ(run.find<QComboBox>("Extras")->count(), 26);

                    run.type("Service 1", "BED AND BREAKFAST");
                    run.pressNamed("Add Service 1");
                    EXPECT_EQ(run.find<QComboBox>("Service 1")->count(), 1);
                    run.choose("Service 1", "BED AND BREAKFAST");
                    run.choose("Extras", "EXTRA 3");

                    run.enter("Supplier", "300");
                    run.enter("Price", "125.50");
                    run.enter("Total", "251");
                    run.enter("Tax", "10");
                    beeps = run.beeps();
                    run.enter("Pax", "40000");
                    EXPECT_EQ(run.beeps(), beeps + 1);
                    run.enter("Pax", "2");
                    run.enter("Client", "SMITH/ANNA");
                    run.press("&Save");
                    EXPECT_EQ(run.pendingBoxes(), 0);
                    EXPECT_TRUE(screen->isSaved());
                    ASSERT_EQ(run.find<QListWidget>("Vouchers")->count(), 1);

                    for (int i = 0; i < 2; ++i) {
                        run.expectBox("Add to Misc. Income Register?", "Attention", Icon::Question,
                                      Answer::Yes);
                        run.press("&Income");
                    }
                    run.find<QListWidget>("Vouchers")->clearSelection();
                    run.expectBox("Delete voucher?", "Attention", Icon::Error, Answer::Yes);
                    run.press("&Delete");
                    EXPECT_EQ(run.find<QListWidget>("Vouchers")->count(), 1);
                    run.press("&Print");
                    run.screenshot(dialog, "service-voucher.png");

                    // The first line of the list loads its voucher; an edit saved by clicking it
                    // again.
                    run.press("&Clear");
                    EXPECT_EQ(run.text("Voucher"), "2");
                    EXPECT_FALSE(screen->isSaved());
                    run.clickLine("Vouchers", 0);
                    EXPECT_TRUE(screen->isSaved());
                    EXPECT_EQ(run.text("Voucher"), "1");
                    EXPECT_EQ(run.text("Client"), "SMITH/ANNA");
                    EXPECT_EQ(run.find<QComboBox>("Extras")->currentText(), "EXTRA 3");
                    run.enter("Supplier Ref.", "HDL-77");
                    run.enter("Price", "0");  // a price of 0 keeps the stored one
                    run.expectBox("Save Edit?", "Attention", Icon::Question, Answer::Yes);
                    run.clickLine("Vouchers", 0);
                });

    const auto vouchers = run.records<store::VoucherRecord>("vcd.dta");
    ASSERT_EQ(vouchers.size(), 1u);
    EXPECT_EQ(vouchers[0].voucherNo, 1);
    EXPECT_EQ(vouchers[0].invoiceNo, 1001);
    EXPECT_EQ(vouchers[0].supplierName, "HOTEL DU LAC");
    EXPECT_EQ(vouchers[0].passengers, 2);
    EXPECT_EQ(vouchers[0].serviceChoice1, 0);
    EXPECT_EQ(vouchers[0].extrasChoice, 2);
    EXPECT_EQ(vouchers[0].company, "ACME CORPORATION");
    EXPECT_EQ(vouchers[0].supplierReference, "HDL-77");
    EXPECT_EQ(vouchers[0].price, 125.5f);
    EXPECT_EQ(run.bytes("vcd.bak").size(), store::VoucherRecord::kLength);
    const auto texts = run.records<store::VoucherTextRecord>("vcr.dta");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].lastVoucherNo, 1);
    EXPECT_EQ(texts[0].extras[25], "EXTRA 26");
    EXPECT_EQ(texts[0].serviceList1[0], "BED AND BREAKFAST");

    const auto payables = run.records<store::PayableRecord>("pyd.dta");
    ASSERT_EQ(payables.size(), 2u);
    for (const store::PayableRecord& p : payables) {
        EXPECT_EQ(p.reference, "MSC INCOME");
        EXPECT_NEAR(p.amount, 25.1, 1e-4);
        EXPECT_NEAR(p.commission, 24.1, 1e-4);
        EXPECT_EQ(p.status, "M");
        EXPECT_EQ(p.invoiceNo, 1001);
        EXPECT_EQ(p.clientNo, 120);
        EXPECT_EQ(p.supplierName, "300 HOTEL DU LAC");
    }
    ASSERT_EQ(run.printouts().count(), 1);
    EXPECT_EQ(run.printouts().document(0).lineAt(0, 13).substr(47), "BED AND BREAKFAST");
    EXPECT_EQ(run.printouts().document(0).lineAt(0, 17).substr(3, 16), "Extras : EXTRA 3");
}

// The corporate client's profiles from the Client Record screen: three passengers listed, none
// chosen; one chosen and saved in place; a new passenger whose ninth frequent-flyer number is
// refused; then one deleted.
TEST(ClientProfile, CorporatePassengersFromTheClientRecord) {
    TravelProgram run;
    ASSERT_TRUE(run.start());
    run.session([&] { run.chooseMenu("&Client  > &Edit Client"); }, "Client Record",
                [&](QDialog*) {
                    run.enter("Client /Agent", "120");
                    run.session([&] { run.press("&Profile"); }, "Client Profile",
                                [&](QDialog* dialog) {
                                    auto* passengers = run.find<QComboBox>("Passenger");
                                    ASSERT_NE(passengers, nullptr);
                                    ASSERT_EQ(passengers->count(), 3);
                                    EXPECT_EQ(passengers->itemText(0), "    1  SMITH/ANNA");
                                    EXPECT_EQ(passengers->currentIndex(), -1);
                                    EXPECT_EQ(run.text("Client Class"), "C");

                                    run.choose("Passenger", "    2  JONES/BOB");
                                    run.enter("Passport No.", "P123");
                                    run.type("Frequent Flyer", "AC 555");
                                    run.pressNamed("Add Frequent Flyer");
                                    run.press("Sa&ve");
                                    EXPECT_EQ(run.pendingBoxes(), 0);

                                    run.type("Passenger", "NEW/PASSENGER");
                                    run.pressNamed("Add Passenger");
                                    for (int i = 1; i <= 8; ++i) {
                                        run.type("Frequent Flyer", QString("FF %1").arg(i));
                                        run.pressNamed("Add Frequent Flyer");
                                    }
                                    const int beeps = run.beeps();
                                    run.type("Frequent Flyer", "FF 9");
                                    run.pressNamed("Add Frequent Flyer");
                                    EXPECT_EQ(run.beeps(), beeps + 1);
                                    run.screenshot(dialog, "client-profile.png");
                                    run.press("Sa&ve");

                                    run.choose("Passenger", "    1  SMITH/ANNA");
                                    run.expectBox("Delete Preferences?", "Attention", Icon::Error,
                                                  Answer::Yes);
                                    run.press("&Delete");
                                    EXPECT_EQ(passengers->count(), 3);
                                });
                });
    const auto profiles = run.records<store::ProfileRecord>("pro.dta");
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[0].passengerName, "JONES/BOB");  // saved in place, without "    2  "
    EXPECT_EQ(profiles[0].passportNo, "P123");
    EXPECT_EQ(profiles[0].frequentFlyerNos[0], "AC 555");
    EXPECT_EQ(profiles[1].passengerName, "LEE/CHO");
    EXPECT_EQ(profiles[2].passengerName, "NEW/PASSENGER");
    EXPECT_EQ(profiles[2].profileNo, 120);
    EXPECT_EQ(profiles[2].frequentFlyerNos[7], "FF 8");
    EXPECT_EQ(run.bytes("pro.bak").size(), 4 * store::ProfileRecord::kLength);
}

// Client 100 from the invoice screen: its name starts a profile, which is saved; opened again
// it is shown, a card chosen in it goes to the invoice screen, and deleting it, the last
// profile of the books, leaves an empty pro.dta.
TEST(ClientProfile, TheFirstClientFromTheInvoiceScreen) {
    TravelProgram run(/*corporateProfiles=*/false);
    ASSERT_TRUE(run.start());
    run.type("Client", "100");
    run.leave();
    run.session([&] { run.press("Profile"); }, "Client Profile",
                [&](QDialog*) {
                    EXPECT_EQ(run.find<QComboBox>("Passenger")->currentText(), "FIRST/CLIENT");
                    run.type("Credit Cards", "VISA 4111");
                    run.pressNamed("Add Credit Cards");
                    run.press("Sa&ve");
                });
    ASSERT_EQ(run.records<store::ProfileRecord>("pro.dta").size(), 1u);
    EXPECT_EQ(run.records<store::ProfileRecord>("pro.dta")[0].creditCards[0], "VISA 4111");
    run.session([&] { run.press("Profile"); }, "Client Profile",
                [&](QDialog*) {
                    EXPECT_EQ(run.find<QComboBox>("Passenger")->currentText(),
                              "    1  FIRST/CLIENT");
                    EXPECT_EQ(run.find<QComboBox>("Credit Cards")->currentText(), "VISA 4111");
                    // Leaving the card list hands its card to the invoice screen.
                    run.find<QComboBox>("Credit Cards")->setFocus();
                    run.leave();
                    run.expectBox("Delete Preferences?", "Attention", Icon::Error, Answer::Yes);
                    run.press("&Delete");
                });
    EXPECT_EQ(run.text("Credit Card No."), "VISA 4111");
    EXPECT_TRUE(run.bytes("pro.dta").empty());
}

}  // namespace
}  // namespace app
