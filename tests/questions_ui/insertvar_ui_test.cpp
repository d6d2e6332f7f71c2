// The insert-variable dialog on screen (offscreen): a variable chosen, its
// field built from the two lists and inserted; the editors that "Изменить"
// opens and what they leave in the document; the tree state kept across runs;
// the first-run size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <algorithm>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/questionpickers.h"
#include "questions/ui/treecheckchange.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"

namespace {

using uitest::Click;
using uitest::Control;

// Gives each test a template with one page of two variables, its own settings folder and no
// question services. A test that clicks "Изменить" installs the editor it expects, so no real
// editor window has to be driven.
class InsertVarUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh folder means no stored window size, which the first-run check needs, and keeps
        // the sizes stored here away from other tests.
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("insertvar")));
        InstallComposer();
        doc.body.InitNewTemplate(DocKindTemplate);
        doc.documentKind = DocKindTemplate;
        CShell& tree = doc.body.dialogTree;
        // Emptied so that the page added next is section 0, whatever a new template starts with.
        // The tests address it by that index.
        tree.sections.RemoveAll();
        CRaz& page = *tree.sections.Add();
        page.header.text1 = QStringLiteral("Стороны");
        AddVariable(page, QStringLiteral("Фамилия"), QStringLiteral("Иванов"), QStringLiteral("Фамилия <b>клиента</b>"));
        AddVariable(page, QStringLiteral("город"), QStringLiteral("Тверь"), QStringLiteral("Город"));
        // Setting the services returns the ones in place before, so a single call both clears and
        // saves them.
        saved = SetQuestionServices({});
    }
    // Also runs when a failed assertion ends a test early. It replaces the editor functions a test
    // installed, which refer to locals of that test.
    void TearDown() override
    {
        SetQuestionServices(std::move(saved));
        CSettingsStore::SetSettingsFolder(QString());
    }

    // Fills name, value and prompt in that order and leaves the type as a new record has it. The
    // variable goes to the end, so "Фамилия" is 0 and "город" 1.
    static CPar& AddVariable(CRaz& page, const QString& name, const QString& value, const QString& prompt)
    {
        CPar& var = *page.paragraphs.Add();
        var.header.text1 = name;
        var.header.text2 = value;
        var.header.text3 = prompt;
        return var;
    }

    // The tree entry with the text below the group with the text.
    static QTreeWidgetItem* Entry(CTreeCheckChangeNew& dialog, const QString& group, const QString& text)
    {
        QTreeWidget* tree = dialog.Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree->topLevelItem(i);
            if (top->text(0) != group)
                continue;
            // An empty text asks for the group row itself, which is how the tests select a group
            // instead of a variable.
            if (text.isEmpty())
                return top;
            for (int c = 0; c < top->childCount(); ++c)
                if (top->child(c)->text(0) == text)
                    return top->child(c);
        }
        // Reached when group or text is not found. The failure is recorded here, at the cause, and
        // the caller gets null.
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }

    // Clicks the list entry with the text as the user would.
    static void ClickEntry(QListWidget* list, const QString& text)
    {
        // The match must be exact and unique. With a partial match the click could land on another
        // entry whose name contains the text.
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = list->visualItemRect(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    static QString LabelText(QWidget* dialog, int id) { return Control<QLabel>(dialog, id)->text(); }

    CTervikDoc doc;
    QuestionServices saved;
    MessageRecorder messages;
};

} // namespace

TEST_F(InsertVarUiTest, InsertModeBuildsTheFieldFromTheLists)
{
    // The second argument decides the caption of the first button: 1 gives "Вставить" here, 0
    // gives "OK" in the test of the tree state.
    CTreeCheckChangeNew dialog(&doc, 1);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Текущие переменные"));
    EXPECT_EQ(Control<QPushButton>(&dialog, 1)->text(), QStringLiteral("Вставить"));
    // Nothing selected yet: nothing to insert or change.
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&dialog, 3)->isEnabled());

    // The selection handlers run within this call, so labels, buttons and the result can be read
    // right after it without waiting.
    dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Диалоговые переменные"), QStringLiteral("Фамилия")));
    EXPECT_EQ(LabelText(&dialog, 1264), QStringLiteral("{Фамилия}"));
    EXPECT_EQ(LabelText(&dialog, 1267), QStringLiteral("Иванов"));
    // The prompt is shown as it is written, never as markup.
    EXPECT_EQ(LabelText(&dialog, 1269), QStringLiteral("Фамилия <b>клиента</b>"));
    EXPECT_EQ(Control<QLabel>(&dialog, 1269)->textFormat(), Qt::PlainText);
    EXPECT_TRUE(Control<QPushButton>(&dialog, 1)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(&dialog, 3)->isEnabled());
    EXPECT_EQ(dialog.result, QStringLiteral("{Фамилия}"));

    ClickEntry(Control<QListWidget>(&dialog, 1311), QStringLiteral("Верхний регистр"));
    ClickEntry(Control<QListWidget>(&dialog, 1313), QStringLiteral("Родительный падеж"));
    // Both choices act together: the upper-case entry turns the name into capitals and the case
    // entry puts "р: " in front, so "{Фамилия}" becomes "{р: ФАМИЛИЯ}".
    EXPECT_EQ(LabelText(&dialog, 1264), QStringLiteral("{р: ФАМИЛИЯ}"));
    EXPECT_EQ(dialog.result, QStringLiteral("{р: ФАМИЛИЯ}"));

    // A program variable cannot be changed; a group gives nothing to insert.
    dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Программные переменные"), QStringLiteral("дата документа")));
    EXPECT_FALSE(Control<QPushButton>(&dialog, 3)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(&dialog, 1)->isEnabled());
    // The second list depends on the kind of variable: for a date it offers formats where the
    // surname had grammatical cases.
    EXPECT_EQ(Control<QListWidget>(&dialog, 1313)->item(1)->text(), QStringLiteral("Краткий формат"));
    dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Временные переменные"), QString()));
    // The text built for the variable before must go when a group is selected, or it could still
    // be inserted.
    EXPECT_TRUE(dialog.result.isEmpty());
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1)->isEnabled());

    dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Диалоговые переменные"), QStringLiteral("город")));
    ClickEntry(Control<QListWidget>(&dialog, 1311), QStringLiteral("Как в предложении"));
    Click(&dialog, 1);
    // The dialog has a field of its own named result, which hides the method of the base class.
    // The method therefore needs the QDialog prefix.
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);
    // The genitive chosen for an earlier variable does not carry over: the field has the capital
    // letter from the list entry but no "р: ".
    EXPECT_EQ(dialog.result, QStringLiteral("{Город}"));
    // Inserting a field only reads the variables, so neither the dialog nor the document reports a
    // change.
    EXPECT_EQ(dialog.changed, 0);
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
}

// The tree pane shows every group's name whole, with its branch mark and icon,
// at the size the dialog opens with and at the least size it can be given,
// with the groups open (a vertical scroll bar then takes its room); the two
// lists beside it show their entries whole too.
TEST_F(InsertVarUiTest, TreePaneAndListsShowTheirEntriesWhole)
{
    for (ProgramId program : {ProgramId::A, ProgramId::B}) {
        SCOPED_TRACE(int(program));
        // The current program is a process-wide setting and must be set before the dialog is
        // built.
        SetCurrentProgram(program);
        for (int i = 0; i < 30; ++i)
            AddVariable(doc.body.dialogTree.sections[0], QStringLiteral("переменная%1").arg(i), {}, {});
        CTreeCheckChangeNew dialog(&doc, 1);
        dialog.show();
        // Widths are measured below, so the window has to be on screen and laid out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidget* tree = dialog.Tree();
        ASSERT_GE(tree->topLevelItemCount(), 3);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setExpanded(true);
        const QFontMetrics metrics(tree->font());
        const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
        // The side margin that Qt's item views leave around a text: the focus frame margin of the
        // style plus one pixel.
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        // Both sizes are read before the loop changes the dialog, so the first is the size it
        // really opened with.
        for (const QSize size : {dialog.size(), dialog.minimumSize()}) {
            dialog.resize(size);
            // The layout follows a resize through events. Measuring before the scroll bar is there
            // would count its width as free room.
            ASSERT_TRUE(uitest::WaitUntil([&] { return tree->verticalScrollBar()->isVisible(); }));
            EXPECT_LE(dialog.width(), dialog.screen()->availableGeometry().width());
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* top = tree->topLevelItem(i);
                // The left edge of the row already includes the indent. With left 20, icon 16,
                // margin 3 and a text of 100 pixels the row ends at 20 + 16 + 6 + 100 = 142, and
                // the viewport must be at least that wide.
                const int right = tree->visualItemRect(top).left() + icon + 2 * margin
                                  + metrics.horizontalAdvance(top->text(0));
                EXPECT_LE(right, tree->viewport()->width()) << top->text(0).toStdString() << " at " << size.width();
            }
            for (int id : {1311, 1313}) {
                auto* list = Control<QListWidget>(&dialog, id);
                for (int row = 0; row < list->count(); ++row)
                    EXPECT_LE(2 * margin + list->fontMetrics().horizontalAdvance(list->item(row)->text()),
                              list->viewport()->width())
                        << list->item(row)->text().toStdString() << " at " << size.width();
            }
        }
        dialog.reject();
    }
    // Put back because the setting outlives this test, and a later one relies on the behaviour of
    // program A.
    SetCurrentProgram(ProgramId::A);
}

TEST_F(InsertVarUiTest, TreeStateAndSizeKeptAcrossRuns)
{
    QSize kept;
    {
        CTreeCheckChangeNew dialog(&doc, 0);
        dialog.show();
        // First run: the stored size is missing; the width grows to what the
        // tree's group names and the lists' entries need.
        EXPECT_EQ(dialog.size(), QSize(std::max(603, dialog.minimumWidth()), dialog.smallFonts ? 390 : 470));
        EXPECT_EQ(Control<QPushButton>(&dialog, 1)->text(), QStringLiteral("OK"));
        dialog.Tree()->topLevelItem(1)->setExpanded(true);
        dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Диалоговые переменные"), QStringLiteral("город")));
        // Wider than the minimum, so the resize is not clamped, and with a height that differs
        // from both first-run heights. The size found later must then be the stored one.
        kept = QSize(dialog.minimumWidth() + 40, 520);
        dialog.resize(kept);
        // Closes with Cancel: size, open groups and selection are kept even then.
        Click(&dialog, 2);
    }
    // The state lives in page 2 of the settings tree, the variable's own
    // record says it is selected.
    ASSERT_GE(doc.body.settingsTree.GetCount(), 3);
    // Paragraph 1 stands for the second group, the one expanded above; 1 means open.
    EXPECT_EQ(doc.body.settingsTree.sections[2].paragraphs[1].header.val5, 1);
    EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[1].header.val4, 1);

    // A new dialog on the same document. The first one is gone with its block, so what it shows
    // comes from the document and the settings.
    CTreeCheckChangeNew again(&doc, 0);
    again.show();
    EXPECT_TRUE(again.Tree()->topLevelItem(1)->isExpanded());
    // The first group was left closed, which shows that the state is kept for each group and not
    // for the tree as a whole.
    EXPECT_FALSE(again.Tree()->topLevelItem(0)->isExpanded());
    ASSERT_NE(again.Tree()->currentItem(), nullptr);
    EXPECT_EQ(again.Tree()->currentItem()->text(0), QStringLiteral("город"));
    EXPECT_EQ(LabelText(&again, 1267), QStringLiteral("Тверь"));
    EXPECT_EQ(again.size(), kept);
    Click(&again, 1);
}

TEST_F(InsertVarUiTest, ChangeOnADialogVariableMarksTheDocument)
{
    QString asked;
    QuestionServices services;
    // Plays the dialog editor: it reads the pages of the request, writes its result to editedPages
    // and returns true for OK.
    services.editDialogs = [&](DialogEditorRequest& request) {
        asked = request.rowName;
        // The editor sees the variable the tree marked as selected.
        EXPECT_EQ(request.pages->sections[0].paragraphs[0].header.val4, 1);
        for (const auto& section : request.pages->sections)
            CopyRaz(*request.editedPages->sections.Add(), *section);
        // The new variable goes into the edited copy. The document can have three variables
        // afterwards just because the dialog took that copy over.
        CPar& added = *request.editedPages->sections[0].paragraphs.Add();
        added.header.text1 = QStringLiteral("отчество");
        return true;
    };
    SetQuestionServices(std::move(services));

    CTreeCheckChangeNew dialog(&doc, 0);
    dialog.show();
    dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Диалоговые переменные"), QStringLiteral("Фамилия")));
    Click(&dialog, 3);
    EXPECT_EQ(asked, QStringLiteral("Фамилия"));
    // The edited questions are the document's, the document is marked and
    // the tree shows the new variable.
    ASSERT_EQ(doc.body.dialogTree.sections[0].paragraphs.GetSize(), 3);
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(dialog.changed, 1);
    EXPECT_NE(Entry(dialog, QStringLiteral("Диалоговые переменные"), QStringLiteral("отчество")), nullptr);
    Click(&dialog, 2);
    // The result of the window says Rejected although the questions were edited, so a caller has
    // to look at the changed field to learn of the edit.
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
}

TEST_F(InsertVarUiTest, ChangeOnProgramVariablesOpensThePageParametersByTitle)
{
    struct Case {
        QString title;
        int which;
    };
    // The title picks the parameters to open. Both titles contain the same word in different
    // forms, so the pair checks that the two are told apart.
    const Case cases[] = {{QStringLiteral("Реестр"), 0}, {QStringLiteral("Выписка из реестра"), 1}};
    for (const Case& c : cases) {
        CTervikDoc page;
        page.documentKind = DocKindRegister;
        page.SetTitle(c.title);
        // Neither expected value is -1, so an editor that was not called fails the comparison
        // below.
        int asked = -1;
        QuestionServices services;
        services.editPageParameters = [&](CTervikDoc& target, int which, QObject*) {
            EXPECT_EQ(&target, &page);
            asked = which;
            return true;
        };
        SetQuestionServices(std::move(services));

        CTreeCheckChangeNew dialog(&page, 0);
        dialog.show();
        // A register has two groups in its tree; the group of program variables is one of them.
        ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 2);
        dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Программные переменные"), QStringLiteral("период архива")));
        // Program A keeps "Изменить" off for program variables; the choice
        // behind the button must still be the right one when it is reached.
        EXPECT_FALSE(Control<QPushButton>(&dialog, 3)->isEnabled());
        Control<QPushButton>(&dialog, 3)->setEnabled(true);
        Click(&dialog, 3);
        EXPECT_EQ(asked, c.which) << c.title.toStdString();
        EXPECT_EQ(page.m_bEditBufferChanged, 1);
        EXPECT_EQ(dialog.changed, 1);
        Click(&dialog, 2);
    }
}

TEST_F(InsertVarUiTest, ChangeOnATemporaryVariableOpensTheStructureEditorAtItsAssignment)
{
    CRaz& part = *doc.body.bodyTree.sections.Add();
    part.header.flag = 1;
    part.header.text2 = QStringLiteral("{пеня = 5}Пеня {пеня}.");
    // The part was appended, so its index is the last one. It is computed because a new template
    // may already have parts.
    const int partIndex = doc.body.bodyTree.GetCount() - 1;
    // Temporary variables come from assignments in the text, here "{пеня = 5}". The page has to be
    // composed before the dialog opens, or the group would have no such entry.
    doc.ComposePageHtml(0);
    ASSERT_GT(doc.body.GetCalcVariableCount(), 0);

    int code = -1;
    QuestionServices services;
    services.editStructure = [&](CTervikDoc&, int itemCode, QObject*) {
        code = itemCode;
        return true;
    };
    SetQuestionServices(std::move(services));
    CTreeCheckChangeNew dialog(&doc, 1);
    dialog.show();
    dialog.Tree()->setCurrentItem(Entry(dialog, QStringLiteral("Временные переменные"), QStringLiteral("пеня")));
    EXPECT_EQ(LabelText(&dialog, 1267), QStringLiteral("5"));
    Click(&dialog, 3);
    // The code packs two numbers: the index of the part in the upper 16 bits and 777 in the lower.
    // For part 1 that is 65536 + 777 = 66313.
    EXPECT_EQ(code, (partIndex << 16) | 777);
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(dialog.changed, 1);

    // A double click on a variable inserts it.
    QTreeWidgetItem* entry = Entry(dialog, QStringLiteral("Временные переменные"), QStringLiteral("пеня"));
    dialog.Tree()->setCurrentItem(entry);
    dialog.Tree()->scrollToItem(entry);
    const QRect rect = dialog.Tree()->visualItemRect(entry);
    // An empty rectangle would mean the row is not displayed, for example under a closed group,
    // and the clicks below would miss it.
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(dialog.Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(dialog.Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);
    // No entry of the two lists was clicked, so the double click inserts the plain field under the
    // name as it is written.
    EXPECT_EQ(dialog.result, QStringLiteral("{пеня}"));
}
