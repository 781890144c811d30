#include "store/htmlpage.h"

#include <gtest/gtest.h>

namespace store::html {
namespace {

TEST(Html, EscapesEveryValue) {
    EXPECT_EQ(Escape("A&B <Travel> \"q\" 'x'"), "A&amp;B &lt;Travel&gt; &quot;q&quot; &#39;x&#39;");
    EXPECT_EQ(Escape("Caf\xe9"), "Caf&#233;");
    EXPECT_EQ(EscapeLines("one\r\ntwo\nthree<"), "one<br>\r\ntwo<br>\r\nthree&lt;");
    EXPECT_EQ(Row("CLIENT:", "<b>"),
              "<tr><td><b><font size=\"2\">CLIENT:</font></b></td><td><font "
              "size=\"2\">&lt;b&gt;</font></td></tr>");
}

TEST(Html, LogoHeadingAndMailChecks) {
    SettingsRecord s;
    s.agencyName = "SUN & SEA";
    EXPECT_EQ(LogoHeading(s), HeadingFont() + "SUN &amp; SEA&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    s.logoAddress = "http://x/logo.gif";
    EXPECT_EQ(LogoHeading(s),
              HeadingFont() + "<img src=\"http://x/logo.gif\" align=\"center\">" +
                  std::string("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"));

    MailRecipient to{"ADAMS", "adams@x.com"};
    s = SettingsRecord{};
    s.agencyName = "SUN";
    s.emailAddress = "sun@x.com";
    EXPECT_EQ(MailProblem(s, to), "No SMTP Address in Default Settings");
    s.smtpServer = "mail.x.com";
    EXPECT_EQ(MailProblem(s, to), "");
    to.address = "0adams@x.com";
    EXPECT_EQ(MailProblem(s, to), "Enter Client Email Address");
    to.name = " ";
    EXPECT_EQ(MailProblem(s, to), "No Client Name Entered");
    s.emailAddress = "";
    EXPECT_EQ(MailProblem(s, to), "No Email Address in Default Settings");
    s.agencyName = "";
    EXPECT_EQ(MailProblem(s, to), "Agency Name is Missing");
}

}  // namespace
}  // namespace store::html
