/*
 * Pins down the bytes CArchive stores and reads and the exceptions it raises. Most tests take one
 * of two paths: a callback writes through Stored and the bytes are compared with hex text, or
 * hand-written hex is read back by a loading archive. CauseOf turns a raised exception into its
 * cause, so a failure can be compared like a value. The later tests cover devices with a small
 * buffer, what a destroyed archive does with unflushed data, and the nesting guard.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "common/testenv.h"
#include "platform/archive.h"

using testenv::Hex;

namespace {

// Close runs before the return, so the result does not depend on the archive's destructor, which
// runs only after the return value has been formed.
QByteArray Stored(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    write(ar);
    ar.Close();
    return bytes;
}

QString Repeated(char16_t c, int n) { return QString(n, QChar(c)); }

// Gives none when f ends normally, so a test that expects a cause also fails if nothing is raised.
// Exceptions of other types pass through to the test framework.
CArchiveException::Cause CauseOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace

TEST(Archive, NumbersAreLittleEndian)
{
    // Negative numbers are two's complement with the low byte first: qint16(-2) is 0xFFFE and is
    // stored as FE FF. Doubles are the eight IEEE bytes, also low byte first: -2.5 is
    // 0xC004000000000000, so its last two bytes are 04 C0.
    const QByteArray bytes = Stored([](CArchive& ar) {
        ar << quint8(0xAB) << quint16(0x1234) << qint16(-2) << quint32(0x01020304) << qint32(-2)
           << quint64(0x0102030405060708ull) << 1.0 << -2.5 << 45292.0;
    });
    EXPECT_EQ(bytes, Hex("AB 3412 FEFF 04030201 FEFFFFFF 0807060504030201"
                         "000000000000F03F 00000000000004C0 00000000801DE640"));

    CArchive in(bytes);
    quint8 b;
    quint16 w;
    qint16 s;
    quint32 d;
    qint32 n;
    quint64 q;
    double x, y, z;
    in >> b >> w >> s >> d >> n >> q >> x >> y >> z;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(d, 0x01020304u);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(q, 0x0102030405060708ull);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, -2.5);
    EXPECT_EQ(z, 45292.0);
}

// The length prefix of every size class, and that each reads back.
TEST(Archive, WideStringLengthForms)
{
    struct Case {
        int length;
        const char* prefix;
    };
    // The lengths sit on both sides of each switch. Up to 254 the length takes one byte; 255 is
    // the escape byte itself, so it moves to 16 bits. 65534 is 0xFFFE, the value of the wide
    // marker, so the 16-bit form ends at 65533 and longer texts write FFFF and a 32-bit length:
    // 70000 is 0x00011170, stored as 70 11 01 00.
    const Case cases[] = {
        {0, "FFFEFF 00"},
        {1, "FFFEFF 01"},
        {254, "FFFEFF FE"},
        {255, "FFFEFF FF FF00"},
        {65533, "FFFEFF FF FDFF"},
        {65534, "FFFEFF FF FFFF FEFF0000"},
        {70000, "FFFEFF FF FFFF 70110100"},
    };
    for (const Case& c : cases) {
        const QString text = Repeated(u'Ж', c.length);
        const QByteArray bytes = Stored([&](CArchive& ar) { ar << text; });
        const QByteArray prefix = Hex(c.prefix);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(' '), prefix.toHex(' ')) << "length " << c.length;
        // The length counts UTF-16 code units, not bytes: 70000 units after a 10-byte prefix give
        // 140010 bytes.
        EXPECT_EQ(bytes.size(), prefix.size() + 2 * c.length) << "length " << c.length;
        if (c.length > 0) {
            // Ж is U+0416, stored low byte first.
            EXPECT_EQ(bytes.mid(prefix.size(), 2), Hex("1604")) << "length " << c.length;
        }
        CArchive in(bytes);
        EXPECT_EQ(in.ReadString(), text) << "length " << c.length;
    }
    EXPECT_EQ(Stored([](CArchive& ar) { ar << QStringLiteral("ab"); }), Hex("FFFEFF02 6100 6200"));
}

TEST(Archive, ReaderTakesEveryStringForm)
{
    struct Case {
        const char* name;
        const char* bytes;
        QString text;
    };
    // The reader must also take length forms wider than the text needs, which the writer does not
    // choose for such short texts. Each escape leads to the next size: FF to 16 bits, FFFF to 32
    // bits, FFFFFFFF to 64 bits. Without the FFFEFF marker the text is one byte per character.
    const Case cases[] = {
        {"8-bit, byte length, Windows-1251", "04 41 C0 A8 B9", QStringLiteral("AАЁ№")},
        {"8-bit, 16-bit length", "FF 0300 414243", QStringLiteral("ABC")},
        {"8-bit, 32-bit length", "FF FFFF 02000000 E0FF", QStringLiteral("ая")},
        {"8-bit, 64-bit length", "FF FFFF FFFFFFFF 0100000000000000 88", QStringLiteral("€")},
        {"8-bit, undefined 0x98 and the high punctuation", "FF 0300 98 AB BB",
         QString(QChar(0x98)) + QStringLiteral("«»")},
        {"wide, 16-bit length", "FFFEFF FF 0200 1F04 4004", QStringLiteral("Пр")},
        {"wide, 32-bit length", "FFFEFF FF FFFF 01000000 3100", QStringLiteral("1")},
        {"wide, 64-bit length", "FFFEFF FF FFFF FFFFFFFF 0200000000000000 6100 6200", QStringLiteral("ab")},
        {"empty 8-bit", "00", QString()},
    };
    for (const Case& c : cases) {
        CArchive in(Hex(c.bytes));
        EXPECT_EQ(in.ReadString(), c.text) << c.name;
        quint8 extra;
        // Read reports the end of the data as a count of 0 instead of raising, which lets it check
        // that nothing is left over.
        EXPECT_EQ(in.Read(&extra, 1), 0) << c.name << ": the whole string was consumed";
    }

    // After the wide marker and 0xFF, a 16-bit 0xFFFE is a length, not a marker.
    CArchive in(Hex("FFFEFF FF FEFF") + QByteArray(2 * 65534, 'x'));
    EXPECT_EQ(in.ReadString().size(), 65534);
}

TEST(Archive, Windows1251UpperHalfIsCyrillic)
{
    // The 64 letters are contiguous in both tables: 0xC0 gives U+0410 and 0xFF gives U+044F. Ё and
    // ё lie outside this run and are checked separately.
    for (int b = 0xC0; b <= 0xFF; ++b)
        EXPECT_EQ(DecodeWindows1251(quint8(b)).unicode(), 0x0410 + (b - 0xC0)) << b;
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(DecodeWindows1251(quint8(b)).unicode(), b);
    EXPECT_EQ(DecodeWindows1251(quint8(0xA8)).unicode(), 0x0401); // Ё
    EXPECT_EQ(DecodeWindows1251(quint8(0xB8)).unicode(), 0x0451); // ё
    EXPECT_EQ(DecodeWindows1251(quint8(0x80)).unicode(), 0x0402);
    EXPECT_EQ(DecodeWindows1251(quint8(0xA0)).unicode(), 0x00A0);
}

TEST(Archive, LengthAboveTheLimitIsGenericError)
{
    // The 64-bit length is 0x80000000, one more than 2,147,483,647. No text follows it, so the
    // generic cause shows that the limit is checked before the missing data is noticed.
    const QByteArray bytes = Hex("FFFEFF FF FFFF FFFFFFFF 0000008000000000");
    EXPECT_EQ(CauseOf([&] {
                  CArchive in(bytes);
                  in.ReadString();
              }),
              CArchiveException::generic);
}

// Every cut of a valid stream ends in endOfFile, never in a partial value.
TEST(Archive, TruncatedDataRaisesEndOfFile)
{
    // The stream is 18 + 2 + 8 + 606 = 634 bytes, so the cuts fall inside prefixes, inside text
    // and numbers, and on the borders between values.
    const QByteArray whole = Stored([](CArchive& ar) {
        ar << QStringLiteral("Договор") << quint16(7) << 3.5 << QString(300, QChar(u'x'));
    });
    for (int cut = 0; cut < whole.size(); ++cut) {
        const auto cause = CauseOf([&] {
            CArchive in(whole.left(cut));
            QString a, b;
            quint16 w;
            double d;
            in >> a >> w >> d >> b;
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << "cut at " << cut;
    }
}

TEST(Archive, HugeLengthWithLittleDataEndsWithoutAllocatingIt)
{
    // A wide text of 2,147,483,647 code units announced, four bytes present.
    const QByteArray bytes = Hex("FFFEFF FF FFFF FFFFFF7F 61006200");
    // This length is just within the limit, so the failure must come from the data running out,
    // not from the length check.
    EXPECT_EQ(CauseOf([&] {
                  CArchive in(bytes);
                  in.ReadString();
              }),
              CArchiveException::endOfFile);
}

TEST(Archive, DeviceStreamsThroughSmallBuffer)
{
    QByteArray storage;
    QBuffer device(&storage);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    QString big;
    for (int i = 0; i < 5000; ++i)
        big += QChar(char16_t(0x400 + i % 64));
    {
        // With a size of 16 even the shortest text, 4 prefix bytes and 16 bytes of characters,
        // does not fit the buffer at once, and the long one spans it hundreds of times.
        CArchive ar(&device, CArchive::store, 16);
        for (int i = 0; i < 50; ++i)
            ar << quint32(i) << QStringLiteral("строка %1").arg(i);
        ar << big;
        ar.Close();
    }
    device.close();
    // Reopening puts the buffer's position back to the start for the loading archive.
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    CArchive in(&device, CArchive::load, 16);
    for (int i = 0; i < 50; ++i) {
        quint32 n;
        QString s;
        in >> n >> s;
        ASSERT_EQ(n, quint32(i));
        ASSERT_EQ(s, QStringLiteral("строка %1").arg(i));
    }
    EXPECT_EQ(in.ReadString(), big);
}

TEST(Archive, StoreIntoBytesReplacesTheirContent)
{
    QByteArray bytes("old content that is longer");
    {
        CArchive ar(&bytes);
        ar << quint16(1);
        ar.Close();
    }
    EXPECT_EQ(bytes, Hex("0100"));
}

TEST(Archive, UnclosedStoreFlushesUnlessAnExceptionUnwinds)
{
    QByteArray bytes;
    {
        CArchive ar(&bytes);
        ar << quint16(0x0102);
    }
    EXPECT_EQ(bytes, Hex("0201"));

    // The archive is destroyed by the unwinding here, so its destructor must drop the pending
    // bytes: a half-made document must not look like a stored one.
    QByteArray dropped;
    try {
        CArchive ar(&dropped);
        ar << quint16(0x0102);
        throw CArchiveException(CArchiveException::generic);
    } catch (const CArchiveException&) {
    }
    EXPECT_TRUE(dropped.isEmpty());
}

TEST(Archive, MisuseAndWriteFailuresRaise)
{
    EXPECT_EQ(CauseOf([] {
                  CArchive in(QByteArray("x"));
                  in << quint8(1);
              }),
              CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([] {
                  QByteArray b;
                  CArchive out(&b);
                  quint8 v;
                  out >> v;
              }),
              CArchiveException::writeOnly);

    QByteArray storage;
    QBuffer readOnly(&storage);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    // A buffered write may fail only at the flush, so Close belongs inside the checked callback.
    EXPECT_EQ(CauseOf([&] {
                  CArchive out(&readOnly, CArchive::store);
                  out << QStringLiteral("text");
                  out.Close();
              }),
              CArchiveException::writeFailed);
}

TEST(Archive, NestingGuardStopsRunawayDepth)
{
    CArchive ar(QByteArray{});
    // This recursion has no end of its own; only the exception from the guard stops it.
    std::function<void(int)> descend = [&](int depth) {
        CArchive::NestingGuard guard(ar);
        descend(depth + 1);
    };
    EXPECT_EQ(CauseOf([&] { descend(0); }), CArchiveException::generic);
    // The guards unwound: the full depth is available again.
    int reached = 0;
    std::function<void(int)> bounded = [&](int depth) {
        CArchive::NestingGuard guard(ar);
        reached = depth;
        if (depth + 1 < CArchive::kMaxNesting)
            bounded(depth + 1);
    };
    // Depths 0 to kMaxNesting - 1 hold kMaxNesting guards at once without raising. Had the
    // unwinding above left the count raised, this would fail early.
    bounded(0);
    EXPECT_EQ(reached, CArchive::kMaxNesting - 1);
}
