#include "app/runningcopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace app {
namespace {

constexpr int kWaitMs = 1000;
const QByteArray kRaise = QByteArrayLiteral("raise\n");

}  // namespace

QString RunningCopyName(const QString& booksDir) {
    QFileInfo info(booksDir);
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray key = (QDir::homePath() + QLatin1Char('\n') + path).toUtf8();
    return QStringLiteral("orvel-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

RunningCopy::RunningCopy(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kRaise)) emit raiseRequested();
            });
        }
    });
}

bool RunningCopy::listen(const QString& booksDir) {
    const QString name = RunningCopyName(booksDir);
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

bool RunningCopy::askToRaise(const QString& booksDir) {
    QLocalSocket socket;
    socket.connectToServer(RunningCopyName(booksDir));
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(kRaise);
    const bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace app
