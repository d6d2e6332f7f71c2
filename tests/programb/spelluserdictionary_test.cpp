// The user dictionary "custom.dic": the exact bytes written, the lenient
// reader, letter case, the merge on save and a failed write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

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
        {"count 2 with 3 words", Utf16(QStringLiteral("2\r\nвв\r\nаа\r\nбб\r\n")), {"аа", "вв"}},
        {"white space of any kind", Utf16(QStringLiteral("  3 раз\tдва  три")), {"два", "раз", "три"}},
        {"capitals stay", Utf16(QStringLiteral("1\r\nМОСКВА\r\n")), {"МОСКВА"}},
        {"a byte order mark", Hex("FF FE") + Utf16(QStringLiteral("1\r\nкот\r\n")), {}},
        {"an 8-bit file", QByteArray("1\r\nkot\r\n"), {}},
        {"an odd last byte", Utf16(QStringLiteral("1\r\nкот")) + QByteArray(1, 'x'), {"кот"}},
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

TEST_F(UserDictionaryFile, ComparesWithoutRegardToCase)
{
    CUserDictionary dictionary;
    dictionary.Add(QStringLiteral("Москва"));
    for (const char* probe : {"москва", "МОСКВА", "Москва"})
        EXPECT_TRUE(dictionary.Contains(QString::fromUtf8(probe))) << probe;
    EXPECT_FALSE(dictionary.Contains(QStringLiteral("Моска")));

    // A word typed into the file in capitals never matches: the probe is lowered.
    ASSERT_TRUE(WriteFileBytes(path, Utf16(QStringLiteral("1\r\nТУЛА\r\n"))));
    CUserDictionary typed;
    ASSERT_TRUE(typed.Load(path));
    EXPECT_FALSE(typed.Contains(QStringLiteral("ТУЛА")));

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
