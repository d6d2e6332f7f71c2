// Paragraph styles without widgets: the table file, the list operations, the
// "Создать" defaults, applying a style to a document and the window size.
#include <gtest/gtest.h>

#include <QFile>

#include "common/cutoffwrite.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "editor/styletable.h"
#include "model/body.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "platform/notifier.h"

namespace {

// A style as the file holds it: name, item 1's face and size, `items` items in
// all, each other item marked by its position in text1 so that it can be
// followed through a read and a write.
std::unique_ptr<CPar> Style(const QString& name, int size, int items = kStyleItemCount)
{
    auto style = std::make_unique<CPar>();
    style->header.text1 = name;
    for (int i = 0; i < items; ++i) {
        CPun* item = style->items.Add();
        if (i != kStyleFormatItem)
            item->text1 = QStringLiteral("item %1").arg(i);
    }
    // With too few items there is no format item to index, so face and size are dropped. The
    // five-item styles of the first test still have item 1 and carry both.
    if (items > kStyleFormatItem) {
        style->items[kStyleFormatItem].text3 = QStringLiteral("Liberation Serif");
        style->items[kStyleFormatItem].val0 = uint16_t(size);
    }
    return style;
}

// Builds the file layout by hand: a 32-bit count and the records of table 0, then the same for
// table 1. An empty table still writes its zero count. As this does not go through StyleTableSet,
// comparing it with a stored file checks the format itself and not just that Load and Store agree.
QByteArray FileBytes(const std::vector<std::unique_ptr<CPar>>& table0, const std::vector<std::unique_ptr<CPar>>& table1)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    ar << qint32(table0.size());
    for (const auto& s : table0)
        s->Serialize(ar);
    ar << qint32(table1.size());
    for (const auto& s : table1)
        s->Serialize(ar);
    // Closed before the bytes are handed out, so that nothing the archive may still hold is
    // missing from the result.
    ar.Close();
    return bytes;
}

// Each call makes its own temporary folder, so call it once per file and keep the result. The file
// name matters: the test for a missing file expects it in the message text.
QString StylesPath() { return testenv::MakeTempFolder(QStringLiteral("stl")) + QStringLiteral("stl.dat"); }

// Old five-item records sit in table 0 and a full one in table 1, so the padding is checked next
// to a record that needs none, and a miscounted read of table 0 would upset table 1.
TEST(StyleFileTest, FiveItemStylesAreReadAsSevenAndWrittenBackWithSeven)
{
    std::vector<std::unique_ptr<CPar>> templates, others, expected0, expected1;
    for (int i = 0; i < 3; ++i) {
        templates.push_back(Style(QStringLiteral("Стиль %1").arg(i), 10 + i, 5));
        expected0.push_back(Style(QStringLiteral("Стиль %1").arg(i), 10 + i, 5));
        // Two blank items at positions 5 and 6 are what the read has to append; the five from the
        // file keep their places.
        expected0.back()->items.Add();
        expected0.back()->items.Add();
    }
    others.push_back(Style(QStringLiteral("Обычный"), 12));
    expected1.push_back(Style(QStringLiteral("Обычный"), 12));
    const QString path = StylesPath();
    ASSERT_TRUE(testenv::WriteFileBytes(path, FileBytes(templates, others)));

    // Set up before Load, so that a message raised during the read is caught.
    MessageRecorder messages;
    StyleTableSet set;
    EXPECT_EQ(set.Load(path), StyleFileState::Loaded);
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
    ASSERT_EQ(set.Count(0), 3);
    ASSERT_EQ(set.Count(1), 1);
    EXPECT_EQ(set.counts[0], 3);
    for (int i = 0; i < 3; ++i) {
        const CPar& style = set.GetStyle(0, i);
        EXPECT_EQ(style.header.text1, QStringLiteral("Стиль %1").arg(i));
        ASSERT_EQ(style.items.GetSize(), 7);
        EXPECT_EQ(style.items[4].text1, QStringLiteral("item 4"));
        EXPECT_EQ(style.items[5].text1, QString());
        EXPECT_EQ(style.items[6].text1, QString());
        EXPECT_EQ(style.items[1].val0, 10 + i);
    }
    // Index 3 is one past the last of three styles: a bad index throws and does not return some
    // default style.
    EXPECT_THROW(set.GetStyle(0, 3), std::invalid_argument);

    ASSERT_TRUE(set.Store(path));
    // The whole file is compared, so the padded items must be written out as well, and table 1
    // must follow without a gap.
    EXPECT_EQ(testenv::ReadFileBytes(path), FileBytes(expected0, expected1));

    // Another program's write in place of the file, cut off halfway: the
    // table is read as the file held it whole, never half written.
    const QByteArray whole = testenv::ReadFileBytes(path);
    ASSERT_TRUE(cutoffwrite::CutOffWriteInPlace(path, whole.left(whole.size() / 2)));
    // A fresh set, so the counts can only come from this read and not from what the first set
    // still holds.
    StyleTableSet again;
    EXPECT_EQ(again.Load(path), StyleFileState::Loaded);
    EXPECT_EQ(again.Count(0), 3);
    EXPECT_EQ(again.Count(1), 1);
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
}

// Long names make the old file clearly larger than the new one. If Store wrote over the start of
// the file without cutting it to the new length, the tail of the old records would remain and the
// byte comparison would fail.
TEST(StyleFileTest, AShorterTableLeavesNoOldBytesBehind)
{
    std::vector<std::unique_ptr<CPar>> templates, none;
    for (int i = 0; i < 4; ++i)
        templates.push_back(Style(QStringLiteral("Длинное название стиля %1").arg(i), 10));
    const QString path = StylesPath();
    ASSERT_TRUE(testenv::WriteFileBytes(path, FileBytes(templates, none)));

    StyleTableSet set;
    ASSERT_EQ(set.Load(path), StyleFileState::Loaded);
    // DeleteStyle returns the index to select next. Removing the last of four leaves 0 to 2, so 2
    // is returned; removing the first then keeps the selection at 0.
    EXPECT_EQ(set.DeleteStyle(0, 3), 2);
    EXPECT_EQ(set.DeleteStyle(0, 0), 0);
    ASSERT_TRUE(set.Store(path));
    // Erased from the back first, in the same order as in the set, so that the first erase does
    // not shift the index of the second.
    templates.erase(templates.begin() + 3);
    templates.erase(templates.begin());
    EXPECT_EQ(testenv::ReadFileBytes(path), FileBytes(templates, none));
    EXPECT_EQ(set.counts[0], 2);
}

TEST(StyleFileTest, AMissingFileIsReportedOnceAndTheFirstWriteCreatesIt)
{
    const QString path = StylesPath();
    MessageRecorder messages;
    StyleTableSet set;
    // A missing file is a state of its own, apart from Damaged: the set stays usable and a later
    // Store may create the file.
    EXPECT_EQ(set.Load(path), StyleFileState::Missing);
    ASSERT_EQ(messages.Texts(), QStringList{QStringLiteral("Файл «stl.dat» не найден.")});
    EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::None);

    CPar filled;
    CBody body;
    // Neither an empty body nor table 1 offers a clause to copy from, so the record gets the fixed
    // defaults; the face read back below shows that they survive the file.
    MakeNewStyleRecord(filled, body, 1);
    filled.header.text1 = QStringLiteral("Новый");
    EXPECT_EQ(set.CreateStyle(1, -1, filled), 0);
    ASSERT_TRUE(set.Store(path));
    // The first Store creates the file and the second replaces an existing one. Neither may add to
    // the single message that Load gave.
    ASSERT_TRUE(set.Store(path));
    EXPECT_EQ(messages.Texts().size(), 1) << qPrintable(messages.Texts().join(QLatin1Char('|')));

    StyleTableSet again;
    ASSERT_EQ(again.Load(path), StyleFileState::Loaded);
    ASSERT_EQ(again.Count(1), 1);
    EXPECT_EQ(again.GetStyle(1, 0).header.text1, QStringLiteral("Новый"));
    EXPECT_EQ(again.GetStyle(1, 0).items[1].text3, QStringLiteral("Times New Roman"));

    // Program B's gallery file says nothing when it is missing.
    messages.Clear();
    StyleTableSet gallery;
    // The second argument only silences the message; the returned state is still Missing.
    EXPECT_EQ(gallery.Load(path + QStringLiteral(".none"), false), StyleFileState::Missing);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(StyleFileTest, AnUnreadableFileIsReportedLeftEmptyAndNeverWrittenOver)
{
    std::vector<std::unique_ptr<CPar>> templates, none;
    templates.push_back(Style(QStringLiteral("Основной"), 12));
    templates.push_back(Style(QStringLiteral("Мелкий"), 9));
    const QByteArray whole = FileBytes(templates, none);
    QByteArray negativeCount = whole;
    // Byte 3 is the high byte of the first count, which is stored low byte first. Setting its top
    // bit turns 2 into −2147483646, a count that must be refused before it is used to read or
    // reserve anything.
    negativeCount[3] = char(0x80);
    // The last four bytes are the zero count of table 1, so cutting six also takes two bytes from
    // the last style. Two bytes alone end inside the first count.
    const QByteArray damaged[] = {whole.left(whole.size() - 6), whole.left(2), negativeCount};
    for (const QByteArray& bytes : damaged) {
        const QString path = StylesPath();
        ASSERT_TRUE(testenv::WriteFileBytes(path, bytes));
        MessageRecorder messages;
        StyleTableSet set;
        EXPECT_EQ(set.Load(path), StyleFileState::Damaged);
        EXPECT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts().value(0).contains(QStringLiteral("повреждён")));
        // Nothing is kept of a damaged file, not even the first style, which is still whole in the
        // copy that lost six bytes.
        EXPECT_EQ(set.Count(0) + set.Count(1), 0);
        // The set can still be edited in memory after a failed read, and this gives Store
        // something to write. It has to refuse all the same, or the user's file would be replaced
        // by this one style.
        set.InsertStyle(0, 0).header.text1 = QStringLiteral("В памяти");
        EXPECT_FALSE(set.Store(path));
        EXPECT_EQ(testenv::ReadFileBytes(path), bytes);
    }
}

TEST(StyleListTest, SelectionAfterDeleteAndPlaceOfNewStyles)
{
    // The selection stays at the removed index, where the next style has moved up, unless that is
    // past the end. Removing 2 with 2 left gives 1; with nothing left the result is −1, which
    // stands for no selection.
    struct Case {
        int removed, countAfter, selection;
    } const cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {0, 0, -1}, {4, 4, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(SelectionAfterDelete(c.removed, c.countAfter), c.selection) << c.removed << " " << c.countAfter;

    StyleTableSet set;
    CPar filled;
    CBody body;
    MakeNewStyleRecord(filled, body, 0);
    // Both go in at index 0, so the second pushes the first down and the order becomes А, Б.
    // Inserting В after index 0 then gives А, В, Б.
    for (const char* name : {"Б", "А"}) {
        filled.header.text1 = QString::fromUtf8(name);
        EXPECT_EQ(set.CreateStyle(0, -1, filled), 0); // nothing selected: at the top
    }
    filled.header.text1 = QStringLiteral("В");
    EXPECT_EQ(set.CreateStyle(0, 0, filled), 1); // after the selected one
    QStringList names;
    for (int i = 0; i < set.Count(0); ++i) {
        names << set.GetStyle(0, i).header.text1;
        // The record from MakeNewStyleRecord may be shorter, two items in NewStyleTest, so
        // CreateStyle has to bring the stored style up to seven.
        EXPECT_EQ(set.GetStyle(0, i).items.GetSize(), 7);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("А"), QStringLiteral("В"), QStringLiteral("Б")}));
    EXPECT_EQ(set.Count(1), 0);

    EXPECT_EQ(set.DeleteStyle(0, 2), 1);
    EXPECT_EQ(set.DeleteStyle(0, 0), 0);
    EXPECT_EQ(set.DeleteStyle(0, 0), -1);
}

// A template: a part "Преамбула" (size 16), the clause section (kind 1, size
// 14) with groups of the given sizes, each with clauses of size 12.
struct TemplateBody {
    CBody body;
    TemplateBody(std::initializer_list<int> groupSizes, int clausesPerGroup = 2, int firstClauseSize = 12)
    {
        // Kind 3 is what makes the body a template. The register test overwrites it with 2, which
        // StyleTableOf maps to table 1.
        SetStoredKind(body, 3);
        CRaz* preamble = body.bodyTree.sections.Add();
        preamble->header.val0 = 16;
        preamble->header.real2 = 7;
        preamble->header.text2 = QStringLiteral("Преамбула");
        CRaz* clauses = body.bodyTree.sections.Add();
        clauses->header.kind = 1;
        clauses->header.val0 = 14;
        for (int size : groupSizes) {
            CPar* group = clauses->paragraphs.Add();
            group->header.val0 = uint16_t(size);
            group->header.val4 = 3;
            for (int c = 0; c < clausesPerGroup; ++c) {
                CPun* clause = group->items.Add();
                clause->val0 = 12;
                // The first clause of a group starts with no space before and the others with 4,
                // so the tests can tell a kept zero from a replaced value.
                clause->val4 = c == 0 ? 0 : 4;
                clause->val3 = 3;
                clause->val2 = 2;
                clause->val5 = 8;
            }
        }
        // Clause(0, 0) is the reference for relative sizes, hence its own parameter; 0 stands for
        // a clause without a size. The check covers bodies built with no groups or with empty
        // ones.
        if (CPun* first = Clause(0, 0))
            first->val0 = uint16_t(firstClauseSize);
    }
    // No null check here: both sections are made by the constructor, so only 0 and 1 may be asked
    // for.
    CRaz& Section(int s) const { return *body.bodyTree.GetRaz(s); }
    CPun& Group(int g) const { return Section(1).paragraphs[g].header; }
    // Returns null when the group or the clause does not exist. Tests that dereference the result
    // directly must have asked for enough groups and clauses.
    CPun* Clause(int g, int c) const
    {
        CPar* group = Section(1).GetPar(g);
        return group ? group->items.GetAt(c) : nullptr;
    }
};

// Just the format item, which is what ApplyStyleToBody takes, not a whole style. Number and both
// reals differ from what TemplateBody sets, so finding them in the body proves that they were
// copied.
CPun StyleFormat(int size, int spaceBefore, int alignment = 3)
{
    CPun s;
    s.text3 = QStringLiteral("Liberation Serif");
    s.val0 = uint16_t(size);
    s.val4 = uint16_t(spaceBefore);
    s.val3 = uint16_t(alignment);
    s.number = 5;
    s.real1 = 600;
    s.real2 = 10;
    return s;
}

TEST(ApplyStyleTest, SizesStayRelativeToTheFirstClause)
{
    // The first clause has size 12 and the style 10, so everything shifts by −2: the groups go
    // from 14 and 12 to 12 and 10, and the clause section from 14 to 12.
    TemplateBody t({14, 12});
    ApplyStyleToBody(t.body, StyleFormat(10, 5), StyleTableOf(t.body), false);
    EXPECT_EQ(t.Group(0).val0, 12);
    EXPECT_EQ(t.Group(1).val0, 10);
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(t.Clause(g, c)->val0, 10);
            EXPECT_EQ(t.Clause(g, c)->text3, QStringLiteral("Liberation Serif"));
            EXPECT_EQ(t.Clause(g, c)->number, 5);
            EXPECT_EQ(t.Clause(g, c)->real1, 600);
            EXPECT_EQ(t.Clause(g, c)->real2, 10);
            // a style never touches bold or the left indent
            EXPECT_EQ(t.Clause(g, c)->val2, 2);
            EXPECT_EQ(t.Clause(g, c)->val5, 8);
        }
    EXPECT_EQ(t.Section(0).header.val0, 14); // 10 + (16 − 12)
    EXPECT_EQ(t.Section(1).header.val0, 12);
    EXPECT_EQ(t.Section(0).header.real2, 10);
    EXPECT_EQ(t.Section(0).header.text3, QStringLiteral("Liberation Serif"));
}

TEST(ApplyStyleTest, SpaceBeforeOfGroupsAndClauses)
{
    // Groups start at 3 and the second clause at 4; both take the style's space but never less
    // than 1, so a style with 0 gives 1. The first clause starts at 0 and stays there whatever the
    // style says.
    struct Case {
        int styleSpace, groupSpace, clause0Space, clause1Space;
    } const cases[] = {{0, 1, 0, 1}, {5, 5, 0, 5}, {2, 2, 0, 2}};
    for (const Case& c : cases) {
        TemplateBody t({14});
        ApplyStyleToBody(t.body, StyleFormat(10, c.styleSpace), 0, false);
        EXPECT_EQ(t.Group(0).val4, c.groupSpace) << c.styleSpace;
        EXPECT_EQ(t.Clause(0, 0)->val4, c.clause0Space) << c.styleSpace;
        EXPECT_EQ(t.Clause(0, 1)->val4, c.clause1Space) << c.styleSpace;
    }
}

TEST(ApplyStyleTest, TablesBlocksAndCentredParagraphsHaveNoFirstLineIndent)
{
    TemplateBody t({14, 12, 12});
    // The table mark counts inside other text and with extra spaces, so the preamble loses its
    // indent, while the clause section without text gets the style's 10.
    t.Section(0).header.text2 = QStringLiteral("Текст { таблица  1; 2}");
    t.Group(1).text2 = QStringLiteral("{Блок:условия}");
    t.Group(2).val3 = 1;
    t.Clause(0, 0)->val3 = 2;
    t.Clause(0, 1)->text2 = QStringLiteral("{ block:x}"); // not a block for clauses
    t.Clause(1, 0)->val3 = 1;
    t.Clause(1, 1)->text2 = QStringLiteral("Условия {таблица 2}");
    // The style is left-aligned (0), which separates justified clauses (3), which change to 0,
    // from those with 1 or 2, which keep their alignment and lose the indent.
    ApplyStyleToBody(t.body, StyleFormat(10, 5, 0), 0, false);
    EXPECT_EQ(t.Section(0).header.real2, 0);
    EXPECT_EQ(t.Section(1).header.real2, 10);
    EXPECT_EQ(t.Group(0).real2, 10);
    EXPECT_EQ(t.Group(1).real2, 0);
    EXPECT_EQ(t.Group(2).real2, 0);
    EXPECT_EQ(t.Group(2).val3, 1); // alignment of groups is kept
    EXPECT_EQ(t.Clause(0, 0)->val3, 2);
    EXPECT_EQ(t.Clause(0, 0)->real2, 0);
    EXPECT_EQ(t.Clause(0, 1)->val3, 0); // justified takes the style's left
    EXPECT_EQ(t.Clause(0, 1)->real2, 10);
    EXPECT_EQ(t.Clause(1, 0)->real2, 0);
    EXPECT_EQ(t.Clause(1, 1)->real2, 0);

    // Program B: every clause takes the style's alignment; "БЛОК:" marks a block.
    TemplateBody b({14, 12});
    // Here the mark is found without a brace, in lower case and with a space inside the word.
    b.Group(0).text2 = QStringLiteral("бло к: x");
    b.Clause(0, 0)->val3 = 1;
    ApplyStyleToBody(b.body, StyleFormat(10, 5, 3), 0, true);
    EXPECT_EQ(b.Group(0).real2, 0);
    EXPECT_EQ(b.Clause(0, 0)->val3, 3);
    // The indent follows the alignment after the style is applied: the clause was centred, is now
    // justified, and so gets 10 and not 0.
    EXPECT_EQ(b.Clause(0, 0)->real2, 10);
}

TEST(ApplyStyleTest, AFirstClauseWithoutSizeGetsTheStylesSizesFirst)
{
    // The last argument leaves the first clause at size 0. Taken as the reference it would give a
    // shift of +11 and turn a group of 14 into 25; with the style's size set everywhere first, the
    // shift is 0 and all stay at 11.
    TemplateBody t({14, 12}, 2, 0);
    ApplyStyleToBody(t.body, StyleFormat(11, 5), 0, false);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(t.Group(g).val0, 11);
        // This case also sets alignment and bold on the groups, which an ordinary application
        // leaves as they were.
        EXPECT_EQ(t.Group(g).val3, 1);
        EXPECT_EQ(t.Group(g).val2, 1);
    }
    EXPECT_EQ(t.Section(0).header.val0, 11);
    EXPECT_EQ(t.Section(0).header.flag, 1);
    EXPECT_EQ(t.Clause(0, 0)->val0, 11);
}

TEST(ApplyStyleTest, OtherDocumentsAndBodiesWithoutClauses)
{
    // A register page: the clause section gets the style's size, others keep
    // their distance; a shifted size below 1 is 1; groups are left alone.
    TemplateBody r({14});
    SetStoredKind(r.body, 2);
    r.Section(0).header.val0 = 3;
    ApplyStyleToBody(r.body, StyleFormat(8, 5), StyleTableOf(r.body), false);
    EXPECT_EQ(StyleTableOf(r.body), 1);
    EXPECT_EQ(r.Section(1).header.val0, 8);
    // The clause section goes from 14 to 8, a shift of −6. The other section would land at 3 − 6 =
    // −3 and is held at 1.
    EXPECT_EQ(r.Section(0).header.val0, 1);
    EXPECT_EQ(r.Group(0).val0, 14);
    EXPECT_EQ(r.Clause(0, 0)->val0, 12);

    // Templates without groups, with an empty first group, without sections.
    TemplateBody noGroups({});
    ApplyStyleToBody(noGroups.body, StyleFormat(10, 5), 0, false);
    EXPECT_EQ(noGroups.Section(1).header.val0, 10); // reference: the section's own size
    // With the section's 14 as reference the shift is −4, so 16 becomes 12.
    EXPECT_EQ(noGroups.Section(0).header.val0, 12);
    TemplateBody emptyGroup({14}, 0);
    ApplyStyleToBody(emptyGroup.body, StyleFormat(10, 5), 0, false);
    EXPECT_EQ(emptyGroup.Group(0).val0, 10);
    CBody empty;
    SetStoredKind(empty, 3);
    // Neither call may assume that a clause section exists, and neither may add one.
    ApplyStyleToBody(empty, StyleFormat(10, 5), 0, false);
    InitClauseSectionSizes(empty, 10);
    EXPECT_EQ(empty.bodyTree.GetCount(), 0);
}

TEST(NewStyleTest, DefaultsComeFromTheFirstClauseOfATemplate)
{
    TemplateBody t({14});
    CPun& first = *t.Clause(0, 0);
    first.text3 = QStringLiteral("Liberation Sans");
    first.real1 = 620;
    first.real2 = 12;
    CPar record;
    // Face, size, indents and alignment come from the clause, but the space before is a fixed 5
    // although the clause has 0. The name stays empty for the caller to fill in.
    MakeNewStyleRecord(record, t.body, 0);
    ASSERT_EQ(record.items.GetSize(), 2);
    const CPun& f = record.items[1];
    EXPECT_EQ(f.text3, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f.val0, 12);
    EXPECT_EQ(f.real1, 620);
    EXPECT_EQ(f.val5, 8);
    EXPECT_EQ(f.real2, 12);
    EXPECT_EQ(f.val3, 3);
    EXPECT_EQ(f.val4, 5);
    EXPECT_EQ(f.number, 0);
    EXPECT_TRUE(record.header.text1.isEmpty());

    // Other documents, and a template without a clause: the fixed defaults.
    TemplateBody noClause({14}, 0);
    // The first body does have a clause, with its own face and size, but is asked for table 1, so
    // the clause must be ignored. The second is asked for table 0 and has nothing to copy.
    for (const CBody* body : {&t.body, &noClause.body}) {
        CPar plain;
        MakeNewStyleRecord(plain, *body, body == &t.body ? 1 : 0);
        const CPun& p = plain.items[1];
        EXPECT_EQ(p.text3, QStringLiteral("Times New Roman"));
        EXPECT_EQ(p.val0, 10);
        EXPECT_EQ(p.real1, 640.0);
        EXPECT_EQ(p.val5, 0);
        EXPECT_EQ(p.val4, 5);
        EXPECT_EQ(p.real2, 0);
        EXPECT_EQ(p.val3, 0);
    }
}

TEST(StyleListTest, OpeningSize)
{
    // A size of 1 by 1 is not raised to the minimum but replaced by the default, 440 by 440, or
    // 380 high with the small flag. 200 by 100 is raised to the minimum, 355 by 251 or 228. Sizes
    // at or above the minimum are kept, as 355 by 251 shows at the limit.
    struct Case {
        int cx, cy;
        bool small;
        int width, height;
    } const cases[] = {
        {1, 1, false, 440, 440}, {1, 1, true, 440, 380},   {200, 100, false, 355, 251},
        {200, 100, true, 355, 228}, {500, 300, false, 500, 300}, {355, 251, false, 355, 251},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StyleListOpeningSize(c.cx, c.cy, c.small), QSize(c.width, c.height)) << c.cx << " " << c.cy;
}

} // namespace
