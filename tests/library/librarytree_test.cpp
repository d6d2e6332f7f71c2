// The library tree without a window: load and store, item data, the search
// list reader and drop placement.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "librarytestutil.h"
#include "library/libraryjson.h"
#include "library/librarytree.h"

namespace {

// Turns a JSON literal into the LibraryFile that the tests hand to Load or ReadItemList. A failed
// conversion is reported with the reader's own reason, but the test goes on with whatever is in
// file, since ASSERT_TRUE cannot be used in a function that returns a value.
LibraryFile FromJson(const char* text)
{
    LibraryFile file;
    QString why;
    // Malformed JSON gives an empty object here, so a typo in a literal is noticed only through
    // LibraryFromJson or the checks after it. The text of why is read only on failure, after the
    // call has filled it.
    EXPECT_TRUE(LibraryFromJson(QJsonDocument::fromJson(text).object(), file, &why)) << why.toStdString();
    return file;
}

// "label:image" per item, children in brackets, "+" after an expanded item.
QString Outline(const LibraryTreeItem* parent) { return libtest::Outline(parent, true); }

using libtest::Find;

// Thirteen items, eight of them on the top level. The counts 13, 16, 26 and 4 in the tests below
// follow from this text, so adding an item means recounting them. Labels are unique because Find
// returns the first match. Пустая has no child level at all, while ПустойУровень has an empty one,
// and the two load differently.
const char* const kLibrary = R"({"items":[
  {"image":3,"label":"А","children":[
    {"image":6,"label":"а1","folder":"Ф1","aux":"x1"},
    {"image":0,"label":"Б","children":[{"image":6,"label":"б1","folder":"Ф2"}]}]},
  {"image":0,"label":"В","children":[{"image":3,"label":"Г","children":[{"image":9,"label":"г1"}]}]},
  {"image":6,"label":"т1"},
  {"image":6,"label":"т2","folder":"Ф3"},
  {"image":3,"label":"Пустая"},
  {"image":3,"label":"ПустойУровень","children":[]},
  {"image":7,"label":"Семь"},
  {"image":10,"label":"Десять"}]})";

TEST(LibraryTree, LoadShowsPicturesAndExpansionAndStoresBack)
{
    LibraryTreeModel tree;
    tree.Load(FromJson(kLibrary));
    // The stored pictures 7 and 10 come out as 0 and 9. Пустая and ПустойУровень both have picture
    // 3, but only the one with a child level, even an empty one, is expanded.
    EXPECT_EQ(Outline(tree.Root()),
              QStringLiteral("А:3+[а1:6 Б:0[б1:6]] В:0[Г:3+[г1:9]] т1:6 т2:6 Пустая:3 ПустойУровень:3+ Семь:0 Десять:9"));
    LibraryTreeItem* a1 = Find(tree.Root(), QStringLiteral("а1"));
    EXPECT_EQ(tree.FolderOf(a1), QStringLiteral("Ф1"));
    EXPECT_EQ(tree.AuxTextOf(a1), QStringLiteral("x1"));
    // Each of the 13 items takes one index, folders and items without strings included.
    EXPECT_EQ(tree.m_nextItemData, 13);

    tree.selected = Find(tree.Root(), QStringLiteral("т2"));
    // Taken before Store, so that the file's selection is compared with the handle the item had
    // while it was selected.
    const int32_t handle = tree.selected->handle;
    const LibraryFile stored = tree.Store();
    // Store leaves both string lists of the model empty, so the folder and aux texts are to be
    // looked up in the stored file from here on.
    EXPECT_TRUE(tree.m_folders.isEmpty());
    EXPECT_TRUE(tree.m_auxTexts.isEmpty());
    EXPECT_EQ(stored.selected, handle);
    // 7 is written as a closed folder, 10 as a binder; an empty child level
    // is written as no children.
    LibraryTreeModel again;
    again.Load(stored);
    // Differs from the first outline only at ПустойУровень, which has lost its "+": its empty
    // child level was not written, so it now loads like Пустая.
    EXPECT_EQ(Outline(again.Root()),
              QStringLiteral("А:3+[а1:6 Б:0[б1:6]] В:0[Г:3+[г1:9]] т1:6 т2:6 Пустая:3 ПустойУровень:3 Семь:0 Десять:9"));
    EXPECT_EQ(stored.items.at(7).image, 9);
    EXPECT_FALSE(stored.items.at(5).hasChildren);
    EXPECT_EQ(stored.items.at(3).folder, QStringLiteral("Ф3"));
    EXPECT_EQ(stored.items.at(0).children.at(0).aux, QStringLiteral("x1"));

    // Loading again appends; item data keeps counting.
    again.Load(stored);
    // The stored file has 8 top-level items, and two loads give 16. Indexes likewise run from 13
    // on to 26 instead of starting over.
    EXPECT_EQ(again.Root()->children.size(), 16u);
    EXPECT_EQ(again.m_nextItemData, 26);
}

// ReadItemList walks the same file depth first but keeps only items with picture 6, whatever
// folder they lie in. Folders and the binder г1 are passed over and use up no index.
TEST(LibraryTree, ReadItemListTakesTemplatesOnly)
{
    LibraryTreeModel list;
    list.ReadItemList(FromJson(kLibrary));
    EXPECT_EQ(list.m_listLabels, (QStringList{"а1", "б1", "т1", "т2"}));
    // The lists run in parallel by item index: т1 has no folder, yet gets an empty entry at 2 so
    // that Ф3 stays at 3, the index of т2.
    EXPECT_EQ(list.m_folders, (QStringList{"Ф1", "Ф2", "", "Ф3"}));
    EXPECT_EQ(list.m_auxTexts.value(0), QStringLiteral("x1"));
    EXPECT_EQ(list.m_nextItemData, 4);
}

TEST(LibraryTree, Drops)
{
    // Each row runs on a freshly loaded tree, so rows do not depend on their order. Where changes
    // is false, outline is simply the tree as loaded. In the row that drops В onto А the order
    // stays the same, and the move shows only in Г going from 3+ to 0. A folder emptied by a move
    // keeps its picture and its "+", as Г:3+ does once г1 is gone.
    const struct {
        const char* name;
        const char* dragged;
        const char* target; // "" : no item carries the drop highlight
        bool changes;
        const char* outline;
    } cases[] = {
        {"template onto a closed folder goes first in it, folder shown open", "т1", "Б", true,
         "А:3+[а1:6 Б:3+[т1:6 б1:6]] В:0[Г:3+[г1:9]] т2:6"},
        {"template onto a template goes right after it", "т1", "а1", true,
         "А:3+[а1:6 т1:6 Б:0[б1:6]] В:0[Г:3+[г1:9]] т2:6"},
        {"binder onto a template", "г1", "т2", true, "А:3+[а1:6 Б:0[б1:6]] В:0[Г:3+] т1:6 т2:6 г1:9"},
        {"folder onto its own sub-folder changes nothing", "В", "Г", false,
         "А:3+[а1:6 Б:0[б1:6]] В:0[Г:3+[г1:9]] т1:6 т2:6"},
        {"folder onto itself changes nothing", "А", "А", false, "А:3+[а1:6 Б:0[б1:6]] В:0[Г:3+[г1:9]] т1:6 т2:6"},
        {"folder onto another folder goes after it, closed, content closed", "В", "А", true,
         "А:3+[а1:6 Б:0[б1:6]] В:0[Г:0[г1:9]] т1:6 т2:6"},
        {"open folder onto a template", "А", "т2", true, "В:0[Г:3+[г1:9]] т1:6 т2:6 А:0[а1:6 Б:0[б1:6]]"},
        {"template with no highlighted item goes first on the top level", "б1", "", true,
         "б1:6 А:3+[а1:6 Б:0] В:0[Г:3+[г1:9]] т1:6 т2:6"},
        {"folder with no highlighted item keeps its content, last on the top level", "Б", "", true,
         "А:3+[а1:6] В:0[Г:3+[г1:9]] т1:6 т2:6 Б:0[б1:6]"},
    };
    // Nine items, so the next free index is 9 before each drop. Only some have a folder text,
    // which lets the rows check both a filled and an empty string after the move.
    const char* library = R"({"items":[
      {"image":3,"label":"А","children":[{"image":6,"label":"а1","folder":"Ф1"},
        {"image":0,"label":"Б","children":[{"image":6,"label":"б1","folder":"Ф2","aux":"z"}]}]},
      {"image":0,"label":"В","children":[{"image":3,"label":"Г","children":[{"image":9,"label":"г1","folder":"Ф4"}]}]},
      {"image":6,"label":"т1","folder":"Ф5"},{"image":6,"label":"т2"}]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryTreeModel tree;
        tree.Load(FromJson(library));
        LibraryTreeItem* dragged = Find(tree.Root(), QString::fromUtf8(c.dragged));
        // An empty target string becomes a null pointer, which Drop takes as no highlighted item.
        LibraryTreeItem* target = *c.target ? Find(tree.Root(), QString::fromUtf8(c.target)) : nullptr;
        ASSERT_TRUE(dragged);
        // Label and folder are copied before the drop; afterwards only the returned item is looked
        // at, and dragged is not used again.
        const QString label = dragged->label;
        const QString folder = tree.FolderOf(dragged);
        const int next = tree.m_nextItemData;
        // The same tree is source and destination here. The result is the item at its new place,
        // or null when the drop is refused.
        LibraryTreeItem* made = LibraryTreeModel::Drop(tree, dragged, tree, target);
        EXPECT_EQ(made != nullptr, c.changes);
        EXPECT_EQ(Outline(tree.Root()), QString::fromUtf8(c.outline));
        if (made) {
            EXPECT_EQ(tree.selected, made);
            EXPECT_EQ(made->label, label);
            EXPECT_EQ(tree.FolderOf(made), folder); // the strings move with the item
            EXPECT_GE(made->itemData, next);        // a new index, old ones not reused
        } else {
            // A refused drop uses up no index.
            EXPECT_EQ(tree.m_nextItemData, next);
        }
    }
}

// With two models the strings have to pass from the lists of one to those of the other, which is
// why they are checked in the file stored from the destination.
TEST(LibraryTree, DropMovesBetweenTreesAndKeepsStrings)
{
    LibraryTreeModel from;
    LibraryTreeModel to;
    from.Load(FromJson(R"({"items":[{"image":0,"label":"П","children":[{"image":6,"label":"ш","folder":"Ф","aux":"д"},
        {"image":3,"label":"Р","children":[{"image":3,"label":"С","children":[{"image":6,"label":"с"}]}]}]}]})"));
    to.Load(FromJson(R"({"items":[{"image":6,"label":"у"}]})"));
    LibraryTreeItem* made = LibraryTreeModel::Drop(from, Find(from.Root(), QStringLiteral("П")), to,
                                                   Find(to.Root(), QStringLiteral("у")));
    ASSERT_TRUE(made);
    // П was the only top-level item, so the source is left empty; a null QString compares equal to
    // an empty one.
    EXPECT_EQ(Outline(from.Root()), QString());
    // Open folders at every depth of the moved branch become closed.
    EXPECT_EQ(Outline(to.Root()), QStringLiteral("у:6 П:0[ш:6 Р:0[С:0[с:6]]]"));
    const LibraryFile stored = to.Store();
    EXPECT_EQ(stored.items.at(1).children.at(0).folder, QStringLiteral("Ф"));
    EXPECT_EQ(stored.items.at(1).children.at(0).aux, QStringLiteral("д"));
}

TEST(LibraryTree, ItemThatHoldsItemsKeepsThemWhenDropped)
{
    // A template with a child level (an odd file): its children move with it.
    LibraryTreeModel tree;
    tree.Load(FromJson(R"({"items":[{"image":6,"label":"т","children":[{"image":6,"label":"в"}]},{"image":0,"label":"П"}]})"));
    ASSERT_TRUE(LibraryTreeModel::Drop(tree, Find(tree.Root(), QStringLiteral("т")), tree,
                                       Find(tree.Root(), QStringLiteral("П"))));
    // П was closed and is shown open after taking the template, as in the first row of Drops.
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("П:3+[т:6[в:6]]"));
    // Dropped on its own child: nothing changes.
    EXPECT_FALSE(LibraryTreeModel::Drop(tree, Find(tree.Root(), QStringLiteral("т")), tree,
                                        Find(tree.Root(), QStringLiteral("в"))));
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("П:3+[т:6[в:6]]"));
}

} // namespace

namespace {

TEST(LibraryLabels, ForbiddenCharactersAndKinds)
{
    // The table below has one refused text for each of the 14 characters, so a change to the set
    // needs a row as well.
    EXPECT_EQ(kLibraryLabelForbidden.size(), 14);
    const struct {
        const char* text;
        bool allowed;
    } cases[] = {{"", true},          {"Договор займа", true}, {"Договор №1 (копия)", true}, {"a.b", false},
                 {"a:b", false},      {"Что?", false},         {"Да!", false},               {"a|b", false},
                 {"a*", false},       {"'a", false},           {"\"a\"", false},             {"[a", false},
                 {"a]", false},       {"a\\b", false},         {"a/b", false},               {"<a", false},
                 {"a>", false},       {"a-b_c,d;e", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsLibraryLabelAllowed(QString::fromUtf8(c.text)), c.allowed) << c.text;
    EXPECT_EQ(LibraryLabelRefusal(),
              QStringLiteral("Название элемента библиотеки не должно содержать следующих символов:\n\n"
                             " . : ! ? | * ' \" [ ] \\ / < >"));

    EXPECT_EQ(LibraryItemKindOf(6), LibraryItemKind::Template);
    EXPECT_EQ(LibraryItemKindOf(9), LibraryItemKind::Binder);
    // The kind is taken from the raw picture number: 10 counts as a folder here, although Load
    // turns it into 9, which is a binder.
    for (int32_t image : {0, 3, 7, 10})
        EXPECT_EQ(LibraryItemKindOf(image), LibraryItemKind::Folder) << image;
}

// ToggleFolder changes picture and expansion together, 0 to 3+ and back, and leaves the children
// alone. For a template it returns false and changes nothing.
TEST(LibraryTree, DoubleClickSwitchesFolderPictures)
{
    LibraryTreeModel tree;
    tree.Load(FromJson(R"({"items":[{"image":0,"label":"П","children":[{"image":6,"label":"т"}]}]})"));
    LibraryTreeItem* folder = Find(tree.Root(), QStringLiteral("П"));
    EXPECT_TRUE(LibraryTreeModel::ToggleFolder(folder));
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("П:3+[т:6]"));
    EXPECT_TRUE(LibraryTreeModel::ToggleFolder(folder));
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("П:0[т:6]"));
    EXPECT_FALSE(LibraryTreeModel::ToggleFolder(Find(tree.Root(), QStringLiteral("т"))));
    EXPECT_EQ(Outline(tree.Root()), QStringLiteral("П:0[т:6]"));
}

} // namespace

// A program's part of the guide: the first template of the top-level folder
// of that name, the folder opened; the selection stays where it is when it
// lies in that part already or the part has no template.
TEST(LibraryTree, SelectSectionTakesTheFirstTemplateOfTheNamedTopFolder)
{
    // The result tells whether the part has a template to show, not whether the selection moved:
    // with б1 selected in А it is true and б1 stays. Where found is false, selectedAfter repeats
    // selectedBefore.
    const struct {
        const char* section;
        const char* selectedBefore; // null: nothing selected
        bool found;
        const char* selectedAfter;
    } cases[] = {
        {"А", nullptr, true, "а1"},
        {"А", "т1", true, "а1"},
        {"А", "б1", true, "б1"}, // already inside, in a folder below
        {"В", "т1", false, "т1"},  // holds a folder of binders only
        {"Б", "т1", false, "т1"},  // not a top-level folder
        {"т1", "т2", false, "т2"}, // a template, not a folder
        {"Нет", "т2", false, "т2"},
    };
    for (const auto& c : cases) {
        LibraryTreeModel tree;
        tree.Load(FromJson(kLibrary));
        tree.selected = c.selectedBefore ? Find(tree.Root(), QString::fromUtf8(c.selectedBefore)) : nullptr;
        EXPECT_EQ(tree.SelectSection(QString::fromUtf8(c.section)), c.found) << c.section;
        // Stops the test before the next line would read through a null selection.
        ASSERT_NE(tree.selected, nullptr) << c.section;
        EXPECT_EQ(tree.selected->label, QString::fromUtf8(c.selectedAfter)) << c.section;
    }
    LibraryTreeModel tree;
    tree.Load(FromJson(kLibrary));
    ASSERT_TRUE(tree.SelectSection(QStringLiteral("А")));
    // Picture and expansion are separate fields of an item, so both are checked.
    EXPECT_EQ(Find(tree.Root(), QStringLiteral("А"))->image, LibraryImageOpenFolder);
    EXPECT_TRUE(Find(tree.Root(), QStringLiteral("А"))->expanded);
}
