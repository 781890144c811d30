#pragma once

// The printer back end of reports and forms.
//
// open() shows the printer dialog, then the font dialog limited to fixed-pitch fonts; the
// chosen font (family and size) is the font of the whole report. A form that sets its own font
// (cheques) shows the printer dialog only (setFormFont()). A cancelled dialog ends the report
// silently (Cancelled). A font that is not fixed pitch or cannot be had gives "No Font Selected"
// (warning, "Attention") and the report fails.
//
// Lines are kept until end(), which prints the document (or, with setPreview(), opens the print
// preview, from which the user prints). Line position n of a page of N positions is drawn with
// its top at n/N of the printable height; column c starts c-1 character widths of the font from
// the left margin, so pre-printed forms line up. Bold and underlined runs are drawn so.
//
// A printer that cannot be started, or fails on a new page or at the end of the document,
// gives a box with an empty text, OK and Cancel, titled " Check Printer! ": OK tries the
// document again, Cancel ends the report (Cancelled).
//
// For tests and for saving a copy, setPdfOutput() skips both dialogs and writes a PDF file.
//
// The printer and font last chosen (here or with SetPrinter()) are offered first the next time.

#include <QFont>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "store/messages.h"
#include "store/reportsink.h"

class QPrinter;
class QWidget;

namespace ui {

class PrinterSink : public store::ReportSink {
  public:
    // Boxes go through `messages`; dialogs open over `parent`. Both must outlive the sink.
    explicit PrinterSink(store::Messages& messages, QWidget* parent = nullptr);
    ~PrinterSink() override;

    // The form's own font: the font dialog is not shown.
    void setFormFont(const QFont& font);
    // end() opens the print preview instead of printing at once.
    void setPreview(bool preview) { m_preview = preview; }
    // No dialogs: the document is written as a PDF file at `path` (Letter paper; 8 1/2 x 7
    // inches for a report of 42 positions) in the form's font or the last font chosen.
    void setPdfOutput(const QString& path);

    // Where a line was drawn (filled while the document is printed; for tests).
    struct DrawnLine {
        int page = 0;      // from 0
        int position = 0;  // line position on the page
        int column = 1;
        double x = 0;    // left edge of the text, device pixels from the printable area's left
        double top = 0;  // top of the line, device pixels from the printable area's top
        QString text;
    };
    const std::vector<DrawnLine>& drawnLines() const { return m_drawn; }
    // The printable area's height and one character's width in device pixels, as last printed.
    double printableHeight() const { return m_printableHeight; }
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
    store::ReportStatus chooseFont();
    bool retryPrinter();

    store::Messages& m_messages;
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
    QFont m_font;
    bool m_formFont = false;
    bool m_preview = false;
    QString m_pdfPath;
    int m_pageHeight = store::kPageHeight;
    std::vector<std::vector<Placed>> m_pages;
    std::vector<DrawnLine> m_drawn;
    double m_printableHeight = 0;
    double m_charWidth = 0;
};

// "Set Printer": the printer dialog and the fixed-pitch font dialog, without printing. The
// choices are offered first by the next report. False when either dialog was cancelled.
bool SetPrinter(QWidget* parent);

}  // namespace ui
