// The library window's rules without its widgets: what OK returns, the search
// list over several libraries and its filter, button states, sizes, layout,
// and loading and storing the library file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <sys/stat.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "librarytestutil.h"
#include "library/libraryfile.h"
#include "library/libraryjson.h"
#include "library/librarytree.h"
#include "library/librarywindow.h"
#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "platform/archive.h"
#include "platform/wholefile.h"
#include "platform/notifier.h"

namespace libwindow_test {

// Turns a JSON text into the library the tests start from. The conversion is checked with EXPECT
// because the ASSERT macros need a function returning void; on a failure the reason is logged and
// the caller still gets the file, as far as it was filled.
LibraryFile FromJson(const char* text)
{
    LibraryFile file;
    QString why;
    EXPECT_TRUE(LibraryFromJson(QJsonDocument::fromJson(text).object(), file, &why)) << why.toStdString();
    return file;
}

using libtest::Find;

// An ASSERT in a helper leaves only the helper, so a test that calls this goes on after a failed
// write, with the failure recorded. Called from SetUp, a fatal failure here does keep GoogleTest
// from running the test body.
void WriteLibrary(const QString& path, const char* json)
{
    ASSERT_TRUE(WriteLibraryFile(path, FromJson(json))) << path.toStdString();
}

TEST(LibraryWindowOk, ResultsByItemAndMode)
{
    LibraryTreeModel tree;
    // The raw string leaves backslashes to JSON, which halves them: "\\Где" is one leading
    // backslash, and "\\\\Договоры\\Аренда" is two leading ones with a single one inside.
    tree.Load(FromJson(R"({"items":[
        {"image":0,"label":"Папка","folder":"\\Где"},
        {"image":3,"label":"Открытая","children":[{"image":6,"label":"Договор","folder":"\\\\Договоры\\Аренда"}]},
        {"image":6,"label":"Пустая папка строки"},
        {"image":9,"label":"Подшивка","folder":"\\Архив"},
        {"image":6,"label":"Абсолютный","folder":"/srv/шаблоны"}]})"));
    const struct {
        const char* label; // null: nothing selected
        LibraryWindowMode mode;
        // The expected kinds follow the item's image: 6 gives 3, 9 gives 2, and a folder (0 or 3)
        // gives -1, as does no selection at all.
        int kind;
        const char* resultLabel;
        // What is left of the item's own folder text after OK: leading backslashes go, one or two
        // alike, while inner ones stay, so two backslashes before "Договоры\Аренда" come back as
        // "Договоры\Аренда". A tree folder returns no folder even when its item has one, as
        // "Папка" with "\Где" shows.
        const char* folder;
    } cases[] = {
        {nullptr, LibraryModeTemplates, -1, "", ""},
        {"Папка", LibraryModeTemplates, -1, "Папка", ""},
        {"Открытая", LibraryModeBinders, -1, "Открытая", ""},
        {"Договор", LibraryModeTemplates, 3, "Договор", "Договоры\\Аренда"},
        {"Договор", LibraryModePickForCopy, 3, "Договор", "Договоры\\Аренда"},
        {"Пустая папка строки", LibraryModeTemplates, 3, "Пустая папка строки", ""},
        {"Подшивка", LibraryModeBinders, 2, "Подшивка", "Архив"},
        // A folder of this system starts with "/": it stays absolute.
        {"Абсолютный", LibraryModeTemplates, 3, "Абсолютный", "/srv/шаблоны"},
    };
    for (const auto& c : cases) {
        const LibraryTreeItem* item = c.label ? Find(tree.Root(), QString::fromUtf8(c.label)) : nullptr;
        const LibraryWindowResult result = LibraryOkResult(tree, item, c.mode);
        // One loop runs through the whole table, so the trace names the row that failed. The row
        // with a null label needs a text of its own here.
        SCOPED_TRACE(c.label ? c.label : "(none)");
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.label, QString::fromUtf8(c.resultLabel));
        EXPECT_EQ(result.folder, QString::fromUtf8(c.folder));
    }
}

TEST(LibrarySearch, FolderResolution)
{
    const QString library = QStringLiteral("/data/Библиотека/");
    const struct {
        const char* folder;
        // A relative folder is joined to the library's folder, with inner backslashes turned to
        // "/" and a "/" added at the end: "\Аренда\Офисы" gives "/data/Библиотека/Аренда/Офисы/".
        // An empty one gives the library's folder itself. A text that starts with "/" only gains
        // the closing slash; a drive letter, or two or more leading backslashes, leave the text
        // exactly as it was.
        const char* resolved;
    } cases[] = {
        {"", "/data/Библиотека/"},
        {"Аренда", "/data/Библиотека/Аренда/"},
        {"\\Аренда", "/data/Библиотека/Аренда/"},
        {"\\Аренда\\Офисы", "/data/Библиотека/Аренда/Офисы/"},
        {"\\\\\\Аренда", "\\\\\\Аренда"},
        {"/srv/общие", "/srv/общие/"},
        {"C:\\Шаблоны", "C:\\Шаблоны"},
        {"\\\\server\\share", "\\\\server\\share"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveSearchFolder(QString::fromUtf8(c.folder), library), QString::fromUtf8(c.resolved)) << c.folder;
}

// Puts four libraries in one temporary folder: two whole ones that share the label "Доверенность",
// one cut short, and one whose folder does not exist. Together they show which entry wins, what is
// skipped, and what is reported as damaged.
class LibrarySearchFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name comes back with a closing slash; the paths below are made by plain
        // concatenation and depend on it.
        root = testenv::MakeTempFolder(QStringLiteral("libs"));
        QDir(root).mkpath(QStringLiteral("Первая"));
        QDir(root).mkpath(QStringLiteral("Вторая"));
        QDir(root).mkpath(QStringLiteral("Битая"));
        // Each library's file is named after its folder, and the map in this fixture uses the same
        // name as its key. The search list has to find the file from these two, the key and the
        // folder.
        WriteLibrary(root + QStringLiteral("Первая/Первая.ltr"), R"({"items":[
            {"image":0,"label":"Папка","children":[{"image":6,"label":"Договор аренды","folder":"\\Аренда","aux":"а"}]},
            {"image":6,"label":"Доверенность"},
            {"image":9,"label":"Подшивка"}]})");
        WriteLibrary(root + QStringLiteral("Вторая/Вторая.ltr"), R"({"items":[
            {"image":6,"label":"Доверенность","folder":"Другая"},
            {"image":6,"label":"договор поставки"}]})");
        QByteArray damaged = LibraryFileBytes(FromJson(R"({"items":[{"image":6,"label":"Потерянный"}]})"));
        // Cutting the end off leaves the only item incomplete, so nothing of this library may turn
        // up in the search list: its label "Потерянный" would make a fourth entry.
        damaged.chop(6);
        ASSERT_TRUE(testenv::WriteFileBytes(root + QStringLiteral("Битая/Битая.ltr"), damaged));
        // QMap keeps its keys sorted: "Битая", "Вторая", "Нет", "Первая".
        libraries = {{QStringLiteral("Первая"), root + QStringLiteral("Первая/")},
                     {QStringLiteral("Вторая"), root + QStringLiteral("Вторая/")},
                     {QStringLiteral("Битая"), root + QStringLiteral("Битая/")},
                     {QStringLiteral("Нет"), root + QStringLiteral("Нет/")}};
    }

    QString root;
    // Library name to its folder, closing slash included. The key order is also the reading order,
    // which decides whose entry is kept when two libraries have the same label.
    QMap<QString, QString> libraries;
};

TEST_F(LibrarySearchFiles, FirstLibraryReadWinsAndDamagedOnesAreNamed)
{
    QStringList damaged;
    const LibrarySearchList list = BuildSearchList(libraries, &damaged);
    // Only the file that exists and cannot be read is named. The library "Нет", which has no
    // folder at all, is passed over without being reported.
    EXPECT_EQ(damaged, QStringList{root + QStringLiteral("Битая/Битая.ltr")});
    // "Вторая" gives two entries. "Первая" adds only "Договор аренды", found inside a folder: its
    // "Доверенность" is a duplicate and its binder is no template, so the list holds 2 + 1 = 3.
    // The ASSERT stops the test before the indexing below could run past the end.
    ASSERT_EQ(list.size(), 3u);
    // "Вторая" comes before "Первая" in the map: its "Доверенность" wins.
    EXPECT_EQ(list[0].label, QStringLiteral("Доверенность"));
    // The folder is resolved against the library the entry came from, not against the current one:
    // "Другая" in "Вторая" becomes root + "Вторая/Другая/". An entry without a folder gets the
    // library's own folder, as the next entry shows.
    EXPECT_EQ(list[0].folder, root + QStringLiteral("Вторая/Другая/"));
    EXPECT_EQ(list[1].label, QStringLiteral("договор поставки"));
    EXPECT_EQ(list[1].folder, root + QStringLiteral("Вторая/"));
    EXPECT_EQ(list[2].label, QStringLiteral("Договор аренды"));
    EXPECT_EQ(list[2].folder, root + QStringLiteral("Первая/Аренда/"));
    EXPECT_EQ(list[2].auxText, QStringLiteral("а"));
    EXPECT_EQ(FindSearchFolder(list, QStringLiteral("Договор аренды")), root + QStringLiteral("Первая/Аренда/"));
    // An unknown label gives an empty text. Qt compares a null and an empty QString as equal, so
    // this does not tell which of the two comes back.
    EXPECT_EQ(FindSearchFolder(list, QStringLiteral("Нет такого")), QString());
    // The search tells which library it left out, and why.
    EXPECT_EQ(DamagedSearchLibrariesText(damaged),
              QStringLiteral("Ошибка при открытии или сохранении библиотеки\n\nНе удалось прочитать файл библиотеки \"%1\".\n"
                             "Причина: файл обрывается, не дойдя до конца своих данных.\nЕе шаблонов нет в списке "
                             "поиска. Файл остается как есть.")
                  .arg(root + QStringLiteral("Битая/Битая.ltr")));
}

TEST_F(LibrarySearchFiles, FilterIgnoresCaseAndCounts)
{
    const LibrarySearchList list = BuildSearchList(libraries);
    const struct {
        const char* text;
        // The labels in the order shown, which is sorted and not the order of the list: the list
        // holds "договор поставки" before "Договор аренды", and the filter shows them the other
        // way round.
        QStringList shown;
        // The matches, then the size of the whole list. The text may match anywhere in a label, so
        // "говор п" finds "договор поставки" by its middle and gives "1 из 3".
        const char* count;
    } cases[] = {
        {"", {"Доверенность", "Договор аренды", "договор поставки"}, "3 из 3"},
        {"ДОГОВОР", {"Договор аренды", "договор поставки"}, "2 из 3"},
        {"говор п", {"договор поставки"}, "1 из 3"},
        {"ость", {"Доверенность"}, "1 из 3"},
        {"подшивка", {}, "0 из 3"}, // a binder is no template
    };
    for (const auto& c : cases) {
        // The filter works on the list it is given and leaves it as it was; every row starts again
        // from the same three entries, so no row depends on the one before.
        const LibrarySearchFilter filter = FilterSearchList(list, QString::fromUtf8(c.text));
        EXPECT_EQ(filter.shown, c.shown) << c.text;
        EXPECT_EQ(filter.countText, QString::fromUtf8(c.count)) << c.text;
    }
}

TEST(LibrarySearch, NoLimitOnTheNumberOfEntries)
{
    LibraryFile file;
    // 70000 is more than 65535, so a count kept in 16 bits would show here. Every label is a
    // different number, which matters because entries with a repeated label are dropped from the
    // list.
    for (int i = 0; i < 70000; ++i) {
        LibraryFileItem item;
        item.image = LibraryImageTemplate;
        item.label = QString::number(i);
        file.items.push_back(item);
    }
    LibraryTreeModel reader;
    reader.ReadItemList(file);
    LibrarySearchList list;
    AddLibraryToSearchList(list, reader, QStringLiteral("/l/"));
    EXPECT_EQ(list.size(), 70000u);
    // The filter matches parts of labels, and among 0 to 69999 only the last number contains
    // "69999", hence exactly one match.
    EXPECT_EQ(FilterSearchList(list, QStringLiteral("69999")).countText, QStringLiteral("1 из 70000"));
}

TEST(LibraryWindowSizes, RestoredSizeAndKeys)
{
    const struct {
        LibraryWindowMode mode;
        bool small;
        int w, h;
        // A stored size of 1 by 1 stands for the default size, 534 by 520 or 450 for binders. Any
        // other size is raised, each side for itself, to a minimum that depends on mode and on the
        // small layout: 300 by 400 becomes 355 by 487, and 600 by 200 for small binders becomes
        // 600 by 273. A size above the minimum, 700 by 800, is kept.
        int expectedW, expectedH;
    } cases[] = {
        {LibraryModeTemplates, false, 1, 1, 534, 520},
        {LibraryModeBinders, false, 1, 1, 534, 450},
        {LibraryModeTemplates, false, 300, 400, 355, 487},
        {LibraryModeTemplates, true, 300, 400, 355, 415},
        {LibraryModeBinders, false, 354, 200, 355, 310},
        {LibraryModeBinders, true, 600, 200, 600, 273},
        {LibraryModePickForCopy, false, 700, 800, 700, 800},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LibraryRestoredSize(c.mode, c.small, c.w, c.h), QSize(c.expectedW, c.expectedH))
            << c.mode << " " << c.w << "x" << c.h;
    }
    EXPECT_EQ(LibraryWindowSizeKeys(LibraryModeTemplates).width, QStringLiteral("libcx"));
    // Picking a template to copy shares its stored size with the template mode; binders have keys
    // of their own, so resizing one window does not change the other's size.
    EXPECT_EQ(LibraryWindowSizeKeys(LibraryModePickForCopy).height, QStringLiteral("libcy"));
    EXPECT_EQ(LibraryWindowSizeKeys(LibraryModeBinders).width, QStringLiteral("bincx"));
    EXPECT_EQ(LibraryWindowSizeKeys(LibraryModeBinders).height, QStringLiteral("bincy"));
}

TEST(LibraryWindowLayout, PlacesControlsForTheClientSize)
{
    // The arguments are the client width and height, then small, then binders, then the program.
    // The button column hangs on the right edge: 498 + 90 = 588, which leaves 12 of the 600.
    const auto normal = LibraryLayout(600, 500, false, false, ProgramId::A);
    EXPECT_EQ(normal.at(LibraryIdOk), QRect(498, 9, 90, 34));
    EXPECT_EQ(normal.at(1207), QRect(498, 312, 90, 34));
    EXPECT_EQ(normal.at(LibraryIdImport), QRect(498, 437, 90, 34));
    EXPECT_EQ(normal.at(LibraryIdChooseLibrary), QRect(461, 9, 24, 25));
    EXPECT_EQ(normal.at(LibraryIdSearchEdit), QRect(9, 9, 398, 25));
    // The frame ends at 9 + 476 = 485 across, where the button for choosing a library ends too
    // (461 + 24), and at 29 + 460 = 489 down, 11 above the bottom edge.
    EXPECT_EQ(normal.at(LibraryIdFrame), QRect(9, 29, 476, 460));
    // The tree keeps 2 inside the frame at the left, right and bottom: 11 + 472 = 483 against 485,
    // and 39 + 448 = 487 against 489. At the top it starts 10 lower than the frame.
    EXPECT_EQ(normal.at(LibraryIdTree), QRect(11, 39, 472, 448));
    // The tree and the search list take exactly the same place, so only one of them may be visible
    // at a time; the states of the two views have to see to that.
    EXPECT_EQ(normal.at(LibraryIdSearchList), normal.at(LibraryIdTree));

    const auto small = LibraryLayout(600, 500, true, false, ProgramId::A);
    EXPECT_EQ(small.at(LibraryIdRename), QRect(498, 197, 87, 30));
    EXPECT_EQ(small.at(LibraryIdCount), QRect(416, 12, 66, 16));
    // The small layout begins the tree 2 higher, at 37, and keeps its lower end: 37 + 450 = 487,
    // the same as 39 + 448 in the normal one.
    EXPECT_EQ(small.at(LibraryIdTree), QRect(11, 37, 472, 450));

    // Binders: six buttons, the frame from the top, the tree alone.
    const auto binders = LibraryLayout(600, 500, false, true, ProgramId::B);
    // Buttons stand 36 apart, 34 high with a gap of 2, so the one after 187 is at 223.
    EXPECT_EQ(binders.at(LibraryIdRename), QRect(498, 187, 90, 34));
    EXPECT_EQ(binders.at(LibraryIdDelete), QRect(498, 223, 90, 34));
    // With no search row above it the frame starts at 5 and still ends where the other layout's
    // does: 5 + 484 = 489.
    EXPECT_EQ(binders.at(LibraryIdFrame), QRect(9, 5, 476, 484));
    // A control the mode lacks is left out of the map, not given an empty rectangle, so code that
    // places controls must look an id up before using it. The casts give the braced list one
    // element type.
    for (int absent : {int(LibraryIdAdd), 1201, 1008, int(LibraryIdToggleView), int(LibraryIdImport),
                       int(LibraryIdSearchList), int(LibraryIdSearchEdit)})
        EXPECT_EQ(binders.count(absent), 0u) << absent;
    // Program B's copy and paste ids.
    const auto programB = LibraryLayout(600, 500, false, false, ProgramId::B);
    // The same place as 1207 in program A: the two programs differ in the id of the button, not in
    // where it stands.
    EXPECT_EQ(programB.at(1201), QRect(498, 312, 90, 34));
    EXPECT_EQ(programB.at(1008), QRect(498, 348, 90, 34));
}

// The state a list of changes leaves a control in ('e'/'d' enabled, '+'/'-' shown, '.' unchanged).
std::string StateOf(const LibraryControlStates& states, int id)
{
    // An id that is not in the map reads as "..", the same as an entry with neither value set: in
    // both cases the control keeps the state it has.
    const auto it = states.find(id);
    if (it == states.end())
        return "..";
    std::string text;
    // There are two questions here: whether the change says anything about being enabled, and only
    // then what it says. Testing the optional alone would take "set to disabled" for "enabled".
    text += it->second.enabled ? (*it->second.enabled ? 'e' : 'd') : '.';
    text += it->second.visible ? (*it->second.visible ? '+' : '-') : '.';
    return text;
}

TEST(LibraryWindowButtons, StatesOfEachView)
{
    // The third argument is false for a library that is missing: every control in the list below
    // is disabled. The check reads only the first letter, as some of them may be hidden as well.
    const auto missing = LibraryInitialStates(ProgramId::A, LibraryModeTemplates, false, false);
    for (int id : {1002, 1003, 1007, 1200, 1021, 1202, 1009, 1250, 1207, 1208})
        EXPECT_EQ(StateOf(missing, id)[0], 'd') << id;
    EXPECT_EQ(StateOf(missing, 1015), "d-");
    const auto missingBinders = LibraryInitialStates(ProgramId::A, LibraryModeBinders, false, false);
    // In the binder mode 1021 is not mentioned at all, while in the template mode the same call
    // disables it.
    EXPECT_EQ(StateOf(missingBinders, 1021), "..");
    EXPECT_EQ(StateOf(missingBinders, 1007), "d.");

    const auto pick = LibraryInitialStates(ProgramId::A, LibraryModePickForCopy, true, false);
    // Picking for a copy hides the editing controls and leaves their enabled state alone. The
    // later changes that only enable or disable do not bring them back, since they say nothing of
    // visibility.
    for (int id : {1002, 1003, 1021, 1200, 1007, 1202, 1015})
        EXPECT_EQ(StateOf(pick, id), ".-") << id;
    EXPECT_EQ(StateOf(LibraryInitialStates(ProgramId::A, LibraryModeTemplates, true, true), 1009), "d.");
    EXPECT_EQ(StateOf(LibraryInitialStates(ProgramId::A, LibraryModeBinders, true, false), 1203), "d-");
    const auto binderB = LibraryInitialStates(ProgramId::B, LibraryModeBinders, true, false);
    for (int id : {1009, 1250, 1015, 1021, 1201, 1008})
        EXPECT_EQ(StateOf(binderB, id), "d-") << id;

    // With an item selected, the last two flags decide between 1207 and 1208: both false enables
    // 1207 and disables 1208, both true does the reverse. Going to the tree view also hides and
    // disables 1205 and shows 1009, so it undoes what the list view did.
    const auto onTemplate = LibraryTreeViewStates(ProgramId::A, true, false, false);
    EXPECT_EQ(StateOf(onTemplate, 1207), "e.");
    EXPECT_EQ(StateOf(onTemplate, 1208), "d.");
    EXPECT_EQ(StateOf(onTemplate, 1205), "d-");
    EXPECT_EQ(StateOf(onTemplate, 1009), ".+");
    EXPECT_EQ(StateOf(onTemplate, 1203), ".-");
    EXPECT_EQ(StateOf(LibraryTreeViewStates(ProgramId::A, true, true, true), 1207), "d.");
    EXPECT_EQ(StateOf(LibraryTreeViewStates(ProgramId::A, true, true, true), 1208), "e.");
    // With nothing selected 1002 stays available, since something can still be added to an empty
    // library, while 1007 and 1200, which need an item, are disabled.
    const auto empty = LibraryTreeViewStates(ProgramId::A, false, false, false);
    EXPECT_EQ(StateOf(empty, 1002), "e.");
    EXPECT_EQ(StateOf(empty, 1003), "..");
    EXPECT_EQ(StateOf(empty, 1007), "d.");
    EXPECT_EQ(StateOf(empty, 1200), "d.");

    // The list view disables the editing controls but does not hide them, so the buttons keep
    // their places. 1205 goes the other way round from the tree view: "e+" here, "d-" there.
    const auto list = LibraryListViewStates(ProgramId::B);
    for (int id : {1002, 1003, 1021, 1015, 1007, 1200, 1201, 1008})
        EXPECT_EQ(StateOf(list, id), "d.") << id;
    EXPECT_EQ(StateOf(list, 1205), "e+");
    EXPECT_EQ(StateOf(list, 1250), ".-");
    EXPECT_EQ(StateOf(list, 1001), ".-");

    EXPECT_EQ(StateOf(LibraryUpdateButtonsStates(ProgramId::A, true, false, true, false), 1007), "d.");
    EXPECT_EQ(StateOf(LibraryUpdateButtonsStates(ProgramId::A, false, false, true, false), 1207), "e.");
    // Only the second flag differs from the line above, and the result goes from enabled to no
    // change at all: with it set, 1207 is not touched, which is not the same as disabling it.
    EXPECT_EQ(StateOf(LibraryUpdateButtonsStates(ProgramId::A, false, true, true, false), 1207), "..");
    EXPECT_EQ(StateOf(LibraryUpdateButtonsStates(ProgramId::B, false, false, true, true), 1201), "d.");
}

TEST(LibraryWindowProgram, DialogsOfTheTwoPrograms)
{
    EXPECT_EQ(LibraryControlIds(ProgramId::A).searchCommand, 1131);
    EXPECT_EQ(LibraryControlIds(ProgramId::B).searchCommand, 1133);
    EXPECT_EQ(LibraryDialogCaption(ProgramId::A, LibraryModeBinders), QStringLiteral("Библиотека шаблонов"));
    // The leading space belongs to the caption of program B and has to survive any trimming of
    // texts.
    EXPECT_EQ(LibraryDialogCaption(ProgramId::B, LibraryModeTemplates), QStringLiteral(" Шаблоны"));
    EXPECT_EQ(LibraryDialogCaption(ProgramId::B, LibraryModeBinders), QStringLiteral(" Подшивки"));
    EXPECT_EQ(LibraryWindowCaption(LibraryModeBinders, false), QStringLiteral("Подшивки"));
    EXPECT_EQ(LibraryWindowCaption(LibraryModeTemplates, true),
              QStringLiteral("Выбор шаблона для копирования в новый шаблон"));
    EXPECT_EQ(LibraryWindowCaption(LibraryModeTemplates, false), QStringLiteral("Библиотека шаблонов"));

    // Indexes the controls by id so that a check does not depend on their order. A missing id
    // makes at() throw, which fails the test; an id used twice would keep the last text.
    auto ids = [](const std::vector<LibraryControlDef>& controls) {
        std::map<int, QString> byId;
        for (const auto& c : controls)
            byId[c.id] = c.text;
        return byId;
    };
    const auto a = ids(LibraryDialogControls(ProgramId::A, LibraryModeTemplates));
    EXPECT_EQ(a.at(1207), QStringLiteral("Копировать"));
    EXPECT_EQ(a.at(1202), QStringLiteral("Список"));
    // The same "N из M" form that the search filter writes into its count text.
    EXPECT_EQ(a.at(1204), QStringLiteral("900 из 900"));
    const auto b = ids(LibraryDialogControls(ProgramId::B, LibraryModeBinders));
    EXPECT_EQ(b.at(1002), QStringLiteral("Нов.подшивка"));
    EXPECT_EQ(b.at(1201), QStringLiteral("Копировать"));
    EXPECT_EQ(b.at(1008), QStringLiteral("Вставить"));
    // The binder dialog of program B has none of these ids; its copy button is 1201 and not 1207,
    // in line with the layout.
    for (int absent : {1202, 1204, 1205, 1206, 1207, 1208})
        EXPECT_EQ(b.count(absent), 0u) << absent;
}

// The message that a changed library was not saved; `why` is part of its reason.
QString NotSaved(const QString& path, const char* why)
{
    const QString name = QFileInfo(path).completeBaseName();
    const QString text = QString::fromUtf8(why);
    const QString reason = text == QStringLiteral("нет") ? QStringLiteral("ее файла \"%1\" нет").arg(path)
                           : text == QStringLiteral("поврежден")
                               ? QStringLiteral("ее файл \"%1\" поврежден, и программа не записывает его заново").arg(path)
                               : QStringLiteral("ее файл \"%1\" доступен только для чтения").arg(path);
    // Both texts are put in by a single call to arg, so a "%1" or "%2" that happened to be part of
    // the path is not replaced a second time.
    return QStringLiteral("Библиотека \"%1\" не сохранена: %2. Папки и шаблоны, добавленные, измененные или "
                          "удаленные в ее окне, в библиотеке не сохранены.")
        .arg(name, reason);
}

// Gives every test a fresh folder and a recorder of the messages the window's rules send. The
// tests follow one path: load into a tree, change or do not change the tree, then store with the
// LibraryWindowFile that the load returned.
class LibraryWindowFiles : public ::testing::Test {
protected:
    void SetUp() override { folder = testenv::MakeTempFolder(QStringLiteral("lib")); }
    QString folder;
    // Gathers messages over the whole test until Clear is called, so the counts below include what
    // the loading said.
    MessageRecorder messages;
};

TEST_F(LibraryWindowFiles, DamagedLibraryShowsWhatWasReadAndIsNeverWrittenBack)
{
    const QString path = folder + QStringLiteral("Б.ltr");
    QByteArray bytes = LibraryFileBytes(FromJson(R"({"items":[
        {"image":3,"label":"Договоры","children":[{"image":6,"label":"раз","folder":"\\Д"}]},
        {"image":6,"label":"два"}]})"));
    bytes.chop(5);
    ASSERT_TRUE(testenv::WriteFileBytes(path, bytes));
    LibraryTreeModel tree;
    // The returned value carries what the load found out about the file, and storing needs it: the
    // tree alone does not show that its items are only a part of the library.
    const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
    // The ASSERT guards the first() calls below, which need a list that is not empty.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(QString::fromUtf8(kLibraryErrorMessage) + QStringLiteral("\n\n")))
        << messages.Texts().first().toStdString();
    // The items before the damage are there to be reached, with their files.
    // ("два" is cut short: it is not shown.)
    EXPECT_EQ(libtest::Outline(tree.Root()), QStringLiteral("Договоры:3[раз:6]"));
    EXPECT_EQ(tree.FolderOf(Find(tree.Root(), QStringLiteral("раз"))), QStringLiteral("\\Д"));
    // Browsing is no change: closing tells nothing and writes nothing.
    {
        LibraryTreeModel again;
        const LibraryWindowFile seen = LoadLibraryForWindow(again, path);
        // False means the library was not stored, even though nothing was lost here. The count of
        // 2 is one message for each load; the store adds none.
        EXPECT_FALSE(StoreLibraryForWindow(again, seen));
        EXPECT_EQ(messages.Texts().size(), 2);
    }
    // Clears what the two loads said, so that the last check sees only the message of the store.
    messages.Clear();
    // The tree model takes the change although the file cannot be written; refusing is up to the
    // caller. That is why storing still has to report what gets lost.
    tree.AddItem(nullptr, QStringLiteral("новый"), LibraryTreeModel::Position::Last, nullptr, 6, {}, {});
    EXPECT_FALSE(StoreLibraryForWindow(tree, file));
    EXPECT_EQ(testenv::ReadFileBytes(path), bytes);
    // What was added in the window is not lost without a word.
    EXPECT_EQ(messages.Texts(), QStringList{NotSaved(path, "поврежден")});
}

// Every way a library's file may be damaged is told with the library's
// message, the file, the reason and what was kept.
TEST_F(LibraryWindowFiles, DamagedLibraryIsToldWithTheFileTheReasonAndWhatWasKept)
{
    const QByteArray good = LibraryFileBytes(FromJson(R"({"items":[{"image":6,"label":"раз"},{"image":6,"label":"два"}]})"));
    // One long label, so that a cut at 24 bytes falls inside the first item and nothing whole
    // comes before it. Cutting 3 bytes off the file with two items leaves the first whole, and
    // that changes the text about what was kept.
    const QByteArray one = LibraryFileBytes(FromJson(R"({"items":[{"image":6,"label":"Договор аренды помещения"}]})"));
    QByteArray templateBytes;
    {
        CArchive ar(&templateBytes);
        // Begins with the signature text of a template, by which the reader tells a file of the
        // wrong kind from a damaged library.
        ar << QStringLiteral("ADF4.0") << qint32(0);
        ar.Close();
    }
    QByteArray countTooLarge;
    {
        CArchive ar(&countTooLarge);
        // The count says 1000 and one whole item follows. The reader keeps that item before it
        // gives up, so the expected text is that something was read; with the negative count below
        // nothing is read at all.
        ar << qint32(1000) << qint32(1) << qint32(6) << QStringLiteral("раз") << QString() << QString() << qint32(0);
        ar.Close();
    }
    QByteArray negativeCount;
    {
        CArchive ar(&negativeCount);
        ar << qint32(-3) << qint32(0);
        ar.Close();
    }
    const char* const kRead = "Показано то, что прочитано до повреждения. Файл остается как есть: программа не "
                              "записывает его заново.";
    const char* const kNothing = "Из файла ничего не прочитано. Файл остается как есть: программа не записывает его "
                                 "заново.";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
        const char* kept;
    } cases[] = {
        {"cut short", good.left(good.size() - 3), "файл обрывается, не дойдя до конца своих данных", kRead},
        {"cut in the first item", one.left(24), "файл обрывается, не дойдя до конца своих данных", kNothing},
        {"a template", templateBytes, "это шаблон (.adf), а не библиотека", kNothing},
        {"a count the bytes cannot hold", countTooLarge, "число элементов в файле больше, чем в нем данных", kRead},
        {"a negative count", negativeCount, "число элементов в файле не может быть верным", kNothing},
    };
    for (const auto& c : cases) {
        // The recorder belongs to the fixture and lives through all rows, so each row has to start
        // with an empty one for the comparison with a single message to hold.
        messages.Clear();
        const QString path = folder + QString::fromUtf8(c.name) + QStringLiteral(".ltr");
        ASSERT_TRUE(testenv::WriteFileBytes(path, c.bytes)) << c.name;
        LibraryTreeModel tree;
        const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("Ошибка при открытии или сохранении библиотеки\n\nНе удалось прочитать файл "
                                             "библиотеки \"%1\".\nПричина: %2.\n%3")
                                  .arg(path, QString::fromUtf8(c.reason), QString::fromUtf8(c.kept))})
            << c.name;
        // This flag is what keeps the damaged file from being replaced by the part that could be
        // read.
        EXPECT_FALSE(file.writeBack) << c.name;
        // Closing the window leaves the file as it was, without a word.
        EXPECT_FALSE(StoreLibraryForWindow(tree, file)) << c.name;
        EXPECT_EQ(messages.Texts().size(), 1) << c.name;
        EXPECT_EQ(testenv::ReadFileBytes(path), c.bytes) << c.name;
    }
}

// A window that changed nothing writes nothing: the file keeps its bytes and
// its time, whatever was selected or opened in the tree.
TEST_F(LibraryWindowFiles, AnUnchangedLibraryIsNotWritten)
{
    const QString path = folder + QStringLiteral("Тихая.ltr");
    WriteLibrary(path, R"({"items":[{"image":0,"label":"Папка","children":[{"image":6,"label":"раз"}]},
                                   {"image":6,"label":"два"}]})");
    // Bytes after the library's end stay only as long as nobody writes it.
    ASSERT_TRUE(testenv::WriteFileBytes(path, testenv::ReadFileBytes(path) + QByteArray("хвост")));
    // Taken after the tail was added. Any write would drop the tail, so equal bytes prove that no
    // write took place, even one with the same items.
    const QByteArray before = testenv::ReadFileBytes(path);
    LibraryTreeModel tree;
    const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
    // Without this the test would prove nothing: a file that may not be written back stays
    // unchanged in any case.
    ASSERT_TRUE(file.writeBack);
    tree.selected = tree.Root()->children.back().get();
    // True although nothing was written: the result says that the file holds what the window
    // shows, not that a write happened. For a damaged or read-only file the same call gives false
    // even without a change.
    EXPECT_TRUE(StoreLibraryForWindow(tree, file));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    // A change is written.
    tree.AddItem(nullptr, QStringLiteral("новый"), LibraryTreeModel::Position::Last, nullptr, 6, {}, {});
    EXPECT_TRUE(StoreLibraryForWindow(tree, file));
    EXPECT_NE(testenv::ReadFileBytes(path), before);
}

TEST_F(LibraryWindowFiles, MissingLibraryIsNotCreated)
{
    const QString path = folder + QStringLiteral("Нет.ltr");
    LibraryTreeModel tree;
    const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
    tree.AddItem(nullptr, QStringLiteral("новый"), LibraryTreeModel::Position::Last, nullptr, 6, {}, {});
    EXPECT_FALSE(StoreLibraryForWindow(tree, file));
    EXPECT_FALSE(QFile::exists(path));
    // A single message, from the store: loading a library whose file is missing says nothing by
    // itself, unlike loading a damaged one.
    EXPECT_EQ(messages.Texts(), QStringList{NotSaved(path, "нет")});
}

TEST_F(LibraryWindowFiles, ReadOnlyLibraryIsShownButNotReplaced)
{
    const QString path = folder + QStringLiteral("Ч.ltr");
    WriteLibrary(path, R"({"items":[{"image":6,"label":"раз"}]})");
    const QByteArray before = testenv::ReadFileBytes(path);
    // Takes the write right from the file alone; the folder still accepts new files, so replacing
    // the file by a new one beside it would be possible and has to be refused on account of the
    // file's own rights.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    LibraryTreeModel tree;
    const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
    ASSERT_EQ(tree.Root()->children.size(), 1u);
    // Browsing (a selection) is no change: nothing is told.
    tree.selected = tree.Root()->children.front().get();
    EXPECT_FALSE(StoreLibraryForWindow(tree, file));
    EXPECT_TRUE(messages.Texts().isEmpty());
    tree.AddItem(nullptr, QStringLiteral("новый"), LibraryTreeModel::Position::Last, nullptr, 6, {}, {});
    EXPECT_FALSE(StoreLibraryForWindow(tree, file));
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    EXPECT_EQ(messages.Texts(), QStringList{NotSaved(path, "только для чтения")});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A folder that refuses a new file, with a writable library (or any file) in
// it: the window says at its first change that it is read-only, and why; a
// write tried all the same is told with the library's message, the reason
// and what was not kept; any other writer's message says why too. Nothing
// is written. (For root, the folder refuses only another user: the checks
// run in a process of the user "nobody".)
TEST_F(LibraryWindowFiles, AFolderThatRefusesTheNewFileIsToldWithTheReason)
{
    // The child process runs as another user and has to reach these files, so they are put in a
    // shared folder and not in the fixture's own.
    const QString shared = testenv::MakeSharedFolder(QStringLiteral("closed"));
    const QString path = shared + QStringLiteral("Закрытая.ltr");
    const QString other = shared + QStringLiteral("список.lst");
    WriteLibrary(path, R"({"items":[{"image":0,"label":"Папка","children":[{"image":6,"label":"раз"}]}]})");
    ASSERT_TRUE(testenv::WriteFileBytes(other, "старое"));
    const QByteArray before = testenv::ReadFileBytes(path);
    // Both files are writable for everybody, so the closed folder is the only thing left that can
    // stop a write. They have to be made before the folder is closed.
    for (const QString& file : {path, other})
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0555), 0);
    // The body runs in another process, so checks made in it would not reach this test. It hands
    // its findings back as one byte text, and all checks are made here on the parent's side.
    const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
        // The child needs a recorder of its own, as the messages it causes are read there and sent
        // back with the other results.
        MessageRecorder recorded;
        QStringList out;
        LibraryTreeModel tree;
        const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
        // The file itself looks writable when loaded; only the edit refusal on the next line finds
        // out that the folder will not take a new version.
        out << (file.writeBack ? QStringLiteral("writable") : QStringLiteral("kept"));
        out << LibraryWindowEditRefusal(file);
        // Closed without a change (a folder opened is none), the window
        // writes nothing and says nothing.
        tree.Root()->children.front()->image = LibraryImageOpenFolder;
        const bool quiet = !StoreLibraryForWindow(tree, file) && recorded.Texts().isEmpty();
        out << (quiet ? QStringLiteral("quiet") : recorded.Texts().join(u'|'));
        tree.AddItem(nullptr, QStringLiteral("новый"), LibraryTreeModel::Position::Last, nullptr, 6, {}, {});
        out << (StoreLibraryForWindow(tree, file) ? QStringLiteral("stored") : QStringLiteral("not stored"));
        out << (WriteFileWhole(other, "новое") ? QStringLiteral("written") : QStringLiteral("not written"));
        // Comes straight after the failed write, because its message gives the reason of that
        // failure.
        ReportWriteFailure(other);
        // Appends two messages, one from the library store and one from the report above. With the
        // five entries before them that makes the seven checked below.
        out << recorded.Texts();
        return out.join(QChar(0x1f)).toUtf8();
    });
    ::chmod(QFile::encodeName(shared).constData(), 0777);
    // This code means the child could not be started as another user, which says nothing about the
    // window, so the test is skipped and not failed.
    if (run.code == 3)
        GTEST_SKIP() << "this test program cannot run a process as another user";
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList out = QString::fromUtf8(run.out).split(QChar(0x1f));
    ASSERT_EQ(out.size(), 7) << out.join(QLatin1Char('\n')).toStdString();
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // The system's own text for EACCES is asked for and not written out, since it depends on the
    // system and its language.
    const QString reason = QStringLiteral("не удалось создать новую версию файла рядом с ним в папке \"%1\": %2")
                               .arg(folder, QString::fromLocal8Bit(std::strerror(EACCES)));
    const QString shownPath = QDir::toNativeSeparators(path);
    EXPECT_EQ(out[0], QStringLiteral("writable"));
    // The folder's rights and owner, and whom to ask (for "nobody", the
    // folder's owner; for the folder's owner himself, the right to give).
    const QString whom = geteuid() == 0
                             ? QStringLiteral("; у пользователя %1 нет права создавать, переименовывать и удалять "
                                              "файлы в папке \"%2\" (dr-xr-xr-x %3:%4, %5). Попросите владельца папки "
                                              "(%3) или администратора дать вам право записи в эту папку")
                                   .arg(testenv::UserShown(65534), folder, testenv::UserShown(0),
                                        testenv::GroupShown(0), QString::fromLocal8Bit(std::strerror(EACCES)))
                             : QStringLiteral("(например, chmod u+w)");
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("Окно библиотеки \"Закрытая\" открыто только для чтения: ее файл "
                                                 "\"%1\" не удалось записать (%2")
                                      .arg(shownPath, reason)))
        << out[1].toStdString();
    // The start, this middle part and the end are checked apart, so the wording between them stays
    // free. Run as root, the advice names the folder's owner as the one to ask; run as the owner,
    // it names the command that gives the right.
    EXPECT_TRUE(out[1].contains(whom)) << out[1].toStdString();
    EXPECT_TRUE(out[1].endsWith(QStringLiteral("). Папки, шаблоны и подшивки в нем не создаются, не изменяются и не "
                                               "удаляются.")))
        << out[1].toStdString();
    EXPECT_EQ(out[2], QStringLiteral("quiet"));
    EXPECT_EQ(out[3], QStringLiteral("not stored"));
    EXPECT_EQ(out[4], QStringLiteral("not written"));
    EXPECT_TRUE(out[5].startsWith(QString::fromUtf8(kLibraryErrorMessage)
                                  + QStringLiteral("\n\nБиблиотека \"Закрытая\" не сохранена: ее файл \"%1\" не "
                                                   "удалось записать (%2")
                                        .arg(shownPath, reason)))
        << out[5].toStdString();
    EXPECT_TRUE(out[5].endsWith(QStringLiteral(". Папки и шаблоны, добавленные, измененные или удаленные в ее окне, "
                                               "в библиотеке не сохранены.")))
        << out[5].toStdString();
    // A writer other than the library gives the plain file message, without the library's heading,
    // but with the same reason and the same advice.
    EXPECT_TRUE(out[6].startsWith(QStringLiteral("Не удалось сохранить файл \"%1\".\nПричина: %2")
                                      .arg(QDir::toNativeSeparators(other), reason)))
        << out[6].toStdString();
    EXPECT_TRUE(out[5].contains(whom)) << out[5].toStdString();
    EXPECT_TRUE(out[6].contains(whom)) << out[6].toStdString();
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    EXPECT_EQ(testenv::ReadFileBytes(other), QByteArray("старое"));
    // Nothing made there but the lock files, which stay.
    QStringList leftShared = QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    leftShared.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".lock")); });
    // The library and the list, nothing else: a new version left half made beside them would raise
    // the count to 3.
    EXPECT_EQ(leftShared.size(), 2) << leftShared.join(u' ').toStdString();
}

// A library the window cannot write back is read-only from the first change.
TEST_F(LibraryWindowFiles, ALibraryNotWrittenBackRefusesChanges)
{
    const QString damaged = folder + QStringLiteral("Б.ltr");
    QByteArray bytes = LibraryFileBytes(FromJson(R"({"items":[{"image":6,"label":"раз"},{"image":6,"label":"два"}]})"));
    bytes.chop(5);
    ASSERT_TRUE(testenv::WriteFileBytes(damaged, bytes));
    const QString good = folder + QStringLiteral("Г.ltr");
    WriteLibrary(good, R"({"items":[{"image":6,"label":"раз"}]})");
    LibraryTreeModel tree;
    // The same tree is loaded again for each file; the refusal depends only on the value the load
    // returns, not on the tree.
    EXPECT_EQ(LibraryWindowEditRefusal(LoadLibraryForWindow(tree, damaged)),
              QStringLiteral("Окно библиотеки \"Б\" открыто только для чтения: ее файл \"%1\" поврежден, и программа "
                             "не записывает его заново. Папки, шаблоны и подшивки в нем не создаются, не изменяются "
                             "и не удаляются.")
                  .arg(QDir::toNativeSeparators(damaged)));
    // Part of the text for a missing file; the damaged case uses "ее файл" instead, so this tells
    // the two reasons apart.
    EXPECT_TRUE(LibraryWindowEditRefusal(LoadLibraryForWindow(tree, folder + QStringLiteral("Нет.ltr")))
                    .contains(QStringLiteral("ее файла")));
    // An empty text means that changes are allowed.
    EXPECT_TRUE(LibraryWindowEditRefusal(LoadLibraryForWindow(tree, good)).isEmpty());
    // With an empty path there is no name to show, so the text leaves out both the library's name
    // and the file.
    EXPECT_EQ(LibraryWindowEditRefusal(LoadLibraryForWindow(tree, QString())),
              QStringLiteral("Окно библиотеки открыто только для чтения: у библиотеки нет файла. Папки, шаблоны и "
                             "подшивки в нем не создаются, не изменяются и не удаляются."));
    // Nothing made there but the lock files, which stay.
    QStringList leftFolder = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    leftFolder.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".lock")); });
    // The damaged and the good library. Asking for a refusal must neither create the missing
    // "Нет.ltr" nor leave a trial file behind.
    EXPECT_EQ(leftFolder.size(), 2) << leftFolder.join(u' ').toStdString();
}

TEST_F(LibraryWindowFiles, WholeLibraryIsWrittenBack)
{
    const QString path = folder + QStringLiteral("Целая.ltr");
    WriteLibrary(path, R"({"items":[{"image":6,"label":"раз","folder":"\\Ф"}]})");
    LibraryTreeModel tree;
    const LibraryWindowFile file = LoadLibraryForWindow(tree, path);
    // A null parent puts the item at the top level, and Last puts it after "раз", so it is read
    // back as the second item.
    tree.AddItem(nullptr, QStringLiteral("два"), LibraryTreeModel::Position::Last, nullptr, 6, {}, QStringLiteral("Г"));
    ASSERT_TRUE(StoreLibraryForWindow(tree, file));
    LibraryFile stored;
    ASSERT_TRUE(ReadLibraryFile(path, stored));
    ASSERT_EQ(stored.items.size(), 2u);
    // The folder is stored as it was loaded, with its leading backslash; it is dropped only in the
    // result of OK and when a search folder is resolved.
    EXPECT_EQ(stored.items[0].folder, QStringLiteral("\\Ф"));
    EXPECT_EQ(stored.items[1].label, QStringLiteral("два"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(LibraryWindowFiles, CurrentLibraryMissingFromTheMapGivesWayToTheFirst)
{
    // Both names lead to the same folder, so the paths below can differ only by the file name. "А"
    // is given second but comes first in the sorted map, and the first in that order is the one
    // that takes over.
    g_dataFolders.libraryMap = {{QStringLiteral("Б"), folder}, {QStringLiteral("А"), folder}};
    g_dataFolders.libraryName = QStringLiteral("Прежняя");
    EXPECT_EQ(LibraryWindowFilePath(LibraryModeTemplates), folder + QStringLiteral("А.ltr"));
    // Asking for the path also changes the current library's name, so later calls agree with the
    // file that was opened. A name that is in the map is left as it is, as "Б" shows.
    EXPECT_EQ(g_dataFolders.libraryName, QStringLiteral("А"));
    g_dataFolders.libraryName = QStringLiteral("Б");
    EXPECT_EQ(LibraryWindowFilePath(LibraryModeTemplates), folder + QStringLiteral("Б.ltr"));
}

} // namespace libwindow_test
