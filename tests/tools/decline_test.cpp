// tervik-tool decline and tervik-tool words, run as a person would.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include "toolrun.h"

namespace {

struct DeclineRun {
    int exitCode = -1;
    QString out;
    QString err;
};

DeclineRun RunDeclineTool(const QStringList& args, const QByteArray& input = QByteArray())
{
    const toolrun::ToolResult r = toolrun::RunTool(args, input);
    return {r.code, r.Out(), r.Err()};
}

TEST(DeclineTool, PhraseInTheCase)
{
    struct Case {
        QStringList args;
        QString out;
    };
    const Case cases[] = {
        {{"decline", "--case", "4", "все", "псы"}, "всех псов\n"},
        {{"decline", "--case", "2", "--kind", "1", "Иванов-Петров И.И."}, "Иванова-Петрова И.И.\n"},
        // A surname's gender defaults to the one the name shows, as a surname
        // field gives it (a man's when nothing tells); a given one is never
        // ignored where the surname's form shows none.
        {{"decline", "--case", "2", "--kind", "1", "Ель"}, "Еля\n"},
        {{"decline", "--case", "2", "--kind", "1", "--gender", "0", "Ель"}, "Ель\n"},
        {{"decline", "--case", "2", "--kind", "1", "Иванова И.И."}, "Ивановой И.И.\n"},
        {{"decline", "--case", "2", "--kind", "1", "--gender", "0", "Шевчук А.С."}, "Шевчук А.С.\n"},
        {{"decline", "--case", "2", "--kind", "1", "--gender", "1", "Шевчук-Грин А.С."}, "Шевчука-Грина А.С.\n"},
        {{"decline", "--case", "2", "--kind", "1", "--gender", "1", "Склодовская-Кюри М."},
         "Склодовской-Кюри М.\n"},
        {{"decline", "--case", "4", "--animate", "1", "все", "рвы"}, "всех рвы\n"},
        {{"decline", "--case", "2", "--kind", "4", "пятьсот двадцать"}, "пятисот двадцати\n"},
        // An amount with its currency words: each numeral governs the words after
        // it, as a field's sum in words has it.
        {{"decline", "--case", "6", "--kind", "4", "пять рублей"}, "пятью рублями\n"},
        {{"decline", "--case", "3", "--kind", "4", "двадцать один рубль пятьдесят копеек"},
         "двадцати одному рублю пятидесяти копейкам\n"},
        {{"decline", "--case", "7", "--kind", "4", "одна тысяча рублей"}, "одной тысяче рублей\n"},
        // Text, not the page's markup: the no-break space after «г.» is the
        // character U+00A0, never the entity «&nbsp;».
        {{"decline", "--case", "7", "г. Уфа"}, "г.\u00a0Уфе\n"},
        {{"decline", "--case", "2", "г. Тула"}, "г.\u00a0Тулы\n"},
        // The head declines, the complement keeps its form.
        {{"decline", "--case", "2", "председатель совета директоров"}, "председателя совета директоров\n"},
        {{"decline", "--case", "6", "Общество с ограниченной ответственностью «Ромашка»"},
         "Обществом с ограниченной ответственностью «Ромашка»\n"},
        {{"decline", "--case", "2", "г. Ростов-на-Дону"}, "г.\u00a0Ростова-на-Дону\n"},
        {{"decline", "--case", "3", "нотариус города Москвы"}, "нотариусу города Москвы\n"},
        // "--" ends the options: the words after it are the phrase, an
        // option's name among them too.
        {{"decline", "--case", "2", "--", "Иван", "Петров"}, "Ивана Петрова\n"},
        {{"decline", "--case", "2", "--", "Иван Петров"}, "Ивана Петрова\n"},
        {{"decline", "--", "--case", "2", "кот"}, QString()},
    };
    for (const Case& c : cases) {
        const DeclineRun run = RunDeclineTool(c.args);
        EXPECT_EQ(run.exitCode, c.out.isEmpty() ? 2 : 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString() << " / " << run.err.toStdString();
    }
}

// --explain prints the phrase in the case, then how it split, then the decisions the
// decliner recorded as it declined the phrase in that case.
TEST(DeclineTool, ExplainShowsTheHeadTheTailAndTheRule)
{
    struct Case {
        QStringList args;
        QString out;
    };
    const Case cases[] = {
        {{"decline", "--case", "2", "--explain", "исполняющий обязанности генерального директора"},
         "исполняющего обязанности генерального директора\n"
         "head: исполняющий\n"
         "tail: обязанности генерального директора\n"
         "rule: an active participle is the head and keeps its object (names a person)\n"
         "taken: head «исполняющий», tail «обязанности генерального директора» kept: an active participle is the "
         "head and keeps its object\n"
         "taken: changed: «исполняющий» → «исполняющего»\n"
         "taken: as written in this case: «обязанности генерального директора»\n"},
        {{"decline", "--explain", "--case", "7", "специалист", "по", "охране", "труда"},
         "специалисте по охране труда\n"
         "head: специалист\n"
         "tail: по охране труда\n"
         "rule: a preposition begins the complement\n"
         "taken: head «специалист», tail «по охране труда» kept: a preposition begins the complement\n"
         "taken: changed: «специалист» → «специалисте»\n"
         "taken: as written in this case: «по охране труда»\n"},
        {{"decline", "--case", "2", "--explain", "город Санкт-Петербург"},
         "города Санкт-Петербурга\n"
         "head: город Санкт-Петербург\n"
         "tail: -\n"
         "rule: a generic place noun and the proper name after it\n"
         "taken: head «город Санкт-Петербург», no tail: a generic place noun and the proper name after it\n"
         "taken: changed: «город» → «города», «Санкт-Петербург» → «Санкт-Петербурга»\n"},
        {{"decline", "--case", "6", "--explain", "временно исполняющий обязанности директора"},
         "временно исполняющим обязанности директора\n"
         "head: временно исполняющий\n"
         "kept in the head: временно\n"
         "tail: обязанности директора\n"
         "rule: an active participle is the head and keeps its object (names a person)\n"
         "taken: head «временно исполняющий», kept in it «временно», tail «обязанности директора» kept: an active "
         "participle is the head and keeps its object\n"
         "taken: «временно» stays as written: an adverb before its adjective or participle\n"
         "taken: changed: «исполняющий» → «исполняющим»\n"
         "taken: as written in this case: «временно обязанности директора»\n"},
        // Another path than the head's: the words the decliner changed, those it
        // kept, and the path it took, never a split it did not make.
        {{"decline", "--case", "3", "--explain", "120 000 (сто двадцать тысяч) рублей"},
         "120 000 (ста двадцати тысячам) рублей\n"
         "head: (сто двадцать тысяч)\n"
         "tail: 120 000 рублей\n"
         "rule: a number in digits with its amount in words in brackets: the amount declines, the noun it counts "
         "after thousands stays in the genitive plural\n"
         "taken: a number in digits with its amount in words in brackets: the amount declines, the noun it counts "
         "after thousands stays in the genitive plural\n"
         "taken: every word declines by itself (an amount in words)\n"
         "taken: changed: «(сто» → «(ста», «двадцать» → «двадцати», «тысяч)» → «тысячам)»\n"
         "taken: as written in this case: «120 000 рублей»\n"},
        // «не» before a participle after a comma stays, the participle agrees; a
        // numeral kept inside a phrase is said to be a numeral.
        {{"decline", "--case", "2", "--explain", "товар, не бывший в употреблении"},
         "товара, не бывшего в употреблении\n"
         "head: товар, не бывший\n"
         "kept in the head: не\n"
         "tail: в употреблении\n"
         "rule: a participle after a comma agrees with the noun before it; its complements keep their case\n"
         "taken: head «товар, не бывший», kept in it «не», tail «в употреблении» kept: a participle after a comma "
         "agrees with the noun before it; its complements keep their case\n"
         "taken: «не» stays as written: a particle before the participle\n"
         "taken: changed: «товар,» → «товара,», «бывший» → «бывшего»\n"
         "taken: as written in this case: «не в употреблении»\n"},
        {{"decline", "--case", "3", "--explain", "директор ООО \"Ромашка\""},
         "директору ООО \"Ромашка\"\n"
         "head: директор\n"
         "tail: ООО \"Ромашка\"\n"
         "rule: a quoted name keeps its quotes and its words; the words in front of it decline\n"
         "taken: a quoted name keeps its quotes and its words; the words in front of it decline\n"
         "taken: head «директор», tail «ООО» kept: the complement after the head noun keeps its case\n"
         "taken: changed: «директор» → «директору»\n"
         "taken: as written in this case: «ООО \"Ромашка\"»\n"},
    };
    for (const Case& c : cases) {
        const DeclineRun run = RunDeclineTool(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString() << " / " << run.err.toStdString();
    }
}

// A damaged dictionary of word forms is said once, with the file and the
// reason, and the command that declined fails; a command that declines nothing
// never reads it.
TEST(DeclineTool, ADamagedDictionaryIsSaidAndFailsTheCommand)
{
    const QDir data(QStringLiteral(TERVIK_DATA_DIR));
    QFile good(data.filePath(QStringLiteral("word_forms.dat")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    ASSERT_GT(bytes.size(), 1000000);
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* reason;
    } cases[] = {
        {"cut short", [](QByteArray& f) { f.truncate(f.size() / 2); }, "bytes long instead of the"},
        {"another head", [](QByteArray& f) { f[3] = '2'; }, "is not the one this program reads"},
        {"a changed count in the head", [](QByteArray& f) { f[36] = char(uchar(f[36]) ^ 1); }, "checksum"},
        {"a changed block count", [](QByteArray& f) { f[9] = char(uchar(f[9]) ^ 1); }, "its table of first letters"},
        {"a changed byte in the body", [](QByteArray& f) { f[f.size() / 2] = char(uchar(f[f.size() / 2]) ^ 4); },
         "checksum"},
    };
    for (const auto& c : cases) {
        // The build's data folder with the dictionary damaged.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("word_forms.dat")) {
                ASSERT_TRUE(QFile::link(data.filePath(entry), folder.filePath(entry)));
            }
        QByteArray damaged = bytes;
        c.damage(damaged);
        const QString file = folder.filePath(QStringLiteral("word_forms.dat"));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_EQ(out.write(damaged), damaged.size());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TERVIK_DATA_DIR"), folder.path());
        const toolrun::ToolResult run
            = toolrun::RunTool({"decline", "--case", "3", "выданная нотариусом доверенность"}, {}, env);
        const QString said = QStringLiteral("The dictionary of word forms %1 is damaged and is not used: ").arg(file);
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_EQ(run.Err().count(said), 1) << c.name << ": " << run.Err().toStdString();
        EXPECT_TRUE(run.Err().contains(QLatin1String(c.reason))) << c.name << ": " << run.Err().toStdString();
        const toolrun::ToolResult paths = toolrun::RunTool({"paths"}, {}, env);
        EXPECT_EQ(paths.code, 0) << c.name << ": " << paths.Err().toStdString();
        EXPECT_FALSE(paths.Err().contains(QLatin1String("damaged"))) << c.name;
    }
    // With the dictionary as built the same phrase declines and the command succeeds.
    const toolrun::ToolResult run = toolrun::RunTool({"decline", "--case", "3", "выданная нотариусом доверенность"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.Out(), QStringLiteral("выданной нотариусом доверенности\n"));
}

// The help names each case number by the case the command declines into.
TEST(DeclineTool, HelpNamesEachCaseNumberAsItDeclines)
{
    const DeclineRun help = RunDeclineTool({"decline", "--help"});
    ASSERT_EQ(help.exitCode, 0);
    const struct {
        const char* number;
        const char* named;
        const char* form;
    } cases[] = {
        {"1", "1 nominative", "книга"},     {"2", "2 genitive", "книги"},
        {"3", "3 dative", "книге"},         {"4", "4 or 5 accusative", "книгу"},
        {"5", "4 or 5 accusative", "книгу"}, {"6", "6 instrumental", "книгой"},
        {"7", "7 prepositional", "книге"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(c.named))) << c.named << ": " << help.out.toStdString();
        EXPECT_EQ(RunDeclineTool({"decline", "--case", c.number, "книга"}).out, QString::fromUtf8(c.form) + "\n")
            << c.number;
    }
    for (const char* named : {"0 feminine", "1 masculine", "2 neuter", "3 plural"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(named))) << named;
}

TEST(DeclineTool, BadArgumentsAreRefused)
{
    // Each with what standard error must name: the refused option with its
    // value and the values it may take.
    const struct {
        QStringList args;
        const char* named;
    } bad[] = {
        {{"decline", "кот"}, nullptr},
        {{"decline", "--case", "2"}, nullptr},
        {{"decline", "--case", "x", "кот"}, "--case \"x\" is refused: --case takes a number, 0 to 7"},
        {{"decline", "--case", "99999999999", "кот"}, "--case \"99999999999\" is refused: --case takes a number, 0 to 7"},
        {{"decline", "--case", "2", "--kind", "abc", "кот"},
         "--kind \"abc\" is refused: --kind takes a number, 0 (a phrase), 1 (a surname with its initials) or 4"},
        {{"decline", "--case", "2", "--kind"}, "the option --kind lacks its value"},
        {{"decline", "--case", "2", "--knd", "1", "Иванов"}, "unknown option \"--knd\""},
        {{"decline", "--explan", "--case", "2", "Иванов"}, "unknown option \"--explan\""},
        {{"decline", "--case", "2", "--case", "3", "Иванов"}, "the option --case is given twice"},
        {{"decline", "--case", "8", "брат Сергей"}, "--case 8 is refused: it is 0 to 7"},
        {{"decline", "--case", "-1", "брат Сергей"}, "--case -1 is refused: it is 0 to 7"},
        {{"decline", "--case", "2", "--gender", "4", "брат Сергей"}, "--gender 4 is refused: it is 0 to 3"},
        {{"decline", "--case", "2", "--gender", "-1", "брат Сергей"}, "--gender -1 is refused: it is 0 to 3"},
        {{"decline", "--case", "2", "--kind", "99", "брат Сергей"},
         "--kind 99 is refused: it is 0 (a phrase), 1 (a surname with its initials) or 4 (an amount in words)"},
        {{"decline", "--case", "2", "--kind", "2", "брат Сергей"}, "--kind 2 is refused"},
        {{"decline", "--case", "2", "--kind", "-1", "брат Сергей"}, "--kind -1 is refused"},
        {{"decline", "--case", "2", "--animate", "7", "брат Сергей"},
         "--animate 7 is refused: it is 0 (not a living being) or 1 (a living being)"},
        {{"decline", "--case", "2", "--animate", "-1", "брат Сергей"}, "--animate -1 is refused"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const DeclineRun run = RunDeclineTool(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("usage")) << run.err.toStdString();
        if (c.named) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.named))) << run.err.toStdString();
        }
    }
    // "--" ends the options: what follows is the phrase, whatever it is.
    {
        const DeclineRun run = RunDeclineTool({"decline", "--case", "1", "--", "--knd", "Иванов"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("--knd Иванов\n"));
    }
    // The values the help names are taken.
    for (const char* kind : {"0", "1", "4"}) {
        for (const char* animate : {"0", "1"}) {
            const DeclineRun run = RunDeclineTool({"decline", "--case", "2", "--kind", kind, "--animate", animate, "кот"});
            EXPECT_EQ(run.exitCode, 0) << kind << " " << animate << " " << run.err.toStdString();
        }
    }
}

TEST(WordsTool, FormsGenderAndAnimacyPerWord)
{
    const DeclineRun run = RunDeclineTool({"words"}, QByteArray("кот\r\nэти\n\nкенгуру\nмой"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        "кот\tкот\tкота\tкоту\tкота\tкотом\tкоте\t1\t1\tкот\tкота\tкоту\tкота\tкотом\tкоте\t1\t1",
        // эти follows the caller's animacy and does not write it.
        "эти\tэти\tэтих\tэтим\tэти\tэтими\tэтих\t4\t-\tэти\tэтих\tэтим\tэтих\tэтими\tэтих\t4\t-",
        // A word no rule knows: five or more letters ending in "у".
        "кенгуру\tкенгуру\tкенгуру\tкенгуру\tкенгуру\tкенгуру\tкенгуру\t-\t-"
        "\tкенгуру\tкенгуру\tкенгуру\tкенгуру\tкенгуру\tкенгуру\t-\t-",
        // мой reads the caller's animacy and writes 0 afterwards.
        "мой\tмой\tмоего\tмоему\tмой\tмоим\tмоем\t1\t0\tмой\tмоего\tмоему\tмоего\tмоим\tмоем\t1\t0",
    };
    EXPECT_EQ(lines, expected);
}

// The tool prints text: a no-break space that the engine writes for the page
// as «&nbsp;» is the character U+00A0 in every command that prints declined
// forms (decline, its --explain, words); a blank typed stays a blank.
TEST(WordsTool, DeclinedFormsAreTextNotMarkup)
{
    const DeclineRun words = RunDeclineTool({"words"}, QByteArray("никто\nничто\n"));
    ASSERT_EQ(words.exitCode, 0) << words.err.toStdString();
    const QStringList lines = words.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << words.out.toStdString();
    EXPECT_EQ(lines.at(0).split('\t').value(6), QString::fromUtf8("ни\u00a0о\u00a0ком"));
    EXPECT_EQ(lines.at(1).split('\t').value(6), QString::fromUtf8("ни\u00a0о\u00a0чем"));
    const DeclineRun explained = RunDeclineTool({"decline", "--case", "7", "--explain", "--", "г. Набережные Челны"});
    ASSERT_EQ(explained.exitCode, 0) << explained.err.toStdString();
    EXPECT_TRUE(explained.out.startsWith(QString::fromUtf8("г.\u00a0Набережные Челны\n"))) << explained.out.toStdString();
    for (const DeclineRun& run : {words, explained})
        EXPECT_FALSE(run.out.contains(QLatin1Char('&'))) << run.out.toStdString();
}

TEST(WordsTool, RuleAddsTheHandlerAndTheDecidingRow)
{
    const DeclineRun run = RunDeclineTool({"words", "--rule"}, QByteArray("гараж\nстраж\nвыкидыш\nкенгуру\nмякиш\nх\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList tails;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList columns = line.split('\t');
        ASSERT_EQ(columns.size(), 1 + 8 + 8 + 2) << line.toStdString();
        tails << columns.mid(17).join('|');
    }
    const QStringList expected = {
        "DeclineLongWordZh|-[^т]р[аи]ж",
        "DeclineLongWordZh|fix: -страж",
        "DeclineLongWordSh|идыш (first letter в)",
        "-|-",                    // no handler for a final у
        "DeclineLongWordSh|-",    // no row matched
        "-|-",                    // one letter
    };
    EXPECT_EQ(tails, expected);

    // Without --rule the lines are as before; anything else is refused.
    const DeclineRun plain = RunDeclineTool({"words"}, QByteArray("гараж\n"));
    EXPECT_EQ(plain.out.split('\t').size(), 17);
    for (const QStringList& bad : {QStringList{"words", "--rules"}, QStringList{"words", "--rule", "x"}}) {
        const DeclineRun refused = RunDeclineTool(bad, QByteArray("гараж\n"));
        EXPECT_EQ(refused.exitCode, 2) << bad.join(' ').toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_TRUE(refused.err.contains("usage")) << refused.err.toStdString();
    }
}

// A plural that asks a singular handler: its row, " > ", the singular's row; a -ки
// plural also names the handler it went to.
TEST(WordsTool, RuleShowsTheProbedHandlersRow)
{
    const DeclineRun run = RunDeclineTool({"words", "--rule"}, QByteArray("педагоги\nзнаки\nкниги\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList tails;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts))
        tails << line.split('\t').mid(17).join('|');
    const QStringList expected = {
        "DeclineLongWordI|-[^н]агоги {length ≥ 6; DeclineLongWordG reports animacy not 0} > DeclineLongWordG -[бгднц]ог",
        "DeclineLongWordI|-ки > DeclineLongWordKi -[^бвжкрст]аки {DeclineLongWordK reports animacy 0} > "
        "DeclineLongWordK -[^ру]нак",
        "DeclineLongWordI|-книги",
    };
    EXPECT_EQ(tails, expected);
}

} // namespace
