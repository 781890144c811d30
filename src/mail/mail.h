#pragma once

// The mail subsystem's front door: the headers the main window uses. None of them includes a Qt
// header; the screen openers link with mail_screens only.

// The books (mail_core).
#include "mail/mailinglists.h"  // mailings by client type, the address lists and CLIENT.TOT

// The screens (mail_screens), as the main window opens them.
#include "mail/screens/mailscreens.h"  // the SMTP sender, Client Mailing, Address Mailing List
