#include "mail/message.h"

#include <array>
#include <charconv>

namespace mail {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "=_" never appears in quoted-printable text ("=" is always followed by two hex digits or a
// line end), so no body can hold the boundary line.
constexpr std::string_view kBoundary = "=_NextMimePart";

bool PrintableAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

bool AddressRefused(std::string_view address) {
    for (char c : address) {
        if (c == ' ' || c == '\t' || c == '<' || c == '>') return true;
    }
    return false;
}

}  // namespace

std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool ParseServer(std::string_view text, ServerAddress* out) {
    text = Trimmed(text);
    if (text.empty() || HasLineBreakOrNul(text)) return false;
    std::string_view host = text;
    std::string_view port;
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return false;
        host = text.substr(1, close - 1);
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        // One colon is a port; more than one is a bare IPv6 address.
        if (text.find(':') == colon) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) return false;
        }
    }
    if (host.empty() || host.find_first_of(" \t") != std::string_view::npos) return false;
    int value = kSmtpPort;
    if (!port.empty()) {
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
            return false;
    }
    out->host = std::string(host);
    out->port = value;
    return true;
}

std::vector<std::string> SplitRecipients(std::string_view text) {
    const char separator = text.find(',') != std::string_view::npos ? ',' : ';';
    std::vector<std::string> out;
    while (true) {
        const std::size_t at = text.find(separator);
        const std::string_view entry = Trimmed(text.substr(0, at));
        if (!entry.empty()) out.emplace_back(entry);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return out;
}

std::string HeloDomain(std::string_view fromAddress) {
    const std::size_t at = fromAddress.find('@');
    return std::string(at == std::string_view::npos ? fromAddress : fromAddress.substr(at + 1));
}

std::string CheckMessage(const Message& m) {
    const std::array<std::pair<std::string_view, std::string_view>, 4> values{{
        {m.fromName, "The agency name"},
        {m.fromAddress, "The sender's address"},
        {m.to, "The recipient's address"},
        {m.subject, "The subject"},
    }};
    for (const auto& [value, what] : values) {
        if (HasLineBreakOrNul(value))
            return std::string(what) + " holds a line break; nothing was sent.";
    }
    if (Trimmed(m.fromName).empty() || Trimmed(m.fromAddress).empty() ||
        SplitRecipients(m.to).empty())
        return "Missing Email Address";
    if (AddressRefused(Trimmed(m.fromAddress)))
        return "The sender's address holds a blank, \"<\" or \">\"; nothing was sent.";
    for (const std::string& to : SplitRecipients(m.to)) {
        if (AddressRefused(to))
            return "The address " + to + " holds a blank, \"<\" or \">\"; nothing was sent.";
    }
    return {};
}

std::string DateHeaderValue(std::time_t when, int utcOffsetMinutes) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t local = when + static_cast<std::time_t>(utcOffsetMinutes) * 60;
    std::tm t{};
    gmtime_r(&local, &t);
    const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", kDays[t.tm_wday],
                  t.tm_mday, kMonths[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec,
                  utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::string LocalDateHeaderValue(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    return DateHeaderValue(when, static_cast<int>(t.tm_gmtoff / 60));
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xc0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

std::string QuotedPrintable(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t column = 0;
    auto put = [&](std::string_view piece) {
        // A soft break keeps every line within 76 characters, "=" included.
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            // A blank before a line end would be lost in transport: it is encoded.
            if (!out.empty() && column > 0 && (out.back() == ' ' || out.back() == '\t')) {
                const char blank = out.back();
                out.pop_back();
                --column;
                const char enc[] = {'=', kHex[blank >> 4], kHex[blank & 15], 0};
                put(enc);
            }
            out += "\r\n";
            column = 0;
            continue;
        }
        const bool plain = (c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t';
        if (plain) {
            const char ch[] = {static_cast<char>(c), 0};
            put(ch);
        } else {
            const char enc[] = {'=', kHex[c >> 4], kHex[c & 15], 0};
            put(enc);
        }
    }
    if (!out.empty() && column > 0 && (out.back() == ' ' || out.back() == '\t')) {
        const char blank = out.back();
        out.pop_back();
        --column;
        const char enc[] = {'=', kHex[blank >> 4], kHex[blank & 15], 0};
        put(enc);
    }
    return out;
}

std::string HeaderText(std::string_view latin1) {
    if (PrintableAscii(latin1)) return std::string(latin1);
    const std::string utf8 = Latin1ToUtf8(latin1);
    // "=?utf-8?B?" + text + "?=" within 75 characters: at most 45 bytes (60 Base64 characters)
    // per word, never splitting a character.
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t n = std::min<std::size_t>(45, utf8.size() - i);
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xc0) == 0x80) --n;
        if (!out.empty()) out += "\r\n ";
        out += "=?utf-8?B?" + Base64(std::string_view(utf8).substr(i, n)) + "?=";
        i += n;
    }
    return out;
}

std::string BuildMessage(const Message& m, std::string_view date) {
    const std::string from = std::string(Trimmed(m.fromAddress));
    std::string name = std::string(Trimmed(m.fromName));
    std::string nameText;
    if (PrintableAscii(name)) {
        // A quoted string: its quotes and backslashes are escaped.
        nameText = "\"";
        for (char c : name) {
            if (c == '"' || c == '\\') nameText += '\\';
            nameText += c;
        }
        nameText += "\"";
    } else {
        nameText = HeaderText(name);
    }
    const std::string type = m.html ? "text/html" : "text/plain";
    std::string out;
    out += "From: " + nameText + " <" + from + ">\r\n";
    out += "Date: " + std::string(date) + "\r\n";
    out += "To: undisclosed-recipients:;\r\n";
    out += "Subject: " + HeaderText(Trimmed(m.subject)) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/related; boundary=\"" + std::string(kBoundary) + "\"; type=\"" +
           type + "\"\r\n";
    out += "\r\n";
    out += "Text displayed only to non-MIME-compliant mailers\r\n";
    out += "--" + std::string(kBoundary) + "\r\n";
    out += "Content-Type: " + type + "; charset=utf-8\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n";
    out += "\r\n";
    out += QuotedPrintable(Latin1ToUtf8(m.body));
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
    out += "--" + std::string(kBoundary) + "--\r\n";
    return out;
}

std::string DotStuffed(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c == '.') out += '.';
        out += c;
        lineStart = c == '\n';
    }
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
    out += ".\r\n";
    return out;
}

}  // namespace mail
