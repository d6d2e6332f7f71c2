// Agreement words: pronouns, forms of address and participles that follow the
// gender and number of a party (Russian), and the English pronouns chosen by
// the pronoun code of a variable.
#include "fields/numberwords.h"
#include "fields/parser.h"

#include "declension/declension.h"
#include "fields/fieldtext.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "model/wordtext.h"
#include "document/tervikdoc.h"

namespace {

// The gender-and-number code of an agreement word.
enum AgreementForm { kFormMasculine = 19, kFormFeminine = 20, kFormNeuter = 21, kFormPlural = 22 };

int FormColumn(int form) { return form - kFormMasculine; }

int FormOfGender(int phraseGender)
{
    switch (phraseGender) {
    case kPhraseFeminine: return kFormFeminine;
    case kPhraseNeuter: return kFormNeuter;
    case kPhrasePlural: return kFormPlural;
    default: return kFormMasculine;
    }
}

struct AgreementKey {
    const char16_t* key;
    const char16_t* forms[4]; // masculine, feminine, neuter, plural
};
const AgreementKey kAgreementKeys[] = {
    {u"ОН", {u"он", u"она", u"оно", u"они"}},
    {u"ЕГО", {u"его", u"ее", u"его", u"их"}},
    {u"НЕГО", {u"него", u"нее", u"него", u"них"}},
    {u"ЕМУ", {u"ему", u"ей", u"ему", u"им"}},
    {u"ИМ", {u"им", u"ею", u"им", u"ими"}},
    {u"НИМ", {u"ним", u"нею", u"ним", u"ними"}},
    {u"НЕМ", {u"нем", u"ней", u"нем", u"них"}},
    {u"НЁМ", {u"нем", u"ней", u"нем", u"них"}},
    {u"Г-Н", {u"г-н", u"г-жа", u"г-н", u"г-н"}},
    {u"ГР-Н", {u"гр-н", u"гр-ка", u"гр-н", u"гр-н"}},
    {u"ГОСПОДИН", {u"господин", u"госпожа", u"господин", u"господин"}},
    {u"ГРАЖДАНИН", {u"гражданин", u"гражданка", u"гражданин", u"гражданин"}},
    {u"ИСТЕЦ", {u"истец", u"истица", u"истец", u"истец"}},
    {u"ОТВЕТЧИК", {u"ответчик", u"ответчица", u"ответчик", u"ответчик"}},
    {u"УРОЖЕНЕЦ", {u"уроженец", u"уроженка", u"уроженец", u"уроженец"}},
    {u"МУЖ", {u"муж", u"жена", u"муж", u"муж"}},
    {u"МУЖЧИНА", {u"мужчина", u"женщина", u"мужчина", u"мужчина"}},
    {u"СУПРУГ", {u"супруг", u"супруга", u"супруг", u"супруг"}},
    {u"ОТЕЦ", {u"отец", u"мать", u"отец", u"отец"}},
    {u"СЫН", {u"сын", u"дочь", u"сын", u"сын"}},
    {u"ДОЛЖЕН", {u"должен", u"должна", u"должно", u"должны"}},
    // The ending rule would keep the fleeting "е" («согласена»).
    {u"СОГЛАСЕН", {u"согласен", u"согласна", u"согласно", u"согласны"}},
    {u"МОГ", {u"мог", u"могла", u"могло", u"могли"}},
    {u"ВЕСЬ", {u"весь", u"вся", u"всё", u"все"}},
    {u"ЭТОТ", {u"этот", u"эта", u"это", u"эти"}},
    {u"ЭТОГО", {u"этого", u"этой", u"этого", u"этих"}},
    {u"ЭТОМУ", {u"этому", u"этой", u"этому", u"этим"}},
    {u"ЭТИМ", {u"этим", u"этой", u"этим", u"этими"}},
    {u"ЭТОМ", {u"этом", u"этой", u"этом", u"этих"}},
    {u"ТОТ", {u"тот", u"та", u"то", u"те"}},
    {u"СВОЙ", {u"свой", u"своя", u"свое", u"свои"}},
};

// Endings that replace the matched letters (four- and three-letter rules).
struct AgreementEnding {
    const char16_t* end;
    const char16_t* forms[4];
};
const AgreementEnding kAgreementEndings[] = {
    {u"ЩЕГО", {u"щего", u"щей", u"щего", u"щих"}},
    {u"ЩИЙ", {u"щий", u"щая", u"щее", u"щие"}},
    {u"ШИЙ", {u"ший", u"шая", u"шее", u"шие"}},
    {u"КИЙ", {u"кий", u"кая", u"кое", u"кие"}},
    {u"НИЙ", {u"ний", u"няя", u"нее", u"ние"}},
    {u"РИЙ", {u"рий", u"ряя", u"рее", u"рии"}},
    {u"ВЫЙ", {u"вый", u"вая", u"вое", u"вые"}},
    {u"ЛЫЙ", {u"лый", u"лая", u"лое", u"лые"}},
    {u"МЫЙ", {u"мый", u"мая", u"мое", u"мые"}},
    {u"НЫЙ", {u"ный", u"ная", u"ное", u"ные"}},
    {u"РЫЙ", {u"рый", u"рая", u"рое", u"рые"}},
    {u"ТЫЙ", {u"тый", u"тая", u"тое", u"тые"}},
    {u"БОЙ", {u"бой", u"бая", u"бое", u"бые"}},
    {u"ГОЙ", {u"гой", u"гая", u"гое", u"гие"}},
    {u"ДОЙ", {u"дой", u"дая", u"дое", u"дые"}},
    {u"ЛСЯ", {u"лся", u"лась", u"лось", u"лись"}},
};

// Two-letter ends that keep the name and take a suffix; held in this order,
// an end from ЕН on takes "ы" in the plural, the others (ЫЛ included) "и".
const char16_t* const kSuffixEnds[] = {u"АЛ", u"ИЛ", u"ЕЛ", u"ЯЛ", u"УЛ", u"ЫЛ", u"ЕН", u"АН"};
constexpr int kFirstEndWithY = 6;

// The stored pronoun code: a whole number, cut toward zero; 0 for a number
// that is none or does not fit.
int PronounCodeOf(double stored)
{
    return CutToInt(stored, 0);
}

// The word of the form from the key table or the ending rules; empty when
// neither applies.
QString AgreementWordOf(const QString& upperName, int form)
{
    const int column = FormColumn(form);
    for (const AgreementKey& row : kAgreementKeys) {
        if (upperName == QStringView(row.key))
            return QString::fromUtf16(row.forms[column]);
    }
    for (const AgreementEnding& row : kAgreementEndings) {
        const QStringView end(row.end);
        if (upperName.endsWith(end))
            return (upperName.left(upperName.size() - end.size()) + QString::fromUtf16(row.forms[column])).toLower();
    }
    for (int i = 0; i < int(std::size(kSuffixEnds)); ++i) {
        if (!upperName.endsWith(QStringView(kSuffixEnds[i])))
            continue;
        static const char16_t* const kSuffixes[] = {u"", u"а", u"о"};
        QString suffix;
        if (form == kFormPlural)
            suffix = i >= kFirstEndWithY ? QStringLiteral("ы") : QStringLiteral("и");
        else
            suffix = QString::fromUtf16(kSuffixes[column]);
        return (upperName + suffix).toLower();
    }
    return QString();
}

// A value that reads as a person's full name: a surname followed by a patronymic
// in -вна, -чна or -ич, or by initials («Кузнецова Анна Сергеевна», «Иванова А.А.»).
bool ReadsAsPersonName(const QString& value)
{
    const QString surname = CParser::GetNamePart(value, 34);
    const QString firstName = CParser::GetNamePart(value, 35);
    const QString patronymic = CParser::GetNamePart(value, 36).toLower();
    if (surname.size() < 2 || !surname.at(0).isUpper() || firstName.isEmpty())
        return false;
    // Initials: «И.», «И.О.».
    const bool initial = firstName.size() >= 2 && firstName.at(0).isUpper() && firstName.at(1) == QLatin1Char('.');
    if (initial && (firstName.size() == 2 || (firstName.size() == 4 && firstName.at(2).isUpper() &&
                                              firstName.at(3) == QLatin1Char('.'))))
        return true;
    if (patronymic.contains(QLatin1Char(' ')))
        return IsPatronymicParticle(QStringView(patronymic).mid(patronymic.lastIndexOf(QLatin1Char(' ')) + 1));
    return patronymic.size() > 3 && (patronymic.endsWith(u"вна") || patronymic.endsWith(u"чна") ||
                                     patronymic.endsWith(u"ич"));
}

} // namespace

QString CParser::GetAgreementWord(CMyCommand& command)
{
    const QString name = command.name.trimmed();
    const QString partyText = command.modifiers.trimmed();
    int form = kFormMasculine;
    int animacy = 0;

    if (!partyText.isEmpty()) {
        CMyCommand party = ParsedCommand(partyText);
        const QString value = EvaluateCommand(party);

        // A number: the name is a unit word that agrees with it.
        if (CParserNumbers::IsNumberText(value)) {
            const QString unit = GetUnitWordForNumber(name, value, command.fieldCase);
            command.fieldCase = kCaseNone;
            return unit;
        }

        int gender = kPhraseMasculine;
        switch (party.kind) {
        case kCmdNumber:
        case kCmdQuotedText:
            break;
        case kCmdFullName: {
            // The person's gender from the name's own signs: the patronymic, the
            // surname, then the first name.
            const QString surname = GetNamePart(value, 34);
            const QString firstName = GetNamePart(value, 35);
            const QString patronymic = GetNamePart(value, 36);
            gender = GetPersonGender(surname, firstName, patronymic);
            // A person: the accusative of a masculine word is its genitive
            // («уполномочиваю …, зарегистрированного»).
            animacy = 1;
            break;
        }
        case kCmdLegalEntity: {
            const QString legalForm = NormalizeOrganizationName(value, 1);
            gender = GetPhraseGender(GetFirstWord(legalForm), &animacy);
            break;
        }
        default:
            gender = GetPhraseGender(value, &animacy);
            if (ReadsAsPersonName(value)) {
                gender = GetPersonGender(GetNamePart(value, 34), GetNamePart(value, 35), GetNamePart(value, 36));
                animacy = 1;
            }
            break;
        }
        form = FormOfGender(gender);
    }

    command.animacy = animacy;
    // The word agrees with a person and is no name itself (a party named
    // «фио представителя» gives the command a name's kind): it declines as a
    // word, «уполномочиваю …, зарегистрированного».
    if (command.kind == kCmdFullName || command.kind == kCmdSurname || command.kind == kCmdFirstName)
        command.kind = kCmdVariable;
    return AgreementWordOf(fieldtext::UpperChars(name), form);
}

QString CParser::GetEnglishPronoun(CMyCommand command, const QString& value)
{
    static const char* const kMasculine[] = {"he", "his", "him", "himself"};
    static const char* const kFeminine[] = {"she", "her", "her", "herself"};
    static const char* const kOther[] = {"it", "its", "it", "itself"};
    const int format = command.format;
    const int row = format >= 81 && format <= 84 ? format - 81 : 0;

    int code = GetVariablePronounCode(command);
    if (code == 0)
        code = GetCalcVariablePronounCode(fieldtext::NameKey(command.name));
    if (code == 3) {
        QString plain = value;
        while (plain.startsWith(QLatin1Char('"')))
            plain.remove(0, 1);
        while (plain.endsWith(QLatin1Char('"')))
            plain.chop(1);
        code = GetCapitalizationStyle(plain) == 1 ? 1 : 2;
    }
    if (code == 2)
        return QLatin1String(kMasculine[row]);
    if (code == 1)
        return QLatin1String(kFeminine[row]);
    return QLatin1String(kOther[row]);
}

int CParser::GetVariablePronounCode(CMyCommand command)
{
    if (document == nullptr)
        return 0;
    return FindVariablePronounCode(document->body.dialogTree, fieldtext::UpperChars(command.name));
}

int CParser::FindVariablePronounCode(const CShell& tree, const QString& name)
{
    QString head = name;
    QString rest;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const bool dotted = dot >= 0;
    if (dotted) {
        head = name.left(dot);
        rest = name.mid(dot + 1);
    }
    for (const auto& page : tree.sections) {
        for (const auto& variable : page->paragraphs) {
            if (fieldtext::NameKey(variable->header.text1) != head)
                continue;
            if (!dotted)
                return PronounCodeOf(variable->header.real2);
            return FindVariablePronounCode(variable->shell, rest);
        }
    }
    return 0;
}

int CParser::GetCalcVariablePronounCode(const QString& name)
{
    if (document == nullptr)
        return 0;
    const QString key = fieldtext::UpperChars(name);
    for (const auto& variable : document->body.calcVariables.items) {
        QString stored = fieldtext::UpperChars(variable->text1);
        stored.remove(QLatin1Char('|'));
        if (stored == key)
            return PronounCodeOf(variable->real2);
    }
    return 0;
}
