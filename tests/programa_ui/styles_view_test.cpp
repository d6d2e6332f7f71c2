// Program A's "Стили" (view command 145) with the real style list, driven by
// real key presses: a style is created and changed, OK applies it, and the
// page is composed again in it, marked changed and saved as an autosave copy.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview_ui/viewtest.h"
#include "editor/styletable.h"
#include "editor/ui/stylesdialog.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewmodes.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace styles_view_test {

using uitest::Click;
using uitest::Control;
using uitest::PressKey;
using uitest::TypeKeys;
using uitest::WaitUntil;
using uitest::WithModal;

// Runs the real style list against a one-clause template shown in a live view. The fixture swaps
// in a service object that passes the view's style command on to RunStyleListDialog, and the test
// works the nested modal dialogs with clicks and typed keys. What OK applied is then looked for in
// the page body, the clause's own fields, the change mark, the autosave copy and the style file
// read back from disk. The services have to be in place before the command is sent, and the change
// mark is cleared before each run whose effect is checked.
class StyleListServices : public IViewServices {
public:
    int runs = 0;
    bool RunStyleList(CTervikView& view) override
    {
        ++runs;
        return RunStyleListDialog(view);
    }
};

// Replaces the text as a user would: focus, select all, Delete, then type. A widget that is not a
// QLineEdit gets no selection, so for a combo box the caller passes its inner line edit.
void Retype(QWidget* edit, const QString& text)
{
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    PressKey(edit, Qt::Key_Delete);
    TypeKeys(edit, text);
}

class StylesViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        InstallComposer();
        CTervikView::InstallProgramACommands();
        previous = SetViewServices(&services);
        // The data folders are global, so the old database folder is remembered here and put back
        // in TearDown; otherwise later tests would work in this temporary folder.
        savedDbFolder = g_dataFolders.dbFolder;
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("styledb"));
        CPun* clause = viewtest::MakeOneClauseTemplate(doc, QStringLiteral("Место заключения договора."));
        ASSERT_NE(clause, nullptr);
        // The clause starts at size 12 in Times New Roman, so 15 and Liberation Mono found later
        // can only come from the applied style.
        clause->val0 = 12;
        clause->text3 = QStringLiteral("Times New Roman");
        doc.SetPathName(testenv::MakeTempFolder(QStringLiteral("styledoc")) + QStringLiteral("Договор.adf"), false);
        view = std::make_unique<CTervikView>(&doc);
        ASSERT_TRUE(viewtest::ShowFirstPage(*view)) << "the page did not load";
        // Cleared after the page has loaded, so a mark seen later belongs to the style command and
        // not to the setup.
        doc.m_bEditBufferChanged = 0;
    }
    void TearDown() override
    {
        // The view holds the address of doc and was made with these services installed, so it goes
        // before either is changed.
        view.reset();
        g_dataFolders.dbFolder = savedDbFolder;
        SetViewServices(previous);
        g_appState = CAppState();
    }
    bool BodyShows(const QString& text)
    {
        return WaitUntil([&] { return view->GetBodyHtml().contains(text); });
    }

    CTervikDoc doc;
    StyleListServices services;
    MessageRecorder messages;
    IViewServices* previous = nullptr;
    QString savedDbFolder;
    std::unique_ptr<CTervikView> view;
};

TEST_F(StylesViewTest, ACreatedAndChangedStyleIsAppliedAndThePageComposedInIt)
{
    ASSERT_FALSE(view->GetBodyHtml().contains(QStringLiteral("Liberation Mono")));
    // The first callable opens the modal dialog and the second works in it while it is open; the
    // calls nest because the style dialog opens on top of the list.
    WithModal([&] { EXPECT_TRUE(view->OnCommand(Cmd(CommandId::Styles))); },
              [&](QWidget* list) {
                  EXPECT_EQ(list->windowTitle(), QStringLiteral("Список стилей форматирования"));
                  WithModal([&] { Click(list, 1013); },
                            [&](QWidget* style) {
                                Retype(Control<QLineEdit>(style, 1177), QStringLiteral("Моноширинный"));
                                Retype(Control<QComboBox>(style, 1128)->lineEdit(), QStringLiteral("Liberation Mono"));
                                Retype(Control<QLineEdit>(style, 1213), QStringLiteral("13"));
                                Click(style, 1);
                            });
                  // The new style has to be the current row, because the next click, on 1182,
                  // opens the current style for changing.
                  EXPECT_EQ(Control<QListWidget>(list, 1244)->currentItem()->text(), QStringLiteral("Моноширинный"));
                  WithModal([&] { Click(list, 1182); },
                            [&](QWidget* style) {
                                // Finding 13 in the reopened dialog shows that the list kept what
                                // was typed the first time, before it becomes 15.
                                EXPECT_EQ(Control<QLineEdit>(style, 1213)->text(), QStringLiteral("13"));
                                Retype(Control<QLineEdit>(style, 1213), QStringLiteral("15"));
                                Click(style, 1);
                            });
                  Click(list, 1);
              });
    EXPECT_EQ(services.runs, 1);
    // One message is expected in the whole run: the temporary folder has no style file when the
    // list first opens.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Файл «stl.dat» не найден.")});
    EXPECT_TRUE(BodyShows(QStringLiteral("Liberation Mono"))) << qPrintable(view->GetBodyHtml().right(400));
    const CPun& clause = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection())->paragraphs[0].items[0];
    EXPECT_EQ(clause.val0, 15);
    EXPECT_EQ(clause.text3, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_TRUE(QFile::exists(doc.AutoSaveCopyPath()));

    // The style file was created by the first change and holds the change.
    StyleTableSet file;
    ASSERT_EQ(file.Load(g_dataFolders.GetStylesFilePath()), StyleFileState::Loaded);
    ASSERT_EQ(file.Count(0), 1);
    // The size sits in items[1]; 15 and not 13 means that the second change reached the file as
    // well.
    EXPECT_EQ(file.GetStyle(0, 0).items[1].val0, 15);

    // Cancel: nothing is applied or composed.
    doc.m_bEditBufferChanged = 0;
    WithModal([&] { EXPECT_TRUE(view->OnCommand(Cmd(CommandId::Styles))); }, [&](QWidget* list) { Click(list, 2); });
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
}

} // namespace styles_view_test
