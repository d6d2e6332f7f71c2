// The parameter dialogs of the register page, the register extract and the
// control journal offscreen, opened as the view opens them and driven with
// real key presses and clicks: what OK leaves in the document and in
// "Реестр.adf", Cancel, the subtitle switch, the extract's refusal to write
// over the register template, the control journal's refresh.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "common/printqstring.h"
#include "htmlview/ui/tervikview.h"
#include "model/templateroot.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/recordset.h"
#include "platform/settingsstore.h"
#include "register/controlschedule.h"
#include "register/registertable.h"
#include "register/ui/datefield.h"
#include "register/ui/paramcontrol.h"
#include "register/ui/parvurnal.h"
#include "register/ui/registerui.h"
#include "document/tervikdoc.h"
#include "tests/register/registerpagefixture.h"
#include "tests/register_ui/registeruitest.h"

namespace page_parameters_ui_test {

using regpage::BodyText;
using regpage::Column;
using regpage::DayNumber;
using regpage::FillRegisterPage;
using regpage::Section;
using reguitest::U;
using uitest::Click;
using uitest::Control;
using uitest::WithModal;

// Replaces the text of an edit as a user does: a click into it, Ctrl+A,
// then the new text one key at a time.
void RetypeEdit(QWidget* dialog, int id, const QString& text)
{
    auto* edit = Control<QLineEdit>(dialog, id);
    // The assertion returns from this helper only, before the pointer is used; the calling test
    // goes on with a recorded failure.
    ASSERT_NE(edit, nullptr);
    // A disabled edit would swallow the click and the keys, and the failure would then show up
    // only as a wrong text.
    ASSERT_TRUE(edit->isEnabled()) << id;
    QTest::mouseClick(edit, Qt::LeftButton);
    // With everything selected, the first typed key replaces the old text instead of adding to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    uitest::TypeKeys(edit, text);
    // Shows that each key arrived and that the field neither cut nor altered the text.
    EXPECT_EQ(edit->text(), text) << id;
}

// Types into a date field as a user who reached it with Tab: the text replaces
// the selection, which is the whole field unless `selected` characters from the
// start are selected (the day of "16.11.2026" is two).
void TypeIntoDate(QWidget* dialog, int id, const QString& text, int selected = -1)
{
    auto* field = Control<CDateField>(dialog, id);
    ASSERT_NE(field, nullptr);
    QLineEdit* edit = field->Edit();
    // The focus comes with the Tab reason, as from the keyboard. The selection is then set
    // explicitly, so the outcome does not depend on what the field selects by itself.
    edit->setFocus(Qt::TabFocusReason);
    if (selected < 0)
        edit->selectAll();
    else
        edit->setSelection(0, selected);
    uitest::TypeKeys(edit, text);
}

// Types a day in the field's own form and leaves the field.
void TypeDate(QWidget* dialog, int id, const QDate& day)
{
    TypeIntoDate(dialog, id, day.toString(QStringLiteral("dd.MM.yyyy")));
    // Tab takes the focus away, so the date is checked as it stands after the field has been left.
    QTest::keyClick(Control<CDateField>(dialog, id)->Edit(), Qt::Key_Tab);
    EXPECT_EQ(Control<CDateField>(dialog, id)->date(), day) << id;
}

// A missing control gives an empty text, so a comparison with an expected caption fails instead of
// crashing.
QString EditText(QWidget* dialog, int id)
{
    auto* edit = Control<QLineEdit>(dialog, id);
    return edit ? edit->text() : QString();
}

// No caption of a dialog loses letters: every shown label, check box, radio
// button and push button has at least the room its text asks for.
void ExpectCaptionsWhole(QWidget* dialog)
{
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // Hidden controls are passed over: nobody reads them, and their size says nothing about
        // the captions on show.
        if (!widget->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label may wrap, so it is measured by height: the height its text needs at the
            // present width must fit into the one it has.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << uitest::S(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Push buttons, check boxes and radio buttons share this base class. Their captions
            // are judged by width against the size hint.
            EXPECT_GE(button->width(), button->sizeHint().width()) << uitest::S(button->text());
        }
    }
}

// A line edit shows its whole text from the first letter: it is scrolled to the
// start and its text area is as wide as the text.
void ExpectTextWhole(QLineEdit* edit)
{
    // Position 0 means that the field is not scrolled to the end of a long text, which would hide
    // its first letters.
    EXPECT_EQ(edit->cursorPosition(), 0) << uitest::S(edit->text());
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    // The width left for letters, with both frame sides, 4 pixels and the text margins taken off.
    // An edit 200 wide with a frame of 2 and no margins has 200 - 4 - 4 = 192.
    const int room = edit->width() - 2 * frame - 4 - margins.left() - margins.right();
    EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(edit->text())) << uitest::S(edit->text());
}

// SetUp stores a register page as "Реестр.adf"; a test then fills doc by OpenRegisterPage or
// MakeExtract, which also build the view, and drives the dialog through RunParameters. Results are
// checked both in doc and in the file read back from disk.
class PageParametersUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerPath = reguitest::PrepareRegister();
        ASSERT_FALSE(registerPath.isEmpty());
        templatePath = g_dataFolders.registerFolder + U("Реестр.adf");
        CTervikDoc file;
        // The prefix marks where a caption came from: column 3 reads "Реестр 3" in the template
        // and "Выписка 3" in an extract. A local document is used so that the test's own doc stays
        // unfilled.
        FillRegisterPage(file, U("Реестр "));
        ASSERT_TRUE(file.SaveFile(templatePath));
    }
    void TearDown() override
    {
        // The view was built on the address of doc, so it goes first, while the document is still
        // there.
        view.reset();
        SetRegisterDbPath(QString());
    }

    // The register page read from "Реестр.adf", or an extract of its own.
    void OpenRegisterPage()
    {
        // Reads the stored page into the shared doc, so a loop that calls this again gets the page
        // as it is on disk.
        ASSERT_TRUE(doc.SerializeFile(templatePath, 1, false));
        view = std::make_unique<CTervikView>(&doc);
    }
    void MakeExtract()
    {
        // Only the document in memory becomes an extract; "Реестр.adf" keeps its register page,
        // and the tests rely on the two being different.
        FillRegisterPage(doc, U("Выписка "));
        doc.SetTitle(U("Выписка из реестра"));
        view = std::make_unique<CTervikView>(&doc);
    }

    // Runs the view's parameters for `which` and hands the dialog to `act`;
    // the entry point's answer.
    bool RunParameters(int which, const char* expectedClass, const std::function<void(QDialog*)>& act)
    {
        bool answer = false;
        // RunRegisterPageParameters blocks while its dialog is open, so its answer is stored from
        // inside and returned after the second function has closed the dialog.
        WithModal([&] { answer = RunRegisterPageParameters(*view, which); },
                  [&](QWidget* modal) {
                      auto* dialog = qobject_cast<QDialog*>(modal);
                      EXPECT_EQ(modal->objectName(), U(expectedClass));
                      EXPECT_NE(modal->parentWidget(), nullptr);
                      // A wrong dialog is closed at once: its controls would not match what `act`
                      // looks for, and left open it would keep the run from returning.
                      if (!dialog || modal->objectName() != U(expectedClass)) {
                          modal->close();
                          return;
                      }
                      act(dialog);
                  });
        return answer;
    }

    // Loads a new document from disk on each call, so the checks see what was really saved and not
    // what doc holds in memory. The caller owns the result.
    std::unique_ptr<CTervikDoc> ReadRegisterTemplate()
    {
        auto stored = std::make_unique<CTervikDoc>();
        EXPECT_TRUE(stored->LoadFile(templatePath));
        return stored;
    }

    QString registerPath;
    QString templatePath;
    CTervikDoc doc;
    // Declared after doc and therefore destroyed before it, which keeps the order right even where
    // TearDown did not reset it.
    std::unique_ptr<CTervikView> view;
    MessageRecorder messages;
};

TEST_F(PageParametersUiTest, RegisterParametersTypedAndClickedReachTheDocumentAndTheTemplate)
{
    OpenRegisterPage();
    const bool ok = RunParameters(0, "CParVurnal", [&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Параметры реестра"));
        // The first block checks what the dialog read from the page, before anything is typed.
        EXPECT_EQ(EditText(dialog, 1030), U("РЕЕСТР ДОКУМЕНТОВ"));
        EXPECT_EQ(EditText(dialog, 843), U("Реестр 3"));
        EXPECT_TRUE(Control<QRadioButton>(dialog, 1133)->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(dialog, 1029)->isChecked());
        EXPECT_EQ(Control<CDateField>(dialog, 1104)->date(), QDate(2024, 1, 1));
        // These controls belong to the other parameter dialogs and must stay out of sight here.
        for (int hidden : {1032, 1033, 1142})
            EXPECT_FALSE(Control<QWidget>(dialog, hidden)->isVisible()) << hidden;
        // Column 3 is off: its caption is grey.
        EXPECT_FALSE(Control<QLineEdit>(dialog, 843)->isEnabled());
        ExpectCaptionsWhole(dialog);

        RetypeEdit(dialog, 1030, U("Реестр договоров"));
        RetypeEdit(dialog, 1031, U("за первый квартал"));
        // Control 1104 holds the first day of the period and 1038 the last one.
        TypeDate(dialog, 1104, QDate(2025, 1, 1));
        TypeDate(dialog, 1038, QDate(2025, 3, 31));
        // Clearing column 4 greys its caption; a caption typed first is kept.
        RetypeEdit(dialog, 844, U("Предмет"));
        // For columns 3 and 4 the box id is 1319 plus the column and the caption id 840 plus the
        // column: 1323 and 844 are column 4, 1322 and 843 column 3. Column 4 goes off here and
        // column 3 on below.
        QTest::mouseClick(Control<QCheckBox>(dialog, 1323), Qt::LeftButton);
        EXPECT_FALSE(Control<QLineEdit>(dialog, 844)->isEnabled());
        QTest::mouseClick(Control<QCheckBox>(dialog, 1322), Qt::LeftButton);
        EXPECT_TRUE(Control<QLineEdit>(dialog, 843)->isEnabled());
        QTest::mouseClick(Control<QRadioButton>(dialog, 1134), Qt::LeftButton);
        QTest::mouseClick(Control<QCheckBox>(dialog, 1029), Qt::LeftButton);
        Click(dialog, 1);
    });
    EXPECT_TRUE(ok);

    // One set of checks serves both the open document and the saved template, since OK has to
    // leave the same values in each.
    auto check = [](CTervikDoc& stored) {
        EXPECT_EQ(Section(stored, 0).text2, U("Реестр договоров"));
        // The number is 3 on an untouched page, as the cancel test shows, and becomes 0 once a
        // title typed by the user is stored.
        EXPECT_EQ(Section(stored, 0).number, 0);
        EXPECT_EQ(Section(stored, 1).text2, U("за первый квартал"));
        const CPun& root = stored.body.settingsTree.header;
        EXPECT_EQ(root.real1, DayNumber(QDate(2025, 1, 1)));
        // Only the day was typed. The stored end of the period carries a time, 18:30, which has to
        // survive the change of date.
        EXPECT_EQ(root.real2, DayNumber(QDate(2025, 3, 31), QTime(18, 30)));
        // The second radio button, 1134, is stored as 2; the cleared box 1029 is stored as 0 in
        // val2.
        EXPECT_EQ(root.val1, 2);
        EXPECT_EQ(root.val2, 0);
        EXPECT_EQ(Column(stored, 3).flag, 1);
        EXPECT_EQ(Column(stored, 4).flag, 0);
        // The caption typed before column 4 was switched off is still stored, so switching it on
        // again would bring the text back.
        EXPECT_EQ(Column(stored, 4).text1, U("Предмет"));
    };
    {
        SCOPED_TRACE("document");
        check(doc);
    }
    {
        SCOPED_TRACE("Реестр.adf");
        // The temporary document lives until the end of this statement, long enough for the checks
        // to use it.
        check(*ReadRegisterTemplate());
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(PageParametersUiTest, CancelChangesNothing)
{
    // One case for each kind of parameters. The control case runs on the register page with only
    // its document kind changed.
    const struct Case {
        bool extract;
        int which;
        const char* dialogClass;
    } cases[] = {{false, 0, "CParVurnal"}, {true, 1, "CParVurnal2"}, {false, 2, "CParamControl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogClass);
        if (c.extract) {
            MakeExtract();
        } else {
            OpenRegisterPage();
            if (c.which == 2)
                doc.documentKind = DocKindControl;
        }
        // Everything OK could alter is recorded first: the body, the creation time and the
        // template's bytes.
        const QByteArray before = BodyText(doc);
        const QByteArray file = testenv::ReadFileBytes(templatePath);
        const QDateTime creation = doc.creationTime;
        const bool ok = RunParameters(c.which, c.dialogClass, [&](QDialog* dialog) {
            // Something has to be typed before Cancel, or the test would pass even if the dialog
            // stored its fields.
            RetypeEdit(dialog, 1030, U("Не сохранится"));
            Click(dialog, 2);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(BodyText(doc), before);
        EXPECT_EQ(Section(doc, 0).number, 3);
        EXPECT_EQ(doc.creationTime, creation);
        // Comparing bytes also catches a template that was written again with equal contents but
        // in another form.
        EXPECT_EQ(testenv::ReadFileBytes(templatePath), file);
        // The view goes before the next pass refills the document under it.
        view.reset();
    }
}

TEST_F(PageParametersUiTest, TheExtractGetsItsOwnDialogWhateverIsAskedAndWritesOnlyCaptions)
{
    // Asking for the register's parameters (0) on an extract must open the extract's dialog just
    // as 1 does; otherwise OK would put the extract into the register template.
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        MakeExtract();
        const bool ok = RunParameters(which, "CParVurnal2", [&](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), U("Параметры выписки из реестра"));
            // The captions come from the register template.
            EXPECT_EQ(EditText(dialog, 843), U("Реестр 3"));
            for (int hidden : {1031, 1032, 1029})
                EXPECT_FALSE(Control<QWidget>(dialog, hidden)->isVisible()) << hidden;
            EXPECT_TRUE(Control<QWidget>(dialog, 1142)->isVisible());
            ExpectCaptionsWhole(dialog);
            RetypeEdit(dialog, 1030, U("Выписка по договорам"));
            // The pass number makes the caption different each time, so the second pass cannot
            // succeed on what the first one left in the file.
            RetypeEdit(dialog, 844, U("Предмет № ") + QString::number(which));
            Click(dialog, 1);
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(Section(doc, 0).text2, U("Выписка по договорам"));
        // The caption typed for column 4 goes to the template only; the extract on screen keeps
        // its own. The typed title goes the other way, into the extract and not into the template.
        EXPECT_EQ(Column(doc, 4).text1, U("Выписка 4"));
        // "Реестр.adf" is still the register page, with the new caption.
        std::unique_ptr<CTervikDoc> stored = ReadRegisterTemplate();
        EXPECT_EQ(Section(*stored, 0).text2, U("РЕЕСТР ДОКУМЕНТОВ"));
        EXPECT_EQ(Column(*stored, 4).text1, U("Предмет № ") + QString::number(which));
        // A column that was not edited keeps its caption, so the save changes captions one by one
        // and does not bring in the extract's.
        EXPECT_EQ(Column(*stored, 2).text1, U("Реестр 2"));
        view.reset();
    }
}

TEST_F(PageParametersUiTest, ExtractSubtitleSwitchKeepsTheTypedText)
{
    MakeExtract();
    const bool ok = RunParameters(1, "CParVurnal2", [&](QDialog* dialog) {
        auto* subtitle = Control<QLineEdit>(dialog, 1033);
        auto* check = Control<QCheckBox>(dialog, 1142);
        // The box says what it switches.
        EXPECT_EQ(check->text(), U("Задать вручную"));
        EXPECT_FALSE(check->isChecked());
        EXPECT_FALSE(subtitle->isEnabled());
        // While the box is off, the field shows this fixed note in place of the stored subtitle
        // and cannot be edited.
        EXPECT_EQ(subtitle->text(), U("формируется программой"));
        ExpectTextWhole(subtitle);

        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_TRUE(subtitle->isEnabled());
        // Before anything is typed, switching on shows the placeholder in braces and not the note,
        // which must never be taken for a subtitle.
        EXPECT_EQ(subtitle->text(), U("{ПЕРИОДЖУРНАЛА}"));
        RetypeEdit(dialog, 1033, U("по договорам поставки"));
        // Off and on again: the note returns for the time being, and the typed text must be
        // remembered meanwhile.
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_FALSE(subtitle->isEnabled());
        EXPECT_EQ(subtitle->text(), U("формируется программой"));
        ExpectTextWhole(subtitle);
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_EQ(subtitle->text(), U("по договорам поставки"));
        Click(dialog, 1);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Section(doc, 1).text2, U("по договорам поставки"));
    // The number stored with a subtitle set by hand is 1.
    EXPECT_EQ(Section(doc, 1).number, 1);
}

// A date typed whole is read whole, also with the month in words; a text that is
// no date (the day of "16.11.2026" replaced by a whole date) is refused with a
// message, the dialog stays open and nothing is stored until a date is typed.
TEST_F(PageParametersUiTest, DatesTypedWholeAreReadWholeAndAnUnreadableOneIsRefused)
{
    // Each dialog is tried on one of its date fields, because each one stores its date in a
    // different place.
    const struct Case {
        int which;
        const char* dialogClass;
        int id;
    } cases[] = {{0, "CParVurnal", 1104}, {1, "CParVurnal2", 1038}, {2, "CParamControl", 1036}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogClass);
        if (c.which == 1) {
            MakeExtract();
        } else {
            OpenRegisterPage();
            if (c.which == 2)
                doc.documentKind = DocKindControl;
        }
        const QByteArray before = BodyText(doc);
        bool refusedWhileOpen = false;
        const bool ok = RunParameters(c.which, c.dialogClass, [&](QDialog* dialog) {
            auto* field = Control<CDateField>(dialog, c.id);
            field->setDate(QDate(2026, 11, 16));
            TypeIntoDate(dialog, c.id, U("05.11.2026"));
            // The date is read while the field still has the focus, so it must follow the typing
            // without waiting for Tab.
            EXPECT_EQ(field->date(), QDate(2026, 11, 5));
            TypeIntoDate(dialog, c.id, U("5 ноября 2026"));
            EXPECT_EQ(field->date(), QDate(2026, 11, 5));

            // Puts a known date back, so that the partial replacement below starts from
            // "16.11.2026".
            field->setDate(QDate(2026, 11, 16));
            // Only "16" is selected, so the typed date takes its place and ".11.2026" stays
            // behind: the field then holds "01.10.2026.11.2026".
            TypeIntoDate(dialog, c.id, U("01.10.2026"), 2);
            EXPECT_EQ(field->Edit()->text(), U("01.10.2026.11.2026"));
            Click(dialog, 1);
            // Noted while the dialog is open and checked after it: exactly one message, quoting
            // the unreadable text, with the dialog still visible.
            refusedWhileOpen = dialog->isVisible() && messages.Texts().size() == 1
                && messages.Texts().value(0).contains(U("01.10.2026.11.2026"));
            EXPECT_EQ(dialog->focusWidget(), field->Edit()) << "the field to correct has the focus";
            EXPECT_EQ(BodyText(doc), before) << "nothing stored while a date is unreadable";

            // Now the whole field is selected and replaced, so the same date is readable and the
            // second OK goes through.
            TypeIntoDate(dialog, c.id, U("01.10.2026"));
            Click(dialog, 1);
        });
        EXPECT_TRUE(refusedWhileOpen) << messages.Texts().join(U(" | ")).toStdString();
        EXPECT_TRUE(ok);
        const CPun& root = doc.body.settingsTree.header;
        if (c.which == 0)
            EXPECT_EQ(root.real1, DayNumber(QDate(2026, 10, 1)));
        else if (c.which == 1)
            EXPECT_EQ(int(root.real2), int(DayNumber(QDate(2026, 10, 1)))) << "the day; the time is kept";
        else
            EXPECT_EQ(doc.creationTime.date(), QDate(2026, 10, 1));
        // The check above expects exactly one message, so this pass must not leave its own to the
        // next.
        messages.Clear();
        view.reset();
    }
}

TEST_F(PageParametersUiTest, ExtractWhoseRegisterTemplateWentAwayStaysOpen)
{
    MakeExtract();
    const QByteArray before = BodyText(doc);
    const bool ok = RunParameters(1, "CParVurnal2", [&](QDialog* dialog) {
        RetypeEdit(dialog, 1030, U("Не сохранится"));
        // Removed only after the dialog has read its captions from it, so it is the saving on OK
        // that fails and not the opening.
        ASSERT_TRUE(QFile::remove(templatePath));
        Click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages.Texts(), QStringList{U("Файл с данными реестра не найден")});
        // The failed OK left the dialog open, so it has to be cancelled for the run to end.
        Click(dialog, 2);
    });
    EXPECT_FALSE(ok);
    // The title was not stored in the extract either: a save that fails for the template leaves
    // the document as it was.
    EXPECT_EQ(BodyText(doc), before);
    EXPECT_FALSE(QFile::exists(templatePath));
}

// Builds a control journal on top of the base fixture: a title, a subtitle and a creation time in
// doc, and a register table for the refresh to work on. AddWeeklyRecord and NextDate reach that
// table directly, past the dialog.
class ControlParametersUiTest : public PageParametersUiTest {
protected:
    void SetUp() override
    {
        PageParametersUiTest::SetUp();
        // The table must exist before AddWeeklyRecord inserts into it.
        ASSERT_TRUE(EnsureRegisterTable());
        doc.documentKind = DocKindControl;
        // The kind is set both on the document and in its body, so that the two agree.
        SetStoredKind(doc.body, DocKindControl);
        for (const char* text : {"КОНТРОЛЬ ИСПОЛНЕНИЯ", "на сегодня"})
            doc.body.bodyTree.sections.Add()->header.text2 = U(text);
        // The dialog shows this day in control 1036; the time of 9:00 is there to prove that a new
        // day does not reset it.
        doc.creationTime = QDateTime(QDate(2024, 6, 5), QTime(9, 0));
        view = std::make_unique<CTervikView>(&doc);
    }

    // A weekly record whose control date is Friday 14 June 2024; its BookID.
    qint64 AddWeeklyRecord()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(registerPath));
        // The control date is bound as a day number, the form in which NextDate reads dates back;
        // Choice 2 makes the record weekly.
        EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + QuotedRegisterTable()
                                   + QStringLiteral(" (Number, KontragentID, Set_contr, Choice) VALUES (1, 0, ?, 2)"),
                               {DayNumber(QDate(2024, 6, 14))}));
        CDaoRecordset rs(&db);
        // The highest BookID is taken for the record just inserted, which holds as long as ids
        // grow.
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT MAX(BookID) FROM ") + QuotedRegisterTable()));
        return rs.GetFieldValue(0).toLongLong();
    }
    QDate NextDate(qint64 id)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(registerPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Temp_contr FROM ") + QuotedRegisterTable()
                                + QStringLiteral(" WHERE BookID=?"),
                            {id}));
        // A value that is no date becomes a null QDate, so the comparison in the test fails
        // instead of passing by chance.
        return DateFromOleDate(rs.GetFieldValue(0).toDouble()).value_or(QDate());
    }
};

TEST_F(ControlParametersUiTest, TypedParametersAreStoredAndTheControlDatesRefreshedForTheDay)
{
    const qint64 id = AddWeeklyRecord();
    const bool ok = RunParameters(2, "CParamControl", [&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Параметры контроля"));
        EXPECT_EQ(EditText(dialog, 1030), U("КОНТРОЛЬ ИСПОЛНЕНИЯ"));
        EXPECT_EQ(Control<CDateField>(dialog, 1036)->date(), QDate(2024, 6, 5));
        EXPECT_TRUE(Control<QRadioButton>(dialog, 1132)->isChecked());
        EXPECT_FALSE(Control<QWidget>(dialog, 1321)->isVisible());
        ExpectCaptionsWhole(dialog);
        RetypeEdit(dialog, 1030, U("Контроль договоров"));
        RetypeEdit(dialog, 1031, U("на понедельник"));
        // 10 June 2024 is a Monday, four days before the record's Friday.
        TypeDate(dialog, 1036, QDate(2024, 6, 10));
        QTest::mouseClick(Control<QRadioButton>(dialog, 1134), Qt::LeftButton);
        Click(dialog, 1);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Section(doc, 0).text2, U("Контроль договоров"));
    EXPECT_EQ(Section(doc, 1).text2, U("на понедельник"));
    EXPECT_EQ(doc.body.settingsTree.header.val1, 2);
    EXPECT_EQ(doc.creationTime, QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    // The first weekly date not before 10 June is the control date itself, 14 June, so no week is
    // added.
    EXPECT_EQ(NextDate(id), QDate(2024, 6, 14));
    // The day of the refresh is kept as one number, year * 10000 + month * 100 + day: 2024, 6 and
    // 10 give 20240610.
    EXPECT_EQ(CSettingsStore().GetNumber(QString::fromLatin1(kLastUpdateControlSetting)), 20240610u);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ControlParametersUiTest, ARefreshThatCannotRunIsReported)
{
    // Without the database the dates cannot be refreshed, while the document's own parameters can
    // still be stored.
    ASSERT_TRUE(QFile::remove(registerPath));
    bool reportedWhileOpen = false;
    const bool ok = RunParameters(2, "CParamControl", [&](QDialog* dialog) {
        RetypeEdit(dialog, 1030, U("Контроль"));
        Click(dialog, 1);
        // Compared as a whole list, so a second message would fail as well; it is noted before the
        // run returns.
        reportedWhileOpen = messages.Texts() == QStringList{U("Файл с данными реестра не найден")};
    });
    EXPECT_TRUE(reportedWhileOpen) << messages.Texts().join(U(" | ")).toStdString();
    // The parameters are in the document and its page is composed again.
    EXPECT_TRUE(ok);
    EXPECT_EQ(Section(doc, 0).text2, U("Контроль"));
}

} // namespace page_parameters_ui_test
