#pragma once
// The control journal: the current owner's main records on control, grouped
// by their next control date (Temp_contr) as seen from the document's current
// date: overdue, today, tomorrow, the rest of this week, next week, the rest of
// this month, next month, the rest of this year, next year, and later. Weeks
// run Monday to Sunday.
//
// The group bounds are bound date numbers; a group's last day counts whole.
// Record texts enter the page escaped; the links are the cells' own onclick
// attributes, holding integers only (see register/registerpage.h).
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class CDaoDatabase;
class CTervikDoc;

// One group of the list: its number, title and colours (the title row, then
// its records' rows alternately in the odd and the even colour, odd first).
struct ControlGroup {
    int group;
    const char* title;
    const char* titleColour;
    const char* oddColour;
    const char* evenColour;
};

constexpr int kFirstControlGroup = -1; // overdue
constexpr int kLastControlGroup = 8;   // later
// The groups −1 to 8 in order.
extern const ControlGroup kControlGroups[10];

// How far the list reaches: the settings root header's val1, read unsigned.
// 0 all groups, 1 up to next week, 2 up to next month, 3 up to next year; any
// other value all groups.
int ControlListPeriod(const CTervikDoc& doc);
// The last group listed for a list period.
int LastControlGroupOf(int listPeriod);

// The days of a group seen from today: from first to last, both counted
// whole; an invalid first or last leaves that end open (overdue has no first
// day, later no last). Nothing when the group has no days from this today
// (the rest of this week on a Saturday or Sunday, the rest of this month when
// next week reaches its end, the rest of this year when next month reaches
// it).
struct ControlGroupDays {
    QDate first;
    QDate last;
};
std::optional<ControlGroupDays> ControlGroupDayRange(const QDate& today, int group);

// The WHERE clause of a group (" WHERE CHOICE>0 AND TEMP_CONTR>=? AND
// TEMP_CONTR<?" and the date numbers it binds); an empty clause when the group
// has no days.
struct ControlGroupFilter {
    QString where;
    QVariantList values;
};
ControlGroupFilter BuildControlGroupFilter(const QDate& today, int group);

// Appends the rows of one group, from the register file open in db, to the
// journal's text: the title row and a row per main record on control in the
// group, by Temp_contr, each row handed on as it is written
// (document/tablerows.h; the journal's text holds the table's opening tag).
// Ahead of the first group that has records (styled false, then set) the
// journal's style sheet is written. Returns the number of records listed, or
// -1 (nothing written) when the group has no days, its query fails or it has
// no records.
int AppendControlGroup(CDaoDatabase& db, const QDate& today, int group, QString& journal, bool& styled);

// The control journal's table and the line under it; its rows are handed on
// as they are written (document/tablerows.h). Empty when the body has
// no section of kind 1 or the register file is missing; a register file that
// opens neither read-write nor read-only is reported and gives an empty text.
// Sets the document's m_bRegisterDbReadOnly.
QString BuildControlList(const CTervikDoc& doc);
