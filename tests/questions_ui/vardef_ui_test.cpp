// The variable definition dialog and its long-text editor on screen
// (offscreen), driven with real key presses and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QStringList>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/questionpickers.h"
#include "model/shell.h"
#include "questions/ui/dlgoptions.h"
#include "questions/ui/dlgvvod.h"
#include "questions/variabledefinition.h"

using namespace uitest;

namespace {

// A variable of the kind and name appended to a page.
void AddVariable(CRaz& page, int kind, const QString& name)
{
    // Kind and name are what the name button's numbering needs from the variables already on the
    // pages.
    CPar* variable = page.paragraphs.Add();
    variable->header.kind = uint16_t(kind);
    variable->header.text1 = name;
}

// The dialog depends on global state: the current program, the data folders, the settings folder
// and the installed choosers. SetUp replaces or saves each of them and TearDown puts them back, so
// tests can run in any order. The dialogs are shown without a modal loop and the test itself
// presses the keys; only the long-text editor is modal and is driven through WithModal.
class VardefUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Control ids, captions and window sizes differ between the programs, so this is fixed
        // before a dialog is built.
        SetCurrentProgram(ProgramId::A);
        savedFolders = g_dataFolders;
        // A new folder means that no window size is stored yet, which the first-run checks of the
        // options editor count on.
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        // The call returns the set that was installed before. The empty set put in its place
        // leaves the tests without choosers until one installs its own.
        savedServices = SetQuestionServices({});
    }
    void TearDown() override
    {
        // Choosers installed by a test hold references to its local variables, so they must not
        // stay installed after it.
        SetQuestionServices(savedServices);
        CSettingsStore::SetSettingsFolder(QString());
        g_dataFolders = savedFolders;
        SetCurrentProgram(ProgramId::A);
    }

    // A new variable as the dialog editor opens it: everything empty, a text of one line.
    static std::unique_ptr<CDlgVvod> NewVariable(CShell* pages = nullptr, int type = 0, int inRecord = 0,
                                                 const QString& table = QString())
    {
        // The arguments run: name, prompt, variants, hiding condition, type, number of lines,
        // table. inRecord is not 0 when the variable belongs to a record sub-dialog, and pages
        // holds the variables that a new name is numbered against.
        auto dialog = std::make_unique<CDlgVvod>(QString(), QString(), QString(), QString(), type, 1, table, 0,
                                                 inRecord, pages, nullptr);
        dialog->show();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // the dialog.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // A tables.mdb with the table Юрлицо (id, Название, ИНН) in the data folders.
    void MakeTablesDatabase()
    {
        // The folder is set first because GetTablesDbPath builds the path from it; the dialog
        // later finds the tables through the same global.
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
        const QString path = g_dataFolders.GetTablesDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        QList<CDaoFieldInfo> fields;
        for (const char16_t* column : {u"id", u"Название", u"ИНН"}) {
            CDaoFieldInfo f;
            f.name = QString::fromUtf16(column);
            fields << f;
        }
        // Only id gets a type of its own; the two other columns keep the default one.
        fields[0].type = dbLong;
        ASSERT_TRUE(db.CreateTable(QStringLiteral("Юрлицо"), fields));
    }

    // A click on the radio button's indicator, where the user clicks it.
    static void ClickRadio(QWidget* dialog, int id)
    {
        auto* radio = Control<QRadioButton>(dialog, id);
        ASSERT_NE(radio, nullptr);
        // A radio button takes clicks on its indicator and caption only. On a wide button with a
        // short caption the centre, where mouseClick aims by default, can miss both.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        EXPECT_TRUE(radio->isChecked()) << id;
    }

    static void TypeInto(QWidget* dialog, int id, const QString& text)
    {
        auto* edit = Control<QLineEdit>(dialog, id);
        ASSERT_NE(edit, nullptr);
        // Real keys go through the edit's own input handling and report the change as a user's
        // edit, which setText would not. The old text is selected and deleted first, so the new
        // one replaces it.
        edit->setFocus();
        edit->selectAll();
        PressKey(edit, Qt::Key_Delete);
        TypeKeys(edit, text);
    }

    CDataFolders savedFolders;
    QuestionServices savedServices;
    MessageRecorder messages;
};

} // namespace

TEST_F(VardefUiTest, DefinesAVariableOfEachKind)
{
    // One row per input type: the button, the name to type, the type number expected, whether the
    // variants open and the name given back. The numbers don't follow the order of the buttons: a
    // number is 3 and a list 2.
    const struct {
        int radio;
        const char16_t* name;
        int type;
        bool variantsOpen;
        const char16_t* returned;
    } kinds[] = {
        {vardef::kRadioText, u"предмет договора", 0, false, u"предмет договора"},
        {vardef::kRadioDate, u"дата договора", 1, false, u"дата договора"},
        {vardef::kRadioNumber, u"сумма", 3, false, u"сумма"},
        {vardef::kRadioList, u"город", 2, false, u"город"},
        {vardef::kRadioImage, u"логотип", 9, false, u"логотип"},
        {vardef::kRadioCheckbox, u"условия", 6, true, u"условия"},
        {vardef::kRadioSwitch, u"форма оплаты", 7, true, u"форма оплаты"},
        {vardef::kRadioSubDialog, u"юрлицо", 5, false, u"юрлицо"},
        {vardef::kRadioSeparator, u"раздел", 10, false, u""},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(testing::Message() << "radio " << k.radio);
        // A new dialog for each kind, so that nothing typed for the last one is left over.
        auto dialog = NewVariable();
        // A new variable opens as a one-line text; the variants are shut.
        EXPECT_TRUE(Control<QRadioButton>(dialog.get(), vardef::kRadioText)->isChecked());
        EXPECT_FALSE(Control<QLineEdit>(dialog.get(), vardef::kVariantsEdit)->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kLinesEdit)->text(), QStringLiteral("1"));

        // Two blanks before and one after the name must be gone after OK: "  сумма " comes back as
        // "сумма".
        TypeInto(dialog.get(), vardef::kNameEdit, QStringLiteral("  ") + QString::fromUtf16(k.name) +
                                                       QStringLiteral(" "));
        TypeInto(dialog.get(), vardef::kPromptEdit, QStringLiteral("Укажите {город}"));
        // The name is typed before the button is chosen: a separator shuts the name edit, and the
        // keys would not reach it any more.
        ClickRadio(dialog.get(), k.radio);
        EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kVariantsEdit)->isEnabled(), k.variantsOpen);
        EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kNameEdit)->isEnabled(), k.type != 10);
        // Typed only where the edit is open; for the other kinds the dialog must return empty
        // variants.
        if (k.variantsOpen)
            TypeInto(dialog.get(), vardef::kVariantsEdit, QStringLiteral("наличные;безналичные"));
        // A text alone keeps the 3 typed here; the other kinds return the 1 they were opened with.
        if (k.type == 0)
            TypeInto(dialog.get(), vardef::kLinesEdit, QStringLiteral("3"));

        Click(dialog.get(), 1);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->type, k.type);
        // For the separator this also shows that a name typed earlier is dropped: "раздел" was
        // entered and the result is empty.
        EXPECT_EQ(dialog->name, QString::fromUtf16(k.returned));
        EXPECT_EQ(dialog->prompt, QStringLiteral("Укажите {город}"));
        EXPECT_EQ(dialog->variants, k.variantsOpen ? QStringLiteral("наличные;безналичные") : QString());
        EXPECT_EQ(dialog->lines, k.type == 0 ? 3 : 1);
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(VardefUiTest, OpensWithTheStoredVariableAndCancelKeepsIt)
{
    // A stored switch: type 7 with two variants, a condition and a line count of 0.
    CDlgVvod dialog(QStringLiteral("оплата"), QStringLiteral("Форма"), QStringLiteral("А;Б"),
                    QStringLiteral("сумма=0"), 7, 0, QString(), 0, 0, nullptr, nullptr);
    dialog.show();
    EXPECT_TRUE(Control<QRadioButton>(&dialog, vardef::kRadioSwitch)->isChecked());
    EXPECT_TRUE(Control<QLineEdit>(&dialog, vardef::kVariantsEdit)->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(&dialog, vardef::kConditionEdit)->text(), QStringLiteral("сумма=0"));
    EXPECT_EQ(Control<QLineEdit>(&dialog, vardef::kLinesEdit)->text(), QStringLiteral("1")); // 0 shows as 1
    // The button beside the name picks a table, a list or a column. A switch outside a record has
    // none of these to pick from, so it is off.
    EXPECT_FALSE(Control<QPushButton>(&dialog, vardef::kNameMore)->isEnabled());
    // A new name and a new type are both entered before Cancel, so there is something to throw
    // away.
    TypeInto(&dialog, vardef::kNameEdit, QStringLiteral("другое"));
    ClickRadio(&dialog, vardef::kRadioDate);
    Click(&dialog, 2);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.openedName, QStringLiteral("оплата"));

    // The up-down steps the lines in the edit.
    CDlgVvod text(QStringLiteral("т"), {}, {}, {}, 0, 2, {}, 0, 0, nullptr, nullptr);
    auto* upDown = Control<QWidget>(&text, vardef::kLinesUpDown);
    // Opened with 2 lines, so one step up gives 3.
    QTest::mouseClick(upDown->findChild<QToolButton*>(QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>(&text, vardef::kLinesEdit)->text(), QStringLiteral("3"));

    // The arrows read the count as OK does: a text that is no count is
    // refused with the field named and kept; the count stays within 0 … 100;
    // an empty box counts from 0.
    const struct {
        const char* typed;
        const char* arrow;
        const char* shown;
        bool refused;
    } steps[] = {
        {"7y", "up", "7y", true},      {"3x", "down", "3x", true},  {"1e1", "up", "1e1", true},
        {"500", "up", "500", true},    {"-2", "down", "-2", true},  {"\uff11\uff12", "up", "13", false},
        {" 7 ", "down", "6", false},   {"100", "up", "100", false}, {"0", "down", "0", false},
        {"", "up", "1", false},
    };
    // Worked cases: full-width １２ is read as 12 and steps up to 13; " 7 " loses its blanks and
    // steps down to 6. At the limits, 100 up and 0 down leave the number as it is without a
    // message, while 500 and -2, already outside, are refused.
    for (const auto& c : steps) {
        // Cleared at each step, so that the count below belongs to this click alone.
        messages.Clear();
        auto* lines = Control<QLineEdit>(&text, vardef::kLinesEdit);
        lines->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(upDown->findChild<QToolButton*>(QString::fromLatin1(c.arrow)), Qt::LeftButton);
        EXPECT_EQ(lines->text(), QString::fromUtf8(c.shown)) << c.typed;
        if (c.refused) {
            // ASSERT, because front() on an empty list is undefined.
            ASSERT_EQ(messages.Texts().size(), 1) << c.typed;
            EXPECT_TRUE(messages.Texts().front().startsWith(QStringLiteral("«Число строк»: «"))) << S(messages.Texts().front());
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty()) << c.typed;
        }
    }
}

TEST_F(VardefUiTest, InvalidNameKeepsTheDialogOpenAfterTheMessage)
{
    auto dialog = NewVariable();
    // A name with a plus sign, a name of blanks only and one with the word "and" in it are refused
    // alike.
    const QString refused[] = {QStringLiteral("сумма+ндс"), QStringLiteral("   "), QStringLiteral("а and б")};
    for (const QString& name : refused) {
        messages.Clear();
        TypeInto(dialog.get(), vardef::kNameEdit, name);
        // Enter in the name edit works as OK. The whole list is compared, so exactly one message
        // per try is allowed.
        PressKey(Control<QLineEdit>(dialog.get(), vardef::kNameEdit), Qt::Key_Return);
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Недопустимое имя переменной")}) << S(name);
        EXPECT_TRUE(dialog->isVisible()) << S(name);
    }
    // Blanks inside a name are allowed, but a run of them shrinks to one. The same dialog accepts
    // this name, so three refusals have not spoilt it.
    TypeInto(dialog.get(), vardef::kNameEdit, QStringLiteral("сумма   с ндс"));
    Click(dialog.get(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->name, QStringLiteral("сумма с ндс"));
}

TEST_F(VardefUiTest, TextButtonsOpenTheEditorAndBringItsTextBack)
{
    auto dialog = NewVariable();
    // Must come before the typing: the variants edit is shut while the type is a text.
    ClickRadio(dialog.get(), vardef::kRadioSwitch);
    TypeInto(dialog.get(), vardef::kVariantsEdit, QStringLiteral("А; Б;В"));

    // The variants, one per line; a new line typed with Enter and an empty line left in.
    WithModal([&] { Click(dialog.get(), vardef::kVariantsMore); },
              [&](QWidget* modal) {
                  EXPECT_EQ(modal->objectName(), QStringLiteral("id284"));
                  // The editor's title follows the input type chosen in the dialog, here the
                  // switch.
                  EXPECT_EQ(modal->windowTitle(), QStringLiteral("Переключатель"));
                  auto* edit = Control<QPlainTextEdit>(modal, 1250);
                  // The list is split at the semicolons and each part trimmed, so "А; Б;В" gives
                  // three lines with no blank before Б.
                  EXPECT_EQ(edit->toPlainText(), QStringLiteral("А\nБ\nВ"));
                  // The cursor has to be moved to the end, or the new lines would be typed before
                  // the first variant.
                  edit->moveCursor(QTextCursor::End);
                  PressKey(edit, Qt::Key_Return);
                  PressKey(edit, Qt::Key_Return);
                  TypeKeys(edit, QStringLiteral("Г"));
                  Click(modal, 1);
              });
    // "А, Б, В, an empty line, Г" is joined again without the empty one. The member is already up
    // to date here, before OK in the outer dialog.
    EXPECT_EQ(dialog->variants, QStringLiteral("А;Б;В;Г"));
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kVariantsEdit)->text(), QStringLiteral("А;Б;В;Г"));

    // The prompt and the condition go as they are; Cancel brings nothing back.
    // Longer than a line edit takes by default.
    const QString longPrompt = QString(40000, QChar(u'ж'));
    // The semicolon tells the two ways apart: as a variant list this text would be split into two
    // lines, as a prompt it stays one.
    TypeInto(dialog.get(), vardef::kPromptEdit, QStringLiteral("Подсказка; с точкой"));
    WithModal([&] { Click(dialog.get(), vardef::kPromptMore); },
              [&](QWidget* modal) {
                  EXPECT_EQ(modal->windowTitle(), QStringLiteral("Текст подсказки"));
                  auto* edit = Control<QPlainTextEdit>(modal, 1250);
                  EXPECT_EQ(edit->toPlainText(), QStringLiteral("Подсказка; с точкой"));
                  edit->setPlainText(longPrompt);
                  Click(modal, 1);
              });
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kPromptEdit)->text(), longPrompt);
    WithModal([&] { Click(dialog.get(), vardef::kConditionMore); },
              [&](QWidget* modal) {
                  EXPECT_EQ(modal->windowTitle(), QStringLiteral("Условие"));
                  EXPECT_EQ(Control<QGroupBox>(modal, 1269)->title(),
                            QStringLiteral(" Введите условие скрытия текущего элемента в диалоге "));
                  TypeKeys(Control<QPlainTextEdit>(modal, 1250), QStringLiteral("вид=аренда"));
                  // Closed with Cancel (control 2), so the condition edit must still be empty
                  // afterwards.
                  Click(modal, 2);
              });
    EXPECT_TRUE(Control<QLineEdit>(dialog.get(), vardef::kConditionEdit)->text().isEmpty());
    WithModal([&] { Click(dialog.get(), vardef::kConditionMore); },
              [&](QWidget* modal) {
                  // The editor opens empty again, so the condition typed here ends up in the
                  // result once and not twice.
                  TypeKeys(Control<QPlainTextEdit>(modal, 1250), QStringLiteral("вид=аренда"));
                  Click(modal, 1);
              });

    // OK refuses a blank name, so the dialog needs one before it can hand its texts over.
    TypeInto(dialog.get(), vardef::kNameEdit, QStringLiteral("оплата"));
    Click(dialog.get(), 1);
    EXPECT_EQ(dialog->prompt, longPrompt);
    EXPECT_EQ(dialog->hideCondition, QStringLiteral("вид=аренда"));
    EXPECT_EQ(dialog->variants, QStringLiteral("А;Б;В;Г"));
}

TEST_F(VardefUiTest, LongTextsPassThroughWhole)
{
    // Each text is longer than the 32767 characters a line edit holds by default: 35000 for the
    // name and prompt, 33000 for the condition, and 63889 for the 5000 variants with their
    // semicolons.
    const QString longName = QString(35000, QChar(u'и'));
    QStringList variants;
    for (int i = 0; i < 5000; ++i)
        variants << QStringLiteral("вариант %1").arg(i);
    const QString longVariants = variants.join(QLatin1Char(';'));
    const QString longCondition = QString(33000, QChar(u'у'));
    // Type 7, because OK returns variants only for check boxes and switches.
    CDlgVvod dialog(longName, longName, longVariants, longCondition, 7, 1, {}, 0, 0, nullptr, nullptr);
    dialog.show();
    Click(&dialog, 1);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name, longName);
    EXPECT_EQ(dialog.prompt, longName);
    EXPECT_EQ(dialog.variants, longVariants);
    EXPECT_EQ(dialog.hideCondition, longCondition);
}

TEST_F(VardefUiTest, OptionsEditorFirstRunAndKeptSizes)
{
    {
        CDlgOptions options(QString(), OptionsPrompt);
        options.show();
        EXPECT_EQ(options.size(), QSize(450, 300)); // "optcx" and "optcy" never stored read as 1
        // The least width depends on the font size the dialog found, so the expected value is
        // taken from its own flag.
        EXPECT_EQ(options.minimumSize(), QSize(options.smallFont ? 390 : 440, 150));
        // The controls follow the window.
        EXPECT_EQ(Control<QPushButton>(&options, 2)->geometry().topLeft(), QPoint(450 - 98, 300 - 41));
        options.resize(610, 420);
        // The edit keeps 10 pixels on the left, 16 on the right, 22 above and 56 below: at 610 by
        // 420 it is 584 by 342.
        EXPECT_EQ(Control<QPlainTextEdit>(&options, 1250)->geometry(), QRect(10, 22, 610 - 26, 420 - 78));
        Click(&options, 2); // Cancel stores the size as well
    }
    // A second store object reads the sizes back, so they must have gone to the settings and not
    // just stayed in the closed window.
    CSettingsStore settings;
    EXPECT_EQ(settings.GetNumber(QStringLiteral("optcx")), 610u);
    EXPECT_EQ(settings.GetNumber(QStringLiteral("optcy")), 420u);
    {
        // The size is shared: it was stored by the prompt's editor and is used here by the one for
        // variants, already before it is shown.
        CDlgOptions options(QString(), OptionsVariants);
        EXPECT_EQ(options.size(), QSize(610, 420));
    }
    // A stored size below the minimum, 100 by 20, is raised to the least width and height when the
    // window opens.
    settings.SetNumber(QStringLiteral("optcx"), 100);
    settings.SetNumber(QStringLiteral("optcy"), 20);
    {
        CDlgOptions options(QString(), OptionsCondition);
        EXPECT_EQ(options.size(), QSize(options.smallFont ? 390 : 440, 150));
    }
}

TEST_F(VardefUiTest, NameButtonChoosesATableAListOrAColumn)
{
    MakeTablesDatabase();
    // These variables decide the numbers expected below: юрлицо and юрлицо1 are taken, so the next
    // is юрлицо2; город is taken once, so the next is город1.
    CShell pages;
    CRaz& page = *pages.sections.Add();
    AddVariable(page, 5, QStringLiteral("юрлицо"));
    AddVariable(page, 5, QStringLiteral("юрлицо1"));
    AddVariable(page, 2, QStringLiteral("город"));

    QuestionServices services;
    // Records which chooser was called, 3 for tables and 4 for columns. The list chooser adds
    // nothing here and shows itself through tablesAsked only.
    QList<int> modes;
    QStringList tablesAsked;
    // The choosers hold this by reference, so giving it a new value changes the answer to the next
    // click without installing them again.
    QString tableAnswer = QStringLiteral("юрлицо");
    services.chooseDatabaseTable = [&](const QString& table, QObject*, QString& chosen) {
        modes << 3;
        tablesAsked << table;
        chosen = tableAnswer;
        return true;
    };
    services.chooseTableColumn = [&](const QString& table, QObject*, QString& chosen) {
        modes << 4;
        tablesAsked << table;
        chosen = tableAnswer;
        return true;
    };
    services.chooseListName = [&](const QString& listName, QObject*, QString& chosen) {
        tablesAsked << listName;
        chosen = QStringLiteral("город");
        return true;
    };
    SetQuestionServices(services);

    // A sub-dialog's table, numbered over the pages: юрлицо2.
    auto dialog = NewVariable(&pages, 5, 0, QStringLiteral("ЮРЛИЦО"));
    Click(dialog.get(), vardef::kNameMore);
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kNameEdit)->text(), QStringLiteral("юрлицо2"));
    EXPECT_EQ(modes, QList<int>{3});
    EXPECT_EQ(tablesAsked, QStringList{QStringLiteral("Юрлицо")}); // the stored spelling reaches the organiser
    // A label that is not a table changes nothing.
    tableAnswer = QStringLiteral("Название");
    // The second click is made on the dialog that already has a name, to show that a wrong answer
    // does not wipe it.
    Click(dialog.get(), vardef::kNameMore);
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kNameEdit)->text(), QStringLiteral("юрлицо2"));

    // A list: the fragment lists with the typed name; the chosen list numbered.
    tablesAsked.clear();
    auto list = NewVariable(&pages, 2);
    // The part of a name typed here must reach the list chooser as its first argument.
    TypeInto(list.get(), vardef::kNameEdit, QStringLiteral("гор"));
    Click(list.get(), vardef::kNameMore);
    EXPECT_EQ(tablesAsked, QStringList{QStringLiteral("гор")});
    EXPECT_EQ(Control<QLineEdit>(list.get(), vardef::kNameEdit)->text(), QStringLiteral("город1"));

    // Inside a record sub-dialog: a column of the record table, taken unchanged.
    modes.clear();
    tablesAsked.clear();
    // A record variable, marked by the 10, asks for a column even though its type is a plain text.
    // The column's name must match the database, so it gets no number.
    auto column = NewVariable(&pages, 0, 10, QStringLiteral("юрлицо"));
    tableAnswer = QStringLiteral("ИНН");
    Click(column.get(), vardef::kNameMore);
    EXPECT_EQ(modes, QList<int>{4});
    EXPECT_EQ(tablesAsked, QStringList{QStringLiteral("Юрлицо")});
    EXPECT_EQ(Control<QLineEdit>(column.get(), vardef::kNameEdit)->text(), QStringLiteral("ИНН"));
    tableAnswer = QStringLiteral("Юрлицо"); // the table's own label is not a column
    Click(column.get(), vardef::kNameMore);
    EXPECT_EQ(Control<QLineEdit>(column.get(), vardef::kNameEdit)->text(), QStringLiteral("ИНН"));

    // A record table the database does not have never reaches the organiser.
    modes.clear();
    // This name, quotation mark included, is no table of the database. The click stops before the
    // column chooser, so modes and the name both stay empty.
    auto unknown = NewVariable(&pages, 0, 10, QStringLiteral("банк\"; DROP TABLE Юрлицо"));
    Click(unknown.get(), vardef::kNameMore);
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_TRUE(Control<QLineEdit>(unknown.get(), vardef::kNameEdit)->text().isEmpty());

    // Cancel leaves the name as it was.
    services.chooseDatabaseTable = [&](const QString&, QObject*, QString& chosen) {
        // The answer is filled in although the chooser returns false: the returned value alone
        // decides whether it is used.
        chosen = QStringLiteral("юрлицо");
        return false;
    };
    SetQuestionServices(services);
    auto cancelled = NewVariable(&pages, 5);
    TypeInto(cancelled.get(), vardef::kNameEdit, QStringLiteral("контрагент"));
    Click(cancelled.get(), vardef::kNameMore);
    EXPECT_EQ(Control<QLineEdit>(cancelled.get(), vardef::kNameEdit)->text(), QStringLiteral("контрагент"));
    // Covers all the clicks above: a wrong label, an unknown table and a cancelled choice pass
    // without a message.
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(VardefUiTest, UninstalledChoosersOpenNothingAndKeepTheName)
{
    // Without installed choosers (a program that has none) the "..." neither
    // opens a dialog nor says anything, and the name stays as typed.
    auto dialog = NewVariable(nullptr, 2);
    TypeInto(dialog.get(), vardef::kNameEdit, QStringLiteral("город"));
    Click(dialog.get(), vardef::kNameMore);
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('|')));
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kNameEdit)->text(), QStringLiteral("город"));
    // The same check for the table chooser, on the same dialog and with the same name.
    ClickRadio(dialog.get(), vardef::kRadioSubDialog);
    Click(dialog.get(), vardef::kNameMore);
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('|')));
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), vardef::kNameEdit)->text(), QStringLiteral("город"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(VardefUiTest, ProgramBIdsAndCaptions)
{
    // Set before the dialogs are built: the ids, captions and sizes below are read straight after
    // construction, without showing a window.
    SetCurrentProgram(ProgramId::B);
    CDlgVvod dialog(QString(), {}, {}, {}, 9, 1, {}, 0, 0, nullptr, nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("id154"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Переменная"));
    // Program B has its own number for the image button, so it is looked up by object name.
    auto* image = dialog.findChild<QRadioButton*>(QStringLiteral("id1231"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isChecked());
    EXPECT_EQ(dialog.findChild<QRadioButton*>(QStringLiteral("id1237")), nullptr);
    EXPECT_NE(dialog.findChild<QGroupBox*>(QStringLiteral("id1084")), nullptr);

    CDlgOptions options(QString(), OptionsPrompt);
    EXPECT_EQ(options.objectName(), QStringLiteral("id259"));
    // Nothing is stored in the new settings folder, so this is B's own first size: 300 by 300,
    // where A opens at 450 by 300.
    EXPECT_EQ(options.size(), QSize(300, 300));
    EXPECT_EQ(options.minimumSize(), QSize(300, 150));
}

// The input types take Tab as one group: Tab and Shift+Tab land on the checked
// button, whichever it is, and go on to the lines after it; the arrows move
// the check within the group, and Tab then finds the new one.
TEST_F(VardefUiTest, TabLandsOnTheCheckedInputTypeAndArrowsMoveWithinTheGroup)
{
    const struct {
        // Each row gives the program, the type the dialog opens with and the button that must then
        // be checked. Groups entered at different buttons show that Tab goes to the checked one
        // and not simply to the first.
        ProgramId program;
        int type;
        int checked;
        int afterDown; // the button Down moves to
    } cases[] = {
        {ProgramId::A, 3, vardef::kRadioNumber, vardef::kRadioList},
        {ProgramId::A, 0, vardef::kRadioText, vardef::kRadioDate},
        {ProgramId::B, 7, vardef::kRadioSwitch, vardef::kRadioSubDialog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " program " << int(c.program));
        // Has to come before NewVariable, which builds the dialog for the current program;
        // TearDown goes back to A.
        SetCurrentProgram(c.program);
        auto dialog = NewVariable(nullptr, c.type);
        // Without an active window focusWidget() is null, and the keys below would have no target.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        auto* checked = Control<QRadioButton>(dialog.get(), c.checked);
        auto* conditionMore = Control<QPushButton>(dialog.get(), vardef::kConditionMore);
        auto* lines = Control<QLineEdit>(dialog.get(), vardef::kLinesEdit);
        ASSERT_TRUE(checked && conditionMore && lines);
        ASSERT_TRUE(checked->isChecked());
        // Each key goes to the widget that has the focus at that moment, so every press goes on
        // from where the last one landed.
        auto key = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
        };

        // The condition's button is the stop just before the group and the lines edit the one just
        // after it. Going from one to the other and back crosses the group in both directions,
        // with a single stop on the way.
        conditionMore->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), checked);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), lines);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), checked);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), conditionMore);

        // The focus is back on the condition's button, so Tab enters the group again and Down
        // moves on from the checked button.
        key(Qt::Key_Tab);
        key(Qt::Key_Down);
        auto* moved = Control<QRadioButton>(dialog.get(), c.afterDown);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), moved);
        EXPECT_TRUE(moved->isChecked());
        // The arrow must change the dialog's type as a click does, and not only the check mark.
        EXPECT_EQ(dialog->type, VardefRadioControls(c.afterDown, false).type);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), lines);
        // Back from the lines edit, the stop is now the newly checked button and no longer the one
        // the dialog opened with.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), moved);
        dialog->reject();
    }
}
