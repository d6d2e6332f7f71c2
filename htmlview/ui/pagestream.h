#pragma once
// A page handed to the page engine while it is still being written.
//
// The engine reads a reply's device on a thread of its own (its IO thread),
// while the view appends on the interface thread: the stream's parts are
// guarded by a mutex, and a device only reads through the stream.
//
// The view publishes a stream under its page address (CTervikSchemeHandler::
// PublishStream) as soon as the page's first part is known, and appends the
// rest as it is made; the engine reads what there is, waits for more and
// parses as the bytes arrive, so it can paint the page's first screen before
// the whole page is there. The stream belongs to the interface thread: it is
// appended to and read there only (a worker hands its parts over through the
// event loop); the engine's reads come from its IO thread.
//
// Each request of the engine reads through a CPageStreamDevice of its own,
// from the stream's start; the parts stay in the stream until the view lets
// go of it (it withdraws the page), so a repeated request reads the same page.
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <atomic>
#include <memory>
#include <mutex>

class CPageStream : public QObject {
    Q_OBJECT
public:
    CPageStream() = default;

    // Adds bytes at the end (nothing after Finish). Interface thread.
    void Append(QByteArray bytes);
    // No more bytes will come. Interface thread.
    void Finish();
    // Any thread:
    bool IsFinished() const;
    // The bytes written so far.
    qsizetype Size() const;
    // The whole text written so far, in one piece (for tests).
    QByteArray Bytes() const;

    // Copies up to `max` bytes from the reading position (part, offset in the
    // part), moving it on; returns how many were copied, and whether the
    // stream was finished and read to its end then.
    qsizetype Read(qsizetype& part, qsizetype& offset, char* data, qsizetype max, bool* atEnd) const;

Q_SIGNALS:
    void grown();
    void finished();

private:
    mutable std::mutex m_mutex;
    QList<QByteArray> m_parts;
    qsizetype m_size = 0;
    bool m_finished = false;
};

// One reading of a stream, from its start: sequential, read-only; empty
// until more bytes arrive (readyRead), at its end once the stream is finished
// and read (readChannelFinished).
class CPageStreamDevice : public QIODevice {
    Q_OBJECT
public:
    CPageStreamDevice(std::shared_ptr<CPageStream> stream, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<CPageStream> m_stream;
    // The reading position: touched by the reading thread only, but read
    // for bytesAvailable and atEnd under the stream's mutex.
    qsizetype m_part = 0;
    qsizetype m_offset = 0;
    std::atomic<qsizetype> m_read{0};
};
