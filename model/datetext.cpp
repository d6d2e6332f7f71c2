/*
 * Decides whether a text reads as a date, and takes weekday names out of English dates. The date
 * check works on a copy: it refuses by length and punctuation first, then evens out Russian
 * endings. What is left goes to ReadRussianDate, whose success is the answer.
 */
#include "model/datetext.h"

#include "platform/russiandate.h"

namespace {

const QChar kDateQuote = QLatin1Char('"');
const QChar kRightGuillemet = QChar(0x00BB);
const QString kNbsp = QStringLiteral("&nbsp;");

} // namespace

bool IsDateText(const QString& text)
{
    QString t = text;
    t.remove(QChar(0x00AB)).remove(kRightGuillemet).remove(QChar(0x00B6)).remove(kDateQuote).remove(kNbsp);
    if (t.isEmpty() || t.size() < 6 || t.size() > 32)
        return false;
    // Short texts that look like plain numbers are refused here: "12.5000" has one point and
    // stops, "01.02.2020" has two and goes on.
    if (t.size() < 11) {
        const qsizetype points = t.count(QLatin1Char('.'));
        const qsizetype dashes = t.count(QLatin1Char('-'));
        const qsizetype commas = t.count(QLatin1Char(','));
        bool hasLetter = false;
        for (QChar c : t)
            hasLetter = hasLetter || c.isLetter();
        if (points == 1 || dashes == 1 || (commas > 0 && !hasLetter))
            return false;
    }
    if (t.contains(QLatin1Char(':')))
        return false;
    t = t.toLower();
    // Makes "февраля" into "февраль". The match is case-sensitive, so it has to follow toLower.
    t.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    if (t.endsWith(QStringLiteral("г.")))
        t.remove(QStringLiteral("г."));
    if (t.endsWith(QStringLiteral("года")))
        t.remove(QStringLiteral("года"));
    return ReadRussianDate(t).has_value();
}

QString RemoveEnglishWeekday(const QString& text)
{
    QString t = text;
    const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (const char* day : days)
        t.remove(QLatin1String(day), Qt::CaseSensitive);
    // "Monday, 5 May 2020" is now ", 5 May 2020": the comma is skipped first, then trimmed() takes
    // the blank behind it.
    qsizetype end = t.size();
    while (end > 0 && t.at(end - 1) == QLatin1Char(','))
        --end;
    qsizetype begin = 0;
    while (begin < end && t.at(begin) == QLatin1Char(','))
        ++begin;
    return t.mid(begin, end - begin).trimmed();
}

int GetDateLocale() { return 1024; }
