#include "travel/screens/itineraryscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "store/coding.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/recordfile.h"
#include "store/records/invoicerecord.h"
#include "travel/screens/screentext.h"
#include "travel/screens/travelscreens.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/printersink.h"

namespace travel::screens {

namespace {

constexpr int kCommentsLength = 935;
const char* const kColumns[] = {" City", " Date", " Time", " Carrier", " Flt", " Seat"};

// The font of the printed itinerary: the settings' 11-inch font, "Courier New" when none is set.
QFont ItineraryFont(const store::SettingsRecord& settings) {
    const std::string name = store::Trim(settings.font11);
    return QFont(L1(name.empty() ? "Courier New" : name), 12);
}

}  // namespace

ItineraryScreen::ItineraryScreen(store::DataStore& store, std::int32_t invoiceNo, QWidget* parent,
                                 const ui::MailSenderFactory& senders)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Itinerary "));
    setObjectName(QStringLiteral("Itinerary"));
    setHelpTopic(kItineraryHelpTopic);
    m_sinkFactory = [this] {
        auto sink = std::make_unique<ui::PrinterSink>(m_store.messages(), this);
        sink->setFormFont(ItineraryFont(m_store.settings));
        return std::unique_ptr<store::ReportSink>(std::move(sink));
    };
    m_pdfSinkFactory = [this](const QString& path) {
        auto sink = std::make_unique<ui::PrinterSink>(m_store.messages(), this);
        sink->setFormFont(ItineraryFont(m_store.settings));
        sink->setPdfOutput(path);
        return std::unique_ptr<store::ReportSink>(std::move(sink));
    };
    m_chooseFile = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, QString(), filter);
    };
    m_mail = new ui::MailLink(store, senders, this);
    build();
    m_doc = travel::OpenItinerary(m_store, invoiceNo);
    m_table = SegmentsOf(m_doc.record);
    showDocument();
}

ui::EntryBox* ItineraryScreen::addText(QGridLayout* grid, int row, int column,
                                       const QString& caption, int width, Field field,
                                       const QString& name) {
    auto* box = new ui::EntryBox(0, width);
    if (!caption.isEmpty())
        ui::AddLabelled(grid, row, column, caption, box);
    else
        grid->addWidget(box, row, column + 1);
    if (!name.isEmpty()) ui::SetAccessibleName(box, name);
    if (field) m_texts.push_back({box, std::move(field)});
    return box;
}

ui::EntryBox* ItineraryScreen::addDate(QGridLayout* grid, int row, int column,
                                       const QString& caption, Field field, const QString& name) {
    auto* box = new ui::DateBox(m_store.clock());
    if (!caption.isEmpty())
        ui::AddLabelled(grid, row, column, caption, box);
    else
        grid->addWidget(box, row, column + 1);
    if (!name.isEmpty()) ui::SetAccessibleName(box, name);
    m_texts.push_back({box, std::move(field)});
    return box;
}

QComboBox* ItineraryScreen::addChoice(QGridLayout* grid, int row, int column,
                                      const QString& caption, const QStringList& choices,
                                      std::int16_t store::ItineraryRecord::*field) {
    auto* box = new QComboBox;
    box->addItems(choices);
    ui::AddLabelled(grid, row, column, caption, box);
    m_choices.push_back({box, field});
    return box;
}

QWidget* ItineraryScreen::buildFlightTab() {
    auto* page = new QWidget;
    m_grid = new QTableWidget(static_cast<int>(store::ItineraryRecord::kSegments), 7, page);
    QStringList headers{QString()};
    for (const char* c : kColumns) headers << QString::fromLatin1(c);
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    ui::SetAccessibleName(m_grid, QStringLiteral("Segments"));
    setTip(m_grid, QStringLiteral(" Click a row to select for editing."));

    auto* entry = new QGridLayout;
    const int widths[] = {15, 8, 8, 14, 4, 4};
    for (int i = 0; i < 6; ++i) {
        ui::EntryBox* box = i == 1 ? static_cast<ui::EntryBox*>(new ui::DateBox(m_store.clock()))
                                   : new ui::EntryBox(0, widths[i]);
        m_cells[static_cast<std::size_t>(i)] = box;
        QLabel* label = ui::MakeLabel(QString::fromLatin1(kColumns[i]).trimmed(), box);
        entry->addWidget(label, 0, i);
        entry->addWidget(box, 1, i);
    }
    // The flight boxes share their captions with boxes of the other tabs: their names say so.
    const char* names[] = {"Flight City", "Flight Date", "Flight Time", "Carrier", "Flt", "Seat"};
    for (int i = 0; i < 6; ++i)
        ui::SetAccessibleName(m_cells[static_cast<std::size_t>(i)], QString::fromLatin1(names[i]));
    m_add = ui::MakeCommandButton(QStringLiteral("&Add"));
    entry->addWidget(m_add, 1, 6);
    setTip(m_cells[0], QStringLiteral(" Departure and arrival points"));
    setTip(m_cells[1],
           QStringLiteral(" Departure and arrival dates. Enter as mm or mmdd or mmddyy"));
    setTip(m_cells[2], QStringLiteral(" Departure and arrival times. Enter 24hr format. eg. 3:40 "
                                      "enter as 1540"));
    setTip(m_cells[3], QStringLiteral(" Airline"));
    setTip(m_cells[4], QStringLiteral(" Flight number"));
    setTip(m_add, QStringLiteral(" Adds entries to the arrivals/departures list"));

    auto* column = new QVBoxLayout(page);
    column->addWidget(m_grid, 1);
    column->addLayout(entry);
    connect(m_cells[2], &ui::EntryBox::left, this, [this] { timeLeft(m_cells[2]); });
    connect(m_add, &QPushButton::clicked, this, &ItineraryScreen::addSegment);
    connect(m_grid, &QTableWidget::cellClicked, this,
            [this](int row, int) { segmentClicked(row); });
    return page;
}

QWidget* ItineraryScreen::buildCruiseTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    using R = store::ItineraryRecord;
    addText(g, 0, 0, QStringLiteral("Cruise Line"), 25,
            [](R& r) -> std::string& { return r.cruiseLine; });
    addText(g, 1, 0, QStringLiteral("Ship"), 20, [](R& r) -> std::string& { return r.ship; });
    addText(g, 2, 0, QStringLiteral("Sailing From"), 15,
            [](R& r) -> std::string& { return r.sailingFrom; });
    addText(
        g, 3, 0, QStringLiteral("Deck/Cabin No."), 10,
        [](R& r) -> std::string& { return r.shipDeck; }, QStringLiteral("Deck"));
    addText(
        g, 3, 2, QString(), 10, [](R& r) -> std::string& { return r.cabinNo; },
        QStringLiteral("Cabin No."));
    addDate(
        g, 4, 0, QStringLiteral("Date/Duration"),
        [](R& r) -> std::string& { return r.sailingDate; }, QStringLiteral("Sailing Date"));
    addText(
        g, 4, 2, QString(), 8, [](R& r) -> std::string& { return r.cruiseDuration; },
        QStringLiteral("Duration"));
    addChoice(g, 5, 0, QStringLiteral("Smoking"), {"No", "Yes", "N/A"}, &R::smoking);
    addChoice(g, 6, 0, QStringLiteral("Sitting"), {"Early", "Late", "N/A"}, &R::dinnerSitting);
    addChoice(g, 7, 0, QStringLiteral("Cabin"), {"Inside", "Outside", "N/A"}, &R::cabinLocation);
    addChoice(g, 8, 0, QStringLiteral("Suite"), {"0", "1", "2", "3", "4", "5"}, &R::suiteOccupancy);
    addChoice(g, 9, 0, QStringLiteral("Seating"),
              {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, &R::seating);
    m_balcony = new QCheckBox(QStringLiteral("Balcony"));
    ui::SetAccessibleName(m_balcony, QStringLiteral("Balcony"));
    g->addWidget(m_balcony, 10, 1);
    g->setRowStretch(11, 1);
    g->setColumnStretch(4, 1);
    setTip(page, QStringLiteral(" Cruise data"));
    return page;
}

QWidget* ItineraryScreen::buildPackageTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    using R = store::ItineraryRecord;
    addText(
        g, 0, 0, QStringLiteral("Tour Co./Locator"), 25,
        [](R& r) -> std::string& { return r.tourCompany; }, QStringLiteral("Tour Company"));
    addText(
        g, 0, 2, QString(), 12, [](R& r) -> std::string& { return r.fileLocator; },
        QStringLiteral("File Locator"));
    addText(
        g, 1, 0, QStringLiteral("Booked With/Destination"), 20,
        [](R& r) -> std::string& { return r.tourBookedWith; }, QStringLiteral("Tour Booked With"));
    addText(
        g, 1, 2, QString(), 12, [](R& r) -> std::string& { return r.destination; },
        QStringLiteral("Destination"));
    addDate(
        g, 2, 0, QStringLiteral("Start/End Dates"),
        [](R& r) -> std::string& { return r.packageStartDate; }, QStringLiteral("Start Date"));
    addDate(
        g, 2, 2, QString(), [](R& r) -> std::string& { return r.packageEndDate; },
        QStringLiteral("End Date"));
    addText(
        g, 3, 0, QStringLiteral("Car Company/Type"), 25,
        [](R& r) -> std::string& { return r.packageCarCompany; },
        QStringLiteral("Package Car Company"));
    addText(
        g, 3, 2, QString(), 18, [](R& r) -> std::string& { return r.packageCarType; },
        QStringLiteral("Package Car Type"));
    g->addWidget(new QLabel(QStringLiteral("Check In")), 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Check Out")), 4, 4);
    g->addWidget(new QLabel(QStringLiteral("Room Type")), 4, 5);
    for (int h = 0; h < 3; ++h) {
        const QString n = QString::number(h + 1);
        const auto i = static_cast<std::size_t>(h);
        ui::EntryBox* name = addText(g, 5 + h, 0, QStringLiteral("Hotel #") + n, 32,
                                     [i](R& r) -> std::string& { return r.packageHotels[i]; });
        setTip(name, QStringLiteral(" Extra hotels"));
        ui::EntryBox* in = addDate(
            g, 5 + h, 2, QString(),
            [i](R& r) -> std::string& { return r.packageHotelDates[2 * i]; },
            QStringLiteral("Hotel #%1 Check In").arg(n));
        ui::EntryBox* out = addDate(
            g, 5 + h, 3, QString(),
            [i](R& r) -> std::string& { return r.packageHotelDates[2 * i + 1]; },
            QStringLiteral("Hotel #%1 Check Out").arg(n));
        addText(
            g, 5 + h, 4, QString(), 8,
            [i](R& r) -> std::string& { return r.packageHotelRoomTypes[i]; },
            QStringLiteral("Hotel #%1 Room Type").arg(n));
        setTip(in, QStringLiteral(" In and out dates"));
        setTip(out, QStringLiteral(" In and out dates"));
    }
    g->setRowStretch(8, 1);
    g->setColumnStretch(6, 1);
    setTip(page, QStringLiteral(" Package Holiday data"));
    return page;
}

QWidget* ItineraryScreen::buildHotelTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    using R = store::ItineraryRecord;
    addText(g, 0, 0, QStringLiteral("Hotel Name"), 25,
            [](R& r) -> std::string& { return r.hotelName; });
    addText(g, 1, 0, QStringLiteral("Address"), 25,
            [](R& r) -> std::string& { return r.hotelAddress; });
    addText(
        g, 1, 2, QString(), 25, [](R& r) -> std::string& { return r.hotelCity; },
        QStringLiteral("Hotel City"));
    addText(g, 2, 0, QStringLiteral("Phone"), 12,
            [](R& r) -> std::string& { return r.hotelPhone; });
    addDate(
        g, 3, 0, QStringLiteral("Arr/Depart"),
        [](R& r) -> std::string& { return r.hotelArrivalDate; }, QStringLiteral("Arrival"));
    addDate(
        g, 3, 2, QString(), [](R& r) -> std::string& { return r.hotelDepartureDate; },
        QStringLiteral("Departure"));
    addText(g, 4, 0, QStringLiteral("Credit Card"), 20,
            [](R& r) -> std::string& { return r.hotelCreditCard; });
    addText(
        g, 5, 0, QStringLiteral("Booked With"), 20,
        [](R& r) -> std::string& { return r.hotelBookedWith; },
        QStringLiteral("Hotel Booked With"));
    addText(
        g, 6, 0, QStringLiteral("Confirmation #"), 10,
        [](R& r) -> std::string& { return r.hotelConfirmationNo; },
        QStringLiteral("Hotel Confirmation #"));
    auto* rooms = new ui::EntryBox(1, 5);
    ui::AddLabelled(g, 7, 0, QStringLiteral("# Rooms/Type"), rooms);
    ui::SetAccessibleName(rooms, QStringLiteral("# Rooms"));
    m_ints.push_back({rooms, &R::numberOfRooms});
    addText(
        g, 7, 2, QString(), 6, [](R& r) -> std::string& { return r.roomType; },
        QStringLiteral("Room Type"));
    auto* rate = new ui::EntryBox(2, 10);
    ui::AddLabelled(g, 8, 0, QStringLiteral("Room Rate"), rate);
    m_floats.push_back({rate, &R::roomRate});
    addDate(g, 9, 0, QStringLiteral("Guaranteed To"),
            [](R& r) -> std::string& { return r.guaranteedTo; });
    addDate(g, 10, 0, QStringLiteral("Expiry Date"),
            [](R& r) -> std::string& { return r.cardExpiryDate; });
    g->setRowStretch(11, 1);
    g->setColumnStretch(4, 1);
    setTip(page, QStringLiteral(" Accommodation detail"));
    return page;
}

QWidget* ItineraryScreen::buildCarTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    using R = store::ItineraryRecord;
    addText(
        g, 0, 0, QStringLiteral("Company"), 25, [](R& r) -> std::string& { return r.carCompany; },
        QStringLiteral("Car Company"));
    addText(
        g, 1, 0, QStringLiteral("City"), 25, [](R& r) -> std::string& { return r.carCity; },
        QStringLiteral("Car City"));
    addText(
        g, 2, 0, QStringLiteral("Size/Type"), 10, [](R& r) -> std::string& { return r.carSize; },
        QStringLiteral("Car Size"));
    addText(
        g, 2, 2, QString(), 18, [](R& r) -> std::string& { return r.carType; },
        QStringLiteral("Car Type"));
    addText(
        g, 3, 0, QStringLiteral("Booked With"), 25,
        [](R& r) -> std::string& { return r.carBookedWith; }, QStringLiteral("Car Booked With"));
    addText(
        g, 4, 0, QStringLiteral("Confirmation #"), 12,
        [](R& r) -> std::string& { return r.carConfirmationNo; },
        QStringLiteral("Car Confirmation #"));
    const struct {
        int row;
        const char* caption;
        float R::*field;
    } amounts[] = {{5, "Base Rate", &R::baseRate},
                   {6, "One-Way Chge", &R::oneWayCharge},
                   {7, "Extra Km-Mile ", &R::extraDistanceRate},
                   {8, "Rate [Added Days]", &R::addedDayRate}};
    for (const auto& a : amounts) {
        auto* box = new ui::EntryBox(2, 10);
        ui::AddLabelled(g, a.row, 0, QString::fromLatin1(a.caption), box);
        m_floats.push_back({box, a.field});
    }
    addDate(
        g, 9, 0, QStringLiteral("Pickup Date/Time/Location"),
        [](R& r) -> std::string& { return r.pickupDate; }, QStringLiteral("Pickup Date"));
    ui::EntryBox* pickupTime = addText(
        g, 9, 2, QString(), 8, [](R& r) -> std::string& { return r.pickupTime; },
        QStringLiteral("Pickup Time"));
    addText(
        g, 9, 3, QString(), 18, [](R& r) -> std::string& { return r.pickupLocation; },
        QStringLiteral("Pickup Location"));
    addDate(
        g, 10, 0, QStringLiteral("Dropoff Date/Time/Location"),
        [](R& r) -> std::string& { return r.dropoffDate; }, QStringLiteral("Dropoff Date"));
    ui::EntryBox* dropoffTime = addText(
        g, 10, 2, QString(), 8, [](R& r) -> std::string& { return r.dropoffTime; },
        QStringLiteral("Dropoff Time"));
    addText(
        g, 10, 3, QString(), 18, [](R& r) -> std::string& { return r.dropoffLocation; },
        QStringLiteral("Dropoff Location"));
    addChoice(g, 11, 0, QStringLiteral("Rental"), {"Daily", "Weekly", "Monthly"},
              &R::baseRentalPeriod);
    auto* km = new ui::EntryBox(1, 6);
    ui::AddLabelled(g, 12, 0, QStringLiteral("Km/Mi Included"), km);
    m_ints.push_back({km, &R::distanceIncluded});
    g->setRowStretch(13, 1);
    g->setColumnStretch(5, 1);
    setTip(page, QStringLiteral(" Transportation detail"));
    for (ui::EntryBox* t : {pickupTime, dropoffTime})
        connect(t, &ui::EntryBox::left, this, [this, t] { timeLeft(t); });
    return page;
}

QWidget* ItineraryScreen::buildDetailTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    using R = store::ItineraryRecord;
    const struct {
        const char* caption;
        std::size_t lines;
        Field (*field)(std::size_t);
        const char* tip;
    } groups[] = {
        {"Baggage", 2,
         [](std::size_t i) -> Field { return [i](R& r) -> std::string& { return r.baggage[i]; }; },
         " Default baggage restrictions. Details may be overridden. "},
        {"Documents", 2,
         [](std::size_t i) -> Field {
             return [i](R& r) -> std::string& { return r.documentation[i]; };
         },
         " Required documentation. Details may be overridden. "},
        {"Reconfirm", 3,
         [](std::size_t i) -> Field {
             return [i](R& r) -> std::string& { return r.reconfirmation[i]; };
         },
         " Phone numbers for reconfirming travel plans. Details may be overridden. "},
    };
    int row = 0;
    for (const auto& group : groups) {
        for (std::size_t i = 0; i < group.lines; ++i) {
            const QString caption = QString::fromLatin1(group.caption);
            ui::EntryBox* box =
                addText(g, row++, 0, i == 0 ? caption : QString(), 75, group.field(i),
                        QStringLiteral("%1 %2").arg(caption).arg(i + 1));
            setTip(box, QString::fromLatin1(group.tip));
        }
    }
    g->setRowStretch(row, 1);
    return page;
}

void ItineraryScreen::build() {
    m_tabs = new QTabWidget;
    m_tabs->addTab(buildFlightTab(), QStringLiteral("Flight"));
    m_tabs->addTab(buildCruiseTab(), QStringLiteral("Cruise"));
    m_tabs->addTab(buildPackageTab(), QStringLiteral("Package"));
    m_tabs->addTab(buildHotelTab(), QStringLiteral("Hotel"));
    m_tabs->addTab(buildCarTab(), QStringLiteral("Car"));
    m_tabs->addTab(buildDetailTab(), QStringLiteral("Detail"));
    m_comments = new QPlainTextEdit;
    ui::SetAccessibleName(m_comments, QStringLiteral("Comments"));
    setTip(m_comments,
           QStringLiteral(" Miscellaneous information. Maximum 17 lines of 70 characters"));
    m_tabs->addTab(m_comments, QStringLiteral("Comments"));
    ui::SetAccessibleName(m_tabs, QStringLiteral("Itinerary Sections"));

    auto* bottom = new QGridLayout;
    m_consultant = new ui::EntryBox(0, 20);
    ui::AddLabelled(bottom, 0, 0, QStringLiteral("Consultant"), m_consultant);
    m_clientName = new QLabel;
    ui::SetAccessibleName(m_clientName, QStringLiteral("Client Name"));
    bottom->addWidget(new QLabel(QStringLiteral("Client Name")), 1, 0);
    bottom->addWidget(m_clientName, 1, 1);
    m_email = new QLabel;
    ui::SetAccessibleName(m_email, QStringLiteral("Email"));
    bottom->addWidget(new QLabel(QStringLiteral("Email")), 2, 0);
    bottom->addWidget(m_email, 2, 1);
    m_mailStatus = m_mail->statusLine();
    bottom->addWidget(m_mailStatus, 3, 0, 1, 2);
    bottom->setColumnStretch(2, 1);
    setTip(m_consultant, QStringLiteral(" Name of consultant"));
    setTip(m_clientName, QStringLiteral(" Client or recipient's name"));
    setTip(m_email, QStringLiteral(" Client's email address"));

    m_emailButton = ui::MakeCommandButton(QStringLiteral("&Email"));
    // The label "Email" names the address; the button is named for what it does.
    ui::SetAccessibleName(m_emailButton, QStringLiteral("Email Itinerary"));
    m_emailButton->setEnabled(m_mail->available());
    m_print = ui::MakeCommandButton(QStringLiteral("&Print"));
    m_pdf = ui::MakeCommandButton(QStringLiteral("Save as P&DF"));
    m_calendar = ui::MakeCommandButton(QStringLiteral("iCa&lendar File"));
    m_save = ui::MakeCommandButton(QStringLiteral("Sa&ve"));
    m_exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    setTip(m_emailButton, QStringLiteral(" Send itinerary via email"));
    setTip(m_print, QStringLiteral(" Prints itinerary"));
    setTip(m_pdf, QStringLiteral(" Saves the printed itinerary as a PDF file"));
    setTip(m_calendar,
           QStringLiteral(" Saves the flights, hotel stays and car rental as a calendar file"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_emailButton, m_print, m_pdf, m_calendar, m_save, m_exit})
        buttons->addWidget(b);

    auto* column = new QVBoxLayout;
    column->addWidget(m_tabs, 1);
    column->addLayout(bottom);
    column->addLayout(buttons);
    setBodyLayout(column);

    for (const Int16Field& f : m_ints) {
        ui::EntryBox* box = f.box;
        connect(box, &ui::EntryBox::left, this, [this, box] { int16Left(box); });
    }
    connect(m_print, &QPushButton::clicked, this, &ItineraryScreen::print);
    connect(m_emailButton, &QPushButton::clicked, this, &ItineraryScreen::email);
    connect(m_pdf, &QPushButton::clicked, this, &ItineraryScreen::savePdf);
    connect(m_calendar, &QPushButton::clicked, this, &ItineraryScreen::exportCalendar);
    connect(m_save, &QPushButton::clicked, this, [this] { (void)save(); });
    connect(m_exit, &QPushButton::clicked, this, &ItineraryScreen::reject);
}

void ItineraryScreen::showDocument() {
    store::ItineraryRecord& r = m_doc.record;
    for (TextField& t : m_texts) t.box->setLatin1Text(store::Trim(t.field(r)));
    for (const FloatField& f : m_floats) f.box->setValue(r.*f.field);
    for (const Int16Field& f : m_ints) f.box->setValue(r.*f.field, 0);
    for (const ChoiceField& c : m_choices) c.box->setCurrentIndex(r.*c.field < 1 ? 0 : r.*c.field);
    m_balcony->setChecked(r.balcony == 1);
    m_comments->setPlainText(L1(store::TrimRight(r.comments)));
    m_consultant->setLatin1Text(store::Trim(r.consultant));
    ui::SetValueText(m_clientName, L1(m_doc.clientName));
    ui::SetValueText(m_email, L1(m_doc.email));
    showTable();
}

void ItineraryScreen::showTable() {
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const Segment& s = m_table.rows[static_cast<std::size_t>(row)];
        const std::string cells[] = {
            row % 2 == 0 ? "DEP" : "ARR", s.city, s.date, s.time, s.carrier, s.flight, s.seat};
        for (int c = 0; c < 7; ++c) {
            const QString text = s.inUse() || c == 0 ? L1(store::Trim(cells[c])) : QString();
            if (QTableWidgetItem* item = m_grid->item(row, c))
                item->setText(text);
            else
                m_grid->setItem(row, c, new QTableWidgetItem(text));
        }
    }
}

void ItineraryScreen::collect() {
    store::ItineraryRecord& r = m_doc.record;
    for (TextField& t : m_texts) t.field(r) = Text(t.box);
    for (const FloatField& f : m_floats) r.*f.field = static_cast<float>(f.box->value());
    for (const Int16Field& f : m_ints) r.*f.field = Int16Entry(f.box->latin1Text()).value_or(0);
    for (const ChoiceField& c : m_choices)
        r.*c.field = static_cast<std::int16_t>(c.box->currentIndex());
    r.balcony = m_balcony->isChecked() ? 1 : 0;
    const std::string comments = m_comments->toPlainText().toLatin1().toStdString();
    r.comments = comments.substr(0, std::min<std::size_t>(kCommentsLength, comments.size()));
    r.consultant = Text(m_consultant);
    PutSegments(m_table, r);
}

void ItineraryScreen::timeLeft(ui::EntryBox* box) {
    box->setLatin1Text(FormatTimeEntry(box->latin1Text()));
}

void ItineraryScreen::int16Left(ui::EntryBox* box) {
    if (Int16Entry(box->latin1Text())) return;
    // A 16-bit field cannot hold it: refused, not stored as a wrapped number.
    box->beep();
    ui::ShowNote(box, QStringLiteral("%1 is too large for this field.").arg(box->text()));
    box->clear();
    box->setFocus();
}

void ItineraryScreen::segmentClicked(int row) {
    if (row < 0 || row >= static_cast<int>(m_table.rows.size())) return;
    const Segment s = m_table.take(row);
    const std::string cells[] = {s.city, s.date, s.time, s.carrier, s.flight, s.seat};
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setLatin1Text(store::Trim(cells[i]));
    showTable();
}

void ItineraryScreen::addSegment() {
    timeLeft(m_cells[2]);
    const Segment s{Text(m_cells[0]), Text(m_cells[1]), Text(m_cells[2]),
                    Text(m_cells[3]), Text(m_cells[4]), Text(m_cells[5])};
    if (!m_table.add(s)) {
        // Every row is in use: the entry stays in the boxes rather than being dropped.
        m_add->setFocus();
        m_store.messages().beep();
        ui::ShowNote(m_add, QStringLiteral("The flight table is full: click a row to replace it."));
        return;
    }
    for (ui::EntryBox* box : m_cells) box->clear();
    showTable();
    m_cells[0]->setFocus();
}

bool ItineraryScreen::save() {
    collect();
    const store::Status s = SaveItinerary(m_store, m_doc);
    if (!s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return false;
    }
    reportDone(QStringLiteral("Itinerary of invoice %1 saved").arg(m_doc.record.invoiceNo));
    return true;
}

bool ItineraryScreen::printable() {
    if (m_doc.addMode && !m_doc.saved) {
        store::Tell(m_store.messages(), kSaveBeforePrintingMessage, "Attention",
                    store::Icon::Warning);
        m_save->setFocus();
        return false;
    }
    collect();
    return true;
}

void ItineraryScreen::print() {
    if (!printable()) return;
    store::BusyPointer busy(m_store.messages());
    std::unique_ptr<store::ReportSink> sink = m_sinkFactory();
    (void)PrintItinerary(m_store, m_doc, *sink);
}

void ItineraryScreen::savePdf() {
    if (!printable()) return;
    const QString path =
        m_chooseFile(QStringLiteral("Save Itinerary as PDF"), QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    store::BusyPointer busy(m_store.messages());
    std::unique_ptr<store::ReportSink> sink = m_pdfSinkFactory(path);
    const store::ReportStatus s = PrintItinerary(m_store, m_doc, *sink);
    if (s.outcome() == store::ReportOutcome::Failed && !s.message().empty())
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
}

void ItineraryScreen::exportCalendar() {
    if (!printable()) return;
    const QString path = m_chooseFile(QStringLiteral("Save Itinerary as iCalendar File"),
                                      QStringLiteral("iCalendar files (*.ics)"));
    if (path.isEmpty()) return;
    const std::string ics = ItineraryCalendar(m_doc, m_store.clock());
    const store::Bytes bytes(ics.begin(), ics.end());
    if (store::Status s = store::RewriteFile(path.toLocal8Bit().toStdString(), bytes); !s)
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
}

void ItineraryScreen::email() {
    if (!m_mail->mayClose()) return;  // a message is still being sent
    if (!printable()) return;
    store::html::MailRecipient to;
    to.name = m_doc.clientName;
    to.address = m_doc.email;
    (void)m_mail->send(to, ItineraryMailSubject(m_doc.record.invoiceNo),
                       ItineraryPage(m_store, m_doc));
}

void ItineraryScreen::reject() {
    if (!m_mail->mayClose()) return;
    // A new itinerary that was typed into and never saved: offered a save. (Shut-down closes
    // the screen through discard(), which has cleared the typed-work mark and asks nothing.)
    if (m_doc.addMode && !m_doc.saved && hasUnsavedWork()) {
        const store::Answer a = m_store.messages().ask(
            kSaveBeforeExitingQuestion, "Attention", store::Icon::Question, store::Buttons::YesNo);
        if (a == store::Answer::Yes && !save()) return;
        QDialog::reject();
        return;
    }
    ui::Screen::reject();
}

void OpenItinerary(store::DataStore& store, QWidget* parent, std::int32_t invoiceNo,
                   const ui::MailSenderFactory& senders) {
    // An itinerary belongs to an invoice on file: a number typed for none opens nothing.
    store::InvoiceRecord invoice;
    if (!store::FindInvoice(store, invoiceNo, &invoice)) {
        store::Tell(store.messages(), "Select An Invoice!", "Attention", store::Icon::Warning);
        return;
    }
    ItineraryScreen screen(store, invoiceNo, parent, senders);
    screen.exec();
}

}  // namespace travel::screens
