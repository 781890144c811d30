#pragma once

// The display window: a report shown on screen as a list of lines in the fixed-pitch font (9
// points), one list entry per report line, with bold and underlined runs as printed. The list
// scrolls sideways far enough for lines of 134 characters (further for longer ones). Opening a
// report empties it and sets its caption ("Detail By Account" when the report gives none); the
// window shows itself when the report ends. Escape closes it.
//
// A display has no pages: printLine() lines follow one another, and placeLine() writes at line
// position n (the n+1-th line) from its column, over what is there.
//
// "Save as PDF" writes the pages the printer would get (the report paged as printed, on its
// paper, in the report font) to a file; "Save as CSV" writes a table of the report: a header
// row of the column headings, then one row per detail line, columns as printed, amounts as
// plain numbers with a point, dates as YYYY-MM-DD, in UTF-8 (ReportCsv()). Each asks for the
// file's name first; a file that cannot be written is named in a warning.
//
// The window is application modal while shown (show(), not exec(): end() returns at once), so
// it is usable over a modal screen. Parent it to the window that runs the report.

#include <QDialog>
#include <memory>
#include <string>

#include "store/reportoutput.h"
#include "store/reportsink.h"

class QListView;
class QPushButton;

namespace ui {

class DisplayLinesModel;

inline constexpr int kDisplayWidth = 134;
inline constexpr const char* kDefaultDisplayCaption = "Detail By Account";

class DisplayWindow : public QDialog, public store::ReportSink {
    Q_OBJECT
  public:
    explicit DisplayWindow(QWidget* parent = nullptr);
    ~DisplayWindow() override;

    // open() is the report's (QDialog::open() stays reachable by its full name).
    using store::ReportSink::open;

    int lineCount() const;
    // The plain text of a line ("" outside the list) and its runs.
    QString lineText(int row) const;
    store::ReportLine line(int row) const;
    QListView* view() const { return m_view; }

    // Whether end() shows the window (on by default; off for tests that only read the lines).
    void setShowOnEnd(bool show) { m_showOnEnd = show; }

    // The report as a printer would get it: pages, detail lines and columns.
    const store::CaptureSink& pages() const { return m_pages; }
    // What the two buttons do once the file is named; false (and `error` says why) when the
    // file could not be written.
    bool savePdf(const QString& path, QString* error = nullptr);
    bool saveCsv(const QString& path, QString* error = nullptr);

  protected:
    store::ReportStatus doOpen(const std::string& caption, int pageHeight) override;
    store::ReportStatus doPlace(int position, int column, const store::ReportLine& line) override;
    store::ReportStatus doNewPage() override;
    store::ReportStatus doEnd() override;
    bool paged() const override { return false; }

  private:
    void save(const QString& caption, const QString& filter, const QString& suffix,
              bool (DisplayWindow::*write)(const QString&, QString*));

    store::CaptureSink m_pages;
    DisplayLinesModel* m_model;
    QListView* m_view;
    bool m_showOnEnd = true;
};

// The table of a report and the overlay of a line (see store/reportoutput.h), kept by their
// names here for the window's callers.
using store::OverlayLine;
using store::ReportCsv;

}  // namespace ui
