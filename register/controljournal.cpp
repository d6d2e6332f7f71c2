/*
 * Builds the HTML table of records on control, one block of rows per span of days.
 * BuildControlList opens the register and walks the group numbers upwards, calling
 * AppendControlGroup for each. That method takes its query condition from BuildControlGroupFilter,
 * which turns the days worked out by LayOutGroups into bound numbers, and writes the matching
 * records as rows. The groups share one growing text and one flag that tells whether the style
 * sheet has been written; a negative count marks a group that added nothing.
 */
#include "register/controljournal.h"

#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "model/shell.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "document/tablerows.h"
#include "register/controlschedule.h"
#include "register/registerpage.h"
#include "register/registertable.h"
#include "document/tervikdoc.h"

// Indexed by group + 1, so entry 0 is group -1, and the order must match the ranges LayOutGroups
// fills. Each colour must begin with '#', because its remaining characters become part of a class
// name. Titles go into the page unescaped, which is why they can hold markup.
const ControlGroup kControlGroups[10] = {
    {-1, "<b>&nbsp;&nbsp;&nbsp;Просроченные задания</b>", "#CC8CCC", "#FFFAFF", "#FFE6FF"},
    {0, "<b>&nbsp;&nbsp;&nbsp;Сегодня</b>", "#7CB9B9", "#F8FFFF", "#E8FFFF"},
    {1, "<b>&nbsp;&nbsp;&nbsp;Завтра</b>", "#7CB9B9", "#F8FFFF", "#E8FFFF"},
    {2, "<b>&nbsp;&nbsp;&nbsp;На текущей неделе</b>", "#7CB9B9", "#F8FFFF", "#E8FFFF"},
    {3, "<b>&nbsp;&nbsp;&nbsp;На следующей неделе</b>", "#7CB9B9", "#F8FFFF", "#E8FFFF"},
    {4, "<b>&nbsp;&nbsp;&nbsp;В текущем месяце</b>", "#A8A8E8", "#F8F8FF", "#E9E9FF"},
    {5, "<b>&nbsp;&nbsp;&nbsp;В следующем месяце</b>", "#A8A8E8", "#F8F8FF", "#E9E9FF"},
    {6, "<b>&nbsp;&nbsp;&nbsp;В текущем году</b>", "#A8A8E8", "#F8F8FF", "#E9E9FF"},
    {7, "<b>&nbsp;&nbsp;&nbsp;В следующем году</b>", "#A8A8E8", "#F8F8FF", "#E9E9FF"},
    {8, "<b>&nbsp;&nbsp;&nbsp;Остальные договоры на контроле</b>", "#50B9B9", "#F0FFFF", "#DCFFFF"},
};

namespace control_journal_detail {

// Turns UTF-8 literals into QString; the Cyrillic titles would be garbled if they were added as
// Latin-1 text.
QString L(const char* text) { return QString::fromUtf8(text); }

// The columns the journal reads.
const char* const kJournalColumns[] = {"BookID", "KontragentID", "Name", "NumberS", "Date", "Temp_contr", "m_Order"};
// Follows the array's length. A column that AppendControlGroup looks up by name has to stand in
// that array, since the query selects no others.
constexpr int kJournalColumnCount = int(sizeof(kJournalColumns) / sizeof(kJournalColumns[0]));

// The rows' and cells' styles stand once, as classes, in a STYLE element
// before the first group: a row class for each colour of the groups
// ("cj-" and the colour's digits) and the two cell styles.
const char* const kCellStyleA = " CLASS=\"cj-a\">";
// Both cell styles end with the bracket that closes the TD's opening tag, so every attribute of
// the cell has to be written before them.
const char* const kCellStyleB = " CLASS=\"cj-b\">";
// cj-b has no left border: its cells stand to the right of another cell, whose right border
// already separates them.
const char* const kCellRules =
    "TD.cj-a{cursor:hand;border-left-style:solid;border-bottom-style:solid;border-right-style:solid;"
    "border-width:3px;border-color:white;}"
    "TD.cj-b{cursor:hand;border-bottom-style:solid;border-right-style:solid;border-width:3px;"
    "border-color:white;}";

// The opening of a row in a colour ("#CC8CCC"): its class.
void AppendRowOpening(QString& out, const char* colour)
{
    // The class name must be built exactly as JournalStyleSheet builds it, or the row loses its
    // background: "#CC8CCC" gives cj-CC8CCC in both places.
    out += QLatin1StringView("<TR CLASS=\"cj-");
    out += QLatin1StringView(colour + 1);
    out += QLatin1StringView("\">");
}

// The style sheet of the journal's rows and cells.
QString JournalStyleSheet()
{
    QString sheet = QStringLiteral("<STYLE>");
    // Groups share colours, so names already written are skipped: the 30 colour entries of the
    // table give 12 row rules.
    QStringList written;
    for (const ControlGroup& g : kControlGroups) {
        for (const char* colour : {g.titleColour, g.oddColour, g.evenColour}) {
            const QString name = QString::fromLatin1(colour + 1);
            if (written.contains(name))
                continue;
            written << name;
            sheet += QStringLiteral("TR.cj-") + name + QStringLiteral("{background-color:") +
                     QString::fromLatin1(colour) + QStringLiteral(";vertical-align:top;}");
        }
    }
    sheet += QLatin1StringView(kCellRules);
    sheet += QLatin1StringView("</STYLE>");
    return sheet;
}

// Weekdays as the journal counts them: 1 Sunday, 2 Monday ... 7 Saturday.
int JournalWeekday(const QDate& day) { return day.dayOfWeek() % 7 + 1; }

QDate LastDayOfMonth(const QDate& day) { return QDate(day.year(), day.month(), DaysInMonth(day.month(), day.year())); }

// The group bounds walked from today as the journal lays them out: each
// range starts the day after the one before it ends.
struct GroupRanges {
    // An entry without a value is a group that has no days from this today; that can happen to
    // entries 3, 5 and 7, the "rest of" groups.
    std::optional<ControlGroupDays> range[10]; // by group + 1
};

// Carries d along as the last day already given out, so the steps depend on their order and no day
// falls into two groups. For today Wednesday 12 June 2024 the bounded ranges from tomorrow on are
// 13 June, 14 to 16 June, 17 to 23 June, 24 to 30 June, July, August to December, and the year
// 2025; the last group starts on 1 January 2026.
GroupRanges LayOutGroups(const QDate& today)
{
    GroupRanges r;
    r.range[0] = ControlGroupDays{QDate(), today.addDays(-1)};
    r.range[1] = ControlGroupDays{today, today};
    QDate d = today.addDays(1);
    r.range[2] = ControlGroupDays{d, d};

    // The rest of this week: from the day after tomorrow to Sunday, when
    // tomorrow is Tuesday to Saturday.
    if (JournalWeekday(d) > 2) {
        d = d.addDays(1);
        const QDate from = d;
        // Sunday is counted as 1 but ends the week here, so it is raised to 8 and 8 - w becomes 0.
        // From Friday 14 June 2024, w is 6 and two days are added, giving Sunday the 16th.
        int w = JournalWeekday(d);
        if (w == 1)
            w = 8;
        d = d.addDays(8 - w);
        r.range[3] = ControlGroupDays{from, d};
    }
    // Next week, up to its Sunday.
    d = d.addDays(1);
    {
        const QDate from = d;
        // The range normally starts on a Monday and takes 6 more days. When today is Sunday,
        // Monday is already the group for tomorrow, so the range starts on Tuesday (3) and takes
        // 5, still ending on Sunday.
        d = d.addDays(JournalWeekday(from) == 3 ? 5 : 6);
        r.range[4] = ControlGroupDays{from, d};
    }
    // The rest of this month.
    if (d.year() == today.year() && d.month() == today.month() && d != LastDayOfMonth(d)) {
        // Reached when next week ends inside today's month and before its last day; otherwise the
        // entry stays empty and d does not move.
        d = d.addDays(1);
        const QDate from = d;
        d = LastDayOfMonth(d);
        r.range[5] = ControlGroupDays{from, d};
    }
    // Next month.
    d = d.addDays(1);
    {
        // Not always the first of a month: for today 26 June 2024 next week ends on 7 July, so
        // this group runs from 8 to 31 July.
        const QDate from = d;
        d = LastDayOfMonth(d);
        r.range[6] = ControlGroupDays{from, d};
    }
    // The rest of this year.
    if (d.year() == today.year() && !(d.month() == 12 && d.day() == 31)) {
        // Skipped when today is in November or December, because the group before it then ends on
        // 31 December or already in the next year.
        d = d.addDays(1);
        const QDate from = d;
        d = QDate(from.year(), 12, 31);
        r.range[7] = ControlGroupDays{from, d};
    }
    // Next year.
    d = d.addDays(1);
    {
        // For a today in December the month group has already taken January, so this one starts on
        // 1 February.
        const QDate from = d;
        d = QDate(from.year(), 12, 31);
        r.range[8] = ControlGroupDays{from, d};
    }
    // Later.
    r.range[9] = ControlGroupDays{d.addDays(1), QDate()};
    return r;
}

QVariant DayNumber(const QDate& day) { return OleDateFromDate(day).value_or(0.0); }

} // namespace control_journal_detail

int ControlListPeriod(const CTervikDoc& doc) { return doc.body.settingsTree.header.val1; }

// Groups past the returned one are not queried at all, so their records are missing from the total
// under the table too. Period 2 gives 5, the group of next month.
int LastControlGroupOf(int listPeriod)
{
    switch (listPeriod) {
    case 1: return 3;
    case 2: return 5;
    case 3: return 7;
    default: return kLastControlGroup;
    }
}

std::optional<ControlGroupDays> ControlGroupDayRange(const QDate& today, int group)
{
    // The bounds check has to come before the array access below, where group + 1 turns -1 to 8
    // into 0 to 9.
    if (!today.isValid() || group < kFirstControlGroup || group > kLastControlGroup)
        return std::nullopt;
    return control_journal_detail::LayOutGroups(today).range[group + 1];
}

ControlGroupFilter BuildControlGroupFilter(const QDate& today, int group)
{
    using control_journal_detail::DayNumber;
    ControlGroupFilter filter;
    const std::optional<ControlGroupDays> days = ControlGroupDayRange(today, group);
    if (!days)
        return filter;
    // An empty clause means "no days" to the caller, so the text is started only once a range is
    // known.
    filter.where = QStringLiteral(" WHERE CHOICE>0");
    // The values are appended in the same order as their question marks; each open end leaves out
    // both its condition and its value.
    if (days->first.isValid()) {
        filter.where += QStringLiteral(" AND TEMP_CONTR>=?");
        filter.values << DayNumber(days->first);
    }
    if (days->last.isValid()) {
        // The upper bound is the day after the last one, excluded, so a stored number with a time
        // of day still belongs to its day. Tomorrow as 13 June 2024 gives at least 45456 and below
        // 45457.
        filter.where += QStringLiteral(" AND TEMP_CONTR<?");
        filter.values << OleDateOfDayAfter(days->last).value_or(0.0);
    }
    return filter;
}

int AppendControlGroup(CDaoDatabase& db, const QDate& today, int group, QString& journal, bool& styled)
{
    using namespace control_journal_detail;
    const ControlGroupFilter filter = BuildControlGroupFilter(today, group);
    if (filter.where.isEmpty())
        return -1;
    // The records are read one at a time as their rows are written.
    CDaoRecordset rs(&db);
    // The filter brings its own WHERE, so further conditions are joined with AND. KontragentID=0
    // keeps supplementary records out, as they hold their main record's BookID there; BookID in
    // the ordering settles equal dates.
    if (!rs.OpenForwardOnly(QStringLiteral("SELECT ") + RegisterSelectList(db, kJournalColumns, kJournalColumnCount) +
                                QStringLiteral(" FROM ") + QuotedRegisterTable() +
                                ReadingIndexClause(db, RegisterTableName(g_registerOwner)) + filter.where +
                                QStringLiteral(" AND KontragentID=0 ORDER BY TEMP_CONTR, BookID"),
                            filter.values))
        return -1;
    // Checked before anything is written, so that an empty group leaves neither a title nor a
    // style sheet behind.
    if (rs.IsEOF())
        return -1;

    if (!styled) {
        journal += JournalStyleSheet();
        styled = true;
    }
    const ControlGroup& g = kControlGroups[group + 1];
    // Another name for the caller's text, not a buffer of its own.
    QString& rows = journal;
    AppendRowOpening(rows, g.titleColour);
    // The title passes 0 where record rows pass their BookID. Stopping propagation keeps the click
    // from also reaching handlers of enclosing elements.
    rows += QLatin1StringView(
        "<TD ALIGN=\"left\" COLSPAN=3 onclick='window.external.Direc(0);event.stopPropagation()'");
    rows += QLatin1StringView(kCellStyleA);
    rows += L(g.title);
    rows += QLatin1StringView("</TD></TR>");
    FlushTableRows(rows);

    const int id = rs.GetFieldIndex(QStringLiteral("BookID"));
    const int kid = rs.GetFieldIndex(QStringLiteral("KontragentID"));
    const int name = rs.GetFieldIndex(QStringLiteral("Name"));
    const int number = rs.GetFieldIndex(QStringLiteral("NumberS"));
    const int date = rs.GetFieldIndex(QStringLiteral("Date"));
    const int next = rs.GetFieldIndex(QStringLiteral("Temp_contr"));
    const int task = rs.GetFieldIndex(QStringLiteral("m_Order"));
    // A date that is zero (or none) is left out.
    auto dateText = [](const QVariant& value, bool trailingBlank) {
        // NULL converts to 0 as well. A stored 0 turns up among the overdue records, since that
        // group has no lower bound.
        return value.toDouble() == 0 ? QString() : RegisterPageDate(value, trailingBlank);
    };
    // The step runs on continue too, so an unreadable record uses up its colour and the loop still
    // moves on.
    for (long i = 0; !rs.IsEOF(); ++i, rs.MoveNext()) {
        AppendRowOpening(rows, i % 2 == 0 ? g.oddColour : g.evenColour);
        // A record that cannot be read ends its row there.
        QVariant bookId, kontragentId, nameValue, numberValue, dateValue, nextValue, taskValue;
        if (!rs.GetFieldValue(id, bookId) || !rs.GetFieldValue(kid, kontragentId) ||
            !rs.GetFieldValue(name, nameValue) || !rs.GetFieldValue(number, numberValue) ||
            !rs.GetFieldValue(date, dateValue) || !rs.GetFieldValue(next, nextValue) ||
            !rs.GetFieldValue(task, taskValue)) {
            rows += QLatin1StringView("</TR>");
            FlushTableRows(rows);
            continue;
        }
        const qint64 record = bookId.toLongLong();
        // Both arguments are integers, so no record text gets into the script; record 42 gives
        // CardKontr(42,0), the second being 0 because of the query's condition.
        const QString card =
            QStringLiteral(" onclick='window.external.CardKontr(%1,%2);event.stopPropagation()'")
                .arg(record)
                .arg(kontragentId.toLongLong());
        QString order = RegisterCellText(taskValue.isNull() ? QString() : taskValue.toString());
        // Put in after the escaping, which would otherwise turn the entity into visible text.
        if (order.isEmpty())
            order = QStringLiteral("&nbsp;");
        rows += QLatin1StringView("<TD ALIGN=\"right\" WIDTH=7% onclick='window.external.Direc(");
        rows += QString::number(record);
        rows += QLatin1StringView(");event.stopPropagation()'");
        rows += QLatin1StringView(kCellStyleA);
        rows += dateText(nextValue, true);
        rows += QLatin1StringView("</TD><TD WIDTH=15%");
        rows += card;
        rows += QLatin1StringView(kCellStyleB);
        rows += RegisterCellText(nameValue.isNull() ? QString() : nameValue.toString());
        rows += QStringLiteral("&nbsp;№");
        rows += RegisterCellText(numberValue.isNull() ? QString() : numberValue.toString());
        rows += QStringLiteral(" от ");
        rows += dateText(dateValue, false);
        rows += QStringLiteral("&nbsp;г. ");
        rows += QLatin1StringView("</TD><TD WIDTH=35%");
        rows += card;
        rows += QLatin1StringView(kCellStyleB);
        rows += QLatin1StringView("<B><FONT COLOR=\"#2C2C2C\">");
        rows += order;
        rows += QLatin1StringView("</FONT></B></TD></TR>");
        FlushTableRows(rows);
    }
    return int(rs.GetRecordCount());
}

QString BuildControlList(const CTervikDoc& doc)
{
    EnsureRegisterTable();
    const int sectionIndex = doc.FindFirstGroupSection();
    if (sectionIndex < 0)
        return QString();
    // Supplies the font and margin styles of the table's opening tag.
    const CPun& section = doc.body.bodyTree.sections[sectionIndex].header;
    // The style in single quotes: the field language drops double quotes.
    QString html = QStringLiteral("<TABLE CELLPADDING=\"2\" CELLSPACING=\"0\" WIDTH=100% STYLE='") +
                   RegisterTableFontStyle(section) +
                   QStringLiteral("; background-color:white;cursor:default;border-style:solid;border-width:3px;"
                                  "border-color:white;") +
                   RegisterTableMarginStyle(section) + QStringLiteral("'>");
    if (!RegisterFileExists())
        return QString();
    CDaoDatabase db;
    // Asks for the register with read-only access accepted, as the journal itself has nothing to
    // store; the next step records which access was obtained.
    if (!OpenRegisterDb(db, true)) {
        ShowMessage(db.LastError(), MsgButtons::Ok, MsgIcon::Warning);
        return QString();
    }
    doc.m_bRegisterDbReadOnly = db.CanUpdate() ? 0 : 1;
    // The journal reads the short fields through the reading index, as the page does.
    EnsureRegisterReadingIndex(db);

    // Today is the document's current date.
    const QDate today = doc.creationTime.date();
    const int last = LastControlGroupOf(ControlListPeriod(doc));
    int total = 0;
    bool styled = false;
    for (int group = kFirstControlGroup; group <= last; ++group) {
        const int count = AppendControlGroup(db, today, group, html, styled);
        // Skipped groups must not reach the sum, since -1 would lower it, and they get no spacer
        // row.
        if (count < 0)
            continue;
        total += count;
        html += QLatin1StringView("<TR><TD COLSPAN=3><SPAN STYLE=\"font-size=5;\">&nbsp;</SPAN></TD></TR>");
    }
    if (total > 0)
        html += QStringLiteral("</TABLE><DIV CLASS = \"tab\"><A onClick='window.external.DirRekv(9)'>"
                               "Количество заданий: ") +
                QString::asprintf("%d", total) + QStringLiteral("</A></DIV>");
    else
        html += QStringLiteral("<DIV CLASS = \"tab\">Нет документов на контроле</DIV></TABLE>");
    return html;
}
