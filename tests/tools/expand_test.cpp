// tervik-tool expand, run as a developer would run it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "common/testenv.h"
#include "model/body.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

// Checks the expand command from outside: the text it prints, its exit code and its messages on
// the error stream. The tests hand the tool a text with fields in braces, alone or with a template
// file that a helper writes first, since the template's variables supply the values. Exit code 0
// stands for a finished run, even one whose text could not be expanded, 1 for a template that
// cannot be read, and 2 for wrong arguments.
struct ExpandRun {
    int code = -1;
    QString out;
    QString err;
};

ExpandRun RunExpand(const QStringList& args)
{
    const toolrun::ToolResult r = toolrun::RunTool(QStringList{QStringLiteral("expand")} + args);
    return {r.code, r.Out(), r.Err()};
}

// A template file whose question page holds the variables (name, answer).
QString WriteTemplate(const std::vector<std::pair<QString, QString>>& variables)
{
    CBody body;
    body.versionTag = QStringLiteral("ADF4.0");
    SetStoredKind(body, 3);
    CRaz* page = body.dialogTree.sections.Add();
    for (const auto& [name, value] : variables) {
        CPar* variable = page->paragraphs.Add();
        variable->header.text1 = name;
        variable->header.text2 = value;
    }
    const QString path = testenv::MakeTempFolder(QStringLiteral("expand")) + QStringLiteral("шаблон.adf");
    QFile file(path);
    // The caller gets an empty path when the file cannot be opened, and stops there instead of
    // running the tool on nothing.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    CArchive ar(&file, CArchive::store);
    body.Serialize(ar);
    ar.Close();
    return path;
}

TEST(ExpandTool, TextOfAnEmptyNewTemplate)
{
    // No template is given, so only names the tool knows by itself have a value: the format
    // version gives 50406, the slash field a line break, and the unknown name nothing at all,
    // without an error.
    const ExpandRun run = RunExpand({QStringLiteral("Версия {ВерсияФормата}{/}{Неизвестная}конец")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "Версия 50406<br />конец\n");
}

TEST(ExpandTool, AnswersOfATemplateAreTheVariables)
{
    // The second answer holds quotes and an ampersand. The output is HTML, so they must come out
    // as entities.
    const QString path = WriteTemplate({{QStringLiteral("Срок"), QStringLiteral("10")},
                                        {QStringLiteral("Покупатель"), QStringLiteral("ООО \"Ромашка\" & Ко")}});
    ASSERT_FALSE(path.isEmpty());
    const ExpandRun run = RunExpand({QStringLiteral("--template"), path,
                                     QStringLiteral("Срок оплаты: {Срок} дней, {Покупатель}.")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "Срок оплаты: 10 дней, ООО &quot;Ромашка&quot; &amp; Ко.\n");

    // With --highlight only the value gets the coloured span; the words around it and the line
    // break stay outside.
    const ExpandRun highlighted = RunExpand({QStringLiteral("--template"), path, QStringLiteral("--highlight"),
                                             QStringLiteral("Срок: {Срок}{/}")});
    EXPECT_EQ(highlighted.code, 0);
    EXPECT_EQ(highlighted.out.toStdString(), "Срок: <SPAN STYLE='color:#00007D'>10</SPAN><br />\n");
}

// The tool prepares the data folders as the program does: the legal forms of
// company names come from the service database there.
TEST(ExpandTool, CompanyNamesReadTheServiceDatabase)
{
    const QString path = WriteTemplate({{QStringLiteral("продавецюрлицо"), QStringLiteral("ООО Ромашка")}});
    ASSERT_FALSE(path.isEmpty());
    const ExpandRun run = RunExpand({QStringLiteral("--template"), path,
                                     QStringLiteral("{ОРГФОРМА:продавецюрлицо}|{НАЗВАНИЕ:продавецюрлицо}|"
                                                    "{ПОЛНОЕНАЗВАНИЕ:продавецюрлицо}")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // Exit code 0 alone would not show a complaint printed along the way, so the error stream must
    // be empty as well.
    EXPECT_EQ(run.err.toStdString(), "");
    EXPECT_EQ(run.out.toStdString(), "Общество с ограниченной ответственностью|Ромашка|"
                                     "Общество с ограниченной ответственностью Ромашка\n");
}

TEST(ExpandTool, AFailedExpansionPrintsTheRedTextAndSucceeds)
{
    // The answer of this variable names the variable itself, so replacing the field would give the
    // same field again without end. The tool gives up and prints the whole text in red, with the
    // field left as it was.
    const QString path = WriteTemplate({{QStringLiteral("Петля"), QStringLiteral("{Петля}")}});
    ASSERT_FALSE(path.isEmpty());
    const ExpandRun run = RunExpand({QStringLiteral("--template"), path, QStringLiteral("x {Петля}")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.toStdString(), "<FONT COLOR=red>x {Петля}</FONT>\n");
}

TEST(ExpandTool, WordsOfTheTextAreJoined)
{
    const ExpandRun run = RunExpand({QStringLiteral("{ПРОПИСЬЮ:ТекущийДень}"), QStringLiteral("и"),
                                     QStringLiteral("{ВерсияФормата}")});
    EXPECT_EQ(run.code, 0);
    // The first word depends on the day of the run, so only the ending is compared. It shows that
    // the separate arguments were joined by single spaces.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral(" и 50406\n"))) << run.out.toStdString();
}

TEST(ExpandTool, UsageAndUnreadableTemplates)
{
    // Without a text to expand the usage is wrong, with or without an option.
    EXPECT_EQ(RunExpand({}).code, 2);
    EXPECT_EQ(RunExpand({QStringLiteral("--highlight")}).code, 2);
    // A refused --template is named.
    const struct {
        QStringList args;
        const char* named;
    } refused[] = {
        {{QStringLiteral("--template")}, "--template lacks its file"},
        {{QStringLiteral("--template"), QStringLiteral("-x"), QStringLiteral("{x}")}, "--template lacks its file"},
        {{QStringLiteral("--template"), QString(), QStringLiteral("{x}")}, "--template takes a file, not an empty name"},
        // An option the command does not know is refused by name, never
        // taken for the text.
        {{QStringLiteral("--highlihgt"), QStringLiteral("{x}")}, "unknown option \"--highlihgt\""},
    };
    // After --template, "-x" is taken for an option and not for a file name, so the file counts as
    // lacking, while an empty name has its own message. Each refusal leaves the standard output
    // empty and prints the usage next to the reason.
    for (const auto& c : refused) {
        const ExpandRun bad = RunExpand(c.args);
        EXPECT_EQ(bad.code, 2) << c.named;
        EXPECT_TRUE(bad.out.isEmpty());
        EXPECT_TRUE(bad.err.contains(QString::fromUtf8(c.named))) << bad.err.toStdString();
        EXPECT_TRUE(bad.err.contains(QStringLiteral("usage"))) << bad.err.toStdString();
    }

    // The folder exists and only the file in it is missing. The arguments themselves are right, so
    // the code is 1 and not 2.
    const QString missing = testenv::MakeTempFolder(QStringLiteral("missing")) + QStringLiteral("нет.adf");
    const ExpandRun run = RunExpand({QStringLiteral("--template"), missing, QStringLiteral("{x}")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(run.err.isEmpty());

    // This file can be opened but holds no template; it ends with the same code as a missing one.
    const QString damaged = testenv::MakeTempFolder(QStringLiteral("damaged")) + QStringLiteral("битый.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(damaged, QByteArray("not a template")));
    EXPECT_EQ(RunExpand({QStringLiteral("--template"), damaged, QStringLiteral("{x}")}).code, 1);
}

} // namespace
