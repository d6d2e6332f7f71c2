// The paragraph format of body elements and styles as the format dialogs show
// and store it, without widgets.
#include <gtest/gtest.h>
#include <optional>

#include "common/printqstring.h"
#include "editor/paragraphformat.h"
#include "model/body.h"

namespace {

using namespace StructureCode;

// Pins the decimal layout of a numbering code: the last two digits are the type, 100 is added when
// numbering restarts and 1000 when it is outside. So 1103 gives type 3 with both flags, and 1013
// gives type 13 with only the outside flag.
TEST(NumberingCodeTest, DecodeAndEncode)
{
    struct Case {
        int code, type;
        bool restart, outside;
    } const cases[] = {{0, 0, false, false}, {1103, 3, true, true}, {101, 1, true, false},
                       {1013, 13, false, true}, {5, 5, false, false}};
    for (const Case& c : cases) {
        const NumberingCode decoded = DecodeNumbering(uint16_t(c.code));
        EXPECT_EQ(decoded, (NumberingCode{c.type, c.restart, c.outside})) << c.code;
        // Encoding must give back the very code that was decoded, since a format opened and stored
        // unchanged may not alter the number in the file.
        EXPECT_EQ(EncodeNumbering(decoded), c.code);
    }
    struct Text {
        const char* text;
        // Unlike the dialog's own fields, this reader refuses nothing: text that is no number
        // gives 0, blanks around a number are skipped, and a number too large wraps at 16 bits, so
        // 65537 - 65536 = 1.
        int code;
    } const texts[] = {{"", 0}, {"abc", 0}, {"1103", 1103}, {" 101 ", 101}, {"65537", 1}};
    for (const Text& t : texts)
        EXPECT_EQ(PartNumberingCode(QString::fromUtf8(t.text)), t.code) << t.text;
}

// A number of the format dialogs is read whole, as a whole number of
// 0 … 65535; an empty field is 0; anything else is refused with the field
// named and the reason, never read as 0 or as the number it starts with.
TEST(DialogNumberTest, WholeNumbersReadWholeOrRefusedWithTheReason)
{
    struct Case {
        const char* text;
        std::optional<int> value;
        // A fragment of the expected reason, looked for only in refused rows. The number of twenty
        // nines does not fit 64 bits either, yet must still be refused for its range and not as
        // something that is no number.
        const char* why;
    } const cases[] = {
        {"12", 12, ""},
        {" 7 ", 7, ""},
        {"", 0, ""},
        {"\uFF18", 8, ""},
        {"65535", 65535, ""},
        {"-5", std::nullopt, "от 0 до 65535"},
        {"65536", std::nullopt, "от 0 до 65535"},
        {"99999999999999999999", std::nullopt, "от 0 до 65535"},
        {"1,5", std::nullopt, "целое число"},
        {"x3", std::nullopt, "буквы"},
        {"3x", std::nullopt, "буквы"},
        {"1e1", std::nullopt, "буквы"},
        {"+4", std::nullopt, "«+»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString refusal;
        EXPECT_EQ(ParseDialogNumber(QStringLiteral("Размер"), QString::fromUtf8(c.text), &refusal), c.value);
        // The message and the value exclude each other: text is left in refusal exactly when no
        // number comes back.
        EXPECT_EQ(refusal.isEmpty(), c.value.has_value()) << refusal.toStdString();
        if (!c.value) {
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("«Размер»: "))) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.why))) << refusal.toStdString();
        }
    }
}

// A template: part 0 "Преамбула", part 1 the clause section with one group
// (header and two clauses).
struct Doc {
    CBody body;
    Doc()
    {
        CRaz* preamble = body.bodyTree.sections.Add();
        preamble->header.text1 = QStringLiteral("Преамбула");
        CRaz* clauses = body.bodyTree.sections.Add();
        clauses->header.kind = 1;
        clauses->header.text1 = QStringLiteral("Пункты");
        // The half lets the tests see that a width passed through the dialog values loses its
        // fraction.
        clauses->header.real1 = 640.5;
        CPar* group = clauses->paragraphs.Add();
        group->header.text1 = QStringLiteral("Общие положения");
        group->items.Add()->text1 = QStringLiteral("Первый");
        group->items.Add()->text1 = QStringLiteral("Второй");
    }
    // This and the next two accessors return references into the body, so a test can set raw
    // fields before a model reads them and see what Store wrote afterwards. Indexes count from 0,
    // as in the structure codes: ClauseRecord(1) is the record of Clause(0, 1).
    CPun& Part(int s) { return body.bodyTree.GetRaz(s)->header; }
    CPun& GroupHeader() { return body.bodyTree.GetRaz(1)->paragraphs[0].header; }
    CPun& ClauseRecord(int c) { return body.bodyTree.GetRaz(1)->paragraphs[0].items[c]; }
};

TEST(ParagraphFormatTest, CodesFindTheirElements)
{
    Doc d;
    struct Case {
        StructureItemCode code;
        const char* name;
        bool part;
    } const cases[] = {{Part(0), "Преамбула", true}, {Part(1), "Пункты", true},
                       {Group(0), "Общие положения", false}, {Clause(0, 1), "Второй", false}};
    for (const Case& c : cases) {
        CParagraphFormatModel model(d.body, 3, c.code, ProgramId::A);
        EXPECT_TRUE(model.Exists());
        EXPECT_EQ(model.Name(), QString::fromUtf8(c.name));
        EXPECT_EQ(model.IsPart(), c.part);
    }
    // Each code is one past the last element: Doc has two parts, one group and two clauses. A
    // model may be built for such a code, and Exists() is the way to find out.
    for (StructureItemCode missing : {Part(2), Group(1), Clause(0, 2)})
        EXPECT_FALSE(CParagraphFormatModel(d.body, 3, missing).Exists()) << missing;
}

// Storing untouched values is not a plain no-op. Numbering, face, size and spacing come back
// equal, but bold is rewritten in its stored form and the two real numbers lose their fractions.
TEST(ParagraphFormatTest, UnchangedValuesAreStoredAsTheyWereShown)
{
    Doc d;
    CPun& clause = d.ClauseRecord(0);
    clause.kind = 1103;
    clause.val1 = 0;
    // With val1 at 0, a val2 of 1 is shown as style 2, the same style that Store writes as 2. Both
    // stored forms therefore have to be read as bold.
    clause.val2 = 1;
    // A face the system does not know must pass through as text and not be replaced by a known
    // one.
    clause.text3 = QStringLiteral("Нет такого шрифта");
    clause.val0 = 12;
    clause.val3 = 3;
    clause.number = 6;
    clause.val4 = 4;
    clause.val5 = 9;
    clause.real1 = 620.9;
    clause.real2 = 12.7;
    CParagraphFormatModel model(d.body, 3, Clause(0, 0), ProgramId::A);
    const ParagraphFormatValues v = model.Values();
    EXPECT_EQ(v.numbering, (NumberingCode{3, true, true}));
    EXPECT_EQ(v.fontStyle, 2); // "Жирным"
    EXPECT_EQ(v.face, QStringLiteral("Нет такого шрифта"));
    // The fraction is cut, not rounded: 620.9 is shown as 620 and 12.7 as 12, and these whole
    // numbers are what Store writes back.
    EXPECT_EQ(v.textWidth, 620);
    EXPECT_EQ(v.firstIndent, 12);
    model.Store(v);
    EXPECT_EQ(clause.kind, 1103);
    EXPECT_EQ(clause.val1, 0);
    EXPECT_EQ(clause.val2, 2); // bold is stored as 2
    EXPECT_EQ(clause.text3, QStringLiteral("Нет такого шрифта"));
    EXPECT_EQ(clause.val0, 12);
    EXPECT_EQ(clause.val3, 3);
    EXPECT_EQ(clause.number, 6);
    EXPECT_EQ(clause.val4, 4);
    EXPECT_EQ(clause.val5, 9);
    EXPECT_EQ(clause.real1, 620.0);
    EXPECT_EQ(clause.real2, 12.0);

    d.GroupHeader().kind = 101;
    CParagraphFormatModel group(d.body, 3, Group(0), ProgramId::A);
    EXPECT_EQ(group.Values().numbering, (NumberingCode{1, true, false}));
    // Values() hands out a copy, so the edits below reach the record only through Store.
    ParagraphFormatValues italic = group.Values();
    italic.fontStyle = 3;
    italic.numbering = {4, false, false};
    italic.name = QStringLiteral("Предмет");
    group.Store(italic);
    // Style 3 sets both fields, val1 to 1 and val2 to 2, where style 2 above leaves val1 at 0.
    EXPECT_EQ(d.GroupHeader().val1, 1);
    EXPECT_EQ(d.GroupHeader().val2, 2);
    // The new code replaces the old one whole: type 4 with neither flag is 4, and nothing of the
    // earlier 101 remains.
    EXPECT_EQ(d.GroupHeader().kind, 4);
    EXPECT_EQ(d.GroupHeader().text1, QStringLiteral("Предмет"));
}

TEST(ParagraphFormatTest, PartsKeepTheirCodeAsTextAndTheClauseSectionIsLocked)
{
    Doc d;
    CParagraphFormatModel preamble(d.body, 3, Part(0), ProgramId::A);
    EXPECT_FALSE(preamble.FormatLocked());
    EXPECT_EQ(preamble.Values().numbering, NumberingCode{});
    preamble.Store(preamble.Values());
    // A part keeps its numbering code in text5 as decimal text, so an empty numbering is written
    // as "0" while kind, which holds the code for groups and clauses, stays as it was.
    EXPECT_EQ(d.Part(0).text5, QStringLiteral("0"));
    EXPECT_EQ(d.Part(0).kind, 0);

    CParagraphFormatModel clauses(d.body, 3, Part(1), ProgramId::A);
    EXPECT_TRUE(clauses.FormatLocked());
    // The lock depends on the second argument as well as on the part: the same clause section is
    // locked for 3 and free for 2.
    EXPECT_FALSE(CParagraphFormatModel(d.body, 2, Part(1), ProgramId::A).FormatLocked());
    // FormatLocked() only reports. Store still writes to a locked part, which shows in the width
    // going from 640.5 to 640.
    clauses.Store(clauses.Values());
    EXPECT_EQ(d.Part(1).real1, 640.0);
}

TEST(ParagraphFormatTest, ValuesAreShownAndStoredOnlyForSomeKinds)
{
    struct Case {
        int kind;
        ProgramId program;
        bool shows;
    } const cases[] = {{3, ProgramId::A, true},  {2, ProgramId::A, true},  {5, ProgramId::A, true},
                       {1, ProgramId::A, false}, {4, ProgramId::A, false}, {5, ProgramId::B, false},
                       {2, ProgramId::B, true}};
    for (const Case& c : cases) {
        // A fresh body for each row, so that a value stored by one case cannot pass for the result
        // of the next.
        Doc d;
        CParagraphFormatModel model(d.body, c.kind, Clause(0, 1), c.program);
        EXPECT_EQ(model.ShowsValues(), c.shows) << c.kind;
        ParagraphFormatValues v = model.Values();
        v.name = QStringLiteral("Иное");
        v.size = 20;
        model.Store(v);
        // Where values are not shown, Store must leave the record alone: the size stays 0 and the
        // name stays the old one, although both were changed in v.
        EXPECT_EQ(d.ClauseRecord(1).val0, c.shows ? 20 : 0) << c.kind;
        EXPECT_EQ(d.ClauseRecord(1).text1, c.shows ? QStringLiteral("Иное") : QStringLiteral("Второй"));
    }
}

TEST(StyleDialogValuesTest, AlignmentByProgramAndNumbersKeptInRange)
{
    CPar style;
    style.header.text1 = QStringLiteral("Заголовок");
    style.items.Add();
    // The style's format is read from and written to the second item, while its name is in the
    // header.
    CPun& f = *style.items.Add();
    f.val3 = 1;
    f.real1 = 640.5;
    f.val0 = 14;
    // The same stored 1 is shown as alignment 0 by program A and as 1 by program B, so values must
    // be stored with the program they were read for.
    EXPECT_EQ(StyleDialogValues(style, ProgramId::A).alignment, 0);
    EXPECT_EQ(StyleDialogValues(style, ProgramId::B).alignment, 1);

    ParagraphFormatValues b = StyleDialogValues(style, ProgramId::B);
    b.textWidth = 100;
    StoreStyleDialogValues(style, b, ProgramId::B);
    EXPECT_EQ(f.val3, 1);
    EXPECT_EQ(f.real1, 640.5); // program B does not write the width

    ParagraphFormatValues a = StyleDialogValues(style, ProgramId::A);
    EXPECT_EQ(a.textWidth, 640);
    a.name = QStringLiteral("Основной");
    // Numbers out of range are held at the nearest limit. If they wrapped at 16 bits instead, -3
    // would become 65533 and 70000 would become 4464.
    a.spaceBefore = -3;
    a.size = 70000;
    StoreStyleDialogValues(style, a, ProgramId::A);
    EXPECT_EQ(style.header.text1, QStringLiteral("Основной"));
    EXPECT_EQ(f.val3, 0);
    EXPECT_EQ(f.val4, 0);
    EXPECT_EQ(f.val0, 65535);
    EXPECT_EQ(f.real1, 640.0);
    a.alignment = 1;
    StoreStyleDialogValues(style, a, ProgramId::A);
    // Program A writes its alignment 1 as 3, and its 0 as 0, so the number shown is not the number
    // stored.
    EXPECT_EQ(f.val3, 3);
}

} // namespace
