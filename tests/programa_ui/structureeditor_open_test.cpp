// Program A opens the template structure editor from its view: the command
// "Структура текста" and a click on the page in the template-change mode. A
// changed body is composed again, marked and saved as an autosave copy,
// whichever way the editor ended.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview_ui/viewtest.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/treepunkt.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewmodes.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::TypeKeys;
using uitest::WaitUntil;
using uitest::WithModal;

// Program A's editor service, and the codes it was asked for.
class EditorServices : public IViewServices {
public:
    QList<int> codes;
    bool RunStructureEditor(CTervikView& view, int itemCode, bool withParent) override
    {
        codes << itemCode;
        return RunStructureEditorDialog(view, itemCode, withParent);
    }
};

class StructureEditorOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        InstallComposer();
        CTervikView::InstallProgramACommands();
        previous = SetViewServices(&services);
        CPun* clause = viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Место заключения договора."));
        ASSERT_NE(clause, nullptr);
        clause->text1 = QStringLiteral("Место");
        folder = testenv::MakeTempFolder(QStringLiteral("structure"));
        doc.SetPathName(folder + QStringLiteral("Договор.adf"), false);
        view = std::make_unique<CTervikView>(&doc);
        ASSERT_TRUE(viewtest::ShowFirstPage(*view)) << "the page did not load";
        doc.m_bEditBufferChanged = 0;
    }
    void TearDown() override
    {
        view.reset();
        SetViewServices(previous);
        g_appState = CAppState();
    }
    bool BodyShows(const QString& text)
    {
        return WaitUntil([&] { return view->GetBodyHtml().contains(text); });
    }
    bool AutosaveWritten() const { return QFile::exists(doc.AutoSaveCopyPath()); }

    CTervikDoc doc;
    EditorServices services;
    MessageRecorder messages;
    IViewServices* previous = nullptr;
    QString folder;
    std::unique_ptr<CTervikView> view;
};

} // namespace

TEST_F(StructureEditorOpenTest, TextStructureCommandEditsAClauseAndClosingAndSavingReachesThePage)
{
    WithModal([&] { EXPECT_TRUE(view->OnCommand(Cmd(CommandId::TextStructure))); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CTreePunkt*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_FALSE(dialog->IsTextView());
                  dialog->Tree()->SelectCode(StructureCode::Clause(0, 0));
                  QTest::keyClick(dialog->Tree(), Qt::Key_Return);
                  EXPECT_TRUE(dialog->isVisible());
                  dialog->Command(Cmd(CommandId::StructureTextOrTree))->trigger();
                  CEditPunkt* edit = dialog->Editor();
                  edit->moveCursor(QTextCursor::End);
                  TypeKeys(edit, QStringLiteral(" Город Казань."));
                  dialog->Command(Cmd(CommandId::StructureCloseAndSave))->trigger();
              });
    EXPECT_EQ(services.codes, QList<int>{int(StructureCode::Part(0))});
    EXPECT_TRUE(BodyShows(QStringLiteral("Город Казань.")));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_TRUE(AutosaveWritten());
}

TEST_F(StructureEditorOpenTest, AChangedBodyIsKeptAndSavedWhateverWayTheEditorEnds)
{
    // "Закрыть" after a new part: the part stays, and the page shows the body
    // that the document now holds.
    WithModal([&] { EXPECT_TRUE(view->OnCommand(Cmd(CommandId::TextStructure))); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CTreePunkt*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  dialog->Tree()->SelectCode(StructureCode::Part(0));
                  dialog->Command(Cmd(CommandId::StructureNewItem))->trigger();
                  dialog->Command(Cmd(CommandId::StructureClose))->trigger();
              });
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_TRUE(AutosaveWritten());

    // Nothing changed: nothing is composed, marked or saved.
    doc.m_bEditBufferChanged = 0;
    QFile::remove(doc.AutoSaveCopyPath());
    WithModal([&] { EXPECT_TRUE(view->OnCommand(Cmd(CommandId::TextStructure))); },
              [&](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
    EXPECT_FALSE(AutosaveWritten());
}

TEST_F(StructureEditorOpenTest, APageClickOpensTheTextOfTheClause)
{
    g_appState.developMode = 1;
    // A clause of group 0: x the group, y the clause, z non-zero.
    WithModal([&] { view->Bing(0, 0, 1); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CTreePunkt*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_TRUE(dialog->IsTextView());
                  EXPECT_EQ(dialog->Editor()->toPlainText(), QStringLiteral("Место заключения договора."));
                  dialog->Editor()->moveCursor(QTextCursor::Start);
                  TypeKeys(dialog->Editor(), QStringLiteral("Новое. "));
                  dialog->Command(Cmd(CommandId::StructureCloseAndSave))->trigger();
              });
    EXPECT_EQ(services.codes, QList<int>{int(StructureCode::Clause(0, 0))});
    EXPECT_TRUE(BodyShows(QStringLiteral("Новое. Место заключения")));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_TRUE(AutosaveWritten());
}

TEST_F(StructureEditorOpenTest, APageClickEditorBelongsToTheViewsWindowAndTheVariableListOpensOverIt)
{
    // The view inside a window, as the program shows it. A clause's editor is
    // opened without the view as its parent; it still belongs to the view's
    // window (a modal dialog of no window has the window manager and the
    // program fighting over the focus once a dialog opens over it).
    QWidget window;
    view->setParent(&window);
    window.resize(900, 700);
    window.show();
    g_appState.developMode = 1;
    CEditorDialogs dialogs;
    WithModal([&] { view->Bing(0, 0, 1); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CTreePunkt*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_EQ(dialog->parentWidget(), &window);
                  dialog->SetServices(&dialogs);
                  WithModal([&] { dialog->Command(Cmd(CommandId::StructureInsertVariable))->trigger(); },
                            [&](QWidget* list) {
                                EXPECT_EQ(list->windowTitle(), QStringLiteral("Текущие переменные"));
                                EXPECT_EQ(list->parentWidget(), dialog);
                                QTest::keyClick(list, Qt::Key_Escape);
                            });
                  EXPECT_TRUE(dialog->isVisible());
                  QTest::keyClick(dialog, Qt::Key_Escape);
              });
    EXPECT_EQ(services.codes, QList<int>{int(StructureCode::Clause(0, 0))});
    view->setParent(nullptr);
}
