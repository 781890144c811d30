#include "app/instancelock.h"

#include <QDir>

namespace app {

InstanceLock::InstanceLock(const QString& workingDir)
    : m_lock(QDir(workingDir).filePath(QString::fromLatin1(kLockFileName))) {
    // Only a dead owner makes a lock stale; by default Qt would also take over a running copy's
    // lock once it is 30 seconds old.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::acquire() {
    if (m_lock.isLocked()) return true;
    return m_lock.tryLock(0);
}

}  // namespace app
