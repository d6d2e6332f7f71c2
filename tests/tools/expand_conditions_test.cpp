// tervik-tool expand with conditional and calculation fields, run as a
// developer would run it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "common/testenv.h"
#include "model/body.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

// Runs the tool's expand command on fields that choose a text by a condition or calculate a value,
// and compares the printed output exactly. One helper starts the tool and turns its result into an
// exit code and two strings; the other writes a template file whose variables the fields read.
// That file has to be on disk before a run names it after --template. The last test uses no
// template and sets its variable in the text itself.
struct ConditionsRun {
    int code = -1;
    std::string out;
    std::string err;
};

ConditionsRun RunConditionsExpand(const QStringList& args)
{
    const toolrun::ToolResult r = toolrun::RunTool(QStringList{QStringLiteral("expand")} + args);
    return {r.code, r.out.toStdString(), r.err.toStdString()};
}

// A template file whose question page holds the variables (name, answer).
QString WriteConditionsTemplate(const std::vector<std::pair<QString, QString>>& variables)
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
    const QString path = testenv::MakeTempFolder(QStringLiteral("conditions")) + QStringLiteral("условия.adf");
    QFile file(path);
    // An empty path means the file could not be opened; the test asserts on it before it starts
    // the tool.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    CArchive ar(&file, CArchive::store);
    body.Serialize(ar);
    // The archive is closed before the path goes out, since the tool opens the file by that path.
    ar.Close();
    return path;
}

TEST(ExpandConditionsTool, ConditionsAndCalculationsOfATemplate)
{
    const QString path = WriteConditionsTemplate({{QStringLiteral("способ"), QStringLiteral("аванс")},
                                        {QStringLiteral("цена"), QStringLiteral("1500")},
                                        {QStringLiteral("количество"), QStringLiteral("12")},
                                        {QStringLiteral("начало"), QStringLiteral("05.01.2024")},
                                        {QStringLiteral("конец"), QStringLiteral("15.01.2024")}});
    ASSERT_FALSE(path.isEmpty());
    struct Case {
        QString text;
        std::string out;
    };
    // Price 1500 is over 1000 and quantity 12 is not under 10, so the third text gives its word.
    // 1500*12 is 18000, and 20 percent of that is 3600. Subtracting dates counts days: 15.01 minus
    // 05.01 is 10. Quoted text inside a calculation is itself calculated: "x=5" sets x and yields
    // 5, so "x"*2 is 10.
    const std::vector<Case> cases = {
        {"Срок оплаты: {ЕСЛИ: {способ} = \"аванс\" ТО \"10\" ИНАЧЕ \"30\"} дней.{/}",
         "Срок оплаты: 10 дней.<br />\n"},
        {"{ЕСЛИ: способ = \"кредит\" ТО \"да\" ИНАЧЕ \"нет\"}", "нет\n"},
        {"{ЕСЛИ: цена > 1000 И НЕ количество < 10 ТО \"крупный\"}", "крупный\n"},
        {"{итого=цена*количество}Итого: {итого}, НДС {итого*20/100}", "Итого: 18000, НДС 3600\n"},
        {"{конец-начало} дней", "10 дней\n"},
        {"{\"x=5\"+0}/{\"x\"*2}", "5/10\n"},
        {"{\"sqrt(16)\"+0}", "4\n"},
    };
    for (const Case& c : cases) {
        const ConditionsRun run = RunConditionsExpand({QStringLiteral("--template"), path, c.text});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.text.toStdString();
    }
}

TEST(ExpandConditionsTool, AssignmentsLastForOneRun)
{
    // Each run composes anew: the calculated variables start empty.
    EXPECT_EQ(RunConditionsExpand({QStringLiteral("{сумма=2*3}[{сумма}]")}).out, "[6]\n");
    EXPECT_EQ(RunConditionsExpand({QStringLiteral("[{сумма}]")}).out, "[]\n");
}

} // namespace
