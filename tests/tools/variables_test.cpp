// tervik-tool variables on the shipped loan agreement: the insert-variable
// tree in order with fields, values and prompts, and the exit statuses.
#include <gtest/gtest.h>

#include <QFile>

#include "common/testenv.h"
#include "toolrun.h"

namespace {

const QString kLoanTemplate = QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf");

} // namespace

TEST(VariablesToolTest, ListsTheTreeOfTheSampleTemplate)
{
    const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("variables"), kLoanTemplate});
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    const QStringList lines = run.Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // The groups in order, unindented; every other line is a variable of four
    // columns indented by two blanks.
    QStringList groups;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char(' '))) {
            groups.append(line);
            continue;
        }
        EXPECT_TRUE(line.startsWith(QStringLiteral("  ")) && !line.startsWith(QStringLiteral("   ")))
            << line.toStdString();
        EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 4) << line.toStdString();
    }
    EXPECT_EQ(groups, QStringList({QStringLiteral("Программные переменные"), QStringLiteral("Диалоговые переменные"),
                                   QStringLiteral("Временные переменные")}));

    EXPECT_TRUE(lines.contains(QStringLiteral("  город\t{город}\tМосква\tГород, в котором заключается договор")))
        << run.Out().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  сумма займа\t{сумма займа}\t150000\tСумма займа, руб.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  дата договора\t{дата договора}\t10.03.2025\tДата договора")));
    // The temporary variables exist once the template has been composed.
    const qsizetype temporary = lines.indexOf(QStringLiteral("Временные переменные"));
    ASSERT_GE(temporary, 0);
    const QStringList temporaries = lines.mid(temporary + 1);
    EXPECT_EQ(temporaries.value(0), QStringLiteral("  дата\t{дата}\t10.03.2025\t"));
    EXPECT_TRUE(temporaries.contains(QStringLiteral("  название документа\t{название документа}\tДоговор займа\t")));
    // Those the registration card fills itself from.
    EXPECT_TRUE(temporaries.contains(QStringLiteral("  физлицо2\t{физлицо2}\tСоколов Андрей Викторович\t")));
    EXPECT_TRUE(temporaries.contains(QStringLiteral("  цена\t{цена}\t150000\t")));
    // The program variables come first, the dialog variables in page order.
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("  дата документа\t{дата документа}\t")));
    EXPECT_LT(lines.indexOf(QStringLiteral("  город\t{город}\tМосква\tГород, в котором заключается договор")),
              lines.indexOf(QStringLiteral("  сумма займа\t{сумма займа}\t150000\tСумма займа, руб.")));
}

TEST(VariablesToolTest, ExitStatuses)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("vartool"));
    const QString damaged = folder + QStringLiteral("испорчен.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(damaged, QByteArray("not a template")));
    struct Case {
        const char* name;
        QStringList args;
        int code;
    };
    const Case cases[] = {
        {"no file", {QStringLiteral("variables")}, 2},
        {"two files", {QStringLiteral("variables"), kLoanTemplate, kLoanTemplate}, 2},
        {"an option", {QStringLiteral("variables"), QStringLiteral("--all")}, 2},
        {"missing file", {QStringLiteral("variables"), folder + QStringLiteral("нет.adf")}, 1},
        {"damaged file", {QStringLiteral("variables"), damaged}, 1},
    };
    for (const Case& c : cases) {
        const toolrun::ToolResult run = toolrun::RunTool(c.args);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_FALSE(run.err.isEmpty()) << c.name;
    }
    // Nothing is ever written over a file that could not be read.
    EXPECT_EQ(testenv::ReadFileBytes(damaged), QByteArray("not a template"));
}
