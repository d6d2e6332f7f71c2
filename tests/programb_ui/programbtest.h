#pragma once
// Tests that start program B itself (progb::theApp.InitInstance) offscreen:
// program B's context, settings in a folder of their own, no questions on
// opening, a runtime folder of their own (so that the shell's socket is the
// test's), messages recorded; the program is ended after each test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTabBar>

#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/webengine.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "programb/ui/holderapp.h"
#include "appshell/ui/childframe.h"
#include "programb/ui/mainframe.h"
#include "model/shell.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

// A template file (in a new folder) whose one section shows the clause text and
// whose one question page asks "город" with the answer "Тверь"; its path.
inline QString MakeQuestionTemplateB(const QString& name, const QString& clauseText)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("tpl")) + name;
    CTervikDoc doc;
    EXPECT_TRUE(doc.CreateTemplateFile(DocKindTemplate, path));
    CRaz& section = *doc.body.bodyTree.sections.Add();
    section.header.flag = 1;
    section.header.text2 = clauseText;
    section.header.text3 = QStringLiteral("Arial");
    section.header.val0 = 10;
    CShell& tree = doc.body.dialogTree;
    tree.sections.RemoveAll();
    CRaz& page = *tree.sections.Add();
    page.header.text1 = QStringLiteral("Установочные данные");
    page.header.real1 = 500;
    page.header.val5 = 150;
    CPar& var = *page.paragraphs.Add();
    var.header.kind = 0;
    var.header.text1 = QStringLiteral("город");
    var.header.text2 = QStringLiteral("Тверь");
    var.header.text3 = QStringLiteral("Место");
    var.header.real1 = -1;
    doc.documentKind = DocKindTemplate;
    SetStoredKind(doc.body, DocKindTemplate);
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

class ProgramBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        const QString runtime = testenv::MakeTempFolder(QStringLiteral("run"));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QDir::cleanPath(runtime).toUtf8());
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
        CSettingsStore().SetNumber(QStringLiteral("RunDialog"), 0);
        g_appState = CAppState();
    }
    void TearDown() override
    {
        progb::theApp.ExitInstance();
        CSettingsStore::SetSettingsFolder(QString());
        if (m_savedRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    }

    progb::CMainFrame& Frame() { return *progb::theApp.m_pMainWnd; }
    CTervikView* View() { return Frame().ActiveView(); }
    bool PageShows(const QString& text)
    {
        if (uitest::WaitUntil([&] { return View() && View()->HasPage() && View()->GetBodyHtml().contains(text); }))
            return true;
        // What the view shows instead.
        if (!View())
            ADD_FAILURE() << "no active view";
        else
            ADD_FAILURE() << "page " << View()->Page()->url().toString().toStdString() << " loaded "
                          << View()->HasPage() << ": " << View()->GetBodyHtml().left(300).toStdString();
        return false;
    }
    // The text of the document tab of the active document window; empty
    // without one.
    QString ActiveTabText()
    {
        QTabBar* tabs = Frame().MdiArea()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        // As the tab shows it: "&&" is one "&" (a single one would be a mnemonic).
        return tabs && tabs->currentIndex() >= 0
                   ? tabs->tabText(tabs->currentIndex()).replace(QStringLiteral("&&"), QStringLiteral("&"))
                   : QString();
    }
    // The active document's title shows in its tab, its window caption and
    // the main title.
    bool TitleShowsEverywhere(const QString& title)
    {
        const bool shown = uitest::WaitUntil([&] {
            return Frame().ActiveDocument() && Frame().ActiveDocument()->GetTitle() == title && ActiveTabText() == title &&
                   Frame().ActiveChildFrame()->windowTitle() == title &&
                   Frame().windowTitle().endsWith(QStringLiteral(" - ") + title);
        });
        if (!shown)
            ADD_FAILURE() << "title " << title.toStdString() << "; document "
                          << (Frame().ActiveDocument() ? Frame().ActiveDocument()->GetTitle().toStdString() : "none")
                          << ", tab " << ActiveTabText().toStdString() << ", main " << Frame().windowTitle().toStdString();
        return shown;
    }
    // A template showing "Место заключения: Тверь." from its one question.
    QString MakeTemplate(const QString& name)
    {
        return MakeQuestionTemplateB(name, QStringLiteral("Место заключения: {город}."));
    }

    MessageRecorder messages;
    QByteArray m_savedRuntime;
};
