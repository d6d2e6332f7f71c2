// Program B's quick styles as a user meets them (offscreen): a pick in the
// ribbon's gallery 319 restyles the open template and recomposes its page,
// "Изменить стиль" (1147) opens the style editor on the style applied last
// and keeps an edit in "stylesgallery.dat", and a number that the document's
// style list does not hold changes nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include "common/uitest.h"
#include "editor/styletable.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "programb/commandids_b.h"
#include "programb/ui/quickstylehost.h"
#include "programb/ui/ribbonbar.h"
#include "programb_ui/pageroundtrip.h"
#include "programb_ui/programbtest.h"

namespace {

using uitest::S;
using uitest::WaitUntil;

class QuickStylesB : public ProgramBTest {
protected:
    // Program B started on a template whose own section (the last) is Arial 10.
    bool StartOnTemplate()
    {
        if (!progb::theApp.InitInstance({MakeTemplate(QStringLiteral("Стили.adf"))}))
            return false;
        return PageShows(QStringLiteral("Тверь"));
    }
    const CPun& Section()
    {
        const auto& sections = Frame().ActiveDocument()->body.bodyTree.sections;
        return sections[sections.GetSize() - 1].header;
    }

    // A click on a quick-styles item of the in-ribbon gallery.
    void ClickQuickStyle(int item)
    {
        QListView* gallery = Frame().RibbonBar()->QuickStylesGallery();
        ASSERT_NE(gallery, nullptr);
        ASSERT_TRUE(gallery->isVisible());
        const QModelIndex index = gallery->model()->index(item, 0);
        gallery->scrollTo(index);
        const QRect rect = gallery->visualRect(index);
        ASSERT_TRUE(gallery->viewport()->rect().contains(rect.center())) << item;
        QTest::mouseClick(gallery->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    QToolButton* ChangeStyleButton()
    {
        auto* button = Frame().RibbonBar()->findChild<QToolButton*>(QStringLiteral("id1147"));
        EXPECT_NE(button, nullptr);
        return button;
    }

    // Clicks "Изменить стиль"; `act` gets the style editor (dialog 167) and ends it.
    void ChangeStyle(const std::function<void(QWidget*)>& act)
    {
        QToolButton* button = ChangeStyleButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        uitest::WithModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                          [&](QWidget* dialog) {
                              EXPECT_EQ(dialog->objectName(), QStringLiteral("id167"));
                              EXPECT_EQ(dialog->parentWidget(), &Frame());
                              act(dialog);
                          });
    }
    static QString SizeShown(QWidget* dialog)
    {
        auto* size = uitest::Control<QLineEdit>(dialog, 1213);
        return size ? size->text() : QString();
    }
};

TEST_F(QuickStylesB, APickInTheGalleryRestylesTheTemplateAndRecomposesItsPage)
{
    ASSERT_TRUE(StartOnTemplate());
    progb::CMainFrame& frame = Frame();
    CTervikDoc* doc = frame.ActiveDocument();
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    ASSERT_FALSE(View()->GetBodyHtml().contains(QStringLiteral("Courier New")));

    // Item 11 is "Моноширинный": Courier New 10, left-aligned.
    ClickQuickStyle(11);
    EXPECT_EQ(Section().text3, QStringLiteral("Courier New"));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1) << "closing writes the restyled template back";
    EXPECT_EQ(frame.QuickStyleHost().QuickStyles().m_nCurrentStyle, 11);
    EXPECT_TRUE(WaitUntil([&] { return View()->GetBodyHtml().contains(QStringLiteral("Courier New")); }))
        << S(View()->GetBodyHtml().left(400));
    EXPECT_TRUE(View()->GetBodyHtml().contains(QStringLiteral("Тверь")));

    // The gallery shows the pick checked from the next update on.
    frame.UpdateCommandUI();
    EXPECT_EQ(frame.RibbonBar()->CheckedQuickStyle(), 11);
    EXPECT_TRUE(frame.Action(Cmd(CommandIdB::QuickStyles))->isEnabled());

    // Another pick replaces the face again.
    ClickQuickStyle(4); // "Рубленый": Arial 11
    EXPECT_EQ(Section().text3, QStringLiteral("Arial"));
    EXPECT_TRUE(WaitUntil([&] { return !View()->GetBodyHtml().contains(QStringLiteral("Courier New")); }));
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('\n')));
}

// The update of "Изменить стиль" with a document open names the button and
// its group.
TEST_F(QuickStylesB, TheChangeStyleUpdateNamesItsGroup)
{
    ASSERT_TRUE(StartOnTemplate());
    progb::CRibbonBar* ribbon = Frame().RibbonBar();
    ASSERT_TRUE(ribbon->SetGroupCaptionOf(1147, QStringLiteral("&Оформление")));
    EXPECT_EQ(ribbon->GroupCaptionOf(1147), QStringLiteral("Оформление"));
    Frame().UpdateCommandUI();
    EXPECT_EQ(ribbon->GroupCaptionOf(1147), QStringLiteral("Стили"));
    EXPECT_EQ(ChangeStyleButton()->text(), QStringLiteral("Изменить стиль"));
}

TEST_F(QuickStylesB, ChangeStyleOpensTheEditorOnTheStyleAppliedLastAndKeepsAnEdit)
{
    ASSERT_TRUE(StartOnTemplate());
    CTervikDoc* doc = Frame().ActiveDocument();

    // Before any pick the editor opens on style 0 ("Обычный", 12 pt); Cancel changes nothing.
    ChangeStyle([](QWidget* dialog) {
        EXPECT_EQ(SizeShown(dialog), QStringLiteral("12"));
        uitest::Click(dialog, 2);
    });
    EXPECT_EQ(Section().text3, QStringLiteral("Arial"));
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    ASSERT_TRUE(pagetest::WaitForEarlierChanges(*View()));
    EXPECT_TRUE(View()->GetBodyHtml().contains(QStringLiteral("font-family:Arial")));

    // After a pick it opens on the picked style; OK with another face applies
    // the edited style and recomposes the page.
    ClickQuickStyle(11);
    EXPECT_TRUE(WaitUntil([&] { return View()->GetBodyHtml().contains(QStringLiteral("Courier New")); }));
    doc->m_bEditBufferChanged = 0;
    ChangeStyle([](QWidget* dialog) {
        EXPECT_EQ(SizeShown(dialog), QStringLiteral("10"));
        auto* face = uitest::Control<QComboBox>(dialog, 1128);
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->lineEdit(), nullptr);
        face->lineEdit()->selectAll();
        QTest::keyClicks(face->lineEdit(), QStringLiteral("DejaVu Sans Mono"));
        uitest::Click(dialog, 1);
    });
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    EXPECT_EQ(Section().text3, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(WaitUntil([&] { return View()->GetBodyHtml().contains(QStringLiteral("DejaVu Sans Mono")); }))
        << S(View()->GetBodyHtml().left(400));

    // The edited style outlives the program: the table goes back to its file
    // when the main window goes.
    const QString file = g_dataFolders.GetStylesFilePath();
    progb::theApp.ExitInstance();
    StyleTableSet stored;
    ASSERT_EQ(stored.Load(file, false), StyleFileState::Loaded);
    ASSERT_EQ(stored.Count(0), 16);
    EXPECT_EQ(stored.GetStyle(0, 11).items.GetAt(kStyleFormatItem)->text3, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(stored.GetStyle(0, 0).items.GetAt(kStyleFormatItem)->text3, QStringLiteral("Times New Roman"));
}

TEST_F(QuickStylesB, AStyleNumberOutsideTheListChangesNothing)
{
    ASSERT_TRUE(StartOnTemplate());
    progb::CMainFrame& frame = Frame();
    CTervikDoc* doc = frame.ActiveDocument();
    // A style file whose template list holds only three styles.
    StyleTable& list = frame.QuickStyleHost().StyleTables().tables[0];
    while (list.GetSize() > 3)
        list.RemoveAt(list.GetSize() - 1);

    ClickQuickStyle(11);
    EXPECT_EQ(Section().text3, QStringLiteral("Arial"));
    EXPECT_EQ(Section().val0, 10);
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    EXPECT_EQ(frame.QuickStyleHost().QuickStyles().m_nCurrentStyle, 0);
    ASSERT_TRUE(pagetest::WaitForEarlierChanges(*View()));
    EXPECT_FALSE(View()->GetBodyHtml().contains(QStringLiteral("Courier New")));
    // The pick itself is remembered and shown checked.
    frame.UpdateCommandUI();
    EXPECT_EQ(frame.RibbonBar()->CheckedQuickStyle(), 11);

    // "Изменить стиль" still edits style 0, the one applied last.
    ChangeStyle([](QWidget* dialog) {
        EXPECT_EQ(SizeShown(dialog), QStringLiteral("12"));
        uitest::Click(dialog, 2);
    });
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);

    // A style within the list still applies.
    ClickQuickStyle(2); // "Мелкий": Times New Roman 10
    EXPECT_EQ(Section().text3, QStringLiteral("Times New Roman"));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
}

} // namespace

// Another set of data folders brings its own "stylesgallery.dat": the main
// window's style table is read again from the new database folder, and back
// from the first one when the local set is chosen again.
TEST_F(QuickStylesB, ChangingTheDataFoldersReadsTheNewFoldersStyleTable)
{
    ASSERT_TRUE(StartOnTemplate());
    progb::CMainFrame& frame = Frame();
    ASSERT_EQ(frame.QuickStyleHost().StyleTables().Count(0), 16);

    // A network set whose database folder holds a table of three template styles.
    StyleTableSet three;
    ASSERT_EQ(three.Load(g_dataFolders.GetStylesFilePath(), false), StyleFileState::Loaded);
    while (three.tables[0].GetSize() > 3)
        three.tables[0].RemoveAt(three.tables[0].GetSize() - 1);
    const QString networkDb = testenv::MakeTempFolder(QStringLiteral("netdb"));
    ASSERT_TRUE(three.Store(networkDb + QStringLiteral("stylesgallery.dat")));
    g_dataFolders.networkWorkspaceFolder = g_dataFolders.localWorkspaceFolder;
    g_dataFolders.networkTemplatesFolder = g_dataFolders.localTemplatesFolder;
    g_dataFolders.networkRegisterFolder = g_dataFolders.localRegisterFolder;
    g_dataFolders.networkFragmentsFolder = g_dataFolders.localFragmentsFolder;
    g_dataFolders.networkPicturesFolder = g_dataFolders.localPicturesFolder;
    g_dataFolders.networkLibraryName = g_dataFolders.localLibraryName;
    g_dataFolders.networkDbFolder = networkDb;

    g_dataFolders.SelectSource(2);
    EXPECT_EQ(frame.QuickStyleHost().StyleTables().Count(0), 3);
    // A pick beyond the new table changes nothing.
    ClickQuickStyle(11);
    EXPECT_EQ(Section().text3, QStringLiteral("Arial"));

    g_dataFolders.SelectSource(1);
    EXPECT_EQ(frame.QuickStyleHost().StyleTables().Count(0), 16);
    EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QLatin1Char('\n')));
}
