// The user dictionary "custom.dic": the exact bytes written, the lenient
// reader, the forms a word list comes in and their writing back, files it
// cannot read, letter case, the merge on save under the file's lock and a
// failed write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "programb/userdictionary.h"

namespace spell_user_dictionary_test {

using testenv::Hex;
using testenv::ReadFileBytes;
using testenv::WriteFileBytes;

// UTF-16LE bytes of a text without a byte order mark.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

struct UserDictionaryFile : ::testing::Test {
    void SetUp() override { path = testenv::MakeTempFolder(QStringLiteral("userdic")) + QStringLiteral("custom.dic"); }
    QString path;
};

TEST_F(UserDictionaryFile, WritesTheExactBytes)
{
    CUserDictionary one;
    one.Add(QStringLiteral("Кот"));
    ASSERT_TRUE(one.Save(path));
    EXPECT_EQ(ReadFileBytes(path), Hex("31 00 0D 00 0A 00 3A 04 3E 04 42 04 0D 00 0A 00")); // 16 bytes

    CUserDictionary two;
    two.Add(QStringLiteral("где"));
    two.Add(QStringLiteral("абв"));
    const QString twoPath = path + QStringLiteral(".2");
    ASSERT_TRUE(two.Save(twoPath));
    const QByteArray bytes = ReadFileBytes(twoPath);
    EXPECT_EQ(bytes.size(), 26);
    EXPECT_EQ(bytes, Utf16(QStringLiteral("2\r\nабв\r\nгде\r\n")));
}

TEST_F(UserDictionaryFile, OrdersByCodeUnitsWithYoAfterYa)
{
    CUserDictionary dictionary;
    for (const char* word : {"ёж", "яма", "apple", "Zebra", "ель"})
        dictionary.Add(QString::fromUtf8(word));
    ASSERT_TRUE(dictionary.Save(path));
    EXPECT_EQ(ReadFileBytes(path), Utf16(QStringLiteral("5\r\napple\r\nzebra\r\nель\r\nяма\r\nёж\r\n")));
}

TEST_F(UserDictionaryFile, AnEmptySetIsAnEmptyFile)
{
    CUserDictionary empty;
    ASSERT_TRUE(empty.Save(path));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    CUserDictionary loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_TRUE(loaded.Words().empty());
}

TEST_F(UserDictionaryFile, ReadsLeniently)
{
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<const char*> words;
    } cases[] = {
        {"count 5 with 3 words", Utf16(QStringLiteral("5\r\nаа\r\nбб\r\nвв\r\n")), {"аа", "бб", "вв"}},
        // A count not raised after a hand edit: every word counts.
        {"count 2 with 3 words", Utf16(QStringLiteral("2\r\nвв\r\nаа\r\nбб\r\n")), {"аа", "бб", "вв"}},
        {"white space of any kind", Utf16(QStringLiteral("  3 раз\tдва  три")), {"два", "раз", "три"}},
        {"capitals stay", Utf16(QStringLiteral("1\r\nМОСКВА\r\n")), {"МОСКВА"}},
        {"no count: a word a line", Utf16(QStringLiteral("кот\r\nпес\r\n")), {"кот", "пес"}},
        {"only white space", Utf16(QStringLiteral("\r\n \r\n")), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        CUserDictionary dictionary;
        ASSERT_TRUE(dictionary.Load(path));
        std::set<QString> expected;
        for (const char* word : c.words)
            expected.insert(QString::fromUtf8(word));
        EXPECT_EQ(dictionary.Words(), expected);
    }
}

// Each form a word list comes in: its words count, and a word added is
// written with every word it held, in its own encoding, byte order mark,
// line ends and count line (whatever made it keeps reading it).
TEST_F(UserDictionaryFile, ReadsEveryFormAndWritesItBackWhole)
{
    const QString words = QStringLiteral("абвгдейка\r\nтервикус\r\n");
    const QString withAdded = QStringLiteral("абвгдейка\r\nтервикус\r\nфлюпс\r\n");
    const QByteArray bomLE = Hex("FF FE"), bomBE = Hex("FE FF"), bom8 = Hex("EF BB BF");
    const auto utf16BE = [](const QString& text) {
        QByteArray bytes;
        for (const QChar c : text) {
            bytes.append(char(c.unicode() >> 8));
            bytes.append(char(c.unicode() & 0xFF));
        }
        return bytes;
    };
    const auto cp1251 = [](const QString& text) {
        QByteArray bytes;
        for (const QChar c : text) // а…я are E0…FF there
            bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : char(c.unicode() - 0x430 + 0xE0));
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray before, after;
    } cases[] = {
        {"UTF-16LE with its mark", bomLE + Utf16(QStringLiteral("2\r\n") + words),
         bomLE + Utf16(QStringLiteral("3\r\n") + withAdded)},
        {"UTF-16BE with its mark", bomBE + utf16BE(QStringLiteral("2\r\n") + words),
         bomBE + utf16BE(QStringLiteral("3\r\n") + withAdded)},
        {"UTF-8 with its mark", bom8 + (QStringLiteral("2\r\n") + words).toUtf8(),
         bom8 + (QStringLiteral("3\r\n") + withAdded).toUtf8()},
        {"UTF-8, line feeds, no count", QStringLiteral("тервикус\nабвгдейка\n").toUtf8(),
         QStringLiteral("абвгдейка\nтервикус\nфлюпс\n").toUtf8()},
        {"Windows-1251", cp1251(QStringLiteral("2\r\n") + words), cp1251(QStringLiteral("3\r\n") + withAdded)},
        {"the program's own", Utf16(QStringLiteral("2\r\n") + words), Utf16(QStringLiteral("3\r\n") + withAdded)},
        {"UTF-16LE without a mark, no count", Utf16(words), Utf16(withAdded)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.before));
        CUserDictionary dictionary;
        ASSERT_TRUE(dictionary.Load(path));
        EXPECT_TRUE(dictionary.LoadProblem().isEmpty());
        for (const char* word : {"абвгдейка", "Тервикус"})
            EXPECT_TRUE(dictionary.Contains(QString::fromUtf8(word))) << word;
        EXPECT_FALSE(dictionary.Contains(QStringLiteral("флюпс")));
        dictionary.Add(QStringLiteral("флюпс"));
        QString why;
        ASSERT_TRUE(dictionary.Save(path, &why)) << why.toStdString();
        EXPECT_EQ(ReadFileBytes(path).toHex(' ').toStdString(), c.after.toHex(' ').toStdString());
        // Read back: all three.
        CUserDictionary again;
        ASSERT_TRUE(again.Load(path));
        EXPECT_EQ(again.Words().size(), 3u);
        // A word it holds already: the file stays byte for byte.
        again.Add(QStringLiteral("ТЕРВИКУС"));
        ASSERT_TRUE(again.Save(path));
        EXPECT_EQ(ReadFileBytes(path), c.after);
    }
}

// A list without a mark or a count whose bytes would begin as a byte order
// mark does (a first word of U+FEFF or U+FFFE; letters whose bytes are a
// mark's in this encoding: «яю» in Windows-1251, U+BBEF U+6ABF in UTF-16LE)
// is written with its count, so that the file reads back as these words in
// this form; with a mark, or with a first word no mark begins, it needs none.
TEST_F(UserDictionaryFile, AListWhoseBytesBeginAsAMarkDoesReadsBackWhole)
{
    using Encoding = CUserDictionary::Format::Encoding;
    const auto W = [](std::initializer_list<const char16_t*> words) {
        std::set<QString> set;
        for (const char16_t* word : words)
            set.insert(QStringView(word).toString()); // fromUtf16 would take a U+FEFF for a mark
        return set;
    };
    const struct {
        const char* name;
        Encoding encoding;
        bool mark;
        std::set<QString> words;
        bool count; // written with its count
    } cases[] = {
        {"UTF-16LE, U+FEFF", Encoding::Utf16LE, false, W({u"\uFEFFкот", u"\uFFFFпес"}), true},
        {"UTF-16LE, U+FFFE", Encoding::Utf16LE, false, W({u"\uFFFEкот", u"\uFFFFпес"}), true},
        {"UTF-16LE, the UTF-8 mark's bytes", Encoding::Utf16LE, false, W({u"\uBBEF\u6ABFкот", u"\uFFFFпес"}), true},
        {"UTF-16BE, U+FEFF", Encoding::Utf16BE, false, W({u"\uFEFFкот", u"\uFFFFпес"}), true},
        {"UTF-16BE, U+FFFE", Encoding::Utf16BE, false, W({u"\uFFFEкот", u"\uFFFFпес"}), true},
        {"UTF-8, U+FEFF", Encoding::Utf8, false, W({u"\uFEFFкот", u"\uFFFFпес"}), true},
        {"Windows-1251, «яю»", Encoding::Windows1251, false, W({u"яюк", u"яя"}), true},
        {"Windows-1251, «юя»", Encoding::Windows1251, false, W({u"юяк", u"яя"}), true},
        {"Windows-1251, «п»ї»", Encoding::Windows1251, false, W({u"п»їк", u"яя"}), true},
        {"Windows-1251, «яблоко»", Encoding::Windows1251, false, W({u"яблоко", u"яя"}), false},
        {"UTF-16LE, «кот»", Encoding::Utf16LE, false, W({u"кот", u"\uFEFFпес"}), false},
        {"UTF-16LE with its mark, U+FEFF", Encoding::Utf16LE, true, W({u"\uFEFFкот", u"\uFFFFпес"}), false},
        {"UTF-8 with its mark, U+FEFF", Encoding::Utf8, true, W({u"\uFEFFкот", u"\uFFFFпес"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUserDictionary::Format format;
        format.encoding = c.encoding;
        format.byteOrderMark = c.mark;
        format.count = false;
        QByteArray bytes;
        EXPECT_TRUE(CUserDictionary::Encode(c.words, format, &bytes));
        const CUserDictionary::Contents read = CUserDictionary::Decode(bytes);
        EXPECT_TRUE(read.IsRead()) << read.problem.toStdString();
        EXPECT_EQ(read.words, c.words);
        EXPECT_EQ(read.format.encoding, c.encoding);
        EXPECT_EQ(read.format.byteOrderMark, c.mark);
        EXPECT_EQ(read.format.count, c.count) << bytes.toHex(' ').toStdString();
    }
}

// A file that is no word list this program reads (a program's bytes, text
// with control codes, a broken encoding, half a character, no right to read
// it): none of its words counts, the user is told why, and no save writes
// over it; the added word counts for the rest of the run.
TEST_F(UserDictionaryFile, AFileItCannotReadIsNeverWrittenOver)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a program", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16)},
        {"UTF-16 with control codes", Utf16(QStringLiteral("1\r\n")) + Hex("01 00 02 00")},
        {"UTF-16 with its mark, an odd last byte", Hex("FF FE") + Utf16(QStringLiteral("1\r\nкот")) + QByteArray("x")},
        {"UTF-16 without a mark, an odd last byte", Utf16(QStringLiteral("1\r\nкот")) + QByteArray("x")},
        {"UTF-16 with half a surrogate pair", Hex("FF FE") + Utf16(QStringLiteral("1\r\n")) + Hex("3D D8 0D 00")},
        {"UTF-8 mark before other bytes", Hex("EF BB BF") + QByteArray("1\r\n\xC3\x28\r\n")},
        {"a zero in 8-bit text", QByteArray("1\r\nk\0t\r\n", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        CUserDictionary dictionary;
        EXPECT_FALSE(dictionary.Load(path));
        EXPECT_FALSE(dictionary.LoadProblem().isEmpty());
        EXPECT_TRUE(dictionary.Words().empty());
        dictionary.Add(QStringLiteral("флюпс"));
        QString why;
        EXPECT_FALSE(dictionary.Save(path, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
        EXPECT_TRUE(dictionary.Contains(QStringLiteral("флюпс")));
    }

    // A file that this user may not read.
    const QString shared = testenv::MakeSharedFolder(QStringLiteral("userdic")) + QStringLiteral("custom.dic");
    const QByteArray bytes = Utf16(QStringLiteral("1\r\nтервикус\r\n"));
    ASSERT_TRUE(WriteFileBytes(shared, bytes));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::WriteOwner | QFileDevice::WriteGroup
                                                  | QFileDevice::WriteOther));
    const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
        CUserDictionary dictionary;
        QByteArray out = dictionary.Load(shared) ? "loaded" : "refused";
        dictionary.Add(QStringLiteral("флюпс"));
        out += dictionary.Save(shared) ? " saved" : " kept";
        return out;
    });
    if (run.code == 3)
        GTEST_SKIP() << "no user without rights to run as";
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray("refused kept"));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ReadFileBytes(shared), bytes);
}

// A word that the file's 8-bit encoding has no code for is not written into
// it (the file is not turned into another encoding behind its maker's back).
TEST_F(UserDictionaryFile, AWordTheFilesEncodingCannotHoldIsRefused)
{
    const QByteArray before = QByteArray("1\r\n\xF2\xE5\xF0\xE2\xE8\xEA\xF3\xF1\r\n"); // тервикус in Windows-1251
    ASSERT_TRUE(WriteFileBytes(path, before));
    CUserDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(path));
    EXPECT_TRUE(dictionary.Contains(QStringLiteral("тервикус")));
    dictionary.Add(QStringLiteral("λόγος"));
    QString why;
    EXPECT_FALSE(dictionary.Save(path, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("Windows-1251"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("λόγος"))) << why.toStdString();
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(UserDictionaryFile, ComparesWithoutRegardToCase)
{
    CUserDictionary dictionary;
    dictionary.Add(QStringLiteral("Москва"));
    for (const char* probe : {"москва", "МОСКВА", "Москва"})
        EXPECT_TRUE(dictionary.Contains(QString::fromUtf8(probe))) << probe;
    EXPECT_FALSE(dictionary.Contains(QStringLiteral("Моска")));

    // Words written into the file in capitals or title case accept every
    // case, and a word in lower case there accepts its title case (a
    // sentence start) and capitals; other words stay other words.
    ASSERT_TRUE(WriteFileBytes(path, Utf16(QStringLiteral("3\r\nАБВГДЕЙКА\r\nТервикус\r\nфлюпс\r\n"))));
    CUserDictionary typed;
    ASSERT_TRUE(typed.Load(path));
    for (const char* probe : {"абвгдейка", "Абвгдейка", "АБВГДЕЙКА", "тервикус", "Тервикус", "ТЕРВИКУС", "флюпс",
                              "Флюпс", "ФЛЮПС"})
        EXPECT_TRUE(typed.Contains(QString::fromUtf8(probe))) << probe;
    for (const char* probe : {"абвгдейки", "тервикуса", "флюп", "флюпсы"})
        EXPECT_FALSE(typed.Contains(QString::fromUtf8(probe))) << probe;
    // They stay in the file as they were written.
    typed.Add(QStringLiteral("тервикус"));
    typed.Add(QStringLiteral("кот"));
    ASSERT_TRUE(typed.Save(path));
    EXPECT_EQ(ReadFileBytes(path), Utf16(QStringLiteral("4\r\nАБВГДЕЙКА\r\nТервикус\r\nкот\r\nфлюпс\r\n")));

    // Adding a word that is there in another case leaves the file as it was.
    CUserDictionary again;
    again.Add(QStringLiteral("кот"));
    ASSERT_TRUE(again.Save(path + QStringLiteral(".b")));
    const QByteArray before = ReadFileBytes(path + QStringLiteral(".b"));
    again.Add(QStringLiteral("КОТ"));
    ASSERT_TRUE(again.Save(path + QStringLiteral(".b")));
    EXPECT_EQ(ReadFileBytes(path + QStringLiteral(".b")), before);
}

TEST_F(UserDictionaryFile, SaveKeepsWordsAnotherProgramAdded)
{
    CUserDictionary mine;
    ASSERT_TRUE(mine.Load(path)); // no file yet
    // Another program saves its word meanwhile.
    CUserDictionary other;
    other.Add(QStringLiteral("сосед"));
    ASSERT_TRUE(other.Save(path));
    mine.Add(QStringLiteral("мой"));
    ASSERT_TRUE(mine.Save(path));
    EXPECT_EQ(ReadFileBytes(path), Utf16(QStringLiteral("2\r\nмой\r\nсосед\r\n")));

    // Meanwhile the file was made again by hand, in UTF-8 with its mark:
    // its words and its form are kept.
    ASSERT_TRUE(WriteFileBytes(path, Hex("EF BB BF") + QStringLiteral("3\r\nмой\r\nсосед\r\nРучной\r\n").toUtf8()));
    mine.Add(QStringLiteral("еще"));
    ASSERT_TRUE(mine.Save(path));
    EXPECT_EQ(ReadFileBytes(path),
              Hex("EF BB BF") + QStringLiteral("4\r\nРучной\r\nеще\r\nмой\r\nсосед\r\n").toUtf8());
}

// The file is written under its shared lock (platform/sharedfilelock.h): a
// lock that cannot be taken (here its lock file is a folder) leaves the
// file as it was, and the reason is given.
TEST_F(UserDictionaryFile, SavesUnderTheFilesLock)
{
    const QByteArray before = Utf16(QStringLiteral("1\r\nсосед\r\n"));
    ASSERT_TRUE(WriteFileBytes(path, before));
    ASSERT_TRUE(QDir().mkdir(QFileInfo(path).absolutePath() + QStringLiteral("/.tervik.lock")));
    CUserDictionary dictionary;
    ASSERT_TRUE(dictionary.Load(path));
    dictionary.Add(QStringLiteral("мой"));
    QString why;
    EXPECT_FALSE(dictionary.Save(path, &why));
    EXPECT_TRUE(why.contains(QStringLiteral(".tervik.lock"))) << why.toStdString();
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(UserDictionaryFile, AFailedWriteIsReportedAndLeavesNoFile)
{
    // The folder of the file is a file: nothing can be written there.
    const QString blocker = testenv::MakeTempFolder(QStringLiteral("userdic")) + QStringLiteral("blocker");
    ASSERT_TRUE(WriteFileBytes(blocker, QByteArray("x")));
    CUserDictionary dictionary;
    dictionary.Add(QStringLiteral("слово"));
    EXPECT_FALSE(dictionary.Save(blocker + QStringLiteral("/custom.dic")));
    EXPECT_FALSE(dictionary.Save(QString()));
    EXPECT_EQ(ReadFileBytes(blocker), QByteArray("x"));
    // The word stays in the set for the rest of the run.
    EXPECT_TRUE(dictionary.Contains(QStringLiteral("Слово")));
}

} // namespace spell_user_dictionary_test
