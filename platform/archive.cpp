/*
 * Carries typed values between a QIODevice and one buffer that serves either loading or storing,
 * and turns failures into CArchiveException. Storing operators bring a value to little-endian
 * order and pass it to Write, which fills the buffer and hands it on through Flush; loading
 * operators go through ReadExact or Read, which refill it with FillBuffer. The in-memory forms
 * wrap a QBuffer, so they follow the same path. A storing archive should be closed before its
 * result is used, because the last bytes wait in the buffer until then.
 */
#include "platform/archive.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// The return after the switch serves a value outside the enumerators, which an enum variable can
// hold after a cast from an integer.
QString CauseText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::none:
        return QStringLiteral("нет ошибки");
    case CArchiveException::generic:
        return QStringLiteral("данные повреждены");
    case CArchiveException::readOnly:
        return QStringLiteral("запись в файл, открытый для чтения");
    case CArchiveException::endOfFile:
        return QStringLiteral("данные кончаются раньше времени");
    case CArchiveException::writeOnly:
        return QStringLiteral("чтение из файла, открытого для записи");
    case CArchiveException::badSchema:
        return QStringLiteral("версия формата не поддерживается");
    case CArchiveException::writeFailed:
        return QStringLiteral("не удалось записать данные");
    }
    return QStringLiteral("ошибка чтения или записи данных");
}

// Builds the text that what() returns, in UTF-8 because toStdString encodes so. With the cause
// generic and a detail it reads, for instance, ‹данные повреждены: файл уже закрыт›; without a
// detail the colon is left out.
std::string WhatText(CArchiveException::Cause cause, const QString& detail)
{
    QString text = CauseText(cause);
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text.toStdString();
}

// Windows-1251, codes 0x80 to 0xFF. 0x98 has no character; it maps to U+0098,
// as the system's conversion does.
const char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Texts are read in pieces of this many bytes, so that a damaged length never
// makes us allocate more than the data can fill.
constexpr qint64 kStringChunk = 64 * 1024;

} // namespace

CArchiveException::CArchiveException(Cause cause, const QString& detail)
    : std::runtime_error(WhatText(cause, detail)), m_cause(cause), m_detail(detail)
{
}

QChar DecodeWindows1251(quint8 byte)
{
    if (byte < 0x80)
        return QChar(char16_t(byte));
    // The table starts at code 0x80, so 0xC0 reads index 64, which is U+0410 (‹А›). Codes below
    // 0x80 must have returned already, or the index would be negative.
    return QChar(kCp1251High[byte - 0x80]);
}

// One byte gives exactly one UTF-16 unit, so the string can be made at its final size without
// initialising it: the loop fills every position. The cast to quint8 matters because char may be
// signed, and a Cyrillic byte would then be negative.
QString DecodeWindows1251(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = DecodeWindows1251(quint8(bytes[i]));
    return text;
}

CArchive::CArchive(QIODevice* device, Mode mode, int bufferSize)
    : m_device(device), m_mode(mode), m_uncaught(std::uncaught_exceptions())
{
    // The minimum of 16 also keeps Write going: with a buffer of size 0 it would copy nothing on
    // each pass and never finish.
    m_buf.resize(std::max(bufferSize, 16));
}

CArchive::CArchive(const QByteArray& data)
    : m_ownBuffer(std::make_unique<QBuffer>()), m_mode(load), m_uncaught(std::uncaught_exceptions())
{
    // QBuffer holds its own (implicitly shared) copy here, so the caller's array need not outlive
    // the archive.
    m_ownBuffer->setData(data);
    m_ownBuffer->open(QIODevice::ReadOnly);
    m_device = m_ownBuffer.get();
    m_buf.resize(kDefaultBufferSize);
}

CArchive::CArchive(QByteArray* target)
    : m_ownBuffer(std::make_unique<QBuffer>()), m_mode(store), m_uncaught(std::uncaught_exceptions())
{
    // Here QBuffer writes straight into the caller's array, which therefore has to stay alive
    // until the archive is closed or destroyed. Truncate empties it at once, before anything is
    // stored.
    m_ownBuffer->setBuffer(target);
    m_ownBuffer->open(QIODevice::WriteOnly | QIODevice::Truncate);
    m_device = m_ownBuffer.get();
    m_buf.resize(kDefaultBufferSize);
}

CArchive::~CArchive()
{
    // Compares with the count taken at construction instead of testing for zero, so an archive
    // made and finished inside a destructor that runs during unwinding still flushes. Only an
    // exception begun after the archive was made suppresses the flush.
    if (m_mode != store || m_closed || std::uncaught_exceptions() > m_uncaught)
        return;
    try {
        Flush();
    } catch (const CArchiveException&) {
        // Close() is the way to hear of a failed write.
    }
}

void CArchive::CheckLoading() const
{
    if (m_mode != load)
        throw CArchiveException(CArchiveException::writeOnly);
    if (m_closed)
        throw CArchiveException(CArchiveException::generic, QStringLiteral("файл уже закрыт"));
}

void CArchive::CheckStoring() const
{
    if (m_mode != store)
        throw CArchiveException(CArchiveException::readOnly);
    if (m_closed)
        throw CArchiveException(CArchiveException::generic, QStringLiteral("файл уже закрыт"));
}

void CArchive::Flush()
{
    if (m_mode != store || m_closed || m_bufLen == 0)
        return;
    const qint64 length = m_bufLen;
    // The buffer counts as empty before the first write, so after a failure the same bytes are not
    // sent again, neither by a later Flush nor by the destructor.
    m_bufLen = 0;
    qint64 done = 0;
    // A device may accept fewer bytes than offered, so the rest is offered again from where it
    // stopped. A result of 0 counts as failure too; otherwise the loop could spin without
    // progress.
    while (done < length) {
        const qint64 n = m_device ? m_device->write(m_buf.constData() + done, length - done) : -1;
        if (n <= 0)
            throw CArchiveException(CArchiveException::writeFailed,
                                    m_device ? m_device->errorString() : QString());
        done += n;
    }
}

void CArchive::Close()
{
    if (m_closed)
        return;
    if (m_mode == store)
        Flush();
    // Set after the flush, since Flush does nothing on a closed archive. From here on reads and
    // writes raise the generic cause.
    m_closed = true;
}

void CArchive::Abort()
{
    m_bufLen = 0;
    m_bufPos = 0;
    m_closed = true;
}

// Replaces the buffer's content, so Read calls it only once everything held has been consumed. A
// device error ends up the same as the end of the data: m_eof is set, stays set, and the device is
// not asked again.
void CArchive::FillBuffer()
{
    m_bufPos = 0;
    m_bufLen = 0;
    if (m_eof || !m_device)
        return;
    const qint64 n = m_device->read(m_buf.data(), m_buf.size());
    if (n <= 0) {
        m_eof = true;
        return;
    }
    m_bufLen = n;
}

// Copies from the buffer and refills it as often as needed, so count may exceed the buffer size.
// Running out of data gives a short count, but a storing or closed archive raises through
// CheckLoading.
qint64 CArchive::Read(void* data, qint64 count)
{
    CheckLoading();
    char* out = static_cast<char*>(data);
    qint64 done = 0;
    while (done < count) {
        if (m_bufPos >= m_bufLen) {
            FillBuffer();
            if (m_bufLen == 0)
                break;
        }
        const qint64 n = std::min(count - done, m_bufLen - m_bufPos);
        std::memcpy(out + done, m_buf.constData() + m_bufPos, size_t(n));
        m_bufPos += n;
        done += n;
    }
    return done;
}

qint64 CArchive::BytesLeft() const
{
    CheckLoading();
    const qint64 buffered = m_bufLen - m_bufPos;
    if (m_eof || !m_device)
        return buffered;
    if (m_device->isSequential())
        return -1;
    // The device is already ahead of the reader by what the buffer holds, so both parts count.
    // With 10 bytes in memory and one quint16 read, the buffer took all 10: 8 are left there and 0
    // on the device, giving 8.
    return buffered + m_device->bytesAvailable();
}

// When it raises, the bytes that were there have already been consumed and copied to data, so the
// caller cannot retry from the same position.
void CArchive::ReadExact(void* data, qint64 count)
{
    if (Read(data, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

void CArchive::Write(const void* data, qint64 count)
{
    CheckStoring();
    const char* in = static_cast<const char*>(data);
    while (count > 0) {
        // Flushes when more bytes need room, not as soon as the buffer is full. Storing 5,000
        // bytes in an empty buffer of 4,096 copies 4,096, flushes them, and leaves 904 waiting.
        if (m_bufLen == m_buf.size())
            Flush();
        const qint64 n = std::min(count, qint64(m_buf.size()) - m_bufLen);
        std::memcpy(m_buf.data() + m_bufLen, in, size_t(n));
        m_bufLen += n;
        in += n;
        count -= n;
    }
}

template <typename T> void CArchive::WriteLE(T v)
{
    const T le = qToLittleEndian(v);
    Write(&le, sizeof le);
}

template <typename T> T CArchive::ReadLE()
{
    T v;
    ReadExact(&v, sizeof v);
    return qFromLittleEndian(v);
}

CArchive& CArchive::operator<<(quint8 v)
{
    Write(&v, 1);
    return *this;
}
CArchive& CArchive::operator<<(quint16 v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(qint16 v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(quint32 v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(qint32 v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(quint64 v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(qint64 v)
{
    WriteLE(v);
    return *this;
}
CArchive& CArchive::operator<<(double v)
{
    quint64 bits;
    static_assert(sizeof bits == sizeof v);
    // The double travels as its bit pattern in an integer of equal size, so the integer byte
    // swapping applies; memcpy avoids the undefined behaviour of a pointer cast.
    std::memcpy(&bits, &v, sizeof bits);
    WriteLE(bits);
    return *this;
}

// ‹да› is stored as FF FE FF 02 34 04 30 04, and an empty text as FF FE FF 00. A length of 300
// gives FF FE FF, then FF 2C 01.
CArchive& CArchive::operator<<(const QString& text)
{
    const quint64 length = quint64(text.size());
    *this << quint8(0xFF) << quint16(0xFFFE);
    if (length < 0xFF) {
        *this << quint8(length);
    } else {
        *this << quint8(0xFF);
        // The limit is 0xFFFE and not 0xFFFF because a 16-bit length of 0xFFFE would look like the
        // wide marker. A text of 65,534 units therefore takes the 32-bit form.
        if (length < 0xFFFE) {
            *this << quint16(length);
        } else {
            *this << quint16(0xFFFF);
            if (length < 0xFFFFFFFFull) {
                *this << quint32(length);
            } else {
                *this << quint32(0xFFFFFFFFu) << length;
            }
        }
    }
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // In memory the code units already have the stored byte order here, so they go out as one
    // block; the other branch swaps them one by one.
    Write(text.utf16(), qint64(length) * 2);
#else
    for (QChar c : text)
        *this << quint16(c.unicode());
#endif
    return *this;
}

CArchive& CArchive::operator>>(quint8& v)
{
    v = ReadLE<quint8>();
    return *this;
}
CArchive& CArchive::operator>>(quint16& v)
{
    v = ReadLE<quint16>();
    return *this;
}
CArchive& CArchive::operator>>(qint16& v)
{
    v = ReadLE<qint16>();
    return *this;
}
CArchive& CArchive::operator>>(quint32& v)
{
    v = ReadLE<quint32>();
    return *this;
}
CArchive& CArchive::operator>>(qint32& v)
{
    v = ReadLE<qint32>();
    return *this;
}
CArchive& CArchive::operator>>(quint64& v)
{
    v = ReadLE<quint64>();
    return *this;
}
CArchive& CArchive::operator>>(qint64& v)
{
    v = ReadLE<qint64>();
    return *this;
}
CArchive& CArchive::operator>>(double& v)
{
    const quint64 bits = ReadLE<quint64>();
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

// Widens the length step by step, each all-ones value meaning that a larger field follows. The
// argument is assigned only after all bytes have arrived, so a text cut short leaves it unchanged.
CArchive& CArchive::operator>>(QString& text)
{
    bool wide = false;
    quint64 length = 0;
    quint8 b = ReadLE<quint8>();
    if (b < 0xFF) {
        length = b;
    } else {
        quint16 w = ReadLE<quint16>();
        bool done = false;
        // After 0xFF the 16-bit value is either the wide marker, and the length starts over with
        // one byte, or already the length of an 8-bit text: FF 2C 01 announces 300 bytes.
        if (w == 0xFFFE) {
            wide = true;
            b = ReadLE<quint8>();
            if (b < 0xFF) {
                length = b;
                done = true;
            } else {
                w = ReadLE<quint16>();
            }
        }
        if (!done) {
            if (w < 0xFFFF) {
                length = w;
            } else {
                const quint32 d = ReadLE<quint32>();
                if (d < 0xFFFFFFFFu) {
                    length = d;
                } else {
                    length = ReadLE<quint64>();
                    // Checked before the length is doubled into a byte count, which for a huge
                    // 64-bit value would overflow qint64.
                    if (length > 0x7FFFFFFFull)
                        throw CArchiveException(CArchiveException::generic,
                                                QStringLiteral("неверная длина строки: %1").arg(length));
                }
            }
        }
    }

    // Read in pieces: a length larger than the data that follows ends in
    // endOfFile after reading what there is, never in a huge allocation.
    const qint64 bytes = qint64(length) * (wide ? 2 : 1);
    QByteArray raw;
    raw.reserve(qsizetype(std::min(bytes, kStringChunk)));
    qint64 done = 0;
    while (done < bytes) {
        const qint64 n = std::min(bytes - done, kStringChunk);
        // Grows by one piece at a time, and the next line asks for data() afresh because resizing
        // may move the bytes.
        raw.resize(qsizetype(done + n));
        if (Read(raw.data() + done, n) != n)
            throw CArchiveException(CArchiveException::endOfFile);
        done += n;
    }

    if (wide) {
        text.resize(qsizetype(length));
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        const uchar* in = reinterpret_cast<const uchar*>(raw.constData());
        for (quint64 i = 0; i < length; ++i)
            out[i] = qFromLittleEndian<quint16>(in + 2 * i);
    } else {
        text = DecodeWindows1251(raw);
    }
    return *this;
}

CArchive::NestingGuard::NestingGuard(CArchive& ar) : m_ar(ar)
{
    // Tested before counting: with 1,000 guards alive the next one raises and leaves the count
    // alone. That has to be so, because the destructor does not run for a guard whose constructor
    // threw.
    if (m_ar.m_nesting >= kMaxNesting)
        throw CArchiveException(CArchiveException::generic, QStringLiteral("записи вложены слишком глубоко"));
    ++m_ar.m_nesting;
}

CArchive::NestingGuard::~NestingGuard() { --m_ar.m_nesting; }
