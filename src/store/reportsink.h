#pragma once

// The frame of every report and printed form. Report code writes lines to a ReportSink and
// knows nothing of where they go: the display window, the printer (both in ui/) or a
// CaptureSink (tests, plain-text export).
//
// A page is addressed in line positions: 60 of them, or 42 for the 7-inch invoice and cheque
// forms. printLine() writes at the current position and moves down one; placeLine() writes at
// a given position and column (column 1 is the left margin), for pre-printed forms. Lines
// printed with printLine() are counted: when the count reaches the page limit the next page is
// started, the count goes back to 0 and an empty line is printed at its top. A page break,
// whether by the count or by newPage(), takes effect when the next line arrives, so a report
// that ends at a page break prints no empty last page.
//
// A back end may fail (printer error) or be cancelled (a dialog closed) at any step. Once it
// has, the rest of the report is dropped and status() says why; open() and end() return it too.
// The report ends on a non-ok status.

#include <string>
#include <vector>

namespace store {

struct TextRun {
    std::string text;
    bool bold = false;
    bool underline = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// One line of a report: runs of plain, bold and underlined text printed one after the other.
struct ReportLine {
    std::vector<TextRun> runs;

    ReportLine() = default;
    // A line of one plain run; implicit, so a text can be passed where a line is wanted.
    ReportLine(std::string plain) { runs.push_back({std::move(plain)}); }
    ReportLine(const char* plain) : ReportLine(std::string(plain)) {}

    ReportLine& plain(std::string text) { return add(std::move(text), false, false); }
    ReportLine& bold(std::string text) { return add(std::move(text), true, false); }
    ReportLine& underline(std::string text) { return add(std::move(text), false, true); }
    ReportLine& add(std::string text, bool bold, bool underline) {
        runs.push_back({std::move(text), bold, underline});
        return *this;
    }
    // The runs' texts one after the other.
    std::string text() const;
    friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

enum class ReportOutcome { Ok, Cancelled, Failed };

class [[nodiscard]] ReportStatus {
  public:
    ReportStatus() = default;
    static ReportStatus Ok() { return {}; }
    static ReportStatus Cancelled() { return ReportStatus(ReportOutcome::Cancelled, ""); }
    static ReportStatus Failed(std::string message) {
        return ReportStatus(ReportOutcome::Failed, std::move(message));
    }
    ReportOutcome outcome() const { return m_outcome; }
    bool ok() const { return m_outcome == ReportOutcome::Ok; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return m_message; }

  private:
    ReportStatus(ReportOutcome outcome, std::string message)
        : m_outcome(outcome), m_message(std::move(message)) {}
    ReportOutcome m_outcome = ReportOutcome::Ok;
    std::string m_message;
};

// A column of a report's detail lines as printed: its heading, the column of its first
// character (1 is the left margin, as in placeLine()) and its width in characters. A report
// that says its columns can be saved as a table (CSV): each detail line gives one row of the
// characters in each column's span, trimmed; an Amount or Number reads as a plain number with a
// point, a Date (dd-mm-yy as printed) as YYYY-MM-DD.
enum class ColumnKind { Text, Number, Amount, Date };
struct ReportColumn {
    std::string heading;
    int column = 1;
    int width = 0;
    ColumnKind kind = ColumnKind::Text;
    friend bool operator==(const ReportColumn&, const ReportColumn&) = default;
};

inline constexpr int kPageHeight = 60;
inline constexpr int kShortPageHeight = 42;  // 8 1/2 x 7 forms
inline constexpr int kPageLimit = 58;

class ReportSink {
  public:
    virtual ~ReportSink() = default;
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;

    // Starts a report: `caption` names it (the display window's caption, the print job's
    // name); `pageHeight` is the number of line positions of a page; `pageLimit` the number of
    // counted lines after which a new page starts.
    ReportStatus open(const std::string& caption, int pageHeight = kPageHeight,
                      int pageLimit = kPageLimit);
    // A plain text is taken as a line of one plain run (printLine("TOTAL")), as in placeLine().
    void printLine(const ReportLine& line);
    // Writes a line at line position `position` (0 is the top) starting at `column` (1 is the
    // left margin). It is not counted; printLine() continues on the position below it.
    void placeLine(int position, int column, const ReportLine& line);
    // The next line starts a new page.
    void newPage();
    // Ends the report (the printer prints it). Returns the report's status.
    ReportStatus end();

    // Optional, for a saved table of the report: the columns of the detail lines printed from
    // now on (after open(), until the next call; open() forgets them), and detail lines, printed as
    // printLine() prints and marked as rows of the table. Back ends that keep no table ignore both.
    void setColumns(std::vector<ReportColumn> columns);
    void printDetail(const ReportLine& line);
    const std::vector<ReportColumn>& columns() const { return m_columns; }

    bool isOpen() const { return m_open; }
    bool ok() const { return m_status.ok(); }
    const ReportStatus& status() const { return m_status; }
    // Counted lines on the current page.
    int lineCount() const { return m_count; }

  protected:
    ReportSink() = default;

    // While doPlace() runs for a line given to printDetail(): true.
    bool placingDetail() const { return m_placingDetail; }
    // For a back end that hands its steps on to another sink's steps: marks that sink's
    // doPlace() calls as a detail line's.
    void markPlacingDetail(bool detail) { m_placingDetail = detail; }
    // Every call made on this sink is made on `copy` too (nullptr: none), which keeps its own
    // pages: a back end without pages keeps the pages a printer would get.
    void setCopy(ReportSink* copy) { m_copy = copy; }
    // A back end that keeps a table is told of each setColumns().
    virtual void doColumns(const std::vector<ReportColumn>&) {}

    // Back-end steps. Positions are 0-based line positions of the current page; columns
    // 1-based. A page is begun by doOpen() and by each doNewPage().
    virtual ReportStatus doOpen(const std::string& caption, int pageHeight) = 0;
    virtual ReportStatus doPlace(int position, int column, const ReportLine& line) = 0;
    virtual ReportStatus doNewPage() = 0;
    virtual ReportStatus doEnd() = 0;
    // False for a back end without pages (the display window): no page breaks are made and
    // newPage() does nothing.
    virtual bool paged() const { return true; }

  private:
    void step(ReportStatus s);
    void breakIfPending();

    ReportStatus m_status;
    bool m_open = false;
    bool m_breakPending = false;
    int m_pageLimit = kPageLimit;
    int m_position = 0;
    int m_count = 0;
    bool m_placingDetail = false;
    std::vector<ReportColumn> m_columns;
    ReportSink* m_copy = nullptr;
};

struct PlacedLine {
    int position = 0;
    int column = 1;
    ReportLine line;
    // A detail line (printDetail()): the index of its columns in CaptureSink::columnSets();
    // -1 for any other line.
    int columnSet = -1;
};

struct CapturedPage {
    std::vector<PlacedLine> lines;  // in the order they were written
};

// Keeps a report in memory: pages of positioned lines with their runs.
class CaptureSink : public ReportSink {
  public:
    CaptureSink() = default;

    const std::string& caption() const { return m_caption; }
    int pageHeight() const { return m_pageHeight; }
    bool ended() const { return m_ended; }
    const std::vector<CapturedPage>& pages() const { return m_pages; }

    // The plain text of a line position: the texts of every line placed there, each from its
    // column, later ones over earlier ones, gaps filled with spaces. "" where nothing is.
    std::string lineAt(std::size_t page, int position) const;
    // Every page's positions from 0 to the last one used, as lineAt() gives them, joined with
    // '\n'; pages separated by a form feed ('\f').
    std::string text() const;

    // The column sets the report said, in order (setColumns()).
    const std::vector<std::vector<ReportColumn>>& columnSets() const { return m_columnSets; }

    // Makes the next open() fail with this status, as a printer back end may.
    void failNextOpen(ReportStatus status) { m_openFailure = std::move(status); }

  protected:
    ReportStatus doOpen(const std::string& caption, int pageHeight) override;
    ReportStatus doPlace(int position, int column, const ReportLine& line) override;
    ReportStatus doNewPage() override;
    ReportStatus doEnd() override;
    void doColumns(const std::vector<ReportColumn>& columns) override;

  private:
    std::vector<std::vector<ReportColumn>> m_columnSets;
    std::string m_caption;
    int m_pageHeight = kPageHeight;
    bool m_ended = false;
    std::vector<CapturedPage> m_pages;
    ReportStatus m_openFailure;
};

}  // namespace store
