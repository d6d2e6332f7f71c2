// The dialog template of a question page: which controls a field gets, their
// identifiers and styles, the command buttons and the announced item count.
#include <gtest/gtest.h>

#include <set>

#include "model/templateroot.h"
#include "questions/dynamicdlgdata.h"
#include "questionstest.h"

using namespace qtest;

namespace {

// A set folds equal ids into one, so this helper tells which ids exist but hides a repeated one;
// AtMostFiftyFieldsAndOptions does its own inserting for that reason.
std::set<int> Ids(const DialogTemplate& t)
{
    std::set<int> ids;
    for (const DialogItem& item : t.items)
        ids.insert(item.id);
    return ids;
}

// Google Test builds a new fixture object for each test, so the view mode that one test stores in
// doc does not reach the next.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { NormalMetrics(); }
    CTervikDoc doc;
};

} // namespace

TEST_F(TemplateTest, EachTypeGetsItsControls)
{
    struct Case {
        int kind;
        int lines;
        // The offsets index the bases array below, so its order and these numbers must change
        // together.
        std::vector<int> present; // offsets: 0 label, 1 value, 2 picker, 3 second, 4 clear
        uint32_t valueStyle;      // 0: no value edit
    };
    const Case cases[] = {
        {VarTypeText, 1, {0, 1, 4}, 0x40010080},
        {VarTypeText, 3, {0, 1, 4}, 0x40010044},
        {VarTypeDate, 1, {0, 1, 2, 4}, 0x40010080},
        {VarTypeList, 1, {0, 1, 2, 4}, 0x40010080},
        {VarTypeNumber, 1, {0, 1, 2, 4}, 0x40010080},
        {VarTypeRecord, 1, {0, 1, 2, 4}, 0x40010080}, // no table: a plain sub-dialog
        {VarTypeImage, 1, {0, 1, 2, 4}, 0x40010080},
        {8, 1, {0, 1, 2, 4}, 0x40010080},
        {13, 1, {0, 1, 4}, 0x40010080}, // codes above 10 read as text
    };
    const int bases[] = {dlgid::kLabelBase, dlgid::kValueBase, dlgid::kPickerBase, dlgid::kSecondBase,
                         dlgid::kClearBase};
    for (const Case& c : cases) {
        CShell pages;
        CRaz& page = AddPage(pages, QStringLiteral("Стр"));
        // Takes index 0, so the variable under test is field 1. On field 0 an id built without the
        // field index would go unnoticed, because base + 0 is the base itself.
        AddVar(page, VarTypeText, QStringLiteral("первая"));
        CPar& var = AddVar(page, c.kind, QStringLiteral("поле"), QStringLiteral("значение"));
        // The line count is what separates the first two text cases: with 1 the low byte of the
        // expected style is 0x80, with 3 it is 0x44.
        var.header.val2 = uint16_t(c.lines);
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        wizard.PrepareLayout();
        const DialogTemplate t = wizard.BuildTemplate();
        const std::set<int> ids = Ids(t);
        // Checks absence as well as presence. Text lists {0, 1, 4}, so a picker (part 2) on it
        // fails just as a lost label would; no case lists part 3, so a second control must not
        // appear.
        for (int part = 0; part < 5; ++part) {
            const bool expected = std::find(c.present.begin(), c.present.end(), part) != c.present.end();
            EXPECT_EQ(ids.count(bases[part] + 1) == 1, expected) << "kind " << c.kind << " part " << part;
        }
        const DialogItem* value = t.Find(dlgid::Value(1));
        // Ends the test at once, since the next lines read through the pointer.
        ASSERT_NE(value, nullptr) << "kind " << c.kind;
        EXPECT_EQ(value->style, c.valueStyle) << "kind " << c.kind;
        EXPECT_EQ(value->text, QStringLiteral("значение"));
        EXPECT_EQ(int(t.items.size()), t.itemCount) << "kind " << c.kind;
    }
}

TEST_F(TemplateTest, OptionsSeparatorsAndButtons)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Одна"));
    CPar& box = AddVar(page, VarTypeCheckbox, QStringLiteral("флажки"));
    AddOption(box, QStringLiteral("А"));
    AddOption(box, QStringLiteral("Б"));
    CPar& sw = AddVar(page, VarTypeSwitch, QStringLiteral("выбор"));
    AddOption(sw, QStringLiteral("да"));
    AddOption(sw, QStringLiteral("нет"));
    AddVar(page, VarTypeSeparator, QString(), QString(), QStringLiteral("Раздел"));
    CPar& empty = AddVar(page, VarTypeCheckbox, QStringLiteral("пустой"));
    (void)empty;

    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    wizard.PrepareLayout();
    const DialogTemplate t = wizard.BuildTemplate();
    EXPECT_EQ(int(t.items.size()), t.itemCount);

    // Option takes the field index, then the option index. The first option of a switch carries
    // the bit 0x20000, which its second option lacks, and so does the first option of a check box.
    EXPECT_EQ(t.Find(dlgid::Option(0, 0))->style, 0x40012403u);
    EXPECT_EQ(t.Find(dlgid::Option(0, 1))->text, QStringLiteral("Б"));
    EXPECT_EQ(t.Find(dlgid::Option(1, 0))->style, 0x40032409u);
    EXPECT_EQ(t.Find(dlgid::Option(1, 1))->style, 0x40012409u);
    // The separator: a hidden placeholder label and the owner-drawn line.
    EXPECT_EQ(t.Find(dlgid::Label(2))->style, dlgstyle::WS_CHILD);
    EXPECT_EQ(t.Find(dlgid::Value(2))->style, 0x4000000Bu);
    // The separator was added with neither name nor value; its text is the last argument of AddVar
    // with a blank put in front.
    EXPECT_EQ(t.Find(dlgid::Value(2))->text, QStringLiteral(" Раздел"));
    // A check box without options still shows one (empty) option.
    ASSERT_NE(t.Find(dlgid::Option(3, 0)), nullptr);
    EXPECT_EQ(t.Find(dlgid::Option(3, 1)), nullptr);

    // One page, not changing the template: OK and Cancel only.
    EXPECT_NE(t.Find(dlgid::kOk), nullptr);
    EXPECT_NE(t.Find(dlgid::kCancel), nullptr);
    EXPECT_EQ(t.Find(dlgid::kNext), nullptr);
    EXPECT_EQ(t.Find(dlgid::kChange), nullptr);
    EXPECT_FALSE(wizard.hasStepText);
}

TEST_F(TemplateTest, StepTextNextBackAndChange)
{
    CShell pages;
    AddVar(AddPage(pages, QStringLiteral("Первая")), VarTypeText, QStringLiteral("а"));
    AddVar(AddPage(pages, QStringLiteral("Вторая")), VarTypeText, QStringLiteral("б"));
    SetStoredViewMode(doc.body, 1); // changing the template
    DynamicDlgData wizard(&doc, QString(), pages, 1, nullptr);
    wizard.PrepareLayout();
    const DialogTemplate t = wizard.BuildTemplate();
    EXPECT_TRUE(wizard.hasStepText);
    // The start index counts from 0 and the step text from 1, so index 1 of two pages reads as
    // step 2 of 2.
    EXPECT_EQ(wizard.stepText, QStringLiteral(" Шаг 2 из 2 "));
    EXPECT_EQ(t.Find(dlgid::kGroupBox)->text, wizard.stepText);
    // The buttons are placed leftwards from the right edge. With a width of 300, Cancel is at 245,
    // OK at 193, Next at 136, Back at 81 and Change at 24. Back is 53 wide and starts 55 before
    // Next, which leaves a gap of 2.
    const int c = wizard.width - 55;
    EXPECT_EQ(t.Find(dlgid::kCancel)->x, c);
    EXPECT_EQ(t.Find(dlgid::kOk)->x, c - 52);
    EXPECT_EQ(t.Find(dlgid::kNext)->x, c - 109);
    EXPECT_EQ(t.Find(dlgid::kBack)->x, c - 164);
    EXPECT_EQ(t.Find(dlgid::kBack)->cx, 53);
    EXPECT_EQ(t.Find(dlgid::kChange)->x, c - 221);
    EXPECT_EQ(int(t.items.size()), t.itemCount);
    EXPECT_TRUE(wizard.CanGoBack());
    // The Next button exists on the last page too, as its x was read above; CanGoNext is what
    // tells that there is no page after this one.
    EXPECT_FALSE(wizard.CanGoNext());
}

TEST_F(TemplateTest, CaptionsAreMadeOfOddLength)
{
    struct Case {
        QString caption;
        QString expected;
    };
    // An even length gets one trailing blank: 8 becomes 9, and the empty caption, of length 0,
    // becomes a single blank. An odd length is left alone.
    const Case cases[] = {
        {QStringLiteral("Стороны"), QStringLiteral("Стороны")},      // 7
        {QStringLiteral("Условия1"), QStringLiteral("Условия1 ")},   // 8
        {QString(), QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        CShell pages;
        AddPage(pages, c.caption);
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        wizard.PrepareLayout();
        EXPECT_EQ(wizard.caption, c.expected) << qPrintable(c.caption);
    }
}

TEST_F(TemplateTest, NoPagesAndBadPageIndexes)
{
    CShell none;
    DynamicDlgData empty(&doc, QString(), none, 0, nullptr);
    empty.PrepareLayout();
    // The fallback title has ten letters, so the odd-length rule adds a blank here as well.
    EXPECT_EQ(empty.caption, QStringLiteral("Переменные "));
    EXPECT_EQ(empty.fieldCount, 0);
    EXPECT_EQ(empty.itemCount, 4);
    const DialogTemplate t = empty.BuildTemplate();
    EXPECT_NE(t.Find(dlgid::kOk), nullptr);
    EXPECT_GT(empty.width, 0);
    EXPECT_GT(empty.height, 0);

    CShell pages;
    AddPage(pages, QStringLiteral("Первая"));
    AddPage(pages, QStringLiteral("Вторая"));
    // Below the range, far above it and just past two pages: each falls back to page 0. The 5 is
    // not clamped to the last page, which would give another caption.
    for (int start : {-1, 101, 5}) {
        DynamicDlgData wizard(&doc, QString(), pages, start, nullptr);
        wizard.PrepareLayout();
        EXPECT_EQ(wizard.currentPage, 0) << start;
        EXPECT_EQ(wizard.caption, QStringLiteral("Первая ")) << start;
    }
}

TEST_F(TemplateTest, ReadOnlyModeTwoMakesEditsReadOnly)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeText, QStringLiteral("а")).header.val2 = 3;
    AddVar(page, VarTypeDate, QStringLiteral("б"));
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    // Set after construction but before PrepareLayout, so both the layout and the template see the
    // mode.
    wizard.readOnlyMode = 2;
    wizard.PrepareLayout();
    const DialogTemplate t = wizard.BuildTemplate();
    EXPECT_EQ(t.Find(dlgid::Value(0))->style, 0x40000800u);
    // The three-line text and the one-line date end up with the same style, so the line count no
    // longer shows in it. The date keeps its picker in this mode.
    EXPECT_EQ(t.Find(dlgid::Value(1))->style, 0x40000800u);
    EXPECT_NE(t.Find(dlgid::Picker(1)), nullptr);
}

TEST_F(TemplateTest, AtMostFiftyFieldsAndOptions)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Много"));
    CPar& box = AddVar(page, VarTypeCheckbox, QStringLiteral("флажки"));
    for (int k = 0; k < 60; ++k)
        AddOption(box, QStringLiteral("вариант %1").arg(k));
    for (int i = 0; i < 70; ++i)
        AddVar(page, VarTypeText, QStringLiteral("поле%1").arg(i));
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    wizard.PrepareLayout();
    const DialogTemplate t = wizard.BuildTemplate();
    // 71 variables are offered, the check box and 70 texts. The box is field 0, so the last one
    // kept, field 49, is "поле48".
    EXPECT_EQ(wizard.fieldCount, 50);
    std::set<int> ids;
    for (const DialogItem& item : t.items)
        EXPECT_TRUE(ids.insert(item.id).second) << "duplicate id " << item.id;
    EXPECT_NE(t.Find(dlgid::Option(0, 49)), nullptr);
    // Field 1 is a text without options, so finding nothing under this id proves that the list was
    // cut at 50. Were field 1 a check box, its own first option would be found here.
    EXPECT_EQ(t.Find(dlgid::Option(0, 50)), nullptr); // would be option 0 of field 1
    EXPECT_NE(t.Find(dlgid::Value(49)), nullptr);
    EXPECT_EQ(int(t.items.size()), t.itemCount);
}
