#pragma once

// The frame the HTML documents share (invoice, supplier remittance, itinerary, voucher), and
// the checks made before one is e-mailed. Each document's page is built by the subsystem that
// owns its figures; the pages share these blocks so that they look alike, and the sending
// itself goes through ui::MailSender.
//
// Every value put into a page goes through Escape: "&", "<", ">", '"' and "'" become entities
// and every byte above 127 (the books hold Latin-1) a numeric character reference, so a page is
// plain ASCII whatever a name holds. Multi-line text (comments) goes through EscapeLines, whose
// line breaks become "<br>". Labels and fixed texts are the system's own and are not escaped.

#include <string>
#include <string_view>

#include "store/records/settingsrecord.h"

namespace store::html {

std::string Escape(std::string_view latin1);
std::string EscapeLines(std::string_view latin1);

// "<html><head><title>" title "</title></head>", the base font and the body tag. The itinerary
// writes its base font and body tag with a blank more (" size = ", " text=").
std::string PageStart(std::string_view title, bool itinerarySpacing = false);
// "<b><font color="#000000"size = "4">": the heading font, closed by kHeadingEnd.
std::string HeadingFont();
inline constexpr const char* kHeadingEnd = "</font></b><p>";
// The cell font F and its close.
inline constexpr const char* kCellFont = "<font size=\"2\">";
// A table of the given width ("95%" by default).
std::string Table(std::string_view width = "95%");
// A label/value row; the value is escaped.
std::string Row(std::string_view label, std::string_view value);
// A row of two label/value pairs; the values are escaped.
std::string Row(std::string_view label1, std::string_view value1, std::string_view label2,
                std::string_view value2);
inline constexpr const char* kPageEnd = "</body></html>";
// Voucher and remittance: the logo image (the settings' `logoAddress`) and nine "&nbsp;", or,
// without a logo address, the agency name and six "&nbsp;".
std::string LogoHeading(const SettingsRecord& settings);

// A value is blank when its trimmed text sorts before "1".
bool Blank(std::string_view text);

// What an "&Email" command checks before it sends, and its messages.
struct MailRecipient {
    std::string name;
    std::string address;
    const char* missingName = "No Client Name Entered";
    const char* missingAddress = "Enter Client Email Address";
};
// The message of the first check that fails, in this order: the settings' `smtpServer` ("No SMTP
// Address in Default Settings"), `agencyName` ("Agency Name is Missing"), `emailAddress` ("No
// Email Address in Default Settings"), the recipient's name and address (their messages); ""
// when all are present.
std::string MailProblem(const SettingsRecord& settings, const MailRecipient& recipient);

}  // namespace store::html
