// The page set-up and header/footer dialogs, driven by key presses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "common/uitest.h"
#include "editor/installedfonts.h"
#include "editor/ui/dlgheaderfooter.h"
#include "editor/ui/fontfacecombo.h"
#include "editor/ui/newpagesetup.h"
#include "model/body.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "document/tervikdoc.h"

namespace {

using uitest::Control;

// Enters the text as a user does, with focus, Ctrl+A and keys, so that whatever the dialog does on
// typing happens here too. An empty text needs its own branch: keyClicks sends no key for an empty
// string, and the selected old text would stay in the field.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// One dialog is driven from opening to OK, so each part starts from the sizes that the part before
// it left in the fields. The document keeps its 297 × 420 page until the last Return is accepted.
TEST(PageSetupDialogTest, TypingMatchesPaperAndOrientation)
{
    SetCurrentProgram(ProgramId::A);
    CTervikDoc doc;
    doc.body.InitNewTemplate(3);
    CPun& page = doc.body.settingsTree.GetRaz(0)->header;
    // real1 holds the page's width and val0 its height. They are set before the dialog is built
    // because the first expectations check what it shows on opening.
    page.real1 = 297;
    page.val0 = 420;
    CNewPageSetup dialog(doc);
    dialog.show();
    auto* paper = Control<QComboBox>(&dialog, 1128);
    auto* width = Control<QLineEdit>(&dialog, 1020);
    auto* height = Control<QLineEdit>(&dialog, 1019);
    auto* portrait = Control<QRadioButton>(&dialog, 1017);
    auto* landscape = Control<QRadioButton>(&dialog, 1018);
    EXPECT_EQ(paper->currentText(), QStringLiteral(" A3 (297x420mm)"));
    EXPECT_TRUE(portrait->isChecked());

    // Each row changes one side and builds on the row before: 420 × 420, 420 × 297, 200 × 297, 200
    // × 200. Landscape is expected unless the height is the greater side, so equal sides count as
    // landscape, and A3 is recognised lying on its side as well.
    struct Step {
        QLineEdit* edit;
        const char* text;
        const char* paper;
        bool landscape;
    } const steps[] = {
        {width, "420", " Другой размер", true}, // equal sides
        {height, "297", " A3 (297x420mm)", true},
        {width, "200", " Другой размер", false},
        {height, "200", " Другой размер", true},
    };
    for (const Step& s : steps) {
        Retype(s.edit, QString::fromLatin1(s.text));
        EXPECT_EQ(paper->currentText(), QString::fromUtf8(s.paper)) << s.text;
        EXPECT_EQ(landscape->isChecked(), s.landscape) << s.text;
    }
    // Portrait clicked with 297 × 210: exchanged; clicked again: nothing changes.
    Retype(width, QStringLiteral("297"));
    // The loop left 200 × 200. With 297 and then 210 typed, the width is the greater side, so the
    // dialog is in landscape when Portrait is pressed.
    Retype(height, QStringLiteral("210"));
    portrait->setFocus();
    QTest::keyClick(portrait, Qt::Key_Space);
    EXPECT_EQ(width->text(), QStringLiteral("210"));
    EXPECT_EQ(height->text(), QStringLiteral("297"));
    // The sides are exchanged only when they disagree with the button: 210 × 297 is upright
    // already, and a second exchange would bring 297 back into the width.
    QTest::keyClick(portrait, Qt::Key_Space);
    EXPECT_EQ(width->text(), QStringLiteral("210"));

    // A picked paper keeps the page's stored orientation (portrait here).
    paper->setFocus();
    // Emitting the signal does not move the combo's current entry, so the paper name expected
    // below has to come from the dialog's own handling. The stored page is still 297 × 420,
    // upright, hence 148 goes to the width and 210 to the height.
    paper->activated(9);
    EXPECT_EQ(width->text(), QStringLiteral("148"));
    EXPECT_EQ(height->text(), QStringLiteral("210"));
    EXPECT_EQ(paper->currentText(), QStringLiteral(" A5 (148x210mm)"));

    // A size that only starts with a number («210abc») matches no paper and
    // is refused at OK with the field named: the dialog stays open on it and
    // nothing is stored. So is a margin past what the page keeps.
    struct Bad {
        QLineEdit* edit;
        const char* text;
        const char* field;
    } const bad[] = {
        {width, "210abc", "Ширина: «210abc»"},
        {Control<QLineEdit>(&dialog, 1021), "70000", "Верхнее поле: «70000»"},
    };
    for (const Bad& b : bad) {
        // The accepted text is put back at the end of the round; otherwise the bad width would
        // still be there when the margin's row expects its own field to be named.
        const QString kept = b.edit->text();
        // A new recorder for each row, so that the count of one below covers this row's Return
        // alone.
        MessageRecorder messages;
        Retype(b.edit, QString::fromUtf8(b.text));
        if (b.edit == width) {
            EXPECT_EQ(paper->currentText(), QStringLiteral(" Другой размер"));
        }
        QTest::keyClick(b.edit, Qt::Key_Return);
        ASSERT_EQ(messages.Texts().size(), 1) << b.text;
        EXPECT_TRUE(messages.Texts().at(0).startsWith(QString::fromUtf8(b.field))) << messages.Texts().at(0).toStdString();
        EXPECT_TRUE(dialog.isVisible());
        // Focus can be observed only in an active window, so the check is waived where the
        // platform did not activate the dialog.
        EXPECT_TRUE(b.edit->hasFocus() || !dialog.isActiveWindow()) << b.text;
        // The fields show 148 × 210 by now, but the model still has the size from the start: one
        // refused field keeps all the others from being stored as well.
        EXPECT_EQ(page.real1, 297.0);
        EXPECT_EQ(page.val0, 420);
        Retype(b.edit, kept);
    }

    // OK with an empty margin stores 19.
    Retype(Control<QLineEdit>(&dialog, 1021), QString());
    QTest::keyClick(Control<QLineEdit>(&dialog, 1021), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Changed());
    // The width of the A5 picked earlier arrives together with the margin, so this one OK stores
    // the whole dialog.
    EXPECT_EQ(page.real1, 148.0);
    EXPECT_EQ(page.val4, 19);
}

// Here paragraphs[0] feeds the header's controls and paragraphs[1] the footer's. The model is
// filled before the dialog opens and read again after it has closed.
TEST(HeaderFooterDialogTest, LinesChecksAndFaces)
{
    SetCurrentProgram(ProgramId::A);
    // The list of fonts is global. It is replaced by three known names, deliberately out of
    // alphabetical order, and put back at the end so that other tests see the real one.
    const QStringList saved = g_installedFonts;
    g_installedFonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Liberation Serif")};
    CTervikDoc doc;
    doc.body.InitNewTemplate(3);
    CRaz& setup = *doc.body.settingsTree.GetRaz(0);
    // One face differs from an installed name only in case, the other is not installed at all. The
    // first is shown and stored as «Arial», the second is kept as it was written.
    setup.paragraphs[0].header.text3 = QStringLiteral("arial");
    setup.paragraphs[1].header.text3 = QStringLiteral("Нет Такого");
    setup.paragraphs[1].header.flag = 1;
    setup.paragraphs[1].header.text1 = QStringLiteral("первая");
    MessageRecorder messages;
    {
        DlgHeaderFooter dialog(doc);
        dialog.show();
        auto* headerFont = Control<CFontFaceCombo>(&dialog, 1025);
        EXPECT_EQ(headerFont->currentText(), QStringLiteral("Arial"));
        EXPECT_EQ(Control<CFontFaceCombo>(&dialog, 1038)->currentText(), QStringLiteral("Нет Такого"));
        // the list is sorted
        EXPECT_EQ(headerFont->itemText(0), QStringLiteral("Arial"));

        auto* first = Control<QCheckBox>(&dialog, 1321);
        EXPECT_TRUE(first->isChecked());
        EXPECT_TRUE(Control<QLineEdit>(&dialog, 1032)->isEnabled());
        EXPECT_FALSE(Control<QLineEdit>(&dialog, 1035)->isEnabled());
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Space);
        // Unchecking disables the three line fields but does not empty them: the text is still
        // shown, and after OK it is still stored with flag 0.
        for (int id = 1032; id <= 1034; ++id)
            EXPECT_FALSE(Control<QLineEdit>(&dialog, id)->isEnabled()) << id;
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1032)->text(), QStringLiteral("первая"));

        // An offset of 150 is refused: the message, the dialog stays, nothing stored.
        auto* offset = Control<QLineEdit>(&dialog, 1251);
        Retype(offset, QStringLiteral("150"));
        QTest::keyClick(offset, Qt::Key_Return);
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("«Отступ сверху»: «150» не подходит: оно должно быть от 0 до 100.")});
        EXPECT_TRUE(dialog.isVisible());
        // The box was unchecked before this Return, yet the stored flag is still 1, so the offset
        // is checked before anything is written.
        EXPECT_EQ(setup.paragraphs[1].header.flag, 1);

        // The offset is whole millimetres: «12.7» is refused, never read as 12.
        messages.Clear();
        Retype(offset, QStringLiteral("12.7"));
        QTest::keyClick(offset, Qt::Key_Return);
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("«Отступ сверху»: «12.7» не подходит: здесь нужно "
                                                               "целое число, без дробной части.")});
        EXPECT_TRUE(dialog.isVisible());

        // The same dialog takes a good value after two refusals, and only then does the unchecked
        // box reach the document.
        Retype(offset, QStringLiteral("12"));
        QTest::keyClick(offset, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(setup.paragraphs[0].header.val4, 12);
    EXPECT_EQ(setup.paragraphs[0].header.text3, QStringLiteral("Arial"));
    EXPECT_EQ(setup.paragraphs[1].header.text3, QStringLiteral("Нет Такого"));
    EXPECT_EQ(setup.paragraphs[1].header.flag, 0);
    EXPECT_EQ(setup.paragraphs[1].header.text1, QStringLiteral("первая"));
    g_installedFonts = saved;
}

// The arrows beside the sizes and offsets take the bounds OK takes and name
// the field as OK does: whose size it is, the header's or the footer's.
TEST(HeaderFooterDialogTest, ArrowsTakeTheFieldsBoundsAndName)
{
    SetCurrentProgram(ProgramId::A);
    CTervikDoc doc;
    doc.body.InitNewTemplate(3);
    MessageRecorder messages;
    DlgHeaderFooter dialog(doc);
    dialog.show();
    // At a bound the arrow leaves the value alone without a message (65535 up, 0 down, 100 up). A
    // value already outside is refused and left as typed, even when the arrow points back towards
    // the range, as with 150 down.
    const struct {
        int edit;
        int upDown;
        const char* typed;
        const char* arrow;
        const char* shown;
        const char* refusal; // null: taken
    } cases[] = {
        {1028, 1168, "65535", "up", "65535", nullptr},
        {1028, 1168, "0", "down", "0", nullptr},
        {1028, 1168, "12", "up", "13", nullptr},
        {1028, 1168, "70000", "up", "70000",
         "«Размер шрифта верхнего колонтитула»: «70000» не подходит: оно должно быть от 0 до 65535."},
        {1039, 1170, "-1", "up", "-1",
         "«Размер шрифта нижнего колонтитула»: «-1» не подходит: оно должно быть от 0 до 65535."},
        {1251, 1169, "100", "up", "100", nullptr},
        {1251, 1169, "150", "down", "150", "«Отступ сверху»: «150» не подходит: оно должно быть от 0 до 100."},
        {1252, 1171, "7y", "up", "7y", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        auto* edit = Control<QLineEdit>(&dialog, c.edit);
        edit->setText(QString::fromUtf8(c.typed));
        auto* upDown = Control<QWidget>(&dialog, c.upDown);
        // findChildren lists the buttons in the order of the children, the up arrow first. value()
        // gives null for an index that is missing, which the next line turns into a failure
        // instead of a crash.
        QToolButton* arrow = upDown->findChildren<QToolButton*>().value(QLatin1String(c.arrow) == "up" ? 0 : 1);
        ASSERT_NE(arrow, nullptr);
        QTest::mouseClick(arrow, Qt::LeftButton);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        if (c.refusal) {
            EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(c.refusal)});
        } else if (QString::fromUtf8(c.typed) == QLatin1String("7y")) {
            // The «7y» row has no refusal in the table although a message is expected; only the
            // start of that message is compared, with the field's name and the typed text.
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().front().startsWith(QStringLiteral("«Отступ снизу»: «7y» не подходит")))
                << messages.Texts().front().toStdString();
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty());
        }
    }
    // Both sizes are «Размер» in their groups, and say whose they are.
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1028)->accessibleName(), QStringLiteral("Размер шрифта верхнего колонтитула"));
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1039)->accessibleName(), QStringLiteral("Размер шрифта нижнего колонтитула"));
}

} // namespace
