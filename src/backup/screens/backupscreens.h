#pragma once

// The backup screen, as the main window opens it.

#include <functional>

class QWidget;

namespace store {
class DataStore;
}

namespace backup::screens {

enum class BackupMode { Save, Restore };

// "Save Data Files" / "Restore Data Files" (`sav`), from "Sa&ve" > "&Save Data" / "&Restore
// Data", modal over `parent`. `restored` runs after a completed restore (the main window clears
// its invoice). Returns when the screen is closed.
void OpenBackupScreen(store::DataStore& store, BackupMode mode, std::function<void()> restored,
                      QWidget* parent);

}  // namespace backup::screens
