// The library file (".ltr"): reading whole or not at all, the string forms,
// the round trip, whole-file writing and the JSON form of the tool.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/stat.h>
#include <unistd.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/libraryfile.h"
#include "library/libraryjson.h"
#include "model/body.h"
#include "model/shell.h"
#include "platform/archive.h"

namespace {

using testenv::Hex;

QByteArray I32(int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return b;
}

// The marked UTF-16 form, short lengths only.
QByteArray Marked(const QString& text)
{
    QByteArray b = Hex("FF FE FF");
    b += char(text.size());
    b.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return b;
}

QByteArray Item(int32_t id, int32_t image, const QByteArray& label, const QByteArray& aux, const QByteArray& folder,
                int32_t hasChildren)
{
    return I32(id) + I32(image) + label + aux + folder + I32(hasChildren);
}

const QByteArray kEmpty = Hex("00");

// A small library: a folder holding a template and a binder, then a template.
QByteArray SmallLibrary()
{
    return I32(2)
        + Item(11, 3, Marked(QStringLiteral("Договоры")), kEmpty, kEmpty, 1)
            + I32(2)
            + Item(12, 6, Marked(QStringLiteral("Заём")), Marked(QStringLiteral("x")), Marked(QStringLiteral("Договоры")), 0)
            + Item(13, 9, Marked(QStringLiteral("Папка")), kEmpty, kEmpty, 0)
        + Item(14, 6, Marked(QStringLiteral("Доверенность")), kEmpty, kEmpty, 0)
        + I32(12);
}

TEST(LibraryFile, EmptyLibraryIsEightZeroBytes)
{
    LibraryFile file;
    ASSERT_TRUE(ReadLibraryBytes(Hex("00 00 00 00 00 00 00 00"), file));
    EXPECT_TRUE(file.items.empty());
    EXPECT_EQ(file.selected, 0);
    EXPECT_EQ(LibraryFileBytes(LibraryFile()), Hex("00 00 00 00 00 00 00 00"));
}

TEST(LibraryFile, ReadsBothStringFormsAndWritesMarked)
{
    // "Договор" as seven UTF-16 units behind FF FE FF 07, and as seven
    // Windows-1251 bytes behind the length alone.
    const QByteArray marked = Hex("FF FE FF 07 14 04 3E 04 33 04 3E 04 32 04 3E 04 40 04");
    const QByteArray ansi = Hex("07 C4 EE E3 EE E2 EE F0");
    struct Case {
        const char* name;
        QByteArray label;
    } cases[] = {{"marked", marked}, {"ansi", ansi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = I32(1) + Item(5, 6, c.label, kEmpty, kEmpty, 0) + I32(5);
        LibraryFile file;
        ASSERT_TRUE(ReadLibraryBytes(bytes, file));
        ASSERT_EQ(file.items.size(), 1u);
        EXPECT_EQ(file.items[0].label, QStringLiteral("Договор"));
        EXPECT_EQ(file.items[0].image, 6);
        EXPECT_EQ(file.selected, 5);
        // Written back, the label is always the marked form.
        const QByteArray expected = I32(1) + Item(5, 6, marked, Marked(QString()), Marked(QString()), 0) + I32(5);
        EXPECT_EQ(LibraryFileBytes(file), expected);
    }
}

TEST(LibraryFile, StoredImagesAndTheirPictures)
{
    const struct {
        int32_t stored;
        int32_t shown;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {9, 9}, {10, 9}, {7, 0}, {1, 0}, {4, 0}, {-1, 0}, {100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizedLibraryImage(c.stored), c.shown) << c.stored;

    // Images 7 and 10 are read as they stand; the file codec keeps them.
    const QByteArray bytes = I32(2) + Item(1, 7, Marked(QStringLiteral("a")), kEmpty, kEmpty, 0)
        + Item(2, 10, Marked(QStringLiteral("b")), kEmpty, kEmpty, 0) + I32(0);
    LibraryFile file;
    ASSERT_TRUE(ReadLibraryBytes(bytes, file));
    ASSERT_EQ(file.items.size(), 2u);
    EXPECT_EQ(file.items[0].image, 7);
    EXPECT_EQ(file.items[1].image, 10);
}

TEST(LibraryFile, BytesAfterTheSelectedItemAreIgnored)
{
    // A library written over a longer one keeps the old bytes behind it.
    LibraryFile file;
    ASSERT_TRUE(ReadLibraryBytes(SmallLibrary() + Hex("DE AD BE EF 01"), file));
    EXPECT_EQ(file.items.size(), 2u);
    EXPECT_EQ(file.selected, 12);
    ASSERT_TRUE(ReadLibraryBytes(Hex("00 00 00 00 07 00 00 00") + SmallLibrary(), file));
    EXPECT_TRUE(file.items.empty());
}

// A file of another kind is refused whole by its first bytes, saying what it
// is: a ShellFile's start would read as an empty library, a template's as a
// count no file holds.
TEST(LibraryFile, AFileOfAnotherKindIsNoLibrary)
{
    QByteArray shellFile;
    {
        CShell shell;
        shell.header.text1 = QStringLiteral("ООО");
        shell.sections.Add()->header.text1 = QStringLiteral("Общество с ограниченной ответственностью");
        CArchive ar(&shellFile);
        shell.Serialize(ar);
        ar.Close();
    }
    QByteArray emptyShellFile;
    {
        CShell shell;
        CArchive ar(&emptyShellFile);
        shell.Serialize(ar);
        ar.Close();
    }
    QByteArray templateFile;
    {
        CBody body;
        body.InitNewTemplate(0);
        CArchive ar(&templateFile);
        body.Serialize(ar);
        ar.Close();
    }
    const struct {
        const char* name;
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"a ShellFile", shellFile, "ShellFile"},
        {"an empty ShellFile", emptyShellFile, "ShellFile"},
        {"a template", templateFile, "template"},
        {"a template's tag in 8-bit form", QByteArray("\x06" "ADF4.5") + SmallLibrary(), "template"},
    };
    for (const auto& c : cases) {
        LibraryFile file;
        file.selected = 5;
        QString why;
        EXPECT_FALSE(ReadLibraryBytes(c.bytes, file, &why)) << c.name;
        EXPECT_TRUE(why.contains(QStringLiteral("no library")) && why.contains(QString::fromUtf8(c.why)))
            << c.name << ": " << why.toStdString();
        EXPECT_TRUE(file.items.empty()) << c.name;
        EXPECT_EQ(file.selected, 0) << c.name;
    }
}

TEST(LibraryFile, RoundTripKeepsEveryField)
{
    LibraryFile file;
    ASSERT_TRUE(ReadLibraryBytes(SmallLibrary(), file));
    ASSERT_EQ(file.items.size(), 2u);
    const LibraryFileItem& folder = file.items[0];
    EXPECT_EQ(folder.id, 11);
    EXPECT_EQ(folder.image, 3);
    EXPECT_TRUE(folder.hasChildren);
    ASSERT_EQ(folder.children.size(), 2u);
    EXPECT_EQ(folder.children[0].label, QStringLiteral("Заём"));
    EXPECT_EQ(folder.children[0].aux, QStringLiteral("x"));
    EXPECT_EQ(folder.children[0].folder, QStringLiteral("Договоры"));
    EXPECT_EQ(folder.children[1].image, 9);
    EXPECT_EQ(file.items[1].label, QStringLiteral("Доверенность"));
    EXPECT_FALSE(file.items[1].hasChildren);

    // Our writer writes empty strings marked; the small library was hand-made
    // with the one-byte empty form, so compare after one write.
    const QByteArray once = LibraryFileBytes(file);
    LibraryFile again;
    ASSERT_TRUE(ReadLibraryBytes(once, again));
    EXPECT_EQ(LibraryFileBytes(again), once);

    // Long labels take the 16-bit length; a has-children item with an empty
    // child level stays so.
    LibraryFile big;
    LibraryFileItem item;
    item.image = 0;
    item.label = QString(300, QChar(0x0416));
    item.hasChildren = true;
    big.items.push_back(item);
    const QByteArray bytes = LibraryFileBytes(big);
    EXPECT_TRUE(bytes.contains(Hex("FF FE FF FF 2C 01")));
    LibraryFile back;
    ASSERT_TRUE(ReadLibraryBytes(bytes, back));
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].label, item.label);
    EXPECT_TRUE(back.items[0].hasChildren);
    EXPECT_TRUE(back.items[0].children.empty());
}

TEST(LibraryFile, EveryCutPointFailsWhole)
{
    const QByteArray whole = SmallLibrary();
    for (qsizetype n = 0; n < whole.size(); ++n) {
        LibraryFile file;
        file.selected = 99;
        file.items.emplace_back();
        QString why;
        EXPECT_FALSE(ReadLibraryBytes(whole.left(n), file, &why)) << "cut at " << n;
        EXPECT_TRUE(file.items.empty()) << "cut at " << n;
        EXPECT_EQ(file.selected, 0) << "cut at " << n;
        EXPECT_FALSE(why.isEmpty());
    }
    LibraryFile file;
    EXPECT_TRUE(ReadLibraryBytes(whole, file));
}

// "label[children]" of every item, for the items read before a cut.
QString Labels(const std::vector<LibraryFileItem>& level)
{
    QStringList parts;
    for (const LibraryFileItem& item : level)
        parts << item.label + (item.children.empty() ? QString() : QLatin1Char('[') + Labels(item.children) + QLatin1Char(']'));
    return parts.join(QLatin1Char(' '));
}

// A damaged library still gives, when asked, every item whose own data lies
// before the damage (with the children read so far), while the read itself
// fails whole.
TEST(LibraryFile, TheItemsBeforeTheDamageAreReadSoFar)
{
    const QByteArray whole = SmallLibrary();
    // Where each item's own data ends in SmallLibrary.
    const qsizetype folderEnd = 4 + Item(11, 3, Marked(QStringLiteral("Договоры")), kEmpty, kEmpty, 1).size();
    const qsizetype loanEnd = folderEnd + 4
        + Item(12, 6, Marked(QStringLiteral("Заём")), Marked(QStringLiteral("x")), Marked(QStringLiteral("Договоры")), 0).size();
    const qsizetype binderEnd = loanEnd + Item(13, 9, Marked(QStringLiteral("Папка")), kEmpty, kEmpty, 0).size();
    const qsizetype lastEnd = binderEnd + Item(14, 6, Marked(QStringLiteral("Доверенность")), kEmpty, kEmpty, 0).size();
    const struct {
        qsizetype cut;
        const char* labels;
    } cases[] = {
        {0, ""},
        {folderEnd - 1, ""},
        {folderEnd, "Договоры"},
        {loanEnd - 3, "Договоры"},
        {loanEnd, "Договоры[Заём]"},
        {binderEnd, "Договоры[Заём Папка]"},
        {lastEnd - 1, "Договоры[Заём Папка]"},
        {lastEnd, "Договоры[Заём Папка] Доверенность"}, // only the selection is missing
    };
    for (const auto& c : cases) {
        LibraryFile file;
        LibraryFile soFar;
        EXPECT_FALSE(ReadLibraryBytes(whole.left(c.cut), file, nullptr, &soFar)) << "cut at " << c.cut;
        EXPECT_TRUE(file.items.empty());
        EXPECT_EQ(Labels(soFar.items), QString::fromUtf8(c.labels)) << "cut at " << c.cut;
    }
    // A count past what the bytes hold (the tail of the file lost) still
    // gives the items that are there.
    QByteArray longer = whole;
    longer.replace(0, 4, I32(40));
    longer.chop(4);
    LibraryFile file;
    LibraryFile soFar;
    EXPECT_FALSE(ReadLibraryBytes(longer, file, nullptr, &soFar));
    EXPECT_EQ(Labels(soFar.items), QStringLiteral("Договоры[Заём Папка] Доверенность"));
    EXPECT_TRUE(ReadLibraryBytes(whole, file, nullptr, &soFar));
    EXPECT_EQ(Labels(file.items), QStringLiteral("Договоры[Заём Папка] Доверенность"));
}

TEST(LibraryFile, DamagedCountsAndNestingFail)
{
    // A level of n folders, each holding the next level.
    auto nested = [](int depth) {
        QByteArray b;
        for (int i = 0; i < depth; ++i)
            b += I32(1) + Item(i, 0, kEmpty, kEmpty, kEmpty, 1);
        b += I32(0);
        b += I32(0); // selected
        return b;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"count far beyond the data", I32(0x7FFFFFFF) + Item(1, 6, kEmpty, kEmpty, kEmpty, 0) + I32(0), false},
        {"negative count", I32(-1) + I32(0), false},
        {"child count beyond the data", I32(1) + Item(1, 0, kEmpty, kEmpty, kEmpty, 1) + I32(1000) + I32(0), false},
        {"string longer than the data", I32(1) + I32(1) + I32(6) + Hex("FF FE FF 40 41 00") + I32(0), false},
        {"nesting within bounds", nested(200), true},
        {"nesting too deep", nested(CArchive::kMaxNesting + 5), false},
        // Count exactly what the bytes can hold: one smallest item.
        {"count that fits", I32(1) + Item(1, 6, kEmpty, kEmpty, kEmpty, 0) + I32(0), true},
    };
    for (const auto& c : cases) {
        LibraryFile file;
        QString why;
        EXPECT_EQ(ReadLibraryBytes(c.bytes, file, &why), c.ok) << c.name << ": " << why.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(file.items.empty()) << c.name;
        }
    }
}

TEST(LibraryFile, NoLimitOnItemsOfALevel)
{
    LibraryFile file;
    for (int i = 0; i < 70000; ++i) {
        LibraryFileItem item;
        item.id = i;
        item.image = LibraryImageTemplate;
        file.items.push_back(item);
    }
    LibraryFile back;
    ASSERT_TRUE(ReadLibraryBytes(LibraryFileBytes(file), back));
    ASSERT_EQ(back.items.size(), 70000u);
    EXPECT_EQ(back.items.back().id, 69999);
}

TEST(LibraryFile, FilesAreWrittenWholeOrNotAtAll)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("ltr"));
    const QString path = folder + QStringLiteral("Библиотека.ltr");
    LibraryFile file;
    ASSERT_TRUE(ReadLibraryBytes(SmallLibrary(), file));
    ASSERT_TRUE(WriteLibraryFile(path, file));
    LibraryFile read;
    ASSERT_TRUE(ReadLibraryFile(path, read));
    EXPECT_EQ(LibraryFileBytes(read), LibraryFileBytes(file));

    // A folder that refuses new files keeps the old library as it was.
    const QByteArray before = testenv::ReadFileBytes(path);
    ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 0500), 0);
    const bool written = WriteLibraryFile(path, LibraryFile());
    chmod(folder.toLocal8Bit().constData(), 0700);
    if (getuid() != 0) { // root writes anywhere
        EXPECT_FALSE(written);
        EXPECT_EQ(testenv::ReadFileBytes(path), before);
    }

    QString why;
    EXPECT_FALSE(ReadLibraryFile(folder + QStringLiteral("нет.ltr"), read, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(ReadLibraryFile(folder, read)); // a folder is no library
}

TEST(LibraryJson, MissingKeysAndChildren)
{
    const QByteArray text = R"({"items":[{"label":"Папка","image":3,"children":[{"id":4,"image":6,"label":"Т","folder":"Д"}]},
                                         {"label":"Пустая","children":[]},{"label":"Без"}],"selected":4})";
    LibraryFile file;
    QString why;
    ASSERT_TRUE(LibraryFromJson(QJsonDocument::fromJson(text).object(), file, &why)) << why.toStdString();
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].id, 0);
    EXPECT_EQ(file.items[0].aux, QString());
    EXPECT_TRUE(file.items[0].hasChildren);
    EXPECT_EQ(file.items[0].children.at(0).folder, QStringLiteral("Д"));
    EXPECT_TRUE(file.items[1].hasChildren);
    EXPECT_FALSE(file.items[2].hasChildren);
    EXPECT_EQ(file.selected, 4);
    // And back: "children" only where has-children is set.
    EXPECT_EQ(LibraryToJson(file), [&] {
        LibraryFile again;
        LibraryFromJson(LibraryToJson(file), again, &why);
        return LibraryToJson(again);
    }());
    const QJsonObject json = LibraryToJson(file);
    EXPECT_TRUE(json["items"].toArray().at(1).toObject().contains(QStringLiteral("children")));
    EXPECT_FALSE(json["items"].toArray().at(2).toObject().contains(QStringLiteral("children")));

    LibraryFile empty;
    ASSERT_TRUE(LibraryFromJson(QJsonObject(), empty, &why));
    EXPECT_EQ(LibraryFileBytes(empty), Hex("00 00 00 00 00 00 00 00"));
}

TEST(LibraryJson, WrongFormsAreRefused)
{
    const char* cases[] = {
        R"({"items":{}})",
        R"({"items":[1]})",
        R"({"items":[{"label":5}]})",
        R"({"items":[{"id":1.5}]})",
        R"({"items":[{"image":4294967296}]})",
        R"({"items":[{"children":{}}]})",
        R"({"selected":"1"})",
    };
    for (const char* text : cases) {
        LibraryFile file;
        QString why;
        EXPECT_FALSE(LibraryFromJson(QJsonDocument::fromJson(text).object(), file, &why)) << text;
        EXPECT_FALSE(why.isEmpty()) << text;
    }
}

} // namespace
