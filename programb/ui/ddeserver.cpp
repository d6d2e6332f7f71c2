#include "programb/ui/ddeserver.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPrinter>
#include <QVariant>
#include <sys/socket.h>
#include <unistd.h>

#include "editor/ui/printcommands.h"
#include "editor/ui/printing.h"

namespace progb {

namespace {

// The longest text read from one connection: far above any command that can
// name a file (a path has at most 4096 bytes, each escaped at most twice), so
// that only a text that cannot be a command is cut and then refused.
constexpr qint64 kDdeReadLimit = 64 * 1024;

bool PeerIsSameUser(QLocalSocket* socket)
{
    struct ucred credentials {};
    socklen_t size = sizeof(credentials);
    const int descriptor = int(socket->socketDescriptor());
    if (descriptor < 0 || getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace

CDdeServer::CDdeServer(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {}

CDdeServer::~CDdeServer() = default;

bool CDdeServer::Listen(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
    }
    // A program that still listens there keeps its socket (it may have
    // refused a command that this program then opened itself): listening
    // would put a new socket file in the place of its one.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(1000)) {
            probe.abort();
            return false;
        }
    }
    if (!m_server->listen(name)) {
        // A socket file that nobody listens on is left from one that ended.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &CDdeServer::OnNewConnection, Qt::UniqueConnection);
    return true;
}

void CDdeServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            socket->abort();
            continue;
        }
        socket->setProperty("ddeText", QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        if (socket->bytesAvailable() > 0)
            OnReadable(socket);
    }
}

void CDdeServer::OnReadable(QLocalSocket* socket)
{
    QByteArray text = socket->property("ddeText").toByteArray() + socket->readAll();
    const qsizetype end = text.indexOf('\n');
    if (end < 0 && text.size() < kDdeReadLimit) {
        socket->setProperty("ddeText", text);
        return;
    }
    socket->setProperty("ddeText", QByteArray());
    if (end >= 0)
        text.truncate(end);
    QString command = QString::fromUtf8(text);
    if (command.endsWith(QLatin1Char('\r')))
        command.chop(1);
    if (m_handler && m_handler(command)) {
        socket->write("ACK\n");
        socket->flush();
    }
    socket->disconnectFromServer();
}

bool SendDdeCommand(const QString& name, const QString& command, int timeoutMs)
{
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(command.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.startsWith("ACK");
}

bool PrintForShell(CTervikView& view, const QString& printerName)
{
    if (printerName.isEmpty())
        return PrintViewDirect(view, ApplicationPrinter());
    QPrinter named(QPrinter::HighResolution);
    named.setPrinterName(printerName);
    return PrintViewDirect(view, named);
}

} // namespace progb
