// Program B's binder page over a binder of thousands of records, opened in
// the main window: the window answers while the table is being built (the
// builder is held until the test's queued call has run), the engine gets
// byte for byte the page that composing gives, and the cells' links reach
// the binder's record and filed text.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QMetaObject>
#include <QSignalSpy>
#include <QVariantList>
#include <memory>

#include "common/printqstring.h"
#include "htmlview/viewmodes.h"
#include "library/bindertables.h"
#include "library/libraryhost.h"
#include "library/libraryoperations.h"
#include "library/librarytree.h"
#include "document/appstate.h"
#include "platform/recordset.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "programbtest.h"
#include "htmlview_ui/pagewindowtest.h"

namespace binder_window_test {

using pagewindowtest::CTableGate;

QString U(const char* text) { return QString::fromUtf8(text); }

constexpr int kRecords = 3000;

class BinderWindowB : public ProgramBTest {
protected:
    // The binder "Договоры" with `count` records dated over this year (the
    // page's period), its page showing the number, the date and six fields.
    void MakeBinder(int count)
    {
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        const QString dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        ASSERT_TRUE(CreateBinderTable(binder));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        ASSERT_TRUE(db.BeginImmediate());
        const QString insert = QStringLiteral("INSERT INTO ") + db.QuotedTable(binder) +
                               QStringLiteral(" (BookID, Number, NumberS, Date, Body, f1, f2, f3, f4, f5, f6)"
                                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QDate first(QDate::currentDate().year(), 1, 1);
        for (int id = 1; id <= count; ++id) {
            const QVariantList values{
                id,
                id,
                QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')),
                OleDateFromDate(first.addDays(id % 300)).value_or(0),
                U("<DIV>Текст документа %1</DIV>").arg(id),
                U("Договор поставки № %1 ¶").arg(id),
                U("ООО \"Ромашка %1\" ‡ <Юг>").arg(id % 97),
                U("Поставка труб, партия %1").arg(id),
                U("%1 руб.").arg(1000 + id * 37),
                U("Иванов И. И."),
                U("в архиве & в работе"),
            };
            ASSERT_TRUE(db.Execute(insert, values));
        }
        ASSERT_TRUE(db.Commit());

        pagePath = g_dataFolders.GetRegisterTemplatePath(binder);
        CTervikDoc doc;
        ASSERT_TRUE(doc.CreateTemplateFile(DocKindRegister, pagePath));
        doc.body.dialogTree.sections.RemoveAll();
        CRaz& columns = *doc.body.dialogTree.sections.Add();
        for (int k = 0; k < 30; ++k) {
            CPun& column = columns.paragraphs.Add()->header;
            column.text1 = QStringLiteral("Графа %1").arg(k);
            column.flag = k < 8 ? 1 : 0;
        }
        doc.documentKind = DocKindRegister;
        doc.body.settingsTree.header.kind = DocKindRegister;
        ASSERT_TRUE(doc.SaveFile(pagePath));
    }

    const QString binder = U("Договоры");
    QString pagePath;
};

TEST_F(BinderWindowB, AnswersWhileTheTableIsBuiltAndShowsTheComposedPage)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    MakeBinder(kRecords);
    CTableGate gate;

    ASSERT_TRUE(progb::theApp.OpenDocumentFile(pagePath));
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->GetTitle() == binder; }));
    CTervikView* view = View();
    QSignalSpy complete(view, &CTervikView::documentComplete);
    ASSERT_TRUE(uitest::WaitUntil([&] { return gate.Asked() > 0; }));
    EXPECT_FALSE(gate.AskedOnInterfaceThread());
    EXPECT_TRUE(view->IsPageStreaming());

    // The event loop runs a queued call while the builder is held.
    bool ran = false;
    bool whileBuilding = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; whileBuilding = !gate.IsReleased(); }, Qt::QueuedConnection);
    ASSERT_TRUE(uitest::WaitUntil([&] { return ran; }));
    EXPECT_TRUE(whileBuilding);
    EXPECT_EQ(complete.count(), 0);

    gate.Release();
    ASSERT_TRUE(uitest::WaitUntil([&] { return complete.count() > 0; }, 120000));
    EXPECT_FALSE(view->IsPageStreaming());

    // Byte for byte the page that composing the same document gives.
    const QByteArray composed = view->GetDocument()->ComposePageHtml(0).toUtf8();
    ASSERT_GT(composed.size(), 1024 * 1024);
    const QByteArray served = pagewindowtest::ServedPage(*view);
    EXPECT_TRUE(served == composed) << "served " << served.size() << " bytes, composed " << composed.size();
    EXPECT_EQ(pagewindowtest::LinkedElements(*view), pagewindowtest::LinkAttributes(composed));
    // The first shown cell opens the filed text, the others the record's card.
    const QString clicks = pagewindowtest::ClicksOnCells(*view, {0, 1});
    EXPECT_TRUE(clicks.startsWith(QStringLiteral("Direc("))) << uitest::S(clicks);
    EXPECT_TRUE(clicks.contains(QStringLiteral(" CardKontr("))) << uitest::S(clicks);
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(U(" | ")));
}

// The library's answers for «Нов.подшивка»: the name typed, «Да» to each question.
class ReplacingPrompts : public ILibraryPrompts {
public:
    explicit ReplacingPrompts(QString name) : m_name(std::move(name)) {}
    void Message(const QString& text) override { messages << text; }
    bool AskYesNo(const QString& text) override
    {
        questions << text;
        return true;
    }
    bool PromptText(const QString&, const QString&, const QString&, QString* text) override
    {
        *text = m_name;
        return true;
    }
    bool NewTemplateDialog(QString*, int*, QString*, const NewTemplateRefusal&) override { return false; }
    int AskExcludeOrDelete(const QString&) override { return 0; }
    bool ChooseFileToAdd(const QString&, const QString&, const QString&, QString*) override { return false; }
    bool StartDetached(const QString&, const QStringList&) override { return false; }
    QStringList messages, questions;

private:
    QString m_name;
};

// A binder replaced in the library while its page and a filed text of one of
// its records are open: both close first, so that neither shows the new
// binder's records under the old fields nor writes over its file later; the
// library keeps one item, and the file and the table are the new binder's.
TEST_F(BinderWindowB, ReplacingTheBinderClosesItsPageAndItsFiledTexts)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    MakeBinder(3);
    const int before = int(Frame().ChildFrames().size());
    ASSERT_TRUE(progb::theApp.OpenDocumentFile(pagePath));
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->GetTitle() == binder; }));
    // The page's field list changed in memory (as a card's moved field does):
    // written over the new binder's file, it would name its fields wrongly.
    CTervikDoc* page = View()->GetDocument();
    page->body.dialogTree.sections[0].paragraphs[0].header.text1 = U("Старая графа");
    page->m_bEditBufferChanged = 1;
    g_pendingArchiveTable = binder;
    NewDocumentRequest request;
    request.archivedRecordId = 2;
    progb::theApp.OnFileNew(request);
    ASSERT_TRUE(uitest::WaitUntil([&] {
        return Frame().ActiveDocument() && Frame().ActiveDocument()->GetTitle().startsWith(binder + U(": "));
    }));
    ASSERT_EQ(int(Frame().ChildFrames().size()), before + 2);
    g_appState.autosaveTemplate = 1; // a changed page is written at its close without a question

    LibraryTreeModel tree;
    tree.selected = tree.AddItem(nullptr, binder, LibraryTreeModel::Position::Last, nullptr, LibraryImageBinder,
                                 QString(), QString());
    ReplacingPrompts prompts(binder);
    LibraryOperations(tree, prompts, LibraryModeBinders, false, ProgramId::B).OnNewTemplate();
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty()) << uitest::S(prompts.messages.join(U(" | ")));
    ASSERT_TRUE(uitest::WaitUntil([&] { return int(Frame().ChildFrames().size()) == before; }));
    EXPECT_EQ(tree.Root()->children.size(), 1u);
    CTervikDoc replaced;
    ASSERT_TRUE(replaced.LoadFile(pagePath));
    EXPECT_EQ(replaced.documentKind, DocKindRegister);
    ASSERT_GT(replaced.body.dialogTree.GetCount(), 0);
    ASSERT_GT(replaced.body.dialogTree.sections[0].paragraphs.GetSize(), 0);
    const QString firstField = replaced.body.dialogTree.sections[0].paragraphs[0].header.text1;
    EXPECT_NE(firstField, U("Старая графа"));
    EXPECT_NE(firstField, U("Графа 0"));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(g_dataFolders.GetRegisterDbPath()));
    CDaoRecordset rows(&db);
    ASSERT_TRUE(rows.OpenTable(binder));
    EXPECT_EQ(rows.GetRecordCount(), 0);
}

// The rows go to the engine as the builder writes them: the first screen of
// rows is shown while the built table is still held, and the page complete in
// the end is the composed one.
TEST_F(BinderWindowB, ShowsTheFirstRowsBeforeTheTableIsBuilt)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    MakeBinder(kRecords);
    CTableGate gate;
    gate.holdWhenBuilt = true;

    ASSERT_TRUE(progb::theApp.OpenDocumentFile(pagePath));
    ASSERT_TRUE(uitest::WaitUntil([&] { return View() && View()->GetDocument()->GetTitle() == binder; }));
    CTervikView* view = View();
    QSignalSpy complete(view, &CTervikView::documentComplete);
    ASSERT_TRUE(uitest::WaitUntil([&] { return gate.Asked() > 0; }));
    EXPECT_TRUE(uitest::WaitUntil(
        [&] { return viewtest::RunJs(*view, QStringLiteral("document.querySelectorAll('td[onclick]').length")).toInt() >= 100; },
        120000));
    EXPECT_FALSE(gate.IsReleased());
    EXPECT_TRUE(view->IsPageStreaming());
    EXPECT_EQ(complete.count(), 0);

    gate.Release();
    ASSERT_TRUE(uitest::WaitUntil([&] { return complete.count() > 0; }, 120000));
    const QByteArray composed = view->GetDocument()->ComposePageHtml(0).toUtf8();
    EXPECT_TRUE(pagewindowtest::ServedPage(*view) == composed);
}

// Prints the figures of opening the binder page of the folder
// TERVIK_MEASURE_BINDER (as `bench_binderpage --make-binder FOLDER N` writes
// it: "archives.mdb" with the binder "Договоры" and its page) the way
// TERVIK_MEASURE_WAY says: "streamed", the window's own, or "whole", the
// page composed on the interface thread and handed over in one piece.
TEST_F(BinderWindowB, DISABLED_MeasureOpening)
{
    const QString folder = qEnvironmentVariable("TERVIK_MEASURE_BINDER");
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    g_dataFolders.registerFolder = folder + QLatin1Char('/');
    CTervikDoc doc;
    const QString path = folder + QLatin1Char('/') + binder + QStringLiteral(".adf");
    ASSERT_TRUE(doc.LoadFile(path));
    doc.SetPathName(path, false);
    doc.documentKind = DocKindRegister;
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(g_dataFolders.GetRegisterDbPath()));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + db.QuotedTable(binder)));
    const int records = rs.GetFieldValue(0).toInt();
    rs.Close();
    db.Close();

    CTervikView view(&doc);
    view.resize(1200, 900);
    if (qEnvironmentVariable("TERVIK_MEASURE_HIDDEN").isEmpty())
        view.show();
    const bool whole = qEnvironmentVariable("TERVIK_MEASURE_WAY") == QLatin1String("whole");
    pagewindowtest::MeasureOpening(view, whole ? "whole" : "streamed", records, [&] {
        if (whole)
            view.StreamHtml(doc.ComposePageHtml(0));
        else
            view.LoadPage(ViewModeCompose);
    });
}

} // namespace binder_window_test
