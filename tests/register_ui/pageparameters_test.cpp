// The parameter dialogs of the register page, the register extract and the
// control journal offscreen, opened as the view opens them and driven with
// real key presses and clicks: what OK leaves in the document and in
// "Реестр.adf", Cancel, the subtitle switch, the extract's refusal to write
// over the register template, the control journal's refresh.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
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
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled()) << id;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    uitest::TypeKeys(edit, text);
    EXPECT_EQ(edit->text(), text) << id;
}

// Types a day into a date picker as a user who reached it with Tab: its day
// field is selected, then the digits (a full field moves on to the next).
void TypeDate(QWidget* dialog, int id, const QDate& day)
{
    auto* date = Control<QDateEdit>(dialog, id);
    ASSERT_NE(date, nullptr);
    date->setFocus(Qt::TabFocusReason);
    date->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(date, day.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->date(), day) << id << " " << uitest::S(date->text());
}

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
        if (!widget->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << uitest::S(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << uitest::S(button->text());
        }
    }
}

class PageParametersUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerPath = reguitest::PrepareRegister();
        ASSERT_FALSE(registerPath.isEmpty());
        templatePath = g_dataFolders.registerFolder + U("Реестр.adf");
        CTervikDoc file;
        FillRegisterPage(file, U("Реестр "));
        ASSERT_TRUE(file.SaveFile(templatePath));
    }
    void TearDown() override
    {
        view.reset();
        SetRegisterDbPath(QString());
    }

    // The register page read from "Реестр.adf", or an extract of its own.
    void OpenRegisterPage()
    {
        ASSERT_TRUE(doc.SerializeFile(templatePath, 1, false));
        view = std::make_unique<CTervikView>(&doc);
    }
    void MakeExtract()
    {
        FillRegisterPage(doc, U("Выписка "));
        doc.SetTitle(U("Выписка из реестра"));
        view = std::make_unique<CTervikView>(&doc);
    }

    // Runs the view's parameters for `which` and hands the dialog to `act`;
    // the entry point's answer.
    bool RunParameters(int which, const char* expectedClass, const std::function<void(QDialog*)>& act)
    {
        bool answer = false;
        WithModal([&] { answer = RunRegisterPageParameters(*view, which); },
                  [&](QWidget* modal) {
                      auto* dialog = qobject_cast<QDialog*>(modal);
                      EXPECT_EQ(modal->objectName(), U(expectedClass));
                      EXPECT_NE(modal->parentWidget(), nullptr);
                      if (!dialog || modal->objectName() != U(expectedClass)) {
                          modal->close();
                          return;
                      }
                      act(dialog);
                  });
        return answer;
    }

    std::unique_ptr<CTervikDoc> ReadRegisterTemplate()
    {
        auto stored = std::make_unique<CTervikDoc>();
        EXPECT_TRUE(stored->LoadFile(templatePath));
        return stored;
    }

    QString registerPath;
    QString templatePath;
    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
    MessageRecorder messages;
};

TEST_F(PageParametersUiTest, RegisterParametersTypedAndClickedReachTheDocumentAndTheTemplate)
{
    OpenRegisterPage();
    const bool ok = RunParameters(0, "CParVurnal", [&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Параметры реестра"));
        EXPECT_EQ(EditText(dialog, 1030), U("РЕЕСТР ДОКУМЕНТОВ"));
        EXPECT_EQ(EditText(dialog, 843), U("Реестр 3"));
        EXPECT_TRUE(Control<QRadioButton>(dialog, 1133)->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(dialog, 1029)->isChecked());
        EXPECT_EQ(Control<QDateEdit>(dialog, 1104)->date(), QDate(2024, 1, 1));
        for (int hidden : {1032, 1033, 1142})
            EXPECT_FALSE(Control<QWidget>(dialog, hidden)->isVisible()) << hidden;
        // Column 3 is off: its caption is grey.
        EXPECT_FALSE(Control<QLineEdit>(dialog, 843)->isEnabled());
        ExpectCaptionsWhole(dialog);

        RetypeEdit(dialog, 1030, U("Реестр договоров"));
        RetypeEdit(dialog, 1031, U("за первый квартал"));
        TypeDate(dialog, 1104, QDate(2025, 1, 1));
        TypeDate(dialog, 1038, QDate(2025, 3, 31));
        // Clearing column 4 greys its caption; a caption typed first is kept.
        RetypeEdit(dialog, 844, U("Предмет"));
        QTest::mouseClick(Control<QCheckBox>(dialog, 1323), Qt::LeftButton);
        EXPECT_FALSE(Control<QLineEdit>(dialog, 844)->isEnabled());
        QTest::mouseClick(Control<QCheckBox>(dialog, 1322), Qt::LeftButton);
        EXPECT_TRUE(Control<QLineEdit>(dialog, 843)->isEnabled());
        QTest::mouseClick(Control<QRadioButton>(dialog, 1134), Qt::LeftButton);
        QTest::mouseClick(Control<QCheckBox>(dialog, 1029), Qt::LeftButton);
        Click(dialog, 1);
    });
    EXPECT_TRUE(ok);

    auto check = [](CTervikDoc& stored) {
        EXPECT_EQ(Section(stored, 0).text2, U("Реестр договоров"));
        EXPECT_EQ(Section(stored, 0).number, 0);
        EXPECT_EQ(Section(stored, 1).text2, U("за первый квартал"));
        const CPun& root = stored.body.settingsTree.header;
        EXPECT_EQ(root.real1, DayNumber(QDate(2025, 1, 1)));
        EXPECT_EQ(root.real2, DayNumber(QDate(2025, 3, 31), QTime(18, 30)));
        EXPECT_EQ(root.val1, 2);
        EXPECT_EQ(root.val2, 0);
        EXPECT_EQ(Column(stored, 3).flag, 1);
        EXPECT_EQ(Column(stored, 4).flag, 0);
        EXPECT_EQ(Column(stored, 4).text1, U("Предмет"));
    };
    {
        SCOPED_TRACE("document");
        check(doc);
    }
    {
        SCOPED_TRACE("Реестр.adf");
        check(*ReadRegisterTemplate());
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(PageParametersUiTest, CancelChangesNothing)
{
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
        const QByteArray before = BodyText(doc);
        const QByteArray file = testenv::ReadFileBytes(templatePath);
        const QDateTime creation = doc.creationTime;
        const bool ok = RunParameters(c.which, c.dialogClass, [&](QDialog* dialog) {
            RetypeEdit(dialog, 1030, U("Не сохранится"));
            Click(dialog, 2);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(BodyText(doc), before);
        EXPECT_EQ(Section(doc, 0).number, 3);
        EXPECT_EQ(doc.creationTime, creation);
        EXPECT_EQ(testenv::ReadFileBytes(templatePath), file);
        view.reset();
    }
}

TEST_F(PageParametersUiTest, TheExtractGetsItsOwnDialogWhateverIsAskedAndWritesOnlyCaptions)
{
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
            RetypeEdit(dialog, 844, U("Предмет № ") + QString::number(which));
            Click(dialog, 1);
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(Section(doc, 0).text2, U("Выписка по договорам"));
        EXPECT_EQ(Column(doc, 4).text1, U("Выписка 4"));
        // "Реестр.adf" is still the register page, with the new caption.
        std::unique_ptr<CTervikDoc> stored = ReadRegisterTemplate();
        EXPECT_EQ(Section(*stored, 0).text2, U("РЕЕСТР ДОКУМЕНТОВ"));
        EXPECT_EQ(Column(*stored, 4).text1, U("Предмет № ") + QString::number(which));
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
        EXPECT_EQ(subtitle->text(), U("формируется программой"));

        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_TRUE(subtitle->isEnabled());
        EXPECT_EQ(subtitle->text(), U("{ПЕРИОДЖУРНАЛА}"));
        RetypeEdit(dialog, 1033, U("по договорам поставки"));
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_FALSE(subtitle->isEnabled());
        EXPECT_EQ(subtitle->text(), U("формируется программой"));
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_EQ(subtitle->text(), U("по договорам поставки"));
        Click(dialog, 1);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Section(doc, 1).text2, U("по договорам поставки"));
    EXPECT_EQ(Section(doc, 1).number, 1);
}

TEST_F(PageParametersUiTest, ExtractWhoseRegisterTemplateWentAwayStaysOpen)
{
    MakeExtract();
    const QByteArray before = BodyText(doc);
    const bool ok = RunParameters(1, "CParVurnal2", [&](QDialog* dialog) {
        RetypeEdit(dialog, 1030, U("Не сохранится"));
        ASSERT_TRUE(QFile::remove(templatePath));
        Click(dialog, 1);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages.Texts(), QStringList{U("Файл с данными реестра не найден")});
        Click(dialog, 2);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(BodyText(doc), before);
    EXPECT_FALSE(QFile::exists(templatePath));
}

class ControlParametersUiTest : public PageParametersUiTest {
protected:
    void SetUp() override
    {
        PageParametersUiTest::SetUp();
        ASSERT_TRUE(EnsureRegisterTable());
        doc.documentKind = DocKindControl;
        SetStoredKind(doc.body, DocKindControl);
        for (const char* text : {"КОНТРОЛЬ ИСПОЛНЕНИЯ", "на сегодня"})
            doc.body.bodyTree.sections.Add()->header.text2 = U(text);
        doc.creationTime = QDateTime(QDate(2024, 6, 5), QTime(9, 0));
        view = std::make_unique<CTervikView>(&doc);
    }

    // A weekly record whose control date is Friday 14 June 2024; its BookID.
    qint64 AddWeeklyRecord()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(registerPath));
        EXPECT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + QuotedRegisterTable()
                                   + QStringLiteral(" (Number, KontragentID, Set_contr, Choice) VALUES (1, 0, ?, 2)"),
                               {DayNumber(QDate(2024, 6, 14))}));
        CDaoRecordset rs(&db);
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
        return DateFromOleDate(rs.GetFieldValue(0).toDouble()).value_or(QDate());
    }
};

TEST_F(ControlParametersUiTest, TypedParametersAreStoredAndTheControlDatesRefreshedForTheDay)
{
    const qint64 id = AddWeeklyRecord();
    const bool ok = RunParameters(2, "CParamControl", [&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Параметры контроля"));
        EXPECT_EQ(EditText(dialog, 1030), U("КОНТРОЛЬ ИСПОЛНЕНИЯ"));
        EXPECT_EQ(Control<QDateEdit>(dialog, 1036)->date(), QDate(2024, 6, 5));
        EXPECT_TRUE(Control<QRadioButton>(dialog, 1132)->isChecked());
        EXPECT_FALSE(Control<QWidget>(dialog, 1321)->isVisible());
        ExpectCaptionsWhole(dialog);
        RetypeEdit(dialog, 1030, U("Контроль договоров"));
        RetypeEdit(dialog, 1031, U("на понедельник"));
        TypeDate(dialog, 1036, QDate(2024, 6, 10));
        QTest::mouseClick(Control<QRadioButton>(dialog, 1134), Qt::LeftButton);
        Click(dialog, 1);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Section(doc, 0).text2, U("Контроль договоров"));
    EXPECT_EQ(Section(doc, 1).text2, U("на понедельник"));
    EXPECT_EQ(doc.body.settingsTree.header.val1, 2);
    EXPECT_EQ(doc.creationTime, QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    EXPECT_EQ(NextDate(id), QDate(2024, 6, 14));
    EXPECT_EQ(CSettingsStore().GetNumber(QString::fromLatin1(kLastUpdateControlSetting)), 20240610u);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ControlParametersUiTest, ARefreshThatCannotRunIsReported)
{
    ASSERT_TRUE(QFile::remove(registerPath));
    bool reportedWhileOpen = false;
    const bool ok = RunParameters(2, "CParamControl", [&](QDialog* dialog) {
        RetypeEdit(dialog, 1030, U("Контроль"));
        Click(dialog, 1);
        reportedWhileOpen = messages.Texts() == QStringList{U("Файл с данными реестра не найден")};
    });
    EXPECT_TRUE(reportedWhileOpen) << messages.Texts().join(U(" | ")).toStdString();
    // The parameters are in the document and its page is composed again.
    EXPECT_TRUE(ok);
    EXPECT_EQ(Section(doc, 0).text2, U("Контроль"));
}

} // namespace page_parameters_ui_test
