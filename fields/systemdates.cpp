// The system date formats: the chosen long and short pictures and the writing
// of a date text with them.
#include "fields/dateformats.h"
#include "fields/parser.h"

#include "model/datetext.h"
#include "platform/appcontext.h"
#include "platform/datepicture.h"
#include "platform/russiandate.h"
#include "platform/settingsstore.h"

#include <utility>

namespace {
// The field language's part of the application context.
struct SystemDateFormats {
    QString longDateFormat;
    QString shortDateFormat;
    QStringList systemDateFormats;
    int preferLongDate = 0;
};
SystemDateFormats& Part() { return AppContext().Part<SystemDateFormats>(); }
} // namespace

QString& g_longDateFormat = Part().longDateFormat;
QString& g_shortDateFormat = Part().shortDateFormat;
QStringList& g_systemDateFormats = Part().systemDateFormats;
int& g_preferLongDate = Part().preferLongDate;

namespace {

// The chosen picture of one kind, checked against the system's list.
QString ChosenPicture(QString& chosen, const char* settingName, const QStringList& offered)
{
    QString picture = chosen;
    if (picture.isEmpty()) {
        CSettingsStore store;
        picture = store.GetString(QLatin1String(settingName));
    }
    for (const QString& listed : offered) {
        if (!AddDateFormatProc(listed))
            break;
    }
    chosen = ChooseListedDateFormat(picture);
    return chosen;
}

// A date text prepared for the date reader: «» and quotes, the year words, the
// English ordinal words and weekdays dropped, the genitive of February read as
// the month.
QString PrepareDateText(const QString& text)
{
    QString t = text;
    t.remove(QChar(0x00AB)).remove(QChar(0x00BB)).remove(QLatin1Char('"'));
    t.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    t.remove(QStringLiteral("г.")).remove(QStringLiteral("года"));
    for (const char* ordinal : {"th day of", "st day of", "nd day of", "rd day of"})
        t.remove(QLatin1String(ordinal));
    t.remove(QStringLiteral("&nbsp;"));
    return RemoveEnglishWeekday(t);
}

} // namespace

QString GetSystemDateFormat(int kind)
{
    g_systemDateFormats.clear();
    if (kind == -1)
        return GetSystemDateFormat(g_preferLongDate == 1 ? 1 : 0);
    if (kind == 1)
        return ChosenPicture(g_longDateFormat, "LongDateFormat", SystemLongDatePictures());
    return ChosenPicture(g_shortDateFormat, "ShortDateFormat", SystemShortDatePictures());
}

bool AddDateFormatProc(const QString& picture)
{
    if (picture.isEmpty())
        return false;
    g_systemDateFormats.append(picture);
    return true;
}

QString ChooseListedDateFormat(const QString& picture)
{
    if (g_systemDateFormats.isEmpty())
        return picture;
    for (const QString& listed : g_systemDateFormats) {
        if (listed == picture)
            return listed;
    }
    return g_systemDateFormats.first();
}

namespace {

// The picture a date is written with in a mode: 3 the long one, -1 the one
// preferred, otherwise the short one.
QString PictureForMode(int mode)
{
    if (mode == 3)
        return GetSystemDateFormat(1);
    if (mode == -1)
        return GetSystemDateFormat(g_preferLongDate != 0 ? 1 : 0);
    return GetSystemDateFormat(0);
}

QString WriteDate(const QDate& date, const QString& picture)
{
    QString text = FormatDatePicture(date, picture);
    text.replace(QStringLiteral(" г."), QStringLiteral("&nbsp;г."));
    return text;
}

} // namespace

QString FormatDateForMode(const QDate& date, int mode)
{
    if (!date.isValid())
        return QString();
    return WriteDate(date, PictureForMode(mode));
}

QString CParser::FormatDateRegional(const QString& text, int mode)
{
    // The reading of a text stays the same for the whole composition; the
    // date pictures are chosen every time (the chosen picture may change
    // between fields), and what a picture writes of a day is kept.
    auto& cache = composition.regionalDates;
    auto found = cache.find(text);
    if (found == cache.end()) {
        if (cache.size() >= CComposition::kMaxParsedCommands)
            cache.clear();
        found = cache.emplace(text, ReadRussianDate(PrepareDateText(text))).first;
    }
    // A text that is no date is shown as it was typed.
    if (!found->second)
        return text;
    const QDate date = *found->second;
    if (!date.isValid())
        return QString();
    CComposition::WrittenDate key{date.toJulianDay(), PictureForMode(mode)};
    auto& written = composition.writtenDates;
    auto done = written.find(key);
    if (done == written.end()) {
        if (written.size() >= CComposition::kMaxParsedCommands)
            written.clear();
        QString value = WriteDate(date, key.picture);
        done = written.emplace(std::move(key), std::move(value)).first;
    }
    return done->second;
}
