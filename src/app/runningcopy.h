#pragma once

// The running copy's door for a second copy on the same books: the copy holding the books
// listens on a local socket named after the books folder (and the user); a second copy, refused
// by the lock, knocks on it before it says "Program Already Activated!", and the running copy
// brings its window to the front.

#include <QObject>
#include <QString>

class QLocalServer;

namespace app {

// The socket name of the copy working on `booksDir`: the same for every spelling of the folder.
QString RunningCopyName(const QString& booksDir);

class RunningCopy : public QObject {
    Q_OBJECT
  public:
    explicit RunningCopy(QObject* parent = nullptr);
    // Starts listening under RunningCopyName(booksDir). Call only while holding the books' lock:
    // a socket left by a copy that died is removed first.
    bool listen(const QString& booksDir);

    // From a second copy: asks the copy on `booksDir` to come to the front. False when no copy
    // answers within a moment.
    static bool askToRaise(const QString& booksDir);

  signals:
    void raiseRequested();

  private:
    QLocalServer* m_server = nullptr;
};

}  // namespace app
