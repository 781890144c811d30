#include "ui/printersink.h"

#include <QDialog>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "ui/fixedfont.h"
#include "ui/qtmessages.h"
#include "ui/screen.h"
#include "ui/usersettings.h"

namespace ui {
namespace {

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
        const QString kept = settings->value(kFontKey).toString();
        // A font kept by an earlier version may be oblique or no longer installed.
        if (!kept.isEmpty() && saved.fromString(kept)) c.font = PrintFont(saved);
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

// The font dialog limited to fixed-pitch fonts, opened on `font`; closing it is a cancelled
// report. An italic, oblique or bold face is taken as its family's upright face; a family that
// is not fixed pitch cannot line up the columns of a report: "No Font Selected".
store::ReportStatus ChooseFixedFont(store::Messages& messages, QWidget* parent, QFont* font) {
    bool ok = false;
    // Named by its upright style, so the dialog selects that face and not the first it lists.
    QFont offered = PrintFont(*font);
    offered.setStyleName(UprightStyleName(offered.family()));
    const QFont chosen = QFontDialog::getFont(&ok, offered, parent, QStringLiteral("Printer Font"),
                                              QFontDialog::MonospacedFonts);
    if (!ok) return store::ReportStatus::Cancelled();
    const QFont upright = UprightFont(chosen);
    if (!IsFixedPitchFamily(upright)) {
        store::Tell(messages, "No Font Selected", "Attention", store::Icon::Warning);
        return store::ReportStatus::Failed("No Font Selected");
    }
    *font = upright;
    return store::ReportStatus::Ok();
}

// The report's own paper, laid out from the paper's corner (no printer margins).
void SetPaper(QPrinter* printer, int pageHeight) {
    printer->setFullPage(true);
    QPageLayout layout(PaperFor(pageHeight), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    printer->setPageLayout(layout);
}

// The print preview: the pages as they will be printed, "Print" and "Close".
class PrintPreview : public QDialog {
  public:
    PrintPreview(QPrinter* printer, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("Print Preview"));
        setWindowTitle(QStringLiteral("Print Preview"));
        setSizeGripEnabled(true);
        m_view = new QPrintPreviewWidget(printer, this);
        m_view->setObjectName(QStringLiteral("Pages"));
        // The pages are drawn in a view inside the preview widget: that view takes the focus,
        // so it is the control a screen reader names "Pages".
        if (auto* pages = m_view->findChild<QGraphicsView*>()) {
            pages->setAccessibleName(QStringLiteral("Pages"));
        } else {
            m_view->setAccessibleName(QStringLiteral("Pages"));
        }
        m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
        m_view->setZoomMode(QPrintPreviewWidget::FitInView);

        auto* buttons = new QHBoxLayout;
        const auto button = [&](const char* caption, const char* name) {
            auto* b = new QPushButton(QString::fromLatin1(caption), this);
            b->setObjectName(QString::fromLatin1(name));
            b->setAccessibleName(QString::fromLatin1(name));
            buttons->addWidget(b);
            return b;
        };
        QPushButton* previous = button("P&revious Page", "Previous Page");
        QPushButton* next = button("&Next Page", "Next Page");
        QPushButton* zoomIn = button("Zoom &In", "Zoom In");
        QPushButton* zoomOut = button("Zoom &Out", "Zoom Out");
        buttons->addStretch();
        QPushButton* print = button("&Print", "Print");
        QPushButton* close = button("&Close", "Close");
        print->setDefault(true);
        connect(previous, &QPushButton::clicked, this,
                [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
        connect(next, &QPushButton::clicked, this,
                [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
        connect(zoomIn, &QPushButton::clicked, m_view, [this] { m_view->zoomIn(); });
        connect(zoomOut, &QPushButton::clicked, m_view, [this] { m_view->zoomOut(); });
        connect(print, &QPushButton::clicked, this, &QDialog::accept);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_view, 1);
        layout->addLayout(buttons);
        resize(720, 820);
    }
    QPrintPreviewWidget* view() const { return m_view; }

  private:
    QPrintPreviewWidget* m_view;
};

}  // namespace

QPageSize PaperFor(int pageHeight) {
    if (pageHeight == store::kShortPageHeight) {
        return QPageSize(QSizeF(8.5, 7), QPageSize::Inch, QStringLiteral("8 1/2 x 7 in"),
                         QPageSize::ExactMatch);
    }
    return QPageSize(QPageSize::Letter);
}

PrinterSink::PrinterSink(store::Messages& messages, QWidget* parent)
    : m_messages(messages),
      m_parent(parent),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_font(Choice().font) {
    if (!Choice().printerName.isEmpty()) m_printer->setPrinterName(Choice().printerName);
}

PrinterSink::~PrinterSink() = default;

void PrinterSink::setFormFont(const QFont& font) {
    m_font = PrintFont(font);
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
        SetPaper(m_printer.get(), m_pageHeight);
        return store::ReportStatus::Ok();
    }

    // The dialog shows the report's paper; the paper is set again once it closes, whatever
    // was chosen there, so the lines fall where the form has them.
    SetPaper(m_printer.get(), m_pageHeight);
    QPrintDialog dialog(m_printer.get(), m_parent);
    if (dialog.exec() != QDialog::Accepted) return store::ReportStatus::Cancelled();
    KeepPrinter(m_printer->printerName());
    SetPaper(m_printer.get(), m_pageHeight);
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
    if (m_pdfPath.isEmpty() && m_preview && !previewAccepted()) {
        return store::ReportStatus::Cancelled();
    }
    while (paint(m_printer.get()) != PaintResult::Ok) {
        if (!retryPrinter()) return store::ReportStatus::Cancelled();
    }
    return store::ReportStatus::Ok();
}

bool PrinterSink::previewAccepted() {
    PrintPreview preview(m_printer.get(), m_parent);
    QObject::connect(preview.view(), &QPrintPreviewWidget::paintRequested,
                     [this](QPrinter* printer) { paint(printer); });
    const bool accepted = preview.exec() == QDialog::Accepted;
    // The preview drew on the printer in its own way: start the real document afresh.
    SetPaper(m_printer.get(), m_pageHeight);
    return accepted;
}

bool PrinterSink::retryPrinter() {
    return m_messages.ask("", " Check Printer! ", store::Icon::None, store::Buttons::OkCancel) ==
           store::Answer::Ok;
}

PrinterSink::PaintResult PrinterSink::paint(QPrinter* printer) {
    m_drawn.clear();
    QPainter painter;
    if (!painter.begin(printer)) return PaintResult::PrinterFailed;

    // Distances are taken from the paper's top left corner.
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    painter.translate(paper.topLeft() - page.topLeft());
    m_resolution = printer->resolution();
    const double pixelsPerPoint = m_resolution / 72.0;

    QFont regular = m_font;
    regular.setWeight(QFont::Normal);
    QFont bold = m_font;
    bold.setWeight(QFont::Bold);
    const QFontMetricsF fm(regular, printer);
    m_charWidth = fm.horizontalAdvance(QLatin1Char('M'));
    const double left = kLeftMarginPoints * pixelsPerPoint;

    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        if (page > 0 && !printer->newPage()) {
            painter.end();
            return PaintResult::PrinterFailed;
        }
        for (const Placed& p : m_pages[page]) {
            const double baseline = (p.position * kLinePoints + kBaselinePoints) * pixelsPerPoint;
            const double x = left + (p.column - 1) * m_charWidth;
            int offset = 0;
            for (const store::TextRun& run : p.line.runs) {
                if (run.text.empty()) continue;
                QFont f = run.bold ? bold : regular;
                f.setUnderline(run.underline);
                painter.setFont(f);
                painter.drawText(QPointF(x + offset * m_charWidth, baseline), Latin1(run.text));
                offset += int(run.text.size());
            }
            m_drawn.push_back(
                {int(page), p.position, p.column, x, baseline, Latin1(p.line.text())});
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
