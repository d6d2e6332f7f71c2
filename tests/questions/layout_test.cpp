// The wizard's layout: row tops and item counts before the template is built,
// the pixel layout of the shown page, measured option and separator heights,
// the minimum widths, and widening the columns by dragging the edges.
#include <gtest/gtest.h>

#include <memory>

#include "model/templateroot.h"
#include "platform/notifier.h"
#include "questions/dialogids.h"
#include "questions/dynamicdlgdata.h"
#include "questions/headlessdialog.h"
#include "questionstest.h"

using namespace qtest;

namespace {

// Fixture for the layout tests. The dialog metrics outlive a single test, and some cases switch
// them to the large set, so they are put back both before and after each test; otherwise the pixel
// numbers expected here would depend on the order of the tests.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override { NormalMetrics(); }
    void TearDown() override { NormalMetrics(); }

    // Shows the wizard's current page in a headless window.
    std::unique_ptr<CHeadlessDialogWindow> Show(DynamicDlgData& wizard,
                                                std::function<TextRect(int, const QString&, int, int, int)> measure = {},
                                                std::function<int(const QString&, int)> labelHeight = {})
    {
        // The order matters: the rows are counted and placed before the template is built from
        // them, and both measuring callbacks and wizard.window are set before OnInitDialog, which
        // arranges the controls through that window. The wizard gets a bare pointer, so the caller
        // must hold the returned window for as long as it uses the wizard's layout.
        wizard.PrepareLayout();
        auto window = std::make_unique<CHeadlessDialogWindow>(wizard, wizard.BuildTemplate());
        window->measure = std::move(measure);
        window->labelHeight = std::move(labelHeight);
        wizard.window = window.get();
        wizard.OnInitDialog();
        return window;
    }

    struct Rect {
        int x, y, cx, cy;
    };
    // A missing control gives -1 in all four fields, so a wrong id shows up as a failed comparison
    // instead of a null dereference.
    static Rect RectOf(const CHeadlessDialogWindow& w, int id)
    {
        const auto* c = w.Find(id);
        return c ? Rect{c->x, c->y, c->cx, c->cy} : Rect{-1, -1, -1, -1};
    }

    // Every wizard of a test gets this document's address. MinimumWidthsByButtons also writes the
    // view mode into its body, so each case there sets the mode anew.
    CTervikDoc doc;
};

// One row of each kind whose height is reckoned differently. The rows' order is part of the
// expected tops in PrepareLayoutRowTopsAndItemCount, so a row added or moved here shifts the
// numbers there.
void MixedPage(CShell& pages)
{
    CRaz& page = AddPage(pages, QStringLiteral("Смесь"));
    AddVar(page, VarTypeText, QStringLiteral("строка"));
    // val2 is the number of text lines: three lines of 17 pixels and 1 pixel of gap make the step
    // of 52 from 45 to 97.
    AddVar(page, VarTypeText, QStringLiteral("текст")).header.val2 = 3;
    AddVar(page, VarTypeDate, QStringLiteral("дата"));
    AddVar(page, VarTypeRecord, QStringLiteral("подчиненный")); // no table: a sub-dialog
    CPar& box = AddVar(page, VarTypeCheckbox, QStringLiteral("флажки"));
    AddOption(box, QStringLiteral("А"));
    AddOption(box, QStringLiteral("Б"));
    AddVar(page, VarTypeSeparator, QString(), QString(), QStringLiteral("Раздел"));
}

} // namespace

TEST_F(LayoutTest, PrepareLayoutRowTopsAndItemCount)
{
    struct Case {
        int large;
        std::vector<int> tops;
        int height;
        int itemCount;
    };
    // The steps fit units of 24 pixels for a row, 17 for a text line and 20 for an option: 24 + 1,
    // 3 × 17 + 1, 2 × 20 + 2. The large units are these times 1.24 with the fraction of each step
    // dropped, so three lines take 63.24 + 1, that is 64, from 50 to 114. The 85 below the last
    // row is the same in both cases.
    const Case cases[] = {
        // y: 20 +25 →45 +52 →97 +25 →122 +25 →147, +1 →148 +42 →190 +25 →215
        {0, {20, 45, 97, 122, 148, 190}, 215 + 85, 22},
        // R 29.76, L 21.08, O 24.8: 20 →50 →114 →144 →174, 175 →226 →256
        {1, {20, 50, 114, 144, 175, 226}, 256 + 85, 22},
    };
    for (const Case& c : cases) {
        SetDialogMetrics(c.large, 1.0f, ProgramId::A);
        CShell pages;
        MixedPage(pages);
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        // No window exists yet, so these tops come from the metrics alone; nothing has been
        // measured. Once a page is shown the numbers differ, for example 96 instead of 85 pixels
        // below the last row.
        wizard.PrepareLayout();
        for (int i = 0; i < int(c.tops.size()); ++i)
            EXPECT_EQ(Var(wizard.pages, 0, i).header.val4, c.tops[size_t(i)]) << "large " << c.large << " row " << i;
        EXPECT_EQ(wizard.height, c.height) << "large " << c.large;
        EXPECT_EQ(wizard.itemCount, c.itemCount) << "large " << c.large;
        EXPECT_EQ(wizard.fontFace, QStringLiteral("Tahoma"));
        EXPECT_EQ(wizard.fontSize, c.large ? 10 : 8);
    }
}

TEST_F(LayoutTest, MinimumWidthsByButtons)
{
    struct Case {
        int pageCount;
        bool change;
        double stored;
        int expected;
    };
    // The result is the larger of the stored width and the width the buttons need: 185 or 280 for
    // one page, 356 or 455 for two, the second of each with the view mode set. A stored 600 stays,
    // and a stored 185 just meets its minimum.
    const Case cases[] = {
        {1, false, 100, 185}, {1, true, 100, 280}, {2, false, 100, 356},
        {2, true, 100, 455},  {2, true, 600, 600}, {1, false, 185, 185},
    };
    for (const Case& c : cases) {
        CShell pages;
        for (int p = 0; p < c.pageCount; ++p)
            AddVar(AddPage(pages, QStringLiteral("Стр"), c.stored), VarTypeText, QStringLiteral("а"));
        SetStoredViewMode(doc.body, c.change ? 1 : 0);
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        auto window = Show(wizard);
        EXPECT_EQ(wizard.width, c.expected) << c.pageCount << " " << c.change << " " << c.stored;
        // The raised width is also written back to the page, so a stored 100 does not survive the
        // showing.
        EXPECT_EQ(wizard.pages.sections[0].header.real1, c.expected);
        EXPECT_EQ(window->dialogWidth, c.expected + 9);
    }
}

TEST_F(LayoutTest, ArrangedRectanglesOfRows)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"), 500, 150);
    AddVar(page, VarTypeText, QStringLiteral("строка"));
    AddVar(page, VarTypeDate, QStringLiteral("дата"));
    AddVar(page, VarTypeText, QStringLiteral("текст")).header.val2 = 2;
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    auto w = Show(wizard);

    // Row tops: 20, 45, 70; height 70 + 34 + 1 + 4 × 24.
    EXPECT_EQ(wizard.height, 20 + 25 + 25 + 35 + 96);
    struct Expect {
        int id;
        Rect rect;
    };
    // Neighbours in a row are one pixel apart: the value ends at 150 + 302 = 452 and the clear
    // button starts at 453; with a picker the value ends at 429, the picker covers 430 to 452 and
    // the clear button again starts at 453. A one-line label sits a pixel below its row top, a
    // label of a two-line field exactly on it.
    const Expect expected[] = {
        {dlgid::Label(0), {15, 21, 132, 24}},
        {dlgid::Value(0), {150, 20, 302, 24}}, // 500 - 150 - 22 - 23 + 1 - 4
        {dlgid::Clear(0), {453, 20, 22, 24}},
        {dlgid::Value(1), {150, 45, 279, 24}}, // 500 - 150 - 44 - 23 - 4
        {dlgid::Picker(1), {430, 45, 22, 24}},
        {dlgid::Clear(1), {453, 45, 22, 24}},
        {dlgid::Label(2), {15, 70, 132, 32}}, // 2 × 17 - 2
        {dlgid::Value(2), {150, 70, 302, 34}},
        {dlgid::kCancel, {401, wizard.buttonTop, 82, 29}},
        {dlgid::kOk, {317, wizard.buttonTop, 82, 29}},
    };
    for (const Expect& e : expected) {
        const Rect r = RectOf(*w, e.id);
        EXPECT_EQ(r.x, e.rect.x) << e.id;
        EXPECT_EQ(r.y, e.rect.y) << e.id;
        EXPECT_EQ(r.cx, e.rect.cx) << e.id;
        EXPECT_EQ(r.cy, e.rect.cy) << e.id;
        EXPECT_TRUE(w->IsVisible(e.id)) << e.id;
    }
    // With the height of 201 the buttons start at 201 - 72 - 4 = 125 and the group box is 201 - 96
    // + 7 = 112 high. Both are reckoned from the bottom, so they follow when rows are added or
    // grow.
    EXPECT_EQ(wizard.buttonTop, wizard.height - 3 * 24 - 4);
    EXPECT_EQ(wizard.groupHeight, wizard.height - 4 * 24 + 7);
    EXPECT_EQ(RectOf(*w, dlgid::kGroupBox).cx, 500 - 23 - 4);
    EXPECT_EQ(wizard.leftmostButtonX, 500 - 179);
}

TEST_F(LayoutTest, HiddenRowsLeaveAndOthersCloseUp)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeText, QStringLiteral("а"));
    // A header.number of 1 hides the row. Its controls keep their ids, so the next row is still
    // found under index 2.
    AddVar(page, VarTypeDate, QStringLiteral("б")).header.number = 1;
    AddVar(page, VarTypeText, QStringLiteral("в"));
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    auto w = Show(wizard);
    EXPECT_FALSE(w->IsVisible(dlgid::Label(1)));
    EXPECT_FALSE(w->IsVisible(dlgid::Value(1)));
    EXPECT_FALSE(w->IsVisible(dlgid::Picker(1)));
    EXPECT_TRUE(w->IsVisible(dlgid::Value(2)));
    // 20 + 25: the row takes the place the hidden one would have had, instead of 70.
    EXPECT_EQ(Var(wizard.pages, 0, 2).header.val4, 45);
    EXPECT_EQ(RectOf(*w, dlgid::Value(2)).y, 45);
}

TEST_F(LayoutTest, MeasuredOptionHeights)
{
    struct Case {
        int large;
        int measured;
        int used;
    };
    // A measure of 0 still gives an option one line, 16 pixels, and 20 in the large metrics is
    // raised to 23. Larger measures are not simply taken over: 48 becomes 42 while 50 stays, and
    // 138 and 180 come down to 122 and 135.
    const Case cases[] = {
        {0, 48, 42}, {0, 50, 50}, {0, 0, 16}, {0, 16, 16}, {0, 138, 122},
        {1, 40, 37}, {1, 180, 135}, {1, 20, 23},
    };
    for (const Case& c : cases) {
        SetDialogMetrics(c.large, 1.0f, ProgramId::A);
        CShell pages;
        CRaz& page = AddPage(pages, QStringLiteral("Стр"));
        CPar& box = AddVar(page, VarTypeCheckbox, QStringLiteral("флажки"));
        AddOption(box, QStringLiteral("вариант"));
        AddOption(box, QStringLiteral("второй"));
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        // Just the first option gets the case's height; other texts measure 16. A shift of the
        // second option can therefore come from nothing but the first one's height.
        auto w = Show(wizard, [&](int id, const QString&, int left, int top, int right) {
            return TextRect{left, top, right, top + (id == dlgid::Option(0, 0) ? c.measured : 16)};
        });
        const CPar& row = Var(wizard.pages, 0, 0);
        EXPECT_EQ(row.items[0].val0, c.used) << c.large << " " << c.measured;
        EXPECT_EQ(RectOf(*w, dlgid::Option(0, 0)).cy, c.used);
        // The second option follows the first.
        EXPECT_EQ(RectOf(*w, dlgid::Option(0, 1)).y, row.header.val4 + c.used);
    }
}

TEST_F(LayoutTest, SeparatorHeights)
{
    struct Case {
        int measured;
        int right; // the measured rectangle's right edge
        int used;
    };
    // A measure of 20 is taken as it is, 32 and 80 are reduced to 30 and 64. In the last case the
    // right edge is negative, so the measured 48 is not used and the separator gets 16 pixels.
    const Case cases[] = {{32, 100, 30}, {80, 100, 64}, {20, 100, 20}, {48, -1, 16}};
    for (const Case& c : cases) {
        CShell pages;
        CRaz& page = AddPage(pages, QStringLiteral("Стр"));
        AddVar(page, VarTypeSeparator, QString(), QString(), QStringLiteral("Раздел первый"));
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        QString measuredText;
        auto w = Show(wizard, [&](int, const QString& text, int left, int top, int) {
            measuredText = text;
            return TextRect{left, top, c.right, top + c.measured};
        });
        // The separator's text is measured with one space added at its end, which the row's own
        // text does not have.
        EXPECT_EQ(measuredText, QStringLiteral("Раздел первый "));
        EXPECT_EQ(Var(wizard.pages, 0, 0).header.val0, c.used) << c.measured << " " << c.right;
        // The separator starts 6 pixels below 20, the top an ordinary first row gets.
        EXPECT_EQ(Var(wizard.pages, 0, 0).header.val4, 26);
        EXPECT_EQ(RectOf(*w, dlgid::Value(0)).cy, c.used);
        // A separator has no label column, so its value control spans the page: 469 pixels instead
        // of the 302 of a text row at the same width.
        EXPECT_EQ(RectOf(*w, dlgid::Value(0)).cx, 500 - 46 + 19 - 4);
        EXPECT_FALSE(w->IsVisible(dlgid::Label(0)));
    }
}

TEST_F(LayoutTest, DraggingTheLeftEdgeWidensTheLabelColumn)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"), 500, 150);
    AddVar(page, VarTypeText, QStringLiteral("а"));
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    auto w = Show(wizard);
    const int client = w->dialogWidth - IDialogWindow::kFrameWidth; // 493

    // The first drag after opening: the label column grows by d + 1.
    w->DragEdge(SizingLeft, client + 30);
    const CRaz& stored = wizard.pages.sections[0];
    EXPECT_EQ(wizard.labelWidth, 181);
    EXPECT_EQ(stored.header.val5, 181);
    EXPECT_EQ(stored.header.real1, client + 30 + 8);
    // From then on by exactly d, and the value column keeps its width.
    const int valueBefore = RectOf(*w, dlgid::Value(0)).cx;
    // The top left corner counts as the left edge. The width goes from 531 to 551 and the labels
    // take all 20 pixels.
    w->DragEdge(SizingTopLeft, client + 50);
    EXPECT_EQ(wizard.labelWidth, 201);
    EXPECT_EQ(RectOf(*w, dlgid::Value(0)).cx, valueBefore);
    EXPECT_EQ(RectOf(*w, dlgid::Value(0)).x, 201);
    EXPECT_EQ(RectOf(*w, dlgid::Label(0)).cx, 201 - 18);

    // The right edge: both columns keep their share of the dialog (201 of
    // 551 pixels, so 10 more pixels give the labels 3 of them).
    w->DragEdge(SizingRight, client + 60);
    // Multiplying before dividing keeps the share in whole numbers: 201 × 561 / 551 is 204.6, cut
    // to 204. The value column gets the other 7 of the 10 pixels.
    const int label = 201 * (client + 68) / (client + 58);
    EXPECT_EQ(label, 204);
    EXPECT_EQ(wizard.labelWidth, label);
    EXPECT_EQ(stored.header.val5, label);
    EXPECT_EQ(RectOf(*w, dlgid::Value(0)).x, label);
    EXPECT_EQ(RectOf(*w, dlgid::Value(0)).cx, valueBefore + 10 - 3);
    EXPECT_EQ(RectOf(*w, dlgid::kCancel).x, client + 60 + 3 - 95);

    // Top and bottom edges change nothing.
    w->DragEdge(SizingBottom, client + 200);
    EXPECT_EQ(wizard.labelWidth, label);
    EXPECT_EQ(stored.header.real1, client + 60 + 8);
}

// Labels measured at 7 pixels a character and 15 pixels a line: a label
// longer than its column breaks onto more lines and its row grows; a wider
// dialog gives the column room and the rows shrink again.
TEST_F(LayoutTest, LongLabelsGrowTheirRowsAndWideningGivesThemRoom)
{
    // The division rounds up, so a started line counts as a full one, and an empty label still
    // takes one line. The width must be above zero. 57 characters are 399 pixels: four lines at a
    // width of 132, two at 254.
    auto measureLabel = [](const QString& text, int width) {
        const int lines = (int(text.size()) * 7 + width - 1) / width;
        return qMax(1, lines) * 15;
    };
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"), 500, 150); // labels 132 pixels wide
    AddVar(page, VarTypeText, QStringLiteral("город"), QString(),
           QStringLiteral("Город, в котором заключается договор")); // 252 pixels: 2 lines
    AddVar(page, VarTypeDate, QStringLiteral("дата"), QString(), QStringLiteral("Дата"));
    CPar& box = AddVar(page, VarTypeCheckbox, QStringLiteral("флажки"), QString(),
                       QStringLiteral("Условия, которые стороны включают в договор дополнительно")); // 4 lines
    AddOption(box, QStringLiteral("А"));
    AddOption(box, QStringLiteral("Б"));

    // Without a measure of the labels the rows keep their heights.
    {
        DynamicDlgData plain(&doc, QString(), pages, 0, nullptr);
        auto w = Show(plain);
        EXPECT_EQ(Var(plain.pages, 0, 1).header.val4, 45);
        EXPECT_EQ(Var(plain.pages, 0, 2).header.val4, 73);
        EXPECT_EQ(RectOf(*w, dlgid::Label(0)).cy, 24);
    }

    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    auto w = Show(wizard, {}, measureLabel);
    // Row 0: label from 21, 30 high, 2 pixels below it; row 2's options end at
    // 81 + 16 + 16 + 4 = 117, its label at 81 + 60 + 2 = 143.
    EXPECT_EQ(Var(wizard.pages, 0, 0).header.val4, 20);
    // 21 + 30 + 2: the label reaches lower than the field, whose row would have ended at 45, so
    // the label decides where the next row starts.
    EXPECT_EQ(Var(wizard.pages, 0, 1).header.val4, 53);
    EXPECT_EQ(Var(wizard.pages, 0, 2).header.val4, 81);
    EXPECT_EQ(RectOf(*w, dlgid::Label(0)).cy, 30);
    EXPECT_EQ(RectOf(*w, dlgid::Label(1)).cy, 24);
    EXPECT_EQ(RectOf(*w, dlgid::Label(2)).cy, 60);
    EXPECT_EQ(RectOf(*w, dlgid::Value(1)).y, 53);
    // In the last row too the label ends lower than the options, 143 against 117, and the height
    // is reckoned from it.
    EXPECT_EQ(wizard.height, 143 + 4 * 24);

    // The right edge dragged to 900: the label column keeps its share, 150 of
    // 500, and becomes 272 wide; row 0 fits one line, row 2 needs two.
    const int client = 900;
    w->DragEdge(SizingRight, client);
    EXPECT_EQ(wizard.labelWidth, 150 * (client + 8) / 500);
    EXPECT_EQ(Var(wizard.pages, 0, 1).header.val4, 45);
    EXPECT_EQ(Var(wizard.pages, 0, 2).header.val4, 73);
    // The column is now 272 wide and its label 254, just enough for the 252 pixels of the text;
    // the label returns to its usual 24 pixels rather than the measured 15.
    EXPECT_EQ(RectOf(*w, dlgid::Label(0)).cy, 24);
    EXPECT_EQ(RectOf(*w, dlgid::Label(2)).cy, 30);
    EXPECT_EQ(RectOf(*w, dlgid::Label(2)).cx, wizard.labelWidth - 18);
    EXPECT_EQ(RectOf(*w, dlgid::Value(1)).y, 45);
    // Here the options decide again: they end at 73 + 36 = 109, the two-line label at 73 + 30 + 2
    // = 105.
    EXPECT_EQ(wizard.height, 73 + 16 + 16 + 4 + 4 * 24);
    EXPECT_EQ(w->dialogHeight, wizard.height + 1);
    EXPECT_EQ(w->dialogWidth, client + IDialogWindow::kFrameWidth); // the width the user chose
    EXPECT_EQ(RectOf(*w, dlgid::kCancel).y, wizard.buttonTop);
    EXPECT_EQ(wizard.pages.sections[0].header.val5, wizard.labelWidth);
}

TEST_F(LayoutTest, MinimumTrackingSizes)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"), 500, 150);
    AddVar(page, VarTypeText, QStringLiteral("а"));
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    auto w = Show(wizard);
    MinMaxInfo info;
    wizard.OnGetMinMaxInfo(info);
    EXPECT_EQ(info.minTrackWidth, 185 + IDialogWindow::kFrameWidth); // the buttons' width and the frame
    // Equal smallest and largest heights mean the user can change just the width; the height
    // follows from the rows.
    EXPECT_EQ(info.minTrackHeight, wizard.height);
    EXPECT_EQ(info.maxTrackHeight, wizard.height);

    // The label column below 18 pixels: the dialog may not get narrower.
    const int client = w->dialogWidth - IDialogWindow::kFrameWidth;
    // The width falls to 353 + 8 = 361, that is by 139, which leaves 11 pixels of the label
    // column's 150.
    w->DragEdge(SizingLeft, client - 140);
    ASSERT_LT(wizard.labelWidth, 18);
    // OnSizing looks at the columns as they are now, and the next OnGetMinMaxInfo reports its
    // finding. Without this call the limit asked for below would not reflect the narrow column.
    wizard.OnSizing(SizingLeft);
    wizard.OnGetMinMaxInfo(info);
    EXPECT_EQ(info.minTrackWidth, wizard.width);

    // The value column below 45 pixels when dragging the right edge.
    CShell narrow;
    // No drag is needed: 300 - 250 - 22 - 23 + 1 - 4 leaves the value 2 pixels. The page is wider
    // than the 185 the buttons need, so the limit comes from the column.
    AddVar(AddPage(narrow, QStringLiteral("Стр"), 300, 250), VarTypeText, QStringLiteral("а"));
    DynamicDlgData second(&doc, QString(), narrow, 0, nullptr);
    auto w2 = Show(second);
    second.OnSizing(SizingRight);
    second.OnGetMinMaxInfo(info);
    EXPECT_EQ(info.minTrackWidth, second.width);
}

// A page of more rows than a page of the dialog shows: the first 50 are laid
// out, and the user is told once which questions are not asked, by their
// prompts; a page within the limit says nothing.
TEST_F(LayoutTest, APagePastTheRowLimitTellsWhichQuestionsAreNotAsked)
{
    MessageRecorder messages;
    // Of 58 rows the last eight are left out, and row 57 is a separator, so seven prompts are
    // named. Of 65 rows fifteen are left out, fourteen of them questions: ten are named and the
    // other 4 are given as a number.
    const struct {
        int rows;
        int laidOut;
        const char* told; // a part of the message; nullptr: no message
    } cases[] = {
        {dlgid::kMaxFields, dlgid::kMaxFields, nullptr},
        {58, dlgid::kMaxFields, "«Вопрос 51», «Вопрос 52», «Вопрос 53», «Вопрос 54», «Вопрос 55», «Вопрос 56», "
                                "«Вопрос 58»"},
        {65, dlgid::kMaxFields, "и ещё 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        messages.Clear();
        CShell pages;
        CRaz& page = AddPage(pages, QStringLiteral("Анкета"));
        for (int i = 1; i <= c.rows; ++i) {
            if (i == 57)
                AddVar(page, VarTypeSeparator, QString(), QString(), QStringLiteral(" ")); // no question
            else
                AddVar(page, VarTypeText, QStringLiteral("вопрос%1").arg(i), QString(),
                       QStringLiteral("Вопрос %1").arg(i));
        }
        DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
        auto window = Show(wizard);
        EXPECT_EQ(wizard.fieldCount, c.laidOut);
        // Shown again (Next and Back, a resize), the page is not told twice.
        window = Show(wizard);
        if (!c.told) {
            EXPECT_TRUE(messages.Texts().isEmpty());
            continue;
        }
        ASSERT_EQ(messages.Texts().size(), 1);
        const QString text = messages.Texts().at(0);
        // The message counts all rows of the page, the separator included: 58, not 57.
        EXPECT_TRUE(text.contains(QStringLiteral("«Анкета» %1 строк").arg(c.rows))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.told))) << text.toStdString();
        // Row 50 is the last one laid out, so its prompt must not be among those left out.
        EXPECT_FALSE(text.contains(QStringLiteral("«Вопрос 50»"))) << text.toStdString();
    }
}
