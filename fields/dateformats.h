#pragma once
// The system's date pictures as the field language asks for them: the chosen
// long and short pictures, checked against the pictures that the system offers
// (platform/datepicture.h: SystemLongDatePictures, SystemShortDatePictures),
// and the user's preferred form.
//
// Every short or long date that a field writes goes through these pictures
// (CParser::FormatDateRegional).
#include <QDate>
#include <QString>
#include <QStringList>

// The chosen long and short pictures; empty until first asked for (then the
// stored choice, "LongDateFormat" / "ShortDateFormat" in the settings, or the
// system's first picture of the kind). The regional formats dialog sets them.
// These names are references into the application context.
extern QString& g_longDateFormat;
extern QString& g_shortDateFormat;
// The pictures of the last enumeration (of the kind last asked for).
extern QStringList& g_systemDateFormats;
// The preferred form for a request of kind -1: 1 long, anything else short.
// Program B's document card sets it ("SysDateLongorShort"); program A never.
extern int& g_preferLongDate;

// The date picture for kind 1 (long), -1 (the user's preferred form) or any
// other value (short). Every request lists the system's pictures again; a
// chosen picture that the system does not offer is replaced by the system's
// first one of the kind, and kept so for the rest of the run.
QString GetSystemDateFormat(int kind);

// One step of the enumeration: adds the picture to g_systemDateFormats and
// asks to go on (true); an empty picture stops it (false).
bool AddDateFormatProc(const QString& picture);

// The picture when g_systemDateFormats holds it (compared exactly), else the
// first listed picture; the picture itself when nothing is listed.
QString ChooseListedDateFormat(const QString& picture);

// A date written with the picture of mode 3 (long), -1 (the preferred form) or
// any other mode (short), " г." written "&nbsp;г.". An empty text for an
// invalid date.
QString FormatDateForMode(const QDate& date, int mode);
