#include "store/coding.h"

#include <algorithm>
#include <cstring>

namespace store {

std::string_view GetTextView(ByteView b, std::size_t off, std::size_t width) {
    // Every record decode reads its texts here: the NUL is found by memchr and the padding
    // dropped eight spaces at a time before the last few one by one.
    const char* text = reinterpret_cast<const char*>(b.data() + off);
    const void* nul = std::memchr(text, 0, width);
    std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : width;
    while (n >= 8 && std::memcmp(text + n - 8, "        ", 8) == 0) n -= 8;
    while (n > 0 && text[n - 1] == ' ') --n;
    return std::string_view(text, n);
}

std::string GetText(ByteView b, std::size_t off, std::size_t width) {
    return std::string(GetTextView(b, off, width));
}

void PutText(MutableBytes b, std::size_t off, std::size_t width, std::string_view value) {
    const std::size_t n = std::min(width, value.size());
    std::copy_n(value.begin(), n, b.begin() + static_cast<std::ptrdiff_t>(off));
    std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(off + n), width - n, ' ');
}

std::string FixedWidth(std::string_view value, std::size_t width) {
    std::string s(value.substr(0, std::min(width, value.size())));
    s.resize(width, ' ');
    return s;
}

std::string FieldWriter::FixedWidthValue(const std::string& v, std::size_t width) {
    Bytes tmp(width);
    PutText(tmp, 0, width, v);
    return GetText(tmp, 0, width);
}

static bool IsPad(char c) { return c == ' ' || c == '\0'; }

std::string TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsPad(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsPad(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

bool IsBlankText(std::string_view s) { return Trim(s) < std::string("1"); }

Status ShortRecordError(std::string_view recordName, std::size_t have, std::size_t need) {
    return Status::Error(std::string(recordName) + " is damaged: " + std::to_string(have) +
                         " bytes where a record holds " + std::to_string(need) + ".");
}

}  // namespace store
