#include "mail/dialogue.h"

#include <gtest/gtest.h>

#include "mail/message.h"

namespace mail {
namespace {

TEST(ReplyReader, MultiLineRepliesAreReadWholeAcrossPieces) {
    ReplyReader r;
    EXPECT_TRUE(r.feed("220 ready\r").empty());
    auto replies = r.feed("\n250-host\r\n250-STARTTLS\r\n");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code, 220);
    EXPECT_TRUE(r.pending());
    replies = r.feed("250 AUTH PLAIN\r\n354 go\r\n");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].code, 250);
    EXPECT_EQ(replies[0].lines, (std::vector<std::string>{"host", "STARTTLS", "AUTH PLAIN"}));
    EXPECT_EQ(replies[1].text(), "354 go");
    EXPECT_FALSE(r.pending());
    EXPECT_EQ(r.feed("garbage\n")[0].code, 0);
}

Reply R(int code, std::vector<std::string> lines = {"ok"}) { return Reply{code, std::move(lines)}; }

// Runs the dialogue on scripted replies and gives what was sent, line by line.
struct Script {
    Dialogue d;
    std::vector<std::string> sent;
    std::vector<Status> statuses;
    bool closed = false;
    bool startTls = false;
    explicit Script(std::vector<std::string> to, DialogueOptions o = {})
        : d("agency@travel.example", std::move(to), "DATA-SECTION\r\n.\r\n", std::move(o)) {}
    void take(const Dialogue::Step& s) {
        if (!s.send.empty()) sent.push_back(s.send);
        statuses.insert(statuses.end(), s.statuses.begin(), s.statuses.end());
        closed = closed || s.close;
        startTls = startTls || s.startTls;
    }
    void reply(int code, std::vector<std::string> lines = {"ok"}) {
        take(d.onReply(R(code, lines)));
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Status& s : statuses) out.push_back(s.text);
        return out;
    }
};

TEST(Dialogue, WholeMessageToTwoRecipients) {
    Script run({"a@x.com", "b@y.com"});
    run.reply(220);
    run.reply(250, {"travel.example"});
    run.reply(250);
    run.reply(250);
    run.reply(250);
    run.reply(354);
    run.reply(250);
    EXPECT_TRUE(run.d.sent());
    run.reply(221);
    EXPECT_EQ(run.sent, (std::vector<std::string>{
                            "EHLO travel.example\r\n", "MAIL FROM:<agency@travel.example>\r\n",
                            "RCPT TO:<a@x.com>\r\n", "RCPT TO:<b@y.com>\r\n", "DATA\r\n",
                            "DATA-SECTION\r\n.\r\n", "QUIT\r\n"}));
    EXPECT_EQ(run.texts(),
              (std::vector<std::string>{kConnected, kSending, kDisconnecting, kMailSent}));
    EXPECT_TRUE(run.closed);
    EXPECT_TRUE(run.d.finished());
}

TEST(Dialogue, HeloWhenEhloIsRefused) {
    Script run({"a@x.com"});
    run.reply(220);
    run.reply(502, {"unknown"});
    run.reply(250);
    EXPECT_EQ(run.sent[1], "HELO travel.example\r\n");
    EXPECT_EQ(run.sent[2], "MAIL FROM:<agency@travel.example>\r\n");
}

TEST(Dialogue, FirstRefusalStopsWithQuitAndTheServersReply) {
    // A refusal at each step: the dialogue sends QUIT next and never says "Mail sent".
    for (int refusedAt = 0; refusedAt < 5; ++refusedAt) {
        Script run({"a@x.com"});
        const int codes[] = {220, 250, 250, 250, 354};
        for (int step = 0; step < refusedAt; ++step) run.reply(codes[step]);
        // A refused EHLO is tried again as HELO; the HELO is refused next.
        if (refusedAt == 1) run.reply(502, {"unknown"});
        run.reply(550, {"5.1.1 no such user"});
        ASSERT_FALSE(run.sent.empty());
        EXPECT_EQ(run.sent.back(), "QUIT\r\n") << refusedAt;
        run.reply(221);
        EXPECT_TRUE(run.closed);
        EXPECT_FALSE(run.d.sent());
        const auto texts = run.texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kMailSent)), 0);
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            std::string(kBadCode) + ": 550 5.1.1 no such user"),
                  texts.end())
            << refusedAt;
    }
}

TEST(Dialogue, TimeOutEndsWithoutMailSent) {
    Script run({"a@x.com"});
    run.take(run.d.onTimeout());
    EXPECT_EQ(run.texts(), (std::vector<std::string>{kTimedOut}));
    EXPECT_TRUE(run.closed);
    // After the server took the message, a missing 221 does not undo it.
    Script late({"a@x.com"});
    for (int code : {220, 250, 250, 250, 354, 250}) late.reply(code);
    late.take(late.d.onTimeout());
    EXPECT_EQ(late.texts().back(), kMailSent);
}

TEST(Dialogue, StartTlsThenAuthPlainWithThePasswordHiddenInTheLog) {
    DialogueOptions o;
    o.tlsAvailable = true;
    o.login = "agent";
    o.password = "s3cret";
    Script run({"a@x.com"}, o);
    run.reply(220);
    run.reply(250, {"host", "STARTTLS", "AUTH LOGIN PLAIN"});
    EXPECT_EQ(run.sent.back(), "STARTTLS\r\n");
    run.reply(220);
    EXPECT_TRUE(run.startTls);
    run.take(run.d.tlsReady());
    EXPECT_EQ(run.sent.back(), "EHLO travel.example\r\n");
    const Dialogue::Step auth = run.d.onReply(R(250, {"host", "AUTH LOGIN PLAIN"}));
    EXPECT_EQ(auth.send, "AUTH PLAIN " + Base64(std::string("\0agent\0s3cret", 13)) + "\r\n");
    EXPECT_EQ(auth.logLine.find("s3cret"), std::string::npos);
    EXPECT_EQ(auth.logLine.find(Base64(std::string("\0agent\0s3cret", 13))), std::string::npos);
    run.reply(235);
    EXPECT_EQ(run.sent.back(), "MAIL FROM:<agency@travel.example>\r\n");
}

TEST(Dialogue, AuthLoginAndNoPasswordInTheClear) {
    DialogueOptions o;
    o.tlsAvailable = true;
    o.login = "agent";
    o.password = "s3cret";
    Script run({"a@x.com"}, o);
    run.reply(220);
    run.reply(250, {"host", "STARTTLS"});
    run.reply(220);
    run.take(run.d.tlsReady());
    run.reply(250, {"host", "AUTH LOGIN"});
    EXPECT_EQ(run.sent.back(), "AUTH LOGIN\r\n");
    run.reply(334, {"VXNlcm5hbWU6"});
    EXPECT_EQ(run.sent.back(), Base64("agent") + "\r\n");
    const Dialogue::Step pass = run.d.onReply(R(334, {"UGFzc3dvcmQ6"}));
    EXPECT_EQ(pass.send, Base64("s3cret") + "\r\n");
    EXPECT_EQ(pass.logLine, "********");
    run.reply(235);
    EXPECT_EQ(run.sent.back(), "MAIL FROM:<agency@travel.example>\r\n");

    // A server without STARTTLS never gets the password.
    Script plain({"a@x.com"}, o);
    plain.reply(220);
    plain.reply(250, {"host", "AUTH PLAIN LOGIN"});
    EXPECT_EQ(plain.sent.back(), "QUIT\r\n");
    for (const std::string& s : plain.sent) EXPECT_EQ(s.find("AUTH"), std::string::npos);
}

}  // namespace
}  // namespace mail
