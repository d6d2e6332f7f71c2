// tervik-tool on library files: dump, build and library, with their exit statuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/testenv.h"
#include "toolrun.h"

namespace {

using toolrun::RunTool;

// A library with every kind of item, nested, with relative, absolute,
// backslashed and foreign folder texts.
const char* const kLibraryJson = R"({"selected": 7, "items": [
  {"id": 1, "image": 3, "label": "Договоры", "children": [
    {"id": 2, "image": 6, "label": "Заём", "folder": "\\Договоры\\"},
    {"id": 3, "image": 0, "label": "Пустая", "children": []},
    {"id": 4, "image": 10, "label": "Подшивка", "folder": "/srv/подшивки"}]},
  {"id": 5, "image": 6, "label": "Доверенность"},
  {"id": 6, "image": 7, "label": "Странная"},
  {"id": 7, "image": 9, "label": "Чужая", "folder": "C:\\Docs"}]})";

struct LibraryTool : ::testing::Test {
    QString folder = testenv::MakeTempFolder(QStringLiteral("libtool"));
    QString Build(const QByteArray& json, const QString& name = QStringLiteral("Моя.ltr"))
    {
        const QString path = folder + name;
        const auto run = RunTool({QStringLiteral("build"), QStringLiteral("-"), path}, json);
        EXPECT_EQ(run.code, 0) << run.Err().toStdString();
        return path;
    }
};

TEST_F(LibraryTool, BuildThenDumpGivesTheSameTree)
{
    const QString path = Build(kLibraryJson);
    const auto dump = RunTool({QStringLiteral("dump"), path});
    ASSERT_EQ(dump.code, 0) << dump.Err().toStdString();
    const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    EXPECT_EQ(json["selected"].toInt(), 7);
    const QJsonArray items = json["items"].toArray();
    ASSERT_EQ(items.size(), 4);
    const QJsonObject first = items[0].toObject();
    EXPECT_EQ(first["label"].toString(), QStringLiteral("Договоры"));
    EXPECT_EQ(first["children"].toArray().size(), 3);
    EXPECT_EQ(first["children"][1]["children"].toArray().size(), 0); // has-children kept
    EXPECT_EQ(first["children"][2]["image"].toInt(), 10);           // stored value dumped as is
    EXPECT_EQ(items[1].toObject()["aux"].toString(), QString());
    EXPECT_FALSE(items[1].toObject().contains(QStringLiteral("children")));

    // Building the dump again gives the same bytes.
    const QString again = Build(dump.out, QStringLiteral("Снова.ltr"));
    EXPECT_EQ(testenv::ReadFileBytes(again), testenv::ReadFileBytes(path));
}

TEST_F(LibraryTool, ListsItemsWithTheirFiles)
{
    const QString path = Build(kLibraryJson);
    const auto run = RunTool({QStringLiteral("library"), path});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    const QString expected = QStringLiteral("folder\tДоговоры\n")
        + QStringLiteral("  template\tЗаём\t") + base + QStringLiteral("Договоры/Заём.adf\n")
        + QStringLiteral("  folder\tПустая\n")
        + QStringLiteral("  binder\tПодшивка\t/srv/подшивки/Подшивка.adf\n")
        + QStringLiteral("template\tДоверенность\t") + base + QStringLiteral("Доверенность.adf\n")
        + QStringLiteral("folder\tСтранная\n")
        + QStringLiteral("binder\tЧужая\t\n");
    EXPECT_EQ(run.Out(), expected);
    EXPECT_TRUE(run.err.isEmpty());

    // Run from another folder with a relative path: the base is still the library's folder.
    const auto relative = toolrun::RunToolIn(folder, {QStringLiteral("library"), QStringLiteral("Моя.ltr")});
    EXPECT_EQ(relative.code, 0) << relative.Err().toStdString();
    EXPECT_TRUE(relative.err.isEmpty()) << relative.Err().toStdString();
    EXPECT_EQ(relative.Out(), expected);
}

TEST_F(LibraryTool, BadFilesAndUsage)
{
    const QString good = Build(kLibraryJson);
    const QByteArray whole = testenv::ReadFileBytes(good);
    const QString truncated = folder + QStringLiteral("cut.ltr");
    ASSERT_TRUE(testenv::WriteFileBytes(truncated, whole.left(whole.size() - 3)));
    const QString damaged = folder + QStringLiteral("bad.ltr");
    ASSERT_TRUE(testenv::WriteFileBytes(damaged, testenv::Hex("FF FF FF 7F 00 00 00 00")));
    const QString empty = folder + QStringLiteral("empty.ltr");
    ASSERT_TRUE(testenv::WriteFileBytes(empty, QByteArray()));

    const struct {
        const char* name;
        QStringList args;
        int code;
    } cases[] = {
        {"missing", {QStringLiteral("library"), folder + QStringLiteral("нет.ltr")}, 1},
        {"truncated", {QStringLiteral("library"), truncated}, 1},
        {"damaged", {QStringLiteral("library"), damaged}, 1},
        {"empty file", {QStringLiteral("library"), empty}, 1},
        {"a folder", {QStringLiteral("library"), folder}, 1},
        {"dump truncated", {QStringLiteral("dump"), truncated}, 1},
        {"dump damaged", {QStringLiteral("dump"), damaged}, 1},
        {"no file", {QStringLiteral("library")}, 2},
        {"two files", {QStringLiteral("library"), good, good}, 2},
    };
    for (const auto& c : cases) {
        const auto run = RunTool(c.args);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_FALSE(run.err.isEmpty()) << c.name;
        if (c.code == 1) {
            EXPECT_TRUE(run.Err().contains(QStringLiteral("Ошибка при открытии или сохранении библиотеки"))) << c.name;
        }
    }
}

// The files the tool reads whole (libraries, lists, descriptions, style
// tables, templates) go through its one bounded reader: one larger than a
// command reads as one input is refused by its size before it is read (a
// sparse file of gigabytes is never loaded), and a device is refused.
TEST(ToolInputs, FilesLargerThanAnInputAreRefusedUnread)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("libbig"));
    for (const char* name : {"большая.ltr", "список.lst", "описание.dsc", "шаблон.adf"}) {
        const QString path = folder + QString::fromUtf8(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(257) * 1024 * 1024));
        file.close();
        QStringList commands{QStringLiteral("dump")};
        if (path.endsWith(QStringLiteral(".ltr")))
            commands << QStringLiteral("library");
        for (const QString& command : commands) {
            SCOPED_TRACE((command + QLatin1Char(' ') + path).toStdString());
            const auto run = RunTool({command, path});
            EXPECT_EQ(run.code, 1);
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.Err().contains(QStringLiteral("too large"))) << run.Err().toStdString();
        }
        QFile::remove(path);
    }
    const auto device = RunTool({QStringLiteral("library"), QStringLiteral("/dev/zero")});
    EXPECT_EQ(device.code, 1);
    EXPECT_TRUE(device.Err().contains(QStringLiteral("not a file"))) << device.Err().toStdString();
}

// A file of another kind is refused by every command that reads a library,
// naming the file and what it is: a ShellFile (by its own name or renamed to
// ".ltr") and a template. Old bytes after a library's end, which a library
// written over a longer one keeps, are no other kind.
TEST_F(LibraryTool, AFileOfAnotherKindIsNoLibrary)
{
    const QString list = folder + QStringLiteral("оргформа.lst");
    const auto built = RunTool({QStringLiteral("build"), QStringLiteral("-"), list},
                               QByteArray(R"({"sections": [{"header": {"text1": "ООО"}}]})"));
    ASSERT_EQ(built.code, 0) << built.Err().toStdString();
    const QString renamed = folder + QStringLiteral("Список.ltr");
    ASSERT_TRUE(testenv::WriteFileBytes(renamed, testenv::ReadFileBytes(list)));
    const QString templ = folder + QStringLiteral("Шаблон.ltr");
    ASSERT_TRUE(testenv::WriteFileBytes(
        templ, testenv::ReadFileBytes(QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Доверенность.adf"))));
    const QString longer = folder + QStringLiteral("Длиннее.ltr");
    ASSERT_TRUE(testenv::WriteFileBytes(longer, testenv::ReadFileBytes(Build(kLibraryJson)) + QByteArray("\x01\x02", 2)));

    const struct {
        const char* command;
        QString path;
        const char* what;
    } cases[] = {
        {"library", list, "ShellFile"},   {"library", renamed, "ShellFile"}, {"dump", renamed, "ShellFile"},
        {"library", templ, "template"}, {"dump", templ, "template"},
    };
    for (const auto& c : cases) {
        const auto run = RunTool({QString::fromLatin1(c.command), c.path});
        EXPECT_EQ(run.code, 1) << c.command << " " << c.path.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.command << " " << run.Out().toStdString();
        EXPECT_TRUE(run.Err().contains(c.path)) << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QStringLiteral("no library")) && run.Err().contains(QString::fromUtf8(c.what)))
            << run.Err().toStdString();
    }
    // The list itself is a ShellFile; the longer library is a library.
    EXPECT_EQ(RunTool({QStringLiteral("dump"), list}).code, 0);
    const auto longerRun = RunTool({QStringLiteral("library"), longer});
    EXPECT_EQ(longerRun.code, 0) << longerRun.Err().toStdString();
    EXPECT_FALSE(longerRun.out.isEmpty());
}

TEST_F(LibraryTool, BuildRefusesWrongJsonAndKeepsTheOldFile)
{
    const QString path = Build(kLibraryJson);
    const QByteArray before = testenv::ReadFileBytes(path);
    for (const char* text : {R"({"items":[{"label":1}]})", R"({"items":5})", "[1]", "{", "{}",
                             R"({"selected": 0})", R"({"tag": "", "trees": [{}, {}, {}]})"}) {
        const auto run = RunTool({QStringLiteral("build"), QStringLiteral("-"), path}, QByteArray(text));
        EXPECT_EQ(run.code, 1) << text;
        EXPECT_FALSE(run.err.isEmpty()) << text;
        EXPECT_EQ(testenv::ReadFileBytes(path), before) << text;
    }
    // The empty library is written as such.
    const QString empty = Build(R"({"items": []})", QStringLiteral("Пусто.ltr"));
    EXPECT_EQ(testenv::ReadFileBytes(empty), testenv::Hex("00 00 00 00 00 00 00 00"));
    const auto run = RunTool({QStringLiteral("library"), empty});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.isEmpty());
}

// A library that the disk refuses (full, or past a file size limit) is not
// written: the old file keeps its bytes, and the message names the file and
// the system's reason.
TEST_F(LibraryTool, ALibraryTheDiskRefusesSaysWhichFileAndWhy)
{
    const QString path = Build(R"({"items": [{"id": 1, "label": "Договоры"}]})", QStringLiteral("Большая.ltr"));
    const QByteArray before = testenv::ReadFileBytes(path);
    QJsonArray items;
    for (int i = 0; i < 40; ++i)
        items.append(QJsonObject{{"id", i + 1}, {"image", 6}, {"label", QStringLiteral("Шаблон договора №%1").arg(i)}});
    const QByteArray json = QJsonDocument(QJsonObject{{"items", items}}).toJson();
    const auto run = toolrun::RunToolWithSmallFileLimit({QStringLiteral("build"), QStringLiteral("-"), path}, json);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.Err().contains(path)) << run.Err().toStdString();
    // The system's reason, in the words of the locale the tool runs in.
    EXPECT_TRUE(run.Err().contains(QStringLiteral("File too large")) || run.Err().contains(QStringLiteral("Файл слишком велик")))
        << run.Err().toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
}

} // namespace
