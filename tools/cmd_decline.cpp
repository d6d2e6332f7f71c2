// tervik-tool decline: one phrase through the phrase layer.
// tervik-tool words: words from standard input through the word engine, one line
// of forms, gender and animacy per word; with --rule, also the handler and the
// row of its rule table that decided the word.
#include <QFile>
#include <cstdio>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/phrasetrace.h"
#include "declension/ruletrace.h"
#include "tools/toolcommand.h"

namespace {

// The decliner writes its forms for the page: a no-break space as the entity
// «&nbsp;» («г.&nbsp;Тулы», «ни&nbsp;о&nbsp;ком»). The tool prints text: the
// character the page shows, U+00A0.
QString AsText(QString declined)
{
    return declined.replace(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)), Qt::CaseInsensitive);
}

const char kDeclineUsage[] = "decline --case N [--kind K] [--gender G] [--animate A] [--explain] PHRASE";

const ToolTextOptions kDeclineTextOptions("decline", {{"--case", ToolValue::Text},
                                                      {"--kind", ToolValue::Text},
                                                      {"--gender", ToolValue::Text},
                                                      {"--animate", ToolValue::Text}});

int DeclineUsage()
{
    ToolErr(QStringLiteral("usage: tervik-tool %1\n").arg(QString::fromLatin1(kDeclineUsage)));
    return 2;
}

int DeclineCommand(const QStringList& args)
{
    // As in every command: a word that begins with "-" is an option, and one
    // this command does not know is refused by name; "--" ends the options,
    // and the words after it are the phrase, whatever they are.
    ToolArgs read;
    if (!ReadToolArgs(args,
                      {{"--case", ToolValue::Text},
                       {"--kind", ToolValue::Text},
                       {"--gender", ToolValue::Text},
                       {"--animate", ToolValue::Text},
                       {"--explain", ToolValue::None}},
                      &read))
        return DeclineUsage();
    const QStringList& words = read.files;
    if (!read.Has("--case") || words.isEmpty())
        return DeclineUsage();
    const bool haveGender = read.Has("--gender");
    const bool explain = read.Has("--explain");
    // A case is a field case, 0 to 7; a kind one of the phrase kinds; a
    // gender 0 to 3 (PhraseGender); animacy 0 or 1: any other number would
    // give a made-up form, and a text that is no number is no case. Each
    // refused value is named with its option and what the option takes.
    int fieldCase = 0;
    int kind = kPhraseGeneral;
    int gender = 0;
    int animate = 0;
    const struct {
        const char* option;
        int* value;
        bool (*allowed)(int);
        const char* values;
    } checks[] = {
        {"--case", &fieldCase, [](int v) { return v >= 0 && v <= 7; },
         "0 to 7 (0 as written, 1 nominative, 2 genitive, 3 dative, 4 and 5 accusative, 6 instrumental, 7 "
         "prepositional)"},
        {"--kind", &kind, [](int v) { return v == kPhraseGeneral || v == kPhraseSurname || v == kPhraseAmountInWords; },
         "0 (a phrase), 1 (a surname with its initials) or 4 (an amount in words)"},
        {"--gender", &gender, [](int v) { return v >= 0 && v <= 3; },
         "0 to 3 (0 feminine, 1 masculine, 2 neuter, 3 plural)"},
        {"--animate", &animate, [](int v) { return v == 0 || v == 1; }, "0 (not a living being) or 1 (a living being)"},
    };
    for (const auto& check : checks) {
        if (!read.Has(check.option))
            continue;
        const QString given = read.Value(check.option);
        bool ok = false;
        const int number = given.toInt(&ok);
        if (!ok) {
            ToolErr(QStringLiteral("tervik-tool decline: %1 \"%2\" is refused: %1 takes a number, %3\n")
                        .arg(QLatin1String(check.option), given, QLatin1String(check.values)));
            return DeclineUsage();
        }
        if (!check.allowed(number)) {
            ToolErr(QStringLiteral("tervik-tool decline: %1 %2 is refused: it is %3\n")
                        .arg(QLatin1String(check.option), given, QLatin1String(check.values)));
            return DeclineUsage();
        }
        *check.value = number;
    }
    const QString phrase = words.join(QLatin1Char(' '));
    // Without --gender a surname phrase takes the gender a surname field gives it
    // (the signs of the name), any other phrase its head's.
    if (!haveGender)
        gender = kind == kPhraseSurname ? GetPersonGender(phrase, QString(), QString())
                                        : GetPhraseGender(phrase, &g_declScratch);
    // The decliner records its decisions as it declines the phrase (for --explain).
    PhraseTraceScope trace;
    ToolOut(AsText(DeclinePhrase(phrase, kind, gender, fieldCase, animate)) + QLatin1Char('\n'));
    const QStringList taken = trace.notes();
    if (explain) {
        // What the decliner did, as it recorded it. When the phrase went the head
        // path: the head it declined, the words of the head it kept, the tail it
        // kept and the sign that decided (with the dictionary's part in it when a
        // second look at the phrase finds the same split). Any other path: the
        // words it changed, those it kept, and the path.
        const PhraseTraceSplit* traced = trace.split();
        const bool headPath = traced && !taken.isEmpty() && taken.first().startsWith(QStringLiteral("head «"));
        QString head, kept, tail, rule;
        bool person = false;
        if (headPath) {
            const PhraseSplit again = ExplainPhraseSplit(phrase);
            const bool same = again.head == traced->head && again.kept == traced->kept && again.tail == traced->tail
                && again.rule.startsWith(traced->rule);
            head = traced->head;
            kept = traced->kept;
            tail = traced->tail;
            rule = same ? again.rule : traced->rule;
            person = traced->animate;
        } else {
            head = trace.words().changed.join(QLatin1Char(' '));
            tail = trace.words().kept.join(QLatin1Char(' '));
            rule = trace.path();
        }
        const QString none = QStringLiteral("-");
        QString lines = QStringLiteral("head: %1\n").arg(head.isEmpty() ? none : head);
        if (!kept.isEmpty())
            lines += QStringLiteral("kept in the head: %1\n").arg(kept);
        lines += QStringLiteral("tail: %1\n").arg(tail.isEmpty() ? none : tail);
        lines += QStringLiteral("rule: %1%2\n")
                     .arg(rule.isEmpty() ? none : rule, person ? QStringLiteral(" (names a person)") : QString());
        for (const QString& note : taken)
            lines += QStringLiteral("taken: %1\n").arg(note);
        ToolOut(AsText(lines));
    }
    return 0;
}

// The six forms of a word (field case codes 1, 2, 3, 4, 6, 7) for one caller
// animacy, then the gender and the animacy that the engine wrote, "-" for none.
QStringList WordColumns(const QString& word, int callerAnimacy)
{
    static const int codes[6] = {1, 2, 3, 4, 6, 7};
    QStringList columns;
    for (int code : codes) {
        int animate = callerAnimacy;
        columns << AsText(DeclineWord(word, code, &g_declScratch, &animate, &g_declScratch));
    }
    int gender = -1;
    int animate = callerAnimacy;
    DeclineWord(word, 1, &gender, &animate, &g_declScratch);
    // Whether the animacy was written: a second run starts from a value that no
    // rule writes and that the builders read as the same animacy (any non-zero
    // value is animate), so the rules the engine picks are the same.
    int probe = 2;
    DeclineWord(word, 1, &g_declScratch, &probe, &g_declScratch);
    columns << (gender == -1 ? QStringLiteral("-") : QString::number(gender));
    columns << (probe == 2 ? QStringLiteral("-") : QString::number(animate));
    return columns;
}

struct NamedHandler {
    DeclWordHandler handler;
    const char* name;
};

const NamedHandler kWordHandlers[] = {
    {DeclineTwoLetterWord, "DeclineTwoLetterWord"},
    {DeclineThreeLetterWord, "DeclineThreeLetterWord"},
    {DeclineThreeLetterWordA, "DeclineThreeLetterWordA"},
    {DeclineThreeLetterWordI, "DeclineThreeLetterWordI"},
    {DeclineThreeLetterWordY, "DeclineThreeLetterWordY"},
    {DeclineFourLetterWord, "DeclineFourLetterWord"},
    {DeclineFourLetterWordA, "DeclineFourLetterWordA"},
    {DeclineFourLetterWordB, "DeclineFourLetterWordB"},
    {DeclineFourLetterWordV, "DeclineFourLetterWordV"},
    {DeclineFourLetterWordG, "DeclineFourLetterWordG"},
    {DeclineFourLetterWordD, "DeclineFourLetterWordD"},
    {DeclineFourLetterWordE, "DeclineFourLetterWordE"},
    {DeclineFourLetterWordZ, "DeclineFourLetterWordZ"},
    {DeclineFourLetterWordI, "DeclineFourLetterWordI"},
    {DeclineFourLetterWordJ, "DeclineFourLetterWordJ"},
    {DeclineFourLetterWordK, "DeclineFourLetterWordK"},
    {DeclineFourLetterWordL, "DeclineFourLetterWordL"},
    {DeclineFourLetterWordM, "DeclineFourLetterWordM"},
    {DeclineFourLetterWordN, "DeclineFourLetterWordN"},
    {DeclineFourLetterWordO, "DeclineFourLetterWordO"},
    {DeclineFourLetterWordP, "DeclineFourLetterWordP"},
    {DeclineFourLetterWordR, "DeclineFourLetterWordR"},
    {DeclineFourLetterWordS, "DeclineFourLetterWordS"},
    {DeclineFourLetterWordT, "DeclineFourLetterWordT"},
    {DeclineFourLetterWordY, "DeclineFourLetterWordY"},
    {DeclineFourLetterWordQ, "DeclineFourLetterWordQ"},
    {DeclineFourLetterWordJa, "DeclineFourLetterWordJa"},
    {DeclineLongWordB, "DeclineLongWordB"},
    {DeclineLongWordV, "DeclineLongWordV"},
    {DeclineLongWordG, "DeclineLongWordG"},
    {DeclineLongWordD, "DeclineLongWordD"},
    {DeclineLongWordZh, "DeclineLongWordZh"},
    {DeclineLongWordZ, "DeclineLongWordZ"},
    {DeclineLongWordI, "DeclineLongWordI"},
    {DeclineLongWordK, "DeclineLongWordK"},
    {DeclineLongWordL, "DeclineLongWordL"},
    {DeclineLongWordM, "DeclineLongWordM"},
    {DeclineLongWordN, "DeclineLongWordN"},
    {DeclineLongWordJ, "DeclineLongWordJ"},
    {DeclineLongWordQ, "DeclineLongWordQ"},
    {DeclineLongWordA, "DeclineLongWordA"},
    {DeclineLongWordE, "DeclineLongWordE"},
    {DeclineLongWordJo, "DeclineLongWordJo"},
    {DeclineLongWordY, "DeclineLongWordY"},
    {DeclineLongWordJa, "DeclineLongWordJa"},
    {DeclineLongWordO, "DeclineLongWordO"},
    {DeclineLongWordP, "DeclineLongWordP"},
    {DeclineLongWordR, "DeclineLongWordR"},
    {DeclineLongWordS, "DeclineLongWordS"},
    {DeclineLongWordT, "DeclineLongWordT"},
    {DeclineLongWordF, "DeclineLongWordF"},
    {DeclineLongWordH, "DeclineLongWordH"},
    {DeclineLongWordC, "DeclineLongWordC"},
    {DeclineLongWordCh, "DeclineLongWordCh"},
    {DeclineLongWordSh, "DeclineLongWordSh"},
    {DeclineLongWordSch, "DeclineLongWordSch"},
};

// The handler DeclineWord chooses for the word, or "-".
QString HandlerName(const QString& word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.size() < 2 || trimmed.startsWith(QLatin1Char('[')))
        return QStringLiteral("-");
    const DeclWordHandler handler = SelectWordHandler(trimmed);
    for (const NamedHandler& named : kWordHandlers)
        if (named.handler == handler)
            return QString::fromLatin1(named.name);
    return QStringLiteral("-");
}

// The handler and the row that decided the nominative with caller animacy 0:
// "-" for none; " > " and the probe's handler and row when a probe was made.
QStringList RuleColumns(const QString& word)
{
    DeclRuleTrace trace;
    DeclRuleTrace* previous = SetDeclRuleTrace(&trace);
    int gender = 0;
    int animate = 0;
    DeclineWord(word, 1, &gender, &animate, &g_declScratch);
    SetDeclRuleTrace(previous);
    QString rule = trace.rule.isEmpty() ? QStringLiteral("-") : trace.rule;
    if (!trace.probe.isEmpty())
        rule += QStringLiteral(" > ") + trace.probe;
    return {trace.handler.isEmpty() ? HandlerName(word) : trace.handler, rule};
}

int WordsCommand(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {{"--rule", ToolValue::None}}, &read) || !read.files.isEmpty()) {
        if (!read.files.isEmpty())
            ToolErr(QStringLiteral("tervik-tool words: the words come on standard input, not as \"%1\"\n")
                        .arg(read.files.first()));
        ToolErr(QStringLiteral("usage: tervik-tool words [--rule] < WORDS\n"));
        return 2;
    }
    const bool withRule = read.Has("--rule");
    // Standard input is read a line at a time: the memory taken is that of
    // one line, however large the input; what is no text (a NUL byte, bytes
    // that are no UTF-8), a line that is no word (longer than a phrase) and
    // more than a command reads as one input are refused with the line.
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        ToolErr(QStringLiteral("tervik-tool words: %1\n").arg(input.errorString()));
        return 1;
    }
    ToolTextLines lines(input, QStringLiteral("standard input"), kLongestToolWordLine);
    QString line;
    while (lines.Next(&line)) {
        if (line.trimmed().isEmpty())
            continue;
        QStringList columns{line};
        columns << WordColumns(line, 0) << WordColumns(line, 1);
        if (withRule)
            columns << RuleColumns(line);
        ToolOut(columns.join(QLatin1Char('\t')) + QLatin1Char('\n'));
    }
    if (!lines.Why().isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool words: %1\n").arg(lines.Why()));
        return 1;
    }
    return 0;
}

ToolCommand declineReg("decline",
                       "decline --case N [--kind K] [--gender G] [--animate A] [--explain] PHRASE   the phrase in the case: "
                       "--case 1 nominative, 2 genitive, 3 dative, 4 or 5 accusative, 6 instrumental, 7 prepositional "
                       "(0 as written); --kind 0 a phrase (the default), 1 a surname with its initials, 4 an amount in "
                       "words; --gender 0 feminine, 1 masculine, 2 neuter, 3 plural (by default the head word's; with --kind 1 "
                       "the one the name shows, as a surname field gives it; a surname whose form shows none takes "
                       "it); "
                       "--animate 1 names a living being (0 the default); --explain: the head, the kept tail and the "
                       "rule that split them",
                       &DeclineCommand);
ToolCommand wordsReg("words",
                     "words [--rule] < WORDS   each word's six forms, gender and animacy (caller's animacy 0, "
                     "then 1); --rule: the handler and the rule-table row that decided it",
                     &WordsCommand);

} // namespace
