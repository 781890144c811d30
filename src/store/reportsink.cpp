#include "store/reportsink.h"

#include <algorithm>

namespace store {

std::string ReportLine::text() const {
    std::string s;
    for (const TextRun& r : runs) s += r.text;
    return s;
}

void ReportSink::step(ReportStatus s) {
    if (m_status.ok() && !s.ok()) m_status = std::move(s);
}

ReportStatus ReportSink::open(const std::string& caption, int pageHeight, int pageLimit) {
    if (m_copy) (void)m_copy->open(caption, pageHeight, pageLimit);
    m_columns.clear();
    m_status = ReportStatus::Ok();
    m_breakPending = false;
    m_pageLimit = pageLimit;
    m_position = 0;
    m_count = 0;
    step(doOpen(caption, pageHeight));
    m_open = m_status.ok();
    return m_status;
}

void ReportSink::breakIfPending() {
    if (!m_breakPending) return;
    m_breakPending = false;
    m_position = 0;
    m_count = 0;
    step(doNewPage());
    if (!ok()) return;
    step(doPlace(m_position++, 1, ReportLine()));
}

void ReportSink::printLine(const ReportLine& line) {
    if (m_copy && !m_placingDetail) m_copy->printLine(line);
    if (!m_open || !ok()) return;
    breakIfPending();
    if (!ok()) return;
    step(doPlace(m_position++, 1, line));
    if (++m_count >= m_pageLimit && paged()) m_breakPending = true;
}

void ReportSink::placeLine(int position, int column, const ReportLine& line) {
    if (m_copy) m_copy->placeLine(position, column, line);
    if (!m_open || !ok()) return;
    breakIfPending();
    if (!ok()) return;
    position = std::max(position, 0);
    step(doPlace(position, std::max(column, 1), line));
    m_position = position + 1;
}

void ReportSink::newPage() {
    if (m_copy) m_copy->newPage();
    if (m_open && ok() && paged()) m_breakPending = true;
}

void ReportSink::setColumns(std::vector<ReportColumn> columns) {
    if (m_copy) m_copy->setColumns(columns);
    m_columns = std::move(columns);
    if (m_open && ok()) doColumns(m_columns);
}

void ReportSink::printDetail(const ReportLine& line) {
    if (m_copy) m_copy->printDetail(line);
    // The break's empty line is no detail: the mark is set for the line's own doPlace() only.
    if (!m_open || !ok()) return;
    breakIfPending();
    if (!ok()) return;
    m_placingDetail = true;
    printLine(line);
    m_placingDetail = false;
}

ReportStatus ReportSink::end() {
    if (m_copy) (void)m_copy->end();
    if (!m_open) return m_status;
    m_open = false;
    m_breakPending = false;
    if (ok()) step(doEnd());
    return m_status;
}

ReportStatus CaptureSink::doOpen(const std::string& caption, int pageHeight) {
    if (!m_openFailure.ok()) {
        ReportStatus failure = std::move(m_openFailure);
        m_openFailure = ReportStatus::Ok();
        return failure;
    }
    m_caption = caption;
    m_pageHeight = pageHeight;
    m_ended = false;
    m_pages.assign(1, CapturedPage{});
    m_columnSets.clear();
    return ReportStatus::Ok();
}

void CaptureSink::doColumns(const std::vector<ReportColumn>& columns) {
    m_columnSets.push_back(columns);
}

ReportStatus CaptureSink::doPlace(int position, int column, const ReportLine& line) {
    int set = -1;
    if (placingDetail()) {
        // Detail lines of a report that said no columns: one column of the whole line.
        if (m_columnSets.empty()) m_columnSets.emplace_back();
        set = int(m_columnSets.size()) - 1;
    }
    m_pages.back().lines.push_back({position, column, line, set});
    return ReportStatus::Ok();
}

ReportStatus CaptureSink::doNewPage() {
    m_pages.emplace_back();
    return ReportStatus::Ok();
}

ReportStatus CaptureSink::doEnd() {
    m_ended = true;
    return ReportStatus::Ok();
}

std::string CaptureSink::lineAt(std::size_t page, int position) const {
    std::string s;
    if (page >= m_pages.size()) return s;
    for (const PlacedLine& p : m_pages[page].lines) {
        if (p.position != position) continue;
        const std::string t = p.line.text();
        const std::size_t from = static_cast<std::size_t>(p.column - 1);
        if (s.size() < from + t.size()) s.resize(from + t.size(), ' ');
        s.replace(from, t.size(), t);
    }
    return s;
}

std::string CaptureSink::text() const {
    std::string out;
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        if (page > 0) out += '\f';
        int last = -1;
        for (const PlacedLine& p : m_pages[page].lines) last = std::max(last, p.position);
        for (int pos = 0; pos <= last; ++pos) {
            if (pos > 0) out += '\n';
            out += lineAt(page, pos);
        }
    }
    return out;
}

}  // namespace store
