#pragma once

// The supplier remittance screen that the main window opens.

#include <cstdint>

#include "ui/mailsenderfactory.h"

class QWidget;

namespace store {
class DataStore;
}

namespace payables::screens {

// "&Remittance": with no invoice number in the main window's invoice box (`invoiceNo` 0 or less)
// "Select an Invoice!" (warning, "Attention") and nothing opens; otherwise the Supplier
// Remittance screen (`rmt`) opens modal over `parent` for that invoice (an invoice not on file
// beeps and leaves its list empty). "&Email" sends through `senders` (none: disabled). Returns
// when the screen is closed.
void OpenSupplierRemittance(store::DataStore& store, QWidget* parent, std::int32_t invoiceNo,
                            const ui::MailSenderFactory& senders = {});

}  // namespace payables::screens
