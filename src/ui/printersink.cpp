#include "ui/printersink.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>

#include "ui/fixedfont.h"
#include "ui/qtmessages.h"
#include "ui/screen.h"
#include "ui/usersettings.h"

namespace ui {
namespace {

constexpr qreal kPdfMarginInches = 0.25;
constexpr qreal kDefaultPrinterPoints = 10;

// The printer and font last chosen, offered first by the next report and by "Set Printer".
// They are the user's: kept in the user settings from one run to the next.
struct PrinterChoice {
    QString printerName;
    QFont font = FixedFont(kDefaultPrinterPoints);
};

const QString kPrinterKey = QStringLiteral("Printer/name");
const QString kFontKey = QStringLiteral("Printer/font");

PrinterChoice& Choice() {
    static PrinterChoice choice = [] {
        PrinterChoice c;
        const std::unique_ptr<QSettings> settings = UserSettings();
        c.printerName = settings->value(kPrinterKey).toString();
        QFont saved;
        if (saved.fromString(settings->value(kFontKey).toString())) c.font = saved;
        return c;
    }();
    return choice;
}

void KeepPrinter(const QString& name) {
    Choice().printerName = name;
    UserSettings()->setValue(kPrinterKey, name);
}

void KeepFont(const QFont& font) {
    Choice().font = font;
    UserSettings()->setValue(kFontKey, font.toString());
}

// The font dialog limited to fixed-pitch fonts; closing it is a cancelled report. A font that is
// not fixed pitch cannot line up the columns of a report: "No Font Selected".
store::ReportStatus ChooseFixedFont(store::Messages& messages, QWidget* parent, QFont* font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, *font, parent, QStringLiteral("Printer Font"),
                                              QFontDialog::MonospacedFonts);
    if (!ok) return store::ReportStatus::Cancelled();
    if (chosen.family().isEmpty() || !QFontInfo(chosen).fixedPitch()) {
        store::Tell(messages, "No Font Selected", "Attention", store::Icon::Warning);
        return store::ReportStatus::Failed("No Font Selected");
    }
    *font = chosen;
    return store::ReportStatus::Ok();
}

}  // namespace

PrinterSink::PrinterSink(store::Messages& messages, QWidget* parent)
    : m_messages(messages),
      m_parent(parent),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_font(Choice().font) {
    if (!Choice().printerName.isEmpty()) m_printer->setPrinterName(Choice().printerName);
}

PrinterSink::~PrinterSink() = default;

void PrinterSink::setFormFont(const QFont& font) {
    m_font = font;
    m_formFont = true;
}

void PrinterSink::setPdfOutput(const QString& path) { m_pdfPath = path; }

store::ReportStatus PrinterSink::doOpen(const std::string& caption, int pageHeight) {
    m_pageHeight = std::max(pageHeight, 1);
    m_pages.assign(1, {});
    m_drawn.clear();
    m_printer->setDocName(Latin1(caption));

    if (!m_pdfPath.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfPath);
        const QPageSize paper =
            pageHeight == store::kShortPageHeight
                ? QPageSize(QSizeF(8.5, 7), QPageSize::Inch, QStringLiteral("8 1/2 x 7"))
                : QPageSize(QPageSize::Letter);
        m_printer->setPageLayout(QPageLayout(
            paper, QPageLayout::Portrait,
            QMarginsF(kPdfMarginInches, kPdfMarginInches, kPdfMarginInches, kPdfMarginInches),
            QPageLayout::Inch));
        return store::ReportStatus::Ok();
    }

    QPrintDialog dialog(m_printer.get(), m_parent);
    if (dialog.exec() != QDialog::Accepted) return store::ReportStatus::Cancelled();
    KeepPrinter(m_printer->printerName());
    if (m_formFont) return store::ReportStatus::Ok();
    store::ReportStatus s = ChooseFixedFont(m_messages, m_parent, &m_font);
    if (s.ok()) KeepFont(m_font);
    return s;
}

store::ReportStatus PrinterSink::doPlace(int position, int column, const store::ReportLine& line) {
    m_pages.back().push_back({position, column, line});
    return store::ReportStatus::Ok();
}

store::ReportStatus PrinterSink::doNewPage() {
    m_pages.emplace_back();
    return store::ReportStatus::Ok();
}

store::ReportStatus PrinterSink::doEnd() {
    if (m_preview) {
        QPrintPreviewDialog preview(m_printer.get(), m_parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [this](QPrinter* printer) { paint(printer); });
        preview.exec();
        return store::ReportStatus::Ok();
    }
    while (paint(m_printer.get()) != PaintResult::Ok) {
        if (!retryPrinter()) return store::ReportStatus::Cancelled();
    }
    return store::ReportStatus::Ok();
}

bool PrinterSink::retryPrinter() {
    return m_messages.ask("", " Check Printer! ", store::Icon::None, store::Buttons::OkCancel) ==
           store::Answer::Ok;
}

PrinterSink::PaintResult PrinterSink::paint(QPrinter* printer) {
    m_drawn.clear();
    QPainter painter;
    if (!painter.begin(printer)) return PaintResult::PrinterFailed;

    // The painter's origin is the top left of the printable area.
    const QFontMetricsF fm(m_font, printer);
    m_charWidth = fm.horizontalAdvance(QLatin1Char('M'));
    m_printableHeight = printer->height();
    const double slot = m_printableHeight / m_pageHeight;

    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        if (page > 0 && !printer->newPage()) {
            painter.end();
            return PaintResult::PrinterFailed;
        }
        for (const Placed& p : m_pages[page]) {
            const double top = p.position * slot;
            const double left = (p.column - 1) * m_charWidth;
            int offset = 0;
            for (const store::TextRun& run : p.line.runs) {
                if (run.text.empty()) continue;
                QFont f = m_font;
                f.setBold(run.bold);
                f.setUnderline(run.underline);
                painter.setFont(f);
                painter.drawText(QPointF(left + offset * m_charWidth, top + fm.ascent()),
                                 Latin1(run.text));
                offset += int(run.text.size());
            }
            m_drawn.push_back({int(page), p.position, p.column, left, top, Latin1(p.line.text())});
        }
    }
    return painter.end() ? PaintResult::Ok : PaintResult::PrinterFailed;
}

bool SetPrinter(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!Choice().printerName.isEmpty()) printer.setPrinterName(Choice().printerName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Set Printer"));
    if (dialog.exec() != QDialog::Accepted) return false;
    KeepPrinter(printer.printerName());

    QtMessages fallback;
    store::Messages* messages = MessagesFor(parent);
    QFont font = Choice().font;
    if (!ChooseFixedFont(messages ? *messages : fallback, parent, &font).ok()) return false;
    KeepFont(font);
    return true;
}

}  // namespace ui
