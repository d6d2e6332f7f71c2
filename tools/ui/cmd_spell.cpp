// tervik-tool spell [--lang ru|en] [--dict USERDIC]: checks the words of
// standard input (UTF-8, one a line, trimmed; lines without a letter, such as
// empty lines and dashes, are no words and skipped, as in program B's check)
// against the ru_RU (default) or en_US dictionary, found as program B finds it
// (its private "dict/", then the installation's "dict/"; no first-run
// copying), and the user dictionary USERDIC ("custom.dic" format; without
// regard to case). Each misspelt word prints "WORD<TAB>s1,s2,…" with the
// dictionary's suggestions sorted by code units, each once; correct words
// print nothing. Exit status 1 when the dictionary cannot be loaded or
// USERDIC cannot be read, 2 for bad usage.
#include <QFileInfo>
#include <QTextStream>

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

int Spell(const QStringList& args)
{
    QString lang = QStringLiteral("ru");
    QString dicPath;
    bool langGiven = false, dictGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--lang") && !langGiven && i + 1 < args.size()) {
            lang = args.at(++i);
            langGiven = true;
            if (lang != QLatin1String("ru") && lang != QLatin1String("en"))
                return Usage();
        } else if (arg == QLatin1String("--dict") && !dictGiven && i + 1 < args.size() && !args.at(i + 1).isEmpty()
                   && !IsToolOption(args.at(i + 1))) {
            dicPath = args.at(++i);
            dictGiven = true;
        } else {
            return Usage();
        }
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
        const QFileInfo info(dicPath);
        if (!info.isFile() || !info.isReadable() || !user.Load(dicPath)) {
            ToolErr(QStringLiteral("tervik-tool: cannot read \"%1\"\n").arg(dicPath));
            return 1;
        }
    }

    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    QString out;
    while (in.readLineInto(&line)) {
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
    ToolOut(out);
    return 0;
}

ToolCommand spellCommandReg(ui_commands::kSpell, ui_commands::kSpellUsage, &Spell);

} // namespace spell_command
