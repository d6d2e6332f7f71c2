// The fragment lists without widgets: which files of the fragments folder are
// lists, names accepted and refused, creating, renaming and deleting lists,
// equal elements, stored versus shown order, and files that cannot be read or
// written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "editor/listmanager.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"
#include "questions/listfile.h"

namespace {

using NameCheck = CListManagerModel::NameCheck;

class ListManagerTest : public ::testing::Test {
protected:
    void SetUp() override { folder = g_dataFolders.fragmentsFolder = testenv::MakeTempFolder(QStringLiteral("fragments")); }

    // Writes a list file holding the elements in this order.
    void WriteList(const QString& fileName, const QStringList& elements)
    {
        const QString path = folder + fileName;
        QFile(path).open(QIODevice::WriteOnly);
        CShell shell;
        for (const QString& text : elements)
            shell.sections.Add()->header.text1 = text;
        ASSERT_TRUE(shell.SerializeFile(path, 0));
    }
    // The elements stored in a list file, in their stored order.
    QStringList Stored(const QString& fileName)
    {
        CShell shell;
        EXPECT_TRUE(shell.SerializeFile(folder + fileName, 1)) << fileName.toStdString();
        QStringList texts;
        for (const auto& section : shell.sections)
            texts << section->header.text1;
        return texts;
    }
    // The folder's files, leaving out the lock files of its shared files
    // (a create, rename or delete takes the lock of each name it touches),
    // whether the lock keeps one file a name or one for the folder.
    QStringList Files() const
    {
        QStringList files;
        for (const QString& name : QDir(folder).entryList(
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            QString base = name;
            if (base.startsWith(QLatin1Char('.')))
                base.remove(0, 1);
            if (base.endsWith(QLatin1String(".lock")))
                base.chop(5);
            bool lock = false;
            for (const QString& of : {base, QStringLiteral("x.lst")})
                lock = lock || QFileInfo(CSharedFileLock::LockPathOf(folder + of)).fileName() == name;
            if (!lock)
                files << name;
        }
        return files;
    }

    QString folder;
    MessageRecorder messages;
};

QString U(const char* text) { return QString::fromUtf8(text); }

} // namespace

// Every file ending in ".lst" in any letter case is a list, shown without the
// extension and opened under the name it was found with; "_" lists are left
// out one by one, whatever order the folder gives.
TEST_F(ListManagerTest, ListsAreTheListFilesOfTheFolder)
{
    WriteList(U("_служебный.lst"), {});
    WriteList(U("Банк.lst"), {U("Сбер")});
    WriteList(U("арбитраж.LST"), {U("Москва"), U("Тверь")});
    WriteList(U("Виды.Lst"), {});
    WriteList(U("_ещё.lst"), {});
    testenv::WriteFileBytes(folder + U("заметки.txt"), "x");
    testenv::WriteFileBytes(folder + U(".lst"), "");
    QDir(folder).mkdir(U("папка.lst"));

    CListManagerModel model;
    EXPECT_EQ(model.ListNames(), (QStringList{U("арбитраж"), U("Банк"), U("Виды")}));
    EXPECT_EQ(model.ListFile(U("арбитраж")), folder + U("арбитраж.LST"));
    EXPECT_TRUE(model.ChosenList().isEmpty());

    ASSERT_TRUE(model.ChooseList(U("арбитраж")));
    EXPECT_EQ(model.Elements(), (QStringList{U("Москва"), U("Тверь")}));
    // Changes go back into the file it was found as.
    ASSERT_TRUE(model.AddElement(U("Калуга")));
    EXPECT_EQ(Stored(U("арбитраж.LST")), (QStringList{U("Москва"), U("Тверь"), U("Калуга")}));
    EXPECT_FALSE(QFile::exists(folder + U("арбитраж.lst")));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// Two files that differ only in the extension's case are both reachable: the
// exact ".lst" one keeps the plain name, the other shows its extension.
TEST_F(ListManagerTest, ListsDifferingOnlyInTheExtensionCaseOpenTheirOwnFiles)
{
    WriteList(U("Сроки.LST"), {U("большой")});
    WriteList(U("Сроки.lst"), {U("малый")});
    CListManagerModel model;
    EXPECT_EQ(model.ListNames(), (QStringList{U("Сроки"), U("Сроки.LST")}));
    ASSERT_TRUE(model.ChooseList(U("Сроки")));
    EXPECT_EQ(model.Elements(), QStringList{U("малый")});
    ASSERT_TRUE(model.ChooseList(U("Сроки.LST")));
    EXPECT_EQ(model.Elements(), QStringList{U("большой")});
}

TEST_F(ListManagerTest, NamesAcceptedAndRefused)
{
    WriteList(U("Цены.lst"), {});
    WriteList(U("Итоги.LST"), {});
    WriteList(U("_скрытый.lst"), {});
    QDir(folder).mkdir(U("Папка.lst"));
    const QString longName(300, QChar(0x0436)); // no length limit of its own

    const struct {
        QString name;
        NameCheck check;
    } cases[] = {
        {U("Договоры поставки"), NameCheck::Accepted},
        {U("Итого..."), NameCheck::NotFileName},
        {U("_новый"), NameCheck::Accepted},
        {U(".скрыто"), NameCheck::Accepted},
        {U("Цены 2"), NameCheck::Accepted},
        {longName, NameCheck::Accepted},
        {QString(), NameCheck::Empty},
        {U("a/b"), NameCheck::NotFileName},
        {U("../выше"), NameCheck::NotFileName},
        {U("a\\b"), NameCheck::NotFileName},
        {U(".."), NameCheck::NotFileName},
        {U("."), NameCheck::NotFileName},
        {U("два\tслова"), NameCheck::NotFileName},
        {U("строка\r\nвторая"), NameCheck::NotFileName},
        {QStringLiteral("x") + QChar(0x7F), NameCheck::NotFileName},
        {QStringLiteral("x") + QChar(0x85), NameCheck::NotFileName},
        {U("Цены"), NameCheck::Taken},
        {U("ЦЕНЫ"), NameCheck::Taken},   // letter case ignored
        {U("итоги"), NameCheck::Taken},  // whatever the extension's case
        {U("_скрытый"), NameCheck::Taken},
        {U("Папка"), NameCheck::Taken},  // not a list, but the file name is used
    };
    CListManagerModel model;
    for (const auto& row : cases) {
        EXPECT_EQ(model.CheckName(row.name), row.check) << row.name.toStdString();
        EXPECT_EQ(CListManagerModel::IsListName(row.name),
                  row.check != NameCheck::NotFileName && row.check != NameCheck::Empty)
            << row.name.toStdString();
    }

    // A refused name is reported and makes no file.
    const QStringList before = Files();
    for (const auto& row : cases) {
        if (row.check == NameCheck::Accepted)
            continue;
        messages.Clear();
        EXPECT_FALSE(model.CreateList(row.name)) << row.name.toStdString();
        EXPECT_EQ(messages.Texts(), QStringList{CListManagerModel::NameRefusal(row.check)}) << row.name.toStdString();
    }
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Stored(U("Цены.lst")), QStringList());
}

TEST_F(ListManagerTest, NewListIsAnEmptyChosenListReadyForElements)
{
    CListManagerModel model;
    ASSERT_TRUE(model.CreateList(U("Реквизиты")));
    EXPECT_EQ(model.ChosenList(), U("Реквизиты"));
    EXPECT_TRUE(model.CanChangeElements());
    EXPECT_EQ(model.ListNames(), QStringList{U("Реквизиты")});
    // The empty list is written: a header and no elements, never zero bytes.
    EXPECT_GT(QFileInfo(folder + U("Реквизиты.lst")).size(), 0);
    EXPECT_EQ(Stored(U("Реквизиты.lst")), QStringList());

    ASSERT_TRUE(model.AddElement(U("ИНН 7701000000")));
    EXPECT_EQ(Stored(U("Реквизиты.lst")), QStringList{U("ИНН 7701000000")});

    // Creating it again is refused; the elements are kept.
    messages.Clear();
    EXPECT_FALSE(model.CreateList(U("реквизиты")));
    EXPECT_EQ(messages.Texts(), QStringList{CListManagerModel::NameRefusal(NameCheck::Taken)});
    EXPECT_EQ(Stored(U("Реквизиты.lst")), QStringList{U("ИНН 7701000000")});
}

TEST_F(ListManagerTest, NameTheFileSystemRefusesIsReported)
{
    // 300 letters are 600 bytes: more than one file name may hold here.
    const QString longName(300, QChar(0x0436));
    CListManagerModel model;
    EXPECT_FALSE(model.CreateList(longName));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(U("Не удалось создать файл"))) << messages.Texts()[0].toStdString();
    EXPECT_TRUE(model.ListNames().isEmpty());
    EXPECT_TRUE(model.ChosenList().isEmpty());
}

TEST_F(ListManagerTest, RenameMovesTheFileAndNeverReplacesAnother)
{
    WriteList(U("Старый.LST"), {U("один"), U("два")});
    WriteList(U("Цены.lst"), {U("сто")});
    CListManagerModel model;
    ASSERT_TRUE(model.ChooseList(U("Старый")));

    // Onto another list: refused, both files as they were.
    EXPECT_FALSE(model.RenameList(U("цены")));
    EXPECT_EQ(messages.Texts(), QStringList{CListManagerModel::NameRefusal(NameCheck::Taken)});
    EXPECT_FALSE(model.RenameList(U("a/b")));
    EXPECT_EQ(Stored(U("Цены.lst")), QStringList{U("сто")});
    EXPECT_EQ(Stored(U("Старый.LST")), (QStringList{U("один"), U("два")}));

    // Its own name in other letters is no clash with itself.
    messages.Clear();
    ASSERT_TRUE(model.RenameList(U("СТАРЫЙ")));
    ASSERT_TRUE(model.RenameList(U("Новый")));
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(model.ChosenList(), U("Новый"));
    EXPECT_EQ(model.ListNames(), (QStringList{U("Новый"), U("Цены")}));
    EXPECT_EQ(Files(), (QStringList{U("Новый.lst"), U("Цены.lst")}));
    // The elements stay, and changes reach the renamed file.
    EXPECT_EQ(model.Elements(), (QStringList{U("один"), U("два")}));
    ASSERT_TRUE(model.AddElement(U("три")));
    EXPECT_EQ(Stored(U("Новый.lst")), (QStringList{U("один"), U("два"), U("три")}));
}

TEST_F(ListManagerTest, DeleteRemovesTheChosenListOnly)
{
    WriteList(U("Первый.lst"), {U("а")});
    WriteList(U("Второй.lst"), {U("б")});
    CListManagerModel model;
    EXPECT_FALSE(model.DeleteList()); // nothing chosen
    ASSERT_TRUE(model.ChooseList(U("Первый")));
    ASSERT_TRUE(model.DeleteList());
    EXPECT_TRUE(model.ChosenList().isEmpty());
    EXPECT_FALSE(model.CanChangeElements());
    EXPECT_TRUE(model.Elements().isEmpty());
    EXPECT_EQ(model.ListNames(), QStringList{U("Второй")});
    EXPECT_EQ(Files(), QStringList{U("Второй.lst")});
}

TEST_F(ListManagerTest, EqualElementsChangeTogetherAndDeleteFirstStored)
{
    WriteList(U("Стороны.lst"), {U("Продавец"), U("Покупатель"), U("Продавец")});
    CListManagerModel model;
    ASSERT_TRUE(model.ChooseList(U("Стороны")));

    EXPECT_EQ(model.ChangeElement(U("Продавец"), U("Поставщик")), 2);
    EXPECT_EQ(Stored(U("Стороны.lst")), (QStringList{U("Поставщик"), U("Покупатель"), U("Поставщик")}));

    ASSERT_TRUE(model.AddElement(U("Гарант")));
    ASSERT_TRUE(model.DeleteElement(U("Поставщик")));
    EXPECT_EQ(Stored(U("Стороны.lst")), (QStringList{U("Покупатель"), U("Поставщик"), U("Гарант")}));

    // Texts equal only without blanks or in another case are other elements.
    EXPECT_EQ(model.ChangeElement(U("поставщик"), U("x")), 0);
    EXPECT_EQ(model.ChangeElement(U("Поставщик "), U("x")), 0);
    EXPECT_FALSE(model.DeleteElement(U("Нет такого")));
    // A text of blanks only adds or changes nothing.
    EXPECT_FALSE(model.AddElement(U("   ")));
    EXPECT_EQ(model.ChangeElement(U("Гарант"), U("  ")), 0);
    EXPECT_EQ(Stored(U("Стороны.lst")), (QStringList{U("Покупатель"), U("Поставщик"), U("Гарант")}));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ListManagerTest, ElementsAreShownSortedButStoredInTheOrderAdded)
{
    CListManagerModel model;
    ASSERT_TRUE(model.CreateList(U("Буквы")));
    const QString added[] = {U("жёлтый"), U("Ёлка"), U("ель"), U("Аист"), U("ёж"), U("банк")};
    for (const QString& text : added)
        ASSERT_TRUE(model.AddElement(text));
    const QStringList stored(std::begin(added), std::end(added));
    EXPECT_EQ(model.Elements(), stored);
    EXPECT_EQ(Stored(U("Буквы.lst")), stored);
    // Alphabetical as a dictionary has it: letter case aside, "ё" read as "е"
    // (by character codes "Ё" would come first and "ё" last).
    EXPECT_EQ(model.ShownElements(),
              (QStringList{U("Аист"), U("банк"), U("ёж"), U("Ёлка"), U("ель"), U("жёлтый")}));

    // Reading the list again gives the stored order back.
    CListManagerModel again;
    ASSERT_TRUE(again.ChooseList(U("Буквы")));
    EXPECT_EQ(again.Elements(), stored);
}

TEST_F(ListManagerTest, LongTextsAndMultiLineElementsKeepEveryCharacter)
{
    const QString longText = QString(5000, QChar(0x0449)) + U("\r\nвторая строка");
    CListManagerModel model;
    ASSERT_TRUE(model.CreateList(U("Длинный")));
    ASSERT_TRUE(model.AddElement(longText));
    EXPECT_EQ(Stored(U("Длинный.lst")), QStringList{longText});
    EXPECT_EQ(model.ChangeElement(longText, longText + U("!")), 1);
    EXPECT_EQ(Stored(U("Длинный.lst")), QStringList{longText + U("!")});
}

// A zero-byte file is an empty list; a damaged or unreadable file is reported
// and nothing is ever written over it.
TEST_F(ListManagerTest, DamagedOrUnreadableFilesAreReportedAndKept)
{
    testenv::WriteFileBytes(folder + U("Пустой.lst"), QByteArray());
    const QByteArray damaged = testenv::Hex("00 00 00 00 00 00 07 00 00 00 FF");
    testenv::WriteFileBytes(folder + U("Битый.lst"), damaged);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + U("Канал.lst")).constData(), 0600), 0);

    CListManagerModel model;
    EXPECT_EQ(model.ListNames(), (QStringList{U("Битый"), U("Канал"), U("Пустой")}));

    ASSERT_TRUE(model.ChooseList(U("Пустой")));
    EXPECT_TRUE(model.CanChangeElements());
    EXPECT_TRUE(messages.Texts().isEmpty());
    ASSERT_TRUE(model.AddElement(U("первый")));
    EXPECT_EQ(Stored(U("Пустой.lst")), QStringList{U("первый")});

    const struct {
        const char* name;
        CListManagerModel::ListState state;
        const char* message;
    } cases[] = {
        {"Битый", CListManagerModel::ListState::Damaged, "повреждён"},
        {"Канал", CListManagerModel::ListState::Unreadable, "Не удалось прочитать"},
    };
    for (const auto& row : cases) {
        messages.Clear();
        EXPECT_FALSE(model.ChooseList(U(row.name))) << row.name;
        EXPECT_EQ(model.ChosenList(), U(row.name));
        EXPECT_EQ(model.GetListState(), row.state) << row.name;
        ASSERT_EQ(messages.Texts().size(), 1) << row.name;
        EXPECT_TRUE(messages.Texts()[0].contains(U(row.message))) << messages.Texts()[0].toStdString();
        EXPECT_TRUE(model.Elements().isEmpty());
        EXPECT_FALSE(model.CanChangeElements());
        EXPECT_FALSE(model.AddElement(U("новый")));
        EXPECT_FALSE(model.DeleteElement(U("новый")));
    }
    EXPECT_EQ(testenv::ReadFileBytes(folder + U("Битый.lst")), damaged);
}

TEST_F(ListManagerTest, FailedWriteIsReportedAndTheElementsStayAsInTheFile)
{
    WriteList(U("Города.lst"), {U("Тверь"), U("Тула")});
    CListManagerModel model;
    ASSERT_TRUE(model.ChooseList(U("Города")));
    // The file goes away behind the dialog's back: nothing can be written.
    ASSERT_TRUE(QFile::remove(folder + U("Города.lst")));

    EXPECT_FALSE(model.AddElement(U("Орёл")));
    EXPECT_EQ(model.ChangeElement(U("Тула"), U("Тамбов")), 0);
    EXPECT_FALSE(model.DeleteElement(U("Тверь")));
    EXPECT_EQ(messages.Texts().size(), 3);
    for (const QString& text : messages.Texts())
        EXPECT_TRUE(text.startsWith(U("Не удалось сохранить файл"))) << text.toStdString();
    EXPECT_EQ(model.Elements(), (QStringList{U("Тверь"), U("Тула")}));
    EXPECT_FALSE(QFile::exists(folder + U("Города.lst")));
}

// Two windows (two programs) on one list: each change is made on what the file
// holds when it is written, so neither side's change is lost; a change of an
// element the other side changed asks whether the new text is to be added.
TEST_F(ListManagerTest, TwoWritersOfOneListKeepEachOthersChanges)
{
    const struct Case {
        const char* name;
        std::function<void(CListManagerModel&)> other;
        std::function<void(CListManagerModel&)> own;
        std::optional<MsgReply> reply; // the question asked, and its answer
        QStringList stored;
        QStringList shown;
    } cases[] = {
        {"both add", [](CListManagerModel& m) { m.AddElement(U("Форс-мажор А")); },
         [](CListManagerModel& m) { m.AddElement(U("Неустойка Б")); }, std::nullopt,
         {U("Аванс"), U("Пеня"), U("Форс-мажор А"), U("Неустойка Б")},
         {U("Аванс"), U("Неустойка Б"), U("Пеня"), U("Форс-мажор А")}},
        {"other changes, own deletes another", [](CListManagerModel& m) { m.ChangeElement(U("Аванс"), U("Задаток")); },
         [](CListManagerModel& m) { m.DeleteElement(U("Пеня")); }, std::nullopt, {U("Задаток")}, {U("Задаток")}},
        {"other deletes, own adds", [](CListManagerModel& m) { m.DeleteElement(U("Аванс")); },
         [](CListManagerModel& m) { m.AddElement(U("Залог")); }, std::nullopt, {U("Пеня"), U("Залог")},
         {U("Залог"), U("Пеня")}},
        {"both change one, own added", [](CListManagerModel& m) { m.ChangeElement(U("Пеня"), U("Пени")); },
         [](CListManagerModel& m) { EXPECT_EQ(m.ChangeElement(U("Пеня"), U("Штраф")), 1); }, MsgReply::Yes,
         {U("Аванс"), U("Пени"), U("Штраф")}, {U("Аванс"), U("Пени"), U("Штраф")}},
        {"both change one, other's kept", [](CListManagerModel& m) { m.ChangeElement(U("Пеня"), U("Пени")); },
         [](CListManagerModel& m) { EXPECT_EQ(m.ChangeElement(U("Пеня"), U("Штраф")), 0); }, MsgReply::No,
         {U("Аванс"), U("Пени")}, {U("Аванс"), U("Пени")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        WriteList(QStringLiteral("Санкции.lst"), {U("Аванс"), U("Пеня")});
        CListManagerModel own;
        ASSERT_TRUE(own.ChooseList(U("Санкции")));
        CListManagerModel other;
        ASSERT_TRUE(other.ChooseList(U("Санкции")));
        c.other(other);
        if (c.reply)
            messages.QueueReply(*c.reply);
        c.own(own);
        EXPECT_EQ(Stored(QStringLiteral("Санкции.lst")), c.stored);
        EXPECT_EQ(own.ShownElements(), c.shown);
        ASSERT_EQ(messages.Texts().size(), c.reply ? 1 : 0) << messages.Texts().join(QStringLiteral(" | ")).toStdString();
        if (c.reply) {
            EXPECT_EQ(messages.Texts()[0], U("Элемент \"Пеня\" был изменен или удален другой программой. "
                                             "Добавить \"Штраф\" в список?"));
        }
    }
}

// Program B's list picker (the «Документ» list dialog) stays open while
// «Списки фрагментов» adds, changes and deletes elements of the same list, and
// the other way round: each change is made on what the file holds, so the
// file keeps both sides' elements, and each window shows them.
TEST_F(ListManagerTest, TheListPickerAndTheFragmentListsKeepEachOthersElements)
{
    WriteList(U("Документ.lst"), {U("Договор поставки"), U("Договор аренды")});
    CValueList picker;
    ASSERT_EQ(picker.Open(U("Документ")), CValueList::State::Loaded);
    CListManagerModel lists;
    ASSERT_TRUE(lists.ChooseList(U("Документ")));

    ASSERT_TRUE(lists.AddElement(U("А-документ")));
    ASSERT_TRUE(picker.Append(U("Б-документ")));
    EXPECT_EQ(Stored(U("Документ.lst")),
              (QStringList{U("Договор поставки"), U("Договор аренды"), U("А-документ"), U("Б-документ")}));
    EXPECT_EQ(picker.Values(), Stored(U("Документ.lst")));

    EXPECT_EQ(lists.ChangeElement(U("Договор аренды"), U("Договор найма")), 1);
    EXPECT_TRUE(picker.RemoveFirst(U("А-документ")));
    EXPECT_EQ(Stored(U("Документ.lst")), (QStringList{U("Договор поставки"), U("Договор найма"), U("Б-документ")}));

    EXPECT_EQ(picker.ReplaceAll(U("Б-документ"), U("Б-акт")), 1);
    EXPECT_TRUE(lists.DeleteElement(U("Договор поставки")));
    EXPECT_EQ(Stored(U("Документ.lst")), (QStringList{U("Договор найма"), U("Б-акт")}));
    EXPECT_EQ(lists.Elements(), Stored(U("Документ.lst")));

    // A value the picker remembers for a typed answer joins the others.
    RememberTypedListValue(U("Документ2"), U("Доверенность"));
    EXPECT_TRUE(lists.AddElement(U("Акт")));
    EXPECT_EQ(Stored(U("Документ.lst")), (QStringList{U("Договор найма"), U("Б-акт"), U("Доверенность"), U("Акт")}));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(U(" | ")).toStdString();
}

// A list file that another user's program made unreadable (mode 0200, then
// 000) is never written over by either window: each change is refused and
// told, and neither window's list is emptied.
TEST_F(ListManagerTest, AListFileThatCannotBeReadIsNeverWrittenOver)
{
    folder = g_dataFolders.fragmentsFolder = testenv::MakeSharedFolder(QStringLiteral("lists"));
    const QString path = folder + U("Санкции.lst");
    const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
        QStringList out;
        MessageRecorder recorded;
        WriteList(U("Санкции.lst"), {U("Аванс"), U("Пеня"), U("Залог")});
        CListManagerModel model;
        CValueList picker;
        out << (model.ChooseList(U("Санкции")) ? U("chosen") : U("not chosen"))
            << QString::number(int(picker.Open(U("Санкции"))));
        for (const QFileDevice::Permissions mode : {QFileDevice::Permissions(QFileDevice::WriteOwner), QFileDevice::Permissions()}) {
            QFile::setPermissions(path, mode);
            out << (model.AddElement(U("Штраф")) ? U("added") : U("refused"))
                << QString::number(model.ChangeElement(U("Пеня"), U("Пени")))
                << (model.DeleteElement(U("Аванс")) ? U("deleted") : U("refused")) << model.Elements().join(U(","))
                << (picker.Append(U("Неустойка")) ? U("added") : U("refused")) << picker.Values().join(U(","));
            CListManagerModel again;
            out << (again.ChooseList(U("Санкции")) ? U("chosen") : U("not chosen"));
        }
        out << recorded.Texts();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        return out.join(QChar(0x1f)).toUtf8();
    });
    if (run.code == 3) {
        GTEST_SKIP() << "this test program cannot run a process without reading rights";
    }
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QString kept = U("Аванс,Пеня,Залог");
    const QString unread = U("Не удалось прочитать файл \"") + path + U("\".");
    QStringList expected{U("chosen"), QString::number(int(CValueList::State::Loaded))};
    // The picker still shows the value it could not write, to be chosen.
    for (const QString& shown : {kept + U(",Неустойка"), kept + U(",Неустойка,Неустойка")})
        expected << U("refused") << U("0") << U("refused") << kept << U("refused") << shown << U("not chosen");
    EXPECT_EQ(QString::fromUtf8(run.out).split(QChar(0x1f)).mid(0, expected.size()), expected);
    // Each refused change, and each choice of the list, was told.
    const QStringList told = QString::fromUtf8(run.out).split(QChar(0x1f)).mid(expected.size());
    EXPECT_EQ(told, QStringList(10, unread));
    EXPECT_EQ(Stored(U("Санкции.lst")), (QStringList{U("Аванс"), U("Пеня"), U("Залог")}));
}
