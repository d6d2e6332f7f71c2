// The spell-check dialog on Debian's Russian dictionary, driven by real key
// presses: a correction typed one Cyrillic key at a time and "Изменить",
// "Пропустить", the final message and the corrected body in the view; Enter
// ends the dialog without applying the proposal; Ctrl+P in the preview is
// kept from the page; new dictionaries from "Словари..." end the dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>

#include "common/eventorder.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewglobals.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "programb/spellchecker.h"
#include "programb/spellengine.h"
#include "programb/ui/htmlpreview.h"
#include "programb/ui/spellcheck.h"
#include "programb_ui/pageroundtrip.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace spell_dialog_test {

using uitest::Click;
using uitest::Control;
using uitest::WaitUntil;

// Returns null after recording the failure, so each handler decides how to leave. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
CDlgSpellingcheck* SpellDialog(QWidget* modal)
{
    auto* dialog = qobject_cast<CDlgSpellingcheck*>(modal);
    EXPECT_NE(dialog, nullptr) << "not the spell-check dialog";
    return dialog;
}

// Waits until the dialog shows the word as wrong (false when it ends first).
bool StopsAt(CDlgSpellingcheck* dialog, const QString& word)
{
    // A finished check also ends the wait, so a word that is never found fails at once instead of
    // running into the timeout. The state of the add button is part of the condition, so callers
    // do not click before the checker offers its actions for the word.
    WaitUntil([&] {
        const CSpellChecker& c = dialog->Checker();
        return c.IsFinished() || (c.WrongWord() == word && c.Buttons().addToDictionary);
    });
    const CSpellChecker& checker = dialog->Checker();
    // This prints the word actually reached; the result below only tells the caller whether to go
    // on.
    EXPECT_EQ(checker.WrongWord(), word);
    return !checker.IsFinished() && checker.WrongWord() == word;
}

// The view's services: the spell check with ru_RU alone.
class SpellServices : public IViewServices {
public:
    // The languages are fresh locals on each call, so a choice made in one check does not carry
    // over to the next. The corrected text goes back through html, and the dialog's result is
    // handed on to the view.
    int RunSpellCheck(CTervikView& view, QString& html) override
    {
        QString first = QStringLiteral("ru_RU"), second;
        return RunSpellCheckDialog(html, first, second, &view);
    }
};

// Follows a correction the whole way: the view's command asks the services for a check, the dialog
// edits the HTML, the view puts it into the page, and the page reports its new body back to the
// view.
TEST(SpellDialog, CorrectsTheBodyOfTheViewWithRealKeys)
{
    // The program, the application state and the browser flag are globals that the document and
    // view work with, so they are set before either is made, and the program and state are put
    // back at the end.
    SetCurrentProgram(ProgramId::B);
    g_appState = CAppState();
    g_browserIs7OrLater = 1;
    InstallComposer();
    SpellServices services;
    // The services object is a local, so the previous pointer is kept and restored before this one
    // goes out of scope.
    IViewServices* previous = SetViewServices(&services);

    CTervikDoc doc;
    // Two misspelt words, one to be corrected and one to be skipped, so the result shows that only
    // the chosen word changes.
    ASSERT_NE(viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Мы пили малако, а сабака спала.")), nullptr);
    // Held by pointer so that the view can be destroyed before the services are restored and
    // before the document it shows.
    auto view = std::make_unique<CTervikView>(&doc);
    ASSERT_TRUE(viewtest::ShowFirstPage(*view));
    // The check works on the body the view knows, so the page must have reported its text before
    // the command is given.
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("малако")); }));

    // Set only near the end of the handler. A failed ASSERT in there leaves just the lambda, and
    // this flag is how the test sees that the steps were not completed.
    bool finished = false;
    QString finalHtml;
    // The command does not return while its dialog is open; the handler drives the dialog
    // meanwhile.
    uitest::WithModal([&] { view->OnSpellCommand(Cmd(CommandId::SpellingCheck)); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          if (!dialog) {
                              // An unexpected dialog is closed, because the command could not
                              // return while it stayed open.
                              modal->close();
                              return;
                          }
                          EXPECT_EQ(Control<QLabel>(dialog, 1073)->text(), QStringLiteral(" Русский"));
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("малако")));
                          QLineEdit* field = Control<QLineEdit>(dialog, 1060);
                          EXPECT_EQ(field->text(), QStringLiteral("малако"));
                          // While the field still holds the wrong word there is nothing to change,
                          // so "Изменить" is off.
                          EXPECT_FALSE(Control<QPushButton>(dialog, 1295)->isEnabled());
                          field->setFocus();
                          // Selecting the old word makes the first key replace it; otherwise the
                          // typed letters would be added to it.
                          field->selectAll();
                          uitest::TypeKeys(field, QStringLiteral("молоко"));
                          EXPECT_EQ(field->text(), QStringLiteral("молоко"));
                          EXPECT_TRUE(Control<QPushButton>(dialog, 1295)->isEnabled());
                          // Once a correction is typed, the word can no longer be added to the
                          // dictionary.
                          EXPECT_FALSE(Control<QPushButton>(dialog, 1297)->isEnabled());
                          // The preview shows the typed correction in blue before it is applied,
                          // while a word found wrong is marked in red.
                          EXPECT_TRUE(dialog->Preview()->Html().contains(QStringLiteral("<FONT color=blue>молоко</FONT>")));
                          Click(dialog, 1295); // "Изменить"
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("сабака")));
                          // The right spelling must be in the list of suggestions exactly once.
                          EXPECT_EQ(Control<QListWidget>(dialog, 1068)
                                        ->findItems(QStringLiteral("собака"), Qt::MatchExactly)
                                        .size(),
                                    1);
                          // Skipping leaves "сабака" as it is, which is why the final body has
                          // "молоко" next to "сабака".
                          Click(dialog, 1069); // "Пропустить"
                          ASSERT_TRUE(WaitUntil([&] { return dialog->Checker().IsFinished(); }));
                          finished = true;
                          // Taken before the dialog closes, since the preview belongs to it.
                          finalHtml = dialog->Preview()->Html();
                          // With no word left, all six word buttons are off. The chooser and the
                          // close button stay usable.
                          for (int id : {1069, 1070, 1295, 1296, 1297, 1298})
                              EXPECT_FALSE(Control<QPushButton>(dialog, id)->isEnabled()) << id;
                          EXPECT_TRUE(Control<QPushButton>(dialog, 3)->isEnabled());
                          Click(dialog, 2); // "Закрыть"
                      });
    EXPECT_TRUE(finished);
    // The number of words checked is left open, because it depends on the rest of the template's
    // text. In the next check the closing tag right after the 1 keeps a count such as 10 from
    // matching.
    EXPECT_TRUE(finalHtml.contains(QStringLiteral("Проверка орфографии завершена.<br>Количество проверенных слов: ")));
    EXPECT_TRUE(finalHtml.contains(QStringLiteral("<br>Количество измененных слов: 1</DIV>")));

    // The corrected text is the page's body.
    EXPECT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("пили молоко, а сабака")); }));
    // Asks the page itself, since the view's copy alone would not show that the browser displays
    // the correction.
    EXPECT_TRUE(viewtest::RunJs(*view, QStringLiteral("document.body.innerHTML"))
                    .toString()
                    .contains(QStringLiteral("пили молоко, а сабака")));
    // The page pushed the corrected body to the view's mirror, and nothing older came after it.
    ASSERT_TRUE(pagetest::WaitForEarlierChanges(*view));
    // Checked only after earlier changes have arrived: a late report of the old body would
    // overwrite the corrected copy, and a check made sooner could miss it.
    EXPECT_FALSE(view->GetBodyHtml().contains(QStringLiteral("малако"))) << view->GetBodyHtml().toStdString();
    EXPECT_TRUE(view->GetBodyHtml().contains(QStringLiteral("пили молоко, а сабака")));

    // The view goes first, while the services and the document it was made with still exist.
    view.reset();
    SetViewServices(previous);
    SetCurrentProgram(ProgramId::A);
    g_appState = CAppState();
}

TEST(SpellDialog, EnterEndsTheDialogWithoutApplyingTheProposal)
{
    QWidget owner;
    owner.show();
    // Here the dialog runs straight on a string, with no view or document, so any change would
    // show in this variable.
    QString html = QStringLiteral("<p>Мы пили малако.</p>");
    QString first = QStringLiteral("ru_RU"), second;
    // Starts at a value other than the expected 0, so a call that never returned its result cannot
    // pass.
    int result = -1;
    bool ended = false;
    uitest::WithModal([&] { result = RunSpellCheckDialog(html, first, second, &owner); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          ASSERT_NE(dialog, nullptr);
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("малако")));
                          QLineEdit* field = Control<QLineEdit>(dialog, 1060);
                          field->setFocus();
                          field->selectAll();
                          uitest::TypeKeys(field, QStringLiteral("молоко"));
                          // The correction is typed but "Изменить" is not pressed. Enter in the
                          // field ends the dialog as accepted and leaves the word alone.
                          QTest::keyClick(field, Qt::Key_Return);
                          // Read inside the handler, while the dialog object still exists.
                          ended = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
                          // If Enter did not end the dialog, it is rejected here so that the test
                          // can finish and report the failure.
                          if (dialog->isVisible())
                              dialog->reject();
                      });
    EXPECT_TRUE(ended);
    // Although the dialog ended as accepted, the call gives 0 and the text is the one passed in.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(html, QStringLiteral("<p>Мы пили малако.</p>"));
}

TEST(SpellDialog, CtrlPInThePreviewIsKeptFromThePage)
{
    QWidget owner;
    owner.show();
    QString html = QStringLiteral("<p>малако</p>");
    QString first = QStringLiteral("ru_RU"), second;
    uitest::WithModal([&] { RunSpellCheckDialog(html, first, second, &owner); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          ASSERT_NE(dialog, nullptr);
                          UI::CHtmlCtrl* preview = dialog->Preview();
                          ASSERT_NE(preview, nullptr);
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("малако")));
                          // The web view hands its keyboard focus to an inner widget, its focus
                          // proxy, which may not exist at first, so the test waits for it as well
                          // as for the preview to show.
                          ASSERT_TRUE(WaitUntil([&] { return preview->IsShown() && preview->focusProxy(); }));
                          // The spy is created just before the keys, so it counts nothing from the
                          // start of the dialog.
                          QSignalSpy swallowed(preview, &UI::CHtmlCtrl::keySwallowed);
                          // Keys are sent to the proxy because that widget receives real typing.
                          // Sent to the outer widget, they would not take the route being tested.
                          QWidget* proxy = preview->focusProxy();
                          QTest::keyClick(proxy, Qt::Key_P, Qt::ControlModifier);
                          ASSERT_EQ(swallowed.count(), 1);
                          // The signal's first argument is the key that was held back.
                          EXPECT_EQ(swallowed.at(0).at(0).toInt(), int(Qt::Key_P));
                          QTest::keyClick(proxy, Qt::Key_C, Qt::ControlModifier); // copying passes
                          // The count stays at 1: Ctrl+C raised no signal, so the filter picks out
                          // particular keys and does not hold back everything typed with Ctrl.
                          EXPECT_EQ(swallowed.count(), 1);
                          EXPECT_TRUE(dialog->isVisible());
                          // Neither key moved the check on or closed the dialog.
                          EXPECT_EQ(dialog->Checker().WrongWord(), QStringLiteral("малако"));
                          Click(dialog, 2);
                      });
}

TEST(SpellDialog, NewDictionariesFromTheChooserEndTheDialog)
{
    // The private dictionary folder holds the Russian pair and an English word list.
    const SpellDictionaryFolders installed = DefaultSpellDictionaryFolders();
    // A folder of the test's own fixes which dictionaries the chooser lists and in which rows,
    // whatever else is installed.
    g_dataFolders.dictFolder = testenv::MakeTempFolder(QStringLiteral("privatedict"));
    for (const char* file : {"ru_RU.aff", "ru_RU.dic", "en_US.dic"})
        ASSERT_TRUE(QFile::copy(installed.installFolder + QString::fromUtf8(file),
                                g_dataFolders.dictFolder + QString::fromUtf8(file)));
    QWidget owner;
    owner.show();
    QString html = QStringLiteral("<p>малако</p>");
    QString first = QStringLiteral("ru_RU"), second;
    // Filled inside the handler and checked after the dialog has gone; both start as false, so a
    // handler that stops early fails the test.
    bool wentOn = false, ended = false;
    uitest::WithModal([&] { RunSpellCheckDialog(html, first, second, &owner); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          ASSERT_NE(dialog, nullptr);
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("малако")));
                          // OK without a change: the check goes on.
                          uitest::WithModal([&] { Click(dialog, 3); },
                                            [&](QWidget* chooser) { Click(chooser, 1); });
                          // The chooser was accepted with the same languages, so the dialog stays
                          // open at the same word.
                          wentOn = dialog->isVisible() && dialog->Checker().WrongWord() == QStringLiteral("малако");
                          // English ticked as the second: the dialog ends.
                          uitest::WithModal([&] { Click(dialog, 3); },
                                            [&](QWidget* chooser) {
                                                auto* tree = Control<QTreeWidget>(chooser, 1002);
                                                tree->setFocus();
                                                // Rows follow the shown names, so "Английский (США)"
                                                // is row 0 and "Русский" row 1. Russian is already
                                                // ticked, and English therefore becomes the second
                                                // language.
                                                tree->setCurrentItem(tree->topLevelItem(0));
                                                QTest::keyClick(tree, Qt::Key_Space);
                                                Click(chooser, 1);
                                            });
                          // With a changed pair the dialog closes as accepted and does not go on
                          // with the old dictionaries.
                          ended = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
                          if (dialog->isVisible())
                              dialog->reject();
                      });
    EXPECT_TRUE(wentOn);
    EXPECT_TRUE(ended);
    // The new pair comes back through the two variables, so the caller has it for a later check.
    EXPECT_EQ(first, QStringLiteral("ru_RU"));
    EXPECT_EQ(second, QStringLiteral("en_US"));
}

// The user's dictionary folder is empty: the check uses the installation's
// dictionaries, and «Словари...» lists those, the language in use ticked; its
// OK without a change keeps the languages and the check goes on.
TEST(SpellDialog, TheChooserListsTheDictionariesTheCheckUses)
{
    // The folder is a global, so the old value is kept here and put back as soon as the dialog has
    // ended.
    const QString savedFolder = g_dataFolders.dictFolder;
    g_dataFolders.dictFolder = testenv::MakeTempFolder(QStringLiteral("emptydict"));
    QWidget owner;
    owner.show();
    // The first word is spelt correctly. Reaching the second shows that a real dictionary is in
    // use, for without one there would be no stop, and with an empty one "Договор" would be found
    // first.
    QString html = QStringLiteral("<p>Договор малако</p>");
    QString first = QStringLiteral("ru_RU"), second;
    QStringList names;
    QList<bool> ticks;
    bool wentOn = false;
    uitest::WithModal([&] { RunSpellCheckDialog(html, first, second, &owner); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          ASSERT_NE(dialog, nullptr);
                          // The installation's Russian dictionary finds the word.
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("малако")));
                          uitest::WithModal([&] { Click(dialog, 3); },
                                            [&](QWidget* chooser) {
                                                auto* tree = Control<QTreeWidget>(chooser, 1002);
                                                // The loop condition also covers a missing tree: the
                                                // loop is skipped, the chooser is still closed
                                                // below, and the empty lists fail the checks
                                                // afterwards.
                                                for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
                                                    names << tree->topLevelItem(i)->text(0);
                                                    ticks << (tree->topLevelItem(i)->checkState(0) == Qt::Checked);
                                                }
                                                Click(chooser, 1);
                                            });
                          wentOn = dialog->isVisible() && dialog->Checker().WrongWord() == QStringLiteral("малако");
                          if (dialog->isVisible())
                              dialog->reject();
                      });
    // Reached even when an ASSERT in the handler failed, because that leaves only the lambda.
    g_dataFolders.dictFolder = savedFolder;
    // An exact list, so the test needs an installation folder with just these two dictionaries.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Английский (США)"), QStringLiteral("Русский")}));
    // Only Russian is ticked, matching the one language passed in.
    EXPECT_EQ(ticks, (QList<bool>{false, true}));
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(first, QStringLiteral("ru_RU"));
    // The empty second language is still empty after OK, not filled with the other dictionary on
    // the list.
    EXPECT_EQ(second, QString());
}

TEST(SpellDialog, WithoutADictionaryOnlyCloseAndTheChooserWork)
{
    QWidget owner;
    owner.show();
    QString html = QStringLiteral("<p>малако</p>");
    // Neither name leads to a dictionary: the first has no files, and the second is a relative
    // path rather than a language code, which is not followed.
    QString first = QStringLiteral("zz_ZZ"), second = QStringLiteral("../ru_RU");
    // The return value is checked inside the opening step, as nothing after the dialog needs it.
    uitest::WithModal([&] { EXPECT_EQ(RunSpellCheckDialog(html, first, second, &owner), 0); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          ASSERT_NE(dialog, nullptr);
                          // What the dialog posted to itself at its start (a step of the check) has run.
                          ASSERT_TRUE(uitest::WaitForPostedEvents(dialog));
                          // No preview is created without a dictionary, so code that uses the
                          // preview has to allow for null.
                          EXPECT_EQ(dialog->Preview(), nullptr);
                          // With no language to name, the label shows a general text in place of a
                          // dictionary's name.
                          EXPECT_EQ(Control<QLabel>(dialog, 1073)->text(), QStringLiteral("список словарей"));
                          // The same six buttons that go off when a check is finished; here they
                          // are off from the start.
                          for (int id : {1069, 1070, 1295, 1296, 1297, 1298})
                              EXPECT_FALSE(Control<QPushButton>(dialog, id)->isEnabled()) << id;
                          EXPECT_TRUE(Control<QPushButton>(dialog, 3)->isEnabled());
                          Click(dialog, 2);
                      });
}

TEST(SpellDialog, AddedWordsAreSavedAndAFailedSaveIsReported)
{
    QWidget owner;
    owner.show();
    MessageRecorder messages;
    const QString folder = testenv::MakeTempFolder(QStringLiteral("spelldb"));
    // The order of the cases matters. The first creates custom.dic as a file, and the second uses
    // a folder below that file, which cannot exist, so its save must fail.
    const struct {
        QString dbFolder;
        bool saved;
    } cases[] = {{folder, true}, {folder + QStringLiteral("custom.dic/blocked/"), false}};
    for (const auto& c : cases) {
        // Set before the dialog starts, since the user dictionary is looked for in this folder.
        g_dataFolders.dbFolder = c.dbFolder;
        messages.Clear();
        // The word has a capital letter here, while the saved file is expected to hold it in lower
        // case.
        QString html = QStringLiteral("<p>Малако</p>");
        QString first = QStringLiteral("ru_RU"), second;
        uitest::WithModal([&] { RunSpellCheckDialog(html, first, second, &owner); },
                          [&](QWidget* modal) {
                              CDlgSpellingcheck* dialog = SpellDialog(modal);
                              ASSERT_NE(dialog, nullptr);
                              ASSERT_TRUE(StopsAt(dialog, QStringLiteral("Малако")));
                              Click(dialog, 1297); // "В словарь"
                              // The text has this one word, so adding it also ends the check.
                              ASSERT_TRUE(WaitUntil([&] { return dialog->Checker().IsFinished(); }));
                              // The added word counts as examined once; adding it to the
                              // dictionary does not make it count again.
                              EXPECT_EQ(dialog->Checker().ExaminedCount(), 1);
                              Click(dialog, 2);
                          });
        // A new user dictionary is UTF-16 without a byte order mark, low byte first: the number of
        // words, then one word a line, with CR LF line ends. The letter м, U+043C, becomes the
        // bytes 3C 04.
        QByteArray expected;
        for (const QChar ch : QStringLiteral("1\r\nмалако\r\n")) {
            expected.append(char(ch.unicode() & 0xFF));
            expected.append(char(ch.unicode() >> 8));
        }
        if (c.saved) {
            EXPECT_EQ(testenv::ReadFileBytes(folder + QStringLiteral("custom.dic")), expected);
            EXPECT_TRUE(messages.Texts().isEmpty());
        } else {
            // One message for the failed save, no more. The size is asserted first because the
            // next line reads entry 0.
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().at(0).startsWith(QStringLiteral("Не удалось записать пользовательский словарь")));
        }
    }
}

// A user dictionary made elsewhere (UTF-16 with its byte order mark): its
// words pass, in any case, and «В словарь» writes it back with them all in
// its form. One the program cannot read is said when the check starts and
// when a word is added, and it is left as it was.
TEST(SpellDialog, TheUserDictionaryIsKeptWholeOrLeftAlone)
{
    QWidget owner;
    owner.show();
    MessageRecorder messages;
    const QString folder = testenv::MakeTempFolder(QStringLiteral("spelldb"));
    // A new folder, so the words saved by other tests play no part here.
    g_dataFolders.dbFolder = folder;
    const QString path = folder + QStringLiteral("custom.dic");
    // Builds the file as another program would write it: the mark FF FE, then each character with
    // its low byte first, so "2" becomes 32 00.
    const auto utf16 = [](const QString& text) {
        QByteArray bytes("\xFF\xFE");
        for (const QChar ch : text) {
            bytes.append(char(ch.unicode() & 0xFF));
            bytes.append(char(ch.unicode() >> 8));
        }
        return bytes;
    };
    // The literal is split after \x7f because E is a hex digit and would be read as part of the
    // escape. The length is given because the zero bytes would otherwise end the array early.
    const QByteArray program("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16);
    // What the file holds before and after, and the messages to expect. For the readable file the
    // count rises from 2 to 3 and the old words keep their case. They come back in order of
    // character code: Т (U+0422), а (U+0430), м (U+043C). For the other file before and after are
    // the same bytes.
    const struct {
        const char* name;
        QByteArray before, after;
        QStringList messages; // how each begins
    } cases[] = {
        {"UTF-16 with its mark", utf16(QStringLiteral("2\r\nабвгдейка\r\nТЕРВИКУС\r\n")),
         utf16(QStringLiteral("3\r\nТЕРВИКУС\r\nабвгдейка\r\nмалако\r\n")), {}},
        {"no word list", program, program,
         {QStringLiteral("Не удалось прочитать пользовательский словарь"),
          QStringLiteral("Не удалось записать пользовательский словарь")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // The file is written afresh for each case, so the second does not start from what the
        // first saved.
        ASSERT_TRUE(testenv::WriteFileBytes(path, c.before));
        QString html = QStringLiteral("<p>Абвгдейка тервикус малако</p>");
        QString first = QStringLiteral("ru_RU"), second;
        uitest::WithModal([&] { RunSpellCheckDialog(html, first, second, &owner); },
                          [&](QWidget* modal) {
                              CDlgSpellingcheck* dialog = SpellDialog(modal);
                              ASSERT_NE(dialog, nullptr);
                              // With the dictionary read, its two words pass and the check stops
                              // at the third. With an unreadable one, the first word is already
                              // wrong. An empty message list tells the two cases apart.
                              ASSERT_TRUE(StopsAt(dialog, c.messages.isEmpty() ? QStringLiteral("малако")
                                                                               : QStringLiteral("Абвгдейка")));
                              // In the unreadable case this tries to add "Абвгдейка", and the
                              // refused write gives the second of the two messages.
                              Click(dialog, 1297); // "В словарь"
                              Click(dialog, 2);
                          });
        EXPECT_EQ(testenv::ReadFileBytes(path), c.after);
        // Asserted before the loop, which reads both lists by the same index.
        ASSERT_EQ(messages.Texts().size(), c.messages.size()) << messages.Texts().join(u'|').toStdString();
        for (int i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(messages.Texts().at(i).startsWith(c.messages.at(i))) << messages.Texts().at(i).toStdString();
    }
}

// The passage around the wrong word: drawn in Tahoma's stand-in at 10 pt (a
// sans face, never the engine's serif default), and scrolled so that the red
// word is in view, also at the end of a long paragraph in a serif face.
TEST(SpellDialog, ThePreviewShowsTheWordInTheDialogFace)
{
    QWidget owner;
    owner.show();
    QString lead;
    // Line breaks are markup: the passage keeps them all, and the word comes
    // well below the preview's height.
    for (int i = 0; i < 12; ++i)
        lead += QStringLiteral("Стороны договорились.<BR>");
    // The text asks for a serif face at 14 pt, so a sans face in the preview can come only from
    // the dialog's own setting.
    QString html = QStringLiteral("<DIV style=\"MARGIN-TOP: 6pt; FONT-SIZE: 14pt; FONT-FAMILY: Times New Roman; "
                                  "TEXT-ALIGN: justify\"><FONT face=\"Times New Roman\">") +
                   lead + QStringLiteral("малако</FONT></DIV>");
    QString first = QStringLiteral("ru_RU"), second;
    uitest::WithModal([&] { RunSpellCheckDialog(html, first, second, &owner); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          ASSERT_NE(dialog, nullptr);
                          UI::CHtmlCtrl* preview = dialog->Preview();
                          ASSERT_NE(preview, nullptr);
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("малако")));
                          // Turns the page's asynchronous answer into a plain value: it starts the
                          // script, then lets events run until the callback has come.
                          auto script = [&](const QString& code) {
                              auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
                              // Shared with the callback, because the answer may arrive after the
                              // wait has timed out and this call has returned. In that case the
                              // caller gets an empty QVariant.
                              preview->page()->runJavaScript(code, QWebEngineScript::ApplicationWorld,
                                                             [state](const QVariant& result) {
                                                                 state->first = true;
                                                                 state->second = result;
                                                             });
                              WaitUntil([&] { return state->first; });
                              return state->second;
                          };
                          // True when the red word lies wholly between the top and bottom of the
                          // window and has been laid out, so a height of 0 does not count. With no
                          // red word the script gives false.
                          const QString inView = QStringLiteral(
                              "(function(){var w=document.querySelector('font[color=red]');if(!w)return false;"
                              "var r=w.getBoundingClientRect();return r.top>=0&&r.bottom<=innerHeight&&r.height>0;})()");
                          // Asked repeatedly, since loading, layout and scrolling finish some time
                          // after the checker has reached the word.
                          EXPECT_TRUE(WaitUntil([&] {
                              return preview->IsShown() && script(inView).toBool();
                          }));
                          // The red word's width in its face against the same text in each face.
                          const QVariantList widths =
                              script(QStringLiteral(
                                         "(function(){var w=document.querySelector('font[color=red]');"
                                         "function width(f){var s=document.createElement('span');"
                                         "s.style.fontFamily=f;s.style.fontSize='10pt';s.style.whiteSpace='nowrap';"
                                         "s.textContent=w.textContent;document.body.appendChild(s);"
                                         "var x=s.getBoundingClientRect().width;s.remove();return x;}"
                                         "return [w.getBoundingClientRect().width,"
                                         "width(\"'Liberation Sans'\"),width(\"'DejaVu Sans'\"),"
                                         "width(\"'Liberation Serif'\")];})()"))
                                  .toList();
                          // The script returns the word's own width, then its width in two sans
                          // faces and in the serif one. If no answer came the list is empty, and
                          // this stops before the entries are read.
                          ASSERT_EQ(widths.size(), 4);
                          // Widths are compared because a computed font name tells which face was
                          // asked for, not which one the browser drew with.
                          const double shown = widths.at(0).toDouble();
                          // Which sans face replaces Tahoma depends on the machine, so either will
                          // do. Half a pixel allows for rounding: 40.2 against 40.0 matches, 41.0
                          // does not.
                          const bool sans = qAbs(shown - widths.at(1).toDouble()) < 0.5 ||
                                            qAbs(shown - widths.at(2).toDouble()) < 0.5;
                          // The serif width is only printed, to help explain a failure; it is not
                          // part of the condition.
                          EXPECT_TRUE(sans) << shown << " " << widths.at(1).toDouble() << " "
                                            << widths.at(2).toDouble() << " serif " << widths.at(3).toDouble();
                          Click(dialog, 2);
                      });
}

// The value of a script in the preview's page.
QVariant PreviewValue(UI::CHtmlCtrl* preview, const QString& code)
{
    // Held by a shared pointer because the callback can come after the wait has given up, when
    // locals of this function no longer exist.
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    preview->page()->runJavaScript(code, QWebEngineScript::ApplicationWorld, [state](const QVariant& result) {
        state->first = true;
        state->second = result;
    });
    // The result of the wait is not checked: without an answer the function returns an empty
    // QVariant, which callers turn into an empty list or false.
    WaitUntil([&] { return state->first; });
    return state->second;
}

// The passage of a page's own body (the engine's lower-case tags and styles):
// the paragraph that holds the word alone, in the dialog's face, inside the
// preview; then the final message, inside the preview too.
TEST(SpellDialog, ThePassageOfThePageIsTheParagraphOfTheWord)
{
    SetCurrentProgram(ProgramId::B);
    g_appState = CAppState();
    g_browserIs7OrLater = 1;
    InstallComposer();
    SpellServices services;
    IViewServices* previous = SetViewServices(&services);

    CTervikDoc doc;
    // The template also has the heading "Общие положения" outside this clause, and the passage
    // must leave it out.
    ASSERT_NE(viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Мы пили малако.")), nullptr);
    auto view = std::make_unique<CTervikView>(&doc);
    ASSERT_TRUE(viewtest::ShowFirstPage(*view));
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("малако")); }));

    // The rectangle of the first element the selector finds, against the page's.
    const QString box = QStringLiteral(
        "(function(){var e=document.querySelector(%1);if(!e)return [];var r=e.getBoundingClientRect();"
        "return [r.left,r.top,r.right,r.bottom,innerWidth,innerHeight,getComputedStyle(e).fontFamily];})()");
    // Takes the list made by the script above: left, top, right, bottom, window width, window
    // height, font. For 8, 8, 60, 24 in a window of 300 by 100 it is true; with a right edge of
    // 310 it is false. A missing element gives an empty list, which fails on the size.
    const auto inside = [](const QVariantList& r) {
        return r.size() == 7 && r.at(0).toDouble() >= 0 && r.at(1).toDouble() >= 0 &&
               r.at(2).toDouble() <= r.at(4).toDouble() && r.at(3).toDouble() <= r.at(5).toDouble() &&
               r.at(3).toDouble() > r.at(1).toDouble();
    };
    // Whether the left edge of the block around the element shows (nothing clips it).
    const QString edge = QStringLiteral(
        "(function(){var e=document.querySelector(%1);if(!e)return false;var d=e.closest('div');"
        "var r=e.getBoundingClientRect(),b=d.getBoundingClientRect();"
        "var h=document.elementFromPoint(b.left+1,r.top+r.height/2);return !!h&&d.contains(h);})()");
    // The handler only collects values, and they are checked once the dialog is closed, so a wrong
    // measurement does not cut the handler short with the dialog open.
    QString passage;
    QVariantList word, message;
    bool wordEdge = false, messageEdge = false;
    QVariantList messageFaces;
    uitest::WithModal([&] { view->OnSpellCommand(Cmd(CommandId::SpellingCheck)); },
                      [&](QWidget* modal) {
                          CDlgSpellingcheck* dialog = SpellDialog(modal);
                          if (!dialog) {
                              modal->close();
                              return;
                          }
                          UI::CHtmlCtrl* preview = dialog->Preview();
                          ASSERT_NE(preview, nullptr);
                          ASSERT_TRUE(StopsAt(dialog, QStringLiteral("малако")));
                          // Taken while the check stands at the word, because the preview later
                          // holds the final message instead.
                          passage = preview->Html();
                          const QString red = box.arg(QStringLiteral("'font[color=red]'"));
                          // The outcome of the wait is dropped on purpose of the later checks: the
                          // last rectangle measured stays in the variable, and they print it if it
                          // is not inside the window.
                          WaitUntil([&] {
                              word = PreviewValue(preview, red).toList();
                              return preview->IsShown() && inside(word);
                          });
                          // Tests a point 1 pixel inside the left edge of the surrounding div,
                          // halfway down the word. For a block starting at 8 and a word at top 10
                          // with height 16, that is (9, 18). If that point belongs to something
                          // outside the div, the edge is covered or cut off.
                          wordEdge = PreviewValue(preview, edge.arg(QStringLiteral("'font[color=red]'"))).toBool();
                          // The only wrong word is skipped, so the check runs on to its final
                          // message.
                          Click(dialog, 1069); // "Пропустить"
                          ASSERT_TRUE(WaitUntil([&] { return dialog->Checker().IsFinished(); }));
                          const QString final = box.arg(QStringLiteral("'body > div'"));
                          // The preview must hold the checker's latest HTML; without that
                          // comparison, a div of the earlier passage could be measured in place of
                          // the message.
                          WaitUntil([&] {
                              message = PreviewValue(preview, final).toList();
                              return preview->IsShown() && preview->Html() == dialog->Checker().PreviewHtml() &&
                                     inside(message);
                          });
                          messageEdge = PreviewValue(preview, edge.arg(QStringLiteral("'body > div'"))).toBool();
                          // The message in a sans face: as wide as in Tahoma's stand-ins, not the serif default.
                          messageFaces = PreviewValue(preview, QStringLiteral(
                              "(function(){var m=document.querySelector('body > div');function width(f){"
                              "var s=document.createElement('span');s.style.fontFamily=f;s.style.fontSize='10pt';"
                              "s.style.whiteSpace='nowrap';s.textContent='Проверка орфографии завершена.';"
                              "document.body.appendChild(s);var x=s.getBoundingClientRect().width;s.remove();return x;}"
                              "return [width(getComputedStyle(m).fontFamily),width(\"'Liberation Sans'\"),"
                              "width(\"'DejaVu Sans'\")];})()")).toList();
                          Click(dialog, 2);
                      });
    // The words before the mistake must be there too: the passage is the paragraph, not just the
    // word.
    EXPECT_TRUE(passage.contains(QStringLiteral("Мы пили "))) << passage.toStdString();
    EXPECT_FALSE(passage.contains(QStringLiteral("Общие положения"))) << passage.toStdString();
    EXPECT_TRUE(passage.contains(QStringLiteral("Tahoma"))) << passage.toStdString();
    EXPECT_TRUE(inside(word)) << QVariant(word).toStringList().join(QLatin1Char(' ')).toStdString();
    // The EXPECT above does not stop the test, so the size is asserted before entry 6, the font,
    // is read.
    ASSERT_EQ(word.size(), 7);
    // Only the start is compared, because the computed value may list other families after the
    // first.
    EXPECT_TRUE(word.at(6).toString().startsWith(QStringLiteral("Tahoma"))) << word.at(6).toString().toStdString();
    EXPECT_TRUE(inside(message)) << QVariant(message).toStringList().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(wordEdge) << "the passage is cut at its left edge";
    EXPECT_TRUE(messageEdge) << "the final message is cut at its left edge";
    // The widths are those of one sample sentence: in the message's own font, then in the two sans
    // faces. Fewer entries mean that the script gave no answer.
    ASSERT_EQ(messageFaces.size(), 3);
    // The name Tahoma alone would not show which face was drawn, so the sentence must be as wide
    // as in one of the two sans faces, within half a pixel.
    EXPECT_TRUE(qAbs(messageFaces.at(0).toDouble() - messageFaces.at(1).toDouble()) < 0.5 ||
                qAbs(messageFaces.at(0).toDouble() - messageFaces.at(2).toDouble()) < 0.5)
        << messageFaces.at(0).toDouble() << " " << messageFaces.at(1).toDouble() << " "
        << messageFaces.at(2).toDouble();

    // The view is destroyed before the services it uses are exchanged, and before the local
    // document goes out of scope.
    view.reset();
    SetViewServices(previous);
    SetCurrentProgram(ProgramId::A);
    g_appState = CAppState();
}

} // namespace spell_dialog_test
