// Program B's «Правка» tab as a user works it (offscreen, real clicks and
// keys): a template opened under the tab runs its questions, and their
// answers keep the document changed through «Документ» to the close, while
// an OK that changes nothing leaves the document as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QTabBar>
#include <QTest>

#include "common/uitest.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/startup.h"
#include "model/datafolders.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/questiontext.h"
#include "platform/settingsstore.h"
#include "programb/ui/bindercommands.h"
#include "programb/spellchecker.h"
#include "programb/ui/ribbonbar.h"
#include "programb/ui/spellcheck.h"
#include "programb_ui/programbtest.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "htmlview/ui/webengine.h"

namespace editmode_b_test {

using uitest::TypeKeys;
using uitest::WaitUntil;

// Chooses a ribbon tab as a user does: a click on its tab.
void ChooseTab(progb::CMainFrame& frame, int index)
{
    auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
    ASSERT_TRUE(tabs && tabs->isVisible() && index < tabs->count());
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    ASSERT_EQ(frame.RibbonBar()->CurrentTab(), index);
}

// Picks a document as a user does: a click on the window tab with its title.
void ClickDocumentTab(progb::CMainFrame& frame, const QString& title)
{
    auto* windowTabs = frame.MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(windowTabs, nullptr);
    int index = -1;
    for (int i = 0; i < windowTabs->count(); ++i)
        if (windowTabs->tabText(i) == title)
            index = i;
    ASSERT_GE(index, 0);
    QTest::mouseClick(windowTabs, Qt::LeftButton, Qt::NoModifier, windowTabs->tabRect(index).center());
}

QVariant RunPageScript(CTervikView& view, const QString& script)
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

QString StoredCity(const QString& path)
{
    CTervikDoc reread;
    EXPECT_TRUE(reread.LoadFile(path));
    return reread.body.dialogTree.GetCount() > 0 ? reread.body.dialogTree.sections[0].paragraphs[0].header.text2
                                                  : QString();
}

class EditTabB : public ProgramBTest {
protected:
    // Program B started with its new document, «Правка» chosen, and the
    // template "Заем.adf" (the city "Тверь") opened: its questions run, the
    // city is typed over (unless empty) and Enter is OK.
    void OpenUnderTheEditTab(const QString& city, const QString& templatePath = QString())
    {
        CSettingsStore().SetNumber(QStringLiteral("RunDialog"), 1);
        path = templatePath.isEmpty() ? MakeTemplate(QStringLiteral("Заем.adf")) : templatePath;
        ASSERT_TRUE(progb::theApp.InitInstance({}));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ChooseTab(Frame(), 2);
        int dialogs = 0;
        CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
            ++dialogs;
            auto* edit = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
            if (!edit) {
                w.reject();
                return;
            }
            edit->setFocus();
            if (!city.isEmpty()) {
                edit->selectAll();
                TypeKeys(edit, city);
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
        doc = progb::theApp.OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        const bool answered = WaitUntil([&] { return dialogs == 1; });
        CQtDialogRunner::SetOpenedHook({});
        ASSERT_TRUE(answered);
        // The document the questions were for stays the one worked on.
        ASSERT_TRUE(WaitUntil([&] { return Frame().ActiveDocument() == doc; }))
            << (Frame().ActiveDocument() ? Frame().ActiveDocument()->GetTitle().toStdString() : "none");
        ASSERT_EQ(View()->m_nViewMode, ViewModeEditText);
        ASSERT_TRUE(PageShows(city.isEmpty() ? QStringLiteral("Тверь") : city));
    }

    // The questions of «Старт» run on the active view: the city typed over
    // and Enter.
    void AnswerCity(const QString& city)
    {
        int dialogs = 0;
        CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
            ++dialogs;
            auto* edit = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
            if (!edit) {
                w.reject();
                return;
            }
            edit->setFocus();
            edit->selectAll();
            TypeKeys(edit, city);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        View()->OnCommand(Cmd(CommandId::FirstDialog));
        const bool answered = WaitUntil([&] { return dialogs == 1; });
        CQtDialogRunner::SetOpenedHook({});
        ASSERT_TRUE(answered);
    }

    // The page takes the keys, as after a click into it.
    void FocusThePage()
    {
        CTervikView* view = View();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        RunPageScript(*view, QStringLiteral("(function(){ document.body.focus(); return true; })()"));
        view->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return RunPageScript(*view, QStringLiteral("document.hasFocus()")).toBool(); }));
    }

    QString path;
    CTervikDoc* doc = nullptr;
};

TEST_F(EditTabB, AnswersGivenUnderTheEditTabKeepTheDocumentChangedUntilItIsWritten)
{
    OpenUnderTheEditTab(QStringLiteral("Самара"));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    const QString copy = doc->AutoSaveCopyPath();
    EXPECT_TRUE(QFileInfo::exists(copy));

    // «Документ»: the page shows the answer, and the document stays changed.
    ChooseTab(Frame(), 0);
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Самара.")));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    EXPECT_TRUE(QFileInfo::exists(copy));

    // Closing asks, and Yes writes the answer into the file.
    g_appState.autosaveTemplate = 0;
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    Frame().close();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Сохранить \"Заем\" ?")});
    EXPECT_EQ(StoredCity(path), QStringLiteral("Самара"));
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(EditTabB, OkWithoutAChangeUnderTheEditTabSynchronisesAndLeavesTheDocumentUnchanged)
{
    OpenUnderTheEditTab(QString());
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    EXPECT_FALSE(QFileInfo::exists(doc->AutoSaveCopyPath()));

    ChooseTab(Frame(), 0);
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Тверь.")));
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    g_appState.autosaveTemplate = 0;
    messages.Clear();
    Frame().close();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(StoredCity(path), QStringLiteral("Тверь"));
}

// A template whose page holds, after the city, a question with two options
// whose stored heights no screen gives.
QString MakeTemplateWithOptions(const QString& file, int kind)
{
    const QString path = MakeQuestionTemplateB(file, QStringLiteral("Место заключения: {город}. Условие: {условие}."));
    CTervikDoc doc;
    EXPECT_TRUE(doc.LoadFile(path));
    CRaz& page = doc.body.dialogTree.sections[0];
    CPar& row = *page.paragraphs.Add();
    row.header.kind = uint16_t(kind);
    row.header.text1 = QStringLiteral("условие");
    row.header.text2 = QStringLiteral("первое");
    row.header.text3 = QStringLiteral("Условие");
    row.header.real1 = -1;
    for (const QString& text : {QStringLiteral("первое"), QStringLiteral("второе")}) {
        CPun& option = *row.items.Add();
        option.text2 = text;
        option.flag = text == QStringLiteral("первое") ? 1 : 0;
        option.val0 = 99;
    }
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OptionsEditTabB : public EditTabB, public ::testing::WithParamInterface<int> {};

// OK on the first page of a template with a checkbox or a switch question,
// changing no answer: the wizard lays the options out as it shows them, which
// is no change of the document.
TEST_P(OptionsEditTabB, OkWithoutAChangeLeavesTheTemplateAsItWas)
{
    const QString file = MakeTemplateWithOptions(QStringLiteral("Доверенность.adf"), GetParam());
    const QByteArray before = FileBytes(file);
    ASSERT_FALSE(before.isEmpty());
    OpenUnderTheEditTab(QString(), file);
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    EXPECT_FALSE(QFileInfo::exists(doc->AutoSaveCopyPath()));
    g_appState.autosaveTemplate = 1; // a changed template would be written without a question
    messages.Clear();
    Frame().close();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FileBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OptionsEditTabB, ::testing::Values(6 /* checkbox */, 7 /* switch */),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 6 ? "Checkbox" : "Switch");
                         });

enum class HandEdit { Typing, Paste };

class UndoneEditTabB : public EditTabB, public ::testing::WithParamInterface<HandEdit> {};

// Typed or pasted into «Правка» and undone with Ctrl+Z to the very text the
// template gives: the page holds no hand edit. Leaving asks nothing and keeps
// nothing, a new answer shows in «Документ» and in «Правка», and the file
// takes the answer but no page text.
TEST_P(UndoneEditTabB, AnUndoneEditIsNoHandEdit)
{
    OpenUnderTheEditTab(QString());
    FocusThePage();
    CTervikView* view = View();
    QWidget* keys = QApplication::focusWidget();
    ASSERT_TRUE(keys && view->isAncestorOf(keys));
    const QString added = GetParam() == HandEdit::Typing ? QStringLiteral("Ъ") : QStringLiteral("вставка");
    if (GetParam() == HandEdit::Typing) {
        TypeKeys(keys, added);
    } else {
        QGuiApplication::clipboard()->setText(added);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    }
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty() && view->GetBodyHtml().contains(added); }));
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !view->GetBodyHtml().contains(added); }));
    EXPECT_TRUE(WaitUntil([&] { return !view->IsPageDirty(); }));

    messages.Clear();
    ChooseTab(Frame(), 0);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(doc->body.bodyTree.header.text4.isEmpty());
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);

    AnswerCity(QStringLiteral("Казань"));
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Казань.")));
    ChooseTab(Frame(), 2);
    ASSERT_TRUE(PageShows(QStringLiteral("Казань")));
    EXPECT_FALSE(View()->GetBodyHtml().contains(QStringLiteral("Тверь")));

    g_appState.autosaveTemplate = 1;
    Frame().close();
    EXPECT_EQ(StoredCity(path), QStringLiteral("Казань"));
    CTervikDoc reread;
    ASSERT_TRUE(reread.LoadFile(path));
    EXPECT_TRUE(reread.body.bodyTree.header.text4.isEmpty()) << reread.body.bodyTree.header.text4.size();
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoneEditTabB, ::testing::Values(HandEdit::Typing, HandEdit::Paste),
                         [](const ::testing::TestParamInfo<HandEdit>& info) {
                             return std::string(info.param == HandEdit::Typing ? "Typing" : "Paste");
                         });

// Text typed into «Правка» that looks like markup («<b>», «&») is checked as
// the reader sees it, on Debian's Russian dictionary with real keys: the check
// never stops at an entity's name or at the letter of a typed tag, the word
// corrected is changed alone, and the file written at the close keeps the
// typed tag and the ampersand as text.
TEST_F(EditTabB, TheSpellCheckChangesOnlyTheWordsAReaderSees)
{
    OpenUnderTheEditTab(QString());
    FocusThePage();
    CTervikView* view = View();
    QWidget* keys = QApplication::focusWidget();
    ASSERT_TRUE(keys && view->isAncestorOf(keys));
    TypeKeys(keys, QStringLiteral("Здесь ошибкка <b>тег</b> & знак. "));
    const QString typed = QStringLiteral("Здесь ошибкка &lt;b&gt;тег&lt;/b&gt; &amp; знак.");
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty() && view->GetBodyHtml().contains(typed); }))
        << view->GetBodyHtml().toStdString();

    QStringList stopped;
    bool finished = false;
    uitest::WithModal([&] { view->OnSpellCommand(Cmd(CommandId::SpellingCheck)); },
                      [&](QWidget* modal) {
                          auto* dialog = qobject_cast<CDlgSpellingcheck*>(modal);
                          if (!dialog) {
                              modal->close();
                              return;
                          }
                          const CSpellChecker& checker = dialog->Checker();
                          int at = -1;
                          for (int step = 0; step < 100; ++step) {
                              // The next stop: a later word shown as wrong, or the end.
                              const bool next = WaitUntil([&] {
                                  return checker.IsFinished()
                                      || (checker.CurrentIndex() > at && checker.Buttons().addToDictionary
                                          && checker.CurrentIndex() < int(checker.Words().size())
                                          && checker.WrongWord() == checker.Words()[size_t(checker.CurrentIndex())].word);
                              });
                              if (!next || checker.IsFinished())
                                  break;
                              at = checker.CurrentIndex();
                              stopped << checker.WrongWord();
                              if (checker.WrongWord() == QStringLiteral("ошибкка")) {
                                  QLineEdit* field = uitest::Control<QLineEdit>(dialog, 1060);
                                  field->setFocus();
                                  field->selectAll();
                                  TypeKeys(field, QStringLiteral("ошибка"));
                                  uitest::Click(dialog, 1295); // «Изменить»
                              } else {
                                  uitest::Click(dialog, 1069); // «Пропустить»
                              }
                          }
                          finished = checker.IsFinished();
                          uitest::Click(dialog, 2); // «Закрыть»
                      });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(stopped.contains(QStringLiteral("ошибкка"))) << stopped.join(u' ').toStdString();
    for (const QString& markup : {QStringLiteral("amp"), QStringLiteral("lt"), QStringLiteral("gt"), QStringLiteral("b")})
        EXPECT_FALSE(stopped.contains(markup)) << markup.toStdString() << ": " << stopped.join(u' ').toStdString();

    const QString corrected = QStringLiteral("Здесь ошибка &lt;b&gt;тег&lt;/b&gt; &amp; знак.");
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(corrected); })) << view->GetBodyHtml().toStdString();
    EXPECT_TRUE(RunPageScript(*view, QStringLiteral("document.body.textContent"))
                    .toString()
                    .contains(QStringLiteral("Здесь ошибка <b>тег</b> & знак.")));

    // Written at the close and read back.
    g_appState.autosaveTemplate = 1;
    Frame().close();
    CTervikDoc reread;
    ASSERT_TRUE(reread.LoadFile(path));
    const QString stored = reread.body.bodyTree.header.text4;
    EXPECT_TRUE(stored.contains(corrected)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("ошибкка")));
}

TEST_F(EditTabB, KeysTypedAfterTheQuestionsGoToTheStartOfTheText)
{
    OpenUnderTheEditTab(QStringLiteral("Самара"));
    CTervikView* view = View();
    // The main window active again, as the window manager makes it.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() && view->isAncestorOf(QApplication::focusWidget()); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    // Nothing is selected: the caret stands at the start of the text.
    EXPECT_TRUE(RunPageScript(*view, QStringLiteral("getSelection().rangeCount === 1 && getSelection().isCollapsed"))
                    .toBool());
    ASSERT_TRUE(WaitUntil([&] { return RunPageScript(*view, QStringLiteral("document.hasFocus()")).toBool(); }));
    TypeKeys(QApplication::focusWidget(), QStringLiteral("Ъ"));
    EXPECT_TRUE(WaitUntil([&] {
        return RunPageScript(*view, QStringLiteral("document.body.innerText.trim()"))
            .toString()
            .startsWith(QStringLiteral("ЪТЕКСТ"));
    })) << RunPageScript(*view, QStringLiteral("document.body.innerText")).toString().toStdString();
}

// The warning about an unreachable data folder, recorded and closed.
class AbsentDataRecorder : public IProgramServices {
public:
    AbsentDataRecorder() : m_previous(SetProgramServices(this)) {}
    ~AbsentDataRecorder() override { SetProgramServices(m_previous); }
    bool RunAbsentData(const QString& heading, const QString&, QWidget*, bool*) override
    {
        headings << heading;
        return false;
    }
    QStringList headings;

private:
    IProgramServices* m_previous;
};

// What drops the hand edit of the new document, which has no record behind it.
enum class Leaving { ToDocumentTab, TabCloseButton, MainWindowClose };

struct UnfiledCase {
    Leaving action;
    MsgReply reply;
    bool goesOn; // the action is done (the mode left, the document closed)
};

class UnfiledTextB : public EditTabB, public ::testing::WithParamInterface<UnfiledCase> {};

// A hand edit of «Документ 1» is never dropped without a question: leaving
// «Правка», the document tab's ✖ and the main window's close ask whether to
// file it. No goes on without it; Cancel, and a Yes whose filing cannot
// happen (the binders folder is gone), keep the mode, the document and the text.
TEST_P(UnfiledTextB, AHandEditOfTheNewDocumentIsOfferedForFiling)
{
    const UnfiledCase c = GetParam();
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CTervikView* view = View();
    ASSERT_NE(view, nullptr);
    CTervikDoc* document = view->GetDocument();
    ASSERT_EQ(document->documentKind, DocKindArchivedText);
    ASSERT_LE(document->m_nArchivedId, 0);
    ChooseTab(frame, 2);
    ASSERT_TRUE(WaitUntil([&] {
        return view->HasPage() && RunPageScript(*view, QStringLiteral("document.designMode")).toString() == "on";
    }));
    RunPageScript(*view, QStringLiteral("(function(){ document.body.focus(); return true; })()"));
    view->setFocus();
    TypeKeys(view->focusProxy() ? view->focusProxy() : view, QStringLiteral("Привет мир"));
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty() && view->GetBodyHtml().contains(QStringLiteral("Привет мир")); }));

    AbsentDataRecorder absent;
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("gone")) + QStringLiteral("нет/");
    messages.Clear();
    messages.QueueReply(c.reply);
    const qsizetype open = frame.ChildFrames().size();
    switch (c.action) {
    case Leaving::ToDocumentTab: {
        auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
        ASSERT_TRUE(tabs && tabs->isVisible());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        break;
    }
    case Leaving::TabCloseButton: {
        auto* tabs = frame.MdiArea()->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QWidget* close = tabs->tabButton(tabs->currentIndex(), QTabBar::RightSide);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        break;
    }
    case Leaving::MainWindowClose: frame.close(); break;
    }
    // Asked once.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Документ \"Документ 1\"\n\nТекст документа изменен. "
                                                   "Сохранить его в подшивке?")});
    if (c.reply == MsgReply::Yes) {
        EXPECT_EQ(absent.headings.size(), 1);
    }
    if (c.goesOn) {
        if (c.action == Leaving::ToDocumentTab) {
            EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 0);
            EXPECT_TRUE(WaitUntil([&] { return view->m_nViewMode == ViewModeCompose && !view->IsPageDirty(); }));
            // «Нет» answered the filing only: back in «Правка» the text is there.
            messages.Clear();
            ChooseTab(frame, 2);
            EXPECT_TRUE(PageShows(QStringLiteral("Привет мир")));
            EXPECT_FALSE(view->IsPageDirty());
            EXPECT_TRUE(messages.Texts().isEmpty());
        } else {
            EXPECT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() == open - 1; }));
        }
        return;
    }
    // Stopped: «Правка» stays selected with the typed text, the document open.
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 2);
    EXPECT_EQ(frame.ChildFrames().size(), open);
    EXPECT_EQ(View(), view);
    EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
    EXPECT_EQ(StoredViewMode(document->body), ViewModeEditText);
    EXPECT_TRUE(view->IsPageDirty());
    EXPECT_TRUE(RunPageScript(*view, QStringLiteral("document.body.innerText")).toString().contains(QStringLiteral("Привет мир")));
    // The next try asks again.
    messages.Clear();
    messages.QueueReply(MsgReply::Cancel);
    ChooseTab(frame, 2);
    auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnfiledTextB,
    ::testing::Values(UnfiledCase{Leaving::ToDocumentTab, MsgReply::No, true},
                      UnfiledCase{Leaving::ToDocumentTab, MsgReply::Cancel, false},
                      UnfiledCase{Leaving::ToDocumentTab, MsgReply::Yes, false},
                      UnfiledCase{Leaving::TabCloseButton, MsgReply::No, true},
                      UnfiledCase{Leaving::TabCloseButton, MsgReply::Cancel, false},
                      UnfiledCase{Leaving::TabCloseButton, MsgReply::Yes, false},
                      UnfiledCase{Leaving::MainWindowClose, MsgReply::No, true},
                      UnfiledCase{Leaving::MainWindowClose, MsgReply::Cancel, false},
                      UnfiledCase{Leaving::MainWindowClose, MsgReply::Yes, false}),
    [](const ::testing::TestParamInfo<UnfiledCase>& info) {
        const char* action = info.param.action == Leaving::ToDocumentTab    ? "DocumentTab"
                             : info.param.action == Leaving::TabCloseButton ? "TabClose"
                                                                            : "MainWindowClose";
        const char* reply = info.param.reply == MsgReply::Yes  ? "YesWithoutBinders"
                            : info.param.reply == MsgReply::No ? "No"
                                                               : "Cancel";
        return std::string(action) + "_" + reply;
    });

struct SwitchCase {
    const char* name;
    MsgReply reply;
};

class TwoDocumentsB : public EditTabB, public ::testing::WithParamInterface<SwitchCase> {};

// «Привет мир» typed into «Документ 1» under «Правка»; a template opened and
// shown under «Документ»; then «Документ 1»'s window tab clicked: its mode
// follows the ribbon, which asks whether to file the text. «Отмена» keeps
// «Документ 1» under «Правка» (ribbon, status bar, editable page and text);
// «Нет» leaves for «Документ» with the text kept in the document: «Документ»
// and «Правка» show it, «Сохранить» can file it, and closing the document asks
// again whether to file it («Отмена» keeps it, «Нет» lets it go).
TEST_P(TwoDocumentsB, TheFilingQuestionAtAnotherDocumentsTab)
{
    const SwitchCase c = GetParam();
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CTervikView* view = View();
    ASSERT_NE(view, nullptr);
    CTervikDoc* first = view->GetDocument();
    ASSERT_EQ(first->documentKind, DocKindArchivedText);
    ChooseTab(frame, 2);
    ASSERT_TRUE(WaitUntil([&] {
        return view->HasPage() && RunPageScript(*view, QStringLiteral("document.designMode")).toString() == "on";
    }));
    FocusThePage();
    TypeKeys(view->focusProxy() ? view->focusProxy() : view, QStringLiteral("Привет мир"));
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty() && view->GetBodyHtml().contains(QStringLiteral("Привет мир")); }));

    // The template opens under «Правка»; «Документ» is chosen for it (it holds no hand edit).
    doc = progb::theApp.OpenDocumentFile(MakeTemplate(QStringLiteral("Заем.adf")));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Frame().ActiveDocument() == doc && View() != view; }));
    messages.Clear();
    ChooseTab(frame, 0);
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Тверь.")));
    ASSERT_TRUE(messages.Texts().isEmpty());

    messages.QueueReply(c.reply);
    ClickDocumentTab(frame, first->GetTitle());
    auto* windowTabs = frame.MdiArea()->findChild<QTabBar*>();
    ASSERT_TRUE(WaitUntil([&] { return View() == view; }));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Документ \"Документ 1\"\n\nТекст документа изменен. "
                                                   "Сохранить его в подшивке?")});

    if (c.reply == MsgReply::Cancel) {
        EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 2);
        EXPECT_EQ(frame.StatusPane()->text(), QStringLiteral("Обычный (нешаблонный) текст"));
        EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
        EXPECT_EQ(StoredViewMode(first->body), ViewModeEditText);
        EXPECT_EQ(RunPageScript(*view, QStringLiteral("document.designMode")).toString(), QStringLiteral("on"));
        EXPECT_TRUE(view->IsPageDirty());
        EXPECT_TRUE(view->GetBodyHtml().contains(QStringLiteral("Привет мир")));
        return;
    }
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 0);
    EXPECT_TRUE(WaitUntil([&] { return view->m_nViewMode == ViewModeCompose && !view->IsPageDirty(); }));
    // «Документ» shows the kept text, which «Сохранить» can file.
    EXPECT_TRUE(PageShows(QStringLiteral("Привет мир")));
    EXPECT_TRUE(WaitUntil([&] {
        frame.UpdateCommandUI();
        return frame.Action(Cmd(CommandId::SaveToBinder))->isEnabled();
    }));
    // The text exists nowhere else: closing asks. «Отмена» keeps the document.
    const qsizetype open = frame.ChildFrames().size();
    const QString question = QStringLiteral("Документ \"Документ 1\"\n\nТекст документа изменен. "
                                                   "Сохранить его в подшивке?");
    messages.Clear();
    messages.QueueReply(MsgReply::Cancel);
    QWidget* close = windowTabs->tabButton(windowTabs->currentIndex(), QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), QStringList{question});
    EXPECT_EQ(frame.ChildFrames().size(), open);
    EXPECT_EQ(View(), view);
    // «Правка» shows it again, asking nothing.
    messages.Clear();
    ChooseTab(frame, 2);
    EXPECT_TRUE(PageShows(QStringLiteral("Привет мир")));
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Closing from there asks too; «Нет» lets the text go with the document.
    messages.QueueReply(MsgReply::No);
    close = windowTabs->tabButton(windowTabs->currentIndex(), QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), QStringList{question});
    EXPECT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() == open - 1; }));
}

INSTANTIATE_TEST_SUITE_P(Replies, TwoDocumentsB,
                         ::testing::Values(SwitchCase{"Cancel", MsgReply::Cancel}, SwitchCase{"No", MsgReply::No}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// What closes «Документ 1» while a ribbon box holds a typed text.
enum class Closing {
    MainWindowClose,  // QWidget::close(), as «Выход»
    WindowManagerClose, // Alt+F4 or the window's X: the window system's close
    TabCloseButton,   // the document tab's ✖
    CloseCommand,     // «Закрыть»
};

struct TypedBoxCase {
    const char* name;
    bool face;
    const char* typed;
    Closing closing;
    // The hand edit was kept in the document first (leaving «Правка» with
    // «Нет», then back): the page itself is unchanged at the close.
    bool keptFirst = false;
};

class TypedBoxAtCloseB : public EditTabB, public ::testing::WithParamInterface<TypedBoxCase> {};

// «Привет мир» typed into «Документ 1» under «Правка», a template open
// beside it; the word selected, a font (or size) typed into the ribbon's box
// without Enter; then the document or the main window is closed. The close
// asks «Сохранить его в подшивке?» once, in a real message box that takes the
// focus from the box, and «Нет» closes: the typed text was never confirmed,
// so neither document gets it, and nothing is asked again.
TEST_P(TypedBoxAtCloseB, ClosingAsksOnceAndAppliesNothingTyped)
{
    const TypedBoxCase c = GetParam();
    const QString typed = QString::fromLatin1(c.typed);
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    // A window wide enough for the formatting group's boxes to stand on the ribbon.
    frame.showNormal();
    frame.resize(1600, 1000);
    ASSERT_TRUE(WaitUntil([&] { return frame.width() == 1600; })) << frame.width();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CTervikView* view = View();
    ASSERT_NE(view, nullptr);
    CTervikDoc* first = view->GetDocument();
    ASSERT_EQ(first->documentKind, DocKindArchivedText);
    // The template beside it, shown under «Документ».
    doc = progb::theApp.OpenDocumentFile(MakeTemplate(QStringLiteral("Заем.adf")));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Frame().ActiveDocument() == doc && View() != view; }));
    CTervikView* other = View();
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Тверь.")));
    ClickDocumentTab(frame, first->GetTitle());
    auto* windowTabs = frame.MdiArea()->findChild<QTabBar*>();
    ASSERT_TRUE(WaitUntil([&] { return View() == view; }));
    ChooseTab(frame, 2);
    ASSERT_TRUE(WaitUntil([&] {
        return view->HasPage() && RunPageScript(*view, QStringLiteral("document.designMode")).toString() == "on";
    }));
    FocusThePage();
    TypeKeys(view->focusProxy() ? view->focusProxy() : view, QStringLiteral("Привет мир"));
    ASSERT_TRUE(WaitUntil([&] { return view->IsPageDirty() && view->GetBodyHtml().contains(QStringLiteral("Привет мир")); }));
    if (c.keptFirst) {
        messages.Clear();
        messages.QueueReply(MsgReply::No);
        ChooseTab(frame, 0);
        ASSERT_EQ(messages.Texts(),
                  QStringList{QuestionAboutDocument(view->GetDocument()->GetTitle(), progb::UnfiledTextQuestion())});
        ASSERT_TRUE(WaitUntil([&] { return view->m_nViewMode == ViewModeCompose && !view->IsPageDirty(); }));
        ChooseTab(frame, 2);
        ASSERT_TRUE(WaitUntil([&] {
            return view->m_nViewMode == ViewModeEditText && view->GetBodyHtml().contains(QStringLiteral("Привет мир")) &&
                   RunPageScript(*view, QStringLiteral("document.designMode")).toString() == "on";
        }));
        ASSERT_FALSE(view->IsPageDirty());
    }
    ASSERT_TRUE(RunPageScript(*view, QStringLiteral("(function(){var w=document.evaluate(\"//text()[contains(.,'Привет')]\","
                                                    "document.body,null,XPathResult.FIRST_ORDERED_NODE_TYPE,null)"
                                                    ".singleNodeValue;if(!w)return false;var i=w.data.indexOf('Привет');"
                                                    "var r=document.createRange();r.setStart(w,i);r.setEnd(w,i+6);"
                                                    "var s=getSelection();s.removeAllRanges();s.addRange(r);return true;})()"))
                    .toBool());
    const QString holds = c.face ? QStringLiteral("/%1/i.test(document.body.innerHTML)").arg(typed)
                                 : QStringLiteral("/font-size:\\s*%1pt/.test(document.body.innerHTML)").arg(typed);

    // The user clicks into the box and types over its text, no Enter.
    QComboBox* box = c.face ? frame.RibbonBar()->FontFaceBox() : frame.RibbonBar()->FontSizeBox();
    ASSERT_NE(box, nullptr);
    frame.UpdateCommandUI();
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return box->hasFocus(); }))
        << "visible " << box->isVisible() << " enabled " << box->isEnabled() << " active " << frame.isActiveWindow()
        << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    box->lineEdit()->selectAll();
    for (const QChar ch : typed) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        frame.UpdateCommandUI();
    }
    ASSERT_EQ(box->currentText(), typed);

    // Real message boxes, answered «Нет» once each has the focus; what the
    // page holds is looked at while the question stands.
    QStringList questions;
    QStringList appliedAtQuestion;
    MessageHandler recorder = SetMessageHandler({});
    InstallMessageBoxes();
    MessageHandler boxes = SetMessageHandler({});
    SetMessageHandler([&](const MessageRequest& request) {
        questions << request.text;
        return boxes(request);
    });
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isActiveWindow() || box->hasFocus())
            return;
        answer.stop();
        for (CTervikView* v : {view, other})
            if (RunPageScript(*v, holds).toBool())
                appliedAtQuestion << v->GetDocument()->GetTitle();
        QTest::mouseClick(shown->button(QMessageBox::No), Qt::LeftButton);
        answer.start(10);
    });
    answer.start(10);

    const QString title = first->GetTitle();
    const qsizetype open = frame.ChildFrames().size();
    switch (c.closing) {
    case Closing::MainWindowClose: frame.close(); break;
    case Closing::WindowManagerClose: frame.windowHandle()->close(); break;
    case Closing::TabCloseButton: {
        QWidget* close = windowTabs->tabButton(windowTabs->currentIndex(), QTabBar::RightSide);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        break;
    }
    case Closing::CloseCommand: frame.RouteCommand(Cmd(CommandId::FileClose)); break;
    }
    const bool closed = WaitUntil([&] {
        return c.closing == Closing::MainWindowClose || c.closing == Closing::WindowManagerClose
                   ? !frame.isVisible()
                   : frame.ChildFrames().size() == open - 1;
    });
    answer.stop();
    SetMessageHandler(std::move(recorder));
    EXPECT_TRUE(closed);
    EXPECT_EQ(questions, QStringList{QuestionAboutDocument(title, progb::UnfiledTextQuestion())});
    EXPECT_TRUE(appliedAtQuestion.isEmpty()) << appliedAtQuestion.join(QStringLiteral(", ")).toStdString();
    if (c.closing == Closing::MainWindowClose || c.closing == Closing::WindowManagerClose)
        return;
    // The template stays as it was, also when the user then clicks into its
    // page: what was typed for the closed document reaches no other.
    ASSERT_TRUE(WaitUntil([&] { return View() == other; }));
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return !box->hasFocus(); }));
    EXPECT_FALSE(RunPageScript(*other, holds).toBool());
    EXPECT_FALSE(other->IsPageDirty());
    messages.Clear();
    frame.close();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedBoxAtCloseB,
    ::testing::Values(TypedBoxCase{"Face_MainWindowClose", true, "Liberation Mono", Closing::MainWindowClose},
                      TypedBoxCase{"Face_AltF4", true, "Liberation Mono", Closing::WindowManagerClose},
                      TypedBoxCase{"Face_TabCloseButton", true, "Liberation Mono", Closing::TabCloseButton},
                      TypedBoxCase{"Face_CloseCommand", true, "Liberation Mono", Closing::CloseCommand},
                      TypedBoxCase{"Size_MainWindowClose", false, "15", Closing::MainWindowClose},
                      TypedBoxCase{"Size_AltF4", false, "15", Closing::WindowManagerClose},
                      TypedBoxCase{"Size_TabCloseButton", false, "15", Closing::TabCloseButton},
                      TypedBoxCase{"Size_CloseCommand", false, "15", Closing::CloseCommand},
                      TypedBoxCase{"Face_Kept_AltF4", true, "Liberation Mono", Closing::WindowManagerClose, true},
                      TypedBoxCase{"Face_Kept_TabCloseButton", true, "Liberation Mono", Closing::TabCloseButton, true},
                      TypedBoxCase{"Size_Kept_MainWindowClose", false, "15", Closing::MainWindowClose, true},
                      TypedBoxCase{"Size_Kept_CloseCommand", false, "15", Closing::CloseCommand, true}),
    [](const ::testing::TestParamInfo<TypedBoxCase>& info) { return std::string(info.param.name); });

} // namespace editmode_b_test
