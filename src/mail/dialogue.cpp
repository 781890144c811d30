#include "mail/dialogue.h"

#include <algorithm>
#include <cctype>

#include "mail/message.h"

namespace mail {

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Whether an EHLO reply offers the keyword (a line "STARTTLS", "AUTH PLAIN LOGIN").
bool Offers(const Reply& reply, std::string_view keyword) {
    for (const std::string& line : reply.lines) {
        const std::string upper = Upper(line);
        if (upper == keyword || upper.rfind(std::string(keyword) + " ", 0) == 0) return true;
    }
    return false;
}

bool OffersAuth(const Reply& reply, std::string_view mechanism) {
    for (const std::string& line : reply.lines) {
        const std::string upper = Upper(line);
        if (upper.rfind("AUTH ", 0) != 0 && upper.rfind("AUTH=", 0) != 0) continue;
        std::size_t at = 5;
        while (at < upper.size()) {
            const std::size_t end = std::min(upper.find(' ', at), upper.size());
            if (upper.compare(at, end - at, mechanism) == 0) return true;
            at = end + 1;
        }
    }
    return false;
}

}  // namespace

std::string Reply::text() const {
    std::string out = std::to_string(code);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += i == 0 ? " " : " / ";
        out += lines[i];
    }
    return out;
}

std::vector<Reply> ReplyReader::feed(std::string_view bytes) {
    std::vector<Reply> out;
    m_buffer.append(bytes);
    std::size_t end;
    while ((end = m_buffer.find('\n')) != std::string::npos) {
        std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int code = 0;
        const bool digits = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                            std::isdigit(static_cast<unsigned char>(line[1])) &&
                            std::isdigit(static_cast<unsigned char>(line[2]));
        if (digits) code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
        const bool more = digits && line.size() > 3 && line[3] == '-';
        if (m_lines.empty()) m_code = code;
        m_lines.push_back(line.size() > 4 ? line.substr(4) : std::string());
        if (more && code == m_code) continue;
        Reply reply;
        reply.code = m_code;
        reply.lines = std::move(m_lines);
        m_lines.clear();
        out.push_back(std::move(reply));
    }
    return out;
}

Dialogue::Dialogue(std::string fromAddress, std::vector<std::string> recipients, std::string data,
                   DialogueOptions options)
    : m_from(std::move(fromAddress)),
      m_recipients(std::move(recipients)),
      m_data(std::move(data)),
      m_options(std::move(options)) {}

Dialogue::Step Dialogue::command(std::string line, State next, std::string logLine) {
    Step step;
    step.logLine = logLine.empty() ? line : logLine;
    step.send = std::move(line) + "\r\n";
    m_state = next;
    return step;
}

Dialogue::Step Dialogue::fail(const std::string& text) {
    Step step = command("QUIT", State::QuitAfterFailure);
    step.statuses.push_back({text, kError});
    return step;
}

Dialogue::Step Dialogue::finish() {
    Step step;
    step.close = true;
    m_state = State::Done;
    if (m_accepted) step.statuses.push_back({kMailSent, kProgress});
    return step;
}

Dialogue::Step Dialogue::mailFrom() {
    Step step = command("MAIL FROM:<" + m_from + ">", State::MailFrom);
    step.statuses.push_back({kSending, kProgress});
    return step;
}

Dialogue::Step Dialogue::afterHello(const Reply& reply) {
    if (!m_encrypted && m_options.tlsAvailable && Offers(reply, "STARTTLS"))
        return command("STARTTLS", State::StartTls);
    Step step;
    if (!m_options.login.empty()) {
        if (!m_encrypted) {
            return fail("The server offers no encryption: the password was not sent.");
        }
        if (OffersAuth(reply, "PLAIN")) {
            const std::string secret =
                std::string(1, '\0') + m_options.login + std::string(1, '\0') + m_options.password;
            step = command("AUTH PLAIN " + Base64(secret), State::AuthPlain, "AUTH PLAIN ********");
        } else if (OffersAuth(reply, "LOGIN")) {
            step = command("AUTH LOGIN", State::AuthLoginUser);
        } else {
            return fail("The server offers no AUTH PLAIN or LOGIN: the password was not sent.");
        }
    } else {
        step = mailFrom();
    }
    step.statuses.insert(step.statuses.begin(), Status{kConnected, kProgress});
    return step;
}

Dialogue::Step Dialogue::onReply(const Reply& reply) {
    const std::string refused = std::string(kBadCode) + ": " + reply.text();
    switch (m_state) {
        case State::Greeting:
            if (reply.code != 220) return fail(refused);
            return command("EHLO " + HeloDomain(m_from), State::Ehlo);
        case State::Ehlo:
            if (reply.code == 250) return afterHello(reply);
            if (reply.code >= 500 && !m_encrypted)
                return command("HELO " + HeloDomain(m_from), State::Helo);
            return fail(refused);
        case State::Helo:
            if (reply.code != 250) return fail(refused);
            return afterHello(Reply{});
        case State::StartTls: {
            if (reply.code != 220) return fail(refused);
            Step step;
            step.startTls = true;
            return step;
        }
        case State::AuthPlain:
        case State::AuthLoginDone:
            if (reply.code != 235) return fail(refused);
            return mailFrom();
        case State::AuthLoginUser:
            if (reply.code != 334) return fail(refused);
            return command(Base64(m_options.login), State::AuthLoginPassword, "********");
        case State::AuthLoginPassword:
            if (reply.code != 334) return fail(refused);
            return command(Base64(m_options.password), State::AuthLoginDone, "********");
        case State::MailFrom:
        case State::Rcpt:
            if (reply.code != 250 && !(m_state == State::Rcpt && reply.code == 251))
                return fail(refused);
            if (m_state == State::Rcpt) ++m_next;
            if (m_next < m_recipients.size())
                return command("RCPT TO:<" + m_recipients[m_next] + ">", State::Rcpt);
            return command("DATA", State::Data);
        case State::Data: {
            if (reply.code != 354) return fail(refused);
            Step step;
            step.send = m_data;
            step.logLine = m_data;
            m_state = State::Content;
            return step;
        }
        case State::Content: {
            if (reply.code != 250) return fail(refused);
            m_accepted = true;
            Step step = command("QUIT", State::Quit);
            step.statuses.push_back({kDisconnecting, kProgress});
            return step;
        }
        case State::Quit:
        case State::QuitAfterFailure:
            return finish();
        case State::Done:
            break;
    }
    return {};
}

Dialogue::Step Dialogue::tlsReady() {
    m_encrypted = true;
    return command("EHLO " + HeloDomain(m_from), State::Ehlo);
}

Dialogue::Step Dialogue::onTimeout() {
    const bool quitting = m_state == State::Quit || m_state == State::QuitAfterFailure;
    Step step = finish();
    if (!quitting) step.statuses.push_back({kTimedOut, kError});
    return step;
}

Dialogue::Step Dialogue::onConnectionLost(const std::string& reason) {
    const bool quitting = m_state == State::Quit || m_state == State::QuitAfterFailure;
    Step step = finish();
    if (!quitting) step.statuses.push_back({reason, kError});
    return step;
}

}  // namespace mail
