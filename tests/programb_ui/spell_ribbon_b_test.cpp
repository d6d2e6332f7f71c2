// Spell checking as a user runs it from program B's ribbon (offscreen): a
// template whose page holds two misspelt Russian words, the "&Правка" tab,
// the button "Проверка орфографии", a correction typed one Cyrillic key at a
// time, "Изменить", "Пропустить", the final message accepted, and the
// corrected text in the view; checked against the Debian dictionaries.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "common/uitest.h"
#include "programb/spellchecker.h"
#include "programb/ui/htmlpreview.h"
#include "programb/ui/ribbonbar.h"
#include "programb/ui/spellcheck.h"
#include "programb_ui/pageroundtrip.h"
#include "programb_ui/programbtest.h"

namespace {

using uitest::Click;
using uitest::Control;
using uitest::S;
using uitest::WaitUntil;

// Waits until the dialog stops at the word (false when the check ends first).
bool SpellStopsAt(CDlgSpellingcheck& dialog, const QString& word)
{
    WaitUntil([&] {
        const CSpellChecker& c = dialog.Checker();
        return c.IsFinished() || (c.WrongWord() == word && c.Buttons().addToDictionary);
    });
    EXPECT_EQ(dialog.Checker().WrongWord(), word);
    return !dialog.Checker().IsFinished() && dialog.Checker().WrongWord() == word;
}

QVariant PageScript(CTervikView& view, const QString& script)
{
    QVariant result;
    bool done = false;
    view.Page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    WaitUntil([&] { return done; }, 10000);
    return result;
}

using SpellFromTheRibbonB = ProgramBTest;

TEST_F(SpellFromTheRibbonB, CorrectsTheEditedPageWithTheDebianDictionaries)
{
    const QString path = MakeQuestionTemplateB(QStringLiteral("Орфография.adf"),
                                               QStringLiteral("Мы пили малако, а сабака спала в {город}."));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("сабака спала в Тверь")));
    CTervikView* view = View();

    // "&Правка", chosen with a click on its tab.
    auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible());
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    ASSERT_EQ(frame.RibbonBar()->CurrentTab(), 2);
    ASSERT_EQ(view->m_nViewMode, ViewModeEditText);
    // The text-edit page comes through a blank page: wait for the editable one.
    ASSERT_TRUE(WaitUntil([&] {
        return view->HasPage() && PageScript(*view, QStringLiteral("document.designMode")).toString() ==
                                      QStringLiteral("on");
    }));
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("малако")); }));

    // The ribbon's "Проверка орфографии".
    QWidget* panel = frame.RibbonBar()->Panel(2);
    ASSERT_NE(panel, nullptr);
    auto* spelling = panel->findChild<QToolButton*>(QStringLiteral("id112"));
    ASSERT_NE(spelling, nullptr);
    frame.UpdateCommandUI();
    // On a narrow window the group "Текст" is one button that drops it down.
    auto* group = panel->findChild<QToolButton*>(QStringLiteral("id104collapsed"));
    if (group && group->isVisible())
        QTest::mouseClick(group, Qt::LeftButton);
    ASSERT_TRUE(spelling->isVisible());
    ASSERT_TRUE(spelling->isEnabled());
    EXPECT_EQ(spelling->text(), QStringLiteral("Проверка орфографии"));

    bool finished = false;
    QString finalPreview;
    uitest::WithModal([&] { QTest::mouseClick(spelling, Qt::LeftButton); },
                      [&](QWidget* modal) {
                          auto* dialog = qobject_cast<CDlgSpellingcheck*>(modal);
                          if (!dialog) {
                              ADD_FAILURE() << "not the spell-check dialog: " << S(modal->objectName());
                              modal->close();
                              return;
                          }
                          EXPECT_EQ(dialog->parentWidget(), &frame);
                          EXPECT_EQ(Control<QLabel>(dialog, 1073)->text(), QStringLiteral(" Русский"));
                          if (!SpellStopsAt(*dialog, QStringLiteral("малако"))) {
                              dialog->reject();
                              return;
                          }
                          // The correction, typed into the field one key event per letter.
                          QLineEdit* field = Control<QLineEdit>(dialog, 1060);
                          field->setFocus();
                          field->selectAll();
                          uitest::TypeKeys(field, QStringLiteral("молоко"));
                          EXPECT_EQ(field->text(), QStringLiteral("молоко"));
                          Click(dialog, 1295); // "Изменить"
                          if (!SpellStopsAt(*dialog, QStringLiteral("сабака"))) {
                              dialog->reject();
                              return;
                          }
                          Click(dialog, 1069); // "Пропустить"
                          ASSERT_TRUE(WaitUntil([&] { return dialog->Checker().IsFinished(); }));
                          ASSERT_NE(dialog->Preview(), nullptr);
                          finalPreview = dialog->Preview()->Html();
                          finished = true;
                          // The final message is accepted with Enter.
                          QTest::keyClick(dialog, Qt::Key_Return);
                      });
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finalPreview.contains(QStringLiteral("Проверка орфографии завершена.")));
    EXPECT_TRUE(finalPreview.contains(QStringLiteral("Количество измененных слов: 1"))) << S(finalPreview);

    // The corrected text is the edited page's body, and stays there.
    EXPECT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("пили молоко, а сабака")); }))
        << S(view->GetBodyHtml().left(400));
    ASSERT_TRUE(pagetest::WaitForEarlierChanges(*view));
    EXPECT_FALSE(view->GetBodyHtml().contains(QStringLiteral("малако"))) << S(view->GetBodyHtml());
    EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('\n')));

    // Back on "&Документ" the document keeps the corrected text.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    EXPECT_TRUE(frame.ActiveDocument()->body.bodyTree.header.text4.contains(QStringLiteral("пили молоко, а сабака")))
        << S(frame.ActiveDocument()->body.bodyTree.header.text4);
}

} // namespace
