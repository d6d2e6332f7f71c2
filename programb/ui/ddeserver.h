#pragma once
// The desktop's DDE on this platform: a local socket of the current user's
// session (DdeServerName, in a folder only the user can open) on which a
// running program B takes the commands of later starts. One command per
// connection, UTF-8, ended by a line break (the command's quoting writes a
// line break inside a file name as "\n"); a command that the handler has read
// and accepted is answered "ACK", anything else gets no answer. Connections
// of other users are refused (the socket file is the user's own, and the
// peer's user id is checked).
#include <QObject>
#include <QString>
#include <functional>

class CTervikView;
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
    // listens is replaced, one that a running program listens on is not.
    // False when it cannot listen (or the name is empty).
    bool Listen(const QString& name);

private:
    void OnNewConnection();
    void OnReadable(QLocalSocket* socket);

    Handler m_handler;
    QLocalServer* m_server = nullptr;
};

// The shell's print commands on the view of the document they opened:
// printed without a dialog, on the application's printer ("[print(…)]",
// an empty name) or on the printer named ("[printto(…)]"); false with the
// reason shown when nothing was printed.
bool PrintForShell(CTervikView& view, const QString& printerName);

// Hands a command to the program listening on the name; true only when it
// answered "ACK" within the time (no answer: the command was not taken).
bool SendDdeCommand(const QString& name, const QString& command, int timeoutMs = 3000);

} // namespace progb
