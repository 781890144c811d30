#pragma once

// The sender factory the program gives the sending screens, without Qt headers, so that the
// screen openers that take one stay free of Qt (see ui/mailsender.h for the sender itself).

#include <functional>

class QObject;

namespace ui {

class MailSender;

// Makes the sender of a screen, owned by `parent`; null when the program has none.
using MailSenderFactory = std::function<MailSender*(QObject* parent)>;

}  // namespace ui
