#pragma once
// The one way the engine talks to the user: a modal message captioned with the
// application title. The interface layer installs a message-box handler; without
// one (tools, tests) messages go to standard error and take their default answer.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgReply { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::Warning;
    // The button Enter presses; none: the first (OK, «Да»). A question whose
    // «Да» throws away the user's work names «Нет» here.
    std::optional<MsgReply> defaultReply;
};

using MessageHandler = std::function<MsgReply(const MessageRequest&)>;

// Shows a message and returns the user's answer. `defaultReply` names the
// button Enter presses (MessageRequest::defaultReply).
MsgReply ShowMessage(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::Warning, std::optional<MsgReply> defaultReply = std::nullopt);
// Shows a request again as it was made (held back while a lock was held,
// say), its default button included; its caption is the application's title.
MsgReply ShowMessage(const MessageRequest& request);

// Installs a handler; returns the previous one. An empty handler restores the default.
MessageHandler SetMessageHandler(MessageHandler handler);

// Installs a handler for the calling thread only, ahead of the installed one;
// returns the thread's previous one (an empty handler: the installed one
// again). A worker thread that may report something uses it: the installed
// handler shows a message box, which only the interface thread may do.
MessageHandler SetThreadMessageHandler(MessageHandler handler);

// For tests: records every message and answers from a script (then the default).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void QueueReply(MsgReply reply) { m_replies.push_back(reply); }
    // The next message is answered as Enter answers it (EnterReply).
    void QueueEnter() { m_replies.push_back(std::nullopt); }
    const std::vector<MessageRequest>& Messages() const { return m_messages; }
    QStringList Texts() const;
    void Clear()
    {
        m_messages.clear();
        m_shownUnderLock = 0;
    }
    // How many of the messages came while the showing thread held the lock
    // of a shared file (platform/sharedfilelock.h): none ever should.
    int ShownUnderLock() const { return m_shownUnderLock; }

private:
    std::vector<MessageRequest> m_messages;
    int m_shownUnderLock = 0;
    std::vector<std::optional<MsgReply>> m_replies;
    MessageHandler m_previous;
};

// The answer a message takes when nobody is asked: OK, or No for a question.
MsgReply DefaultReply(MsgButtons buttons);

// The answer Enter gives in the message's box: its default button, else the
// first (OK, or «Да» for a question).
MsgReply EnterReply(const MessageRequest& request);

// A message with the reason of a failure on a line of its own:
// "<text>\nПричина: <reason>." (the reason's own closing dots dropped); the
// text alone when there is no reason.
QString TextWithReason(const QString& text, QString reason);
