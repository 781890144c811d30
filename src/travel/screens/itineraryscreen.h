#pragma once

// The Itinerary screen (`itr`, "Itinerary "): seven tabs (flight table, cruise, package, hotel,
// car, detail lines, comments), the consultant, the invoice's client name and e-mail address,
// and the commands "&Email", "&Print", "Save as P&DF", "iCa&lendar File", "Sa&ve" and "E&xit".
// "&Email" ("Email Itinerary") sends the itinerary as an HTML page (travel::ItineraryPage) to the
// client's address through the sender the program gives (ui/mailsender.h; none: the button is
// disabled), the "Mail Status" line showing each step; while it runs the screen stays open. The
// screen moves values between its boxes and travel::ItineraryDocument; the core saves, prints
// and exports.

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "store/reportsink.h"
#include "travel/itinerary.h"
#include "ui/mailsender.h"
#include "ui/screen.h"

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ui {
class EntryBox;
}

namespace travel::screens {

inline constexpr int kItineraryHelpTopic = 60;

class ItineraryScreen : public ui::Screen {
    Q_OBJECT
  public:
    ItineraryScreen(store::DataStore& store, std::int32_t invoiceNo, QWidget* parent = nullptr,
                    const ui::MailSenderFactory& senders = {});

    // Where "&Print" sends the pages: the printer by default; tests give a capture sink.
    using SinkFactory = std::function<std::unique_ptr<store::ReportSink>()>;
    void setSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }
    // The file the PDF or calendar goes to: a save dialog by default (an empty name cancels);
    // tests give a name. The argument is the dialog's caption, the second the file filter.
    using FileChooser = std::function<QString(const QString&, const QString&)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Makes the sink that writes a PDF file (ui::PrinterSink by default).
    using PdfSinkFactory = std::function<std::unique_ptr<store::ReportSink>(const QString&)>;
    void setPdfSinkFactory(PdfSinkFactory factory) { m_pdfSinkFactory = std::move(factory); }

    const ItineraryDocument& document() const { return m_doc; }
    const SegmentTable& segments() const { return m_table; }

    bool save();
    void print();
    void email();
    ui::MailLink* mailLink() const { return m_mail; }
    void savePdf();
    void exportCalendar();
    void addSegment();
    void segmentClicked(int row);

  public slots:
    void reject() override;

  private:
    void build();
    QWidget* buildFlightTab();
    QWidget* buildCruiseTab();
    QWidget* buildPackageTab();
    QWidget* buildHotelTab();
    QWidget* buildCarTab();
    QWidget* buildDetailTab();
    using Field = std::function<std::string&(store::ItineraryRecord&)>;
    // A text box (capitals) of `width` characters showing `field`, labelled `caption` at the
    // grid's row and column; `name` replaces the caption as its name where a caption repeats.
    ui::EntryBox* addText(QGridLayout* grid, int row, int column, const QString& caption, int width,
                          Field field, const QString& name = QString());
    ui::EntryBox* addDate(QGridLayout* grid, int row, int column, const QString& caption,
                          Field field, const QString& name = QString());
    QComboBox* addChoice(QGridLayout* grid, int row, int column, const QString& caption,
                         const QStringList& choices, std::int16_t store::ItineraryRecord::*field);
    void showDocument();
    void collect();
    void showTable();
    void timeLeft(ui::EntryBox* box);
    void int16Left(ui::EntryBox* box);
    bool printable();

    store::DataStore& m_store;
    ItineraryDocument m_doc;
    SegmentTable m_table;
    SinkFactory m_sinkFactory;
    PdfSinkFactory m_pdfSinkFactory;
    FileChooser m_chooseFile;

    // The text boxes and the record fields they show, in tab order.
    struct TextField {
        ui::EntryBox* box;
        Field field;
    };
    std::vector<TextField> m_texts;
    struct FloatField {
        ui::EntryBox* box;
        float store::ItineraryRecord::*field;
    };
    std::vector<FloatField> m_floats;
    struct Int16Field {
        ui::EntryBox* box;
        std::int16_t store::ItineraryRecord::*field;
    };
    std::vector<Int16Field> m_ints;
    struct ChoiceField {
        QComboBox* box;
        std::int16_t store::ItineraryRecord::*field;
    };
    std::vector<ChoiceField> m_choices;

    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_grid = nullptr;
    std::array<ui::EntryBox*, 6> m_cells{};  // city, date, time, carrier, flight, seat
    QPushButton* m_add = nullptr;
    QCheckBox* m_balcony = nullptr;
    QPlainTextEdit* m_comments = nullptr;
    ui::EntryBox* m_consultant = nullptr;
    QLabel* m_clientName = nullptr;
    QLabel* m_email = nullptr;
    ui::MailLink* m_mail = nullptr;
    QLabel* m_mailStatus = nullptr;  // the link's progress line
    QPushButton* m_emailButton = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_calendar = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace travel::screens
