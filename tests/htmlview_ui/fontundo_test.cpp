// The font dialog on an edited page of both programs, worked as the user
// works it (a word selected with the mouse, the dialog's lists, Ctrl+Z): one OK is
// one step of Undo, a change undone is no hand edit however the engine left
// the markup, and another face keeps the style the text had.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontDialog>
#include <QTest>
#include <memory>

#include "common/uitest.h"
#include "htmlview/pagescripts.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview_ui/viewtest.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace fontundo_test {

using uitest::S;
using uitest::WaitUntil;
using viewtest::RunJs;

// What the user sees of the word: its text with its face, size, weight, slant
// and lines (those of every element around it).
const char* const kLookOfWord =
    "(function(find){ var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
    " while ((n = w.nextNode()) && n.data.indexOf(find) < 0) {} if (!n) return '';"
    " var s = getComputedStyle(n.parentElement), lines = '';"
    " for (var e = n.parentElement; e; e = e.parentElement) { var l = getComputedStyle(e).textDecorationLine;"
    "   if (l !== 'none') lines += l; }"
    " return [s.fontFamily, s.fontSize, s.fontWeight, s.fontStyle, lines].join(' '); })(%1)";

class FontDialogTest : public ::testing::TestWithParam<ProgramId> {
protected:
    void SetUp() override
    {
        SetCurrentProgram(GetParam());
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
        g_appState.viewMode = ViewModeEditText;
    }
    void TearDown() override
    {
        view.reset();
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
    }

    // A loan contract in the text-edit mode, shown and focused.
    void OpenContract()
    {
        view.reset();
        doc = std::make_unique<CTervikDoc>();
        CPun* clause = viewtest::MakeOneClauseTemplate(*doc, QStringLiteral("г. Казань, пятнадцатое декабря"));
        ASSERT_NE(clause, nullptr);
        clause->text3 = QStringLiteral("Times New Roman");
        clause->val0 = 12;
        doc->SetTitle(QStringLiteral("Договор займа.adf"));
        SetStoredViewMode(doc->body, ViewModeEditText);
        view = std::make_unique<CTervikView>(doc.get());
        view->m_nViewMode = ViewModeEditText;
        ASSERT_TRUE(viewtest::ShowFirstPage(*view));
        ASSERT_TRUE(WaitUntil([&] { return RunJs(*view, QStringLiteral("document.designMode")).toString() == "on"; }));
        view->activateWindow();
        view->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return Keys()->hasFocus(); }));
    }
    QWidget* Keys() { return view->focusProxy() ? view->focusProxy() : view.get(); }
    QString LookOfWord(const QString& word)
    {
        return RunJs(*view, QString::fromUtf8(kLookOfWord).arg(ScriptString(word))).toString();
    }
    // The word selected with the mouse: a press before its first letter, a
    // drag to after its last.
    void SelectWord(const QString& word)
    {
        const QVariantList box =
            RunJs(*view, QStringLiteral("(function(find){ var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null), n;"
                                        " while ((n = w.nextNode()) && n.data.indexOf(find) < 0) {} if (!n) return [];"
                                        " var r = document.createRange(); var i = n.data.indexOf(find);"
                                        " r.setStart(n, i); r.setEnd(n, i + find.length); var b = r.getBoundingClientRect();"
                                        " return [b.left, b.right, b.top + b.height / 2]; })(%1)")
                             .arg(ScriptString(word)))
                .toList();
        ASSERT_EQ(box.size(), 3) << S(word);
        const QPoint from(int(box[0].toDouble()) + 1, int(box[2].toDouble()));
        const QPoint to(int(box[1].toDouble()) - 1, int(box[2].toDouble()));
        QTest::mousePress(Keys(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(Keys(), from + (to - from) * step / 4);
        QTest::mouseRelease(Keys(), Qt::LeftButton, {}, to);
        ASSERT_TRUE(WaitUntil([&] {
            return RunJs(*view, QStringLiteral("getSelection().toString().trim()")).toString() == word;
        })) << S(RunJs(*view, QStringLiteral("getSelection().toString()")).toString());
    }
    // «Шрифт» of program A's menu, or «Шрифт...» of program B's context menu
    // (the same dialog); `act` works the dialog and then OK is clicked.
    void RunFontDialog(const std::function<void(QFontDialog*)>& act)
    {
        viewtest::WorkFontDialog(*view, GetParam() == ProgramId::A ? 32845 : 32912, act);
    }
    static void ClickFace(QFontDialog* dialog, const QString& family) { viewtest::ClickFace(dialog, family); }

    std::unique_ptr<CTervikDoc> doc;
    std::unique_ptr<CTervikView> view;
};

// A change made with one OK of the dialog is taken back by one Ctrl+Z, and
// the page undone so is no hand edit, whatever the change was.
TEST_P(FontDialogTest, OneOkIsOneUndoAndAnUndoneChangeIsNoHandEdit)
{
    const struct {
        const char* name;
        const char* face; // nullptr: kept
        int points;       // 0: kept
        bool italic;
        bool underline;
    } cases[] = {
        {"face", "Liberation Sans", 0, false, false},
        {"face and size", "Liberation Sans", 16, false, false},
        {"italic and underline", nullptr, 0, true, true},
        {"size", nullptr, 16, false, false},
        {"face, size, italic", "DejaVu Sans", 14, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenContract());
        const QString word = QStringLiteral("Казань");
        const QString asGiven = LookOfWord(word);
        ASSERT_NO_FATAL_FAILURE(SelectWord(word));
        ASSERT_NO_FATAL_FAILURE(RunFontDialog([&](QFontDialog* dialog) {
            if (c.face) {
                ASSERT_NO_FATAL_FAILURE(ClickFace(dialog, QString::fromUtf8(c.face)));
            }
            QFont chosen = dialog->currentFont();
            if (c.points)
                chosen.setPointSize(c.points);
            if (c.italic) {
                // A pick in the style list: the face's slanted style («Italic», «Oblique»).
                for (const QString& style : QFontDatabase::styles(chosen.family()))
                    if (style == QStringLiteral("Italic") || style == QStringLiteral("Oblique")) {
                        chosen.setStyleName(style);
                        break;
                    }
                chosen.setItalic(true);
            }
            chosen.setUnderline(c.underline);
            dialog->setCurrentFont(chosen);
        }));
        ASSERT_TRUE(WaitUntil([&] { return LookOfWord(word) != asGiven && view->IsPageDirty(); }))
            << S(LookOfWord(word));
        const QString changed = LookOfWord(word);
        if (c.face) {
            EXPECT_TRUE(changed.contains(QString::fromUtf8(c.face))) << S(changed);
        }
        if (c.italic) {
            EXPECT_TRUE(changed.contains(QStringLiteral("italic"))) << S(changed);
        }
        if (c.underline) {
            EXPECT_TRUE(changed.contains(QStringLiteral("underline"))) << S(changed);
        }

        QTest::keyClick(Keys(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(WaitUntil([&] { return LookOfWord(word) == asGiven; }))
            << S(LookOfWord(word)) << " instead of " << S(asGiven);
        EXPECT_TRUE(WaitUntil([&] { return !view->IsPageDirty(); }));
        EXPECT_FALSE(view->HoldsHandEdit());
        // Ctrl+Y puts all of it back in one step.
        QTest::keyClick(Keys(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(WaitUntil([&] { return LookOfWord(word) == changed; }))
            << S(LookOfWord(word)) << " instead of " << S(changed);
        EXPECT_TRUE(WaitUntil([&] { return view->IsPageDirty(); }));
    }
}

// Only an edit undone back to the page as given is no hand edit: text typed
// before the font change and left in place keeps the page a hand edit after
// the change is undone, until it is undone as well.
TEST_P(FontDialogTest, TextLeftInPlaceKeepsTheHandEdit)
{
    ASSERT_NO_FATAL_FAILURE(OpenContract());
    ASSERT_NO_FATAL_FAILURE(SelectWord(QStringLiteral("Казань")));
    uitest::TypeKeys(Keys(), QStringLiteral("Самара"));
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("г. Самара")); }));
    const QString typed = LookOfWord(QStringLiteral("Самара"));
    ASSERT_NO_FATAL_FAILURE(SelectWord(QStringLiteral("Самара")));
    ASSERT_NO_FATAL_FAILURE(RunFontDialog([&](QFontDialog* dialog) {
        ASSERT_NO_FATAL_FAILURE(ClickFace(dialog, QStringLiteral("Liberation Sans")));
    }));
    ASSERT_TRUE(WaitUntil([&] { return LookOfWord(QStringLiteral("Самара")) != typed; }));
    QTest::keyClick(Keys(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return LookOfWord(QStringLiteral("Самара")) == typed; }));
    EXPECT_TRUE(view->IsPageDirty());
    EXPECT_TRUE(view->HoldsHandEdit());
    // The typing undone as well: the page as given.
    for (int i = 0; i < 20 && view->GetBodyHtml().contains(QStringLiteral("Самара")); ++i) {
        QTest::keyClick(Keys(), Qt::Key_Z, Qt::ControlModifier);
        WaitUntil([&] { return !view->GetBodyHtml().contains(QStringLiteral("Самара")); }, 500);
    }
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("г. Казань")); }));
    EXPECT_TRUE(WaitUntil([&] { return !view->IsPageDirty(); }));
}

// Another face picked in the dialog keeps the weight and slant of the text
// (the face's regular style when it lacks them): the OK changes the face alone.
TEST_P(FontDialogTest, AnotherFaceKeepsTheStyleOfTheText)
{
    const struct {
        const char* name;
        const char* style; // the command that styles the word first
        bool bold;
        bool italic;
    } cases[] = {
        {"regular", nullptr, false, false},
        {"italic", "italic", false, true},
        {"bold", "bold", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenContract());
        const QString word = QStringLiteral("Казань");
        ASSERT_NO_FATAL_FAILURE(SelectWord(word));
        if (c.style) {
            ASSERT_TRUE(RunJs(*view, QStringLiteral("document.execCommand('%1')").arg(QLatin1String(c.style))).toBool());
        }
        QFont shown;
        ASSERT_NO_FATAL_FAILURE(RunFontDialog([&](QFontDialog* dialog) {
            ASSERT_NO_FATAL_FAILURE(ClickFace(dialog, QStringLiteral("DejaVu Sans")));
            shown = dialog->currentFont();
        }));
        EXPECT_EQ(shown.italic(), c.italic) << S(shown.styleName());
        EXPECT_EQ(shown.bold(), c.bold) << S(shown.styleName());
        ASSERT_TRUE(WaitUntil([&] { return LookOfWord(word).contains(QStringLiteral("DejaVu Sans")); }))
            << S(LookOfWord(word));
        const QString look = LookOfWord(word);
        EXPECT_EQ(look.contains(QStringLiteral("italic")), c.italic) << S(look);
        EXPECT_EQ(look.contains(QStringLiteral(" 700 ")), c.bold) << S(look);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FontDialogTest, ::testing::Values(ProgramId::A, ProgramId::B),
                         [](const ::testing::TestParamInfo<ProgramId>& info) {
                             return info.param == ProgramId::A ? std::string("ProgramA") : std::string("ProgramB");
                         });

} // namespace fontundo_test
