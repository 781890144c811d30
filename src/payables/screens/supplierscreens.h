#pragma once

// The screens of supplier records that the main window opens.

#include <cstdint>

class QWidget;

namespace store {
class DataStore;
}

namespace payables::screens {

enum class SupplierScreenMode { Add, Edit };

// The Supplier Records screen (`sup`), modal over `parent`: "&Add Supplier" opens it in add
// mode, "&Edit Supplier" in edit mode. In edit mode an empty supplier file is refused with "No
// Records on File!" and the screen does not open; `currentSupplierNo`, the invoice screen's
// supplier, is loaded when it is on file. Returns when the screen is closed.
void OpenSupplierRecords(store::DataStore& store, QWidget* parent,
                         SupplierScreenMode mode = SupplierScreenMode::Edit,
                         std::int16_t currentSupplierNo = 0);

}  // namespace payables::screens
