#pragma once

// The Save Data Files / Restore Data Files screen (form "sav"), opened from the "Sa&ve" menu.
// The backup place is one of the two folders set on the Default Settings screen ("&Drive [A]",
// "D&rive [D]") or a typed folder ("&Other"). A save writes a new dated backup there (compressed
// while "Compress" is ticked) with a progress bar; a restore lists the backups of the place,
// newest first (the compressed ones while "Expand" is ticked), checks the chosen one whole, shows
// what it holds, asks twice and restores it.

#include <functional>

#include "backup/screens/backupscreens.h"
#include "ui/screen.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace store {
class DataStore;
}
namespace ui {
class EntryBox;
}

namespace backup::screens {

class BackupScreen : public ui::Screen {
    Q_OBJECT
  public:
    // `restored` runs after a completed restore (the main window clears its invoice).
    BackupScreen(store::DataStore& store, BackupMode mode, std::function<void()> restored,
                 QWidget* parent = nullptr);

    // The place chosen now ("" when the chosen drive's folder is not set).
    std::string place() const;

  private:
    void placeChanged();
    void refreshList();
    void runSave();
    void runRestore();

    store::DataStore& m_store;
    BackupMode m_mode;
    std::function<void()> m_restored;
    std::string m_first, m_second;
    QRadioButton* m_driveA = nullptr;
    QRadioButton* m_driveD = nullptr;
    QRadioButton* m_other = nullptr;
    QLabel* m_pathLabel = nullptr;
    ui::EntryBox* m_path = nullptr;
    QCheckBox* m_compress = nullptr;
    QListWidget* m_list = nullptr;
    QStringList m_folders;  // the listed backups' folders, in list order
    QProgressBar* m_progress = nullptr;
    QPushButton* m_continue = nullptr;
};

}  // namespace backup::screens
