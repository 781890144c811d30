#include "store/reportoutput.h"

#include <algorithm>
#include <cstdio>

#include "store/coding.h"
#include "store/dates.h"

namespace store {

namespace {

std::string Trimmed(const std::string& text) { return store::Trim(text); }

// A printed amount as a plain number: "1,234.56-", "(1,234.56)", "-1234.56 CR" and "$12.00"
// read as their values with a point and a leading minus; false when it is no number.
bool PlainNumber(const std::string& printed, std::string* out) {
    std::string digits;
    bool negative = false;
    bool seenDigit = false;
    std::string text = Trimmed(printed);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "CR") == 0) {
        negative = true;
        text = Trimmed(text.substr(0, text.size() - 2));
    }
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            seenDigit = true;
        } else if (c == '.') {
            if (digits.find('.') != std::string::npos) return false;
            digits += c;
        } else if (c == '-' || c == '(' || c == ')') {
            negative = true;
        } else if (c != ',' && c != '$' && c != ' ' && c != '+') {
            return false;
        }
    }
    if (!seenDigit) return false;
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    if (digits.back() == '.') digits.pop_back();
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    *out = (negative && !zero ? "-" : "") + digits;
    return true;
}

std::string CsvCell(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

bool IsoDate(const std::string& printed, std::string* out) {
    std::string text = Trimmed(printed);
    for (char& c : text) {
        if (c == '/' || c == '.') c = '-';
    }
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return false;
    const std::int32_t n = store::DateToDayNumber(text);
    const int year = n / 420;
    const int month = (n % 420) / 32;
    const int day = (n % 420) % 32;
    if (n <= 0 || month < 1 || month > 12 || day < 1) return false;
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
    *out = iso;
    return true;
}

std::string CsvRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvCell(cells[i]);
    }
    return row + "\r\n";
}

namespace {

std::string Cell(const std::string& text, const store::ReportColumn& column) {
    const std::size_t from = std::size_t(std::max(column.column, 1) - 1);
    const std::string printed =
        from < text.size() ? Trimmed(text.substr(from, std::size_t(std::max(column.width, 0))))
                           : std::string();
    std::string value;
    switch (column.kind) {
        case store::ColumnKind::Amount:
        case store::ColumnKind::Number:
            if (PlainNumber(printed, &value)) return value;
            break;
        case store::ColumnKind::Date:
            if (IsoDate(printed, &value)) return value;
            break;
        case store::ColumnKind::Text:
            break;
    }
    return printed;
}

}  // namespace

std::string ReportCsv(const store::CaptureSink& report) {
    const auto& sets = report.columnSets();
    bool anyDetail = false;
    for (const store::CapturedPage& page : report.pages()) {
        for (const store::PlacedLine& p : page.lines) anyDetail = anyDetail || p.columnSet >= 0;
    }
    std::string out;
    if (!anyDetail) {
        out = CsvRow({"Line"});
        for (std::size_t page = 0; page < report.pages().size(); ++page) {
            int last = -1;
            for (const store::PlacedLine& p : report.pages()[page].lines) {
                last = std::max(last, p.position);
            }
            for (int position = 0; position <= last; ++position) {
                const std::string line = store::TrimRight(report.lineAt(page, position));
                if (!Trimmed(line).empty()) out += CsvRow({line});
            }
        }
        return out;
    }
    const auto headings = [](const std::vector<store::ReportColumn>& columns) {
        std::vector<std::string> row;
        for (const store::ReportColumn& c : columns) row.push_back(c.heading);
        if (row.empty()) row.push_back("Line");
        return row;
    };
    int header = -1;
    for (const store::CapturedPage& page : report.pages()) {
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const int set = page.lines[i].columnSet;
            if (set < 0 || std::size_t(set) >= sets.size()) continue;
            if (header < 0) {
                header = set;
                out += CsvRow(headings(sets[std::size_t(set)]));
            }
            const store::PlacedLine& p = page.lines[i];
            const std::string line = std::string(std::size_t(p.column - 1), ' ') + p.line.text();
            std::vector<std::string> cells;
            for (const store::ReportColumn& c : sets[std::size_t(set)])
                cells.push_back(Cell(line, c));
            if (sets[std::size_t(set)].empty()) cells.push_back(store::TrimRight(line));
            out += CsvRow(cells);
        }
    }
    return out;
}

store::ReportLine OverlayLine(const store::ReportLine& base, int column,
                              const store::ReportLine& line) {
    struct Cell {
        char c = ' ';
        bool bold = false;
        bool underline = false;
    };
    std::vector<Cell> cells;
    for (const store::TextRun& r : base.runs) {
        for (char c : r.text) cells.push_back({c, r.bold, r.underline});
    }
    std::size_t at = std::size_t(std::max(column, 1) - 1);
    for (const store::TextRun& r : line.runs) {
        for (char c : r.text) {
            if (cells.size() <= at) cells.resize(at + 1);
            cells[at++] = {c, r.bold, r.underline};
        }
    }
    store::ReportLine out;
    for (const Cell& cell : cells) {
        if (out.runs.empty() || out.runs.back().bold != cell.bold ||
            out.runs.back().underline != cell.underline) {
            out.runs.push_back({std::string(), cell.bold, cell.underline});
        }
        out.runs.back().text += cell.c;
    }
    return out;
}

std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string DisplayLinesSink::text() const {
    std::string out;
    for (const ReportLine& line : m_lines) {
        for (const TextRun& run : line.runs) out += run.text;
        out += '\n';
    }
    return out;
}

ReportStatus DisplayLinesSink::doOpen(const std::string& caption, int) {
    m_caption = caption;
    m_lines.clear();
    return ReportStatus::Ok();
}

ReportStatus DisplayLinesSink::doPlace(int position, int column, const ReportLine& line) {
    const std::size_t at = std::size_t(std::max(position, 0));
    if (at >= m_lines.size()) {
        m_lines.resize(at + 1);
        m_lines.back() = column == 1 ? line : OverlayLine({}, column, line);
    } else {
        m_lines[at] = OverlayLine(m_lines[at], column, line);
    }
    return ReportStatus::Ok();
}

}  // namespace store
