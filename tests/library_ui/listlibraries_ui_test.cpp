// The list of libraries driven by clicks and typed names, offscreen, on real
// files below a temporary templates folder: create, rename, delete, choose,
// the protected current library, the selection after a delete, OK without a
// selection, the window size and program B's caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "library/ui/listlibraries.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/ui/dlgsimple1.h"

namespace listlibraries_ui_test {

using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

// These tests drive the real dialog of RunListLibrariesDialog with clicks and typed text over
// library files on disk. A test usually writes its files with PutLibrary, then gives Run a
// callback that acts while the dialog is open; what the dialog leaves behind is checked in the
// file tree, g_dataFolders and a newly made CSettingsStore. Messages go to the fixture's recorder,
// so a reply has to be queued before the click that asks the question. Dialog controls are
// addressed by number: 1013 creates, 1182 renames, 1020 deletes, 1 is OK and 2 is Cancel.
QString U(const char* text) { return QString::fromUtf8(text); }

// Holds what the tests share: the templates path, the message recorder and the helpers that end
// each modal window they open. The helpers that return nothing use ASSERT, which leaves only the
// helper or callback and not the test that called it.
class ListLibrariesUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program choice is global and the caption test for program B does not set it back, so
        // it is made anew for each test.
        SetCurrentProgram(ProgramId::A);
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        // One assignment feeds both the dialog and the tests. The helpers append relative names
        // without adding a slash, so the folder path has to end in one for the files to lie inside
        // it.
        templates = g_dataFolders.templatesFolder = testenv::MakeTempFolder(QStringLiteral("templates"));
        g_dataFolders.sourceType = 1;
    }

    // Folder and file name are separate arguments because a library need not be named after its
    // folder. The folder may be nested, as in "Сеть/Аренда", since mkpath creates the missing
    // parents. The eight zero bytes are the same content the dialog itself is expected to write
    // for a new library.
    void PutLibrary(const QString& folder, const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(templates + folder));
        ASSERT_TRUE(testenv::WriteFileBytes(templates + folder + QLatin1Char('/') + name + QStringLiteral(".ltr"),
                                            QByteArray(8, '\0')));
    }
    bool Exists(const QString& relative) const { return QFileInfo::exists(templates + relative); }

    // Runs the list for `current`; `act` gets the dialog and must end it.
    bool Run(const QString& current, const std::function<void(CListLibraries*)>& act)
    {
        // The result is assigned only when the dialog has ended, so it is valid after WithModal
        // returns and not inside the callback.
        bool result = false;
        WithModal([&] { result = RunListLibrariesDialog(current, nullptr); },
                  [&](QWidget* modal) {
                      // A window of another type fails the test but still reaches the close below,
                      // so it cannot hold up the modal loop.
                      auto* dialog = qobject_cast<CListLibraries*>(modal);
                      EXPECT_NE(dialog, nullptr);
                      if (dialog)
                          act(dialog);
                      // A failed ASSERT in the callback returns early and leaves the dialog open.
                      // Closing it here lets the blocked call return, and a test may also rely on
                      // this close to end a dialog it left open on purpose.
                      if (modal->isVisible())
                          modal->close();
                  });
        return result;
    }

    // Answers the name prompt that `open` brings up with `name` (replacing
    // its text) and OK; returns the prompt's starting text.
    static QString AnswerPrompt(const std::function<void()>& open, const QString& name,
                                const QString& caption = QString())
    {
        // Stays empty if the prompt is not the expected dialog; the failed ASSERT then marks the
        // test as failed.
        QString initial;
        WithModal(open, [&](QWidget* modal) {
            auto* prompt = qobject_cast<CDlgSimple1*>(modal);
            ASSERT_NE(prompt, nullptr);
            if (!caption.isEmpty()) {
                EXPECT_EQ(prompt->windowTitle(), caption);
            }
            QLineEdit* edit = Control<QLineEdit>(prompt, 1177);
            initial = edit->text();
            // Selecting everything and pressing Delete empties the field first. Otherwise typing
            // "Формы" over the starting text "Бланки" could leave a mixture of both names.
            edit->selectAll();
            uitest::PressKey(edit, Qt::Key_Delete);
            TypeKeys(edit, name);
            Click(prompt, 1);
        });
        return initial;
    }

    static QStringList Rows(QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // Reads the selection and not the current item, since a row of a list can be current without
    // being selected. An empty string stands for no selection.
    static QString Selected(QListWidget* list)
    {
        const auto items = list->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }
    // Reports one state for both buttons, and fails the test if Delete and Change ever differ.
    static bool ChangeButtonsEnabled(CListLibraries* dialog)
    {
        const bool del = Control<QPushButton>(dialog, 1020)->isEnabled();
        const bool change = Control<QPushButton>(dialog, 1182)->isEnabled();
        EXPECT_EQ(del, change) << "Delete and Change go together";
        return del;
    }
    // Sends real mouse events to the viewport, because visualItemRect gives viewport coordinates.
    // The label must match exactly one row. With `twice` the double click follows an ordinary
    // click, so the row is already selected when it arrives.
    static void ClickRow(QListWidget* list, const QString& text, bool twice = false)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    QString templates;
    // Collects messages in place of the user and hands out the queued replies. Tests clear it
    // between steps so that a comparison sees only the messages of the latest step.
    MessageRecorder messages;
};

TEST_F(ListLibrariesUiTest, CreateRenameAndDeleteChangeTheFiles)
{
    // The files are made in the reverse of the expected order, so the row check below proves that
    // the list is sorted.
    PutLibrary(U("Договоры"), U("Договоры"));
    PutLibrary(U("Аренда"), U("Аренда"));
    const bool chosen = Run(U("Договоры"), [&](CListLibraries* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Список библиотек"));
        EXPECT_EQ(dialog->objectName(), QStringLiteral("id223"));
        QListWidget* list = dialog->List();
        EXPECT_EQ(list->objectName(), QStringLiteral("id1244"));
        EXPECT_EQ(Rows(list), (QStringList{U("Аренда"), U("Договоры")}));
        EXPECT_EQ(Selected(list), QString());
        EXPECT_FALSE(ChangeButtonsEnabled(dialog));

        // New: the prompt's OK makes the file in a folder of its own and selects it.
        const QString initial = AnswerPrompt([&] { Click(dialog, 1013); }, U("Бланки"), U("Новая библиотека"));
        EXPECT_EQ(initial, QString());
        EXPECT_EQ(testenv::ReadFileBytes(templates + U("Бланки/Бланки.ltr")), QByteArray(8, '\0'));
        EXPECT_EQ(Rows(list), (QStringList{U("Аренда"), U("Бланки"), U("Договоры")}));
        EXPECT_EQ(Selected(list), U("Бланки"));
        EXPECT_TRUE(ChangeButtonsEnabled(dialog));

        // Change: the prompt starts with the old name; the file keeps its folder.
        EXPECT_EQ(AnswerPrompt([&] { Click(dialog, 1182); }, U("Формы"), U("Библиотека шаблонов")), U("Бланки"));
        // Renaming changes the file name alone: "Бланки/Бланки.ltr" becomes "Бланки/Формы.ltr".
        // The row moves from second to last, because the list is sorted by the new name.
        EXPECT_FALSE(Exists(U("Бланки/Бланки.ltr")));
        EXPECT_TRUE(Exists(U("Бланки/Формы.ltr")));
        EXPECT_EQ(Rows(list), (QStringList{U("Аренда"), U("Договоры"), U("Формы")}));
        EXPECT_EQ(Selected(list), U("Формы"));

        // The current library can be selected but neither deleted nor renamed.
        ClickRow(list, U("Договоры"));
        EXPECT_EQ(Selected(list), U("Договоры"));
        EXPECT_FALSE(ChangeButtonsEnabled(dialog));
        ClickRow(list, U("Аренда"));
        EXPECT_TRUE(ChangeButtonsEnabled(dialog));

        // A "No" keeps the library; "Yes" deletes only its file.
        messages.QueueReply(MsgReply::No);
        ClickRow(list, U("Формы"));
        Click(dialog, 1020);
        EXPECT_TRUE(Exists(U("Бланки/Формы.ltr")));
        messages.QueueReply(MsgReply::Yes);
        // No row is clicked before this second attempt, so it also shows that the refused delete
        // left "Формы" selected.
        Click(dialog, 1020);
        // Two messages, one question for each press of Delete; the last one is examined in detail.
        ASSERT_EQ(messages.Messages().size(), 2u);
        EXPECT_EQ(messages.Messages().back().text, U("\nУдалить библиотеку?"));
        EXPECT_EQ(messages.Messages().back().buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages.Messages().back().icon, MsgIcon::Question);
        EXPECT_FALSE(Exists(U("Бланки/Формы.ltr")));
        EXPECT_TRUE(QFileInfo(templates + U("Бланки")).isDir());
        // The deleted entry was the last: the new last entry is selected, and
        // it is the current library.
        EXPECT_EQ(Rows(list), (QStringList{U("Аренда"), U("Договоры")}));
        EXPECT_EQ(Selected(list), U("Договоры"));
        EXPECT_FALSE(ChangeButtonsEnabled(dialog));

        Click(dialog, 2);
    });
    EXPECT_FALSE(chosen);
    // Cancel leaves the current library as it was; the files stay changed.
    EXPECT_EQ(g_dataFolders.libraryName, QString());
    EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("name_local_library")), QString());
}

TEST_F(ListLibrariesUiTest, RefusedNamesAndRenamesAreToldAndChangeNothing)
{
    // Both files share a folder, so renaming one to the other's name would hit an existing file.
    // The current library "Текущая" is not in the list, which leaves both rows open to renaming.
    PutLibrary(U("Общая"), U("Первая"));
    PutLibrary(U("Общая"), U("Вторая"));
    Run(U("Текущая"), [&](CListLibraries* dialog) {
        QListWidget* list = dialog->List();
        // The name contains a slash. Had it been accepted, a folder "Папка" could have appeared,
        // which the last check of this test rules out.
        AnswerPrompt([&] { Click(dialog, 1013); }, U("Папка/Имя"));
        EXPECT_EQ(messages.Texts(), QStringList{U("Название элемента библиотеки не должно содержать следующих "
                                                  "символов:\n\n . : ! ? | * ' \" [ ] \\ / < >")});
        ClickRow(list, U("Первая"));
        messages.Clear();
        AnswerPrompt([&] { Click(dialog, 1182); }, U("Вторая"));
        EXPECT_EQ(messages.Texts(), QStringList{U("Библиотека с таким названием уже существует")});
        // The selection must survive the refusal, since the next rename acts on the same row
        // without another click.
        EXPECT_EQ(Selected(list), U("Первая"));
        // A change of case alone is not carried out.
        messages.Clear();
        AnswerPrompt([&] { Click(dialog, 1182); }, U("ПЕРВАЯ"));
        EXPECT_TRUE(messages.Texts().isEmpty());
        Click(dialog, 2);
    });
    // Read from disk after the dialog has ended: both files keep their names, including the case
    // of their letters.
    EXPECT_EQ(QDir(templates + U("Общая")).entryList(QDir::Files, QDir::Name),
              (QStringList{U("Вторая.ltr"), U("Первая.ltr")}));
    EXPECT_FALSE(Exists(U("Папка")));
}

TEST_F(ListLibrariesUiTest, DoubleClickChoosesTheLibrary)
{
    PutLibrary(U("Договоры"), U("Договоры"));
    PutLibrary(U("Сеть/Аренда"), U("Аренда"));
    // Starts from another library, so the checks after the run can tell a real change from a value
    // that was already there.
    g_dataFolders.libraryName = U("Договоры");
    QString path;
    const bool chosen = Run(U("Договоры"), [&](CListLibraries* dialog) {
        ClickRow(dialog->List(), U("Аренда"), true);
        // Copied inside the callback, where the dialog is certain to exist. The double click has
        // already made the choice by then.
        path = dialog->chosenPath;
        EXPECT_EQ(dialog->chosenName, U("Аренда"));
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(path, templates + U("Сеть/Аренда/Аренда.ltr"));
    // The choice has to arrive in three places that must agree: the current name, the file path
    // worked out from it, and the stored setting.
    EXPECT_EQ(g_dataFolders.libraryName, U("Аренда"));
    EXPECT_EQ(g_dataFolders.GetLibraryFilePath(QString()), path);
    EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("name_local_library")), U("Аренда"));
}

TEST_F(ListLibrariesUiTest, ALibraryWhoseFolderHasGoneIsReportedAndNotChosen)
{
    PutLibrary(U("Договоры"), U("Договоры"));
    PutLibrary(U("Аренда"), U("Аренда"));
    g_dataFolders.libraryName = U("Договоры");
    const bool chosen = Run(U("Договоры"), [&](CListLibraries* dialog) {
        // The folder goes while the list shows it.
        ASSERT_TRUE(QDir(templates + U("Аренда")).removeRecursively());
        ClickRow(dialog->List(), U("Аренда"), false);
        Click(dialog, 1);
        ASSERT_EQ(messages.Texts().size(), 1) << messages.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(messages.Texts().first().startsWith(U("Библиотека «Аренда» не найдена")))
            << messages.Texts().first().toStdString();
        // The list stays open, read again without it.
        EXPECT_TRUE(dialog->isVisible());
        QStringList shown;
        for (int row = 0; row < dialog->List()->count(); ++row)
            shown << dialog->List()->item(row)->text();
        EXPECT_EQ(shown, QStringList{U("Договоры")});
    });
    // The refused OK left the dialog open, so it was ended by the close in Run, which counts as no
    // choice.
    EXPECT_FALSE(chosen);
    EXPECT_EQ(g_dataFolders.libraryName, U("Договоры"));
    EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("name_local_library")), QString());
}

TEST_F(ListLibrariesUiTest, OkWithoutSelectionCancels)
{
    PutLibrary(U("Договоры"), U("Договоры"));
    g_dataFolders.libraryName = U("Договоры");
    // Nothing is clicked in the list first, so OK has no library to hand over and must leave both
    // the current name and the setting alone.
    const bool chosen = Run(U("Договоры"), [&](CListLibraries* dialog) { Click(dialog, 1); });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(g_dataFolders.libraryName, U("Договоры"));
    EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("name_local_library")), QString());
}

TEST_F(ListLibrariesUiTest, DeletingTheOnlyEntryLeavesNothingSelected)
{
    PutLibrary(U("Единственная"), U("Единственная"));
    // The current library is one that is not listed, so the only row is not protected and can be
    // deleted.
    Run(U("Другая"), [&](CListLibraries* dialog) {
        QListWidget* list = dialog->List();
        ClickRow(list, U("Единственная"));
        messages.QueueReply(MsgReply::Yes);
        Click(dialog, 1020);
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(Selected(list), QString());
        // With nothing selected Delete and Change do nothing.
        messages.Clear();
        // Either state of the buttons is accepted here. If they are still enabled they are
        // pressed, and then neither a message nor a further modal window may appear.
        if (ChangeButtonsEnabled(dialog)) {
            Click(dialog, 1020);
            Click(dialog, 1182);
        }
        EXPECT_TRUE(messages.Texts().isEmpty());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        uitest::PressKey(list, Qt::Key_Escape);
    });
    EXPECT_FALSE(Exists(U("Единственная/Единственная.ltr")));
}

TEST_F(ListLibrariesUiTest, SizeOnFirstOpeningIsStoredAndRestored)
{
    PutLibrary(U("Договоры"), U("Договоры"));
    bool small = false;
    Run(QString(), [&](CListLibraries* dialog) {
        // The expected sizes depend on the font size the dialog found, so the flag is taken from
        // the dialog itself and not assumed.
        small = dialog->smallFonts;
        EXPECT_EQ(dialog->size(), small ? QSize(440, 380) : QSize(440, 440));
        EXPECT_EQ(dialog->minimumSize(), small ? QSize(355, 228) : QSize(355, 251));
        // The buttons stand in their column at the right edge.
        EXPECT_EQ(Control<QPushButton>(dialog, 1)->geometry().right(), 440 - 106 + (small ? 87 : 90) - 1);
        dialog->resize(520, 470);
        // Escape counts as cancel and keeps the size.
        uitest::PressKey(dialog->List(), Qt::Key_Escape);
    });
    CSettingsStore store;
    // The size was changed before Escape, so finding 520 and 470 here shows that cancelling stores
    // it too.
    EXPECT_EQ(store.GetNumber(QStringLiteral("llibcx")), 520u);
    EXPECT_EQ(store.GetNumber(QStringLiteral("llibcy")), 470u);

    Run(QString(), [&](CListLibraries* dialog) {
        EXPECT_EQ(dialog->size(), QSize(520, 470));
        QListWidget* list = dialog->List();
        // The list has to follow the new size without running under the button column or past the
        // lower edge.
        EXPECT_TRUE(list->geometry().right() < Control<QPushButton>(dialog, 1)->geometry().left());
        EXPECT_TRUE(list->geometry().bottom() < 470);
        dialog->close();
    });
}

TEST_F(ListLibrariesUiTest, ProgramBShowsItsOwnCaption)
{
    SetCurrentProgram(ProgramId::B);
    Run(QString(), [&](CListLibraries* dialog) {
        // The leading space belongs to the expected caption.
        EXPECT_EQ(dialog->windowTitle(), U(" Библиотеки"));
        EXPECT_EQ(dialog->objectName(), QStringLiteral("id158"));
        Click(dialog, 2);
    });
}

} // namespace listlibraries_ui_test
