// The variable definition's logic without a display: what each input type
// checks and enables, name cleaning and numbering, the record table checks and
// the long-text editor's text forms and sizes.
#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "questions/variabledefinition.h"
#include "questions/questionstest.h"

namespace {

using E = VardefEnable;
using namespace vardef;

// One column stands for both the variants edit and its "..." button, because on opening the two
// are expected in the same state.
struct InitCase {
    int type;
    bool listOnly;
    bool inRecord;
    int radio;
    E nameEdit;
    E variants;
    E nameMore;
};

// Here the variants edit and its "..." button have separate columns, since a click on the image
// radio disables the first and leaves the second Unchanged.
struct ClickCase {
    int radio;
    bool inRecord;
    int type;
    E nameEdit;
    E variantsEdit;
    E variantsMore;
    E nameMore;
};

} // namespace

TEST(VariableDefinitionTest, OpeningStateOfEachType)
{
    // Codes without a radio of their own (4, 8 and 77) open on the text radio with the text type's
    // states. Unchanged is compared as a value of its own, so an answer of Enabled in its place
    // fails the test.
    const InitCase cases[] = {
        {0, false, false, kRadioText, E::Enabled, E::Disabled, E::Disabled},
        {1, false, false, kRadioDate, E::Unchanged, E::Disabled, E::Disabled},
        {2, false, false, kRadioList, E::Unchanged, E::Disabled, E::Enabled},
        {3, false, false, kRadioNumber, E::Unchanged, E::Disabled, E::Disabled},
        {4, false, false, kRadioText, E::Enabled, E::Disabled, E::Disabled}, // the run-time sub-dialog code
        {5, false, false, kRadioSubDialog, E::Enabled, E::Disabled, E::Enabled},
        {6, false, false, kRadioCheckbox, E::Unchanged, E::Unchanged, E::Disabled},
        {7, false, false, kRadioSwitch, E::Unchanged, E::Unchanged, E::Disabled},
        {8, false, false, kRadioText, E::Enabled, E::Disabled, E::Disabled},
        {9, false, false, kRadioImage, E::Unchanged, E::Unchanged, E::Disabled},
        {10, false, false, kRadioSeparator, E::Disabled, E::Disabled, E::Disabled},
        {77, false, false, kRadioText, E::Enabled, E::Disabled, E::Disabled},
        // Inside a record sub-dialog the name's "..." chooses a column: every type but the separator.
        {0, false, true, kRadioText, E::Enabled, E::Disabled, E::Enabled},
        {9, false, true, kRadioImage, E::Unchanged, E::Unchanged, E::Enabled},
        {10, false, true, kRadioSeparator, E::Disabled, E::Disabled, E::Disabled},
        // A list-only dialog checks "Список" and shuts the variants whatever the type.
        {2, true, false, kRadioList, E::Unchanged, E::Disabled, E::Enabled},
        {6, true, true, kRadioList, E::Unchanged, E::Disabled, E::Enabled},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " listOnly " << c.listOnly << " inRecord "
                                        << c.inRecord);
        // The type passed in and the radio returned may disagree on purpose: type 6 in a list-only
        // dialog gives the list radio while got.type stays 6.
        const VardefControls got = VardefInitialControls(c.type, c.listOnly, c.inRecord);
        EXPECT_EQ(got.radioId, c.radio);
        EXPECT_EQ(got.type, c.type); // the stored code is kept until a radio is clicked
        EXPECT_EQ(got.nameEdit, c.nameEdit);
        EXPECT_EQ(got.variantsEdit, c.variants);
        EXPECT_EQ(got.variantsMore, c.variants);
        EXPECT_EQ(got.nameMore, c.nameMore);
    }
}

TEST(VariableDefinitionTest, RadioClickSetsTypeAndControls)
{
    // Apart from the separator, each click enables the name explicitly, where the opening state
    // often leaves it Unchanged. That matters after the separator, which disables the name:
    // Unchanged would leave it shut. The image differs from its opening state inside a record,
    // where the name's "..." was Enabled and is Disabled here.
    const ClickCase cases[] = {
        {kRadioText, false, 0, E::Enabled, E::Disabled, E::Disabled, E::Disabled},
        {kRadioText, true, 0, E::Enabled, E::Disabled, E::Disabled, E::Enabled},
        {kRadioDate, false, 1, E::Enabled, E::Disabled, E::Disabled, E::Disabled},
        {kRadioNumber, true, 3, E::Enabled, E::Disabled, E::Disabled, E::Enabled},
        {kRadioList, false, 2, E::Enabled, E::Disabled, E::Disabled, E::Enabled},
        {kRadioCheckbox, false, 6, E::Enabled, E::Enabled, E::Enabled, E::Disabled},
        {kRadioSwitch, true, 7, E::Enabled, E::Enabled, E::Enabled, E::Enabled},
        {kRadioSubDialog, false, 5, E::Enabled, E::Disabled, E::Disabled, E::Enabled},
        {kRadioImage, true, 9, E::Enabled, E::Disabled, E::Unchanged, E::Disabled},
        {kRadioSeparator, true, 10, E::Disabled, E::Disabled, E::Disabled, E::Disabled},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "radio " << c.radio << " inRecord " << c.inRecord);
        const VardefControls got = VardefRadioControls(c.radio, c.inRecord);
        // Unlike the opening state, a click replaces the type code with the one that belongs to
        // the radio.
        EXPECT_EQ(got.type, c.type);
        EXPECT_EQ(got.radioId, c.radio);
        EXPECT_EQ(got.nameEdit, c.nameEdit);
        EXPECT_EQ(got.variantsEdit, c.variantsEdit);
        EXPECT_EQ(got.variantsMore, c.variantsMore);
        EXPECT_EQ(got.nameMore, c.nameMore);
    }
    // No radio gives the sub-dialog's run-time code 4 or the unused 8.
    EXPECT_EQ(VardefRadioOfType(4), -1);
    // The opening state still answers kRadioText for both codes, so a -1 from this lookup does not
    // mean that no radio is checked.
    EXPECT_EQ(VardefRadioOfType(8), -1);
}

TEST(VariableDefinitionTest, NameCleaningAndLines)
{
    // Blanks at both ends go, a tab and a line break among them, and a run of blanks inside
    // shrinks to one. A name of blanks alone becomes empty.
    const struct {
        const char16_t* typed;
        const char16_t* cleaned;
    } names[] = {
        {u"  сумма   договора  ", u"сумма договора"},
        {u"а  б     в", u"а б в"},
        {u"\tдата\n", u"дата"},
        {u"   ", u""},
        {u"юрлицо", u"юрлицо"},
    };
    for (const auto& n : names)
        EXPECT_EQ(CleanVariableName(QString::fromUtf16(n.typed)), QString::fromUtf16(n.cleaned));

    // Any length: nothing is cut.
    const QString longName = QString(5000, QChar(u'я')) + QStringLiteral("   ") + QString(5000, QChar(u'б'));
    // 5000 letters, one blank left of three, and 5000 letters again make 10001.
    EXPECT_EQ(CleanVariableName(longName).size(), 10001);

    // At OK and at the arrows the count is read whole by the one field
    // reader, 0 to 100, or refused with the field and the reason: never the
    // number a text starts with, never a count past the list's.
    struct Lines {
        const char16_t* typed;
        // Minus one can stand for a refusal because accepted counts run from 0 to 100. Among the
        // accepted texts are a no-break space before the 7 and full-width digits read as 12; the
        // true minus sign U+2212 is refused like the hyphen.
        int count; // -1: refused
    } const counts[] = {
        {u"3", 3}, {u" 12 ", 12}, {u"\t7", 7}, {u"\u00a07", 7}, {u"\uff11\uff12", 12}, {u"0", 0}, {u"100", 100},
        {u"3abc", -1}, {u"7y", -1}, {u"-2", -1}, {u"\u22125", -1}, {u"5,5", -1}, {u"1e1", -1}, {u"0x10", -1},
        {u"101", -1}, {u"999999999999", -1}, {u"три", -1}, {u"", -1}, {u"  ", -1},
    };
    for (const Lines& c : counts) {
        const QString typed = QString::fromUtf16(c.typed);
        QString reason;
        const std::optional<int> read = ReadLinesCount(typed, &reason);
        if (c.count < 0) {
            EXPECT_FALSE(read.has_value()) << typed.toStdString();
            // The reason has to open with the field's label, so that a message made of it tells
            // the user which field is meant.
            EXPECT_TRUE(reason.startsWith(QStringLiteral("«Число строк»: "))) << reason.toStdString();
        } else {
            // value_or turns an unexpected refusal into a plain mismatch that prints the reason,
            // where reading an empty optional would be undefined.
            EXPECT_EQ(read.value_or(-1), c.count) << typed.toStdString() << ": " << reason.toStdString();
        }
    }
}

TEST(VariableDefinitionTest, ChosenNameIsNumberedOverTheScannedLevel)
{
    // The level under test spans two pages and holds юрлицо, дата, юрлицо1 and физлицо. The pages
    // of физлицо form a second level with names of its own.
    CShell pages;
    CRaz& first = qtest::AddPage(pages, QStringLiteral("Стороны"));
    qtest::AddVar(first, 5, QStringLiteral("юрлицо"));
    qtest::AddVar(first, 0, QStringLiteral("дата"));
    CRaz& second = qtest::AddPage(pages, QStringLiteral("Ещё"));
    qtest::AddVar(second, 5, QStringLiteral("юрлицо1"));
    CPar& owner = qtest::AddVar(second, 5, QStringLiteral("физлицо"));
    // Pages added to owner.shell, not to pages, are what puts the next two variables one level
    // down.
    CRaz& nested = qtest::AddPage(owner.shell, QStringLiteral("Физлицо"));
    CPar& inner = qtest::AddVar(nested, 0, QStringLiteral("адрес"));
    // Gives the nested level a number without the plain name: "город" is then answered with
    // "город8", one above the highest number in use, rather than with the bare name or the lowest
    // free number.
    qtest::AddVar(nested, 0, QStringLiteral("Город7"));

    // Every page of the level counts: юрлицо and юрлицо1 → юрлицо2.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("юрлицо"), QString(), &pages, nullptr), QStringLiteral("юрлицо2"));
    // Case does not make another variable.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("ЮРЛИЦО"), QString(), &pages, nullptr), QStringLiteral("ЮРЛИЦО2"));
    // Nobody uses it: unchanged.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("банк"), QString(), &pages, nullptr), QStringLiteral("банк"));
    // The variable being changed does not count itself.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("юрлицо"), QStringLiteral("юрлицо1"), &pages, nullptr),
              QStringLiteral("юрлицо1"));
    // Names inside sub-dialogs belong to another level.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("город"), QString(), &pages, nullptr), QStringLiteral("город"));
    // With a record, its own level is scanned instead: the nested pages.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("город"), QString(), &pages, &inner), QStringLiteral("город8"));
    // The same name that needs a number among the outer pages is free among the nested ones, so it
    // comes back as typed.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("юрлицо"), QString(), &pages, &inner), QStringLiteral("юрлицо"));
    // Compares addresses: the result must be the very shell that contains the record, not an equal
    // copy.
    EXPECT_EQ(VardefScannedLevel(&pages, &inner), &owner.shell);
    // For a record that has a sub-dialog, the level is the one it stands in, not the one it owns.
    // Returning owner.shell here would number the sub-dialog's variable against its own children.
    EXPECT_EQ(VardefScannedLevel(&pages, &owner), &pages);
    // A record outside the pages falls back to the pages; no pages at all is harmless.
    CPar stray;
    EXPECT_EQ(VardefScannedLevel(&pages, &stray), &pages);
    // With no level to scan, nothing can clash and the wanted name is returned as it is.
    EXPECT_EQ(NumberedVariableName(QStringLiteral("юрлицо"), QString(), nullptr, nullptr), QStringLiteral("юрлицо"));
}

TEST(VariableDefinitionTest, RecordTableAndColumnsAreCheckedAgainstTheSchema)
{
    // The file name is appended without a separator, so the folder string has to end with one for
    // the file to land inside the folder.
    const QString path = testenv::MakeTempFolder(QStringLiteral("vardef")) + QStringLiteral("tables.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    {
        // The inner scope destroys this database object before the same file is opened again below
        // for the checks.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        QList<CDaoFieldInfo> fields;
        for (const char16_t* column : {u"id", u"Название", u"ИНН"}) {
            CDaoFieldInfo f;
            f.name = QString::fromUtf16(column);
            fields << f;
        }
        // Gives the id column a type of its own; the other two keep what CDaoFieldInfo starts
        // with. The checks below go by column names.
        fields[0].type = dbLong;
        ASSERT_TRUE(db.CreateTable(QStringLiteral("Юрлицо"), fields));
    }
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path, false, true));
    // The answer is the schema's spelling, not the typed one: "юрлицо" yields "Юрлицо". A caller
    // who uses the result thus works with a name that exists in the file.
    EXPECT_EQ(CheckedRecordTable(&db, QStringLiteral("юрлицо")), QStringLiteral("Юрлицо"));
    EXPECT_EQ(CheckedRecordColumn(&db, QStringLiteral("юрлицо"), QStringLiteral("инн")), QStringLiteral("ИНН"));
    // A name has to match a table as a whole. An unknown table, a real name with quotes and
    // further text, an empty name and a real name in brackets all give an empty result; nothing is
    // stripped to make them fit.
    const QString refused[] = {QStringLiteral("Банк"), QStringLiteral("\"Юрлицо\"; DROP TABLE Юрлицо"),
                               QString(), QStringLiteral("[Юрлицо]")};
    for (const QString& table : refused) {
        EXPECT_TRUE(CheckedRecordTable(&db, table).isEmpty()) << table.toStdString();
        // ИНН is a real column of Юрлицо, so the empty answer here comes from the table name
        // alone.
        EXPECT_TRUE(CheckedRecordColumn(&db, table, QStringLiteral("ИНН")).isEmpty()) << table.toStdString();
    }
    // The table's own name is no column of it, so a lookup that mixed the two lists up would fail
    // here.
    EXPECT_TRUE(CheckedRecordColumn(&db, QStringLiteral("Юрлицо"), QStringLiteral("Юрлицо")).isEmpty());
    EXPECT_TRUE(CheckedRecordColumn(&db, QStringLiteral("Юрлицо"), QStringLiteral("ИНН\" FROM x --")).isEmpty());
    // A null database and one that was never opened count as having no tables: the answer is
    // empty.
    EXPECT_TRUE(CheckedRecordTable(nullptr, QStringLiteral("Юрлицо")).isEmpty());
    CDaoDatabase closed;
    EXPECT_TRUE(CheckedRecordTable(&closed, QStringLiteral("Юрлицо")).isEmpty());
    EXPECT_TRUE(db.HasTable(QStringLiteral("Юрлицо"))); // nothing was run against the file
}

TEST(VariableDefinitionTest, VariantsTextAndLines)
{
    // "А; Б;В" opens as three lines.
    EXPECT_EQ(OptionsTextToLines(QStringLiteral("А; Б;В"), OptionsVariants), QStringLiteral("А\nБ\nВ"));
    // Prompts and conditions keep their semicolons.
    EXPECT_EQ(OptionsTextToLines(QStringLiteral("а; б"), OptionsPrompt), QStringLiteral("а; б"));
    // Only the variants treat the semicolon as a separator; splitting a condition here would
    // change its text.
    EXPECT_EQ(OptionsTextToLines(QStringLiteral("а;б"), OptionsCondition), QStringLiteral("а;б"));

    const struct {
        const char16_t* lines;
        const char16_t* text;
    } back[] = {
        {u"А\n\nБ\nВ", u"А;Б;В"},          // an empty line among them
        {u"А\r\nБ\r\n\r\nВ\r\n", u"А;Б;В"}, // CR LF, a trailing break
        {u"\n\n;А;;\nБ;\n", u"А;Б"},       // breaks and semicolons at both ends
        {u"", u""},
        {u"один вариант", u"один вариант"},
    };
    // On the way back, line breaks and semicolons both separate variants and empty pieces are
    // dropped. In the third case "\n\n;А;;\nБ;\n" leaves two pieces, which are joined as "А;Б".
    for (const auto& b : back)
        EXPECT_EQ(OptionsLinesToText(QString::fromUtf16(b.lines), OptionsVariants), QString::fromUtf16(b.text));
    // A prompt keeps its line breaks, just as it keeps its semicolons in the other direction.
    EXPECT_EQ(OptionsLinesToText(QStringLiteral("строка 1\nстрока 2"), OptionsPrompt),
              QStringLiteral("строка 1\nстрока 2"));

    // Round trip of a long list.
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("вариант %1").arg(i);
    // Joined without blanks after the semicolons, because the round trip is exact just for that
    // form: "А; Б" opens as two lines and would return as "А;Б".
    const QString joined = many.join(QLatin1Char(';'));
    EXPECT_EQ(OptionsLinesToText(OptionsTextToLines(joined, OptionsVariants), OptionsVariants), joined);

    EXPECT_EQ(OptionsTitle(OptionsPrompt), QStringLiteral("Текст подсказки"));
    EXPECT_EQ(OptionsTitle(OptionsVariants), QStringLiteral("Переключатель"));
    EXPECT_EQ(OptionsTitle(OptionsCondition), QStringLiteral("Условие"));
    // The blanks at both ends belong to the expected text.
    EXPECT_EQ(OptionsFrameText(OptionsVariants), QStringLiteral(" Введите построчно варианты значений переменной "));
}

TEST(VariableDefinitionTest, OptionsEditorSizes)
{
    const struct {
        int cx, cy;
        bool small, programB;
        // A stored 1 by 1 gives the default size, while other small values are raised to a
        // minimum, width and height separately: 420 by 2 with small fonts keeps its 420 and gets
        // 150. With programB, a height of 1 gives 300 but 160 stays, so 300 is not a minimum
        // height there.
        int width, height;
    } cases[] = {
        {1, 1, false, false, 450, 300}, // never stored
        {1, 1, true, false, 450, 300},
        {200, 100, false, false, 440, 150},
        {200, 100, true, false, 390, 150},
        {420, 2, true, false, 420, 150},
        {700, 500, false, false, 700, 500},
        {1, 1, false, true, 300, 300},
        {250, 1, true, true, 300, 300},
        {350, 160, false, true, 350, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy << " small " << c.small << " B " << c.programB);
        EXPECT_EQ(OptionsInitialSize(c.cx, c.cy, c.small, c.programB), QSize(c.width, c.height));
    }
    // These are the sizes that a stored 200 by 100 was raised to above, so the two functions have
    // to agree.
    EXPECT_EQ(OptionsMinimumSize(true, false), QSize(390, 150));
    EXPECT_EQ(OptionsMinimumSize(false, false), QSize(440, 150));

    // In a 500 by 300 window Cancel ends at 402 + 85 = 487, 13 short of the right edge, and OK
    // ends at 397, 5 before Cancel. The frame ends at 2 + 244 = 246, 13 above the buttons, and the
    // edit ends at 244, inside the frame.
    const OptionsGeometry a = OptionsLayout(500, 300, false, false);
    EXPECT_EQ(a.cancel, QRect(402, 259, 85, 33));
    EXPECT_EQ(a.ok, QRect(312, 259, 85, 33));
    EXPECT_EQ(a.frame, QRect(9, 2, 477, 244));
    EXPECT_EQ(a.edit, QRect(10, 22, 474, 222));
    const OptionsGeometry small = OptionsLayout(500, 300, true, false);
    // Small fonts make the button 5 narrower and move it 5 to the right, so its right edge stays
    // at 317 + 80 = 397.
    EXPECT_EQ(small.ok, QRect(317, 259, 80, 30));
    EXPECT_EQ(small.cancel.size(), QSize(80, 30));
    const OptionsGeometry b = OptionsLayout(500, 300, true, true);
    // With programB the small-fonts switch does not shrink the button: the rectangle is that of
    // the first layout.
    EXPECT_EQ(b.ok, QRect(312, 259, 85, 33));
    // One more than the 222 of the first layout.
    EXPECT_EQ(b.edit.height(), 223);
}
