// The fragment lists dialog and the one-line name prompt driven by real key
// presses and mouse clicks, offscreen: a typed list, elements added and
// changed through the fragment dialog, rename, delete, a refused name, and
// what OK returns to its openers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "editor/ui/listmanager.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/sharedfilelock.h"
#include "questions/ui/dlgsimple1.h"

namespace {

using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

QString U(const char* text) { return QString::fromUtf8(text); }

class ListManagerUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        folder = g_dataFolders.fragmentsFolder = testenv::MakeTempFolder(QStringLiteral("fragments"));
    }

    QStringList Stored(const QString& fileName)
    {
        CShell shell;
        EXPECT_TRUE(shell.SerializeFile(folder + fileName, 1)) << fileName.toStdString();
        QStringList texts;
        for (const auto& section : shell.sections)
            texts << section->header.text1;
        return texts;
    }
    QStringList Files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    static QStringList Rows(QListWidget* box)
    {
        QStringList rows;
        for (int i = 0; i < box->count(); ++i)
            rows << box->item(i)->text();
        return rows;
    }
    static QString Selected(QListWidget* box)
    {
        const auto items = box->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }
    // The ids of the enabled list and element buttons.
    static QList<int> Enabled(QWidget* dialog)
    {
        QList<int> ids;
        for (int id : {1005, 1012, 1019, 1023, 1025, 1026})
            if (Control<QPushButton>(dialog, id)->isEnabled())
                ids << id;
        return ids;
    }
    static void ClickRow(QListWidget* box, const QString& text, bool twice = false)
    {
        const auto found = box->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QPoint at = box->visualItemRect(found.first()).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    }
    // Answers the name prompt: checks its texts, types the name over the
    // initial text and presses Enter.
    static void AnswerPrompt(QWidget* prompt, const QString& caption, const QString& label, const QString& initial,
                             const QString& typed)
    {
        EXPECT_EQ(prompt->windowTitle(), caption);
        EXPECT_EQ(Control<QGroupBox>(prompt, 1301)->title(), label);
        auto* edit = Control<QLineEdit>(prompt, 1177);
        EXPECT_EQ(edit->text(), initial);
        edit->selectAll();
        TypeKeys(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Answers the fragment dialog: types the text over what it shows, Enter.
    static void AnswerFragment(QWidget* fragment, const QString& shown, const QString& typed)
    {
        auto* edit = fragment->findChild<QPlainTextEdit*>(QStringLiteral("id1250"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), shown);
        edit->selectAll();
        TypeKeys(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Opens, then answers each modal window that comes up over the dialog,
    // one after another, by its turn (0, 1, ...); the number that came up.
    static int AnswerInTurn(QWidget* dialog, const std::function<void()>& open,
                            const std::function<void(QWidget*, int)>& act)
    {
        int shown = 0;
        QPointer<QWidget> last;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == dialog || (last && last->isVisible()))
                return;
            last = modal;
            act(modal, shown++);
        });
        timer.start();
        open();
        timer.stop();
        return shown;
    }

    QString folder;
    MessageRecorder messages;
};

} // namespace

TEST_F(ListManagerUiTest, TypedListWithElementsRenamedAndDeleted)
{
    CListManager dialog{QString()};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.objectName(), U("id214"));
    EXPECT_EQ(dialog.windowTitle(), U("Списки фрагментов"));
    EXPECT_EQ(Control<QPushButton>(&dialog, 1)->text(), U("OK"));
    auto* lists = Control<QListWidget>(&dialog, 1164);
    auto* elements = Control<QListWidget>(&dialog, 1163);
    EXPECT_EQ(Rows(lists), QStringList());
    EXPECT_EQ(Enabled(&dialog), QList<int>{1005});

    // A new list typed in Cyrillic is created, chosen and ready for elements.
    WithModal([&] { QTest::mouseClick(Control<QPushButton>(&dialog, 1005), Qt::LeftButton); },
              [](QWidget* prompt) {
                  AnswerPrompt(prompt, U(" Новый список"), U("Название нового списка"), QString(), U("Договоры"));
              });
    EXPECT_EQ(Rows(lists), QStringList{U("Договоры")});
    EXPECT_EQ(Selected(lists), U("Договоры"));
    EXPECT_EQ(Files(), QStringList{U("Договоры.lst")});
    EXPECT_EQ(Stored(U("Договоры.lst")), QStringList());
    EXPECT_EQ(Enabled(&dialog), (QList<int>{1005, 1012, 1019, 1023}));

    // Elements through the fragment dialog: shown sorted, stored as added.
    for (const char* text : {"Пеня", "Аванс", "Гарантия"}) {
        WithModal([&] { QTest::mouseClick(Control<QPushButton>(&dialog, 1023), Qt::LeftButton); },
                  [&](QWidget* fragment) { AnswerFragment(fragment, QString(), U(text)); });
        EXPECT_EQ(Selected(elements), U(text));
    }
    EXPECT_EQ(Rows(elements), (QStringList{U("Аванс"), U("Гарантия"), U("Пеня")}));
    EXPECT_EQ(Stored(U("Договоры.lst")), (QStringList{U("Пеня"), U("Аванс"), U("Гарантия")}));
    EXPECT_EQ(Enabled(&dialog), (QList<int>{1005, 1012, 1019, 1023, 1025, 1026}));

    // A blank fragment is a cancel: nothing added.
    WithModal([&] { QTest::mouseClick(Control<QPushButton>(&dialog, 1023), Qt::LeftButton); },
              [&](QWidget* fragment) { AnswerFragment(fragment, QString(), U("   ")); });
    EXPECT_EQ(Stored(U("Договоры.lst")).size(), 3);

    // A double click on an element changes it in place.
    WithModal([&] { ClickRow(elements, U("Пеня"), true); },
              [&](QWidget* fragment) { AnswerFragment(fragment, U("Пеня"), U("Штраф")); });
    EXPECT_EQ(Selected(elements), U("Штраф"));
    EXPECT_EQ(Stored(U("Договоры.lst")), (QStringList{U("Штраф"), U("Аванс"), U("Гарантия")}));

    // A name that is no file name is refused with a message; nothing changes.
    WithModal([&] { QTest::mouseClick(Control<QPushButton>(&dialog, 1005), Qt::LeftButton); },
              [](QWidget* prompt) {
                  AnswerPrompt(prompt, U(" Новый список"), U("Название нового списка"), QString(), U("а/б"));
              });
    EXPECT_EQ(messages.Texts(), QStringList{CListManagerModel::NameRefusal(CListManagerModel::NameCheck::NotFileName)});
    EXPECT_EQ(Rows(lists), QStringList{U("Договоры")});
    EXPECT_EQ(Files(), QStringList{U("Договоры.lst")});
    EXPECT_EQ(Rows(elements).size(), 3);

    // Rename through the button: the elements stay shown, the file moves.
    messages.Clear();
    WithModal([&] { QTest::mouseClick(Control<QPushButton>(&dialog, 1012), Qt::LeftButton); },
              [](QWidget* prompt) {
                  AnswerPrompt(prompt, U(" Переименовать список"), U("Название списка"), U("Договоры"), U("Условия"));
              });
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(Rows(lists), QStringList{U("Условия")});
    EXPECT_EQ(Selected(lists), U("Условия"));
    EXPECT_EQ(Rows(elements), (QStringList{U("Аванс"), U("Гарантия"), U("Штраф")}));
    EXPECT_EQ(Files(), QStringList{U("Условия.lst")});

    // Delete an element after the question.
    ClickRow(elements, U("Аванс"));
    messages.QueueReply(MsgReply::Yes);
    QTest::mouseClick(Control<QPushButton>(&dialog, 1026), Qt::LeftButton);
    EXPECT_EQ(messages.Texts().back(), U("Удалить элемент списка?"));
    EXPECT_EQ(Rows(elements), (QStringList{U("Гарантия"), U("Штраф")}));
    EXPECT_EQ(Stored(U("Условия.lst")), (QStringList{U("Штраф"), U("Гарантия")}));
    EXPECT_EQ(Enabled(&dialog), (QList<int>{1005, 1012, 1019, 1023}));

    // "No" keeps the list; "Yes" deletes it and only the lists' "Новый" stays.
    messages.QueueReply(MsgReply::No);
    QTest::mouseClick(Control<QPushButton>(&dialog, 1019), Qt::LeftButton);
    EXPECT_EQ(messages.Texts().back(), U("Удалить список?"));
    EXPECT_EQ(Files(), QStringList{U("Условия.lst")});
    messages.QueueReply(MsgReply::Yes);
    QTest::mouseClick(Control<QPushButton>(&dialog, 1019), Qt::LeftButton);
    EXPECT_EQ(Files(), QStringList());
    EXPECT_EQ(Rows(lists), QStringList());
    EXPECT_EQ(Rows(elements), QStringList());
    EXPECT_EQ(Enabled(&dialog), QList<int>{1005});
}

TEST_F(ListManagerUiTest, RenameOntoAnotherListIsRefusedAndDoubleClickRenames)
{
    for (const char* name : {"Банки.lst", "Суды.LST"}) {
        QFile file(folder + U(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CListManager dialog{QString()};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* lists = Control<QListWidget>(&dialog, 1164);
    EXPECT_EQ(Rows(lists), (QStringList{U("Банки"), U("Суды")}));

    WithModal([&] { ClickRow(lists, U("Суды"), true); },
              [](QWidget* prompt) {
                  AnswerPrompt(prompt, U(" Переименовать список"), U("Название списка"), U("Суды"), U("банки"));
              });
    EXPECT_EQ(messages.Texts(), QStringList{CListManagerModel::NameRefusal(CListManagerModel::NameCheck::Taken)});
    EXPECT_EQ(Rows(lists), (QStringList{U("Банки"), U("Суды")}));
    EXPECT_EQ(Files(), (QStringList{U("Банки.lst"), U("Суды.LST")}));

    WithModal([&] { ClickRow(lists, U("Суды"), true); },
              [](QWidget* prompt) {
                  AnswerPrompt(prompt, U(" Переименовать список"), U("Название списка"), U("Суды"), U("Арбитраж"));
              });
    EXPECT_EQ(Rows(lists), (QStringList{U("Арбитраж"), U("Банки")}));
    EXPECT_EQ(Selected(lists), U("Арбитраж"));
    EXPECT_EQ(Files(), (QStringList{U("Арбитраж.lst"), U("Банки.lst")}));
}

// The variable editor's entry: "Вставить", and the chosen list and element.
TEST_F(ListManagerUiTest, OpenedWithAListNameReturnsTheChoice)
{
    {
        QFile file(folder + U("Города.lst"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        CShell shell;
        shell.sections.Add()->header.text1 = U("Тверь");
        shell.sections.Add()->header.text1 = U("Тула");
        ASSERT_TRUE(shell.SerializeFile(folder + U("Города.lst"), 0));
    }
    QString list = U("прежний"), element = U("прежний");
    bool accepted = false;
    // OK with nothing chosen gives two empty texts.
    WithModal([&] { accepted = RunListManager(U("Города"), nullptr, &list, &element); },
              [](QWidget* dialog) {
                  auto* ok = Control<QPushButton>(dialog, 1);
                  EXPECT_EQ(ok->text(), U("Вставить"));
                  EXPECT_TRUE(Selected(Control<QListWidget>(dialog, 1164)).isEmpty());
                  QTest::mouseClick(ok, Qt::LeftButton);
              });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(list, QString());
    EXPECT_EQ(element, QString());

    WithModal([&] { accepted = RunListManager(U("Города"), nullptr, &list, &element); },
              [](QWidget* dialog) {
                  ClickRow(Control<QListWidget>(dialog, 1164), U("Города"));
                  auto* elements = Control<QListWidget>(dialog, 1163);
                  EXPECT_EQ(Rows(elements), (QStringList{U("Тверь"), U("Тула")}));
                  ClickRow(elements, U("Тула"));
                  QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
              });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(list, U("Города"));
    EXPECT_EQ(element, U("Тула"));

    // Cancel: false, the caller's texts untouched.
    list = element = U("прежний");
    WithModal([&] { accepted = RunListManager(U("Города"), nullptr, &list, &element); },
              [](QWidget* dialog) {
                  ClickRow(Control<QListWidget>(dialog, 1164), U("Города"));
                  QTest::mouseClick(Control<QPushButton>(dialog, 2), Qt::LeftButton);
              });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(list, U("прежний"));
}

// The fragments folder holds one list, "оргформа": the list takes the focus with
// its only row focused and nothing chosen; each arrow key chooses it (the rename and
// delete buttons follow), though none of them can move.
TEST_F(ListManagerUiTest, ArrowKeysChooseTheOnlyList)
{
    {
        QFile file(folder + U("оргформа.lst"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CShell shell;
    shell.sections.Add()->header.text1 = U("ООО");
    ASSERT_TRUE(shell.SerializeFile(folder + U("оргформа.lst"), 0));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End}) {
        SCOPED_TRACE(int(key));
        CListManager dialog{QString()};
        auto* lists = Control<QListWidget>(&dialog, 1164);
        ASSERT_TRUE(uitest::ShowAndFocus(&dialog, lists));
        ASSERT_EQ(Rows(lists), QStringList{U("оргформа")});
        ASSERT_TRUE(Selected(lists).isEmpty());
        EXPECT_EQ(Enabled(&dialog), QList<int>{1005});
        QTest::keyClick(lists, key);
        EXPECT_EQ(Selected(lists), U("оргформа"));
        EXPECT_EQ(Enabled(&dialog), (QList<int>{1005, 1012, 1019, 1023}));
        EXPECT_EQ(Rows(Control<QListWidget>(&dialog, 1163)), QStringList{U("ООО")});
        QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
        EXPECT_EQ(dialog.listName, U("оргформа"));
    }
}

// The list taken off the selection (Ctrl+click) is no longer chosen: its elements
// go and only "Новый" of the lists stays enabled; OK gives no list.
TEST_F(ListManagerUiTest, AListTakenOffTheSelectionIsNoChoice)
{
    {
        QFile file(folder + U("оргформа.lst"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CShell shell;
    shell.sections.Add()->header.text1 = U("ООО");
    ASSERT_TRUE(shell.SerializeFile(folder + U("оргформа.lst"), 0));
    CListManager dialog{QString()};
    auto* lists = Control<QListWidget>(&dialog, 1164);
    ASSERT_TRUE(uitest::ShowAndFocus(&dialog, lists));
    ClickRow(lists, U("оргформа"));
    ASSERT_EQ(Rows(Control<QListWidget>(&dialog, 1163)), QStringList{U("ООО")});
    const QPoint at = lists->visualItemRect(lists->item(0)).center();
    QTest::mouseClick(lists->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_TRUE(Selected(lists).isEmpty());
    EXPECT_EQ(Enabled(&dialog), QList<int>{1005});
    EXPECT_TRUE(Rows(Control<QListWidget>(&dialog, 1163)).isEmpty());
    QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.listName.isEmpty());
    EXPECT_TRUE(dialog.elementText.isEmpty());
}

// The main window's command runs the dialog with no list name, in each
// program's look; a damaged list is reported and cannot be changed there.
TEST_F(ListManagerUiTest, MainWindowEntryAndADamagedList)
{
    const QByteArray damaged = testenv::Hex("00 00 00 00 00 00 07 00 00 00 FF");
    testenv::WriteFileBytes(folder + U("Битый.lst"), damaged);
    const struct {
        ProgramId program;
        const char* id;
        const char* title;
    } looks[] = {{ProgramId::A, "id214", "Списки фрагментов"}, {ProgramId::B, "id155", " Все списки"}};
    for (const auto& look : looks) {
        SetCurrentProgram(look.program);
        messages.Clear();
        WithModal([] { RunFragmentListsDialog(nullptr); },
                  [&](QWidget* dialog) {
                      EXPECT_EQ(dialog->objectName(), U(look.id));
                      EXPECT_EQ(dialog->windowTitle(), U(look.title));
                      EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), U("OK"));
                      ClickRow(Control<QListWidget>(dialog, 1164), U("Битый"));
                      EXPECT_EQ(Rows(Control<QListWidget>(dialog, 1163)), QStringList());
                      // Rename and delete stay; nothing can be added to it.
                      EXPECT_EQ(Enabled(dialog), (QList<int>{1005, 1012, 1019}));
                      QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
                  });
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts()[0].contains(U("повреждён"))) << messages.Texts()[0].toStdString();
    }
    EXPECT_EQ(testenv::ReadFileBytes(folder + U("Битый.lst")), damaged);
}

TEST_F(ListManagerUiTest, OneLinePromptReturnsTheTypedText)
{
    const struct {
        ProgramId program;
        const char* id;
    } programs[] = {{ProgramId::A, "id159"}, {ProgramId::B, "id157"}};
    for (const auto& row : programs) {
        SetCurrentProgram(row.program);
        CDlgSimple1 prompt(U(" Новый диалог"), U(" Заголовок окна нового диалога"), U("старый"));
        EXPECT_EQ(prompt.objectName(), U(row.id));
        EXPECT_EQ(prompt.windowTitle(), U(" Новый диалог"));
        EXPECT_EQ(prompt.caption, U(" Новый диалог"));
        EXPECT_EQ(prompt.label, U(" Заголовок окна нового диалога"));
        WithModal([&] { EXPECT_EQ(prompt.exec(), QDialog::Accepted); },
                  [](QWidget* dialog) {
                      AnswerPrompt(dialog, U(" Новый диалог"), U(" Заголовок окна нового диалога"), U("старый"),
                                   U("  Ёлка/ёж  "));
                  });
        // Taken as typed: blanks and any characters kept.
        EXPECT_EQ(prompt.text, U("  Ёлка/ёж  "));
    }

    // An emptied edit is a result too; Cancel keeps the initial text.
    CDlgSimple1 emptied(U("Название"), U("Имя"), U("abc"));
    WithModal([&] { EXPECT_EQ(emptied.exec(), QDialog::Accepted); },
              [](QWidget* dialog) {
                  auto* edit = Control<QLineEdit>(dialog, 1177);
                  edit->selectAll();
                  QTest::keyClick(edit, Qt::Key_Delete);
                  QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
              });
    EXPECT_EQ(emptied.text, QString());

    CDlgSimple1 cancelled(U("Название"), U("Имя"), U("abc"));
    WithModal([&] { EXPECT_EQ(cancelled.exec(), QDialog::Rejected); },
              [](QWidget* dialog) {
                  TypeKeys(Control<QLineEdit>(dialog, 1177), U("д"));
                  QTest::mouseClick(Control<QPushButton>(dialog, 2), Qt::LeftButton);
              });
    EXPECT_EQ(cancelled.text, U("abc"));
}

// A new or changed element the list file cannot take (its folder's lock file
// refuses the write) is not dropped: after the message the fragment dialog
// comes back with the typed text; once the file takes it again, OK saves it,
// and a cancel there gives it up.
TEST_F(ListManagerUiTest, ATextTheListCannotTakeComesBackInTheFragmentDialog)
{
    CListManager dialog{QString()};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* elements = Control<QListWidget>(&dialog, 1163);
    WithModal([&] { QTest::mouseClick(Control<QPushButton>(&dialog, 1005), Qt::LeftButton); },
              [](QWidget* prompt) {
                  AnswerPrompt(prompt, U(" Новый список"), U("Название нового списка"), QString(), U("оргформа"));
              });
    WithModal([&] { QTest::mouseClick(Control<QPushButton>(&dialog, 1023), Qt::LeftButton); },
              [&](QWidget* fragment) { AnswerFragment(fragment, QString(), U("АО")); });
    ASSERT_EQ(Stored(U("оргформа.lst")), QStringList{U("АО")});

    // The lock file made unusable: every write of the folder is refused.
    const QString lock = folder + QString::fromLatin1(CSharedFileLock::kLockFileName);
    auto refuse = [&] {
        QFile::remove(lock); // there once something was written
        ASSERT_TRUE(QDir().mkdir(lock));
    };
    auto allow = [&] { ASSERT_TRUE(QDir().rmdir(lock)); };

    const struct {
        const char* name;
        int button;                // 1023 new element, 1025 change the selected one
        const char* shownFirst;    // what the fragment dialog shows first
        const char* typed;
        bool savedOnRetry;         // the write allowed, OK again; else a cancel
        QStringList stored;        // afterwards
    } cases[] = {
        {"new, saved on retry", 1023, "", "ООО Анна", true, {U("АО"), U("ООО Анна")}},
        {"new, given up", 1023, "", "ЗАО Вера", false, {U("АО"), U("ООО Анна")}},
        {"change, saved on retry", 1025, "АО", "ПАО", true, {U("ПАО"), U("ООО Анна")}},
        {"change, given up", 1025, "ПАО", "НКО", false, {U("ПАО"), U("ООО Анна")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.button == 1025)
            ClickRow(elements, U(c.shownFirst));
        refuse();
        messages.Clear();
        const int shown = AnswerInTurn(
            &dialog, [&] { QTest::mouseClick(Control<QPushButton>(&dialog, c.button), Qt::LeftButton); },
            [&](QWidget* modal, int turn) {
                auto* edit = modal->findChild<QPlainTextEdit*>(QStringLiteral("id1250"));
                ASSERT_NE(edit, nullptr);
                if (turn == 0) {
                    AnswerFragment(modal, U(c.shownFirst), U(c.typed));
                    return;
                }
                // Back after the refusal, with the typed text.
                EXPECT_EQ(edit->toPlainText(), U(c.typed));
                EXPECT_EQ(messages.Texts().size(), 1);
                if (!messages.Texts().isEmpty())
                    EXPECT_TRUE(messages.Texts()[0].contains(U("не удалось сохранить")))
                        << messages.Texts()[0].toStdString();
                if (c.savedOnRetry) {
                    allow();
                    QTest::keyClick(edit, Qt::Key_Return);
                } else {
                    QTest::keyClick(edit, Qt::Key_Escape);
                }
            });
        EXPECT_EQ(shown, 2);
        if (!c.savedOnRetry)
            allow();
        EXPECT_EQ(Stored(U("оргформа.lst")), c.stored);
        QStringList rows = c.stored;
        CListManagerModel::SortForShow(rows);
        EXPECT_EQ(Rows(elements), rows);
    }
}

// A name for a new or renamed list that the folder cannot take (its lock
// file refuses the write) comes back in the name prompt after the message;
// once the folder takes it again, OK makes or renames the list.
TEST_F(ListManagerUiTest, AListNameTheFolderCannotTakeComesBackInThePrompt)
{
    CListManager dialog{QString()};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* lists = Control<QListWidget>(&dialog, 1164);
    const QString lock = folder + QString::fromLatin1(CSharedFileLock::kLockFileName);
    const struct {
        int button; // 1005 new list, 1012 rename the chosen one
        const char* caption;
        const char* label;
        const char* shownFirst;
        const char* typed;
        QStringList files; // afterwards
    } cases[] = {
        {1005, " Новый список", "Название нового списка", "", "оргформа", {U("оргформа.lst")}},
        {1012, " Переименовать список", "Название списка", "оргформа", "формы", {U("формы.lst")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QFile::remove(lock);
        ASSERT_TRUE(QDir().mkdir(lock));
        messages.Clear();
        const int shown = AnswerInTurn(
            &dialog, [&] { QTest::mouseClick(Control<QPushButton>(&dialog, c.button), Qt::LeftButton); },
            [&](QWidget* prompt, int turn) {
                if (turn == 0) {
                    AnswerPrompt(prompt, U(c.caption), U(c.label), U(c.shownFirst), U(c.typed));
                    return;
                }
                EXPECT_EQ(messages.Texts().size(), 1);
                EXPECT_TRUE(QDir().rmdir(lock));
                auto* edit = Control<QLineEdit>(prompt, 1177);
                EXPECT_EQ(edit->text(), U(c.typed));
                QTest::keyClick(edit, Qt::Key_Return);
            });
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(Rows(lists), QStringList{U(c.typed)});
        EXPECT_EQ(Selected(lists), U(c.typed));
        EXPECT_EQ(Files(), c.files);
    }
}
