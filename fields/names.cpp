// Names of persons and organisations in the case and the name order that a
// field asks for: full names, surnames, first names and legal entities.
#include "fields/parser.h"

#include "declension/declension.h"
#include "fields/fieldtext.h"
#include "model/wordtext.h"

namespace {

const QChar kNameBlank = QLatin1Char(' ');
const QChar kPoint = QLatin1Char('.');

QString WithoutTrailingPoints(QString text)
{
    while (text.endsWith(kPoint))
        text.chop(1);
    return text;
}

int GenderOf(const QString& word) { return GetPhraseGender(word, &g_declScratch); }

// The phrase in the case; an empty text stays empty.
QString Decline(const QString& text, int kind, int gender, int fieldCase, int animate)
{
    if (text.isEmpty())
        return text;
    return DeclinePhrase(text, kind, gender, fieldCase, animate);
}

// Two parts of a name with the separator between them; an empty part is left out
// with its separator.
QString JoinPresent(const QString& first, const QString& second, const QString& separator)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + separator + second;
}

// A full name (surname, first name, patronymic) in the case and the order.
QString FullNameValue(const QString& value, const CMyCommand& command)
{
    if (value.startsWith(QLatin1Char('[')))
        return value;
    QString surname = CParser::GetNamePart(value, 34);
    QString firstName = CParser::GetNamePart(value, 35);
    QString patronymic = CParser::GetNamePart(value, 36);
    bool surnameLast = false;
    ReadPersonName(value, &surnameLast);

    const int fieldCase = command.fieldCase;
    if (fieldCase != kCaseNone) {
        // As DeclinePhrase declines a phrase that names a person: one path.
        const PersonName declined = DeclinePersonNameOfItsGender({surname, firstName, patronymic}, fieldCase);
        surname = declined.surname;
        firstName = declined.firstName;
        patronymic = declined.patronymic;
    }
    if (surname.endsWith(kPoint))
        surname = WithoutTrailingPoints(surname);

    const bool twoInitials = firstName.size() > 1 && patronymic.size() > 1 && firstName.endsWith(kPoint) &&
                             patronymic.endsWith(kPoint);
    const QString names = JoinPresent(firstName, patronymic, twoInitials ? QStringLiteral("&nbsp;") : QString(kNameBlank));

    // A missing part leaves no blank behind («Ким Ли, именуемый»).
    switch (command.partSelector) {
    case kPartFirstPatronymicSurname:
        return JoinPresent(names, surname, kNameBlank);
    case kPartFirstPatronymic:
        return names;
    default:
        // A name typed first name first («Павел Лебедев») keeps its order; initials
        // are made of a name written surname first.
        if (surnameLast && command.nameStyle != kStyleInitials)
            return JoinPresent(names, surname, kNameBlank);
        return JoinPresent(surname, names, kNameBlank);
    }
}

// One word of a full name (format codes 34, 35, 36), declined as in the whole name.
QString FullNameWord(const QString& value, const CMyCommand& command)
{
    const int code = command.format;
    QString word = CParser::GetNamePart(value, code);
    const int fieldCase = command.fieldCase;
    if (fieldCase != kCaseNone) {
        const PersonName name{CParser::GetNamePart(value, 34), CParser::GetNamePart(value, 35),
                              CParser::GetNamePart(value, 36)};
        const PersonName declined = DeclinePersonNameOfItsGender(name, fieldCase);
        word = code == 34 ? declined.surname : code == 35 ? declined.firstName : declined.patronymic;
    }
    if (code == 34 && word.endsWith(kPoint))
        word = WithoutTrailingPoints(word);
    return word;
}

QString SurnameValue(const QString& value, int fieldCase)
{
    if (fieldCase != kCaseNone)
        return Decline(value, kPhraseSurname, GetPersonGender(value, QString(), QString()), fieldCase, 1);
    QString result = fieldtext::TrimBlanks(value);
    const qsizetype n = result.size();
    if (result.endsWith(kPoint) && n > 3) {
        const QChar third = result.at(n - 3);
        if (third != QLatin1Char(';') && third != kNameBlank)
            result = WithoutTrailingPoints(result);
    }
    return result;
}

QString LegalEntityValue(const QString& value, const CMyCommand& command)
{
    const int fieldCase = command.fieldCase;
    QString result = value;
    if (command.format == 8)
        result = NormalizeOrganizationName(result, 3);
    if (fieldCase != kCaseNone) {
        result = NormalizeOrganizationName(result, 0);
        return Decline(result, kPhraseGeneral, GenderOf(result), fieldCase, 0);
    }
    if (command.format == 8)
        return result;
    int mode = 0;
    if (command.partSelector == kPartLegalForm)
        mode = 1;
    else if (command.partSelector == kPartOrganizationName)
        mode = 2;
    // The legal form behind the name («Ромашка, ООО») comes in front first, so that
    // the form and the name are each found where they stand.
    return NormalizeOrganizationName(NormalizeOrganizationName(fieldtext::TrimBlanks(result), 0), mode);
}

} // namespace

QString CParser::GetNamePart(const QString& name, int code)
{
    // Every word of the name is kept: a patronymic with «оглы» or «кызы» is two
    // words, a surname with its particle («Ван Гог») too.
    PersonName parts = ReadPersonName(name);
    if (parts.patronymic.isEmpty() && parts.firstName.size() > 2 && parts.firstName.at(1) == kPoint) {
        // Two initials written together: ‹И.О.›.
        parts.patronymic = parts.firstName.mid(2);
        parts.firstName = parts.firstName.left(2);
    }
    switch (code) {
    case 34: return parts.surname;
    case 35: return parts.firstName;
    case 36: return parts.patronymic;
    default: return QString();
    }
}

QString CParser::FormatNameValue(const QString& value, CMyCommand command)
{
    switch (command.kind) {
    case kCmdFullName:
        if (command.format == 34 || command.format == 35 || command.format == 36)
            return FullNameWord(value, command);
        return command.format == 0 ? FullNameValue(value, command) : value;
    case kCmdSurname:
        return command.format == 0 ? SurnameValue(value, command.fieldCase) : value;
    case kCmdFirstName:
        if (command.format != 0 || command.fieldCase == kCaseNone || value.isEmpty())
            return value;
        return DeclineFirstNameAndPatronymic(value, command.fieldCase);
    case kCmdLegalEntity:
        return command.format == 0 || command.format == 8 ? LegalEntityValue(value, command) : value;
    default:
        return value;
    }
}
