// The structure editor's model: codes, rows, commands, drops, check boxes,
// titles and the small rules of the editor.
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "common/threadtime.h"
#include "editor/structuremodel.h"
#include "model/shell.h"
#include "document/treeclipboard.h"
#include "document/tervikdoc.h"

namespace {

using namespace StructureCode;
using Code = std::optional<StructureItemCode>;

// A body tree written as text: sections separated by " | ", a section of kind 1
// marked "*", its groups in "[…]" separated by "; ", a group's clauses in
// "(…)" separated by ",". A "-" before a name means the record's flag is 0
// (every other flag is 1).
void ReadFlagged(QString text, CPun& record)
{
    // Sets flag and name outright but kind only when a star is found, so it relies on the record
    // being newly added with kind 0. The flag must be set before the prefixes are read, because
    // the minus branch overrides it.
    record.flag = 1;
    if (text.startsWith(QLatin1Char('-'))) {
        record.flag = 0;
        text.remove(0, 1);
    }
    // The minus is taken off before the star is looked for, so "-*М" gives flag 0, kind 1 and name
    // "М". Written as "*-М" it would give flag 1 and the name "-М".
    if (text.startsWith(QLatin1Char('*'))) {
        record.kind = 1;
        text.remove(0, 1);
    }
    // What remains is stored untrimmed, so a group written " (а)" is named with one space. The
    // default-name tests depend on that. text2 and the format fields keep their initial values;
    // tests that need them fill them in afterwards.
    record.text1 = text;
}

// Fills a body from the notation above, replacing what it held. Nothing can be escaped, so a name
// in the input must not contain the separators used at its level. It writes to the tree directly
// and not through the model, so the model still reports an unchanged body afterwards.
void Build(CShell& body, const QString& text)
{
    body.sections.RemoveAll();
    for (const QString& part : text.split(QStringLiteral(" | "))) {
        CRaz* section = body.sections.Add();
        // The first bracket opens the group list and the last character is taken as its end, so
        // later brackets may belong to names. In "*М[Г([пункт])]" open is 2 and the size is 14, so
        // 10 characters from index 3 are kept: "Г([пункт])".
        const qsizetype open = part.indexOf(QLatin1Char('['));
        ReadFlagged(open < 0 ? part : part.left(open), section->header);
        if (open < 0)
            continue;
        const QString groups = part.mid(open + 1, part.size() - open - 2);
        // Splitting an empty string yields one empty piece, which would become a nameless group.
        // Leaving early makes "М[]" the same as "М": a section without groups.
        if (groups.isEmpty())
            continue;
        for (const QString& g : groups.split(QStringLiteral("; "))) {
            CPar* group = section->paragraphs.Add();
            // A group needs its parentheses even when it is empty, as in "Г3()". Without them
            // paren is -1, and the name less its last letter would be read as a clause. For
            // "Г(а,б)" paren is 1 and the three characters from index 2 are the clause list.
            const qsizetype paren = g.indexOf(QLatin1Char('('));
            ReadFlagged(g.left(paren), group->header);
            const QString clauses = g.mid(paren + 1, g.size() - paren - 2);
            // As with groups, an empty list must not be split, or "Г3()" would get one nameless
            // clause in place of none.
            if (!clauses.isEmpty())
                for (const QString& c : clauses.split(QLatin1Char(',')))
                    ReadFlagged(c, *group->items.Add());
        }
    }
}

// The reverse of ReadFlagged. Just kind 1 gets a star, so a record of kind 2 or 5 looks like one
// of kind 0 in the text; tests that care about those kinds compare the field itself.
QString Flagged(const CPun& record)
{
    return QString(record.flag == 0 ? QStringLiteral("-") : QString()) + (record.kind == 1 ? QStringLiteral("*") : QString())
         + record.text1;
}

// Writes the tree back in the notation that Build reads, so one string comparison checks order,
// nesting, names and flags together. text2 and the format fields do not appear and need checks of
// their own.
QString Describe(const CShell& body)
{
    QStringList parts;
    for (const auto& section : body.sections) {
        QString part = Flagged(section->header);
        // A section without groups is written without brackets, while a group keeps its
        // parentheses even with no clauses. "М" and "Г2()" are therefore the forms to expect in
        // the tables.
        if (!section->paragraphs.IsEmpty()) {
            QStringList groups;
            for (const auto& group : section->paragraphs) {
                QStringList clauses;
                for (const auto& clause : group->items)
                    clauses << Flagged(*clause);
                groups << Flagged(group->header) + QLatin1Char('(') + clauses.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            part += QLatin1Char('[') + groups.join(QStringLiteral("; ")) + QLatin1Char(']');
        }
        parts << part;
    }
    return parts.join(QStringLiteral(" | "));
}

// Plays the user. Answers are used up from the front, one per question, and the questions and
// notices are recorded in order so that a test can compare them exactly.
class ScriptedPrompter : public IStructurePrompter {
public:
    bool Ask(const QString& question) override
    {
        asked << question;
        // With no answer left the reply is No. The question has already been recorded by then, so
        // a command that asks unexpectedly still fails the comparison of the asked list.
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void Notify(const QString& notice) override { notices << notice; }

    std::vector<bool> answers;
    QStringList asked;
    QStringList notices;
};

// One document with its model, built anew for each table row in most tests so that rows cannot
// affect one another. The model is declared last because its constructor is handed the other three
// members: members are constructed in order of declaration and destroyed in reverse.
struct Fixture {
    explicit Fixture(const QString& body, DocumentKind kind = DocKindTemplate, ProgramId program = ProgramId::A)
        : model(doc, clipboard, program, &prompter)
    {
        // The document gets its kind and body after the model has been constructed on it. The
        // tests therefore need the model to look at the document when it is called, not to
        // remember it from construction.
        doc.documentKind = kind;
        Build(doc.body.bodyTree, body);
        // With this expander a title comes straight from text2, without the document's field
        // handling. MakeTitle covers that handling separately with a second model that does not
        // get this replacement.
        model.SetTitleExpander([](const QString& text) { return text; });
    }
    QString Body() const { return Describe(doc.body.bodyTree); }
    // The index is a position in the present tree. After an insertion, removal or move the same
    // number may name another record, so the tests call this again to reach the new one.
    CPun& Section(int i) { return doc.body.bodyTree.sections[i].header; }
    // Looks the clause section up on each call, since it moves when parts are added or removed
    // before it. The result is used as an index unchecked, so the body must have such a section.
    CPar& GroupOf(int g) { return doc.body.bodyTree.sections[model.FindClauseSection()].paragraphs[g]; }

    CTervikDoc doc;
    CTreeClipboard clipboard;
    ScriptedPrompter prompter;
    CStructureModel model;
};

// Turns an optional code into text, so a failure shows hexadecimal halves and a missing code is
// distinct from code 0, which is a valid clause.
QString Hex(Code code) { return code ? QString::number(*code, 16) : QStringLiteral("none"); }

// A code is two 16-bit halves, with 777 (0x309) as the marker for "no index in this half". A part
// keeps its index in the high half, a group in the low half. A clause uses both: Clause(1, 2) is
// group 1, clause 2, and so 0x00020001.
TEST(StructureCodeTest, EncodingAndKinds)
{
    struct Case {
        StructureItemCode code;
        bool part, group, clause;
        int high, low;
    } const cases[] = {
        {Part(0), true, false, false, 0, 777},
        {Part(3), true, false, false, 3, 777},
        {0x00030309, true, false, false, 3, 777},
        {Group(0), false, true, false, 777, 0},
        {0x03090002, false, true, false, 777, 2},
        {Clause(1, 2), false, false, true, 2, 1},
        {Clause(0, 0), false, false, true, 0, 0},
        {kTextOfPartZero, true, false, false, 777, 777},
    };
    // kTextOfPartZero has the marker in both halves and must count as a part and not as a group.
    // The group test therefore cannot look at the high half alone.
    for (const Case& c : cases) {
        EXPECT_EQ(IsPart(c.code), c.part) << std::hex << c.code;
        EXPECT_EQ(IsGroup(c.code), c.group) << std::hex << c.code;
        EXPECT_EQ(IsClause(c.code), c.clause) << std::hex << c.code;
        EXPECT_EQ(High(c.code), c.high) << std::hex << c.code;
        EXPECT_EQ(Low(c.code), c.low) << std::hex << c.code;
    }
    EXPECT_EQ(Part(0), 777u);
    EXPECT_EQ(Group(2), 0x03090002u);
    EXPECT_EQ(Clause(1, 2), (2u << 16) | 1u);
    // The special code becomes Part(0) on initialisation, while ordinary codes pass through
    // unchanged.
    EXPECT_EQ(CStructureModel::CurrentCodeForInit(kTextOfPartZero), Part(0));
    EXPECT_EQ(CStructureModel::CurrentCodeForInit(Part(3)), Part(3));
    EXPECT_EQ(CStructureModel::CurrentCodeForInit(Clause(1, 2)), Clause(1, 2));
    // The bare 777 is Part(0) itself, and it is the one code in this list that does not open the
    // text view. The text of the first part is reached through kTextOfPartZero instead.
    EXPECT_FALSE(CStructureModel::OpensTextView(777));
    EXPECT_TRUE(CStructureModel::OpensTextView(kTextOfPartZero));
    EXPECT_TRUE(CStructureModel::OpensTextView(Part(3)));
    EXPECT_TRUE(CStructureModel::OpensTextView(Group(0)));
    // The largest usable index is 776, because 777 would read as the marker. One list can
    // therefore hold 777 items, numbered 0 to 776.
    EXPECT_TRUE(IndexFits(776));
    EXPECT_FALSE(IndexFits(777));
}

// One row as text: indentation, label, check mark, code.
void Flatten(const std::vector<StructureRow>& rows, int depth, QStringList& out)
{
    // Writes a row before its children, two spaces deeper per level, so the flat list keeps both
    // order and nesting.
    for (const StructureRow& row : rows) {
        out << QString(depth * 2, QLatin1Char(' ')) + row.label + (row.checked ? QStringLiteral(" [x] ") : QStringLiteral(" [ ] "))
                   + QString::number(row.code, 16) + (row.expanded ? QStringLiteral(" +") : QString());
        Flatten(row.children, depth + 1, out);
    }
}

TEST(StructureModelTest, RowsForEveryDocumentKind)
{
    struct Case {
        const char* body;
        DocumentKind kind;
        QStringList rows;
    };
    // Codes are in hexadecimal: 10309 is part 1, 3090001 is group 1, and 10000 is clause 1 of
    // group 0 because the clause index sits in the high half. A bare 0 is the first clause of the
    // first group.
    const Case cases[] = {
        // The clause section is not the first part; its flag is 0, yet it is ticked.
        {"Заголовок | -*Основной текст[Г1(-а,б); Г2(-в)] | -Подпись",
         DocKindTemplate,
         {QStringLiteral("Заголовок [x] 309"), QStringLiteral(" • Основной текст •  [x] 10309 +"),
          QStringLiteral("  Г1 [x] 3090000"), QStringLiteral("    а [ ] 0"), QStringLiteral("    б [x] 10000"),
          QStringLiteral("  Г2 [ ] 3090001"), QStringLiteral("    в [ ] 1"), QStringLiteral("Подпись [ ] 20309")}},
        // A register page: a flat list; the section of kind 1 is decorated but has no children.
        {"Шапка | -*Реестр[Г(а)] | Итог",
         DocKindRegister,
         {QStringLiteral("Шапка [x] 309"), QStringLiteral(" • Реестр •  [ ] 10309"), QStringLiteral("Итог [x] 20309")}},
        // A composed document is shown like a template.
        {"*Текст[Г(а)]",
         DocKindComposed,
         {QStringLiteral(" • Текст •  [x] 309 +"), QStringLiteral("  Г [x] 3090000"), QStringLiteral("    а [x] 0")}},
    };
    for (const Case& c : cases) {
        // The whole list is compared, so an extra child row fails too. That matters for the
        // register page, where the body does hold a group but no row may show it.
        Fixture f(QString::fromUtf8(c.body), c.kind);
        QStringList rows;
        Flatten(f.model.Rows(), 0, rows);
        EXPECT_EQ(rows, c.rows) << c.body;
    }
}

TEST(StructureModelTest, ItemTextsNamesAndLabels)
{
    Fixture f(QStringLiteral("А | *Основной[Г(п)]"));
    // Name (text1) and text (text2) differ on these records, so a lookup that returns the wrong
    // one of them is noticed. The second part keeps an empty text. Codes that find no record, such
    // as clause 5 of a one-clause group, give empty strings instead of failing.
    f.Section(0).text2 = QStringLiteral("текст части");
    f.GroupOf(0).header.text2 = QStringLiteral("текст группы");
    f.GroupOf(0).items[0].text2 = QStringLiteral("текст пункта");
    struct Case {
        StructureItemCode code;
        const char* text;
        const char* name;
        const char* editText;
    } const cases[] = {
        {Part(0), "текст части", "А", "А"},
        {Part(1), "", "Основной", "Основной"},
        {Group(0), "текст группы", "Г", "Г"},
        {Clause(0, 0), "текст пункта", "п", "п"},
        {kTextOfPartZero, "", "", ""},
        {Clause(0, 5), "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.model.ItemText(c.code), QString::fromUtf8(c.text)) << std::hex << c.code;
        EXPECT_EQ(f.model.ItemName(c.code), QString::fromUtf8(c.name)) << std::hex << c.code;
        EXPECT_EQ(f.model.EditLabelText(c.code), QString::fromUtf8(c.editText)) << std::hex << c.code;
    }
    // The bullets exist in the displayed label but not in EditLabelText. If an edit started from
    // the displayed label, finishing it would write the bullets into the stored name.
    EXPECT_EQ(f.model.ItemLabel(Part(1)), QStringLiteral(" • Основной • "));

    // Checked before the first store so that the later true can be put down to StoreItemText and
    // not to the setup.
    EXPECT_FALSE(f.model.IsBodyChanged());
    f.model.StoreItemText(Clause(0, 0), QStringLiteral("новый"));
    EXPECT_EQ(f.GroupOf(0).items[0].text2, QStringLiteral("новый"));
    EXPECT_TRUE(f.model.IsBodyChanged());

    // A finished label edit: an empty text changes nothing, any other is taken as typed.
    EXPECT_FALSE(f.model.Rename(Group(0), QString()));
    EXPECT_EQ(f.GroupOf(0).header.text1, QStringLiteral("Г"));
    // Spaces at both ends survive the rename, which is why the label below has two spaces next to
    // each bullet.
    EXPECT_TRUE(f.model.Rename(Part(1), QStringLiteral(" Раздел договора ")));
    EXPECT_EQ(f.Section(1).text1, QStringLiteral(" Раздел договора "));
    EXPECT_EQ(f.model.ItemLabel(Part(1)), QStringLiteral(" •  Раздел договора  • "));
}

// The commands that need nothing beyond the current selection, so one table layout fits them.
// Copy, Paste and Drop need a filled clipboard or a second code and are called directly.
enum class Cmd { New, Delete, EditDelete, Cut, Next, Previous };

// One row of a command table. The last three fields have defaults so that most rows can stop
// early. Initialisation goes by position, so a row that sets collapse must also spell out the
// program.
struct CommandCase {
    const char* start;
    Cmd cmd;
    Code selected;
    std::vector<bool> answers;
    const char* body;   // the body afterwards
    Code selection;     // the selection afterwards
    // Independent of whether the body changed: Next asks for a reload without changing anything,
    // and EditDelete changes the body without asking for one.
    bool reload;
    QStringList asked;
    QStringList notices;
    ProgramId program = ProgramId::A;
    // The group left behind by Next or Previous. Going on from clause 1 of group 0, its last,
    // selects group 1 and reports group 0 for collapsing.
    Code collapse = std::nullopt;
    DocumentKind kind = DocKindTemplate;
};

StructureCommandResult Run(Fixture& f, Cmd cmd, Code selected)
{
    switch (cmd) {
    case Cmd::New:
        return f.model.NewItem(selected);
    case Cmd::Delete:
        return f.model.DeleteItem(selected);
    case Cmd::EditDelete:
        return f.model.EditDelete(selected);
    case Cmd::Cut:
        return f.model.Cut(selected);
    case Cmd::Next:
        return f.model.NextItem(selected);
    case Cmd::Previous:
        return f.model.PreviousItem(selected);
    }
    // Not reached for the six commands listed. It gives the function a result for a value outside
    // the enumeration.
    return {};
}

// Runs each row on its own fixture and compares body, selection, reload, questions, notices and
// collapse. The context string names the start body and the selected code, since rows often share
// one of the two.
void RunCases(const std::vector<CommandCase>& cases)
{
    for (const CommandCase& c : cases) {
        Fixture f(QString::fromUtf8(c.start), c.kind, c.program);
        f.prompter.answers = c.answers;
        const QString context = QString::fromUtf8(c.start) + QStringLiteral(" @") + Hex(c.selected);
        const StructureCommandResult r = Run(f, c.cmd, c.selected);
        EXPECT_EQ(f.Body(), QString::fromUtf8(c.body)) << qPrintable(context);
        EXPECT_EQ(Hex(r.selection), Hex(c.selection)) << qPrintable(context);
        EXPECT_EQ(r.reload, c.reload) << qPrintable(context);
        // The expected value is worked out from the bodies instead of being listed, so changed
        // must be true exactly when the written form of the tree differs.
        EXPECT_EQ(r.changed, f.Body() != QString::fromUtf8(c.start)) << qPrintable(context);
        EXPECT_EQ(f.prompter.asked, c.asked) << qPrintable(context);
        EXPECT_EQ(f.prompter.notices, c.notices) << qPrintable(context);
        EXPECT_EQ(Hex(r.collapse), Hex(c.collapse)) << qPrintable(context);
    }
}

// References and not copies: a copy would be made during static initialisation, when strings
// defined in another source file may not have been constructed yet.
const QString& kDelPart = CStructureModel::kAskDeletePart;
const QString& kDelGroup = CStructureModel::kAskDeleteGroup;
const QString& kDelClause = CStructureModel::kAskDeleteClause;
const QString& kMain = CStructureModel::kCannotDeleteMainPart;
const QString& kMainEdit = CStructureModel::kCannotDeleteMainPartEdit;

TEST(StructureModelTest, NewAndDeleteCommands)
{
    // After a deletion the index is kept if an item has moved into it, else it steps back by one:
    // deleting group 1 of three selects the former third, deleting group 1 of two selects group 0.
    // The last remaining group or clause is replaced by a placeholder instead of vanishing. Its
    // wording depends on the program and the command: Delete in program A writes "Раздел" and
    // "Пункт", the other cases the bracketed names. Program B refuses to remove the main part
    // without a notice.
    RunCases({
        // "Новый"
        {"А | *М[Г(а)]", Cmd::New, std::nullopt, {}, "[часть] | А | *М[Г(а)]", Part(0), false, {}, {}},
        {"А | *М[Г(а)] | Б", Cmd::New, Part(1), {}, "А | *М[Г(а)] | [часть] | Б", Part(2), true, {}, {}},
        {"*М[Г(а,б)]", Cmd::New, Group(0), {}, "*М[Г(а,б); [заголовок группы пунктов]([пункт])]", Clause(1, 0), true,
         {}, {}},
        {"*М[Г(а,б)]", Cmd::New, Clause(0, 0), {}, "*М[Г(а,[пункт],б)]", Clause(0, 1), true, {}, {}},
        // "Удалить" (asks)
        {"А | *М[Г(а)] | Б", Cmd::Delete, Part(2), {true}, "А | *М[Г(а)]", Part(1), true, {kDelPart}, {}},
        {"А | Б | *М[Г(а)]", Cmd::Delete, Part(0), {true}, "Б | *М[Г(а)]", Part(0), true, {kDelPart}, {}},
        // No changes nothing and does not reload (the typed text stays).
        {"А | *М[Г(а)]", Cmd::Delete, Part(0), {false}, "А | *М[Г(а)]", Part(0), false, {kDelPart}, {}},
        {"*М[Г(а,б)]", Cmd::Delete, Group(0), {false}, "*М[Г(а,б)]", Group(0), false, {kDelGroup}, {}},
        {"*М[Г(а,б)]", Cmd::Delete, Clause(0, 1), {false}, "*М[Г(а,б)]", Clause(0, 1), false, {kDelClause}, {}},
        {"А | *М[Г(а)]", Cmd::Delete, Part(1), {}, "А | *М[Г(а)]", Part(1), false, {}, {kMain}},
        {"*М[Г(а,б)]", Cmd::Delete, Group(0), {true}, "*М[Раздел(Пункт)]", Group(0), true, {kDelGroup}, {}},
        {"*М[Г1(а); Г2(б)]", Cmd::Delete, Group(1), {true}, "*М[Г1(а)]", Group(0), true, {kDelGroup}, {}},
        {"*М[Г1(а); Г2(б); Г3(в)]", Cmd::Delete, Group(1), {true}, "*М[Г1(а); Г3(в)]", Group(1), true, {kDelGroup},
         {}},
        {"*М[Г(а)]", Cmd::Delete, Clause(0, 0), {true}, "*М[Г(Пункт)]", Clause(0, 0), true, {kDelClause}, {}},
        {"*М[Г(а,б)]", Cmd::Delete, Clause(0, 1), {true}, "*М[Г(а)]", Clause(0, 0), true, {kDelClause}, {}},
        {"*М[Г(а,б,в)]", Cmd::Delete, Clause(0, 0), {true}, "*М[Г(б,в)]", Clause(0, 0), true, {kDelClause}, {}},
        {"*М[Г(а)]", Cmd::Delete, Clause(0, 0), {true}, "*М[Г([пункт])]", Clause(0, 0), true, {kDelClause}, {},
         ProgramId::B},
        {"*М[Г(а)]", Cmd::Delete, Group(0), {true}, "*М[[заголовок группы пунктов]([пункт])]", Group(0), true,
         {kDelGroup}, {}, ProgramId::B},
        {"А | *М[Г(а)]", Cmd::Delete, Part(1), {}, "А | *М[Г(а)]", Part(1), false, {}, {}, ProgramId::B},
        // "Удалить\tDel" in the structure view: no question, no reload.
        {"А | *М[Г(а)]", Cmd::EditDelete, Part(0), {}, "*М[Г(а)]", Part(0), false, {}, {}},
        {"А | *М[Г(а)]", Cmd::EditDelete, Part(1), {}, "А | *М[Г(а)]", Part(1), false, {}, {kMainEdit}},
        {"*М[Г(а)]", Cmd::EditDelete, Group(0), {}, "*М[[заголовок группы пунктов]([пункт])]", Group(0), false, {},
         {}},
        {"*М[Г(а)]", Cmd::EditDelete, Clause(0, 0), {}, "*М[Г([пункт])]", Clause(0, 0), false, {}, {}},
        // "Вырезать"
        {"А | *М[Г(а)]", Cmd::Cut, Part(1), {}, "А | *М[Г(а)]", Part(1), false, {}, {kMainEdit}},
        {"*М[Г(а,б)]", Cmd::Cut, Clause(0, 0), {}, "*М[Г(б)]", Clause(0, 0), false, {}, {}},
        {"*М[Г(а)]", Cmd::Cut, Clause(0, 0), {}, "*М[Г([пункт])]", Clause(0, 0), false, {}, {}},
        {"А | *М[Г(а)]", Cmd::Cut, Part(1), {}, "А | *М[Г(а)]", Part(1), false, {}, {}, ProgramId::B},
        // Nothing selected, or a code that names nothing: nothing happens.
        {"А | *М[Г(а)]", Cmd::Delete, std::nullopt, {}, "А | *М[Г(а)]", std::nullopt, false, {}, {}},
        {"А | *М[Г(а)]", Cmd::Delete, Clause(0, 9), {}, "А | *М[Г(а)]", Clause(0, 9), false, {}, {}},
    });
}

TEST(StructureModelTest, NextAndPrevious)
{
    // The empty third group makes the two bodies differ at the end of the clause section. Previous
    // from "Б" stops at the header of "Г3" in the first body, having no clause to land on, but at
    // the last clause of "Г2" in the second.
    const char* body = "А | *М[Г1(а,б); Г2(в); Г3()] | Б";
    const char* twoGroups = "А | *М[Г1(а,б); Г2(в)] | Б";
    // Stepping forward from "А" goes to the first group and passes over the row of the clause
    // section itself. After the last clause of the last group comes the part behind the section,
    // or the first part if there is none. A clause section without groups is selected like any
    // other part.
    RunCases({
        {body, Cmd::Next, std::nullopt, {}, body, Part(0), true, {}, {}},
        {body, Cmd::Next, Part(0), {}, body, Group(0), true, {}, {}},
        {body, Cmd::Next, Part(1), {}, body, Group(0), true, {}, {}},
        {body, Cmd::Next, Part(2), {}, body, Part(0), true, {}, {}},
        {body, Cmd::Next, Group(0), {}, body, Clause(0, 0), true, {}, {}},
        {body, Cmd::Next, Clause(0, 0), {}, body, Clause(0, 1), true, {}, {}},
        {body, Cmd::Next, Clause(0, 1), {}, body, Group(1), true, {}, {}, ProgramId::A, Group(0)},
        {twoGroups, Cmd::Next, Clause(1, 0), {}, twoGroups, Part(2), true, {}, {}, ProgramId::A, Group(1)},
        {"А | *М[Г(а)]", Cmd::Next, Clause(0, 0), {}, "А | *М[Г(а)]", Part(0), true, {}, {}, ProgramId::A, Group(0)},
        // Finding nothing keeps the selection.
        {body, Cmd::Next, Group(2), {}, body, Group(2), false, {}, {}},
        {"А | *М", Cmd::Next, Part(1), {}, "А | *М", Part(1), false, {}, {}},
        {"А | *М", Cmd::Next, Part(0), {}, "А | *М", Part(1), true, {}, {}},
        // Other documents: a flat wrap-around.
        {"А | *М | Б", Cmd::Next, Part(2), {}, "А | *М | Б", Part(0), true, {}, {}, ProgramId::A, std::nullopt,
         DocKindRegister},
        {"А | *М | Б", Cmd::Next, Part(0), {}, "А | *М | Б", Part(1), true, {}, {}, ProgramId::A, std::nullopt,
         DocKindRegister},

        {body, Cmd::Previous, std::nullopt, {}, body, Part(2), true, {}, {}},
        {twoGroups, Cmd::Previous, Part(2), {}, twoGroups, Clause(1, 0), true, {}, {}},
        {body, Cmd::Previous, Part(2), {}, body, Group(2), true, {}, {}},
        {body, Cmd::Previous, Part(0), {}, body, Part(2), true, {}, {}},
        {"А | *М[Г(а,б)]", Cmd::Previous, Part(0), {}, "А | *М[Г(а,б)]", Clause(0, 1), true, {}, {}},
        {body, Cmd::Previous, Group(1), {}, body, Clause(0, 1), true, {}, {}},
        {body, Cmd::Previous, Group(0), {}, body, Part(0), true, {}, {}},
        {"*М[Г(а)] | Б", Cmd::Previous, Group(0), {}, "*М[Г(а)] | Б", Group(0), false, {}, {}},
        {body, Cmd::Previous, Clause(0, 1), {}, body, Clause(0, 0), true, {}, {}},
        {body, Cmd::Previous, Clause(0, 0), {}, body, Group(0), true, {}, {}, ProgramId::A, Group(0)},
    });
}

TEST(StructureModelTest, FormatsOfNewRecords)
{
    // Nothing selected: only the name, the space before and the flag are set.
    {
        // "А" gets a format of its own so that a new part copying its neighbour would show it.
        Fixture f(QStringLiteral("А | *М[Г(а)]"));
        f.Section(0).text3 = QStringLiteral("Arial");
        f.Section(0).val0 = 14;
        f.model.NewItem(std::nullopt);
        // The new part goes in at the top, so index 0 is now the new record and "А" has moved to
        // index 1.
        const CPun& made = f.Section(0);
        EXPECT_EQ(made.text1, CStructureModel::kNewPartName);
        EXPECT_EQ(made.text3, QString());
        EXPECT_EQ(made.val0, 0);
        EXPECT_EQ(made.val4, 1);
        EXPECT_EQ(made.flag, 1);
        EXPECT_EQ(made.kind, 0);
    }
    // On the clause section's part: the clause section's format, kind 0.
    {
        Fixture f(QStringLiteral("А | *М[Г(а)] | Б"));
        // The fields get values other than those of a new record, and nearly all differ from one
        // another, so one that is skipped or swapped with another is noticed. This reference is
        // read again after the insertion, which requires existing records to stay in place in
        // memory when a neighbour is added.
        CPun& main = f.Section(1);
        main.text3 = QStringLiteral("Times New Roman");
        main.val0 = 12;
        main.val3 = 3;
        main.val4 = 6;
        main.val5 = 10;
        main.real1 = 640;
        main.real2 = 7.5;
        main.number = 5;
        main.text2 = QStringLiteral("не копируется");
        f.model.NewItem(Part(1));
        const CPun& made = f.Section(2);
        EXPECT_EQ(made.kind, 0);
        EXPECT_EQ(made.text3, main.text3);
        EXPECT_EQ(made.val0, 12);
        EXPECT_EQ(made.val3, 3);
        EXPECT_EQ(made.val4, 6);
        EXPECT_EQ(made.val5, 10);
        EXPECT_EQ(made.real1, 640);
        EXPECT_EQ(made.real2, 7.5);
        EXPECT_EQ(made.number, 5);
        // Format is taken over but content is not: the source has a text and the new part must
        // not.
        EXPECT_EQ(made.text2, QString());
        EXPECT_EQ(made.flag, 1);
    }
    // A new group: its header from the selected group, its clause from the
    // selected group's last clause.
    {
        // The first clause keeps its initial values and the second gets 11, 4 and 3. A format
        // taken from the wrong clause would therefore show up in the new one.
        Fixture f(QStringLiteral("*М[Г(а,б)]"));
        f.GroupOf(0).header.val0 = 13;
        f.GroupOf(0).header.kind = 2;
        f.GroupOf(0).items[1].val0 = 11;
        f.GroupOf(0).items[1].kind = 4;
        f.GroupOf(0).items[1].val4 = 3;
        f.model.NewItem(Group(0));
        EXPECT_EQ(f.GroupOf(1).header.val0, 13);
        EXPECT_EQ(f.GroupOf(1).header.kind, 2);
        // The selected header was never given this value, so the 1 comes from creating the group
        // and not from copying the header.
        EXPECT_EQ(f.GroupOf(1).header.val4, 1);
        EXPECT_EQ(f.GroupOf(1).items[0].val0, 11);
        EXPECT_EQ(f.GroupOf(1).items[0].kind, 4);
        EXPECT_EQ(f.GroupOf(1).items[0].val4, 3);
    }
    // The first clause of a group after an empty group has no clause to take
    // its format from: it takes its own group header's.
    {
        // Deleting the single clause of "Г2" forces a replacement clause to be made, and that
        // replacement is the record whose format is examined. The deletion asks first, hence the
        // prepared answer.
        Fixture f(QStringLiteral("*М[Г1(); Г2(б)]"));
        f.prompter.answers = {true};
        f.GroupOf(1).header.val0 = 15;
        f.GroupOf(1).header.text3 = QStringLiteral("Arial");
        f.model.DeleteItem(Clause(1, 0));
        EXPECT_EQ(f.Body(), QStringLiteral("*М[Г1(); Г2(Пункт)]"));
        EXPECT_EQ(f.GroupOf(1).items[0].val0, 15);
        EXPECT_EQ(f.GroupOf(1).items[0].text3, QStringLiteral("Arial"));
        EXPECT_EQ(f.GroupOf(1).items[0].flag, 1);
    }
    // Register pages take a new part's format from the clause section; other
    // kinds copy nothing and leave the flag off.
    {
        // The selected part has "Courier" and the clause section "Arial", so the font tells where
        // the format came from. The new part takes index 1 and pushes "Р" to index 2, so the
        // checks below read the new record.
        Fixture f(QStringLiteral("А | *Р | Б"), DocKindRegister);
        f.Section(1).val4 = 4;
        f.Section(1).text3 = QStringLiteral("Arial");
        f.Section(0).text3 = QStringLiteral("Courier");
        f.model.NewItem(Part(0));
        EXPECT_EQ(f.Section(1).text3, QStringLiteral("Arial"));
        EXPECT_EQ(f.Section(1).val4, 4);
        EXPECT_EQ(f.Section(1).flag, 1);
    }
    {
        // The selected part has a font, yet the new part must have none. Flag and val4 are 0 as
        // well, unlike the 1 that a new part gets in a template when nothing is selected.
        Fixture f(QStringLiteral("А | *Р"), DocKindControl);
        f.Section(0).text3 = QStringLiteral("Courier");
        f.model.NewItem(Part(0));
        EXPECT_EQ(f.Section(1).text3, QString());
        EXPECT_EQ(f.Section(1).flag, 0);
        EXPECT_EQ(f.Section(1).val4, 0);
    }
}

TEST(StructureModelTest, CopyCutAndPaste)
{
    // A cut clause pasted on a part becomes a part, its kind included.
    {
        Fixture f(QStringLiteral("А | *М[Г(а,б)]"));
        // Pasting keeps kind 5 on the new part. Dropping a clause on a part sets the kind to 0
        // instead, so the two ways of turning a clause into a part are not interchangeable.
        f.GroupOf(0).items[1].kind = 5;
        f.GroupOf(0).items[1].text2 = QStringLiteral("текст б");
        f.model.Cut(Clause(0, 1));
        EXPECT_EQ(f.Body(), QStringLiteral("А | *М[Г(а)]"));
        const StructureCommandResult r = f.model.Paste(Part(0));
        EXPECT_EQ(f.Body(), QStringLiteral("А | б | *М[Г(а)]"));
        EXPECT_EQ(Hex(r.selection), Hex(Part(1)));
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(f.Section(1).kind, 5);
        EXPECT_EQ(f.Section(1).text2, QStringLiteral("текст б"));
        // The held copy stays: it can be pasted again, here as a clause.
        f.model.Paste(Clause(0, 0));
        // The paste target decides what the held record becomes: it was pasted after a part as a
        // part, and now after clause 0 as a clause.
        EXPECT_EQ(f.Body(), QStringLiteral("А | б | *М[Г(а,б)]"));
    }
    // A copied group is pasted after the selected group, as often as wanted.
    {
        // Pasting after group 1 gives Г1, Г2, Г1, and pasting after group 0 then gives Г1, Г1, Г2,
        // Г1. The copied group brings its clauses and their flags with it, as the minus on "б"
        // shows.
        Fixture f(QStringLiteral("*М[Г1(а,-б); Г2(в)]"));
        f.model.Copy(Group(0));
        f.model.Paste(Group(1));
        f.model.Paste(Group(0));
        EXPECT_EQ(f.Body(), QStringLiteral("*М[Г1(а,-б); Г1(а,-б); Г2(в); Г1(а,-б)]"));
        // Changing the pasted copy leaves the held one alone.
        f.GroupOf(1).items[0].text1 = QStringLiteral("изменён");
        // If pasted groups shared their records with the clipboard, the group added here would
        // also read "изменён".
        f.model.Paste(Group(3));
        EXPECT_EQ(f.Body(), QStringLiteral("*М[Г1(а,-б); Г1(изменён,-б); Г2(в); Г1(а,-б); Г1(а,-б)]"));
    }
    // Copying the clause section's part does nothing; an empty slot pastes nothing.
    {
        Fixture f(QStringLiteral("А | *М[Г(а)]"));
        f.model.Copy(Part(1));
        const StructureCommandResult part = f.model.Paste(Part(0));
        // Both kinds of target are tried, because a group target takes a held group while a part
        // or clause target takes a held single record.
        const StructureCommandResult group = f.model.Paste(Group(0));
        EXPECT_FALSE(part.changed);
        EXPECT_FALSE(group.changed);
        EXPECT_EQ(f.Body(), QStringLiteral("А | *М[Г(а)]"));
        // A paste with nothing to insert must not mark the document as changed either.
        EXPECT_FALSE(f.model.IsBodyChanged());
        // Another part is carried with all its fields.
        f.Section(0).text2 = QStringLiteral("текст");
        f.Section(0).real1 = 320;
        f.model.Copy(Part(0));
        // A part becomes a clause when pasted on one. Its name, text and real1 must all arrive,
        // since both are the same type of record.
        f.model.Paste(Clause(0, 0));
        EXPECT_EQ(f.Body(), QStringLiteral("А | *М[Г(а,А)]"));
        EXPECT_EQ(f.GroupOf(0).items[1].real1, 320);
        EXPECT_EQ(f.GroupOf(0).items[1].text2, QStringLiteral("текст"));
    }
}

TEST(StructureModelTest, NoIndexReaches777)
{
    // 776 plain parts and the clause section make 777, with indexes 0 to 776. The group "Полная"
    // likewise has 777 clauses. A second group with a single clause supplies something to copy and
    // drag.
    QStringList parts;
    for (int i = 0; i < 776; ++i)
        parts << QStringLiteral("ч%1").arg(i);
    QStringList clauses;
    for (int i = 0; i < 777; ++i)
        clauses << QStringLiteral("п%1").arg(i);
    // 777 parts: a new or pasted part would get the index 777.
    Fixture f(parts.join(QStringLiteral(" | ")) + QStringLiteral(" | *М[Полная(") + clauses.join(QLatin1Char(','))
              + QStringLiteral("); Г(а)]"));
    const QString before = f.Body();
    const QStringList refused = {CStructureModel::kTooManyItems};
    struct Case {
        const char* what;
        std::function<StructureCommandResult()> run;
    };
    // Fills the clipboard before the table runs. With nothing held, the paste rows would change
    // nothing for a different reason, and the limit would go untested.
    f.model.Copy(Clause(1, 0));
    const Case cases[] = {
        {"new part", [&] { return f.model.NewItem(Part(0)); }},
        {"new part at the top", [&] { return f.model.NewItem(std::nullopt); }},
        {"pasted part", [&] { return f.model.Paste(Part(3)); }},
        {"new clause", [&] { return f.model.NewItem(Clause(0, 5)); }},
        {"pasted clause", [&] { return f.model.Paste(Clause(0, 5)); }},
        {"clause dropped into the full group", [&] { return f.model.Drop(Clause(1, 0), Group(0)); }},
        {"part dropped into the full group", [&] { return f.model.Drop(Part(0), Clause(0, 3)); }},
        {"clause dropped on a part", [&] { return f.model.Drop(Clause(1, 0), Part(0)); }},
    };
    // The rows share one large fixture, which works because each must leave the body as it was.
    // The notices are cleared every time, so exactly one refusal per command is required.
    for (const Case& c : cases) {
        f.prompter.notices.clear();
        const StructureCommandResult r = c.run();
        EXPECT_FALSE(r.changed) << c.what;
        EXPECT_EQ(f.prompter.notices, refused) << c.what;
        EXPECT_EQ(f.Body(), before) << c.what;
    }
    EXPECT_FALSE(f.model.IsBodyChanged());
    // Moves inside one full list still work: nothing is added to it.
    EXPECT_TRUE(f.model.Drop(Clause(0, 0), Clause(0, 776)).changed);
    EXPECT_TRUE(f.model.Drop(Part(0), Part(5)).changed);
}

// One drag: the body and the selection expected afterwards. An item that moves is selected at its
// new place, and one that stays keeps its own code.
struct DropCase {
    StructureItemCode dragged, target;
    const char* body; // afterwards; empty: unchanged
    Code selection;
};

TEST(StructureModelTest, DropTable)
{
    const char* start = "А | Б | *М[Г1(а,б); Г2(в)] | В";
    // Removal comes before insertion in the numbering: "А" dropped on part 3 lands at 3, since "В"
    // has slid to 2, whereas "В" dropped on part 0 lands at 1. Both end up right after the target.
    // An item already standing there is not a change. Moving the last clause out leaves an empty
    // "Г2()", with no placeholder as after a deletion.
    const DropCase cases[] = {
        // part on part
        {Part(0), Part(3), "Б | *М[Г1(а,б); Г2(в)] | В | А", Part(3)},
        {Part(3), Part(0), "А | В | Б | *М[Г1(а,б); Г2(в)]", Part(1)},
        {Part(0), Part(0), "", Part(0)},
        {Part(0), Part(1), "Б | А | *М[Г1(а,б); Г2(в)] | В", Part(1)},
        // part on group header or clause: it becomes a clause
        {Part(0), Group(1), "Б | *М[Г1(а,б); Г2(А,в)] | В", Clause(1, 0)},
        {Part(3), Clause(0, 0), "А | Б | *М[Г1(а,В,б); Г2(в)]", Clause(0, 1)},
        // the clause section holding groups never moves
        {Part(2), Part(0), "", Part(2)},
        {Part(2), Clause(0, 0), "", Part(2)},
        // group on part: first when the part stands before the clause section, else last
        {Group(1), Part(0), "А | Б | *М[Г2(в); Г1(а,б)] | В", Group(0)},
        {Group(0), Part(3), "А | Б | *М[Г2(в); Г1(а,б)] | В", Group(1)},
        {Group(0), Part(2), "", Group(0)},
        // group on group header; group on clause
        {Group(0), Group(1), "А | Б | *М[Г2(в); Г1(а,б)] | В", Group(1)},
        {Group(1), Group(0), "", Group(1)},
        {Group(0), Group(0), "", Group(0)},
        {Group(0), Clause(1, 0), "", Group(0)},
        // clause on part: a text part of kind 0 right after it
        {Clause(0, 1), Part(0), "А | б | Б | *М[Г1(а); Г2(в)] | В", Part(1)},
        // clause on group header: first in that group
        {Clause(0, 1), Group(1), "А | Б | *М[Г1(а); Г2(б,в)] | В", Clause(1, 0)},
        {Clause(0, 1), Group(0), "А | Б | *М[Г1(б,а); Г2(в)] | В", Clause(0, 0)},
        {Clause(0, 0), Group(0), "", Clause(0, 0)},
        // clause on clause: right after it
        {Clause(0, 0), Clause(1, 0), "А | Б | *М[Г1(б); Г2(в,а)] | В", Clause(1, 1)},
        {Clause(1, 0), Clause(0, 0), "А | Б | *М[Г1(а,в,б); Г2()] | В", Clause(0, 1)},
        {Clause(0, 0), Clause(0, 1), "А | Б | *М[Г1(б,а); Г2(в)] | В", Clause(0, 1)},
        {Clause(0, 1), Clause(0, 0), "", Clause(0, 1)},
        {Clause(0, 0), Clause(0, 0), "", Clause(0, 0)},
    };
    for (const DropCase& c : cases) {
        Fixture f(QString::fromUtf8(start));
        // An empty body string stands for "unchanged" and is recognised by its first character.
        // The same test supplies the expected value of both change indicators below.
        const QString expected = *c.body ? QString::fromUtf8(c.body) : QString::fromUtf8(start);
        const StructureCommandResult r = f.model.Drop(c.dragged, c.target);
        const QString context = Hex(c.dragged) + QStringLiteral(" -> ") + Hex(c.target);
        EXPECT_EQ(f.Body(), expected) << qPrintable(context);
        EXPECT_EQ(Hex(r.selection), Hex(c.selection)) << qPrintable(context);
        EXPECT_EQ(r.changed, *c.body != 0) << qPrintable(context);
        EXPECT_EQ(f.model.IsBodyChanged(), *c.body != 0) << qPrintable(context);
    }
}

TEST(StructureModelTest, DroppedRecordsKeepTheirFields)
{
    // A clause dropped on a part keeps its name, text and flag; its kind becomes 0.
    Fixture f(QStringLiteral("А | *М[Г(а,-б)]"));
    // Used just to prepare the record. The drop takes the clause out of its group, so afterwards
    // it is looked up again by its new position.
    CPun& clause = f.GroupOf(0).items[1];
    clause.kind = 3;
    clause.text2 = QStringLiteral("текст пункта");
    f.model.Drop(Clause(0, 1), Part(0));
    EXPECT_EQ(f.Body(), QStringLiteral("А | -б | *М[Г(а)]"));
    EXPECT_EQ(f.Section(1).kind, 0);
    EXPECT_EQ(f.Section(1).text2, QStringLiteral("текст пункта"));
    // ... and back onto a clause: a clause again, after the target.
    f.model.Drop(Part(1), Clause(0, 0));
    // The round trip restores the structure and the flag, but kind 3 is lost because the first
    // drop set it to 0.
    EXPECT_EQ(f.Body(), QStringLiteral("А | *М[Г(а,-б)]"));
    EXPECT_EQ(f.GroupOf(0).items[1].text2, QStringLiteral("текст пункта"));

    // A clause section without groups moves like any part and keeps its kind.
    Fixture empty(QStringLiteral("*М | А"));
    // Holding groups is what fixes a clause section in place; kind 1 alone does not.
    empty.model.Drop(Part(0), Part(1));
    EXPECT_EQ(empty.Body(), QStringLiteral("А | *М"));
    // A later section of kind 1 holding groups the tree does not show stays put.
    Fixture second(QStringLiteral("*М[Г(а)] | *Ещё[Х(х)] | А"));
    // A clause is a single record without a group list, so turning this section into one would
    // leave no place for "Х(х)". Dropping it on another part is refused as well.
    EXPECT_FALSE(second.model.Drop(Part(1), Clause(0, 0)).changed);
    EXPECT_FALSE(second.model.Drop(Part(1), Part(2)).changed);
    EXPECT_EQ(second.Body(), QStringLiteral("*М[Г(а)] | *Ещё[Х(х)] | А"));
}

TEST(StructureModelTest, ApplyCheck)
{
    struct Case {
        const char* start;
        StructureItemCode code;
        bool checked;
        const char* body;
    } const cases[] = {
        {"А | *М[Г1(а,б); Г2(в)]", Part(0), false, "-А | *М[Г1(а,б); Г2(в)]"},
        {"-А | *М[Г1(а,б)]", Part(0), true, "А | *М[Г1(а,б)]"},
        // the clause section holding groups stays ticked, its flag forced to 1
        {"А | -*М[Г1(а,б)]", Part(1), false, "А | *М[Г1(а,б)]"},
        // without groups it is a plain part
        {"А | *М", Part(1), false, "А | -*М"},
        {"*М[Г1(а,б); Г2(в)]", Group(0), false, "*М[-Г1(-а,-б); Г2(в)]"},
        {"*М[-Г1(-а,б)]", Group(0), true, "*М[Г1(а,б)]"},
        {"*М[Г1(а,б)]", Clause(0, 0), false, "*М[Г1(-а,б)]"},
        {"*М[Г1(-а,б)]", Clause(0, 1), false, "*М[-Г1(-а,-б)]"},
        {"*М[-Г1(-а,-б)]", Clause(0, 1), true, "*М[Г1(-а,б)]"},
        {"*М[Г1(а); -Г2(-в)]", Clause(0, 0), false, "*М[-Г1(-а); -Г2(-в)]"},
    };
    // Ticks travel both ways. Setting a group sets its clauses to the same value, and setting a
    // clause makes the group ticked if at least one clause still is: unticking "б" while "а" is
    // off clears the header, and ticking "б" again restores it and leaves "а" off. Other groups
    // are not touched.
    for (const Case& c : cases) {
        Fixture f(QString::fromUtf8(c.start));
        f.model.ApplyCheck(c.code, c.checked);
        EXPECT_EQ(f.Body(), QString::fromUtf8(c.body)) << c.start << " " << std::hex << c.code;
        EXPECT_EQ(f.model.IsBodyChanged(), QString::fromUtf8(c.start) != QString::fromUtf8(c.body)) << c.start;
    }
    // The rows show the result: a group is ticked exactly when one of its clauses is.
    Fixture f(QStringLiteral("*М[Г1(а,б)]"));
    // Unticking the first clause leaves the group ticked because of the second. Unticking that one
    // as well must clear the group's own row.
    f.model.ApplyCheck(Clause(0, 0), false);
    f.model.ApplyCheck(Clause(0, 1), false);
    EXPECT_FALSE(f.model.RefreshCodesAndChecks()[0].children[0].checked);
}

TEST(StructureModelTest, MakeTitle)
{
    // Two kinds of empty result are told apart. A text with nothing left after markers and white
    // space are removed gets the default name for a clause or a header. A text that had content
    // but expands to nothing visible gets the "[условно отключенный пункт]" title, even from
    // "<p></p>&nbsp;". Tags go and entities are decoded, yet a lone "<" as in "a < b" stays.
    struct Case {
        const char* text;
        bool clause;
        const char* expanded; // what the field expander gives; null: the text itself
        const char* title;
    } const cases[] = {
        {"{/}Первое{}второе", true, nullptr, "Первое второе"},
        {"Раз{\\}\tдва\r\n", true, nullptr, "Раздва"},
        {"", true, nullptr, "[пункт]"},
        {"", false, nullptr, "[заголовок группы пунктов]"},
        {"  \t\r\n{/}", false, nullptr, "[заголовок группы пунктов]"},
        {"{условие}", true, "", "[условно отключенный пункт]"},
        {"{поле}", true, "<b>Слово</b>&nbsp;&nbsp;другое", "Слово другое"},
        {"{поле}", false, "  <i>ООО</i>\r\n &quot;Ромашка&quot;   и    ко  ", "ООО \"Ромашка\" и ко"},
        {"{поле}", true, "<p></p>&nbsp;", "[условно отключенный пункт]"},
        {"{поле}", true, "a < b", "a < b"},
    };
    for (const Case& c : cases) {
        // A null pointer and an empty string mean different things here: null hands the text back
        // as it is, while "" plays a field that expands to nothing.
        const auto expander = [&](const QString& text) {
            return c.expanded ? QString::fromUtf8(c.expanded) : text;
        };
        EXPECT_EQ(CStructureModel::MakeTitle(QString::fromUtf8(c.text), c.clause, expander), QString::fromUtf8(c.title))
            << c.text;
    }
    // With the document's own field expander.
    Fixture f(QStringLiteral("*М[Г(а)]"));
    // Works on the same document as the fixture's model but is given no expander, so the default
    // one is exercised.
    CStructureModel real(f.doc, f.clipboard, ProgramId::A, &f.prompter);
    f.GroupOf(0).items[0].text2 = QStringLiteral("{/}Первое{}второе");
    f.GroupOf(0).header.text2 = QString();
    // The refresh asks before it renames, and without this answer the prompter would reply No.
    f.prompter.answers = {true};
    EXPECT_TRUE(real.RefreshTitles());
    EXPECT_EQ(f.Body(), QStringLiteral("*М[[заголовок группы пунктов](Первое второе)]"));
}

TEST(StructureModelTest, TitleRefresh)
{
    struct Case {
        const char* body;
        DocumentKind kind;
        ProgramId program;
        bool answer;
        const char* question;
        const char* after;
    } const cases[] = {
        {"А | *М[Г(а)] | *Н[Х(х)]", DocKindTemplate, ProgramId::A, true,
         "Обновить заголовки в соответствии с текущим содержанием основного текста?",
         "А | *М[т Г(т а)] | *Н[т Х(т х)]"},
        {"А | *М[Г(а)]", DocKindTemplate, ProgramId::A, false,
         "Обновить заголовки в соответствии с текущим содержанием основного текста?", "А | *М[Г(а)]"},
        {"А | *М[Г(а)]", DocKindTemplate, ProgramId::B, true, "Обновить заголовки пунктов структуры текста?",
         "А | *М[т Г(т а)]"},
        {"А | *М[Г(а)]", DocKindRegister, ProgramId::A, true,
         "Обновить заголовки в соответствии с текущим содержанием основного текста?", "А | *М[Г(а)]"},
    };
    for (const Case& c : cases) {
        Fixture f(QString::fromUtf8(c.body), c.kind, c.program);
        // Goes over all sections, not just the one that the tree shows, because the first row
        // expects the groups of a second section of kind 1 to be renamed too.
        for (auto& section : f.doc.body.bodyTree.sections)
            for (auto& group : section->paragraphs) {
                // The text is the old name with "т " in front, so a refreshed title is
                // recognisable: "Г" becomes "т Г". In the register row the names stay as they were
                // although the question is asked and answered with Yes.
                group->header.text2 = QStringLiteral("т ") + group->header.text1;
                for (auto& clause : group->items)
                    clause->text2 = QStringLiteral("т ") + clause->text1;
            }
        f.prompter.answers = {c.answer};
        f.model.RefreshTitles();
        EXPECT_EQ(f.prompter.asked, QStringList{QString::fromUtf8(c.question)}) << c.body;
        EXPECT_EQ(f.Body(), QString::fromUtf8(c.after)) << c.body;
    }
    // On opening (program A): asked only when a group of a section of kind 1 has no name.
    Fixture named(QStringLiteral("*М[Г(а)]"));
    // A title that is present but out of date does not trigger the question on opening; otherwise
    // each opening of such a document would ask.
    EXPECT_FALSE(named.model.RefreshTitlesOnOpen());
    EXPECT_TRUE(named.prompter.asked.isEmpty());
    // One nameless group is enough to ask, but the refresh then covers the whole section: "Г" has
    // a name and an empty text, and it is replaced by the default header as well.
    Fixture unnamed(QStringLiteral("*М[(а); Г()]"));
    unnamed.GroupOf(0).items[0].text2 = QStringLiteral("Текст");
    unnamed.prompter.answers = {true};
    EXPECT_TRUE(unnamed.model.RefreshTitlesOnOpen());
    EXPECT_EQ(unnamed.Body(), QStringLiteral("*М[[заголовок группы пунктов](Текст); [заголовок группы пунктов]()]"));
    // The group has no name here either, so it is the program alone that suppresses the question.
    Fixture programB(QStringLiteral("*М[(а)]"), DocKindTemplate, ProgramId::B);
    EXPECT_FALSE(programB.model.RefreshTitlesOnOpen());
    EXPECT_TRUE(programB.prompter.asked.isEmpty());
}

TEST(StructureModelTest, DefaultNames)
{
    struct Case {
        const char* name;
        ProgramId program;
        bool isDefault;
    } const cases[] = {
        {"Новый пункт", ProgramId::A, true},   {"Мой Новый раздел 2", ProgramId::A, true},
        {"Новая часть", ProgramId::A, true},   {"  	", ProgramId::A, true},
        {"", ProgramId::A, true},              {"Предмет договора", ProgramId::A, false},
        {"[пункт]", ProgramId::A, false},      {"новый пункт", ProgramId::A, false},
        {"[пункт]", ProgramId::B, true},       {"[заголовок группы пунктов]", ProgramId::B, true},
        {"x [часть] y", ProgramId::B, true},   {"Новый пункт", ProgramId::B, false},
        {" ", ProgramId::B, true},
    };
    // A default word counts anywhere in the name and is case-sensitive: "Мой Новый раздел 2" is a
    // default name, "новый пункт" is not. Each program knows its own words, and blank names are
    // default in both.
    for (const Case& c : cases)
        EXPECT_EQ(CStructureModel::IsDefaultName(QString::fromUtf8(c.name), c.program), c.isDefault) << c.name;
}

TEST(StructureModelTest, InsertedClauseNameReplacesADefaultName)
{
    // The chosen name is taken when it is not empty and the present name is a default one for that
    // program. This keeps a name typed by the user from being overwritten, as with "Предмет".
    struct Case {
        const char* body;
        StructureItemCode code;
        const char* chosen;
        ProgramId program;
        bool taken;
        const char* label;
    } const cases[] = {
        {"*М[Г(Новый пункт)]", Clause(0, 0), "Цена", ProgramId::A, true, "Цена"},
        {"*М[Г(Предмет)]", Clause(0, 0), "Цена", ProgramId::A, false, "Предмет"},
        {"*М[Г(Новый пункт)]", Clause(0, 0), "", ProgramId::A, false, "Новый пункт"},
        {"*М[ (а)]", Group(0), "Цена", ProgramId::A, true, "Цена"},
        {"*Новая часть[Г(а)]", Part(0), "Цена", ProgramId::A, true, " • Цена • "},
        {"*М[Г([пункт])]", Clause(0, 0), "Цена", ProgramId::B, true, "Цена"},
        {"*М[Г(Новый пункт)]", Clause(0, 0), "Цена", ProgramId::B, false, "Новый пункт"},
    };
    for (const Case& c : cases) {
        Fixture f(QString::fromUtf8(c.body), DocKindTemplate, c.program);
        EXPECT_EQ(f.model.TakeInsertedClauseName(c.code, QString::fromUtf8(c.chosen)), c.taken) << c.body;
        // Read through the label, so the part row expects the bullets around the new name.
        EXPECT_EQ(f.model.ItemLabel(c.code), QString::fromUtf8(c.label)) << c.body;
        EXPECT_EQ(f.model.IsBodyChanged(), c.taken) << c.body;
    }
}

TEST(StructureModelTest, PicturePath)
{
    const QString pictures = QStringLiteral("/data/Рисунки/");
    const QString library = QStringLiteral("/data/Шаблоны/Договоры/");
    const QString mine = QStringLiteral("/home/u/Pictures");
    // A missing value means that the file lies outside the three folders, which differs from a
    // field with an empty path.
    struct Case {
        const char* path;
        std::optional<QString> field;
    } const cases[] = {
        {"/data/Рисунки/logo.png", QStringLiteral("logo.png")},
        {"/data/Рисунки/Печати/круглая.png", QStringLiteral("Печати/круглая.png")},
        {"/data/Шаблоны/Договоры/подпись.png", QStringLiteral("подпись.png")},
        {"/home/u/Pictures/x.png", QStringLiteral("x.png")},
        {"/home/u/Pictures2/x.png", std::nullopt},
        // only a leading folder is removed; a path that merely holds it is outside
        {"/old/data/Рисунки/x.png", std::nullopt},
        {"/data/Рисунки/../secret.png", std::nullopt},
        {"/tmp/x.png", std::nullopt},
    };
    // The user's folder is passed without a final slash, so the match must end at a separator:
    // "/home/u/Pictures2" begins with the same letters but is another folder. A path with ".."
    // begins with an accepted folder and leads out of it, so it is refused.
    for (const Case& c : cases)
        EXPECT_EQ(CStructureModel::PictureFieldPath(QString::fromUtf8(c.path), pictures, library, mine), c.field)
            << c.path;
    // An unset folder must not match, although an empty string is a prefix of any path. The folder
    // may also be given with its final slash.
    EXPECT_EQ(CStructureModel::PictureFieldPath(QStringLiteral("/p/x.png"), QString(), QString(), QStringLiteral("/p/")),
              QStringLiteral("x.png"));
}

TEST(StructureModelTest, Wrapping)
{
    struct Case {
        QString selection, braces, guillemets;
    };
    // Long enough to show that the selection is not cut short.
    const QString longText(20000, QChar(u'я'));
    const Case cases[] = {
        {QString(), QStringLiteral("{}"), QStringLiteral("«»")},
        {QStringLiteral("text"), QStringLiteral("{text}"), QStringLiteral("«text»")},
        {QStringLiteral("  text "), QStringLiteral(" {text} "), QStringLiteral(" «text» ")},
        {QStringLiteral(" a\t"), QStringLiteral(" {a\t}"), QStringLiteral(" «a\t»")},
        {QStringLiteral("a \t "), QStringLiteral("{a} "), QStringLiteral("«a» ")},
        {QStringLiteral("строка\n\n"), QStringLiteral("{строка\n\n}"), QStringLiteral("«строка»\n")},
        {longText, QLatin1Char('{') + longText + QLatin1Char('}'), QStringLiteral("«") + longText + QStringLiteral("»")},
    };
    // Spaces at the ends are moved outside the marks and reduced to one: "  text " gives " {text}
    // ". A tab at the very end stays inside, but in "a \t " the trailing run ends in a space and
    // the whole of it is replaced by one space. The two functions part ways on line ends: braces
    // keep both inside, guillemets leave one outside.
    for (const Case& c : cases) {
        EXPECT_EQ(CStructureModel::WrapInBraces(c.selection), c.braces) << qPrintable(c.selection.left(20));
        EXPECT_EQ(CStructureModel::WrapInGuillemets(c.selection), c.guillemets) << qPrintable(c.selection.left(20));
    }
}

TEST(StructureModelTest, WindowSizeAndEndings)
{
    struct Size {
        int width, height;
        ProgramId program;
        QSize size;
    } const sizes[] = {
        {200, 100, ProgramId::A, {374, 145}}, {1, 1, ProgramId::A, {734, 602}}, {1, 1, ProgramId::B, {648, 539}},
        {800, 700, ProgramId::A, {800, 700}}, {1, 700, ProgramId::A, {734, 700}}, {374, 145, ProgramId::B, {374, 145}},
        {0, 144, ProgramId::B, {374, 145}},
    };
    // Width and height are treated separately. A stored 1 stands for the program's default size,
    // and other values below 374 by 145 are raised to that minimum. So 1 by 700 in program A gives
    // 734 by 700, while a width of 0 gives 374 and not the default.
    for (const Size& s : sizes)
        EXPECT_EQ(CStructureModel::WindowSize(s.width, s.height, s.program), s.size) << s.width << "x" << s.height;

    struct Colour {
        ProgramId program;
        int look;
        uint32_t rgb;
    } const colours[] = {
        {ProgramId::A, 5841, 0xBFDBFF}, {ProgramId::B, 5840, 0xBFDBFF}, {ProgramId::B, 5841, 0x535353},
        {ProgramId::B, 5842, 0xD7D7E5}, {ProgramId::B, 5843, 0xD2D2D2}, {ProgramId::B, 0, 0xBFDBFF},
    };
    // The same look value gives different colours in the two programs, as 5841 shows. In program B
    // the unlisted value 0 gets the colour of 5840.
    for (const Colour& c : colours)
        EXPECT_EQ(CStructureModel::BackgroundRgb(c.program, c.look), c.rgb) << c.look;

    using E = StructureEditorEnding;
    struct Ending {
        E ending;
        ProgramId program;
        bool storeText, storeSize, accepted;
    } const endings[] = {
        {E::CloseAndSave, ProgramId::A, true, true, true}, {E::Close, ProgramId::A, false, true, false},
        {E::CloseBox, ProgramId::A, false, true, false},   {E::Escape, ProgramId::A, false, false, false},
        {E::CloseAndSave, ProgramId::B, true, true, true}, {E::Close, ProgramId::B, false, false, true},
        {E::CloseBox, ProgramId::B, false, false, false},  {E::Escape, ProgramId::B, false, false, false},
    };
    // Text is stored by CloseAndSave alone. Close in program B counts as accepted although it
    // stores neither text nor size, so a caller must not take accepted to mean that the text was
    // saved. The size is kept by program A except on Escape, and by program B just with
    // CloseAndSave.
    for (const Ending& e : endings) {
        const StructureEditorEndingRule rule = CStructureModel::EndingRule(e.ending, e.program);
        EXPECT_EQ(rule.storeText, e.storeText) << int(e.ending) << int(e.program);
        EXPECT_EQ(rule.storeSize, e.storeSize) << int(e.ending) << int(e.program);
        EXPECT_EQ(rule.accepted, e.accepted) << int(e.ending) << int(e.program);
    }
}

TEST(StructureModelTest, RowsOfAThousandClausesAreQuick)
{
    // 100 groups of 10 clauses give the thousand rows, placed between two plain parts so that the
    // clause section is row 1.
    QStringList groups;
    for (int g = 0; g < 100; ++g) {
        QStringList clauses;
        for (int c = 0; c < 10; ++c)
            clauses << QStringLiteral("Пункт %1.%2").arg(g).arg(c);
        groups << QStringLiteral("Раздел %1(").arg(g) + clauses.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    Fixture f(QStringLiteral("Заголовок | *Основной текст[") + groups.join(QStringLiteral("; "))
              + QStringLiteral("] | Подпись"));
    // Processor time of this thread, best of five runs: what one core spends,
    // whatever else the machine is doing.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double started = ThreadMilliseconds();
        // Only the building is timed: the clock is read again before the checks and before the
        // rows are destroyed at the end of the pass.
        const std::vector<StructureRow> rows = f.model.Rows();
        best = std::min(best, ThreadMilliseconds() - started);
        // Stops the test if the count is wrong, since the next lines index child 99 without a
        // check of their own.
        ASSERT_EQ(rows[1].children.size(), 100u);
        EXPECT_EQ(rows[1].children[99].children[9].code, Clause(99, 9));
        EXPECT_EQ(rows[1].children[99].children[9].label, QStringLiteral("Пункт 99.9"));
    }
    // Recorded before the skip, so the figure is reported even in a sanitized build where the
    // limit is not applied.
    RecordProperty("rows_ms", QString::number(best, 'f', 2).toStdString());
    // The content checks above have already run; just the time limit is left out, as instrumented
    // code runs slower.
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
    EXPECT_LT(best, 100.0);
}

} // namespace
