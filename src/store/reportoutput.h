#pragma once

// A report as it leaves the program: the lines of the display (what the display window shows)
// and the table of a report saved as CSV. Both are plain text built from what a report wrote to
// its sink, so the desktop program and the command-line reports give the same output.

#include <string>
#include <vector>

#include "store/reportsink.h"

namespace store {

// A line with `line` written over `base` from column `column` (1 is the first character): the
// characters keep their own bold and underline marks, gaps are filled with plain spaces, and
// runs of equal marks are joined.
ReportLine OverlayLine(const ReportLine& base, int column, const ReportLine& line);

// The table of a report: a header row of the column headings, then one row per detail line
// (printDetail()), columns as printed, amounts as plain numbers with a point, dates as
// YYYY-MM-DD, rows ended by CR LF. A report that marked no detail lines gives one column,
// "Line", of every line with text on it. Cells holding a comma, a quote or a line break are
// quoted. A value that does not read as its kind is written as printed, trimmed. The text is
// Latin-1 as the report's; the caller converts it (UTF-8 on disk).
std::string ReportCsv(const CaptureSink& report);

// A date dd-mm-yy (or dd/mm/yy, surrounding spaces allowed) as YYYY-MM-DD with the books'
// century rule; false when it is no date.
bool IsoDate(const std::string& printed, std::string* out);

// One CSV row of `cells` (quoted as above), ended by CR LF.
std::string CsvRow(const std::vector<std::string>& cells);

// Latin-1 text as UTF-8.
std::string Latin1ToUtf8(const std::string& text);

// The display of a report without a window: a sink without pages whose lines follow one
// another as the display window lists them (printLine() lines one below the other, placeLine()
// at line position n over what is there), with the pages a printer would get kept beside them
// for the table (unless `keepPages` is false: text only).
class DisplayLinesSink : public ReportSink {
  public:
    explicit DisplayLinesSink(bool keepPages = true) {
        if (keepPages) setCopy(&m_pages);
    }

    const std::string& caption() const { return m_caption; }
    const std::vector<ReportLine>& lines() const { return m_lines; }
    // The lines' texts, each followed by '\n'.
    std::string text() const;
    const CaptureSink& pages() const { return m_pages; }

  protected:
    ReportStatus doOpen(const std::string& caption, int pageHeight) override;
    ReportStatus doPlace(int position, int column, const ReportLine& line) override;
    ReportStatus doNewPage() override { return ReportStatus::Ok(); }
    ReportStatus doEnd() override { return ReportStatus::Ok(); }
    bool paged() const override { return false; }

  private:
    CaptureSink m_pages;
    std::string m_caption;
    std::vector<ReportLine> m_lines;
};

}  // namespace store
