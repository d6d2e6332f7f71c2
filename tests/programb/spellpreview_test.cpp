// The preview's passage: where the lead starts, its look, the trim to 149
// characters of text before the word, the tail up to the end of the
// paragraph or cell; and the keys the preview keeps from its page.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "programb/spellpreview.h"

namespace spell_preview_test {

// Checks the string functions that build the passage around a wrong word, and the decision on keys
// pressed in the preview. PreparePreviewLead takes the HTML before the word, starts it at the last
// DIV or TD and rewrites its styles; TrimPreviewLead shortens its text; CutPreviewTail ends the
// HTML after the word. Leads carry unclosed tags, because they stop where the word begins. A TD is
// turned into a DIV, as its table may be cut away; with no DIV the lead is kept whole, but its TD
// is still changed.
TEST(SpellPreview, LeadStartsAtTheLastParagraphOrCell)
{
    const struct {
        const char* name;
        QString lead;
        QString expected;
    } cases[] = {
        {"last DIV", QStringLiteral("<DIV class=a>раз</DIV><DIV class=b>два"), QStringLiteral("<DIV class=b>два")},
        {"a TD after the DIV", QStringLiteral("<DIV class=a><TABLE><TR><TD class=c>ячейка"),
         QStringLiteral("<DIV class=c>ячейка")},
        {"a DIV after the TD", QStringLiteral("<TD class=c><DIV class=d>текст"), QStringLiteral("<DIV class=d>текст")},
        {"no DIV: whole, TD made a DIV", QStringLiteral("<P>a<TD class=c>b"), QStringLiteral("<P>a<DIV class=c>b")},
        {"no markup", QStringLiteral("слово"), QStringLiteral("слово")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreparePreviewLead(c.lead), c.expected) << c.name;
}

TEST(SpellPreview, LeadTakesThePreviewLook)
{
    // New values are inserted in front of the old ones: "FONT-SIZE: 12pt" becomes "FONT-SIZE:
    // 10pt;  12pt", and the leftover "12pt" is no declaration, so CSS ignores it. LINE-HEIGHT is
    // disabled by a property name that CSS does not know. Only the first MARGIN-TOP is rewritten,
    // the later one stays as it was, and the old font face is kept in data-face.
    EXPECT_EQ(PreparePreviewLead(QStringLiteral(
                  "<DIV style=\"MARGIN-TOP: 6pt; LINE-HEIGHT: 150%; FONT-SIZE: 12pt; FONT-FAMILY: Arial; "
                  "TEXT-ALIGN: justify; MARGIN-TOP: 1pt\"><FONT face=Arial>текст")),
              QStringLiteral("<DIV style=\"MARGIN-TOP:-12px;MARGIN-LEFT:-4px; 6pt; LINE-NOHEIGHT: 150%; "
                             "FONT-SIZE: 10pt;  12pt; FONT-FAMILY: Tahoma, 'Liberation Sans', 'DejaVu Sans', "
                             "sans-serif;  Arial; TEXT-ALIGN: left; MARGIN-TOP: 1pt\">"
                             "<FONT face=\"Tahoma, 'Liberation Sans', 'DejaVu Sans', sans-serif\" data-face=Arial>текст"));
    // VERTICAL-ALIGN stands in for a missing top margin.
    EXPECT_EQ(PreparePreviewLead(QStringLiteral("<DIV style=\"VERTICAL-ALIGN: top\" align=justify>x")),
              QStringLiteral("<DIV style=\"MARGIN-TOP:-12px;MARGIN-LEFT:-4px; top\" align=left>x"));
    // With a MARGIN-TOP present VERTICAL-ALIGN is left alone, so the preview's margins go in once.
    EXPECT_EQ(PreparePreviewLead(QStringLiteral("<DIV style=\"MARGIN-TOP: 0; VERTICAL-ALIGN: top\">x")),
              QStringLiteral("<DIV style=\"MARGIN-TOP:-12px;MARGIN-LEFT:-4px; 0; VERTICAL-ALIGN: top\">x"));
}

// The page gives its text back with tags and styles in lower case.
TEST(SpellPreview, ThePagesOwnCopyIsReadWithoutRegardToCase)
{
    // Matching ignores case but the output is not uniform: rewritten names such as FONT-SIZE come
    // out in capitals, while an untouched div tag and text-align, where only the value changes,
    // keep their lower case. Quotes around the old face are carried into data-face.
    const struct {
        const char* name;
        QString lead;
        QString expected;
    } cases[] = {
        {"last div", QStringLiteral("<div class=\"a\">раз</div><div class=\"b\">два"),
         QStringLiteral("<div class=\"b\">два")},
        {"a td after the div", QStringLiteral("<div style=\"x\"><table><tbody><tr><td class=\"c\">ячейка"),
         QStringLiteral("<DIV class=\"c\">ячейка")},
        {"the look",
         QStringLiteral("<div>раз</div><div style=\"margin-top:6pt;line-height:150%;font-size:12pt;"
                        "font-family:'Times New Roman';text-align:justify;\"><font face=\"Times New Roman\">текст"),
         QStringLiteral("<div style=\"MARGIN-TOP:-12px;MARGIN-LEFT:-4px;6pt;LINE-NOHEIGHT:150%;FONT-SIZE: 10pt; 12pt;"
                        "FONT-FAMILY: Tahoma, 'Liberation Sans', 'DejaVu Sans', sans-serif; 'Times New Roman';"
                        "text-align:left;\"><FONT face=\"Tahoma, 'Liberation Sans', 'DejaVu Sans', sans-serif\" "
                        "data-face=\"Times New Roman\">текст")},
        {"vertical-align for a missing top margin", QStringLiteral("<div style=\"vertical-align:top\">x"),
         QStringLiteral("<div style=\"MARGIN-TOP:-12px;MARGIN-LEFT:-4px;top\">x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreparePreviewLead(c.lead), c.expected) << c.name;

    // Only a closing div or td ends the tail; the closing font tag before it is kept.
    EXPECT_EQ(CutPreviewTail(QStringLiteral(" конец</font></div><div>дальше</div>")), QStringLiteral(" конец</font>"));
    EXPECT_EQ(CutPreviewTail(QStringLiteral(" ячейка</td><td>дальше</td></tr></tbody></table></div>")),
              QStringLiteral(" ячейка"));
}

TEST(SpellPreview, LeadKeeps149CharactersBeforeTheWord)
{
    const QString head = QStringLiteral("<DIV class=p>");
    const QString short150 = QString(150, QLatin1Char('a'));
    // A text of 150 characters passes unchanged, although a cut leaves 149.
    EXPECT_EQ(TrimPreviewLead(head + short150), head + short150);
    // A lead without a tag comes back whole, here with 307 characters.
    EXPECT_EQ(TrimPreviewLead(QStringLiteral("no tag ") + QString(300, QLatin1Char('b'))),
              QStringLiteral("no tag ") + QString(300, QLatin1Char('b')));

    const QString text = QString(100, QLatin1Char('x')) + QString(151, QLatin1Char('y'));
    // Of 251 characters 102 go, all hundred x and two y, and the dots stand right after the
    // opening tag.
    EXPECT_EQ(TrimPreviewLead(head + text), head + QStringLiteral("...") + QString(149, QLatin1Char('y')));

    // Markup is never cut and never counted.
    const QString withMarkup = QString(10, QLatin1Char('x')) + QStringLiteral("<B>") + QString(100, QLatin1Char('y')) +
                               QStringLiteral("</B>") + QString(49, QLatin1Char('z'));
    // The text is 10 + 100 + 49 = 159 characters, so exactly the ten x go. Had the seven
    // characters of the two B tags been counted, four y would be lost too, and cutting the opening
    // tag would leave the closing one without a partner.
    EXPECT_EQ(TrimPreviewLead(head + withMarkup),
              head + QStringLiteral("...<B>") + QString(100, QLatin1Char('y')) + QStringLiteral("</B>") +
                  QString(49, QLatin1Char('z')));
}

TEST(SpellPreview, TailEndsWithItsParagraphOrCell)
{
    EXPECT_EQ(CutPreviewTail(QStringLiteral(" конец</TD></TR></TABLE></DIV>")), QStringLiteral(" конец"));
    // Whichever closing tag comes first ends the tail: here the DIV, not the later TD.
    EXPECT_EQ(CutPreviewTail(QStringLiteral(" конец</DIV><DIV>дальше</TD>")), QStringLiteral(" конец"));
    EXPECT_EQ(CutPreviewTail(QStringLiteral(" всё")), QStringLiteral(" всё"));
}

TEST(SpellPreview, KeysKeptFromThePage)
{
    // The two verdicts are independent: Ctrl+Alt+P is both swallowed and refreshed, Ctrl+Alt+C
    // refreshes but still reaches the page. In these cases refresh is set exactly when Ctrl and
    // Alt are held together, whatever the key. Copy, paste, arrows and Tab pass through.
    const struct {
        int key;
        bool ctrl, alt;
        bool swallow, refresh;
    } cases[] = {
        {Qt::Key_P, true, false, true, false},    {Qt::Key_F, true, false, true, false},
        {Qt::Key_N, true, false, true, false},    {Qt::Key_Return, true, false, true, false},
        {Qt::Key_F4, true, false, true, false},   {Qt::Key_C, true, false, false, false},
        {Qt::Key_V, true, false, false, false},   {Qt::Key_X, false, true, true, false},
        {Qt::Key_F5, false, false, true, false},  {Qt::Key_F14, false, false, true, false},
        {Qt::Key_Escape, false, false, true, false}, {Qt::Key_Left, false, false, false, false},
        {Qt::Key_Tab, false, false, false, false}, {Qt::Key_P, true, true, true, true},
        {Qt::Key_C, true, true, false, true},
    };
    for (const auto& c : cases) {
        const PreviewKeyVerdict verdict = JudgePreviewKey(c.key, c.ctrl, c.alt);
        // Keys are printed in hexadecimal, the form in which Qt declares its key codes.
        EXPECT_EQ(verdict.swallow, c.swallow) << std::hex << c.key << " ctrl " << c.ctrl << " alt " << c.alt;
        EXPECT_EQ(verdict.refresh, c.refresh) << std::hex << c.key;
    }
}

} // namespace spell_preview_test
