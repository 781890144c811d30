#include "mail/message.h"

#include <gtest/gtest.h>

namespace mail {
namespace {

TEST(ServerSetting, HostAndPort) {
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"mail.example.com", true, "mail.example.com", 25},
        {" 127.0.0.1:2525 ", true, "127.0.0.1", 2525},
        {"[::1]:587", true, "::1", 587},
        {"[::1]", true, "::1", 25},
        {"::1", true, "::1", 25},
        {"", false, "", 0},
        {"   ", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"host:25x", false, "", 0},
        {"ho st", false, "", 0},
        {"host\r\nRCPT TO:<x@y>", false, "", 0},
    };
    for (const auto& c : cases) {
        ServerAddress a;
        EXPECT_EQ(ParseServer(c.text, &a), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(a.host, c.host) << c.text;
            EXPECT_EQ(a.port, c.port) << c.text;
        }
    }
}

TEST(Recipients, CommaOrSemicolonAndEmptyEntriesSkipped) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitRecipients("a@x.com, b@y.com"), (V{"a@x.com", "b@y.com"}));
    EXPECT_EQ(SplitRecipients("a@x.com;b@y.com"), (V{"a@x.com", "b@y.com"}));
    EXPECT_EQ(SplitRecipients("a@x.com,,b@y.com"), (V{"a@x.com", "b@y.com"}));
    // With a comma present the semicolon is no separator.
    EXPECT_EQ(SplitRecipients("a@x.com;b@y.com,c@z.com"), (V{"a@x.com;b@y.com", "c@z.com"}));
    EXPECT_TRUE(SplitRecipients(" , ").empty());
    EXPECT_EQ(HeloDomain("agency@travel.example"), "travel.example");
    EXPECT_EQ(HeloDomain("agency"), "agency");
}

TEST(CheckMessage, RefusesLineBreaksNulAndEmptyAddresses) {
    Message ok{"Agency", "agency@x.com", "client@y.com", "Invoice Number: 1001", "body", true};
    EXPECT_EQ(CheckMessage(ok), "");
    // Line breaks in the body are its own business.
    Message body = ok;
    body.body = "a\r\n.\r\nb";
    EXPECT_EQ(CheckMessage(body), "");

    const std::string nul("x\0y", 3);
    for (std::string Message::*field :
         {&Message::fromName, &Message::fromAddress, &Message::to, &Message::subject}) {
        for (const std::string& bad :
             {std::string("a\r\nBcc: evil@z.com"), std::string("a\nb"), std::string("a\rb"), nul}) {
            Message m = ok;
            m.*field = bad;
            EXPECT_NE(CheckMessage(m), "") << bad;
            EXPECT_NE(CheckMessage(m), "Missing Email Address");
        }
    }
    for (std::string Message::*field : {&Message::fromName, &Message::fromAddress, &Message::to}) {
        Message m = ok;
        m.*field = "  ";
        EXPECT_EQ(CheckMessage(m), "Missing Email Address");
    }
    Message m = ok;
    m.to = "client@y.com>, x";
    EXPECT_NE(CheckMessage(m), "");
}

TEST(DateHeader, EnglishNamesAndTimeZone) {
    // 2026-12-11 22:02:17 UTC.
    const std::time_t t = 1797026537;
    EXPECT_EQ(DateHeaderValue(t, 60), "Fri, 11 Dec 2026 23:02:17 +0100");
    EXPECT_EQ(DateHeaderValue(t, -300), "Fri, 11 Dec 2026 17:02:17 -0500");
    EXPECT_EQ(DateHeaderValue(t, 120), "Sat, 12 Dec 2026 00:02:17 +0200");
    EXPECT_EQ(DateHeaderValue(t, 0), "Fri, 11 Dec 2026 22:02:17 +0000");
}

// Decodes quoted-printable for the round trip.
std::string DecodeQp(const std::string& qp) {
    std::string out;
    for (std::size_t i = 0; i < qp.size(); ++i) {
        if (qp[i] == '=' && i + 2 < qp.size() && qp[i + 1] == '\r' && qp[i + 2] == '\n') {
            i += 2;
        } else if (qp[i] == '=') {
            out += static_cast<char>(std::stoi(qp.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += qp[i];
        }
    }
    return out;
}

TEST(QuotedPrintable, ShortLinesCrLfAndRoundTrip) {
    const std::string long_line(2500, 'x');
    const std::string text = "caf\xc3\xa9 = ok \nline two\r\n" + long_line + "\r.dot \t";
    const std::string qp = QuotedPrintable(text);
    std::size_t start = 0;
    while (start < qp.size()) {
        const std::size_t end = qp.find("\r\n", start);
        const std::size_t stop = end == std::string::npos ? qp.size() : end;
        EXPECT_LE(stop - start, 76u);
        for (std::size_t i = start; i < stop; ++i) {
            EXPECT_TRUE(qp[i] >= 32 && qp[i] < 127) << static_cast<int>(qp[i]);
        }
        if (stop > start) {
            EXPECT_NE(qp[stop - 1], ' ') << "a blank before a line end";
        }
        start = stop + 2;
    }
    EXPECT_EQ(qp.find('\n') == std::string::npos || qp[qp.find('\n') - 1] == '\r', true);
    EXPECT_EQ(DecodeQp(qp), "caf\xc3\xa9 = ok \r\nline two\r\n" + long_line + "\r\n.dot \t");
}

TEST(HeaderText, NonAsciiBecomesEncodedWords) {
    EXPECT_EQ(HeaderText("Invoice Number: 1001"), "Invoice Number: 1001");
    EXPECT_EQ(HeaderText("Caf\xe9"), "=?utf-8?B?Q2Fmw6k=?=");
    const std::string longText = "Voyage " + std::string(80, '\xe9');
    const std::string h = HeaderText(longText);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = h.find("\r\n ", start);
        const std::string word = h.substr(start, end == std::string::npos ? h.npos : end - start);
        EXPECT_LE(word.size(), 75u);
        EXPECT_EQ(word.rfind("=?utf-8?B?", 0), 0u);
        if (end == std::string::npos) break;
        start = end + 3;
    }
}

TEST(BuildMessage, HeaderBodyAndDotStuffing) {
    Message m{"Sun \"Best\" Travel",
              "agency@x.com",
              "a@y.com,b@z.com",
              "Invoice Number: 1001",
              "<p>one</p>\n.hidden line\n..two",
              true};
    const std::string text = BuildMessage(m, "Fri, 11 Dec 2026 23:02:17 +0100");
    EXPECT_EQ(text.rfind("From: \"Sun \\\"Best\\\" Travel\" <agency@x.com>\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nDate: Fri, 11 Dec 2026 23:02:17 +0100\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSubject: Invoice Number: 1001\r\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Transfer-Encoding: quoted-printable\r\n"), std::string::npos);
    // Every LF belongs to a CR LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_EQ(text[i - 1], '\r') << i;
        }
        if (text[i] == '\r') {
            EXPECT_EQ(text[i + 1], '\n') << i;
        }
    }
    const std::string data = DotStuffed(text);
    EXPECT_NE(data.find("\r\n..hidden line\r\n...two\r\n"), std::string::npos);
    EXPECT_EQ(data.substr(data.size() - 5), "\r\n.\r\n");
    EXPECT_EQ(DotStuffed(".a\r\nb"), "..a\r\nb\r\n.\r\n");

    Message plain = m;
    plain.html = false;
    EXPECT_NE(BuildMessage(plain, "d").find("Content-Type: text/plain; charset=utf-8"),
              std::string::npos);
}

}  // namespace
}  // namespace mail
