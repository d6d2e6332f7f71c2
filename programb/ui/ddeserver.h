#pragma once
// The desktop's DDE on this platform: a local socket of the current user
// (DdeServerName) on which a running program B takes the commands of later
// starts. One command per connection, UTF-8, ended by a line break or by the
// end of the connection; a command that the handler accepts is answered
// "ACK". Connections of other users are refused (the socket file is the
// user's own, and the peer's user id is checked).
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace progb {

class CDdeServer : public QObject {
    Q_OBJECT
public:
    // The handler answers whether the command is acknowledged.
    using Handler = std::function<bool(const QString& command)>;

    CDdeServer(Handler handler, QObject* parent = nullptr);
    ~CDdeServer() override;

    // Listens on the name; a socket file left by a program that no longer
    // answers is replaced. False when it cannot listen.
    bool Listen(const QString& name);

private:
    void OnNewConnection();
    void OnReadable(QLocalSocket* socket);

    Handler m_handler;
    QLocalServer* m_server = nullptr;
};

// Hands a command to the program listening on the name; true when it
// answered "ACK" within the time.
bool SendDdeCommand(const QString& name, const QString& command, int timeoutMs = 3000);

} // namespace progb
