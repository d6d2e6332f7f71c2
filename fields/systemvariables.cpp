// System variables: names answered by the program rather than by a template
// variable (the document's date and its parts, the format version, the clause
// number, the registration number, the register period).
#include "fields/parser.h"

#include "fields/dateformats.h"
#include "fields/fieldtext.h"
#include "platform/datepicture.h"
#include "platform/oledate.h"
#include "platform/appcontext.h"
#include "document/tervikdoc.h"

namespace {

// Every field name passes through these comparisons before the template's
// variables are looked up: the lengths are compared first.
template <size_t N>
bool Is(const QString& name, const char16_t (&keyword)[N])
{
    return name.size() == qsizetype(N - 1) && QStringView(name) == QStringView(keyword, qsizetype(N - 1));
}

// The value with at least `width` digits, led by zeros ("%02d", "%04d").
QString ZeroPadded(int value, int width)
{
    if (value < 0)
        return QString::asprintf("%0*d", width, value);
    QString digits = QString::number(value);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return digits;
}

QString TwoDigits(int value) { return ZeroPadded(value, 2); }

// "%Y" or "%y" of the year.
QString YearDigits(int year, bool fourDigits)
{
    return fourDigits ? ZeroPadded(year, 4) : ZeroPadded(year % 100, 2);
}

// The year in English words as a year is said: "two thousand twenty-four",
// "nineteen ninety-eight", "nineteen oh five", "nineteen hundred".
QString EnglishYearWords(int year)
{
    const QString digits = ZeroPadded(year, 4);
    const QString high = digits.left(2);
    const QString low = digits.mid(2);
    const int lowValue = low.toInt();
    if (high == QLatin1String("20")) {
        const QString thousand = CParserNumbers::IntegerToEnglishWords(QStringLiteral("2000"));
        return lowValue == 0 ? thousand : thousand + QLatin1Char(' ') + CParserNumbers::IntegerToEnglishWords(low);
    }
    QString words = CParserNumbers::IntegerToEnglishWords(high);
    if (lowValue == 0)
        return words + QLatin1String(" hundred");
    if (lowValue < 10)
        return words + QLatin1String(" oh ") + CParserNumbers::IntegerToEnglishWords(low);
    return words + QLatin1Char(' ') + CParserNumbers::IntegerToEnglishWords(low);
}

// A period bound of the settings tree's root header as a date text.
QString PeriodBound(double dateNumber, bool longPicture)
{
    const std::optional<QDate> day = DateFromOleDate(dateNumber);
    if (!day)
        return QString();
    return FormatDatePicture(*day, GetSystemDateFormat(longPicture ? 1 : 0));
}

} // namespace

QString CParser::GetSystemVariable(const CMyCommand& command)
{
    const QString name = fieldtext::TrimLeadingBlanks(command.name);
    if (name.isEmpty() || document == nullptr)
        return QString();

    // The document's day is read only for a name that writes it.
    const auto documentDay = [this] { return document->creationTime.date(); };
    const CDaty& documentDate = document->documentDate;
    const bool inWords = command.format == 1;
    const bool fourDigitYear = command.nameStyle == kStyleAllCapitals || command.nameStyle == kStyleFirstCapital;

    if (Is(name, u"ДАТАСОСТАВЛЕНИЯ") || Is(name, u"ДАТАДОКУМЕНТА")) {
        const QDate day = documentDay();
        const QString text = TwoDigits(day.day()) + QLatin1Char('.') + TwoDigits(day.month()) + QLatin1Char('.') +
                             YearDigits(day.year(), true);
        return FormatDateRegional(text, command.format);
    }
    if (Is(name, u"ВЕРСИЯФОРМАТА"))
        return QStringLiteral("50406");
    if (Is(name, u"ADFHANDLER"))
        return CurrentProfile().adfHandlerValue;
    if (Is(name, u"НОМЕРПУНКТА"))
        return composition.FormatClauseNumber(composition.numberingStyle);
    if (Is(name, u"DATEOFDOCUMENT") || Is(name, u"TODAY")) {
        const QString text = FormatDatePicture(documentDay(), SystemShortDatePictures().value(0));
        return FormatDateRegional(text, command.format != 0 ? command.format : -1);
    }
    if (Is(name, u"STARTDATE") || Is(name, u"ENDDATE")) {
        const CPun& root = document->body.settingsTree.header;
        return PeriodBound(Is(name, u"STARTDATE") ? root.real1 : root.real2, root.number > 0);
    }
    if (Is(name, u"НОМЕРДОКУМЕНТА") || Is(name, u"NUMBEROFDOCUMENT") || Is(name, u"DOCUMENTNUMBER"))
        return fieldtext::EscapePlainText(document->registrationNumber);
    if (Is(name, u"NUMBEROFSECTION"))
        return QStringLiteral("0");
    if (Is(name, u"DAY"))
        return inWords ? documentDate.DayText(2) : TwoDigits(documentDay().day());
    if (Is(name, u"DAYTH"))
        return inWords ? documentDate.DayText(2) : documentDate.DayText(1);
    if (Is(name, u"DAYINWORDS"))
        return documentDate.DayText(2);
    if (Is(name, u"DAYOFWEEK"))
        return documentDate.Format(QStringLiteral("DAYOFWEEK"));
    if (Is(name, u"MONTH"))
        return inWords ? documentDate.MonthInWords() : TwoDigits(documentDay().month());
    if (Is(name, u"YEAR"))
        return inWords ? EnglishYearWords(documentDay().year()) : YearDigits(documentDay().year(), fourDigitYear);

    if (Is(name, u"ТЕКУЩИЙДЕНЬ"))
        return inWords ? documentDate.DayText(2) : TwoDigits(documentDay().day());
    if (Is(name, u"ТЕКУЩИЙДЕНЬНЕДЕЛИ"))
        return documentDate.DayText(2);
    if (Is(name, u"ТЕКУЩИЙМЕСЯЦ"))
        return inWords ? documentDate.MonthInWords() : TwoDigits(documentDay().month());
    if (Is(name, u"ТЕКУЩИЙГОД")) {
        if (inWords)
            return CParserNumbers::OrdinalToRussianWords(YearDigits(documentDay().year(), true), 2);
        return YearDigits(documentDay().year(), fourDigitYear);
    }
    return QString();
}
