// tervik-tool spell on Debian's dictionaries as the build installs them: a
// correct word, a misspelling with its suggestions, English, the user
// dictionary (without regard to case), and the exit statuses.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <algorithm>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "toolrun.h"

namespace spell_tool_test {

using toolrun::RunTool;

QByteArray Utf8(const char* text) { return QByteArray(text); }

// The suggestions of the line printed for a word; fails when there is none.
QStringList SuggestionsOf(const QString& out, const QString& word)
{
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0 && line.left(tab) == word)
            return line.mid(tab + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    ADD_FAILURE() << "no line for " << word.toStdString() << " in " << out.toStdString();
    return {};
}

TEST(SpellTool, ChecksRussianWordsAgainstTheDebianDictionary)
{
    const auto run = RunTool({QStringLiteral("spell")}, Utf8("  кот  \n\nсабака\nМосква\nпрограмма\r\n"));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    const QStringList lines = run.Out().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << run.Out().toStdString();
    const QStringList suggestions = SuggestionsOf(run.Out(), QStringLiteral("сабака"));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("собака"))) << run.Out().toStdString();
    QStringList sorted = suggestions;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(suggestions, sorted); // by code units, each once
}

TEST(SpellTool, ChecksEnglishWithLangEn)
{
    const auto run = RunTool({QStringLiteral("spell"), QStringLiteral("--lang"), QStringLiteral("en")},
                             Utf8("hello\nhelo\nкот\n"));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_TRUE(SuggestionsOf(run.Out(), QStringLiteral("helo")).contains(QStringLiteral("hello")));
    EXPECT_FALSE(run.Out().contains(QStringLiteral("hello\t")));
    EXPECT_TRUE(run.Out().contains(QStringLiteral("кот\t"))); // not an English word
}

TEST(SpellTool, AcceptsTheWordsOfTheUserDictionary)
{
    const QString dic = testenv::MakeTempFolder(QStringLiteral("spelltool")) + QStringLiteral("custom.dic");
    QByteArray bytes;
    for (const QChar c : QStringLiteral("1\r\nмалако\r\n")) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    ASSERT_TRUE(testenv::WriteFileBytes(dic, bytes));
    const auto run = RunTool({QStringLiteral("spell"), QStringLiteral("--dict"), dic}, Utf8("малако\nМАЛАКО\nсабака\n"));
    ASSERT_EQ(run.code, 0) << run.Err().toStdString();
    EXPECT_FALSE(run.Out().contains(QStringLiteral("малако"), Qt::CaseInsensitive)) << run.Out().toStdString();
    EXPECT_TRUE(run.Out().startsWith(QStringLiteral("сабака\t"))) << run.Out().toStdString();
}

TEST(SpellTool, ExitStatuses)
{
    const QString missing = testenv::MakeTempFolder(QStringLiteral("spelltool")) + QStringLiteral("none.dic");
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("spell"), QStringLiteral("--dict"), missing}, 1},
        {{QStringLiteral("spell"), QStringLiteral("--lang"), QStringLiteral("de")}, 2},
        {{QStringLiteral("spell"), QStringLiteral("--lang")}, 2},
        {{QStringLiteral("spell"), QStringLiteral("слово")}, 2},
        {{QStringLiteral("spell"), QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--lang"),
          QStringLiteral("ru")}, 2},
    };
    for (const auto& c : cases) {
        const auto run = RunTool(c.args, Utf8("кот\n"));
        EXPECT_EQ(run.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
    // No dictionary in the installation (nor in the private folder: a home of
    // its own, since other tools' first runs fill the shared one).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TERVIK_DATA_DIR"), testenv::MakeTempFolder(QStringLiteral("emptyinstall")));
    env.insert(QStringLiteral("HOME"), testenv::MakeTempFolder(QStringLiteral("emptyhome")));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        env.remove(QString::fromLatin1(name));
    const auto run = RunTool({QStringLiteral("spell")}, Utf8("кот\n"), env);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.Err().contains(QStringLiteral("ru_RU"))) << run.Err().toStdString();
}

} // namespace spell_tool_test
