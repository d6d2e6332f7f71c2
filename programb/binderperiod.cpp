#include "programb/binderperiod.h"

#include <optional>

#include "platform/notifier.h"
#include "platform/oledate.h"
#include "programb/binderservices.h"
#include "programb/dateandnumber.h"
#include "document/tervikdoc.h"

namespace progb {

namespace {

// A period date as the field shows it; an empty text for a number that is no date.
QString PeriodDateText(double value, bool longForm)
{
    const std::optional<QDate> day = DateFromOleDate(value);
    return day ? FormatBinderDialogDate(*day, longForm) : QString();
}

// The date a field stands for at OK: its own date while it shows the text
// made for it or nothing; otherwise the date typed. False (reported) when the
// typed text is not a date.
bool ReadPeriodField(const QString& text, const QString& shown, double* value)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty() || text == shown)
        return true;
    const std::optional<QDate> day = ReadDateFieldText(typed);
    const std::optional<double> number = day ? OleDateFromDate(*day) : std::nullopt;
    if (!number) {
        ShowMessage(QStringLiteral("Дата «%1» не распознана. Укажите дату, например 01.03.2024 или 1 марта 2024 г.")
                        .arg(typed),
                    MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    *value = *number;
    return true;
}

} // namespace

CBinderPeriodModel::CBinderPeriodModel(CTervikDoc& document) : m_document(document)
{
    const CPun& header = document.body.settingsTree.header;
    m_start = header.real1;
    m_end = header.real2;
    const bool longForm = header.number != 0;
    m_startShown = PeriodDateText(m_start, longForm);
    m_endShown = PeriodDateText(m_end, longForm);
}

QString CBinderPeriodModel::PickStart(const QDate& date, bool longForm)
{
    if (const std::optional<double> number = OleDateFromDate(date)) {
        m_start = *number;
        m_startShown = FormatBinderDialogDate(date, longForm);
    }
    return m_startShown;
}

QString CBinderPeriodModel::PickEnd(const QDate& date, bool longForm)
{
    if (const std::optional<double> number = OleDateFromDate(date)) {
        m_end = *number;
        m_endShown = FormatBinderDialogDate(date, longForm);
    }
    return m_endShown;
}

bool CBinderPeriodModel::Store(const QString& startText, const QString& endText)
{
    double start = m_start;
    double end = m_end;
    if (!ReadPeriodField(startText, m_startShown, &start) || !ReadPeriodField(endText, m_endShown, &end))
        return false;
    m_start = start;
    m_end = end;
    CPun& header = m_document.body.settingsTree.header;
    header.real1 = start;
    header.real2 = end;
    header.number = startText.size() > 10 ? 1 : 0;
    return true;
}

} // namespace progb
