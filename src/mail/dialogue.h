#pragma once

// The SMTP dialogue as rules, without a socket: the sender feeds it the server's replies and
// does what it answers (send a line, start TLS, close). One dialogue sends one message.
//
//   greeting 220 -> EHLO (HELO when EHLO is refused) -> STARTTLS when offered and TLS can be
//   had, then EHLO again -> AUTH PLAIN or LOGIN when a login is given -> MAIL FROM -> RCPT TO
//   for each recipient -> DATA 354 -> the message, "." -> 250 -> QUIT -> 221.
//
// Multi-line replies ("250-...", "250 ...") are read whole (ReplyReader). The first reply
// with another code than the step expects stops the dialogue: QUIT is sent and the failure
// names the server's reply; "Mail sent" is given only once the server accepted the message.
// A login given to a server that offers no AUTH, or AUTH over a connection that is not
// encrypted, is refused rather than sending the password in the clear.

#include <string>
#include <string_view>
#include <vector>

namespace mail {

struct Reply {
    int code = 0;                    // 0 when the reply does not start with three digits
    std::vector<std::string> lines;  // the text after the code and separator, line by line
    // "550 5.1.1 no such user" (the lines joined by " / ").
    std::string text() const;
};

// Collects the bytes the server sends into whole replies.
class ReplyReader {
  public:
    // Adds received bytes; returns the replies now complete, in order.
    std::vector<Reply> feed(std::string_view bytes);
    bool pending() const { return !m_buffer.empty() || !m_lines.empty(); }

  private:
    std::string m_buffer;
    std::vector<std::string> m_lines;
    int m_code = 0;
};

// The progress texts and errors the sender reports; type 0 is progress, 2 an error.
inline constexpr const char* kConnecting = "Connecting...";
inline constexpr const char* kConnected = "Connected";
inline constexpr const char* kSending = "Sending message...";
inline constexpr const char* kDisconnecting = "Disconnecting...";
inline constexpr const char* kMailSent = "Mail sent";
inline constexpr const char* kMissingAddress = "Missing Email Address";
inline constexpr const char* kTimedOut = "SMTP Timed Out";
inline constexpr const char* kBadCode = "Impromper SMTP Code";
inline constexpr int kProgress = 0;
inline constexpr int kError = 2;

struct Status {
    std::string text;
    int type = kProgress;
};

struct DialogueOptions {
    bool tlsAvailable = false;  // the socket can start TLS
    std::string login;          // empty: no AUTH
    std::string password;
};

class Dialogue {
  public:
    // `data` is the DATA section (DotStuffed, closing "." included).
    Dialogue(std::string fromAddress, std::vector<std::string> recipients, std::string data,
             DialogueOptions options);

    struct Step {
        std::string send;       // a line to send (CR LF included); empty: nothing
        std::string logLine;    // what the session log shows for it (secrets hidden)
        bool startTls = false;  // start TLS now; then call tlsReady()
        bool close = false;     // close the connection: the dialogue is over
        std::vector<Status> statuses;
    };

    Step onReply(const Reply& reply);
    // TLS is up after a Step with startTls.
    Step tlsReady();
    // No reply came in time, or the connection failed or closed: the dialogue ends.
    Step onTimeout();
    Step onConnectionLost(const std::string& reason);

    bool finished() const { return m_state == State::Done; }
    bool sent() const { return m_accepted; }
    bool encrypted() const { return m_encrypted; }

  private:
    enum class State {
        Greeting,
        Ehlo,
        Helo,
        StartTls,
        AuthPlain,
        AuthLoginUser,
        AuthLoginPassword,
        AuthLoginDone,
        MailFrom,
        Rcpt,
        Data,
        Content,
        Quit,
        QuitAfterFailure,
        Done,
    };

    Step command(std::string line, State next, std::string logLine = {});
    Step fail(const std::string& text);
    Step afterHello(const Reply& reply);
    Step mailFrom();
    Step finish();

    std::string m_from;
    std::vector<std::string> m_recipients;
    std::string m_data;
    DialogueOptions m_options;
    State m_state = State::Greeting;
    std::size_t m_next = 0;  // the next recipient
    bool m_encrypted = false;
    bool m_accepted = false;
};

}  // namespace mail
