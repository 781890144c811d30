#pragma once

// The invoice detail inquiry that the main window's "&Detail" command opens.

#include <cstdint>

#include "invoicing/detailinquiry.h"

class QWidget;

namespace store {
class DataStore;
}

namespace ui {
class DisplayWindow;
}

namespace invoicing::screens {

// "&Detail": when `invoiceNo` (the main window's "Invoice" box) is not 0 and is on file, the
// inquiry of that invoice runs: into a display window over `parent` (shown when the report
// ends, deleted when closed), or to the printer for DetailForm::Printer. Otherwise a beep.
// Returns the display window when one was shown, else nullptr.
ui::DisplayWindow* OpenInvoiceDetail(store::DataStore& store, QWidget* parent,
                                     std::int32_t invoiceNo, DetailForm form = DetailForm::Display);

}  // namespace invoicing::screens
