// The chooser "Словари": the installed dictionaries by name, boxes ticked
// and cleared with the space key, the two fields, and OK storing the codes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "platform/settingsstore.h"
#include "programb/ui/treelang.h"

namespace spell_chooser_test {

using uitest::Control;

QString MakeDictionaryFolder()
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("chooser"));
    for (const char* file : {"ru_RU.dic", "ru_RU.aff", "en_US.dic", "de_DE.dic", "xx_YY.dic"})
        EXPECT_TRUE(testenv::WriteFileBytes(folder + QString::fromUtf8(file), QByteArray("1\nx\n")));
    return folder;
}

// Names in row order. The tests address rows by index, so the order matters as much as the set.
QStringList Names(QTreeWidget* tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

// Entry i belongs to entry i of Names, so the two lists can be read side by side.
QList<bool> Ticks(QTreeWidget* tree)
{
    QList<bool> ticks;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ticks << (tree->topLevelItem(i)->checkState(0) == Qt::Checked);
    return ticks;
}

TEST(SpellChooser, BoxesTickedWithTheSpaceKey)
{
    QWidget owner;
    owner.show();
    // The chooser takes these as its starting languages and writes the new codes back into them on
    // OK.
    QString first = QStringLiteral("ru_RU"), second = QStringLiteral("en_US");
    CTreeLang chooser(first, second, MakeDictionaryFolder(), &owner);
    chooser.show();
    QTreeWidget* tree = Control<QTreeWidget>(&chooser, 1002);
    ASSERT_NE(tree, nullptr);
    QLineEdit* field1 = Control<QLineEdit>(&chooser, 1074);
    QLineEdit* field2 = Control<QLineEdit>(&chooser, 1075);
    // Rows are ordered by the name shown: Latin xx_YY first, then the Cyrillic names. A code
    // without a known name is shown as it is. Rows 0 to 3 are thus xx_YY, English, German,
    // Russian.
    EXPECT_EQ(Names(tree), (QStringList{QStringLiteral("xx_YY"), QStringLiteral("Английский (США)"),
                                        QStringLiteral("Немецкий"), QStringLiteral("Русский")}));
    EXPECT_EQ(Ticks(tree), (QList<bool>{false, true, false, true}));
    EXPECT_EQ(field1->text(), QStringLiteral("Русский"));
    EXPECT_EQ(field2->text(), QStringLiteral("Английский (США)"));

    // A third box ticked replaces the second.
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(2));
    // Making a row current does not tick it; the space key toggles the box of the current row.
    QTest::keyClick(tree, Qt::Key_Space);
    // German takes the second place from English, whose box is cleared, so no more than two stay
    // ticked.
    EXPECT_EQ(Ticks(tree), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(field1->text(), QStringLiteral("Русский"));
    EXPECT_EQ(field2->text(), QStringLiteral("Немецкий"));

    // Clearing the first moves the second up.
    QTest::keyClick(tree, Qt::Key_Down);
    // Down moved from German in row 2 to Russian in row 3, the first language, so the space clears
    // that one.
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(Ticks(tree), (QList<bool>{false, false, true, false}));
    EXPECT_EQ(field1->text(), QStringLiteral("Немецкий"));
    EXPECT_EQ(field2->text(), QString());

    // The first box ticked becomes the second.
    QTest::keyClick(tree, Qt::Key_Home);
    // Home goes to row 0, xx_YY. German already holds the first place, so the new tick fills the
    // empty second.
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(Ticks(tree), (QList<bool>{true, false, true, false}));
    EXPECT_EQ(field2->text(), QStringLiteral("xx_YY"));

    uitest::Click(&chooser, 1);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    // Codes come back, not display names: German, moved up from second place, and xx_YY, ticked
    // last.
    EXPECT_EQ(first, QStringLiteral("de_DE"));
    EXPECT_EQ(second, QStringLiteral("xx_YY"));
    // A store created after OK reads what the chooser saved.
    CSettingsStore store;
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang1")), QStringLiteral("de_DE"));
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang2")), QStringLiteral("xx_YY"));
}

TEST(SpellChooser, CancelChangesNothingAndEmptyTicksStoreEmptyCodes)
{
    QWidget owner;
    owner.show();
    const QString folder = MakeDictionaryFolder();
    QString first = QStringLiteral("ru_RU"), second = QStringLiteral("en_US");
    {
        CTreeLang chooser(first, second, folder, &owner);
        chooser.show();
        QTreeWidget* tree = Control<QTreeWidget>(&chooser, 1002);
        tree->setFocus();
        // The same tick on German that replaced English in the test above; here it is followed by
        // Cancel.
        tree->setCurrentItem(tree->topLevelItem(2));
        QTest::keyClick(tree, Qt::Key_Space);
        uitest::Click(&chooser, 2);
        EXPECT_EQ(chooser.result(), QDialog::Rejected);
    }
    // Both variables keep their codes although the boxes had changed on screen.
    EXPECT_EQ(first, QStringLiteral("ru_RU"));
    EXPECT_EQ(second, QStringLiteral("en_US"));

    CTreeLang chooser(first, second, folder, &owner);
    chooser.show();
    QTreeWidget* tree = Control<QTreeWidget>(&chooser, 1002);
    tree->setFocus();
    // English and Russian, the two rows ticked at the start, so each space clears a box.
    for (int row : {1, 3}) {
        tree->setCurrentItem(tree->topLevelItem(row));
        QTest::keyClick(tree, Qt::Key_Space);
    }
    EXPECT_EQ(Ticks(tree), (QList<bool>{false, false, false, false}));
    uitest::Click(&chooser, 1);
    // OK with no box ticked is accepted and empties both codes. QString() compares equal to any
    // empty string.
    EXPECT_EQ(first, QString());
    EXPECT_EQ(second, QString());
    CSettingsStore store;
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang1")), QString());
    EXPECT_EQ(store.GetString(QStringLiteral("spelllang2")), QString());
}

} // namespace spell_chooser_test
