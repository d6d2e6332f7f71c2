// Pending: the system date formats (the chosen long and short pictures, their
// validation against the system's list, the preferred form). Until they are
// built the system's default pictures stand for the chosen ones, and
// FormatDateRegional passes the date text through unchanged.
#include "fields/dateformats.h"
#include "fields/parser.h"

#include "platform/datepicture.h"

QString GetSystemDateFormat(int kind)
{
    const QStringList pictures = kind == 1 ? SystemLongDatePictures() : SystemShortDatePictures();
    return pictures.value(0);
}

QString CParser::FormatDateRegional(const QString& text, int /*mode*/)
{
    return text;
}
