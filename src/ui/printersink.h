#pragma once

// The printer back end of reports and forms.
//
// open() shows the printer dialog, then the font dialog limited to fixed-pitch fonts, opened on
// the font last chosen (at first the fixed-pitch font, fixedfont.h); the chosen family and size
// are the font of the whole report. A form that sets its own font (cheques) shows the printer
// dialog only (setFormFont()). A cancelled dialog ends the report silently (Cancelled). An
// italic, oblique or bold choice is taken as the upright face of its family; a family that is
// not fixed pitch or cannot be had gives "No Font Selected" (warning, "Attention") and the
// report fails. Bold runs are drawn in the family's bold face, underlined runs underlined.
//
// Every report sets its own paper, whatever the printer dialog offered: 8 1/2 x 7 inches for a
// page of 42 line positions (the 7-inch forms), Letter (8 1/2 x 11) for any other. The page is
// laid out from the paper's top left corner, as a pre-printed form is: line position n is the
// band from n/6 to (n+1)/6 inch below the top of the paper (six lines to the inch, the top
// margin of the settings being lines a form leaves empty above it), and its text stands on the
// baseline kBaselinePoints below the band's top; column c starts kLeftMarginPoints plus c-1
// character widths of the font from the paper's left edge. The user may still choose another
// printer and its tray.
//
// Lines are kept until end(), which opens the print preview (the pages exactly as they will be
// printed): "Print" prints them, "Close" ends the report without printing (Cancelled).
//
// A printer that cannot be started, or fails on a new page or at the end of the document,
// gives a box with an empty text, OK and Cancel, titled " Check Printer! ": OK tries the
// document again, Cancel ends the report (Cancelled).
//
// setPdfOutput() skips the dialogs and the preview and writes the same pages to a PDF file (a
// saved copy of a report, and tests).
//
// The printer and font last chosen (here or with SetPrinter()) are offered first the next time.

#include <QFont>
#include <QPageSize>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "store/messages.h"
#include "store/reportsink.h"

class QPrinter;
class QWidget;

namespace ui {

inline constexpr double kLinePoints = 12;        // 1/6 inch
inline constexpr double kBaselinePoints = 9;     // from the top of a line's band
inline constexpr double kLeftMarginPoints = 18;  // 1/4 inch

// The paper of a report whose pages have `pageHeight` line positions.
QPageSize PaperFor(int pageHeight);

class PrinterSink : public store::ReportSink {
  public:
    // Boxes go through `messages`; dialogs open over `parent`. Both must outlive the sink.
    explicit PrinterSink(store::Messages& messages, QWidget* parent = nullptr);
    ~PrinterSink() override;

    // The form's own font: the font dialog is not shown. Taken upright; a family that is not
    // installed or not fixed pitch is replaced by the fixed-pitch font at the same size.
    void setFormFont(const QFont& font);
    // Off: end() prints at once, without the print preview.
    void setPreview(bool preview) { m_preview = preview; }
    // No dialogs and no preview: the pages are written as a PDF file at `path`, in the form's
    // font or the last font chosen.
    void setPdfOutput(const QString& path);

    // Where a line was drawn (filled while the document is printed; for tests).
    struct DrawnLine {
        int page = 0;      // from 0
        int position = 0;  // line position on the page
        int column = 1;
        double x = 0;         // left edge of the text, device pixels from the paper's left edge
        double baseline = 0;  // device pixels from the paper's top edge
        QString text;
    };
    const std::vector<DrawnLine>& drawnLines() const { return m_drawn; }
    // Device pixels per inch and one character's width in device pixels, as last printed.
    double resolution() const { return m_resolution; }
    double characterWidth() const { return m_charWidth; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    QFont font() const { return m_font; }

  protected:
    store::ReportStatus doOpen(const std::string& caption, int pageHeight) override;
    store::ReportStatus doPlace(int position, int column, const store::ReportLine& line) override;
    store::ReportStatus doNewPage() override;
    store::ReportStatus doEnd() override;

  private:
    struct Placed {
        int position;
        int column;
        store::ReportLine line;
    };
    enum class PaintResult { Ok, PrinterFailed };
    PaintResult paint(QPrinter* printer);
    bool previewAccepted();
    bool retryPrinter();

    store::Messages& m_messages;
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
    QFont m_font;
    bool m_formFont = false;
    bool m_preview = true;
    QString m_pdfPath;
    int m_pageHeight = store::kPageHeight;
    std::vector<std::vector<Placed>> m_pages;
    std::vector<DrawnLine> m_drawn;
    double m_resolution = 0;
    double m_charWidth = 0;
};

// "Set Printer": the printer dialog and the fixed-pitch font dialog, without printing. The
// choices are offered first by the next report. False when either dialog was cancelled.
bool SetPrinter(QWidget* parent);

}  // namespace ui
