// Pastes and undo in the text-edit mode of both programs, with real keys on a
// shown, focused view: select-all takes the body's text only, a paste lands
// in a paragraph of the body in the look of its place, and one Ctrl+Z takes
// it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "htmlview/pagescripts.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview_ui/viewtest.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::WaitUntil;
using viewtest::RunJs;

class EditPasteTest : public ::testing::TestWithParam<ProgramId> {
protected:
    void SetUp() override
    {
        SetCurrentProgram(GetParam());
        g_appState = CAppState();
        g_browserIs7OrLater = 1;
        InstallComposer();
        doc.documentKind = DocKindTemplate;
        doc.body.InitNewTemplate(3);
        CPun& setup = doc.body.settingsTree.GetRaz(0)->header;
        setup.real1 = 210;
        setup.val0 = 297;
        setup.val3 = 20;
        setup.val5 = 20;
        CRaz* clauses = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection());
        ASSERT_NE(clauses, nullptr);
        CPar* group = clauses->paragraphs.Add();
        group->header.flag = 1;
        group->header.text2 = QStringLiteral("Предмет договора");
        for (const char* text : {"Поставщик обязуется поставить товар.", "Покупатель обязуется оплатить товар."}) {
            CPun* clause = group->items.Add();
            clause->flag = 1;
            clause->text2 = QString::fromUtf8(text);
            clause->text3 = QStringLiteral("Arial");
            clause->val0 = 12;
        }
        doc.SetTitle(QStringLiteral("Договор поставки.adf"));
        SetStoredViewMode(doc.body, ViewModeEditText);
        g_appState.viewMode = ViewModeEditText;
    }
    void TearDown() override
    {
        view.reset();
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
    }

    void OpenInEditMode()
    {
        view = std::make_unique<CTervikView>(&doc);
        view->m_nViewMode = ViewModeEditText;
        ASSERT_TRUE(viewtest::ShowFirstPage(*view));
        ASSERT_TRUE(WaitUntil([&] { return RunJs(*view, QStringLiteral("document.designMode")).toString() == "on"; }));
        view->activateWindow();
        view->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return Keys()->hasFocus(); }));
    }
    QWidget* Keys() { return view->focusProxy() ? view->focusProxy() : view.get(); }
    QString Body() { return RunJs(*view, QStringLiteral("document.body.innerHTML")).toString(); }

    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
};

// What the page shows and how its first text looks: the text as read, the
// sheet's table (its style), and the face and size of the text's element.
struct PageState {
    QString text;
    QString sheet;
    QString firstLook;
};

PageState ReadPage(CTervikView& view, const QString& lookOf)
{
    const QVariantList values =
        RunJs(view, QStringLiteral(
                        "(function(find){ var b = document.body, t = b.firstElementChild;"
                        " var w = document.createTreeWalker(b, NodeFilter.SHOW_TEXT, null), n;"
                        " while ((n = w.nextNode()) && n.data.indexOf(find) < 0) {}"
                        " var look = '';"
                        " if (n) { var s = getComputedStyle(n.parentElement);"
                        "   look = s.fontFamily + ' ' + s.fontSize + (n.parentElement.closest('div') ? ' in a paragraph' : ' outside'); }"
                        " return [b.innerText, t ? t.tagName + ' ' + t.getAttribute('style') : '', look]; })(%1)")
                        .arg(ScriptString(lookOf)))
            .toList();
    if (values.size() != 3)
        return {};
    return {values.at(0).toString(), values.at(1).toString(), values.at(2).toString()};
}

struct PasteCase {
    const char* name;
    Qt::Key selectKey; // with Ctrl: A selects all, Home goes to the start of the page
    bool replacesAll;  // the pasted text replaces the whole text, else it goes before it
};

TEST_P(EditPasteTest, PasteLandsInTheBodysTextInItsLookAndOneUndoTakesItBack)
{
    const PasteCase cases[] = {
        {"select-all", Qt::Key_A, true},
        {"start of the page", Qt::Key_Home, false},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenInEditMode();
        // An earlier edit of the user's, which the undo of the paste keeps:
        // a click on the last line, End and Backspace.
        const QVariantList last = RunJs(*view, QStringLiteral("(function(){ var d = document.querySelectorAll('div');"
                                                              " var r = d[d.length - 1].getBoundingClientRect();"
                                                              " return [r.left + 3, (r.top + r.bottom) / 2]; })()"))
                                      .toList();
        ASSERT_EQ(last.size(), 2);
        QTest::mouseClick(Keys(), Qt::LeftButton, {}, QPoint(int(last.at(0).toDouble()), int(last.at(1).toDouble())));
        QTest::keyClick(Keys(), Qt::Key_End);
        QTest::keyClick(Keys(), Qt::Key_Backspace);
        ASSERT_TRUE(WaitUntil([&] { return ReadPage(*view, QString()).text.trimmed().endsWith(QStringLiteral("Текс")); }))
            << uitest::S(ReadPage(*view, QString()).text);
        const PageState before = ReadPage(*view, QStringLiteral("ТЕКСТ"));
        ASSERT_TRUE(before.sheet.startsWith(QStringLiteral("TABLE "))) << uitest::S(before.sheet);
        ASSERT_TRUE(before.firstLook.endsWith(QStringLiteral(" in a paragraph"))) << uitest::S(before.firstLook);

        QApplication::clipboard()->setText(QStringLiteral("Вставка"));
        QTest::keyClick(Keys(), c.selectKey, Qt::ControlModifier);
        QTest::keyClick(Keys(), Qt::Key_V, Qt::ControlModifier);
        const QString expected = c.replacesAll ? QStringLiteral("Вставка") : QStringLiteral("Вставка") + before.text;
        PageState pasted;
        EXPECT_TRUE(WaitUntil([&] {
            pasted = ReadPage(*view, QStringLiteral("Вставка"));
            return pasted.text.trimmed() == expected.trimmed();
        })) << uitest::S(pasted.text) << "\n" << uitest::S(RunJs(*view, QStringLiteral("document.body.innerHTML")).toString());
        // The sheet stays; the text stands in a paragraph in the look of its place.
        EXPECT_EQ(pasted.sheet, before.sheet);
        EXPECT_EQ(pasted.firstLook, before.firstLook);

        // One Ctrl+Z takes the paste back, and only the paste.
        QTest::keyClick(Keys(), Qt::Key_Z, Qt::ControlModifier);
        PageState undone;
        EXPECT_TRUE(WaitUntil([&] {
            undone = ReadPage(*view, QStringLiteral("ТЕКСТ"));
            return undone.text == before.text;
        })) << uitest::S(undone.text);
        EXPECT_EQ(undone.sheet, before.sheet);
        view.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, EditPasteTest, ::testing::Values(ProgramId::A, ProgramId::B),
                         [](const auto& info) { return info.param == ProgramId::A ? "A" : "B"; });

} // namespace
