// The clause collection without its dialog: reading and writing
// "clauses.lst", the buttons' operations, OK's result and every drop.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <optional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "editor/clausecollection.h"
#include "model/shell.h"
#include "platform/notifier.h"

namespace clausecollection_test {

using Node = ClauseNode;

// A collection written as text: groups separated by "; ", each "Name(c1,c2)";
// a group marked "+" is open (flag 1).
void Build(CShell& shell, const QString& text)
{
    // The shell is reset first, so one that was used before keeps no groups. An empty text has to
    // return early: splitting an empty string gives one empty part, which would become a nameless
    // group.
    shell = CShell();
    if (text.isEmpty())
        return;
    for (QString g : text.split(QStringLiteral("; "))) {
        CRaz* group = shell.sections.Add();
        if (g.startsWith(QLatin1Char('+'))) {
            group->header.flag = 1;
            g.remove(0, 1);
        }
        // The name ends at the first bracket, and the clause list is what lies between it and the
        // last character. For "Общие(Предмет,Цена,Срок)" the bracket is at 5 and the size is 24,
        // so mid(6, 17) gives "Предмет,Цена,Срок". The "+" is cut off by then, or it would end up
        // in the name. A group name must hold no bracket and a clause name no comma.
        const qsizetype paren = g.indexOf(QLatin1Char('('));
        group->header.text1 = g.left(paren);
        const QString clauses = g.mid(paren + 1, g.size() - paren - 2);
        // "Пустая()" has size 8 and its bracket at 6, so the list is empty. Without the skip,
        // splitting it would add one nameless clause and no test could have an empty group.
        if (clauses.isEmpty())
            continue;
        for (const QString& c : clauses.split(QLatin1Char(','))) {
            CPar* clause = group->paragraphs.Add();
            clause->header.text1 = c;
            // The text is made from the name, such as "Текст Цена". The tests rely on it to see
            // which clause a rename, a move or a merge really ended up with.
            clause->header.text2 = QStringLiteral("Текст ") + c;
        }
    }
}

// The collection in the same form; "+" marks a group shown open, "!" one whose
// flag is 1 while it is shown closed (or the reverse).
QString Describe(const CClauseCollection& collection)
{
    // Names, order and open marks are printed, but no texts; tests that care about texts read them
    // separately. A group shown open with flag 1 gives "+Общие(...)", a new group, open with its
    // flag not set, gives "+!Новая группа()", and a closed group with flag 1 would give "!" alone.
    QStringList groups;
    for (int g = 0; g < collection.GroupCount(); ++g) {
        const CRaz* group = collection.collection.GetRaz(g);
        QStringList clauses;
        for (const auto& clause : group->paragraphs)
            clauses << clause->header.text1;
        const bool open = collection.IsOpen(g);
        const bool flag = group->header.flag == 1;
        groups << QString(open ? QStringLiteral("+") : QString()) + (open != flag ? QStringLiteral("!") : QString())
                      + group->header.text1 + QLatin1Char('(') + clauses.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return groups.join(QStringLiteral("; "));
}

// The expected bytes come from the shell's own SerializeFile and not from CClauseCollection. A
// test can thus compare a saved file byte for byte with what the same groups give when they are
// built anew.
QByteArray Stored(const QString& text)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("stored")) + QStringLiteral("clauses.lst");
    testenv::WriteFileBytes(path, QByteArray());
    CShell shell;
    Build(shell, text);
    EXPECT_TRUE(shell.SerializeFile(path, 0));
    return testenv::ReadFileBytes(path);
}

// A collection read from a file written from the text.
struct Fixture {
    // What Load reads here is the state that a later Save is compared with when the file has
    // changed meanwhile. The load is checked with EXPECT because a fatal assertion cannot stand in
    // a constructor. Tests with two writers open a second collection on `path`.
    explicit Fixture(const QString& text)
    {
        path = testenv::MakeTempFolder(QStringLiteral("clauses")) + QStringLiteral("clauses.lst");
        testenv::WriteFileBytes(path, Stored(text));
        EXPECT_EQ(collection.Load(path), CClauseCollection::LoadState::Loaded);
    }
    QString path;
    CClauseCollection collection;
};

// The three groups differ in what matters: an open one with three clauses, a closed one with a
// single clause and a closed one with none. Nodes count from zero, so Clause(0, 1) is «Цена»,
// Clause(1, 0) is «Штраф» and Group(2) is «Пустая». The indices in the tests that use this sample
// depend on its order.
const char* const kSample = "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()";

// A missing and an empty file both give a usable, empty collection without a message, while a
// damaged or unreadable one gives an unusable collection and one message. The difference decides
// whether Save may write: starting afresh over nothing loses nothing, but writing over a file that
// failed to load would destroy what it holds.
TEST(ClauseCollectionFile, ReadsTheStatesOfTheFile)
{
    MessageRecorder messages;
    const QString folder = testenv::MakeTempFolder(QStringLiteral("states"));
    const QByteArray whole = Stored(QString::fromUtf8(kSample));
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes; // nothing: no file; a folder stands in the way for "folder"
        CClauseCollection::LoadState state;
        bool usable;
        const char* shown;
        const char* message;
    };
    const Case cases[] = {
        {"missing", std::nullopt, CClauseCollection::LoadState::Missing, true, "", nullptr},
        {"empty", QByteArray(), CClauseCollection::LoadState::Empty, true, "", nullptr},
        {"whole", whole, CClauseCollection::LoadState::Loaded, true, "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()",
         nullptr},
        {"truncated", whole.left(whole.size() - 3), CClauseCollection::LoadState::Damaged, false, "", "повреждён"},
        {"garbage", QByteArray("\x05\x00\x00", 3), CClauseCollection::LoadState::Damaged, false, "", "повреждён"},
        {"folder", std::nullopt, CClauseCollection::LoadState::Unreadable, false, "", "Не удалось прочитать файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const QString path = folder + QString::fromLatin1(c.name) + QStringLiteral(".lst");
        // The question is whether bytes are given, not whether there are any. "empty" holds a
        // QByteArray of size 0, so a file of no bytes is written, while "missing" holds nothing
        // and gets no file. In the last case a folder takes the path, so something is there that
        // cannot be read as a file.
        if (c.bytes)
            testenv::WriteFileBytes(path, *c.bytes);
        if (QString::fromLatin1(c.name) == QStringLiteral("folder"))
            QDir().mkpath(path);
        CClauseCollection collection;
        EXPECT_EQ(collection.Load(path), c.state);
        EXPECT_EQ(collection.IsUsable(), c.usable);
        EXPECT_EQ(Describe(collection), QString::fromUtf8(c.shown));
        if (c.message) {
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts()[0].contains(QString::fromUtf8(c.message))) << messages.Texts()[0].toStdString();
            // A file that could not be read is never written over.
            collection.NewGroup(std::nullopt);
            // An edit comes just before Save, so the refusal cannot be put down to there being
            // nothing to write. In "truncated" the file must keep its bytes as they are, three
            // short of the whole.
            EXPECT_FALSE(collection.Save());
            if (c.bytes) {
                EXPECT_EQ(testenv::ReadFileBytes(path), *c.bytes);
            }
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty());
        }
    }
}

TEST(ClauseCollectionFile, WritesTheWholeFileAndCreatesAMissingOne)
{
    MessageRecorder messages;
    // A longer file is replaced whole: nothing of its tail is left behind.
    Fixture f(QString::fromUtf8(kSample));
    // Deleting shifts the later groups down: once «Общие» is gone, Group(0) is «Особые» and
    // Group(1) is «Пустая». What remains is «Особые(Штраф)», and the file must equal one made from
    // that text alone.
    f.collection.Delete(Node::Group(0));
    f.collection.Delete(Node::Group(1));
    ASSERT_TRUE(f.collection.Save());
    EXPECT_EQ(testenv::ReadFileBytes(f.path), Stored(QStringLiteral("Особые(Штраф)")));

    // Without a file the first save creates it.
    const QString missing = testenv::MakeTempFolder(QStringLiteral("new")) + QStringLiteral("clauses.lst");
    CClauseCollection fresh;
    ASSERT_EQ(fresh.Load(missing), CClauseCollection::LoadState::Missing);
    fresh.Rename(fresh.NewGroup(std::nullopt), QStringLiteral("Мои"));
    ASSERT_TRUE(fresh.Save());
    CClauseCollection reread;
    EXPECT_EQ(reread.Load(missing), CClauseCollection::LoadState::Loaded);
    // A new group is shown open but its flag is not set, as the "+!" of the unsaved group below
    // shows. The file keeps the flag and not the view, so the group comes back closed.
    EXPECT_EQ(Describe(reread), QStringLiteral("Мои()"));
    EXPECT_TRUE(messages.Texts().isEmpty());

    // A folder that is not there: the failure is reported, no file is left,
    // and the edits stay in memory for another try.
    const QString gone = testenv::MakeTempFolder(QStringLiteral("gone")) + QStringLiteral("нет/clauses.lst");
    CClauseCollection lost;
    lost.Load(gone);
    lost.NewGroup(std::nullopt);
    EXPECT_FALSE(lost.Save());
    // One message in all: Load met a missing folder and said nothing, and the failed Save reported
    // once.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Не удалось сохранить файл"))) << messages.Texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_EQ(Describe(lost), QStringLiteral("+!Новая группа()"));
    QDir().mkpath(QFileInfo(gone).absolutePath());
    EXPECT_TRUE(lost.Save());
    EXPECT_TRUE(QFile::exists(gone));
}

// Covers what Describe does not print or what could get lost on the way: braces in a clause's
// text, a text stored on a group, an empty clause name and the groups' flags. A clause whose name
// was emptied must come back as a clause without a name, not vanish from its group.
TEST(ClauseCollectionFile, KeepsWhatItStoresOfGroupsAndClauses)
{
    Fixture f(QString::fromUtf8(kSample));
    f.collection.StoreText(Node::Clause(1, 0), QStringLiteral("Штраф {сумма:пени} за {срок} дней"));
    f.collection.StoreText(Node::Group(2), QStringLiteral("текст при группе"));
    f.collection.Rename(Node::Clause(0, 1), QString());
    ASSERT_TRUE(f.collection.Save());
    CClauseCollection reread;
    reread.Load(f.path);
    EXPECT_EQ(reread.Text(Node::Clause(1, 0)), QStringLiteral("Штраф {сумма:пени} за {срок} дней"));
    EXPECT_EQ(reread.Text(Node::Group(2)), QStringLiteral("текст при группе"));
    EXPECT_EQ(reread.Name(Node::Clause(0, 1)), QString());
    EXPECT_EQ(reread.collection.GetRaz(0)->header.flag, 1);
    EXPECT_EQ(reread.collection.GetRaz(1)->header.flag, 0);
}

// A new clause goes first in a selected group, right after a selected clause, and nowhere without
// a selection, when NewClause returns no node. A new group goes right after the selected group or
// the group of the selected clause, and to the front without a selection. With Clause(0, 1)
// selected, the new clause is Clause(0, 2) and «Срок» moves from 2 to 3.
TEST(ClauseCollection, NewClauseAndNewGroupGoWhereTheSelectionSays)
{
    struct Case {
        const char* name;
        bool group; // "Новая группа", else "Новый пункт"
        std::optional<Node> selected;
        std::optional<Node> added;
        const char* after;
    };
    const Case cases[] = {
        {"clause without a selection", false, std::nullopt, std::nullopt, "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
        {"clause into a closed group", false, Node::Group(1), Node::Clause(1, 0),
         "+Общие(Предмет,Цена,Срок); +Особые(Новый пункт,Штраф); Пустая()"},
        {"clause into an empty group", false, Node::Group(2), Node::Clause(2, 0),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); +Пустая(Новый пункт)"},
        {"clause after a clause", false, Node::Clause(0, 1), Node::Clause(0, 2),
         "+Общие(Предмет,Цена,Новый пункт,Срок); Особые(Штраф); Пустая()"},
        {"clause after the last clause", false, Node::Clause(0, 2), Node::Clause(0, 3),
         "+Общие(Предмет,Цена,Срок,Новый пункт); Особые(Штраф); Пустая()"},
        {"group without a selection", true, std::nullopt, Node::Group(0),
         "+!Новая группа(); +Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
        {"group after a group", true, Node::Group(0), Node::Group(1),
         "+Общие(Предмет,Цена,Срок); +!Новая группа(); Особые(Штраф); Пустая()"},
        {"group after a clause's group", true, Node::Clause(0, 0), Node::Group(1),
         "+Общие(Предмет,Цена,Срок); +!Новая группа(); Особые(Штраф); Пустая()"},
        {"group after the last group", true, Node::Group(2), Node::Group(3),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая(); +!Новая группа()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A clause put into a closed group opens it and sets its flag, so the result has "+"
        // without "!"; a new group is shown open with its flag unset, hence "+!". A fresh fixture
        // for each case keeps the items added in one from shifting the indices of the next.
        Fixture f(QString::fromUtf8(kSample));
        const std::optional<Node> added =
            c.group ? std::optional<Node>(f.collection.NewGroup(c.selected)) : f.collection.NewClause(c.selected);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(Describe(f.collection), QString::fromUtf8(c.after));
        if (added) {
            EXPECT_EQ(f.collection.Text(*added), QString());
        }
    }
}

// The steps share one collection, so each index counts on what the earlier steps left. After
// «Цена» and then «Особые» are deleted, Group(1) is «Пустая», which has no clauses. Clause(1, 0)
// and Group(5) therefore name nothing, and Delete must answer false.
TEST(ClauseCollection, DeleteRenameToggleAndOk)
{
    Fixture f(QString::fromUtf8(kSample));
    EXPECT_TRUE(f.collection.Delete(Node::Clause(0, 1)));
    EXPECT_EQ(Describe(f.collection), QStringLiteral("+Общие(Предмет,Срок); Особые(Штраф); Пустая()"));
    EXPECT_TRUE(f.collection.Delete(Node::Group(1)));
    EXPECT_EQ(Describe(f.collection), QStringLiteral("+Общие(Предмет,Срок); Пустая()"));
    EXPECT_FALSE(f.collection.Delete(Node::Clause(1, 0)));
    EXPECT_FALSE(f.collection.Delete(Node::Group(5)));

    // A double click opens or closes a group, and its flag follows; a clause stays.
    EXPECT_TRUE(f.collection.ToggleGroup(Node::Group(1)));
    EXPECT_TRUE(f.collection.ToggleGroup(Node::Group(0)));
    EXPECT_FALSE(f.collection.ToggleGroup(Node::Clause(0, 0)));
    // Both groups have changed their state and neither has a "!": unlike a new group, a toggled
    // one has its flag changed together with the view.
    EXPECT_EQ(Describe(f.collection), QStringLiteral("Общие(Предмет,Срок); +Пустая()"));

    // OK: the box's text goes into the selected item, clause or group.
    struct Case {
        std::optional<Node> selected;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {std::nullopt, "", ""},
        {Node::Clause(0, 1), "Срок", "Новый срок {дата}"},
        {Node::Group(1), "Пустая", "при группе"},
    };
    for (const Case& c : cases) {
        // Choose returns the name and text and also writes the box's text into the selected node.
        // Without a selection there is nowhere to store it, and the choice comes back empty. The
        // check after the loop sees that storing into Clause(0, 1) left its neighbour's text
        // alone.
        const CClauseCollection::Choice choice = f.collection.Choose(c.selected, QString::fromUtf8(c.text));
        EXPECT_EQ(choice.name, QString::fromUtf8(c.name));
        EXPECT_EQ(choice.text, QString::fromUtf8(c.text));
        if (c.selected) {
            EXPECT_EQ(f.collection.Text(*c.selected), QString::fromUtf8(c.text));
        }
    }
    EXPECT_EQ(f.collection.Text(Node::Clause(0, 0)), QStringLiteral("Текст Предмет"));
}

// A clause dropped on a group becomes its first clause, a clause dropped on a clause comes right
// after it, and a group dropped on a group comes right after that group. A group dropped on a
// clause is refused. A drop that would leave the order as it was is accepted but reported as
// unchanged, and the selection stays on the dragged node.
TEST(ClauseCollection, DropMovesGroupsAndClausesAsTheTableSays)
{
    struct Case {
        const char* name;
        Node dragged, target;
        bool accepted, changed;
        std::optional<Node> selection;
        const char* after;
    };
    // Общие is open, Особые and Пустая closed.
    const Case cases[] = {
        {"clause onto another group", Node::Clause(0, 1), Node::Group(1), true, true, Node::Clause(1, 0),
         "+Общие(Предмет,Срок); +!Особые(Цена,Штраф); Пустая()"},
        {"clause onto an empty group", Node::Clause(1, 0), Node::Group(2), true, true, Node::Clause(2, 0),
         "+Общие(Предмет,Цена,Срок); Особые(); +!Пустая(Штраф)"},
        {"clause onto its own group", Node::Clause(0, 2), Node::Group(0), true, true, Node::Clause(0, 0),
         "+Общие(Срок,Предмет,Цена); Особые(Штраф); Пустая()"},
        {"first clause onto its own group", Node::Clause(0, 0), Node::Group(0), true, false, Node::Clause(0, 0),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
        {"clause onto a later clause", Node::Clause(0, 0), Node::Clause(0, 1), true, true, Node::Clause(0, 1),
         "+Общие(Цена,Предмет,Срок); Особые(Штраф); Пустая()"},
        {"clause onto an earlier clause", Node::Clause(0, 2), Node::Clause(0, 0), true, true, Node::Clause(0, 1),
         "+Общие(Предмет,Срок,Цена); Особые(Штраф); Пустая()"},
        {"clause onto the clause it follows", Node::Clause(0, 1), Node::Clause(0, 0), true, false, Node::Clause(0, 1),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
        {"clause onto itself", Node::Clause(0, 1), Node::Clause(0, 1), true, false, Node::Clause(0, 1),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
        {"clause onto a clause of another group", Node::Clause(1, 0), Node::Clause(0, 0), true, true, Node::Clause(0, 1),
         "+Общие(Предмет,Штраф,Цена,Срок); Особые(); Пустая()"},
        {"group onto a later group", Node::Group(0), Node::Group(1), true, true, Node::Group(1),
         "Особые(Штраф); +Общие(Предмет,Цена,Срок); Пустая()"},
        {"group onto the last group", Node::Group(0), Node::Group(2), true, true, Node::Group(2),
         "Особые(Штраф); Пустая(); +Общие(Предмет,Цена,Срок)"},
        {"group onto an earlier group", Node::Group(2), Node::Group(0), true, true, Node::Group(1),
         "+Общие(Предмет,Цена,Срок); Пустая(); Особые(Штраф)"},
        {"group onto the group it follows", Node::Group(1), Node::Group(0), true, false, Node::Group(1),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
        {"group onto itself", Node::Group(1), Node::Group(1), true, false, Node::Group(1),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
        {"group onto a clause", Node::Group(1), Node::Clause(0, 0), false, false, Node::Group(1),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(QString::fromUtf8(kSample));
        const QString movedName = f.collection.Name(c.dragged);
        const QString movedText = f.collection.Text(c.dragged);
        // The selection is counted after the move. Taking out Clause(0, 0) to drop it on Clause(0,
        // 1) brings the target down to 0, so the clause lands at 1. Dropping Clause(0, 2) on
        // Clause(0, 0) also gives 1, since the target does not shift there. An error of one in
        // either direction shows in the selection or in the printed order.
        const ClauseDropResult result = f.collection.Drop(c.dragged, c.target);
        EXPECT_EQ(result.accepted, c.accepted);
        EXPECT_EQ(result.changed, c.changed);
        EXPECT_EQ(result.selection, c.selection);
        // A closed group that receives a clause is shown open while its flag stays unset, so it
        // prints as "+!Особые". NewClause differs in this: it sets the flag too. A drop changes
        // the view but not the stored mark.
        EXPECT_EQ(Describe(f.collection), QString::fromUtf8(c.after));
        // The moved object is whole at its new place.
        if (c.selection) {
            EXPECT_EQ(f.collection.Name(*c.selection), movedName);
            EXPECT_EQ(f.collection.Text(*c.selection), movedText);
        }
    }

    // A moved group keeps its clauses' texts.
    Fixture f(QString::fromUtf8(kSample));
    f.collection.Drop(Node::Group(0), Node::Group(2));
    EXPECT_EQ(f.collection.Text(Node::Clause(2, 2)), QStringLiteral("Текст Срок"));
}

// Codes count the nodes in tree order, a group before its clauses, with no gap between groups.
// Three groups and four clauses give the codes 0 to 6; Group(1) is 4 because «Общие» and its three
// clauses take 0 to 3. The mapping must work both ways, and code 7, one past the last, must name
// nothing.
TEST(ClauseCollection, ItemCodesNameEveryNodeOnce)
{
    Fixture f(QString::fromUtf8(kSample));
    const Node nodes[] = {Node::Group(0), Node::Clause(0, 0), Node::Clause(0, 1), Node::Clause(0, 2),
                          Node::Group(1), Node::Clause(1, 0), Node::Group(2)};
    for (uint32_t code = 0; code < std::size(nodes); ++code) {
        EXPECT_EQ(f.collection.ItemCode(nodes[code]), code);
        EXPECT_EQ(f.collection.NodeOfCode(code), nodes[code]);
    }
    EXPECT_EQ(f.collection.NodeOfCode(std::size(nodes)), std::nullopt);
}

} // namespace clausecollection_test

namespace clausecollection_test {

// The text of the clause of that name in the collection; "-" when there is none.
QString ClauseText(const CClauseCollection& collection, const QString& name)
{
    // Groups are searched in order and the first match wins, so among namesakes this gives the
    // clause of the earliest group. "-" marks a clause that was not found; an empty text could not
    // serve, since a clause without a text is a valid result.
    for (int g = 0; g < collection.GroupCount(); ++g)
        for (int c = 0; c < collection.ClauseCount(g); ++c)
            if (collection.Name(Node::Clause(g, c)) == name)
                return collection.Text(Node::Clause(g, c));
    return QStringLiteral("-");
}

// Two dialogs (two programs) on one "clauses.lst": the one that writes last
// takes in what the other wrote meanwhile; where both changed one group or
// clause, or one changed what the other deleted, the user says which stays.
TEST(ClauseCollectionFile, TwoWritersKeepEachOthersChanges)
{
    using Edit = std::function<void(CClauseCollection&)>;
    // A negative `after` selects the group, so the new clause comes first in it and opens it;
    // otherwise the clause is added behind that one. add(0, 1, ...) puts it after «Цена», add(1,
    // -1, ...) at the head of «Особые». The values are captured by copy because the edit runs
    // later, from the table.
    const auto add = [](int group, int after, const char* name) {
        return [=](CClauseCollection& c) {
            const auto node = c.NewClause(after < 0 ? Node::Group(group) : Node::Clause(group, after));
            c.Rename(*node, QString::fromUtf8(name));
        };
    };
    const auto text = [](int group, int clause, const char* value) {
        return [=](CClauseCollection& c) { c.StoreText(Node::Clause(group, clause), QString::fromUtf8(value)); };
    };
    // `reply` and `question` go together: a case with no question must queue no answer. What Yes
    // means depends on the question. It keeps this side's version of a clause that both changed,
    // but it confirms the deletion when this side deleted what the other changed, so there No
    // brings the clause back with the other side's text.
    const struct Case {
        const char* name;
        Edit other;
        Edit own;
        std::optional<MsgReply> reply; // the question asked, and its answer
        const char* collection;        // the file afterwards
        const char* price;             // the text of «Цена» afterwards
        const char* question;
    } cases[] = {
        {"both add clauses", add(0, 1, "Форс-мажор А"), add(1, -1, "Неустойка Б"), std::nullopt,
         "+Общие(Предмет,Цена,Форс-мажор А,Срок); +Особые(Неустойка Б,Штраф); Пустая()", "Текст Цена", nullptr},
        {"other adds a group, own deletes a clause",
         [](CClauseCollection& c) { c.Rename(c.NewGroup(Node::Group(1)), QStringLiteral("Новые")); },
         [](CClauseCollection& c) { c.Delete(Node::Clause(0, 2)); }, std::nullopt,
         "+Общие(Предмет,Цена); Особые(Штраф); Новые(); Пустая()", "Текст Цена", nullptr},
        {"other deletes, own changes another", [](CClauseCollection& c) { c.Delete(Node::Clause(0, 0)); },
         text(0, 1, "100 руб."), std::nullopt, "+Общие(Цена,Срок); Особые(Штраф); Пустая()", "100 руб.", nullptr},
        {"other changes, own leaves it", text(0, 1, "200 руб."), add(2, -1, "Итог"), std::nullopt,
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); +Пустая(Итог)", "200 руб.", nullptr},
        {"both change one, own kept", text(0, 1, "200 руб."), text(0, 1, "100 руб."), MsgReply::Yes,
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()", "100 руб.",
         "Пункт \"Цена\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?"},
        {"both change one, other's kept", text(0, 1, "200 руб."), text(0, 1, "100 руб."), MsgReply::No,
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()", "200 руб.",
         "Пункт \"Цена\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?"},
        {"other deletes what own changed", [](CClauseCollection& c) { c.Delete(Node::Clause(0, 1)); },
         text(0, 1, "100 руб."), MsgReply::Yes, "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()", "100 руб.",
         "Пункт \"Цена\" был удален другой программой, пока вы его меняли. Сохранить его?"},
        {"own deletes what other changed", text(0, 1, "200 руб."),
         [](CClauseCollection& c) { c.Delete(Node::Clause(0, 1)); }, MsgReply::No,
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()", "200 руб.",
         "Пункт \"Цена\" был изменен другой программой, а вы его удалили. Удалить его?"},
        {"own deletes the group the other added to", add(1, 0, "Пеня"),
         [](CClauseCollection& c) { c.Delete(Node::Group(1)); }, MsgReply::Yes,
         "+Общие(Предмет,Цена,Срок); Пустая()", "Текст Цена",
         "Группа пунктов \"Особые\" была изменена другой программой, а вы ее удалили. Удалить ее?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        // The order is what makes this a merge. Both collections load the same file, the other one
        // saves first, and then this side edits and saves, so the file no longer matches what this
        // side loaded. If `own` were loaded after other.Save(), it would already hold the change
        // and there would be nothing to settle.
        Fixture own(QString::fromUtf8(kSample));
        CClauseCollection other;
        ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
        c.other(other);
        ASSERT_TRUE(other.Save());
        // This side's edit counts positions in its own memory, which the other's Save does not
        // touch. Clause(0, 1) is still «Цена» here even where the other side deleted «Предмет» in
        // front of it.
        c.own(own.collection);
        if (c.reply)
            messages.QueueReply(*c.reply);
        ASSERT_TRUE(own.collection.Save());
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
        EXPECT_EQ(ClauseText(reread, QStringLiteral("Цена")), QString::fromUtf8(c.price));
        // The whole list is compared, so a second or an unexpected question fails the case just as
        // a missing one does.
        EXPECT_EQ(messages.Texts(), c.question ? QStringList{QString::fromUtf8(c.question)} : QStringList());
        // Written again without another change, the file stays as it is.
        const QByteArray written = testenv::ReadFileBytes(own.path);
        // The answer just given is now in the file and must count as settled. If the first Save
        // did not move forward the state that this side compares with, the same difference could
        // be merged or asked about a second time.
        ASSERT_TRUE(own.collection.Save());
        EXPECT_EQ(testenv::ReadFileBytes(own.path), written);
    }
}

// A group or clause renamed here is the one it was: the other side's change
// to it reaches it under the new name, without a question and without a
// second copy under the old name.
TEST(ClauseCollectionFile, RenamedHereIsStillTheSameGroupOrClause)
{
    // An empty `text` means that the clause must hold what the other side's collection has under
    // that name. `other` still has its own edit in memory after its Save, so it can supply the
    // expected value.
    const struct Case {
        const char* name;
        std::function<void(CClauseCollection&)> other;
        std::function<void(CClauseCollection&)> own;
        const char* collection;
        const char* clause; // a clause of the file afterwards, and its text
        const char* text;
    } cases[] = {
        {"own renames the group the other added to",
         [](CClauseCollection& c) { c.Rename(*c.NewClause(Node::Clause(1, 0)), QStringLiteral("Пеня")); },
         [](CClauseCollection& c) { c.Rename(Node::Group(1), QStringLiteral("Санкции")); },
         "+Общие(Предмет,Цена,Срок); Санкции(Штраф,Пеня); Пустая()", "Пеня", ""},
        {"own renames the clause whose text the other changed",
         [](CClauseCollection& c) { c.StoreText(Node::Clause(0, 1), QStringLiteral("200 руб.")); },
         [](CClauseCollection& c) { c.Rename(Node::Clause(0, 1), QStringLiteral("Стоимость")); },
         "+Общие(Предмет,Стоимость,Срок); Особые(Штраф); Пустая()", "Стоимость", "200 руб."},
        {"own moves and renames a clause the other changed",
         [](CClauseCollection& c) { c.StoreText(Node::Clause(1, 0), QStringLiteral("10% в день")); },
         [](CClauseCollection& c) {
             // The drop puts «Штраф» first in the empty group, so the rename has to address
             // Clause(2, 0). The other side's new text must then follow the clause into another
             // group and under another name at once.
             c.Drop(Node::Clause(1, 0), Node::Group(2));
             c.Rename(Node::Clause(2, 0), QStringLiteral("Неустойка"));
         },
         "+Общие(Предмет,Цена,Срок); Особые(); Пустая(Неустойка)", "Неустойка", "10% в день"},
        {"own renames the group in which the other renamed a clause",
         [](CClauseCollection& c) { c.Rename(Node::Clause(1, 0), QStringLiteral("Пеня")); },
         [](CClauseCollection& c) { c.Rename(Node::Group(1), QStringLiteral("Санкции")); },
         "+Общие(Предмет,Цена,Срок); Санкции(Пеня); Пустая()", "Пеня", ""},
        {"own renames the group and adds to it, the other renames a clause there",
         [](CClauseCollection& c) { c.Rename(Node::Clause(1, 0), QStringLiteral("Пеня")); },
         [](CClauseCollection& c) {
             c.Rename(Node::Group(1), QStringLiteral("Санкции"));
             // Renaming leaves positions alone, so Group(1) is still the group to add to. Adding
             // behind a clause does not set the flag of a closed group, unlike adding to the group
             // itself: the expected «Санкции» has no "+".
             c.Rename(*c.NewClause(Node::Clause(1, 0)), QStringLiteral("Неустойка"));
         },
         "+Общие(Предмет,Цена,Срок); Санкции(Пеня,Неустойка); Пустая()", "Пеня", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        Fixture own(QString::fromUtf8(kSample));
        CClauseCollection other;
        ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
        c.other(other);
        ASSERT_TRUE(other.Save());
        c.own(own.collection);
        // No reply is queued in this test. In each case the two sides change different things,
        // such as a name here and a text there, so both changes can be kept without asking.
        ASSERT_TRUE(own.collection.Save());
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
        EXPECT_EQ(ClauseText(reread, QString::fromUtf8(c.clause)),
                  QString::fromUtf8(c.text).isEmpty() ? ClauseText(other, QString::fromUtf8(c.clause))
                                                      : QString::fromUtf8(c.text));
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QStringLiteral(" | ")).toStdString();
        // Both sides' changes again, on top of the merged file: no question, nothing doubled.
        messages.Clear();
        // A third writer adds a clause to the merged file, and `own`, with no edit since its last
        // Save, saves again. The addition stands first in «Общие», with a comma after it; cutting
        // out "Вводный," must leave exactly the earlier result. A rename applied again from the
        // old starting state would show as a doubled group or clause.
        CClauseCollection third;
        ASSERT_EQ(third.Load(own.path), CClauseCollection::LoadState::Loaded);
        third.Rename(*third.NewClause(Node::Group(0)), QStringLiteral("Вводный"));
        ASSERT_TRUE(third.Save());
        ASSERT_TRUE(own.collection.Save());
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread).replace(QStringLiteral("Вводный,"), QString()), QString::fromUtf8(c.collection));
        EXPECT_TRUE(messages.Texts().isEmpty());
    }
}

// A group or clause the other program renamed is the same one under its new
// name: this side's changes to it go there, with no question and no second
// copy under the old name. Where both renamed it, the user says which name
// stays.
TEST(ClauseCollectionFile, RenamedByTheOtherProgramIsARename)
{
    using Edit = std::function<void(CClauseCollection&)>;
    // Neither of these two edits changes a position, so the longer cases that call them go on
    // using the sample's indices for their other steps.
    const Edit renameGroup = [](CClauseCollection& c) { c.Rename(Node::Group(1), QStringLiteral("Прочие")); };
    const Edit renameClause = [](CClauseCollection& c) { c.Rename(Node::Clause(0, 1), QStringLiteral("Стоимость")); };
    // When both sides renamed one item, the question uses this side's name for it: «Сумма» and not
    // «Стоимость», «Санкции» and not «Прочие». Yes then keeps this side's name and No the other's.
    // The text, which neither side touched, is the same after either answer.
    const struct Case {
        const char* name;
        Edit other;
        Edit own;
        std::optional<MsgReply> reply;
        const char* collection;
        const char* clause; // a clause of the file afterwards, and its text
        const char* text;
        const char* question;
    } cases[] = {
        {"own changed a clause of the group", renameGroup,
         [](CClauseCollection& c) { c.StoreText(Node::Clause(1, 0), QStringLiteral("5%")); }, std::nullopt,
         "+Общие(Предмет,Цена,Срок); Прочие(Штраф); Пустая()", "Штраф", "5%", nullptr},
        {"own added a clause to the group", renameGroup,
         [](CClauseCollection& c) { c.Rename(*c.NewClause(Node::Group(1)), QStringLiteral("Пеня")); }, std::nullopt,
         "+Общие(Предмет,Цена,Срок); +Прочие(Пеня,Штраф); Пустая()", "Штраф", "Текст Штраф", nullptr},
        {"own changed the clause's text", renameClause,
         [](CClauseCollection& c) { c.StoreText(Node::Clause(0, 1), QStringLiteral("100 руб.")); }, std::nullopt,
         "+Общие(Предмет,Стоимость,Срок); Особые(Штраф); Пустая()", "Стоимость", "100 руб.", nullptr},
        {"both renamed the clause, own name kept", renameClause,
         [](CClauseCollection& c) { c.Rename(Node::Clause(0, 1), QStringLiteral("Сумма")); }, MsgReply::Yes,
         "+Общие(Предмет,Сумма,Срок); Особые(Штраф); Пустая()", "Сумма", "Текст Цена",
         "Пункт \"Сумма\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?"},
        {"both renamed the group, the other's name kept", renameGroup,
         [](CClauseCollection& c) { c.Rename(Node::Group(1), QStringLiteral("Санкции")); }, MsgReply::No,
         "+Общие(Предмет,Цена,Срок); Прочие(Штраф); Пустая()", "Штраф", "Текст Штраф",
         "Группа пунктов \"Санкции\" была изменена другой программой, пока вы ее меняли. Сохранить ваш вариант?"},
        // The other side renamed the group and changed something in it too.
        {"other renamed the group and added a clause, own added one",
         [&](CClauseCollection& c) {
             renameGroup(c);
             // «Штраф» is as it was, so the group can be recognised under its new name. Both
             // additions then fit around it: this side's was put in front of «Штраф» and the
             // other's behind it, which gives «Неустойка,Штраф,Пеня».
             c.Rename(*c.NewClause(Node::Clause(1, 0)), QStringLiteral("Пеня"));
         },
         [](CClauseCollection& c) { c.Rename(*c.NewClause(Node::Group(1)), QStringLiteral("Неустойка")); },
         std::nullopt, "+Общие(Предмет,Цена,Срок); +Прочие(Неустойка,Штраф,Пеня); Пустая()", "Неустойка", "",
         nullptr},
        {"other renamed the group and a clause, own changed the clause's text",
         [&](CClauseCollection& c) {
             // Two renames lie between this side's edit and its place: the text stored in «Цена»
             // of «Общие» must arrive in «Стоимость» of «Главные». «Предмет» and «Срок» are
             // unchanged there and still tell which group it is.
             c.Rename(Node::Group(0), QStringLiteral("Главные"));
             renameClause(c);
         },
         [](CClauseCollection& c) { c.StoreText(Node::Clause(0, 1), QStringLiteral("100 руб.")); }, std::nullopt,
         "+Главные(Предмет,Стоимость,Срок); Особые(Штраф); Пустая()", "Стоимость", "100 руб.", nullptr},
        // Renamed there with its only clause changed: nothing it holds tells
        // it from a new group (a clause is not known by its name alone), so
        // what this side added to the group it knew is asked about under
        // that group's name; Yes keeps both.
        {"other renamed the group and changed a clause, own added one",
         [&](CClauseCollection& c) {
             renameGroup(c);
             // Afterwards two clauses are called «Штраф»: the other side's with "5%" in «Прочие»
             // and this side's in the kept «Особые». ClauseText returns the one of the earlier
             // group, which is why "5%" is expected.
             c.StoreText(Node::Clause(1, 0), QStringLiteral("5%"));
         },
         [](CClauseCollection& c) { c.Rename(*c.NewClause(Node::Clause(1, 0)), QStringLiteral("Пеня")); },
         MsgReply::Yes, "+Общие(Предмет,Цена,Срок); Прочие(Штраф); Особые(Штраф,Пеня); Пустая()", "Штраф", "5%",
         "Группа пунктов \"Особые\" была удалена другой программой, пока вы ее меняли. Сохранить ее?"},
        // Nothing of the group is left there to know it by: the other side's
        // group comes in whole as a new one, and this side's, unchanged, goes.
        {"other renamed the group and replaced its only clause, own renamed the group's clause",
         [&](CClauseCollection& c) {
             renameGroup(c);
             // «Штраф» goes before «Пеня» is added, so nothing the group held is left. The
             // addition goes through the group and opens it, hence the "+" of the expected
             // «Прочие». This side's edit is in another group, so its «Особые» may go without a
             // question.
             c.Delete(Node::Clause(1, 0));
             c.Rename(*c.NewClause(Node::Group(1)), QStringLiteral("Пеня"));
         },
         [](CClauseCollection& c) { c.Rename(Node::Clause(0, 0), QStringLiteral("Объект")); }, std::nullopt,
         "+Общие(Объект,Цена,Срок); +Прочие(Пеня); Пустая()", "Объект", "Текст Предмет", nullptr},
        // An empty group renamed there shares nothing with anything: it is a
        // deletion and an addition there, and what this side put into the
        // group it knew is asked about under that group's name.
        {"other renamed an empty group and added to it, own added to it",
         [](CClauseCollection& c) {
             // Adding through Group(2) opens the group on either side, so both «Разное» and
             // «Пустая» come out with "+". After Yes each has its own addition and neither takes
             // the other's clause.
             c.Rename(Node::Group(2), QStringLiteral("Разное"));
             c.Rename(*c.NewClause(Node::Group(2)), QStringLiteral("Адреса"));
         },
         [](CClauseCollection& c) { c.Rename(*c.NewClause(Node::Group(2)), QStringLiteral("Подписи")); },
         MsgReply::Yes, "+Общие(Предмет,Цена,Срок); Особые(Штраф); +Разное(Адреса); +Пустая(Подписи)", "Подписи", "",
         "Группа пунктов \"Пустая\" была удалена другой программой, пока вы ее меняли. Сохранить ее?"},
        // Renamed there with all its clauses renamed and changed: nothing
        // tells the new group from a new one, and this side's change is never
        // put into a clause it did not touch.
        {"other renamed the group and a clause and changed its text, own changed the text",
         [&](CClauseCollection& c) {
             renameGroup(c);
             c.Rename(Node::Clause(1, 0), QStringLiteral("Пеня"));
             c.StoreText(Node::Clause(1, 0), QStringLiteral("1% в день"));
         },
         [](CClauseCollection& c) { c.StoreText(Node::Clause(1, 0), QStringLiteral("5%")); }, MsgReply::Yes,
         "+Общие(Предмет,Цена,Срок); Прочие(Пеня); Особые(Штраф); Пустая()", "Штраф", "5%",
         "Группа пунктов \"Особые\" была удалена другой программой, пока вы ее меняли. Сохранить ее?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        Fixture own(QString::fromUtf8(kSample));
        CClauseCollection other;
        ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
        c.other(other);
        ASSERT_TRUE(other.Save());
        c.own(own.collection);
        if (c.reply)
            messages.QueueReply(*c.reply);
        ASSERT_TRUE(own.collection.Save());
        // The results are read from a fresh load and not from `own`, so they show what was written
        // to the file and not what the first collection holds in memory.
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
        EXPECT_EQ(ClauseText(reread, QString::fromUtf8(c.clause)), QString::fromUtf8(c.text));
        EXPECT_EQ(messages.Texts(), c.question ? QStringList{QString::fromUtf8(c.question)} : QStringList());
    }
}

// The other program deletes a clause (or a group) and adds another in its
// place while this side changes the deleted one: two changes there, not a
// rename. The question names the item this side changed; Yes keeps it beside
// the other program's new one, No leaves the new one alone; the new one
// keeps the other program's text either way.
TEST(ClauseCollectionFile, ADeletionAndAnAdditionInItsPlaceAreNoRename)
{
    using Edit = std::function<void(CClauseCollection&)>;
    // The place is a parameter, so this serves both an old group and one just made. Name and text
    // are wholly different from those of «Штраф»; a replacement that kept either could be taken
    // for a rename or a change of the old clause.
    const auto addPenalty = [](CClauseCollection& c, const Node& where) {
        const auto node = c.NewClause(where);
        c.Rename(*node, QStringLiteral("Пеня"));
        c.StoreText(*node, QStringLiteral("0,1% в день"));
    };
    // The new clause is the only one in «Особые» and has the very position that «Штраф» had.
    // Adding it opens the group on the other side, yet the expected file has «Особые» closed: the
    // open mark of a group that both sides hold stays as this side has it.
    const Edit replaceClause = [&](CClauseCollection& c) {
        c.Delete(Node::Clause(1, 0));
        addPenalty(c, Node::Group(1));
    };
    // NewGroup behind Group(0) gives Group(1), the place of the deleted «Особые», so by position
    // alone this would look like a rename. «Санкции» comes in as a new group and keeps the "+"
    // that the added clause gave it.
    const Edit replaceGroup = [&](CClauseCollection& c) {
        c.Delete(Node::Group(1));
        const Node group = c.NewGroup(Node::Group(0));
        c.Rename(group, QStringLiteral("Санкции"));
        addPenalty(c, group);
    };
    const Edit changeFine = [](CClauseCollection& c) { c.StoreText(Node::Clause(1, 0), QStringLiteral("5% от цены")); };
    const QString clauseQuestion =
        QStringLiteral("Пункт \"Штраф\" был удален другой программой, пока вы его меняли. Сохранить его?");
    const QString groupQuestion =
        QStringLiteral("Группа пунктов \"Особые\" была удалена другой программой, пока вы ее меняли. Сохранить ее?");
    // Where this side's version is kept, it comes behind the other side's new item: «Пеня,Штраф»
    // within the group, and «Санкции» before «Особые» among the groups.
    const struct Case {
        const char* name;
        Edit other;
        MsgReply reply;
        QString question;
        const char* collection;
        const char* fine; // the text of «Штраф» afterwards ("-": gone)
    } cases[] = {
        {"clause replaced, own kept", replaceClause, MsgReply::Yes, clauseQuestion,
         "+Общие(Предмет,Цена,Срок); Особые(Пеня,Штраф); Пустая()", "5% от цены"},
        {"clause replaced, deletion taken", replaceClause, MsgReply::No, clauseQuestion,
         "+Общие(Предмет,Цена,Срок); Особые(Пеня); Пустая()", "-"},
        {"group replaced, own kept", replaceGroup, MsgReply::Yes, groupQuestion,
         "+Общие(Предмет,Цена,Срок); +Санкции(Пеня); Особые(Штраф); Пустая()", "5% от цены"},
        {"group replaced, deletion taken", replaceGroup, MsgReply::No, groupQuestion,
         "+Общие(Предмет,Цена,Срок); +Санкции(Пеня); Пустая()", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        Fixture own(QString::fromUtf8(kSample));
        CClauseCollection other;
        ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
        c.other(other);
        ASSERT_TRUE(other.Save());
        changeFine(own.collection);
        messages.QueueReply(c.reply);
        ASSERT_TRUE(own.collection.Save());
        EXPECT_EQ(messages.Texts(), QStringList{c.question});
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
        EXPECT_EQ(ClauseText(reread, QStringLiteral("Штраф")), QString::fromUtf8(c.fine));
        EXPECT_EQ(ClauseText(reread, QStringLiteral("Пеня")), QStringLiteral("0,1% в день"));
    }
}

// The text of the clause of the group; "-" when either is not there.
QString ClauseTextIn(const CClauseCollection& collection, const QString& group, const QString& name)
{
    // Unlike in ClauseText, the group must match too, so «Штраф» of «Санкции» can be told from
    // «Штраф» of «Особые» when the file has both. Of namesakes within one group it gives the
    // first.
    for (int g = 0; g < collection.GroupCount(); ++g)
        for (int c = 0; g >= 0 && c < collection.ClauseCount(g); ++c)
            if (collection.Name(Node::Group(g)) == group && collection.Name(Node::Clause(g, c)) == name)
                return collection.Text(Node::Clause(g, c));
    return QStringLiteral("-");
}

// One merge of the clause collection: the other program's edit saved first,
// then this side's edit saved over it (the question answered as given).
using MergeEdit = std::function<void(CClauseCollection&)>;
// A row can also demand that a clause is gone from a place, such as «Срок» from «Общие» after a
// move, because "-" is what ClauseTextIn returns when it finds nothing.
struct MergeText {
    const char* group;
    const char* clause;
    const char* text; // "-": not there
};
// RunMerge queues an answer if `reply` is set and expects a question if `question` is not empty,
// so a case must give both or neither. `texts` may stay empty where the names and their order say
// enough.
struct MergeCase {
    const char* name;
    MergeEdit other;
    MergeEdit own;
    std::optional<MsgReply> reply; // the question asked, and its answer
    QString question;
    const char* collection; // the file afterwards
    std::vector<MergeText> texts;
};

// Runs the case on the sample and checks the question, the file read back and
// the texts named; `reread` is the file as read back.
void RunMerge(const MergeCase& c, Fixture& own, CClauseCollection& reread)
{
    // `own` must come freshly loaded and without edits; it keeps its merged state afterwards, so a
    // caller can save it once more. A fatal assertion leaves just this function, which is why the
    // callers look at HasFatalFailure() after the call and stop there.
    MessageRecorder messages;
    CClauseCollection other;
    ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
    c.other(other);
    ASSERT_TRUE(other.Save());
    c.own(own.collection);
    if (c.reply)
        messages.QueueReply(*c.reply);
    ASSERT_TRUE(own.collection.Save());
    EXPECT_EQ(messages.Texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
    ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
    EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
    for (const MergeText& t : c.texts)
        EXPECT_EQ(ClauseTextIn(reread, QString::fromUtf8(t.group), QString::fromUtf8(t.clause)),
                  QString::fromUtf8(t.text))
            << t.group << "/" << t.clause;
}

// A clause is the one it was by what it holds, not by a name it shares with
// one in a new group; a move by the other program is a move. Each case keeps
// both sides' work, asking where both changed one thing; writing again
// without a change keeps the file as it is (the other side's move stays).
TEST(ClauseCollectionFile, MovesAndNewClausesUnderOldNamesKeepBothSidesWork)
{
    using Edit = std::function<void(CClauseCollection&)>;
    const auto text = [](int group, int clause, const char* value) {
        return [=](CClauseCollection& c) { c.StoreText(Node::Clause(group, clause), QString::fromUtf8(value)); };
    };
    // The other side: «Особые» (with «Штраф») deleted, a new group «Санкции»
    // with a new «Штраф» of another text.
    const Edit fineInNewGroup = [](CClauseCollection& c) {
        c.Delete(Node::Group(1));
        const Node group = c.NewGroup(Node::Group(0));
        c.Rename(group, QStringLiteral("Санкции"));
        const auto clause = c.NewClause(group);
        c.Rename(*clause, QStringLiteral("Штраф"));
        c.StoreText(*clause, QStringLiteral("1% в день"));
    };
    // Dropped on a group, «Срок» becomes its first clause, hence «Особые(Срок,Штраф)». The drop
    // does not set the flag of «Особые», so the file still has the group closed.
    const Edit termIntoSpecial = [](CClauseCollection& c) { c.Drop(Node::Clause(0, 2), Node::Group(1)); };
    const Edit termFirst = [](CClauseCollection& c) { c.Drop(Node::Clause(0, 2), Node::Group(0)); };
    const Edit emptyFirst = [](CClauseCollection& c) {
        // A group dropped on another lands behind it, so reaching the front takes two drops.
        // «Пустая» onto «Общие» gives Общие, Пустая, Особые; then «Общие» onto «Пустая», now
        // Group(1), gives Пустая, Общие, Особые.
        c.Drop(Node::Group(2), Node::Group(0));
        c.Drop(Node::Group(0), Node::Group(1));
    };
    // Both sides use this, once with different texts and once with the same one. Group, place and
    // name are equal either way, so the text decides: different texts make two clauses «Пеня»,
    // equal ones make a single clause.
    const auto addPenalty = [](const char* value) {
        return [=](CClauseCollection& c) {
            const auto clause = c.NewClause(Node::Group(1));
            c.Rename(*clause, QStringLiteral("Пеня"));
            c.StoreText(*clause, QString::fromUtf8(value));
        };
    };
    const QString groupQuestion =
        QStringLiteral("Группа пунктов \"Особые\" была удалена другой программой, пока вы ее меняли. Сохранить ее?");
    // Place and content are merged separately. A move there and a new text or name here both take
    // effect, and a clause moved there but deleted here stays in its new group. Where both sides
    // reorder one group, this side's order is kept unasked: «Предмет» dropped on «Срок» gives
    // «Цена,Срок,Предмет», although the other side had put «Срок» first.
    const MergeCase cases[] = {
        {"other replaces the group with a new one holding a clause of the old name, own changes that clause, kept",
         fineInNewGroup, text(1, 0, "5% от цены"), MsgReply::Yes, groupQuestion,
         "+Общие(Предмет,Цена,Срок); +Санкции(Штраф); Особые(Штраф); Пустая()",
         {{"Санкции", "Штраф", "1% в день"}, {"Особые", "Штраф", "5% от цены"}}},
        {"the same, the deletion taken", fineInNewGroup, text(1, 0, "5% от цены"), MsgReply::No, groupQuestion,
         "+Общие(Предмет,Цена,Срок); +Санкции(Штраф); Пустая()",
         {{"Санкции", "Штраф", "1% в день"}, {"Особые", "Штраф", "-"}}},
        {"other moves a clause to another group, own changes its text", termIntoSpecial, text(0, 2, "30 дней"),
         std::nullopt, QString(), "+Общие(Предмет,Цена); Особые(Срок,Штраф); Пустая()",
         {{"Особые", "Срок", "30 дней"}, {"Общие", "Срок", "-"}}},
        {"other moves a clause to another group, own renames it", termIntoSpecial,
         [](CClauseCollection& c) { c.Rename(Node::Clause(0, 2), QStringLiteral("Сроки")); }, std::nullopt,
         QString(), "+Общие(Предмет,Цена); Особые(Сроки,Штраф); Пустая()", {{"Особые", "Сроки", "Текст Срок"}}},
        {"other moves a clause to another group, own deletes it", termIntoSpecial,
         [](CClauseCollection& c) { c.Delete(Node::Clause(0, 2)); }, std::nullopt, QString(),
         "+Общие(Предмет,Цена); Особые(Срок,Штраф); Пустая()", {{"Особые", "Срок", "Текст Срок"}}},
        {"other moves a clause within its group, own changes another", termFirst, text(0, 1, "100 руб."),
         std::nullopt, QString(), "+Общие(Срок,Предмет,Цена); Особые(Штраф); Пустая()",
         {{"Общие", "Цена", "100 руб."}}},
        {"other moves a clause within its group, own changes it", termFirst, text(0, 2, "30 дней"), std::nullopt,
         QString(), "+Общие(Срок,Предмет,Цена); Особые(Штраф); Пустая()", {{"Общие", "Срок", "30 дней"}}},
        {"other moves groups, own changes a clause", emptyFirst, text(1, 0, "5% от цены"), std::nullopt, QString(),
         "Пустая(); +Общие(Предмет,Цена,Срок); Особые(Штраф)", {{"Особые", "Штраф", "5% от цены"}}},
        {"both reorder one group: this side's order stays", termFirst,
         [](CClauseCollection& c) { c.Drop(Node::Clause(0, 0), Node::Clause(0, 2)); }, std::nullopt, QString(),
         "+Общие(Цена,Срок,Предмет); Особые(Штраф); Пустая()", {}},
        {"other renames a clause, own changes its text",
         [](CClauseCollection& c) { c.Rename(Node::Clause(0, 1), QStringLiteral("Стоимость")); },
         text(0, 1, "100 руб."), std::nullopt, QString(), "+Общие(Предмет,Стоимость,Срок); Особые(Штраф); Пустая()",
         {{"Общие", "Стоимость", "100 руб."}}},
        {"other deletes a clause, own changes its text", [](CClauseCollection& c) { c.Delete(Node::Clause(1, 0)); },
         text(1, 0, "5% от цены"), MsgReply::Yes,
         QStringLiteral("Пункт \"Штраф\" был удален другой программой, пока вы его меняли. Сохранить его?"),
         "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()", {{"Особые", "Штраф", "5% от цены"}}},
        {"both add a clause of one name and other texts: two clauses", addPenalty("1% в день"),
         addPenalty("0,5% в день"), std::nullopt, QString(), "+Общие(Предмет,Цена,Срок); +Особые(Пеня,Пеня,Штраф); Пустая()",
         {}},
        {"both add one clause with the same texts: one clause", addPenalty("1% в день"), addPenalty("1% в день"),
         std::nullopt, QString(), "+Общие(Предмет,Цена,Срок); +Особые(Пеня,Штраф); Пустая()",
         {{"Особые", "Пеня", "1% в день"}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture own(QString::fromUtf8(kSample));
        CClauseCollection reread;
        RunMerge(c, own, reread);
        if (testing::Test::HasFatalFailure())
            return;
        // Describe prints «Пеня,Пеня» for this case, which cannot show whether both texts
        // survived, so they are looked up here in either order. The case is found by the start of
        // its name: if it is renamed in the table, this check no longer runs.
        if (QString::fromUtf8(c.name).startsWith(QStringLiteral("both add a clause of one name"))) {
            QStringList penalties;
            for (int i = 0; i < reread.ClauseCount(1); ++i)
                penalties << reread.Text(Node::Clause(1, i));
            EXPECT_TRUE(penalties.contains(QStringLiteral("1% в день")) && penalties.contains(QStringLiteral("0,5% в день")))
                << penalties.join(u'|').toStdString();
        }
        // Written again after another change here, the other side's moves stay.
        const QString before = Describe(reread);
        // Describe does not print the text of a group, so this is a real change to save that
        // leaves the expected string as it was. A difference from `before` would come from the
        // merge itself, for example from this side's older order being written over the other
        // side's move.
        own.collection.StoreText(Node::Group(0), QStringLiteral("заметка"));
        ASSERT_TRUE(own.collection.Save());
        CClauseCollection again;
        ASSERT_EQ(again.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(again), before);
    }
}

// The neighbours of moves, renames and deletions: both sides acting on one
// clause or group. Each keeps both sides' work or asks, and the answer decides
// which side's work stays; nothing disappears without a question.
TEST(ClauseCollectionFile, BothSidesActingOnOneClauseOrGroupLoseNothingUnasked)
{
    using Edit = std::function<void(CClauseCollection&)>;
    const auto text = [](int group, int clause, const char* value) {
        return [=](CClauseCollection& c) { c.StoreText(Node::Clause(group, clause), QString::fromUtf8(value)); };
    };
    // The inner check makes sure that the drop really moves something; an edit without effect
    // would leave the case testing nothing. The nodes are captured by copy, as the edit runs after
    // this helper has returned.
    const auto drop = [](Node dragged, Node target) {
        return [=](CClauseCollection& c) { ASSERT_TRUE(c.Drop(dragged, target).changed); };
    };
    const auto renameGroup = [](int group, const char* name) {
        return [=](CClauseCollection& c) { c.Rename(Node::Group(group), QString::fromUtf8(name)); };
    };
    // «Штраф» goes with its group, unless one side has carried it out. In the cases that pair this
    // edit with a move, the clause survives in «Общие» while the group goes, whichever side did
    // which.
    const Edit deleteSpecial = [](CClauseCollection& c) { ASSERT_TRUE(c.Delete(Node::Group(1))); };
    // This fills in the group questions as well. The name is the one this side has for the item:
    // «Особые» when the other side renamed the group, «Санкции» when this side did.
    const auto clauseQuestion = [](const char* what, const char* name) {
        return QString::fromUtf8(what).arg(QString::fromUtf8(name));
    };
    const char* const changedBoth = "Пункт \"%1\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?";
    const char* const groupDeletedThere =
        "Группа пунктов \"%1\" была удалена другой программой, пока вы ее меняли. Сохранить ее?";
    const char* const groupChangedThere =
        "Группа пунктов \"%1\" была изменена другой программой, а вы ее удалили. Удалить ее?";
    // Where both sides moved one clause, this side's place is kept and nothing is asked, since no
    // name or text is at stake. Two new texts, or a change against a deletion, do ask. A group
    // that this side deleted and the other renamed comes back, if kept, under the other's name
    // «Санкции», because this side has no version of it left.
    const MergeCase cases[] = {
        {"both move one clause into one group", drop(Node::Clause(0, 2), Node::Group(1)),
         drop(Node::Clause(0, 2), Node::Group(1)), std::nullopt, QString(),
         "+Общие(Предмет,Цена); Особые(Срок,Штраф); Пустая()", {{"Особые", "Срок", "Текст Срок"}}},
        {"both move one clause, into other groups: this side's move stays", drop(Node::Clause(0, 2), Node::Group(1)),
         drop(Node::Clause(0, 2), Node::Group(2)), std::nullopt, QString(),
         "+Общие(Предмет,Цена); Особые(Штраф); Пустая(Срок)", {{"Пустая", "Срок", "Текст Срок"}}},
        {"other moves a clause out of a group this side deleted", drop(Node::Clause(1, 0), Node::Group(0)),
         deleteSpecial, std::nullopt, QString(), "+Общие(Штраф,Предмет,Цена,Срок); Пустая()",
         {{"Общие", "Штраф", "Текст Штраф"}}},
        {"this side moves a clause out of a group the other deleted", deleteSpecial,
         drop(Node::Clause(1, 0), Node::Group(0)), std::nullopt, QString(),
         "+Общие(Штраф,Предмет,Цена,Срок); Пустая()", {{"Общие", "Штраф", "Текст Штраф"}}},
        {"other renames a group this side deleted, deletion kept", renameGroup(1, "Санкции"), deleteSpecial,
         MsgReply::Yes, clauseQuestion(groupChangedThere, "Особые"), "+Общие(Предмет,Цена,Срок); Пустая()", {}},
        {"other renames a group this side deleted, the group kept", renameGroup(1, "Санкции"), deleteSpecial,
         MsgReply::No, clauseQuestion(groupChangedThere, "Особые"), "+Общие(Предмет,Цена,Срок); Санкции(Штраф); Пустая()",
         {{"Санкции", "Штраф", "Текст Штраф"}}},
        {"this side renames a group the other deleted, kept", deleteSpecial, renameGroup(1, "Санкции"),
         MsgReply::Yes, clauseQuestion(groupDeletedThere, "Санкции"),
         "+Общие(Предмет,Цена,Срок); Санкции(Штраф); Пустая()", {{"Санкции", "Штраф", "Текст Штраф"}}},
        {"this side renames a group the other deleted, deletion taken", deleteSpecial, renameGroup(1, "Санкции"),
         MsgReply::No, clauseQuestion(groupDeletedThere, "Санкции"), "+Общие(Предмет,Цена,Срок); Пустая()", {}},
        {"both change one clause's text, this side's kept", text(1, 0, "1% в день"), text(1, 0, "5% от цены"),
         MsgReply::Yes, clauseQuestion(changedBoth, "Штраф"), "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()",
         {{"Особые", "Штраф", "5% от цены"}}},
        {"both change one clause's text, the other's kept", text(1, 0, "1% в день"), text(1, 0, "5% от цены"),
         MsgReply::No, clauseQuestion(changedBoth, "Штраф"), "+Общие(Предмет,Цена,Срок); Особые(Штраф); Пустая()",
         {{"Особые", "Штраф", "1% в день"}}},
        {"other changes a clause's text, this side moves it", text(0, 2, "30 дней"),
         drop(Node::Clause(0, 2), Node::Group(1)), std::nullopt, QString(),
         "+Общие(Предмет,Цена); Особые(Срок,Штраф); Пустая()", {{"Особые", "Срок", "30 дней"}}},
        {"both move one clause within its group to other places: this side's order stays",
         drop(Node::Clause(0, 2), Node::Group(0)), drop(Node::Clause(0, 0), Node::Clause(0, 2)), std::nullopt,
         QString(), "+Общие(Цена,Срок,Предмет); Особые(Штраф); Пустая()", {}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture own(QString::fromUtf8(kSample));
        CClauseCollection reread;
        RunMerge(c, own, reread);
        if (testing::Test::HasFatalFailure())
            return;
        // Written again without another change, the file stays as it is.
        const QByteArray written = testenv::ReadFileBytes(own.path);
        // Bytes are stricter than Describe, since texts count too. The case's answer was used up
        // in RunMerge and none is queued now, so the merge must already be settled.
        ASSERT_TRUE(own.collection.Save());
        EXPECT_EQ(testenv::ReadFileBytes(own.path), written);
    }
}

// A large collection merges in time that grows with its size, not with its
// square: 2,000 clauses, the other side moving, changing and adding a few
// hundred, this side changing others.
TEST(ClauseCollectionFile, ALargeCollectionMergesQuickly)
{
    QStringList groups;
    for (int g = 0; g < 20; ++g) {
        QStringList clauses;
        for (int c = 0; c < 100; ++c)
            clauses << QStringLiteral("П%1_%2").arg(g).arg(c);
        groups << QStringLiteral("Группа%1(%2)").arg(g).arg(clauses.join(QLatin1Char(',')));
    }
    Fixture own(groups.join(QStringLiteral("; ")));
    CClauseCollection other;
    ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
    // The other side: 300 clauses moved to the next group, 200 texts changed, 100 added.
    for (int i = 0; i < 300; ++i) {
        const int g = i % 20;
        ASSERT_TRUE(other.Drop(Node::Clause(g, 0), Node::Group((g + 1) % 20)).changed);
    }
    // i % 20 walks through the groups and i / 20 runs from 0 to 9, so clauses 50 to 59 of every
    // group get a new text. This side's loop further down takes clauses 20 to 29. The ranges do
    // not meet, so no text is changed by both sides and the merge must ask nothing.
    for (int i = 0; i < 200; ++i)
        other.StoreText(Node::Clause(i % 20, 50 + i / 20), QStringLiteral("их текст %1").arg(i));
    for (int i = 0; i < 100; ++i) {
        // Five clauses go to the head of each group, 100 over 20 groups. They are added after the
        // texts are changed, because added earlier they would shift the clauses that the positions
        // 50 to 59 stand for.
        const auto clause = other.NewClause(Node::Group(i % 20));
        other.Rename(*clause, QStringLiteral("Новый%1").arg(i));
    }
    ASSERT_TRUE(other.Save());
    // This side: 200 other texts changed.
    for (int i = 0; i < 200; ++i)
        own.collection.StoreText(Node::Clause(i % 20, 20 + i / 20), QStringLiteral("мой текст %1").arg(i));
    MessageRecorder messages;
    // The clock runs over Save alone, merge and writing together, and leaves out the setup. It
    // measures elapsed time, so other load on the machine counts against the limit too.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(own.collection.Save());
    const qint64 elapsed = timer.elapsed();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    EXPECT_LT(elapsed, 1000) << "ms for the merge of 2,000 clauses";
    CClauseCollection reread;
    ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
    // startsWith gives a bool that adds 0 or 1. Expected are 2,000 + 100 clauses and 200 texts
    // from each side: a clause merged twice would raise the first count, and a change lost by
    // either side would lower one of the others.
    int clauses = 0, theirTexts = 0, ownTexts = 0;
    for (int g = 0; g < reread.GroupCount(); ++g) {
        clauses += reread.ClauseCount(g);
        for (int c = 0; c < reread.ClauseCount(g); ++c) {
            const QString t = reread.Text(Node::Clause(g, c));
            theirTexts += t.startsWith(QStringLiteral("их текст"));
            ownTexts += t.startsWith(QStringLiteral("мой текст"));
        }
    }
    EXPECT_EQ(clauses, 2100);
    EXPECT_EQ(theirTexts, 200);
    EXPECT_EQ(ownTexts, 200);
}

// A clause the other program writes while a question of the merge is open is
// taken in before the file is written; the question is not asked again.
TEST(ClauseCollectionFile, WhatIsWrittenWhileAQuestionIsOpenIsKept)
{
    Fixture own(QString::fromUtf8(kSample));
    CClauseCollection other;
    ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
    other.StoreText(Node::Clause(0, 1), QStringLiteral("200 руб."));
    ASSERT_TRUE(other.Save());
    own.collection.StoreText(Node::Clause(0, 1), QStringLiteral("100 руб."));

    QStringList asked;
    // The handler runs inside own.collection.Save(), when the merge has found the conflict and the
    // file is not yet written. It answers the question and, before returning, saves to the same
    // file as a third writer, so the file is then newer than the one the question was about.
    const MessageHandler previous = SetMessageHandler([&](const MessageRequest& request) {
        asked << request.text;
        // While the question is open the other program adds a clause.
        CClauseCollection meanwhile;
        EXPECT_EQ(meanwhile.Load(own.path), CClauseCollection::LoadState::Loaded);
        meanwhile.Rename(*meanwhile.NewClause(Node::Clause(1, 0)), QStringLiteral("Пеня"));
        EXPECT_TRUE(meanwhile.Save());
        return MsgReply::Yes;
    });
    const bool saved = own.collection.Save();
    // The former handler is put back before an ASSERT can leave the test, since the lambda refers
    // to local variables and must not stay installed once they are gone. For that reason the
    // result of Save is kept in `saved` and checked afterwards.
    SetMessageHandler(previous);
    ASSERT_TRUE(saved);
    // A single entry shows that the answer is used again when the newer file is taken in. Had the
    // question come twice, the handler would also have added a second «Пеня».
    EXPECT_EQ(asked, QStringList{QStringLiteral(
                         "Пункт \"Цена\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?")});
    CClauseCollection reread;
    ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
    EXPECT_EQ(Describe(reread), QStringLiteral("+Общие(Предмет,Цена,Срок); Особые(Штраф,Пеня); Пустая()"));
    EXPECT_EQ(ClauseText(reread, QStringLiteral("Цена")), QStringLiteral("100 руб."));
}

// A file that another user's program made unreadable after the collection was
// read (mode 0200, then 000) is told of and never written over; the
// collection keeps what the dialog shows.
TEST(ClauseCollectionFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const QString folder = testenv::MakeSharedFolder(QStringLiteral("clauses"));
    const QString path = folder + QStringLiteral("clauses.lst");
    const QByteArray before = Stored(QString::fromUtf8(kSample));
    // The lambda runs in a separate process without reading rights, so it makes no assertions of
    // its own. It collects its results as strings, joined by a separator character, and the parent
    // splits and compares them.
    const testenv::ChildRun run = testenv::RunWithoutReadingRights([&] {
        QStringList out;
        MessageRecorder messages;
        testenv::WriteFileBytes(path, before);
        CClauseCollection collection;
        out << QString::number(int(collection.Load(path)));
        // Another user's program takes the reading right away (mode 0200, then 000).
        for (const QFileDevice::Permissions mode : {QFileDevice::Permissions(QFileDevice::WriteOwner), QFileDevice::Permissions()}) {
            QFile::setPermissions(path, mode);
            // The loop keeps one collection, so a refused Save leaves the new clause in memory and
            // the second pass adds another: «Залог,Штраф», then «Залог,Залог,Штраф». In the first
            // mode the owner may still write the file, so a Save that did not care about the
            // failed reading could go through.
            collection.Rename(*collection.NewClause(Node::Group(1)), QStringLiteral("Залог"));
            out << (collection.Save() ? QStringLiteral("saved") : QStringLiteral("refused")) << Describe(collection);
        }
        out << messages.Texts();
        // Reading is given back, to other users as well, because the parent reads the file's bytes
        // at the end and may run under another account.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        return out.join(QChar(0x1f)).toUtf8();
    });
    // Code 3 means that such a process could not be run here, which says nothing about the
    // collection, so the test is skipped and not failed.
    if (run.code == 3)
        GTEST_SKIP() << "this test program cannot run a process without reading rights";
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList out = QString::fromUtf8(run.out).split(QChar(0x1f));
    const QString message = QStringLiteral("Не удалось прочитать файл \"") + path + QStringLiteral("\".");
    // Seven fields in a fixed order: the state from Load, then the outcome and the collection for
    // each of the two modes, then the messages. Two equal messages mean that each refused Save
    // reported once and the successful Load said nothing.
    EXPECT_EQ(out, (QStringList{QString::number(int(CClauseCollection::LoadState::Loaded)), QStringLiteral("refused"),
                                QStringLiteral("+Общие(Предмет,Цена,Срок); +Особые(Залог,Штраф); Пустая()"),
                                QStringLiteral("refused"),
                                QStringLiteral("+Общие(Предмет,Цена,Срок); +Особые(Залог,Залог,Штраф); Пустая()"),
                                message, message}));
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
}

// Clauses of one name are told apart by what they hold, never as "the n-th
// of a name": «Общие» holds two «Пункт» (X, then Y). Deleted there is told
// from changed there, a clause neither side touched always stays, and a
// clause the other side moved and changed is one clause, asked about as
// changed by both.
TEST(ClauseCollectionFile, ClausesOfOneNameAreToldApartByWhatTheyHold)
{
    using Edit = std::function<void(CClauseCollection&)>;
    const auto text = [](int group, int clause, const char* value) {
        return [=](CClauseCollection& c) { c.StoreText(Node::Clause(group, clause), QString::fromUtf8(value)); };
    };
    const auto remove = [](int group, int clause) {
        return [=](CClauseCollection& c) { ASSERT_TRUE(c.Delete(Node::Clause(group, clause))); };
    };
    const Edit termMovedAndChanged = [](CClauseCollection& c) {
        // The drop makes «Срок» the first clause of «Особые», so its new text goes to Clause(1,
        // 0). Group and text both differ now from what this side loaded and the name is all that
        // links the two, yet the merge must see one clause.
        ASSERT_TRUE(c.Drop(Node::Clause(0, 2), Node::Group(1)).changed);
        c.StoreText(Node::Clause(1, 0), QStringLiteral("30 дней"));
    };
    const QString deletedThere =
        QStringLiteral("Пункт \"Пункт\" был удален другой программой, пока вы его меняли. Сохранить его?");
    const QString changedBoth =
        QStringLiteral("Пункт \"Срок\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?");
    // Take X deleted there and Y changed to Y2 here: the file then has one «Пункт», holding Y.
    // Counted by position it would pass for the first one, X, with a new text, and Y would look
    // deleted. By content it is Y, unchanged there, so Y2 goes in without a question and X stays
    // deleted.
    const struct Case {
        const char* name;
        Edit other;
        Edit own;
        std::optional<MsgReply> reply;
        QString question;
        const char* collection;
        QStringList common;  // the texts of «Общие», in order
        QStringList special; // the texts of «Особые», in order
    } cases[] = {
        {"other deletes X, own changes X, kept", remove(0, 0), text(0, 0, "X2"), MsgReply::Yes, deletedThere,
         "+Общие(Пункт,Пункт,Срок); Особые(Штраф); Пустая()", {"X2", "Y", "Текст Срок"}, {"Текст Штраф"}},
        {"other deletes X, own changes X, deletion taken", remove(0, 0), text(0, 0, "X2"), MsgReply::No,
         deletedThere, "+Общие(Пункт,Срок); Особые(Штраф); Пустая()", {"Y", "Текст Срок"}, {"Текст Штраф"}},
        {"other deletes Y, own changes X", remove(0, 1), text(0, 0, "X2"), std::nullopt, QString(),
         "+Общие(Пункт,Срок); Особые(Штраф); Пустая()", {"X2", "Текст Срок"}, {"Текст Штраф"}},
        {"other deletes X, own changes Y", remove(0, 0), text(0, 1, "Y2"), std::nullopt, QString(),
         "+Общие(Пункт,Срок); Особые(Штраф); Пустая()", {"Y2", "Текст Срок"}, {"Текст Штраф"}},
        {"other changes Y, own changes X", text(0, 1, "Y2"), text(0, 0, "X2"), std::nullopt, QString(),
         "+Общие(Пункт,Пункт,Срок); Особые(Штраф); Пустая()", {"X2", "Y2", "Текст Срок"}, {"Текст Штраф"}},
        {"other moves and changes a clause, own changes it, own kept", termMovedAndChanged,
         text(0, 2, "10 дней"), MsgReply::Yes, changedBoth, "+Общие(Пункт,Пункт); Особые(Срок,Штраф); Пустая()",
         {"X", "Y"}, {"10 дней", "Текст Штраф"}},
        {"other moves and changes a clause, own changes it, the other's kept", termMovedAndChanged,
         text(0, 2, "10 дней"), MsgReply::No, changedBoth, "+Общие(Пункт,Пункт); Особые(Срок,Штраф); Пустая()",
         {"X", "Y"}, {"30 дней", "Текст Штраф"}},
        {"other moves and changes a clause, own leaves it", termMovedAndChanged, text(1, 0, "5% от цены"),
         std::nullopt, QString(), "+Общие(Пункт,Пункт); Особые(Срок,Штраф); Пустая()", {"X", "Y"},
         {"30 дней", "5% от цены"}},
    };
    // Describe prints both clauses as «Пункт», so it takes the texts in order to show which of
    // them was kept, changed or deleted.
    auto textsOf = [](const CClauseCollection& c, int group) {
        QStringList texts;
        for (int i = 0; i < c.ClauseCount(group); ++i)
            texts << c.Text(Node::Clause(group, i));
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        Fixture own(QString::fromUtf8(kSample));
        // «Предмет» and «Цена» become two «Пункт» of other texts.
        for (const auto& [clause, value] : {std::pair{0, "X"}, std::pair{1, "Y"}}) {
            // Two clauses written as «Пункт» in the sample would both get "Текст Пункт" from Build
            // and could not be told apart, so the names and texts are set here.
            own.collection.Rename(Node::Clause(0, clause), QStringLiteral("Пункт"));
            own.collection.StoreText(Node::Clause(0, clause), QString::fromUtf8(value));
        }
        // Saving makes the namesakes part of the state that both sides start from. Left unsaved,
        // the renames would count as this side's changes in the merge that follows.
        ASSERT_TRUE(own.collection.Save());
        CClauseCollection other;
        ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
        c.other(other);
        ASSERT_TRUE(other.Save());
        c.own(own.collection);
        if (c.reply)
            messages.QueueReply(*c.reply);
        ASSERT_TRUE(own.collection.Save());
        EXPECT_EQ(messages.Texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
        EXPECT_EQ(textsOf(reread, 0), c.common);
        EXPECT_EQ(textsOf(reread, 1), c.special);
    }
}

// Namesakes, renames with the texts kept, deletions, moves: two clauses
// «Пункт» (X, Y) in «Общие», two groups «Раздел» in another collection. A
// clause renamed with its texts is the same clause, never its namesake left
// behind; a namesake is the one nearest in its texts. Each case keeps both
// sides' work: a question only where both sides changed one clause (or one
// side deleted what the other changed), never a false "deleted".
TEST(ClauseCollectionFile, NamesakesRenamesAndDeletionsArePairedByWhatTheyHold)
{
    using Edit = std::function<void(CClauseCollection&)>;
    // The changed versions stay within a word or two of their source: yOther has "двадцати" for
    // "десяти", yOwn adds "рабочих", xOwn has "трех" for "пяти" and xOther differs at the end. x
    // and y are much further apart, so nearness can decide which namesake a changed clause was.
    // Other test texts should keep that distance.
    const QString x = QStringLiteral("Оплата в течение пяти банковских дней после подписания акта");
    const QString y = QStringLiteral("Поставка товара в течение десяти дней со дня оплаты");
    const QString yOther = QStringLiteral("Поставка товара в течение двадцати дней со дня оплаты");
    const QString yOwn = QStringLiteral("Поставка товара в течение десяти рабочих дней со дня оплаты");
    const QString xOwn = QStringLiteral("Оплата в течение трех банковских дней после подписания акта");
    const QString xOther = QStringLiteral("Оплата в течение пяти банковских дней после приемки товара");
    const auto text = [](int group, int clause, const QString& value) {
        return [=](CClauseCollection& c) { c.StoreText(Node::Clause(group, clause), value); };
    };
    // The second edit counts its positions after the first has taken effect, and the indices in
    // the table below are written for that.
    const auto both = [](Edit first, Edit second) {
        return [=](CClauseCollection& c) {
            first(c);
            second(c);
        };
    };
    const Edit renameX = [](CClauseCollection& c) { c.Rename(Node::Clause(0, 0), QStringLiteral("Оплата")); };
    // With X gone, Y is Clause(0, 0), so both(deleteX, text(0, 0, yOther)) deletes X and rewrites
    // Y.
    const Edit deleteX = [](CClauseCollection& c) { ASSERT_TRUE(c.Delete(Node::Clause(0, 0))); };
    const Edit moveY = [](CClauseCollection& c) { ASSERT_TRUE(c.Drop(Node::Clause(0, 1), Node::Group(1)).changed); };
    // X, then Y (then first), put first in «Особые».
    const Edit moveX = [](CClauseCollection& c) { ASSERT_TRUE(c.Drop(Node::Clause(0, 0), Node::Group(1)).changed); };
    // Run a second time, the same edit takes Y, which has moved up to Clause(0, 0), and puts it in
    // front of X. «Особые» is then Y, X, «Штраф», so yOther goes to Clause(1, 0) and xOther to
    // Clause(1, 1).
    const Edit moveXAgain = moveX;
    // X dropped on Y comes right behind it, so Y is first and is rewritten as Clause(0, 0). Paired
    // by position, the new text of Y would pass for a change of X, and this side's change of X
    // would raise a false question.
    const Edit swap = [](CClauseCollection& c) { ASSERT_TRUE(c.Drop(Node::Clause(0, 0), Node::Clause(0, 1)).changed); };
    // Two clauses «Пеня» put first in «Особые», one after the other.
    const auto addTwo = [](const char* first, const char* second) {
        // Each clause goes to the head of the group, so the value added last stands first:
        // addTwo("1% в день", "2% в день") leaves 2%, 1%. The two sides pass the values in
        // opposite orders, yet equal names and texts must give two clauses and not four. The file
        // has them in the other side's order.
        return [=](CClauseCollection& c) {
            for (const char* value : {first, second}) {
                const auto clause = c.NewClause(Node::Group(1));
                c.Rename(*clause, QStringLiteral("Пеня"));
                c.StoreText(*clause, QString::fromUtf8(value));
            }
        };
    };
    const QString changedBoth =
        QStringLiteral("Пункт \"Пункт\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?");
    const QString deletedThere =
        QStringLiteral("Пункт \"Пункт\" был удален другой программой, пока вы его меняли. Сохранить его?");
    const QString changedDeletedHere =
        QStringLiteral("Пункт \"Пункт\" был изменен другой программой, а вы его удалили. Удалить его?");
    const QString term = QStringLiteral("Текст Срок"), fine = QStringLiteral("Текст Штраф");
    // In the rows where X becomes «Оплата» with its text kept, the one «Пункт» left there is Y.
    // Matching by name first would tie X to it and leave Y without a partner, which gives a false
    // "deleted". With X known by its text, a question comes up in these rows just where both sides
    // rewrote Y.
    const struct Case {
        const char* name;
        Edit other;
        Edit own;
        std::optional<MsgReply> reply;
        QString question;
        const char* collection;
        QStringList common;  // the texts of «Общие», in order
        QStringList special; // the texts of «Особые», in order
    } cases[] = {
        {"other renames X with its texts and rewrites Y, own changes Y, own kept", both(renameX, text(0, 1, yOther)),
         text(0, 1, yOwn), MsgReply::Yes, changedBoth, "+Общие(Оплата,Пункт,Срок); Особые(Штраф); Пустая()",
         {x, yOwn, term}, {fine}},
        {"the same, the other's kept", both(renameX, text(0, 1, yOther)), text(0, 1, yOwn), MsgReply::No,
         changedBoth, "+Общие(Оплата,Пункт,Срок); Особые(Штраф); Пустая()", {x, yOther, term}, {fine}},
        {"other renames X with its texts, own changes Y", renameX, text(0, 1, yOwn), std::nullopt, QString(),
         "+Общие(Оплата,Пункт,Срок); Особые(Штраф); Пустая()", {x, yOwn, term}, {fine}},
        {"other renames X with its texts, own changes X", renameX, text(0, 0, xOwn), std::nullopt, QString(),
         "+Общие(Оплата,Пункт,Срок); Особые(Штраф); Пустая()", {xOwn, y, term}, {fine}},
        {"other renames X with its texts, own deletes Y", renameX, [](CClauseCollection& c) { c.Delete(Node::Clause(0, 1)); },
         std::nullopt, QString(), "+Общие(Оплата,Срок); Особые(Штраф); Пустая()", {x, term}, {fine}},
        {"other deletes X and changes Y", both(deleteX, text(0, 0, yOther)), [](CClauseCollection&) {},
         std::nullopt, QString(), "+Общие(Пункт,Срок); Особые(Штраф); Пустая()", {yOther, term}, {fine}},
        {"other deletes X and changes Y, own changes Y, own kept", both(deleteX, text(0, 0, yOther)),
         text(0, 1, yOwn), MsgReply::Yes, changedBoth, "+Общие(Пункт,Срок); Особые(Штраф); Пустая()",
         {yOwn, term}, {fine}},
        {"other deletes X and changes Y, own changes X, kept", both(deleteX, text(0, 0, yOther)), text(0, 0, xOwn),
         MsgReply::Yes, deletedThere, "+Общие(Пункт,Пункт,Срок); Особые(Штраф); Пустая()", {xOwn, yOther, term},
         {fine}},
        {"other deletes X and changes Y, own changes X, deletion taken", both(deleteX, text(0, 0, yOther)),
         text(0, 0, xOwn), MsgReply::No, deletedThere, "+Общие(Пункт,Срок); Особые(Штраф); Пустая()",
         {yOther, term}, {fine}},
        {"other changes Y, own deletes X", text(0, 1, yOther), deleteX, std::nullopt, QString(),
         "+Общие(Пункт,Срок); Особые(Штраф); Пустая()", {yOther, term}, {fine}},
        {"other changes Y, own deletes Y, deletion kept", text(0, 1, yOther),
         [](CClauseCollection& c) { c.Delete(Node::Clause(0, 1)); }, MsgReply::Yes, changedDeletedHere,
         "+Общие(Пункт,Срок); Особые(Штраф); Пустая()", {x, term}, {fine}},
        {"other swaps X and Y and changes Y, own changes X", both(swap, text(0, 0, yOther)), text(0, 0, xOwn),
         std::nullopt, QString(), "+Общие(Пункт,Пункт,Срок); Особые(Штраф); Пустая()", {yOther, xOwn, term},
         {fine}},
        {"other moves Y to another group and changes it, own changes Y, own kept",
         both(moveY, text(1, 0, yOther)), text(0, 1, yOwn), MsgReply::Yes, changedBoth,
         "+Общие(Пункт,Срок); Особые(Пункт,Штраф); Пустая()", {x, term}, {yOwn, fine}},
        {"other moves Y to another group and changes it, own changes X", both(moveY, text(1, 0, yOther)),
         text(0, 0, xOwn), std::nullopt, QString(), "+Общие(Пункт,Срок); Особые(Пункт,Штраф); Пустая()",
         {xOwn, term}, {yOther, fine}},
        {"other moves X and Y to another group and changes both, own changes Y, own kept",
         both(both(moveX, moveXAgain), both(text(1, 0, yOther), text(1, 1, xOther))), text(0, 1, yOwn),
         MsgReply::Yes, changedBoth, "+Общие(Срок); Особые(Пункт,Пункт,Штраф); Пустая()", {term},
         {yOwn, xOther, fine}},
        {"both rename X with its texts to one name", renameX, renameX, std::nullopt, QString(),
         "+Общие(Оплата,Пункт,Срок); Особые(Штраф); Пустая()", {x, y, term}, {fine}},
        {"both add two namesakes with the same texts, in other orders: two clauses", addTwo("1% в день", "2% в день"),
         addTwo("2% в день", "1% в день"), std::nullopt, QString(),
         "+Общие(Пункт,Пункт,Срок); +Особые(Пеня,Пеня,Штраф); Пустая()", {x, y, term},
         {"2% в день", "1% в день", fine}},
    };
    auto textsOf = [](const CClauseCollection& c, int group) {
        QStringList texts;
        for (int i = 0; i < c.ClauseCount(group); ++i)
            texts << c.Text(Node::Clause(group, i));
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        Fixture own(QString::fromUtf8(kSample));
        for (const auto& [clause, value] : {std::pair{0, x}, std::pair{1, y}}) {
            own.collection.Rename(Node::Clause(0, clause), QStringLiteral("Пункт"));
            own.collection.StoreText(Node::Clause(0, clause), value);
        }
        ASSERT_TRUE(own.collection.Save());
        CClauseCollection other;
        ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
        c.other(other);
        ASSERT_TRUE(other.Save());
        // One row has an empty edit here: this side changed nothing, so its Save must end with the
        // other side's result and ask nothing.
        c.own(own.collection);
        if (c.reply)
            messages.QueueReply(*c.reply);
        ASSERT_TRUE(own.collection.Save());
        EXPECT_EQ(messages.Texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
        EXPECT_EQ(textsOf(reread, 0), c.common);
        EXPECT_EQ(textsOf(reread, 1), c.special);
    }
}

// Two groups of one name: one renamed there with its clauses is that group,
// never its namesake left behind; one deleted there leaves its namesake
// paired by what it holds; a group emptied there (its clauses moved to a new
// group) stays the group of its name.
TEST(ClauseCollectionFile, GroupsOfOneNameArePairedByWhatTheyHold)
{
    using Edit = std::function<void(CClauseCollection&)>;
    const auto text = [](int group, int clause, const char* value) {
        return [=](CClauseCollection& c) { c.StoreText(Node::Clause(group, clause), QString::fromUtf8(value)); };
    };
    const auto both = [](Edit first, Edit second) {
        return [=](CClauseCollection& c) {
            first(c);
            second(c);
        };
    };
    const Edit renameFirst = [](CClauseCollection& c) { c.Rename(Node::Group(0), QStringLiteral("Новая")); };
    // The second «Раздел» becomes Group(0) after this, so the row that goes on to change «Б» there
    // uses text(0, 0, ...). This side still has both groups and reaches «Г» as Clause(1, 1).
    const Edit deleteFirst = [](CClauseCollection& c) { ASSERT_TRUE(c.Delete(Node::Group(0))); };
    // This is the group's own text, which neither Describe nor the list of clause texts shows. The
    // row checks what happens around it: no question, and two groups with their clauses in place,
    // not a third «Раздел» brought back for the sake of the note.
    const Edit groupNote = [](CClauseCollection& c) { c.StoreText(Node::Group(1), QStringLiteral("заметка")); };
    const QString changedBoth =
        QStringLiteral("Пункт \"Б\" был изменен другой программой, пока вы его меняли. Сохранить ваш вариант?");
    // Both groups start with the same name and the same number of clauses, so just the clauses
    // tell them apart. In the last row the other side has changed both texts of the second group
    // while this side deletes the first; the clause names «Б» and «Г» must then be enough to show
    // that the changed group is not the deleted one.
    const struct Case {
        const char* name;
        Edit other;
        Edit own;
        std::optional<MsgReply> reply;
        QString question;
        const char* collection;
        QStringList texts; // every clause's text, group by group
    } cases[] = {
        {"other renames the first with its clauses and changes a clause of the second, own changes it too",
         both(renameFirst, text(1, 0, "Текст Б там")), text(1, 0, "Текст Б здесь"), MsgReply::Yes, changedBoth,
         "Новая(А,В); Раздел(Б,Г)", {"Текст А", "Текст В", "Текст Б здесь", "Текст Г"}},
        {"other renames the first with its clauses, own changes the second's own text", renameFirst, groupNote,
         std::nullopt, QString(), "Новая(А,В); Раздел(Б,Г)", {"Текст А", "Текст В", "Текст Б", "Текст Г"}},
        {"other deletes the first and changes a clause of the second, own changes another of it",
         both(deleteFirst, text(0, 0, "Текст Б там")), text(1, 1, "Текст Г здесь"), std::nullopt, QString(),
         "Раздел(Б,Г)", {"Текст Б там", "Текст Г здесь"}},
        {"other changes every clause of the second, own deletes the first",
         both(text(1, 0, "Текст Б там"), text(1, 1, "Текст Г там")), deleteFirst, std::nullopt, QString(),
         "Раздел(Б,Г)", {"Текст Б там", "Текст Г там"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        Fixture own(QStringLiteral("Раздел(А,В); Раздел(Б,Г)"));
        CClauseCollection other;
        ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
        c.other(other);
        ASSERT_TRUE(other.Save());
        c.own(own.collection);
        if (c.reply)
            messages.QueueReply(*c.reply);
        ASSERT_TRUE(own.collection.Save());
        EXPECT_EQ(messages.Texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        CClauseCollection reread;
        ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
        EXPECT_EQ(Describe(reread), QString::fromUtf8(c.collection));
        QStringList texts;
        for (int g = 0; g < reread.GroupCount(); ++g)
            for (int i = 0; i < reread.ClauseCount(g); ++i)
                texts << reread.Text(Node::Clause(g, i));
        EXPECT_EQ(texts, c.texts);
    }

    // A group emptied there, its clauses moved to a new group, stays the
    // group of its name: what this side adds to it stays in it.
    Fixture own(QStringLiteral("Общие(А,Б); Особые(В)"));
    CClauseCollection other;
    ASSERT_EQ(other.Load(own.path), CClauseCollection::LoadState::Loaded);
    const Node moved = other.NewGroup(Node::Group(1));
    other.Rename(moved, QStringLiteral("Новая"));
    // The last clause is moved first because a drop on a group puts the clause at its head: «Б»,
    // then «А» in front of it, gives «Новая(А,Б)». The new group is Group(2), so emptying «Общие»
    // shifts no group.
    ASSERT_TRUE(other.Drop(Node::Clause(0, 1), moved).changed);
    ASSERT_TRUE(other.Drop(Node::Clause(0, 0), moved).changed);
    ASSERT_TRUE(other.Save());
    // On this side «Общие» still holds «А» and «Б»; the new clause goes to the head and opens the
    // group, hence the "+". In the merge the two old clauses follow the other side's move into
    // «Новая», which leaves «Д» alone in «Общие».
    const auto added = own.collection.NewClause(Node::Group(0));
    ASSERT_TRUE(added);
    own.collection.Rename(*added, QStringLiteral("Д"));
    MessageRecorder messages;
    ASSERT_TRUE(own.collection.Save());
    EXPECT_TRUE(messages.Texts().isEmpty());
    CClauseCollection reread;
    ASSERT_EQ(reread.Load(own.path), CClauseCollection::LoadState::Loaded);
    EXPECT_EQ(Describe(reread), QStringLiteral("+Общие(Д); Особые(В); Новая(А,Б)"));
}

} // namespace clausecollection_test
