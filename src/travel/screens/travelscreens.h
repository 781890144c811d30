#pragma once

// The travel documents' screens as the main window opens them.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/mailsenderfactory.h"

class QWidget;

namespace store {
class DataStore;
}

namespace travel::screens {

// "Itinerar&y": the Itinerary screen (`itr`) of invoice `invoiceNo`, modal over `parent`; an
// invoice not on file gives "Select An Invoice!" (warning, "Attention") and nothing opens.
// "&Email" sends through `senders` (none: disabled). Returns when the screen is closed.
void OpenItinerary(store::DataStore& store, QWidget* parent, std::int32_t invoiceNo,
                   const ui::MailSenderFactory& senders = {});

// "&Voucher": the Service Voucher screen (`vch`), modal over `parent`, with the invoice screen's
// client and invoice numbers (0 when it shows none). "&Email" sends through `senders` (none:
// disabled). Returns when the screen is closed.
void OpenServiceVoucher(store::DataStore& store, QWidget* parent, std::int16_t clientNo,
                        std::int32_t invoiceNo, const ui::MailSenderFactory& senders = {});

// The profile buttons: with no client number (0) "Select a Client" (warning, "Attention") and
// nothing opens; otherwise the Client Profile screen (`pro`) of that client, modal over
// `parent`. `cardChosen`, when given, receives a credit card the user chooses in the profile
// (the invoice screen puts it into its card box). Returns when the screen is closed.
void OpenClientProfile(store::DataStore& store, QWidget* parent, std::int16_t clientNo,
                       std::function<void(const std::string&)> cardChosen = {});

}  // namespace travel::screens
