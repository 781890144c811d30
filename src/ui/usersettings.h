#pragma once

// What is kept per user rather than in the books: window sizes and places, the printer and the
// report font. They live in the user's configuration folder (QSettings, "orvel/orvel.conf"
// under ~/.config), never in the books folder, so two users of the same books keep their own.

#include <QString>
#include <memory>

class QSettings;
class QWidget;

namespace ui {

std::unique_ptr<QSettings> UserSettings();
// Keeps the user settings under `folder` instead (tests, so that they neither read nor change
// the settings of the user running them). Call before the first UserSettings().
void KeepUserSettingsIn(const QString& folder);

// Saves the window's size and place under `key`.
void SaveWindowGeometry(const QWidget* window, const QString& key);
// Gives the window the size and place saved under `key`; false when none was saved (or it no
// longer fits a screen) and the window was left as it was.
bool RestoreWindowGeometry(QWidget* window, const QString& key);

}  // namespace ui
