// tervik-tool compose, run as a person would.
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "model/body.h"
#include "model/templateroot.h"
#include "platform/archive.h"
#include "toolrun.h"

namespace {

struct ComposeRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ComposeRun RunCompose(const QStringList& args)
{
    const toolrun::ToolResult r = toolrun::RunTool(QStringList{QStringLiteral("compose")} + args);
    return {r.code, r.Out(), r.Err()};
}

// A new template whose one clause reads "Пункт {сумма}" with the answer 100
// (or the clause and the one answer given).
QString WriteTemplate(int storedMode, const QString& clause = QStringLiteral("Пункт {сумма}"),
                      const QString& name = QStringLiteral("сумма"), const QString& answer = QStringLiteral("100"),
                      uint16_t kind = 0)
{
    CBody body;
    body.InitNewTemplate(3);
    SetStoredViewMode(body, storedMode);
    body.bodyTree.sections[1].paragraphs[0].items[0].text2 = clause;
    CPar& variable = *body.dialogTree.sections[0].paragraphs.Add();
    variable.header.text1 = name;
    variable.header.text2 = answer;
    variable.header.kind = kind;
    QByteArray bytes;
    CArchive ar(&bytes);
    body.Serialize(ar);
    ar.Close();
    const QString path = testenv::MakeTempFolder(QStringLiteral("compose")) + QStringLiteral("Шаблон.adf");
    EXPECT_TRUE(testenv::WriteFileBytes(path, bytes));
    return path;
}

} // namespace

TEST(ComposeTool, PageInEachFormAndMode)
{
    const QString path = WriteTemplate(1);
    struct Case {
        QStringList args;
        bool screen;  // sheet frame and script
        bool anchors; // change-template mode
    };
    const Case cases[] = {
        {{path}, true, true}, // the stored mode
        {{path, "--mode", "compose"}, true, false},
        {{path, "--mode", "change"}, true, true},
        {{path, "--print-form", "--mode", "compose"}, false, false},
        {{"--mode", "text", path}, false, false},
    };
    for (const Case& c : cases) {
        const ComposeRun run = RunCompose(c.args);
        const std::string name = c.args.join(' ').toStdString();
        ASSERT_EQ(run.exitCode, 0) << name << run.err.toStdString();
        EXPECT_TRUE(
            run.out.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n")))
            << name;
        EXPECT_TRUE(run.out.endsWith(QStringLiteral("</BODY></HTML>"))) << name;
        EXPECT_TRUE(run.out.contains(QStringLiteral("Пункт ")) && run.out.contains(QStringLiteral("100"))) << name;
        EXPECT_EQ(run.out.contains(QStringLiteral("<script>")), c.screen) << name;
        EXPECT_EQ(run.out.contains(QStringLiteral("<TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 STYLE=")), !c.screen)
            << name;
        EXPECT_EQ(run.out.contains(QStringLiteral("window.external.Bing(")), c.anchors) << name;
    }
}

// The tool prepares the data folders as the program does, so company names
// read their legal forms from the service database there.
TEST(ComposeTool, DataFoldersArePreparedAsTheProgramDoes)
{
    const QString path = WriteTemplate(0, QStringLiteral("Продавец: {ПОЛНОЕНАЗВАНИЕ:продавецюрлицо}, {ОРГФОРМА:продавецюрлицо}."),
                                       QStringLiteral("продавецюрлицо"), QStringLiteral("ООО Ромашка"));
    const ComposeRun run = RunCompose({path, QStringLiteral("--mode"), QStringLiteral("compose")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("database"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(
        "Продавец: Общество с ограниченной ответственностью Ромашка, Общество с ограниченной ответственностью.")))
        << run.out.toStdString();
}

// The commands that only read (compose, expand, variables) make nothing in a
// new user's home: no documents folder, no data set, no private folder; the
// service data come from the installation's own folders, so company names
// still read their legal forms.
TEST(ComposeTool, ReadOnlyCommandsMakeNothingInAFreshHome)
{
    const QString path = WriteTemplate(0, QStringLiteral("Продавец: {ОРГФОРМА:продавецюрлицо}."),
                                       QStringLiteral("продавецюрлицо"), QStringLiteral("ООО Ромашка"));
    const QStringList commands[] = {
        {QStringLiteral("compose"), path, QStringLiteral("--mode"), QStringLiteral("compose")},
        {QStringLiteral("expand"), QStringLiteral("{ВерсияФормата}")},
        {QStringLiteral("variables"), path},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const QString home = testenv::MakeTempFolder(QStringLiteral("readonlyhome"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home);
        const toolrun::ToolResult run = toolrun::RunTool(command, QByteArray(), env);
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        if (command.first() == QLatin1String("compose")) {
            EXPECT_TRUE(run.Out().contains(QStringLiteral("Общество с ограниченной ответственностью")))
                << run.Out().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("Documents"))) << home.toStdString();
        EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral(".local/share/Halvorn"))) << home.toStdString();
    }
}

TEST(ComposeTool, UnreadableFileAndBadArguments)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("compose"));
    ASSERT_TRUE(testenv::WriteFileBytes(folder + QStringLiteral("плохой.adf"), "not a template"));
    for (const QString& file : {folder + QStringLiteral("плохой.adf"), folder + QStringLiteral("нет.adf")}) {
        const ComposeRun run = RunCompose({file});
        EXPECT_EQ(run.exitCode, 1) << file.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
    const QStringList bad[] = {{}, {"a.adf", "b.adf"}, {"a.adf", "--mode"}, {"a.adf", "--mode", "print"},
                               {"a.adf", "--zoom"}};
    for (const QStringList& args : bad) {
        const ComposeRun run = RunCompose(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage"))) << run.err.toStdString();
    }
    // A mode that is none is named with the modes there are.
    EXPECT_TRUE(RunCompose({"a.adf", "--mode", "print"}).err.contains(
        QStringLiteral("--mode is compose, change or text, not \"print\"")));
}

// The tool starts without the PostgreSQL client and libzip (and the libraries
// they bring): the commands that need them open them at their first use, so
// that a composition does not pay for loading them.
TEST(ComposeTool, StartsWithoutTheServerClientAndZipLibraries)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The dynamic loader lists what the program loads at its start, and stops.
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    const toolrun::ToolResult run = toolrun::RunTool({QStringLiteral("compose")}, QByteArray(), env);
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_TRUE(run.Out().contains(QStringLiteral("libQt6Core"))) << run.Out().toStdString();
    for (const char* library : {"libpq.so", "libzip.so", "libgnutls", "libkrb5", "libldap"})
        EXPECT_FALSE(run.Out().contains(QLatin1String(library))) << library << " in\n" << run.Out().toStdString();
}

// A stored answer the document composes as a sum of money is a sum as its
// page takes it: in kopecks, or refused with the page's words (below zero,
// past 999 999 999 999,99 once rounded) and nothing composed, as `register
// add` refuses it. A number the document does not state as money is composed
// as it is stored.
TEST(ComposeTool, AStoredSumIsASumAsItsPageTakesIt)
{
    const QString clause = QStringLiteral("Сумма {ВАЛЮТА:сумма} ({ВАЛЮТАПРОПИСЬЮ:сумма}), ставка {ставка}");
    const struct {
        const char* name;
        const char* answer;
        int code;
        const char* said; // a part of the page (code 0) or of the refusal
    } cases[] = {
        {"сумма", "0,999", 0, "Сумма 1,00&nbsp;руб. (один рубль)"},
        {"сумма", "999 999 999 999,994", 0, "Сумма 999&nbsp;999&nbsp;999&nbsp;999,99&nbsp;руб."},
        {"сумма", "999 999 999 999,995", 1,
         "tervik-tool compose: the answer \"сумма\" is refused: «999 999 999 999,995» не подходит как сумма для "
         "вопроса «сумма»: оно больше 999 999 999 999,99"},
        {"сумма", "-5", 1, "«-5» не подходит как сумма для вопроса «сумма»: сумма не бывает меньше нуля"},
        {"сумма", "5 рублей", 0, "Сумма 5,00&nbsp;руб. (пять рублей)"},
        // The other side: a rate is no sum.
        {"ставка", "-7,125", 0, "ставка -7,125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString path =
            WriteTemplate(1, clause, QString::fromUtf8(c.name), QString::fromUtf8(c.answer), 3);
        const ComposeRun run = RunCompose({path, QStringLiteral("--mode"), QStringLiteral("compose")});
        EXPECT_EQ(run.exitCode, c.code) << run.err.toStdString();
        if (c.code == 0) {
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.said))) << run.out.toStdString();
        } else {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}

