#pragma once

// The mail message as it goes to the server: the server setting, the recipients, the header
// lines and the body in MIME, and the DATA section with its line ends and dot-stuffing.
//
// Every text comes from the books, one byte per character (Latin-1). The message is written so
// that any mail server and reader takes it as meant:
// - lines end in CR LF and no line is longer than 998 octets (the body is quoted-printable, so
//   its lines stay within 76 characters whatever was typed);
// - the body is converted to UTF-8 and declared so ("charset=utf-8", quoted-printable), and a
//   subject or sender name with non-ASCII letters goes as an RFC 2047 encoded word;
// - a header value may hold no CR, LF or NUL (CheckMessage refuses them), so nothing typed can
//   add a header line or a command of its own;
// - the Date header carries the time zone and English day and month names.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

inline constexpr int kSmtpPort = 25;

// "host", "host:port", "[v6 address]" or "[v6 address]:port", trimmed; 25 without a port.
struct ServerAddress {
    std::string host;
    int port = kSmtpPort;
};
// False (and *out untouched) for an empty host, a port that is not a number from 1 to 65535, or
// a text holding CR, LF, NUL or a blank inside.
bool ParseServer(std::string_view text, ServerAddress* out);

// The addresses of a recipient text: separated by "," or, when the text holds no comma, by
// ";"; each trimmed; empty entries are skipped.
std::vector<std::string> SplitRecipients(std::string_view text);

// What HELO/EHLO names: the part of the sender's address after "@", the whole address when it
// has none.
std::string HeloDomain(std::string_view fromAddress);

// True when the text holds a CR, LF or NUL.
bool HasLineBreakOrNul(std::string_view text);

struct Message {
    std::string fromName;     // the agency
    std::string fromAddress;  // the agency's address
    std::string to;           // one or more addresses (SplitRecipients)
    std::string subject;
    std::string body;  // the HTML page, or the plain text typed; lines end in LF, CR LF or CR
    bool html = true;
};

// Why the message cannot be sent, or "" when it can: "Missing Email Address" when the sender's
// name or address or the recipients are empty (or hold no address at all); a value holding a
// line break or NUL is refused with a text naming it; an address holding a blank, "<" or ">"
// likewise.
std::string CheckMessage(const Message& message);

// "Fri, 11 Dec 2026 23:02:17 +0100": English names, the offset from UTC in minutes.
std::string DateHeaderValue(std::time_t when, int utcOffsetMinutes);
// The same for the local time zone of the machine.
std::string LocalDateHeaderValue(std::time_t when);

// Bytes in Base64 (RFC 4648 alphabet, "=" padding), on one line.
std::string Base64(std::string_view bytes);

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);
// UTF-8 text as quoted-printable (RFC 2045): CR LF line ends, lines of at most 76 characters
// with soft breaks; the text's own line ends (LF, CR LF, CR) become hard CR LF breaks.
std::string QuotedPrintable(std::string_view utf8);
// A header value: as it is when it is printable ASCII, else RFC 2047 encoded words (UTF-8,
// Base64) of at most 75 characters each, folded onto continuation lines.
std::string HeaderText(std::string_view latin1);

// The whole message, header and body, every line ending in CR LF. `date` is the Date header's
// value, `boundary` is unused for a plain message. The body is one part (text/html or
// text/plain) inside multipart/related, as the documents have always been sent.
std::string BuildMessage(const Message& message, std::string_view date);

// The DATA section for a message built by BuildMessage: every line that begins with "." gets a
// second one, and the closing ".", CR LF follows. A text not ending in CR LF gets one first.
std::string DotStuffed(std::string_view crlfText);

}  // namespace mail
