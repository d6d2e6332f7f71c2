// List files: remembering typed list values, the file of a list name, and the
// list editor's changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/testenv.h"
#include "platform/notifier.h"
#include "questions/dynamicdlgdata.h"
#include "questions/headlessdialog.h"
#include "questions/listfile.h"
#include "questionstest.h"

using namespace qtest;

namespace {

class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override { NormalMetrics(); }
    QStringList Stored(const QString& name)
    {
        CValueList list;
        list.Open(name);
        return list.Values();
    }
    QStringList FilesIn(const QString& folder)
    {
        // The lock files beside the lists stay (a lock file is never removed).
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        files.removeIf([](const QString& name) { return name.startsWith(u'.') && name.endsWith(u".lock"); });
        return files;
    }
    TempDataFolders folders;
    MessageRecorder messages;
};

} // namespace

TEST_F(ListFileTest, TypedValuesAreRememberedOnce)
{
    CTervikDoc doc;
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeList, QStringLiteral("город2"));
    AddVar(page, VarTypeText, QStringLiteral("прочее"));
    CScriptedDialogRunner runner;
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        const QString typed[] = {QStringLiteral("Москва"), QStringLiteral(" Мос ква "), QStringLiteral("москва"),
                                 QStringLiteral("   "), QStringLiteral("Тула")};
        for (const QString& text : typed) {
            w.Type(dlgid::Value(0), text);
            w.Type(dlgid::Value(1), QStringLiteral("x")); // leaves the list field
        }
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    // Blanks do not make a new value, letter case does; the digits leave the name.
    EXPECT_EQ(Stored(QStringLiteral("город")),
              (QStringList{QStringLiteral("Москва"), QStringLiteral("москва"), QStringLiteral("Тула")}));
    EXPECT_EQ(FilesIn(folders.fragmentsFolder), QStringList{QStringLiteral("город.lst")});
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ListFileTest, ListFileNamesStayInsideTheFragmentsFolder)
{
    struct Case {
        QString name;
        QString file; // empty: no list file
    };
    const Case cases[] = {
        {QStringLiteral("Код2"), QStringLiteral("Код.lst")},
        {QStringLiteral("а1б2в3"), QStringLiteral("абв.lst")},
        {QStringLiteral("../../outside"), QString()},
        {QStringLiteral("sub/name"), QString()},
        {QStringLiteral("back\\slash"), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("1.2"), QString()}, // "." after the digits go
        {QStringLiteral("line\nbreak"), QString()},
    };
    for (const Case& c : cases) {
        const QString path = ListFilePath(c.name);
        if (c.file.isEmpty()) {
            EXPECT_TRUE(path.isEmpty()) << qPrintable(c.name) << " " << qPrintable(path);
            RememberTypedListValue(c.name, QStringLiteral("значение"));
        } else {
            EXPECT_EQ(path, folders.fragmentsFolder + c.file) << qPrintable(c.name);
        }
    }
    // Nothing was created anywhere for the refused names.
    EXPECT_TRUE(FilesIn(folders.fragmentsFolder).isEmpty());
    const QString parent = QDir::cleanPath(folders.fragmentsFolder + QStringLiteral("/.."));
    EXPECT_FALSE(QFile::exists(parent + QStringLiteral("/outside.lst")));
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(parent + QStringLiteral("/../outside.lst"))));
}

TEST_F(ListFileTest, EmptyMissingAndDamagedFiles)
{
    // A zero-byte file is an empty list and is written with the first value.
    const QString empty = folders.fragmentsFolder + QStringLiteral("пусто.lst");
    ASSERT_TRUE(testenv::WriteFileBytes(empty, QByteArray()));
    RememberTypedListValue(QStringLiteral("пусто"), QStringLiteral("первое"));
    EXPECT_EQ(Stored(QStringLiteral("пусто")), QStringList{QStringLiteral("первое")});

    // A missing file is created with an empty list even when nothing is added.
    RememberTypedListValue(QStringLiteral("новый"), QStringLiteral("  "));
    EXPECT_TRUE(QFile::exists(folders.fragmentsFolder + QStringLiteral("новый.lst")));
    EXPECT_GT(QFile(folders.fragmentsFolder + QStringLiteral("новый.lst")).size(), 0);
    EXPECT_TRUE(Stored(QStringLiteral("новый")).isEmpty());

    // A damaged file is reported and never written over.
    const QString damaged = folders.fragmentsFolder + QStringLiteral("битый.lst");
    const QByteArray junk = testenv::Hex("00 00 00");
    ASSERT_TRUE(testenv::WriteFileBytes(damaged, junk));
    messages.Clear();
    RememberTypedListValue(QStringLiteral("битый"), QStringLiteral("значение"));
    EXPECT_EQ(testenv::ReadFileBytes(damaged), junk);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("повреждён")));
}

TEST_F(ListFileTest, EditingTheList)
{
    CValueList list;
    EXPECT_EQ(list.Open(QStringLiteral("вид")), CValueList::State::Created);
    list.Append(QStringLiteral("аренда"));
    list.Append(QStringLiteral("заём"));
    list.Append(QStringLiteral("аренда"));
    EXPECT_EQ(list.ReplaceAll(QStringLiteral("аренда"), QStringLiteral("наём")), 2);
    EXPECT_TRUE(list.RemoveFirst(QStringLiteral("наём")));
    EXPECT_FALSE(list.RemoveFirst(QStringLiteral("нет такого")));
    EXPECT_EQ(Stored(QStringLiteral("вид")), (QStringList{QStringLiteral("заём"), QStringLiteral("наём")}));
}

// Two list dialogs (two programs) open on one list: each change is made on the
// values the file holds when it is written, so neither side's value is lost,
// and each dialog then shows the other's values too.
TEST_F(ListFileTest, TwoDialogsOnOneListKeepEachOthersValues)
{
    CValueList a;
    CValueList b;
    ASSERT_EQ(a.Open(QStringLiteral("Документ")), CValueList::State::Created);
    ASSERT_EQ(b.Open(QStringLiteral("Документ")), CValueList::State::Loaded);
    ASSERT_TRUE(a.Append(QStringLiteral("Договор")));
    ASSERT_TRUE(b.AddIfNew(QStringLiteral("Акт")));
    EXPECT_FALSE(b.AddIfNew(QStringLiteral("Дого вор"))) << "a's value is known to b";
    ASSERT_TRUE(a.Append(QStringLiteral("А-документ")));
    ASSERT_TRUE(b.Append(QStringLiteral("Б-документ")));
    EXPECT_EQ(Stored(QStringLiteral("Документ")), (QStringList{QStringLiteral("Договор"), QStringLiteral("Акт"),
                                                               QStringLiteral("А-документ"), QStringLiteral("Б-документ")}));
    EXPECT_EQ(b.Values(), Stored(QStringLiteral("Документ")));
    EXPECT_EQ(a.ReplaceAll(QStringLiteral("Акт"), QStringLiteral("Акт сверки")), 1);
    EXPECT_TRUE(b.RemoveFirst(QStringLiteral("Договор")));
    EXPECT_EQ(b.ReplaceAll(QStringLiteral("Акт"), QStringLiteral("Акт приёмки")), 0) << "a changed it first";
    EXPECT_EQ(Stored(QStringLiteral("Документ")), (QStringList{QStringLiteral("Акт сверки"), QStringLiteral("А-документ"),
                                                               QStringLiteral("Б-документ")}));
    EXPECT_EQ(b.Values(), Stored(QStringLiteral("Документ")));

    // The list deleted meanwhile is not made again; the failure is told.
    ASSERT_TRUE(QFile::remove(folders.fragmentsFolder + QStringLiteral("Документ.lst")));
    EXPECT_FALSE(a.Append(QStringLiteral("Счёт")));
    EXPECT_FALSE(QFile::exists(folders.fragmentsFolder + QStringLiteral("Документ.lst")));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Не удалось сохранить файл")));
}
