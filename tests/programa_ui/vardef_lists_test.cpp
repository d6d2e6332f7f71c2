// In program A the "..." beside a list variable's name opens the fragment
// lists, and the chosen list becomes the name, numbered over the pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "programa_ui/programtest.h"
#include "editor/listmanager.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "questions/ui/dlgvvod.h"
#include "questions/variabledefinition.h"
#include "document/appstate.h"
#include "programa/ui/tervikapp.h"

namespace vardef_lists_test {

// Checks that a list chosen in the fragment lists dialog comes back as a variable name that is
// still free. The test starts the program, stores a list named "город", and gives the variable
// dialog a page that already has a variable of that name. The nested modal picks the list, and
// closing both dialogs with button 1 leaves the numbered name in the dialog's fields.
class VardefListsTest : public ProgramATest {};

TEST_F(VardefListsTest, NameButtonOfAListOpensTheFragmentLists)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    QDir().mkpath(g_dataFolders.fragmentsFolder);
    {
        // The model is destroyed at the end of this block, before the dialog opens, so the dialog
        // has to find the list by its own means.
        CListManagerModel lists;
        ASSERT_TRUE(lists.CreateList(QStringLiteral("город")));
    }
    CShell pages;
    CRaz* page = pages.sections.Add();
    CPar* existing = page->paragraphs.Add();
    existing->header.kind = 2;
    // This variable already takes the plain name, which forces a number: "город" is in use, so the
    // choice becomes "город1".
    existing->header.text1 = QStringLiteral("город");

    CDlgVvod dialog(QString(), QString(), QString(), QString(), 2, 1, QString(), 1, 0, &pages, nullptr);
    dialog.show();
    uitest::WithModal([&] { uitest::Click(&dialog, vardef::kNameMore); },
                      [&](QWidget* modal) {
                          EXPECT_EQ(modal->windowTitle(), QStringLiteral("Списки фрагментов"));
                          auto* lists = uitest::Control<QListWidget>(modal, 1164);
                          const auto found = lists->findItems(QStringLiteral("город"), Qt::MatchExactly);
                          ASSERT_EQ(found.size(), 1);
                          lists->setCurrentItem(found.first());
                          uitest::Click(modal, 1);
                      });
    EXPECT_EQ(uitest::Control<QLineEdit>(&dialog, vardef::kNameEdit)->text(), QStringLiteral("город1"));
    uitest::Click(&dialog, 1);
    EXPECT_EQ(dialog.name, QStringLiteral("город1"));
    EXPECT_EQ(dialog.type, 2);
    // Choosing and confirming must go through without a single message to the user.
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace vardef_lists_test
