// tervik-tool spell on Debian's dictionaries as the build installs them: a
// correct word, a misspelling with its suggestions, dashes that are no words, English, the user
// dictionary (without regard to case), and the exit statuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <algorithm>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "tervik_buildpaths.h"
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
    // Lines without a letter (dashes, a low quotation mark) are no words.
    const auto run = RunTool({QStringLiteral("spell")},
                             Utf8("  кот  \n\nсабака\n\u2014\nМосква\n \u2014\u2013 \nпрограмма\r\n\u201E\n"));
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
    // The program's own form, and a word list in UTF-8 (with its mark, and
    // without one or a count) as program B reads it.
    const QByteArray forms[] = {bytes, QByteArray("\xEF\xBB\xBF") + QStringLiteral("1\r\nмалако\r\n").toUtf8(),
                                QStringLiteral("Малако\n").toUtf8()};
    for (const QByteArray& form : forms) {
        ASSERT_TRUE(testenv::WriteFileBytes(dic, form));
        const auto run =
            RunTool({QStringLiteral("spell"), QStringLiteral("--dict"), dic}, Utf8("малако\nМАЛАКО\nсабака\n"));
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_FALSE(run.Out().contains(QStringLiteral("малако"), Qt::CaseInsensitive)) << run.Out().toStdString();
        EXPECT_TRUE(run.Out().startsWith(QStringLiteral("сабака\t"))) << run.Out().toStdString();
    }
}

TEST(SpellTool, ExitStatuses)
{
    const QString missing = testenv::MakeTempFolder(QStringLiteral("spelltool")) + QStringLiteral("none.dic");
    // Files that are no user dictionary: a program's bytes, UTF-8 with its
    // mark before bytes that are no UTF-8, UTF-16 with control characters,
    // UTF-16 cut in the middle of a character.
    const QString folder = testenv::MakeTempFolder(QStringLiteral("spelltool"));
    const QString binary = folder + QStringLiteral("binary.dic");
    ASSERT_TRUE(testenv::WriteFileBytes(binary, QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16)));
    const QString utf8 = folder + QStringLiteral("utf8.dic");
    ASSERT_TRUE(testenv::WriteFileBytes(utf8, QByteArray("\xEF\xBB\xBF" "1\r\n\xC3\x28\r\n")));
    const QString controls = folder + QStringLiteral("controls.dic");
    ASSERT_TRUE(testenv::WriteFileBytes(controls, QByteArray("1\0\r\0\n\0\x01\0\x02\0", 10)));
    const QString odd = folder + QStringLiteral("odd.dic");
    ASSERT_TRUE(testenv::WriteFileBytes(odd, QByteArray("1\0\r\0\n\0a", 7)));
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("spell"), QStringLiteral("--dict"), missing}, 1},
        {{QStringLiteral("spell"), QStringLiteral("--dict"), binary}, 1},
        {{QStringLiteral("spell"), QStringLiteral("--dict"), utf8}, 1},
        {{QStringLiteral("spell"), QStringLiteral("--dict"), controls}, 1},
        {{QStringLiteral("spell"), QStringLiteral("--dict"), odd}, 1},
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

// The words of a text: its runs of letters, each once.
QStringList WordsOf(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text + QLatin1Char(' ')) {
        if (c.isLetter()) {
            word += c;
        } else if (!word.isEmpty()) {
            if (!words.contains(word))
                words.append(word);
            word.clear();
        }
    }
    return words;
}

// Every text of a JSON value.
void CollectTexts(const QJsonValue& value, QString& out)
{
    if (value.isString()) {
        out += value.toString() + QLatin1Char(' ');
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            CollectTexts(item, out);
    } else if (value.isObject()) {
        for (const QJsonValue& item : value.toObject())
            CollectTexts(item, out);
    }
}

// The shipped templates raise no false alarm: every word that a template's
// composed text takes from the template itself is in the distribution's
// dictionary or in the words the program ships beside it (legal Russian,
// contract abbreviations, initials). The shipped answers (names, places, a
// car's number) and their case forms are the user's data and are not judged.
TEST(SpellTool, TheShippedTemplatesHaveNoMisspelling)
{
    const QString tree = QStringLiteral(TERVIK_DATA_DIR "/");
    const QString sources = QStringLiteral(TERVIK_SOURCE_DIR "/resources/install/");
    QStringList templates;
    for (const QString& folder : {QStringLiteral("templates"), QStringLiteral("private")}) {
        QDirIterator it(tree + folder, {QStringLiteral("*.adf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            templates.append(it.next());
    }
    templates.sort();
    ASSERT_GE(templates.size(), 6);
    static const QRegularExpression blocks(QStringLiteral("<(script|style)[^>]*>.*?</\\1>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|&[A-Za-z]+;|&#[0-9]+;"));
    int checked = 0;
    for (const QString& path : templates) {
        SCOPED_TRACE(path.toStdString());
        // The answers the template ships: the variables' trees of its source.
        const QString source = sources + path.mid(tree.size()) + QStringLiteral(".json");
        const QJsonArray trees =
            QJsonDocument::fromJson(testenv::ReadFileBytes(source)).object().value(QStringLiteral("trees")).toArray();
        ASSERT_GE(trees.size(), 3) << source.toStdString();
        QString answerText;
        for (qsizetype t = 2; t < trees.size(); ++t)
            CollectTexts(trees.at(t), answerText);
        const QStringList answers = WordsOf(answerText);
        auto fromAnswers = [&](const QString& word) {
            if (answers.contains(word))
                return true;
            // A name in another case: the same capitalised beginning.
            if (!word.at(0).isUpper() || word.size() < 4)
                return false;
            for (const QString& answer : answers)
                if (answer.size() >= 4 && answer.at(0).isUpper() && answer.left(4) == word.left(4))
                    return true;
            return false;
        };

        const auto composed = RunTool({QStringLiteral("compose"), path, QStringLiteral("--print-form")});
        ASSERT_EQ(composed.code, 0) << composed.Err().toStdString();
        QString text = composed.Out();
        text.remove(blocks);
        text.replace(markup, QStringLiteral(" "));
        QStringList words;
        for (const QString& word : WordsOf(text))
            if (!fromAnswers(word))
                words.append(word);
        checked += int(words.size());
        if (words.isEmpty())
            continue;
        const auto run = RunTool({QStringLiteral("spell")}, words.join(QLatin1Char('\n')).toUtf8());
        ASSERT_EQ(run.code, 0) << run.Err().toStdString();
        EXPECT_TRUE(run.Out().isEmpty()) << "misspelt:\n" << run.Out().toStdString();
    }
    EXPECT_GT(checked, 300);
}
} // namespace spell_tool_test
