#pragma once

// What a report selection screen hands to the report it runs, as plain values, and the one-pass
// read every report makes of the files it needs.
//
// The selection screens (clients, suppliers and the ledger share one) fill a ReportRequest from
// their boxes; the report reads only the fields its kind uses. Dates are the completed date
// texts of the boxes (dd-mm-yy, or blank); choosers are given by the index of the entry chosen,
// from 0, in the order the screen lists them.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/coding.h"
#include "store/formats.h"
#include "store/recordfile.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace store {

struct ReportRequest {
    std::string kind;  // "INV1", "INV", "DET", "CLI", "COR", "SUP", "SUD", "L", "J", "P", "B"
    std::string startDate;
    std::string endDate;
    bool foreignCurrency = false;  // the currency chooser on " FOD"
    int option = 0;                // the option chooser
    int selection = 0;             // the selection chooser
    int order = 0;                 // the order chooser
    std::int16_t clientNo = 0;     // the client box: a client or, for "SUD", a supplier
    std::int16_t agentNo = 0;      // the "Agent" box of an agent listing
    bool print = false;            // "&Print" chosen (else "&Display")
    std::string startAccount;      // "S&tarting Acc't" as typed
    std::string endAccount;        // "E&nding Acc't" as typed
    int month = 1;                 // the month chooser, 1 = JAN
};

// Calls `visit(recordNo, bytes)` with the `length` bytes of every whole record of `file`, in file
// order, in one pass over the file read block by block (an open batch's writes included), so a
// large file costs a block of memory, not its size. The bytes live until the next block is
// read: a visitor keeps what it needs, not the view. A report that needs a few fields of every
// record reads them from here with the record's offsets instead of decoding the record.
template <class Visit>
Status ForEachRecordBytes(const RecordFile& file, std::size_t length, Visit&& visit) {
    const int perBlock = static_cast<int>(kRecordBlockBytes / length) + 1;
    const int total = file.count();
    Bytes block;
    for (int first = 1; first <= total; first += perBlock) {
        const int n = std::min(perBlock, total - first + 1);
        Status s = file.readRecords(first, n, block);
        if (!s) return s;
        const std::size_t got = block.size() / length;
        for (std::size_t i = 0; i < got; ++i) {
            visit(first + static_cast<int>(i), ByteView(block.data() + i * length, length));
        }
        if (got < static_cast<std::size_t>(n)) break;
    }
    return Status::Ok();
}

// Calls `visit(recordNo, record)` for every record of `file` that decodes, as ForEachRecordBytes
// visits the bytes. The record is reused from one call to the next: a visitor keeps what it
// needs, not the reference.
template <class R, class Visit>
Status ForEachRecord(const RecordFile& file, Visit&& visit) {
    R record;
    return ForEachRecordBytes(file, R::kLength, [&](int recordNo, ByteView bytes) {
        if (!Decode(bytes, &record)) return;
        visit(recordNo, static_cast<const R&>(record));
    });
}

// A text of at most N characters held in place, for the rows a report keeps of each record it
// lists: tens of thousands of rows cost no allocation each.
template <std::size_t N>
class FixedText {
  public:
    FixedText() = default;
    FixedText(std::string_view text) : m_size(static_cast<std::uint8_t>(std::min(text.size(), N))) {
        std::copy_n(text.data(), m_size, m_chars.data());
    }
    std::string_view view() const { return {m_chars.data(), m_size}; }
    operator std::string_view() const { return view(); }

  private:
    std::array<char, N> m_chars{};
    std::uint8_t m_size = 0;
};

// Appends the pieces of a report line to one buffer (no temporary strings between them). A
// report that lists many lines builds each in the same LineText: line() hands it to the sink
// as a line of one plain run and clear() starts the next one in the buffer already grown.
class LineText {
  public:
    LineText() {
        m_line.runs.emplace_back();
        buffer().reserve(160);
    }
    LineText& spaces(int n) {
        if (n > 0) buffer().append(static_cast<std::size_t>(n), ' ');
        return *this;
    }
    LineText& text(std::string_view t) {
        buffer().append(t);
        return *this;
    }
    // `t` cut or padded with spaces to `width`.
    LineText& fixed(std::string_view t, int width) {
        const std::size_t w = static_cast<std::size_t>(width);
        buffer().append(t.substr(0, w));
        if (t.size() < w) buffer().append(w - t.size(), ' ');
        return *this;
    }
    // FormatAmount(v, width).
    LineText& amount(double v, int width) {
        AppendAmount(buffer(), v, width);
        return *this;
    }
    // FormatCount(v, width).
    LineText& count(std::int16_t v, int width) {
        if (v == 0) return spaces(width);
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        const int n = static_cast<int>(end - digits);
        spaces(width - n);
        buffer().append(digits, end);
        return *this;
    }
    std::string take() { return std::move(buffer()); }
    const ReportLine& line() const { return m_line; }
    void clear() { buffer().clear(); }

  private:
    std::string& buffer() { return m_line.runs.front().text; }
    ReportLine m_line;
};

}  // namespace store
