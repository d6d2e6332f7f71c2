#pragma once
// The archive stream of our stored files (".adf", ".lst", ".dsc", ".ltr", the
// style tables): the byte format of the class library's serialisation archive.
//
// - Integers are little-endian, doubles IEEE 754 little-endian.
// - A text is the archive string: 0xFF, the wide marker 0xFFFE, the length in
//   UTF-16 code units (one byte below 255; else 0xFF and 16 bits below 0xFFFE;
//   else 0xFFFF and 32 bits below 0xFFFFFFFF; else 0xFFFFFFFF and 64 bits),
//   then the UTF-16LE code units without a terminator. The reader also takes the
//   8-bit form (no wide marker), decoded as Windows-1251.
// - Running out of data while loading raises CArchiveException (endOfFile); a
//   64-bit string length above 2,147,483,647 raises it with the cause generic.
//   A failed write to the device raises it with the cause writeFailed.
//
// Reading and writing go through a buffer (4,096 bytes unless told otherwise).
// Close a storing archive to flush its buffer: Close raises when the device
// refuses the bytes. An archive that was not closed flushes in its destructor,
// quietly (a failed write then shows only in the device's own state, e.g. a
// QSaveFile that will not commit) — except while an exception unwinds past it:
// then what is still buffered is dropped, so nothing half-written is added.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

class QIODevice;
class QBuffer;

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        none = 0,
        generic = 1,     // damaged data (a length that cannot be right, a tree nested too deep)
        readOnly = 2,    // a store was asked of a loading archive
        endOfFile = 3,   // the data ended before the value was complete
        writeOnly = 4,   // a load was asked of a storing archive
        badSchema = 7,   // the data is of a version this program does not read
        writeFailed = 9  // the device refused the bytes
    };

    explicit CArchiveException(Cause cause, const QString& detail = QString());

    Cause m_cause;
    QString m_detail;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    static constexpr int kDefaultBufferSize = 4096;

    // An archive over an open device (the device is not owned and not closed).
    CArchive(QIODevice* device, Mode mode, int bufferSize = kDefaultBufferSize);
    // A loading archive over bytes in memory.
    explicit CArchive(const QByteArray& data);
    // A storing archive into bytes in memory: the array's content is replaced
    // by what is stored (in full once the archive is closed).
    explicit CArchive(QByteArray* target);
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    // Writes what is buffered to the device (storing).
    void Flush();
    // Flushes a store and detaches from the device. Raises on a failed write.
    void Close();
    // Detaches without flushing.
    void Abort();

    // Raw bytes. Read returns how many bytes it could read (fewer at the end of
    // the data) and raises nothing; Write raises on a failed write.
    qint64 Read(void* data, qint64 count);
    void Write(const void* data, qint64 count);
    // Reads exactly count bytes or raises endOfFile.
    void ReadExact(void* data, qint64 count);
    // Loading: how many bytes are still to be read (buffered and on the device),
    // so that a loader can refuse a count that the data cannot hold; -1 when the
    // device cannot tell (a sequential device).
    qint64 BytesLeft() const;

    CArchive& operator<<(quint8 v);
    CArchive& operator<<(quint16 v);
    CArchive& operator<<(qint16 v);
    CArchive& operator<<(quint32 v);
    CArchive& operator<<(qint32 v);
    CArchive& operator<<(quint64 v);
    CArchive& operator<<(qint64 v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const QString& text);

    CArchive& operator>>(quint8& v);
    CArchive& operator>>(quint16& v);
    CArchive& operator>>(qint16& v);
    CArchive& operator>>(quint32& v);
    CArchive& operator>>(qint32& v);
    CArchive& operator>>(quint64& v);
    CArchive& operator>>(qint64& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(QString& text);

    void WriteString(const QString& text) { *this << text; }
    QString ReadString()
    {
        QString text;
        *this >> text;
        return text;
    }

    // Nesting depth of recursive loaders on this archive: a loader that calls
    // itself for nested records holds a NestingGuard, which raises the generic
    // exception past kMaxNesting levels, so that damaged data cannot exhaust the
    // stack.
    static constexpr int kMaxNesting = 1000;
    class NestingGuard {
    public:
        explicit NestingGuard(CArchive& ar);
        ~NestingGuard();
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        CArchive& m_ar;
    };

private:
    void FillBuffer();
    void CheckLoading() const;
    void CheckStoring() const;
    template <typename T> void WriteLE(T v);
    template <typename T> T ReadLE();

    QIODevice* m_device = nullptr;
    std::unique_ptr<QBuffer> m_ownBuffer; // the device for the in-memory forms
    Mode m_mode;
    QByteArray m_buf;
    qint64 m_bufPos = 0; // next byte to read (loading)
    qint64 m_bufLen = 0; // bytes held (loading) or written (storing)
    bool m_eof = false;
    bool m_closed = false;
    int m_uncaught = 0; // exceptions in flight when the archive was made
    int m_nesting = 0;
};

// The Windows-1251 character of an 8-bit code (the form that older archives hold).
QChar DecodeWindows1251(quint8 byte);
QString DecodeWindows1251(const QByteArray& bytes);
