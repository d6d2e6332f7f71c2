// tervik-tool spell [--lang ru|en] [--dict USERDIC]: checks the words of
// standard input (UTF-8, one a line, trimmed; lines without a letter, such as
// empty lines and dashes, are no words and skipped, as in program B's check)
// against the ru_RU (default) or en_US dictionary, found as program B finds it
// (its private "dict/", then the installation's "dict/"; no first-run
// copying), and the user dictionary USERDIC (read as program B reads
// "custom.dic"; without regard to case). Each misspelt word prints "WORD<TAB>s1,s2,…" with the
// dictionary's suggestions sorted by code units, each once; correct words
// print nothing. Exit status 1 when the dictionary cannot be loaded or
// USERDIC cannot be read, 2 for bad usage.
#include <QByteArray>
#include <QFile>

#include "programb/htmlwords.h"
#include "programb/spellengine.h"
#include "programb/userdictionary.h"
#include "tools/toolcommand.h"
#include "tools/uicommands.h"

namespace spell_command {

int Usage()
{
    ToolErr(QStringLiteral("usage: tervik-tool spell [--lang ru|en] [--dict USERDIC] < WORDS\n"));
    return 2;
}

const ToolTextOptions kSpellTextOptions(ui_commands::kSpell, {{ui_commands::kSpellLanguageOption, ToolValue::Text}});

// Why the bytes of USERDIC are no user dictionary, empty when they are one:
// a word list as program B reads it (UTF-16 with or without its byte order
// mark, UTF-8, Windows-1251; the number of its words first or not); any
// other file (a program, a picture, text with control characters or a
// broken encoding) is refused rather than read as words.
QString UserDictionaryProblem(const QByteArray& bytes)
{
    if (CUserDictionary::Decode(bytes).IsRead())
        return QString();
    return QStringLiteral("it is no word list in UTF-16, UTF-8 or Windows-1251 (it holds control characters or "
                          "its encoding is broken)");
}

int Spell(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {{"--lang", ToolValue::Text}, {"--dict", ToolValue::File}}, &read))
        return Usage();
    if (!read.files.isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool spell: the words come on standard input, not as \"%1\"\n")
                    .arg(read.files.first()));
        return Usage();
    }
    const QString lang = read.Has("--lang") ? read.Value("--lang") : QStringLiteral("ru");
    if (lang != QLatin1String("ru") && lang != QLatin1String("en")) {
        ToolErr(QStringLiteral("tervik-tool spell: --lang \"%1\" is refused: --lang takes ru or en\n").arg(lang));
        return Usage();
    }
    const bool dictGiven = read.Has("--dict");
    const QString dicPath = read.Value("--dict");
    if (dictGiven && dicPath.isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool spell: --dict takes a file, not an empty name\n"));
        return Usage();
    }

    const QString code = lang == QLatin1String("en") ? QStringLiteral("en_US") : QStringLiteral("ru_RU");
    CSpellLanguages languages;
    languages.Load(code, QString(), DefaultSpellDictionaryFolders());
    if (!languages.IsUsable()) {
        ToolErr(QStringLiteral("tervik-tool: the dictionary %1 cannot be loaded\n").arg(code));
        return 1;
    }
    CUserDictionary user;
    if (dictGiven) {
        QByteArray bytes;
        QString why;
        if (!ReadToolInput(dicPath, &bytes, &why)) {
            ToolErr(QStringLiteral("tervik-tool: --dict: %1\n").arg(why));
            return 1;
        }
        if (const QString problem = UserDictionaryProblem(bytes); !problem.isEmpty()) {
            ToolErr(QStringLiteral("tervik-tool: --dict: \"%1\" is no user dictionary: %2\n").arg(dicPath, problem));
            return 1;
        }
        if (!user.Load(dicPath)) {
            ToolErr(QStringLiteral("tervik-tool: cannot read \"%1\"\n").arg(dicPath));
            return 1;
        }
    }

    // Standard input is read a line at a time: the memory taken is that of
    // one line, however large the input; what is no text (a NUL byte, bytes
    // that are no UTF-8), a line that is no word (longer than a phrase) and
    // more than a command reads as one input are refused with the line.
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        ToolErr(QStringLiteral("tervik-tool spell: %1\n").arg(input.errorString()));
        return 1;
    }
    ToolTextLines lines(input, QStringLiteral("standard input"), kLongestToolWordLine);
    QString out;
    QString line;
    while (lines.Next(&line)) {
        const QString word = line.trimmed();
        if (!HasLetter(word))
            continue;
        if (languages.Spell(word) || user.Contains(word))
            continue;
        out += word + QLatin1Char('\t') + languages.Suggest(word).join(QLatin1Char(',')) + QLatin1Char('\n');
        if (out.size() > 4096) {
            ToolOut(out);
            out.clear();
        }
    }
    if (!lines.Why().isEmpty()) {
        ToolOut(out);
        ToolErr(QStringLiteral("tervik-tool spell: %1\n").arg(lines.Why()));
        return 1;
    }
    ToolOut(out);
    return 0;
}

ToolCommand spellCommandReg(ui_commands::kSpell, ui_commands::kSpellUsage, &Spell);

} // namespace spell_command
