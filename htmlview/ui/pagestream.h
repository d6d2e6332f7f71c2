#pragma once
// A page handed to the page engine while it is still being written.
//
// The view publishes a stream under its page address (CTervikSchemeHandler::
// PublishStream) as soon as the page's first part is known, and appends the
// rest as it is made; the engine reads what there is, waits for more and
// parses as the bytes arrive, so it can paint the page's first screen before
// the whole page is there. The stream belongs to the interface thread: it is
// appended to and read there only (a worker hands its parts over through the
// event loop).
//
// Each request of the engine reads through a CPageStreamDevice of its own,
// from the stream's start; the parts stay in the stream until the view lets
// go of it (it withdraws the page), so a repeated request reads the same page.
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <memory>

class CPageStream : public QObject {
    Q_OBJECT
public:
    CPageStream() = default;

    // Adds bytes at the end (nothing after Finish).
    void Append(QByteArray bytes);
    // No more bytes will come.
    void Finish();
    bool IsFinished() const { return m_finished; }
    // The bytes written so far.
    qsizetype Size() const { return m_size; }
    // The whole text written so far, in one piece (for tests).
    QByteArray Bytes() const;

    // Copies up to `max` bytes from the reading position (part, offset in the
    // part), moving it on; returns how many were copied.
    qsizetype Read(qsizetype& part, qsizetype& offset, char* data, qsizetype max) const;

Q_SIGNALS:
    void grown();
    void finished();

private:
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
    qsizetype m_part = 0;
    qsizetype m_offset = 0;
    qsizetype m_read = 0;
};
