// The page set-up and header/footer dialogs' logic.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "editor/headerfootermodel.h"
#include "editor/pagesetupmodel.h"
#include "htmlview/printlayout.h"
#include "model/body.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "document/tervikdoc.h"

namespace {

// The page's own record in the settings tree: real1 is the width, val0 the height, val4, val5,
// val2 and val3 the top, left, bottom and right margins. The section is dereferenced unchecked, so
// a document must have been given section 0 first, as NewTemplate does.
CPun& Page(CTervikDoc& doc) { return doc.body.settingsTree.GetRaz(0)->header; }
// Record i serves two purposes. It holds the line's own switch and texts (flag, text1, text2),
// while records 0 and 1 also hold settings of the header and the footer as a whole, such as the
// font in text3.
CPun& Line(CTervikDoc& doc, int i) { return doc.body.settingsTree.GetRaz(0)->paragraphs[i].header; }

// The width stays a double, so a fraction such as 210.5 reaches the model, while the height is cut
// to 16 bits. The template is initialised first because Page needs its section.
void NewTemplate(CTervikDoc& doc, double width, int height)
{
    doc.body.InitNewTemplate(3);
    Page(doc).real1 = width;
    Page(doc).val0 = uint16_t(height);
}

TEST(PageSetupModelTest, MatchingSizes)
{
    // Paper 0 means that no listed size fits, yet the orientation is still told: 145x210 is paper
    // 0 and portrait. A sheet is matched either way round, so 420x297 is paper 7 lying on its
    // side. Equal sides count as landscape, and a side of 0 leaves the orientation undecided.
    struct Case {
        int width, height, paper;
        std::optional<bool> landscape;
    } const cases[] = {
        {210, 297, 8, false}, {297, 210, 8, true},  {420, 420, 0, true}, {420, 297, 7, true},
        {200, 200, 0, true},  {148, 210, 9, false}, {145, 210, 0, false}, {0, 297, 0, std::nullopt}, {216, 0, 0, std::nullopt},
        {216, 279, 2, false}, {4, 2970, 0, false},
    };
    for (const Case& c : cases) {
        const auto m = CNewPageSetupModel::MatchSize(c.width, c.height);
        EXPECT_EQ(m.paper, c.paper) << c.width << "x" << c.height;
        EXPECT_EQ(m.landscape, c.landscape) << c.width << "x" << c.height;
    }
    EXPECT_STREQ(CNewPageSetupModel::kPaperNames[9], " A5 (148x210mm)");
    // Every paper's name states the size it sets (millimetres, or inches
    // rounded to whole millimetres), and the sizes are the standard ones.
    const struct {
        // The paper number is the index into the three parallel arrays of names, widths and
        // heights, so inserting a paper in one of them shifts the meaning of the numbers in the
        // others. Number 0 is left out here because it stands for no match.
        int paper, width, height;
    } standard[] = {{1, 216, 330}, {2, 216, 279}, {3, 140, 216}, {4, 216, 356}, {5, 184, 267}, {6, 279, 432},
                    {7, 297, 420}, {8, 210, 297}, {9, 148, 210}, {10, 250, 353}, {11, 176, 250}, {12, 162, 229}};
    for (const auto& p : standard) {
        EXPECT_EQ(CNewPageSetupModel::kPaperWidths[p.paper], p.width) << p.paper;
        EXPECT_EQ(CNewPageSetupModel::kPaperHeights[p.paper], p.height) << p.paper;
        const QString name = QString::fromUtf8(CNewPageSetupModel::kPaperNames[p.paper]);
        // Anchored at the end of the name, so the size must be its last part; the captures are
        // width, height and unit.
        static const QRegularExpression kSize(QStringLiteral("\\(([0-9.]+)x([0-9.]+)(mm|\")\\)$"));
        const QRegularExpressionMatch m = kSize.match(name);
        ASSERT_TRUE(m.hasMatch()) << name.toStdString();
        // A name in inches is converted before rounding: 8.5 by 11 gives 215.9 and 279.4, hence
        // 216 and 279 as for paper 2.
        const double unit = m.captured(3) == QLatin1String("mm") ? 1.0 : 25.4;
        EXPECT_EQ(qRound(m.captured(1).toDouble() * unit), p.width) << name.toStdString();
        EXPECT_EQ(qRound(m.captured(2).toDouble() * unit), p.height) << name.toStdString();
    }
}

TEST(PageSetupModelTest, StartPickAndOrientation)
{
    // A zero margin is shown as 19, and a missing or tiny page size as 210x297. Each value falls
    // back by itself: with 9.9x9 the page takes the defaults but the margins 1, 2, 3 and 4 stay.
    struct Start {
        double width;
        int height, top, left, bottom, right;
        PageSizes shown;
    } const starts[] = {
        {210, 297, 10, 19, 15, 15, {210, 297, 10, 19, 15, 15}},
        {0, 0, 0, 0, 0, 0, {210, 297, 19, 19, 19, 19}},
        {210.5, 297, 10, 19, 15, 15, {210, 297, 10, 19, 15, 15}},
        {9.9, 9, 1, 2, 3, 4, {210, 297, 1, 2, 3, 4}},
    };
    for (const Start& s : starts) {
        CTervikDoc doc;
        NewTemplate(doc, s.width, s.height);
        // The four starting margins are all different in the last row, so a mix-up between these
        // fields, whose numbering does not follow the order of PageSizes, would show.
        Page(doc).val4 = uint16_t(s.top);
        Page(doc).val5 = uint16_t(s.left);
        Page(doc).val2 = uint16_t(s.bottom);
        Page(doc).val3 = uint16_t(s.right);
        EXPECT_EQ(CNewPageSetupModel(doc).InitialValues(), s.shown) << s.width;
    }

    // A picked paper keeps the stored orientation, not the dialog's.
    CTervikDoc landscape;
    NewTemplate(landscape, 297, 210);
    // Paper 9 is 148x210 upright; the stored page is 297x210, so the picked size comes back turned
    // to 210x148.
    const auto a5 = CNewPageSetupModel(landscape).PickPaper(9);
    ASSERT_TRUE(a5.has_value());
    EXPECT_EQ(a5->width, 210);
    EXPECT_EQ(a5->height, 148);
    EXPECT_TRUE(a5->landscape);
    // Only papers 1 to 12 can be picked. For 0 and for 13, one past the last, there is no size to
    // set, and the caller gets an empty optional.
    EXPECT_FALSE(CNewPageSetupModel(landscape).PickPaper(0).has_value());
    EXPECT_FALSE(CNewPageSetupModel(landscape).PickPaper(13).has_value());
    CTervikDoc portrait;
    NewTemplate(portrait, 210, 297);
    const auto a3 = CNewPageSetupModel(portrait).PickPaper(7);
    ASSERT_TRUE(a3.has_value());
    EXPECT_EQ(std::make_pair(a3->width, a3->height), std::make_pair(297, 420));
    EXPECT_FALSE(a3->landscape);

    // The sides are swapped only when they contradict the requested orientation. A size that
    // already agrees is returned as it is, and a square one has nothing to swap.
    EXPECT_EQ(CNewPageSetupModel::ChooseOrientation(false, 297, 210), std::make_pair(210, 297));
    EXPECT_EQ(CNewPageSetupModel::ChooseOrientation(false, 210, 297), std::make_pair(210, 297));
    EXPECT_EQ(CNewPageSetupModel::ChooseOrientation(true, 210, 297), std::make_pair(297, 210));
    EXPECT_EQ(CNewPageSetupModel::ChooseOrientation(true, 200, 200), std::make_pair(200, 200));
}

TEST(PageSetupModelTest, Accept)
{
    // The columns after the flag are what the document must hold afterwards, which differs from
    // the typed sizes where a default or the 16-bit storage steps in: 65546 is 65536 + 10, so 10
    // is stored.
    struct Case {
        PageSizes typed;
        bool changed;
        double width;
        int height, top, left, bottom, right;
    } const cases[] = {
        // all six as stored: no change (the flag is still set)
        {{210, 297, 10, 19, 15, 15}, false, 210, 297, 10, 19, 15, 15},
        // margins of 0 or below and a width of 5 take the defaults
        {{5, 297, 0, -3, 15, 15}, true, 210, 297, 19, 19, 15, 15},
        {{297, 210, 10, 19, 15, 15}, true, 297, 210, 10, 19, 15, 15},
        // a 16-bit field keeps the low 16 bits
        {{210, 65546, 10, 19, 15, 15}, true, 210, 10, 10, 19, 15, 15},
    };
    for (const Case& c : cases) {
        CTervikDoc doc;
        // These stored values equal the first row's typed sizes; that row expects "no change" only
        // because of this.
        NewTemplate(doc, 210, 297);
        Page(doc).val4 = 10;
        Page(doc).val5 = 19;
        Page(doc).val2 = 15;
        Page(doc).val3 = 15;
        // Cleared after the set-up, so that the 1 expected below can only come from Accept.
        doc.m_bEditBufferChanged = 0;
        CNewPageSetupModel model(doc);
        // The result tells whether a size differs from the stored one. It is independent of the
        // document's changed flag, which is 1 even when the result is false.
        EXPECT_EQ(model.Accept(c.typed), c.changed) << c.typed.width;
        EXPECT_EQ(doc.m_bEditBufferChanged, 1);
        EXPECT_EQ(Page(doc).real1, c.width);
        EXPECT_EQ(Page(doc).val0, c.height);
        EXPECT_EQ(Page(doc).val4, c.top);
        EXPECT_EQ(Page(doc).val5, c.left);
        EXPECT_EQ(Page(doc).val2, c.bottom);
        EXPECT_EQ(Page(doc).val3, c.right);
    }
    // A stored 210.5 is shown as 210: OK without editing stores 210 and reports a change.
    CTervikDoc doc;
    NewTemplate(doc, 210.5, 297);
    CNewPageSetupModel model(doc);
    EXPECT_TRUE(model.Accept(model.InitialValues()));
    EXPECT_EQ(Page(doc).real1, 210.0);

    // LeadingInteger skips leading blanks, takes a sign and stops at the first character that is
    // not a digit, so " 15mm" gives 15. Without digits it gives 0, which cannot be told from a
    // typed 0.
    struct Read {
        const char* text;
        int value;
    } const reads[] = {{"12", 12}, {"", 0}, {"abc", 0}, {"-7", -7}, {" 15mm", 15}, {"+3", 3}};
    for (const Read& r : reads)
        EXPECT_EQ(LeadingInteger(QString::fromLatin1(r.text)), r.value) << r.text;
}

// Every size edit is read whole: a text that only starts with a number is
// refused with the field and the reason, never read as its leading integer.
TEST(PageSetupModelTest, TypedSizesAreReadWhole)
{
    // Blanks around the number are dropped, the no-break kinds included, and full-width digits
    // count as digits. An empty edit reads as 0, meaning unset, but any sign is refused, even in
    // "-0". The upper bound 65535 is what a 16-bit field can hold, and leading zeros do not count
    // against it.
    struct Case {
        const char16_t* text;
        int value; // -1: refused
    } const cases[] = {
        {u"210", 210}, {u" 7", 7}, {u"\t7", 7}, {u"7 ", 7}, {u"\u00a07\u202f", 7}, {u"０", 0},
        {u"\uff12\uff11\uff10", 210}, {u"65535", 65535}, {u"000297", 297},
        {u"", 0}, {u"   ", 0}, {u"210abc", -1}, {u"-0", -1}, {u"-5", -1}, {u"+5", -1}, {u"\u22125", -1},
        {u"5,", -1}, {u"21,5", -1}, {u"21.5", -1}, {u"1 234", -1}, {u"1e3", -1}, {u"inf", -1}, {u"nan", -1},
        {u"0x10", -1}, {u"65536", -1}, {u"999999999999", -1}, {u"99999999999999999999999", -1},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QString reason;
        const std::optional<int> read = CNewPageSetupModel::ReadMillimetres(text, &reason);
        if (c.value < 0) {
            EXPECT_FALSE(read.has_value()) << text.toStdString() << " read as " << read.value_or(-1);
            EXPECT_FALSE(reason.isEmpty()) << text.toStdString();
        } else {
            ASSERT_TRUE(read.has_value()) << text.toStdString() << ": " << reason.toStdString();
            EXPECT_EQ(*read, c.value) << text.toStdString();
        }
    }

    // The refusal names the field; the sizes of the other edits are not taken either.
    PageSizeTexts texts{QStringLiteral("210"), QStringLiteral("297"), QStringLiteral("10"),
                        QStringLiteral("19abc"), QStringLiteral("15"), QStringLiteral("15")};
    QString refusal;
    int field = -1;
    EXPECT_FALSE(CNewPageSetupModel::ReadTyped(texts, &refusal, &field).has_value());
    // Fields are numbered from 0 in the order of PageSizeTexts, so 3 is the left margin; the
    // number lets a caller find the edit to correct.
    EXPECT_EQ(field, 3);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Левое поле: «19abc»"))) << refusal.toStdString();
    texts.left = QStringLiteral(" 19 ");
    const std::optional<PageSizes> read = CNewPageSetupModel::ReadTyped(texts, &refusal, &field);
    ASSERT_TRUE(read.has_value()) << refusal.toStdString();
    EXPECT_EQ(*read, (PageSizes{210, 297, 10, 19, 15, 15}));
    texts.width = QStringLiteral("70000");
    EXPECT_FALSE(CNewPageSetupModel::ReadTyped(texts, &refusal, &field).has_value());
    EXPECT_EQ(field, 0);
    EXPECT_TRUE(refusal.contains(QStringLiteral("65535"))) << refusal.toStdString();

    // The margins leave a page, as they would be stored (an unset margin is
    // 19 mm, an unset height 297 mm); a margin that leaves a millimetre is
    // taken.
    const struct {
        // The two opposite margins are added and must stay below the page side: 278 + 19 = 297
        // leaves nothing and is refused, 277 + 19 = 296 leaves one millimetre. Defaults are put in
        // before the sum, so an empty height with 150 + 150 = 300 fails against 297. The refusal
        // points at the first margin of the pair, top (2) or left (3).
        const char* width;
        const char* height;
        const char* top;
        const char* left;
        const char* bottom;
        const char* right;
        int field; // -1: taken
        const char* refusal;
    } margins[] = {
        {"210", "297", "400", "19", "19", "19", 2, "Верхнее (400 мм) и нижнее (19 мм) поля не оставляют места на странице высотой 297 мм"},
        {"210", "297", "278", "19", "19", "19", 2, "Верхнее (278 мм) и нижнее (19 мм)"},
        {"210", "297", "277", "19", "19", "19", -1, ""},
        {"210", "", "150", "19", "150", "19", 2, "на странице высотой 297 мм"},
        {"210", "297", "19", "200", "19", "", 3, "Левое (200 мм) и правое (19 мм) поля не оставляют места на странице шириной 210 мм"},
        {"210", "297", "19", "100", "19", "109", -1, ""},
    };
    for (const auto& m : margins) {
        SCOPED_TRACE(std::string(m.top) + " " + m.left + " " + m.bottom + " " + m.right);
        const PageSizeTexts typed{QString::fromUtf8(m.width), QString::fromUtf8(m.height), QString::fromUtf8(m.top),
                                  QString::fromUtf8(m.left),  QString::fromUtf8(m.bottom), QString::fromUtf8(m.right)};
        // Both outputs still hold the previous row's refusal. Resetting them shows that a
        // successful read leaves the field at -1.
        refusal.clear();
        field = -1;
        const bool taken = CNewPageSetupModel::ReadTyped(typed, &refusal, &field).has_value();
        EXPECT_EQ(taken, m.field < 0) << refusal.toStdString();
        EXPECT_EQ(field, m.field);
        // An empty expected text is contained in any string, so the rows that are taken rest on
        // the two checks above.
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(m.refusal))) << refusal.toStdString();
    }
}

TEST(PageSetupModelTest, MissingSectionAndParagraphsGetDefaults)
{
    // A document without a settings section gets a top margin of 10, unlike an existing section
    // whose top margin is 0, which is shown as 19.
    CTervikDoc empty;
    CNewPageSetupModel model(empty);
    EXPECT_EQ(model.InitialValues(), (PageSizes{210, 297, 10, 19, 19, 19}));
    CTervikDoc few;
    // One section with a single paragraph: the records for the other lines are absent.
    few.body.settingsTree.sections.Add()->paragraphs.Add()->header.text3 = QStringLiteral("Tahoma");
    const HeaderFooterValues v = CHeaderFooterModel(few).Load({});
    EXPECT_EQ(v.headerFont, QStringLiteral("Tahoma")); // kept as it was
    EXPECT_EQ(v.footerFont, QStringLiteral("Arial"));
    EXPECT_EQ(v.footerOffset, QStringLiteral("12"));
    // Load itself fills up the stored tree, from one paragraph to six, so later access by line
    // index finds a record. The record that was there keeps its contents.
    EXPECT_EQ(few.body.settingsTree.GetRaz(0)->paragraphs.GetSize(), 6);
}

TEST(HeaderFooterModelTest, LoadAndAccept)
{
    const QStringList fonts = {QStringLiteral("Liberation Serif"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    CTervikDoc doc;
    doc.body.InitNewTemplate(3);
    // The faces differ from the font list in two ways: this one only in case, the next by not
    // being in the list at all.
    Line(doc, 0).text3 = QStringLiteral("arial");
    Line(doc, 1).text3 = QStringLiteral("Wingdings Not Here");
    Line(doc, 0).val4 = 12;
    // Neither 0 nor 1, to show that only 1 switches a line on; the 3 put into number below, by
    // contrast, does count as a separator.
    Line(doc, 4).flag = 2;
    Line(doc, 4).text1 = QStringLiteral("левый");
    Line(doc, 1).flag = 1;
    Line(doc, 1).text2 = QStringLiteral("первая");
    Line(doc, 0).number = 3;

    CHeaderFooterModel model(doc);
    HeaderFooterValues v = model.Load(fonts);
    EXPECT_EQ(v.headerFont, QStringLiteral("Arial")); // the list's spelling
    EXPECT_EQ(v.footerFont, QStringLiteral("Wingdings Not Here")); // kept, never emptied
    EXPECT_EQ(v.headerOffset, QStringLiteral("12"));
    EXPECT_TRUE(v.headerSeparator);
    EXPECT_FALSE(v.lines[4].own); // flag 2 is not "on"
    EXPECT_TRUE(v.lines[1].own);
    EXPECT_EQ(v.lines[1].centre, QStringLiteral("первая"));

    // Nothing touched: the same values again, faces as the list spells them.
    doc.m_bEditBufferChanged = 0;
    EXPECT_EQ(model.Accept(v), QString());
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(Line(doc, 0).val4, 12);
    EXPECT_EQ(Line(doc, 0).text3, QStringLiteral("Arial"));
    EXPECT_EQ(Line(doc, 1).text3, QStringLiteral("Wingdings Not Here"));
    // Accept writes switches back in plain form: the stored 2 was loaded as off and becomes 0, and
    // the separator's 3 was loaded as on and becomes 1.
    EXPECT_EQ(Line(doc, 4).flag, 0);
    EXPECT_EQ(Line(doc, 4).text1, QStringLiteral("левый")); // a line switched off keeps its texts
    EXPECT_EQ(Line(doc, 0).number, 1);

    // Each field is read whole by the one number reader, as a whole number
    // within its bounds; a refusal names the field and says why, in Russian.
    struct Check {
        const char* headerOffset;
        const char* footerSize;
        const char* message; // the start of the refusal; "" when stored
        const char* why;     // a part of the refusal
        // Every row starts from a stored 12, so 12 here means that nothing was written. In the
        // rows with a good offset of 5 and a bad footer size the 5 is not stored either: one
        // refused field holds back the whole set.
        int storedOffset;
    } const checks[] = {
        {"12.7", "9", "«Отступ сверху»: «12.7» не подходит", "целое число", 12},
        {"12,7", "9", "«Отступ сверху»: «12,7» не подходит", "целое число", 12},
        {"150", "9", "«Отступ сверху»: «150» не подходит", "от 0 до 100", 12},
        {"x", "9", "«Отступ сверху»: «x» не подходит", "нет цифр", 12},
        {"5", "9.5", "«Размер шрифта нижнего колонтитула»: «9.5» не подходит", "целое число", 12},
        {"0", "9", "", "", 0},
        {"100", "9", "", "", 100},
        {" 7 ", " 9 ", "", "", 7},
        {"\uFF17", "\u0669", "", "", 7},
        // a text read whole: nothing after the number, no exponent, no size
        // the page cannot keep
        {"1e1", "9", "«Отступ сверху»: «1e1» не подходит", "буквы", 12},
        {"5abc", "9", "«Отступ сверху»: «5abc» не подходит", "буквы", 12},
        {"inf", "9", "«Отступ сверху»: «inf» не подходит", "нет цифр", 12},
        {"0x10", "9", "«Отступ сверху»: «0x10» не подходит", "буквы", 12},
        {"5", "9abc", "«Размер шрифта нижнего колонтитула»: «9abc» не подходит", "буквы", 12},
        {"5", "-5", "«Размер шрифта нижнего колонтитула»: «-5» не подходит", "от 0 до 65535", 12},
        {"5", "70000", "«Размер шрифта нижнего колонтитула»: «70000» не подходит", "от 0 до 65535", 12},
        {"5", "999999999999999999", "«Размер шрифта нижнего колонтитула»", "от 0 до 65535", 12},
        {"5", "", "«Размер шрифта нижнего колонтитула»: поле пусто", "", 12},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(std::string(c.headerOffset) + " / " + c.footerSize);
        // Starting from the loaded values keeps the other fields acceptable, so a refusal can only
        // be due to the two edits of this row.
        HeaderFooterValues typed = v;
        typed.headerOffset = QString::fromUtf8(c.headerOffset);
        typed.footerSize = QString::fromUtf8(c.footerSize);
        // A marker for the line texts: the stored text is emptied below, so finding it filled
        // afterwards means that Accept wrote the lines too.
        typed.lines[0].left = QStringLiteral("new");
        Line(doc, 0).val4 = 12;
        Line(doc, 0).text1.clear();
        doc.m_bEditBufferChanged = 0;
        const QString message = model.Accept(typed);
        EXPECT_EQ(message.isEmpty(), *c.message == 0) << message.toStdString();
        if (*c.message) {
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.why))) << message.toStdString();
        }
        // The changed flag is set even when the values are refused and the document keeps what it
        // had.
        EXPECT_EQ(doc.m_bEditBufferChanged, 1);
        EXPECT_EQ(Line(doc, 0).val4, c.storedOffset) << c.headerOffset;
        // The text stays empty exactly when a message is expected, so texts and numbers are stored
        // together or not at all.
        EXPECT_EQ(Line(doc, 0).text1.isEmpty(), *c.message != 0) << c.headerOffset;
    }
}

} // namespace
