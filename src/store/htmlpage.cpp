#include "store/htmlpage.h"

#include "store/coding.h"

namespace store::html {

std::string Escape(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\0':
                break;
            default:
                if (c >= 0x80) {
                    out += "&#" + std::to_string(c) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

std::string EscapeLines(std::string_view latin1) {
    std::string out;
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        const char c = latin1[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < latin1.size() && latin1[i + 1] == '\n') ++i;
            out += "<br>\r\n";
            continue;
        }
        out += Escape(latin1.substr(i, 1));
    }
    return out;
}

std::string PageStart(std::string_view title, bool itinerarySpacing) {
    std::string out = "<html><head><title>" + std::string(title) + "</title></head>";
    out += std::string("<basefont face =\"arial\"") + (itinerarySpacing ? " size = " : "size = ") +
           "\"2\">";
    out += std::string("<body bgcolor=\"#ffffff\"") + (itinerarySpacing ? " text=" : "text=") +
           "\"#000000\" link=\"#0000ff\" vlink=\"#800080\" alink=\"#ff0000\">";
    return out;
}

std::string HeadingFont() { return "<b><font color=\"#000000\"size = \"4\">"; }

std::string Table(std::string_view width) {
    return "<table width =\"" + std::string(width) +
           "\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" bordercolor=\"#ffffff\">";
}

std::string Row(std::string_view label, std::string_view value) {
    return "<tr><td><b>" + std::string(kCellFont) + std::string(label) + "</font></b></td><td>" +
           kCellFont + Escape(value) + "</font></td></tr>";
}

std::string Row(std::string_view label1, std::string_view value1, std::string_view label2,
                std::string_view value2) {
    return "<tr><td><b>" + std::string(kCellFont) + std::string(label1) + "</font></b></td><td>" +
           kCellFont + Escape(value1) + "</font></td><td><b>" + kCellFont + std::string(label2) +
           "</font></b></td><td>" + kCellFont + Escape(value2) + "</font></td></tr>";
}

std::string LogoHeading(const SettingsRecord& settings) {
    const std::string logo = Trim(settings.logoAddress);
    std::string out = HeadingFont();
    if (!Blank(logo)) {
        out += "<img src=\"" + Escape(logo) + "\" align=\"center\">";
        for (int i = 0; i < 9; ++i) out += "&nbsp;";
    } else {
        out += Escape(Trim(settings.agencyName));
        for (int i = 0; i < 6; ++i) out += "&nbsp;";
    }
    return out;
}

bool Blank(std::string_view text) { return Trim(text) < "1"; }

std::string MailProblem(const SettingsRecord& settings, const MailRecipient& recipient) {
    if (Blank(settings.smtpServer)) return "No SMTP Address in Default Settings";
    if (Blank(settings.agencyName)) return "Agency Name is Missing";
    if (Blank(settings.emailAddress)) return "No Email Address in Default Settings";
    if (Blank(recipient.name)) return recipient.missingName;
    if (Blank(recipient.address)) return recipient.missingAddress;
    return {};
}

}  // namespace store::html
