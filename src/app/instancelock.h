#pragma once

// The single-instance test: a lock file "orvel.lock" in the working directory. A copy that
// cannot take it is the second copy and ends. The lock of a copy that crashed (its process is
// gone) is taken over; a live copy's lock is never counted stale however old it is.

#include <QLockFile>
#include <QString>

namespace app {

inline constexpr const char* kLockFileName = "orvel.lock";
inline constexpr const char* kAlreadyActivated = "Program Already Activated!";

class InstanceLock {
  public:
    explicit InstanceLock(const QString& workingDir);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this copy now holds the lock (also when it already did).
    bool acquire();
    bool held() const { return m_lock.isLocked(); }
    void release() { m_lock.unlock(); }

  private:
    QLockFile m_lock;
};

}  // namespace app
