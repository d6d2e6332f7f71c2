/*
 * Delivers each message to the first taker there is: the calling thread's handler, then the one
 * installed in the application context, then standard error with DefaultReply as the answer. Both
 * setters hand back the handler they replace so that a caller can restore it, which is how
 * MessageRecorder puts itself in place for its lifetime and steps out again.
 */
#include "platform/notifier.h"

#include <cstdio>

#include "platform/appcontext.h"
#include "platform/program.h"
#include "platform/sharedfilelock.h"

namespace {
// The installed handler, a part of the application context.
struct InstalledMessageHandler {
    MessageHandler handler;
};

MessageHandler& CurrentHandler() { return AppContext().Part<InstalledMessageHandler>().handler; }

// The calling thread's own handler (SetThreadMessageHandler).
thread_local MessageHandler t_threadHandler;
} // namespace

MsgReply DefaultReply(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgReply::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgReply::No;
    }
    return MsgReply::Ok;
}

// Differs from DefaultReply on a question: with no default button named, Enter means Yes, while an
// unattended question is answered No.
MsgReply EnterReply(const MessageRequest& request)
{
    if (request.defaultReply)
        return *request.defaultReply;
    switch (request.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgReply::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgReply::Yes;
    }
    return MsgReply::Ok;
}

QString TextWithReason(const QString& text, QString reason)
{
    reason = reason.trimmed();
    // The reason's dots go because one is added below: "disk full..." ends as "disk full.". A
    // reason made only of dots becomes empty and adds no line.
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (reason.isEmpty())
        return text;
    return text + QStringLiteral("\nПричина: ") + reason + QLatin1Char('.');
}

MsgReply ShowMessage(const QString& text, MsgButtons buttons, MsgIcon icon, std::optional<MsgReply> defaultReply)
{
    return ShowMessage(MessageRequest{text, QString(), buttons, icon, defaultReply});
}

MsgReply ShowMessage(const MessageRequest& shown)
{
    MessageRequest request = shown;
    // The caption is overwritten on a copy, so whatever the caller put there is not shown.
    request.caption = ApplicationTitle();
    const QString& text = request.text;
    const MsgButtons buttons = request.buttons;
    if (t_threadHandler)
        return t_threadHandler(request);
    if (CurrentHandler())
        return CurrentHandler()(request);
    const QByteArray bytes = (request.caption + QStringLiteral(": ") + text + QLatin1Char('\n')).toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    return DefaultReply(buttons);
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

MessageHandler SetThreadMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(t_threadHandler);
    t_threadHandler = std::move(handler);
    return previous;
}

MessageRecorder::MessageRecorder()
{
    // The handler captures this, so the recorder must stay at its address until the destructor
    // removes it. Messages from a thread with its own handler do not reach it.
    m_previous = SetMessageHandler([this](const MessageRequest& request) {
        m_messages.push_back(request);
        if (CSharedFileLock::HeldByThisThread() > 0)
            ++m_shownUnderLock;
        if (!m_replies.empty()) {
            // An empty entry in the queue stands for Enter. The entry is copied before the erase,
            // which would invalidate a reference to it.
            const std::optional<MsgReply> reply = m_replies.front();
            m_replies.erase(m_replies.begin());
            return reply ? *reply : EnterReply(request);
        }
        return DefaultReply(request.buttons);
    });
}

// The saved handler is put back unconditionally, so nested recorders have to end in reverse order
// of their creation.
MessageRecorder::~MessageRecorder() { SetMessageHandler(std::move(m_previous)); }

QStringList MessageRecorder::Texts() const
{
    QStringList texts;
    for (const auto& m : m_messages)
        texts << m.text;
    return texts;
}
