#pragma once
// Tests that start program A itself (theApp.InitInstance): settings in a folder
// of their own, no questions on opening, a fresh application state, messages
// recorded; the program is ended after each test. Also the small template such
// tests open.
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "programa/ui/tervikapp.h"

class ProgramATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
        CSettingsStore().SetNumber(QStringLiteral("runDialog"), 0);
        g_appState = CAppState();
    }
    void TearDown() override
    {
        theApp.ExitInstance();
        CSettingsStore::SetSettingsFolder(QString());
    }
    MessageRecorder messages;
};

// A template file (in a new folder) whose one section shows the clause text and
// whose one question page asks "город" with the answer; its path.
inline QString MakeOneQuestionTemplate(const QString& name, const QString& clauseText,
                                       const QString& answer = QStringLiteral("Тверь"))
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
    var.header.text2 = answer;
    var.header.text3 = QStringLiteral("Место");
    var.header.real1 = -1;
    doc.documentKind = DocKindTemplate;
    SetStoredKind(doc.body, DocKindTemplate);
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}
