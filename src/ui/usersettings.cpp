#include "ui/usersettings.h"

#include <QByteArray>
#include <QSettings>
#include <QWidget>

namespace ui {

std::unique_ptr<QSettings> UserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("orvel"), QStringLiteral("orvel"));
}

void KeepUserSettingsIn(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

void SaveWindowGeometry(const QWidget* window, const QString& key) {
    UserSettings()->setValue(key + QStringLiteral("/geometry"), window->saveGeometry());
}

bool RestoreWindowGeometry(QWidget* window, const QString& key) {
    const QByteArray saved = UserSettings()->value(key + QStringLiteral("/geometry")).toByteArray();
    return !saved.isEmpty() && window->restoreGeometry(saved);
}

}  // namespace ui
