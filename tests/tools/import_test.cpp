// tervik-tool import: a Word document into a template file, replacing it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/docxmaker.h"
#include "common/testenv.h"
#include "toolrun.h"

namespace {

using toolrun::RunTool;

// Imports a Word document into a template file, reads the result back with the dump command, then
// checks that failed imports leave that file alone. The steps share one folder and one output file
// and depend on their order: the first import must succeed, because its bytes are what the later
// failures are compared with. Exit code 1 stands for a failed import and 2 for wrong arguments.
TEST(ImportTool, ConvertsReplacesAndRefuses)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("import"));
    const QString docx = folder + QStringLiteral("Доверенность.docx");
    ASSERT_TRUE(docxmaker::WriteDocx(docx, docxmaker::Para("Я, {фио}, доверяю &amp; поручаю")));
    const QString out = folder + QStringLiteral("другое имя.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(out, "old content"));

    // The conversion replaces OUT; the template is named after the Word file.
    auto run = RunTool({QStringLiteral("import"), docx, out});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    run = RunTool({QStringLiteral("dump"), out});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    const QJsonObject dumped = QJsonDocument::fromJson(run.out).object();
    // The sections checked here are in the second tree of the dump, index 1. The header of the
    // first carries the document name, the second holds the Word paragraph.
    const QJsonArray sections = dumped.value(QStringLiteral("trees")).toArray().at(1).toObject().value(QStringLiteral("sections")).toArray();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections.at(0).toObject().value(QStringLiteral("header")).toObject().value(QStringLiteral("text2")).toString(),
              QStringLiteral("{название документа = \"Доверенность\"}"));
    const QJsonObject clause = sections.at(1).toObject().value(QStringLiteral("paragraphs")).toArray().at(0).toObject()
                                   .value(QStringLiteral("items")).toArray().at(0).toObject();
    // Braces of the Word text come back as character references, which keeps them apart from the
    // braces of a field.
    EXPECT_EQ(clause.value(QStringLiteral("text2")).toString(), QStringLiteral("Я, &#123;фио&#125;, доверяю &amp; поручаю"));

    // A file that is no readable .docx: exit 1, OUT untouched.
    const QByteArray written = testenv::ReadFileBytes(out);
    const QString bad = folder + QStringLiteral("плохой.docx");
    ASSERT_TRUE(testenv::WriteFileBytes(bad, "PK but no zip"));
    run = RunTool({QStringLiteral("import"), bad, out});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.Err().isEmpty());
    // The bytes compared were read after the good import, so this expects the new template and not
    // the old content.
    EXPECT_EQ(testenv::ReadFileBytes(out), written);

    // A write that the disk refuses part way: exit 1, OUT untouched.
    run = toolrun::RunToolWithSmallFileLimit({QStringLiteral("import"), docx, out});
    // Document and output are the ones that worked above, so only the size limit makes this run
    // fail.
    EXPECT_EQ(run.code, 1) << run.Err().toStdString();
    EXPECT_FALSE(run.Err().isEmpty());
    EXPECT_EQ(testenv::ReadFileBytes(out), written);

    // OUT that cannot be written: exit 1.
    run = RunTool({QStringLiteral("import"), docx, folder + QStringLiteral("нет папки/x.adf")});
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("нет папки/x.adf")));

    // Bad usage.
    EXPECT_EQ(RunTool({QStringLiteral("import")}).code, 2);
    EXPECT_EQ(RunTool({QStringLiteral("import"), docx}).code, 2);
    EXPECT_EQ(RunTool({QStringLiteral("import"), docx, out, out}).code, 2);
    // An empty output name is wrong usage, unlike a path that cannot be written, which gives 1.
    EXPECT_EQ(RunTool({QStringLiteral("import"), docx, QString()}).code, 2);

    // The help lists the command.
    run = RunTool({QStringLiteral("--help")});
    EXPECT_TRUE(run.Out().contains(QStringLiteral("import IN.docx OUT.adf"))) << run.Out().toStdString();
}

} // namespace
