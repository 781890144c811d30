#pragma once

// Little-endian numbers and fixed-width one-byte text at explicit offsets of a record buffer, and
// the field mapping that lets one function per record type describe its layout once for both the
// decoder and the encoder.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace store {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MutableBytes = std::span<std::uint8_t>;

inline std::uint16_t GetUint16(ByteView b, std::size_t off) {
    return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}
inline std::uint32_t GetUint32(ByteView b, std::size_t off) {
    return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
           (static_cast<std::uint32_t>(b[off + 2]) << 16) |
           (static_cast<std::uint32_t>(b[off + 3]) << 24);
}
inline std::uint64_t GetUint64(ByteView b, std::size_t off) {
    return static_cast<std::uint64_t>(GetUint32(b, off)) |
           (static_cast<std::uint64_t>(GetUint32(b, off + 4)) << 32);
}
inline std::int16_t GetInt16(ByteView b, std::size_t off) {
    return std::bit_cast<std::int16_t>(GetUint16(b, off));
}
inline std::int32_t GetInt32(ByteView b, std::size_t off) {
    return std::bit_cast<std::int32_t>(GetUint32(b, off));
}
inline float GetSingle(ByteView b, std::size_t off) {
    return std::bit_cast<float>(GetUint32(b, off));
}
inline double GetDouble(ByteView b, std::size_t off) {
    return std::bit_cast<double>(GetUint64(b, off));
}

inline void PutUint16(MutableBytes b, std::size_t off, std::uint16_t v) {
    b[off] = static_cast<std::uint8_t>(v & 0xff);
    b[off + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutUint32(MutableBytes b, std::size_t off, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}
inline void PutUint64(MutableBytes b, std::size_t off, std::uint64_t v) {
    PutUint32(b, off, static_cast<std::uint32_t>(v & 0xffffffffu));
    PutUint32(b, off + 4, static_cast<std::uint32_t>(v >> 32));
}
inline void PutInt16(MutableBytes b, std::size_t off, std::int16_t v) {
    PutUint16(b, off, std::bit_cast<std::uint16_t>(v));
}
inline void PutInt32(MutableBytes b, std::size_t off, std::int32_t v) {
    PutUint32(b, off, std::bit_cast<std::uint32_t>(v));
}
inline void PutSingle(MutableBytes b, std::size_t off, float v) {
    PutUint32(b, off, std::bit_cast<std::uint32_t>(v));
}
inline void PutDouble(MutableBytes b, std::size_t off, double v) {
    PutUint64(b, off, std::bit_cast<std::uint64_t>(v));
}

// Reads a fixed-width text field: the bytes up to the first NUL (a field of zero bytes reads as
// empty), with the trailing space padding removed. Leading spaces are part of the value.
std::string GetText(ByteView b, std::size_t off, std::size_t width);
// GetText's text as a view into the bytes, for a reader that keeps a few fields of many records.
std::string_view GetTextView(ByteView b, std::size_t off, std::size_t width);

// Writes a text into a fixed-width field: cut to the width, padded with spaces.
void PutText(MutableBytes b, std::size_t off, std::size_t width, std::string_view value);

// Pads or cuts a text to exactly `width` characters (the form a fixed field shows its value in).
std::string FixedWidth(std::string_view value, std::size_t width);

// Trims spaces (and NUL bytes) from both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// "A text counts as empty when its trimmed form sorts before "1"" (byte-wise).
bool IsBlankText(std::string_view s);

// Field mapping. A record type writes one template function `Map(Io& io, R& r)` that names every
// field with its offset; FieldReader fills the record from the bytes, FieldWriter writes it back.
class FieldReader {
  public:
    explicit FieldReader(ByteView bytes) : m_b(bytes) {}
    void i16(std::size_t off, std::int16_t& v) const { v = GetInt16(m_b, off); }
    void i32(std::size_t off, std::int32_t& v) const { v = GetInt32(m_b, off); }
    void single(std::size_t off, float& v) const { v = GetSingle(m_b, off); }
    void dbl(std::size_t off, double& v) const { v = GetDouble(m_b, off); }
    void text(std::size_t off, std::size_t width, std::string& v) const {
        v = GetText(m_b, off, width);
    }
    // Reserved bytes are kept in the record's raw copy; nothing to read.
    void blank(std::size_t, std::size_t) const {}

  private:
    ByteView m_b;
};

// Writes the fields over a copy of the bytes the record was read from, so reserved bytes stay as
// they were. A text field whose stored bytes already read as the value is left untouched, so that
// decoding and encoding again gives the same bytes even where the old program left NUL bytes or
// odd padding. For a new record (`fresh`), every field is written and reserved text is blanked.
class FieldWriter {
  public:
    FieldWriter(MutableBytes bytes, bool fresh) : m_b(bytes), m_fresh(fresh) {}
    void i16(std::size_t off, const std::int16_t& v) const { PutInt16(m_b, off, v); }
    void i32(std::size_t off, const std::int32_t& v) const { PutInt32(m_b, off, v); }
    void single(std::size_t off, const float& v) const {
        if (!m_fresh && std::bit_cast<std::uint32_t>(v) == GetUint32(m_b, off)) return;
        PutSingle(m_b, off, v);
    }
    void dbl(std::size_t off, const double& v) const {
        if (!m_fresh && std::bit_cast<std::uint64_t>(v) == GetUint64(m_b, off)) return;
        PutDouble(m_b, off, v);
    }
    void text(std::size_t off, std::size_t width, const std::string& v) const {
        if (!m_fresh && GetText(m_b, off, width) == FixedWidthValue(v, width)) return;
        PutText(m_b, off, width, v);
    }
    void blank(std::size_t off, std::size_t width) const {
        if (m_fresh) PutText(m_b, off, width, "");
    }

  private:
    static std::string FixedWidthValue(const std::string& v, std::size_t width);
    MutableBytes m_b;
    bool m_fresh;
};

// Shared body of every Encode…/Decode… pair. R has `static constexpr std::size_t kLength`,
// a `Bytes raw` member (the bytes as read; empty for a new record) and a `Map` function found by
// argument-dependent lookup.
template <class R, class MapFn>
void EncodeWith(const R& r, Bytes& out, MapFn map) {
    const bool fresh = r.raw.size() != R::kLength;
    if (fresh) {
        out.assign(R::kLength, 0);
    } else {
        out.assign(r.raw.begin(), r.raw.end());
    }
    FieldWriter w(out, fresh);
    map(w, r);
}

Status ShortRecordError(std::string_view recordName, std::size_t have, std::size_t need);

template <class R, class MapFn>
Status DecodeWith(ByteView in, R* r, MapFn map, std::string_view recordName) {
    if (in.size() < R::kLength) return ShortRecordError(recordName, in.size(), R::kLength);
    R decoded;
    decoded.raw.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(R::kLength));
    FieldReader rd(decoded.raw);
    map(rd, decoded);
    *r = std::move(decoded);
    return Status::Ok();
}

}  // namespace store
