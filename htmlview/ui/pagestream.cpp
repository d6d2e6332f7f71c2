/*
 * Holds a page as a list of byte parts that can grow while it is being read, and presents it to a
 * reader as a sequential device. Append and Finish change the list under the mutex and then
 * signal; each device passes the signals on as readyRead and readChannelFinished. A device keeps
 * its own position and hands it to Read, so several can read one stream independently.
 */
#include "htmlview/ui/pagestream.h"

#include <algorithm>
#include <cstring>
#include <utility>

void CPageStream::Append(QByteArray bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_finished || bytes.isEmpty())
            return;
        m_size += bytes.size();
        m_parts.append(std::move(bytes));
    }
    // Emitted after the lock is released: a slot called directly may ask for Size, which locks the
    // same non-recursive mutex and would hang.
    Q_EMIT grown();
}

void CPageStream::Finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_finished)
            return;
        m_finished = true;
    }
    Q_EMIT finished();
}

bool CPageStream::IsFinished() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

qsizetype CPageStream::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_size;
}

QByteArray CPageStream::Bytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray all;
    all.reserve(m_size);
    for (const QByteArray& part : m_parts)
        all += part;
    return all;
}

// Goes on across parts until max is reached or the parts run out. With parts of 3 and 5 bytes and
// max 4, it copies 3, then 1, and leaves part 1, offset 1.
qsizetype CPageStream::Read(qsizetype& part, qsizetype& offset, char* data, qsizetype max, bool* atEnd) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    qsizetype copied = 0;
    while (copied < max && part < m_parts.size()) {
        const QByteArray& bytes = m_parts.at(part);
        const qsizetype n = std::min(max - copied, bytes.size() - offset);
        std::memcpy(data + copied, bytes.constData() + offset, size_t(n));
        copied += n;
        offset += n;
        if (offset == bytes.size()) {
            ++part;
            offset = 0;
        }
    }
    *atEnd = m_finished && part == m_parts.size();
    return copied;
}

CPageStreamDevice::CPageStreamDevice(std::shared_ptr<CPageStream> stream, QObject* parent)
    : QIODevice(parent), m_stream(std::move(stream))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    connect(m_stream.get(), &CPageStream::grown, this, &QIODevice::readyRead);
    connect(m_stream.get(), &CPageStream::finished, this, [this] {
        Q_EMIT readyRead();
        Q_EMIT readChannelFinished();
    });
}

qint64 CPageStreamDevice::bytesAvailable() const
{
    return m_stream->Size() - m_read + QIODevice::bytesAvailable();
}

bool CPageStreamDevice::atEnd() const
{
    // Finished is asked first: after that the size can no longer grow, so the comparison that
    // follows is final.
    return m_stream->IsFinished() && m_read == m_stream->Size() && QIODevice::bytesAvailable() == 0;
}

qint64 CPageStreamDevice::readData(char* data, qint64 maxSize)
{
    bool atEnd = false;
    const qsizetype n = m_stream->Read(m_part, m_offset, data, qsizetype(maxSize), &atEnd);
    m_read += n;
    // 0 means that nothing is there yet, -1 that nothing will come. A read that takes the last
    // bytes still returns their count; the next one returns -1.
    if (n == 0 && atEnd)
        return -1; // the end of the page
    return n;
}
