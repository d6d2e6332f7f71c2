// Program A's register page and register extract with their parameters, end
// to end on a first run: the register page opened from the register folder,
// "Установочные данные" changes its title, the page is composed again and
// "Реестр.adf" holds the change; an extract opened the same way gets the
// extract's parameters, its page shows its new title and "Реестр.adf" keeps
// the register page's.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "register/registertable.h"
#include "document/tervikdoc.h"
#include "programa/ui/mainframe.h"
#include "programa_ui/programtest.h"

namespace page_parameters_e2e_test {

QString U(const char* text) { return QString::fromUtf8(text); }

class PageParametersEndToEndTest : public ProgramATest {
protected:
    void SetUp() override
    {
        ProgramATest::SetUp();
        testenv::UseNewHome(QStringLiteral("paramshome"));
        SetRegisterDbPath(QString());
        ASSERT_TRUE(theApp.InitInstance({}));
    }
    void TearDown() override
    {
        ProgramATest::TearDown();
        SetRegisterDbPath(QString());
    }

    CMainFrame& Frame() { return *theApp.m_pMainWnd; }

    // Opens the file and waits until its page shows the text.
    CTervikView* OpenShowing(const QString& path, const QString& shown)
    {
        CTervikDoc* doc = theApp.OpenDocumentFile(path);
        EXPECT_NE(doc, nullptr) << uitest::S(path);
        if (!doc)
            return nullptr;
        CTervikView* view = nullptr;
        const bool composed = uitest::WaitUntil([&] {
            view = Frame().ActiveView();
            return view && view->GetDocument() == doc && view->HasPage() && view->GetBodyHtml().contains(shown);
        });
        EXPECT_TRUE(composed) << uitest::S(shown);
        return composed ? view : nullptr;
    }

    // "&Установочные данные" of the "&Данные" menu, clicked; `act` gets the
    // dialog that comes up.
    void RunSetupData(const std::function<void(QWidget*)>& act)
    {
        QAction* item = nullptr;
        for (QAction* menu : Frame().menuBar()->actions()) {
            if (menu->text() != U("&Данные") || !menu->menu())
                continue;
            for (QAction* action : menu->menu()->actions())
                if (action->text().startsWith(U("&Установочные данные")))
                    item = action;
        }
        ASSERT_NE(item, nullptr);
        Frame().UpdateCommandUI({item});
        ASSERT_TRUE(item->isEnabled());
        uitest::WithModal([&] { item->trigger(); }, act);
    }

    // Types a new title into edit 1030 and presses OK.
    static void RetitleAndAccept(QWidget* dialog, const QString& title)
    {
        auto* edit = uitest::Control<QLineEdit>(dialog, 1030);
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        uitest::TypeKeys(edit, title);
        uitest::Click(dialog, 1);
    }

    static QString StoredTitle(const QString& path)
    {
        CTervikDoc stored;
        EXPECT_TRUE(stored.LoadFile(path));
        const CRaz* section = stored.body.bodyTree.GetRaz(0);
        return section ? section->header.text2 : QString();
    }
};

TEST_F(PageParametersEndToEndTest, RegisterAndExtractParametersRecomposeTheirPages)
{
    const QString registerTemplate = g_dataFolders.GetRegisterTemplatePath(U("Реестр"));
    ASSERT_TRUE(QFile::exists(registerTemplate)) << uitest::S(registerTemplate);
    // An extract laid out as the register page, in the register folder.
    const QString extractPath = g_dataFolders.GetRegisterTemplatePath(U("Выписка из реестра"));
    QFile::remove(extractPath);
    ASSERT_TRUE(QFile::copy(registerTemplate, extractPath));

    CTervikView* registerView = OpenShowing(registerTemplate, U("РЕЕСТР ДОКУМЕНТОВ"));
    ASSERT_NE(registerView, nullptr);
    RunSetupData([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), U("CParVurnal"));
        RetitleAndAccept(dialog, U("РЕЕСТР ДОГОВОРОВ"));
    });
    EXPECT_TRUE(uitest::WaitUntil([&] { return registerView->GetBodyHtml().contains(U("РЕЕСТР ДОГОВОРОВ")); }));
    EXPECT_EQ(StoredTitle(registerTemplate), U("РЕЕСТР ДОГОВОРОВ"));

    CTervikView* extractView = OpenShowing(extractPath, U("РЕЕСТР ДОКУМЕНТОВ"));
    ASSERT_NE(extractView, nullptr);
    ASSERT_NE(extractView, registerView);
    RunSetupData([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), U("CParVurnal2"));
        RetitleAndAccept(dialog, U("ВЫПИСКА ЗА МАРТ"));
    });
    EXPECT_TRUE(uitest::WaitUntil([&] { return extractView->GetBodyHtml().contains(U("ВЫПИСКА ЗА МАРТ")); }));
    // The register template is still the register page's; the extract is not saved.
    EXPECT_EQ(StoredTitle(registerTemplate), U("РЕЕСТР ДОГОВОРОВ"));
    EXPECT_EQ(StoredTitle(extractPath), U("РЕЕСТР ДОКУМЕНТОВ"));
}

} // namespace page_parameters_e2e_test
