// The control journal: the days of its ten groups for the documented
// examples and for every day of 2024 to 2026 against a computation of its own
// (each day of the future in exactly one group), the groups' query clauses,
// and the journal composed from a small register.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/settingsstore.h"
#include "register/controljournal.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tablerows.h"
#include "document/tervikdoc.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace control_journal_test {

QString U(const char* text) { return QString::fromUtf8(text); }

QString DaysText(const std::optional<ControlGroupDays>& days)
{
    if (!days)
        return QStringLiteral("none");
    auto text = [](const QDate& day) { return day.isValid() ? day.toString(Qt::ISODate) : QStringLiteral("…"); };
    return text(days->first) + QStringLiteral("..") + text(days->last);
}

// The group of a day seen from today, told by calendar arithmetic: weeks
// start on Monday; the later ranges are the rest of today's month, the next
// month, the rest of the year and the next year.
int GroupByCalendar(const QDate& today, const QDate& day)
{
    if (day < today)
        return -1;
    if (day == today)
        return 0;
    if (day == today.addDays(1))
        return 1;
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const qint64 week = monday.daysTo(day) / 7;
    if (week == 0)
        return 2;
    if (week == 1)
        return 3;
    const int months = (day.year() - today.year()) * 12 + day.month() - today.month();
    if (months == 0)
        return 4;
    if (months == 1)
        return 5;
    if (day.year() == today.year())
        return 6;
    if (day.year() == today.year() + 1)
        return 7;
    return 8;
}

TEST(ControlGroupDaysTest, DocumentedExamples)
{
    const struct Case {
        QDate today;
        const char* groups[7]; // groups 2 to 8
    } cases[] = {
        {{2024, 6, 10},
         {"2024-06-12..2024-06-16", "2024-06-17..2024-06-23", "2024-06-24..2024-06-30", "2024-07-01..2024-07-31",
          "2024-08-01..2024-12-31", "2025-01-01..2025-12-31", "2026-01-01..…"}},
        {{2024, 6, 15},
         {"none", "2024-06-17..2024-06-23", "2024-06-24..2024-06-30", "2024-07-01..2024-07-31",
          "2024-08-01..2024-12-31", "2025-01-01..2025-12-31", "2026-01-01..…"}},
        {{2024, 6, 16},
         {"none", "2024-06-18..2024-06-23", "2024-06-24..2024-06-30", "2024-07-01..2024-07-31",
          "2024-08-01..2024-12-31", "2025-01-01..2025-12-31", "2026-01-01..…"}},
        {{2024, 6, 25},
         {"2024-06-27..2024-06-30", "2024-07-01..2024-07-07", "none", "2024-07-08..2024-07-31",
          "2024-08-01..2024-12-31", "2025-01-01..2025-12-31", "2026-01-01..…"}},
        {{2024, 12, 20},
         {"2024-12-22..2024-12-22", "2024-12-23..2024-12-29", "2024-12-30..2024-12-31", "2025-01-01..2025-01-31",
          "none", "2025-02-01..2025-12-31", "2026-01-01..…"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DaysText(ControlGroupDayRange(c.today, -1)), QStringLiteral("…..") + c.today.addDays(-1).toString(Qt::ISODate));
        EXPECT_EQ(DaysText(ControlGroupDayRange(c.today, 0)), DaysText(ControlGroupDays{c.today, c.today}));
        EXPECT_EQ(DaysText(ControlGroupDayRange(c.today, 1)),
                  DaysText(ControlGroupDays{c.today.addDays(1), c.today.addDays(1)}));
        for (int g = 2; g <= 8; ++g)
            EXPECT_EQ(DaysText(ControlGroupDayRange(c.today, g)), U(c.groups[g - 2])) << "group " << g;
    }
    EXPECT_FALSE(ControlGroupDayRange(QDate(2024, 6, 10), 9));
    EXPECT_FALSE(ControlGroupDayRange(QDate(2024, 6, 10), -2));
}

// For every today of 2024 to 2026 the groups cover the days one after the
// other, each day in the group the calendar gives it.
TEST(ControlGroupDaysTest, EveryDayOfThreeYearsAgainstTheCalendar)
{
    for (QDate today(2024, 1, 1); today <= QDate(2026, 12, 31); today = today.addDays(1)) {
        // The days of each group by the calendar, up to the first day of "later".
        std::map<int, std::pair<QDate, QDate>> expected;
        const QDate end(today.year() + 2, 1, 1);
        for (QDate day = today.addDays(-1); day <= end; day = day.addDays(1)) {
            const int g = GroupByCalendar(today, day);
            auto [it, fresh] = expected.emplace(g, std::make_pair(day, day));
            if (!fresh) {
                ASSERT_EQ(it->second.second.addDays(1), day) << "the calendar's groups are runs";
                it->second.second = day;
            }
        }
        QDate next; // the day after the previous group's last
        for (int g = kFirstControlGroup; g <= kLastControlGroup; ++g) {
            const std::optional<ControlGroupDays> days = ControlGroupDayRange(today, g);
            const auto want = expected.find(g);
            if (want == expected.end()) {
                ASSERT_FALSE(days) << today.toString(Qt::ISODate).toStdString() << " group " << g << " "
                                   << DaysText(days).toStdString();
                continue;
            }
            ASSERT_TRUE(days) << today.toString(Qt::ISODate).toStdString() << " group " << g;
            // Open ends: before today, and from the first day of "later" on.
            const QDate first = g == kFirstControlGroup ? QDate() : want->second.first;
            const QDate last = g == kLastControlGroup ? QDate() : want->second.second;
            ASSERT_EQ(DaysText(days), DaysText(ControlGroupDays{first, last}))
                << today.toString(Qt::ISODate).toStdString() << " group " << g;
            if (next.isValid()) {
                ASSERT_EQ(days->first, next) << "no gap, no overlap";
            }
            next = days->last.addDays(1);
        }
    }
}

TEST(ControlGroupFilterTest, ClausesBindTheBoundsWithTheLastDayWhole)
{
    auto day = [](int y, int m, int d) { return QVariant(OleDateFromDate(QDate(y, m, d)).value_or(0)); };
    const QDate monday(2024, 6, 10);
    const struct Case {
        QDate today;
        int group;
        const char* where;
        QVariantList values;
    } cases[] = {
        {monday, -1, " WHERE CHOICE>0 AND TEMP_CONTR<?", {day(2024, 6, 10)}},
        {monday, 0, " WHERE CHOICE>0 AND TEMP_CONTR>=? AND TEMP_CONTR<?", {day(2024, 6, 10), day(2024, 6, 11)}},
        {monday, 2, " WHERE CHOICE>0 AND TEMP_CONTR>=? AND TEMP_CONTR<?", {day(2024, 6, 12), day(2024, 6, 17)}},
        {monday, 7, " WHERE CHOICE>0 AND TEMP_CONTR>=? AND TEMP_CONTR<?", {day(2025, 1, 1), day(2026, 1, 1)}},
        {monday, 8, " WHERE CHOICE>0 AND TEMP_CONTR>=?", {day(2026, 1, 1)}},
        {QDate(2024, 6, 15), 2, "", {}},
    };
    for (const Case& c : cases) {
        const ControlGroupFilter filter = BuildControlGroupFilter(c.today, c.group);
        EXPECT_EQ(filter.where, U(c.where)) << c.group;
        EXPECT_EQ(filter.values, c.values) << c.group;
    }
}

TEST(ControlGroupTableTest, GroupsTitlesAndListPeriods)
{
    ASSERT_EQ(std::size(kControlGroups), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kControlGroups[i].group, i - 1);
    EXPECT_STREQ(kControlGroups[0].titleColour, "#CC8CCC");
    EXPECT_EQ(U(kControlGroups[9].title), U("<b>&nbsp;&nbsp;&nbsp;Остальные договоры на контроле</b>"));
    const std::pair<int, int> periods[] = {{0, 8}, {1, 3}, {2, 5}, {3, 7}, {4, 8}, {65535, 8}};
    for (const auto& [period, last] : periods)
        EXPECT_EQ(LastControlGroupOf(period), last) << period;
}

// One group of the journal as read back: its title and its records' cells.
struct Group {
    QString title;
    QString titleColour;
    std::vector<QStringList> rows;
    QStringList colours;
    QStringList clicks;
};

// The colour of each row class and the declarations of each cell class, as
// the journal's one style sheet gives them; empty when the journal has no
// style sheet or more than one.
struct JournalStyles {
    std::map<QString, QString> rowColours;
    std::map<QString, QString> cells;
};

JournalStyles ReadStyles(const QString& html)
{
    JournalStyles styles;
    static const QRegularExpression sheetPattern(QStringLiteral("<STYLE>(.*?)</STYLE>"));
    static const QRegularExpression rowRule(
        QStringLiteral("TR\\.([a-z0-9A-F-]+)\\{background-color:(#[0-9A-F]+);vertical-align:top;\\}"));
    static const QRegularExpression cellRule(QStringLiteral("TD\\.([a-z-]+)\\{([^}]*)\\}"));
    if (html.count(QStringLiteral("<STYLE>")) != 1)
        return styles;
    const QString sheet = sheetPattern.match(html).captured(1);
    for (auto r = rowRule.globalMatch(sheet); r.hasNext();) {
        const auto rule = r.next();
        styles.rowColours[rule.captured(1)] = rule.captured(2);
    }
    for (auto c = cellRule.globalMatch(sheet); c.hasNext();) {
        const auto rule = c.next();
        styles.cells[rule.captured(1)] = rule.captured(2);
    }
    return styles;
}

// The groups, each row's colour read through its class; a row of a class the
// style sheet does not give has no colour. A title row is the one whose only
// cell spans the three columns.
std::vector<Group> ReadGroups(const QString& html)
{
    std::vector<Group> groups;
    const JournalStyles styles = ReadStyles(html);
    static const QRegularExpression rowPattern(QStringLiteral("<TR CLASS=\"([a-z0-9A-F-]+)\">(.*?)</TR>"));
    static const QRegularExpression cellPattern(QStringLiteral("<TD([^>]*)>(.*?)</TD>"));
    static const QRegularExpression clickPattern(
        QStringLiteral("onclick='window\\.external\\.([A-Za-z]+\\([0-9,]*\\));event\\.stopPropagation\\(\\)'"));
    for (auto r = rowPattern.globalMatch(html); r.hasNext();) {
        const auto row = r.next();
        const auto colour = styles.rowColours.find(row.captured(1));
        const QString rowColour = colour != styles.rowColours.end() ? colour->second : QString();
        QStringList cells, clicks;
        bool title = false;
        for (auto c = cellPattern.globalMatch(row.captured(2)); c.hasNext();) {
            const auto cell = c.next();
            cells << cell.captured(2);
            clicks << clickPattern.match(cell.captured(1)).captured(1);
            title = title || cell.captured(1).contains(QStringLiteral("COLSPAN=3"));
        }
        if (title) {
            groups.push_back(Group{cells.value(0), rowColour, {}, {}, clicks});
        } else if (!groups.empty()) {
            groups.back().rows.push_back(cells);
            groups.back().colours << rowColour;
            groups.back().clicks << clicks;
        }
    }
    return groups;
}

class ControlJournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        g_registerOwner = 100009;
        path = regtest::MakeRegisterFile();
        ASSERT_FALSE(path.isEmpty());
        doc.documentKind = DocKindControl;
        SetStoredKind(doc.body, DocKindControl);
        for (const char* text : {"КОНТРОЛЬ", "подзаголовок", "{ТАБЛИЦАКОНТРОЛЯ}"})
            doc.body.bodyTree.sections.Add()->header.text2 = U(text);
        CPun& table = doc.body.bodyTree.sections[2].header;
        table.kind = 1;
        table.text3 = QStringLiteral("Arial");
        table.val0 = 10;
        // Today is the document's date, whatever its time.
        doc.creationTime = QDateTime(QDate(2024, 6, 10), QTime(15, 0));
    }
    void TearDown() override
    {
        SetRegisterDbPath(QString());
        CSettingsStore::SetSettingsFolder(QString());
    }

    int Add(const char* name, const char* number, const QVariant& date, double next, int choice,
            const char* task = "", int main = 0)
    {
        return regrows::AddRecord({{"Name", U(name)}, {"NumberS", U(number)}, {"Date", date},
                                   {"Temp_contr", next}, {"Choice", choice}, {"m_Order", U(task)},
                                   {"KontragentID", main}});
    }

    static double Day(int y, int m, int d) { return regrows::Day(y, m, d).toDouble(); }

    QString path;
    CTervikDoc doc;
    MessageRecorder messages;
};

TEST_F(ControlJournalTest, MainRecordsOnControlByGroup)
{
    const int overdue = Add("Договор аренды", "7", Day(2024, 1, 15), Day(2024, 6, 5), 1, "Оплатить <аренду>");
    const int late = Add("Договор займа", "8", QVariant(), Day(2024, 6, 10) + 0.6, 2);
    const int early = Add("Договор подряда", "9", Day(2024, 2, 1), Day(2024, 6, 10), 3, "Сдать работы");
    Add("Договор хранения", "10", Day(2024, 3, 1), Day(2024, 6, 11), 4);
    Add("Договор поставки", "11", Day(2024, 3, 2), Day(2024, 7, 15), 5);
    Add("Соглашение", "7", Day(2024, 1, 15), Day(2024, 6, 5), 1, "", overdue); // subordinate
    Add("Снятый", "12", Day(2024, 1, 15), Day(2024, 6, 10), 0);               // off control

    QString html = BuildControlList(doc);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(html.startsWith(U("<TABLE CELLPADDING=\"2\" CELLSPACING=\"0\" WIDTH=100% STYLE='font-family:Arial;"
                                  "font-size:10.0pt;font-weight:400;font-style:normal; background-color:white;"
                                  "cursor:default;border-style:solid;border-width:3px;border-color:white;"
                                  "margin-top:0px;margin-left:0px;'>")))
        << html.toStdString();
    std::vector<Group> groups = ReadGroups(html);
    ASSERT_EQ(groups.size(), 4u) << html.toStdString();
    EXPECT_EQ(groups[0].title, U("<b>&nbsp;&nbsp;&nbsp;Просроченные задания</b>"));
    EXPECT_EQ(groups[0].titleColour, U("#CC8CCC"));
    EXPECT_EQ(groups[0].clicks.value(0), U("Direc(0)"));
    ASSERT_EQ(groups[0].rows.size(), 1u);
    EXPECT_EQ(groups[0].rows[0], QStringList({U(" 05.06.24 "), U("Договор аренды&nbsp;№7 от  15.01.24&nbsp;г. "),
                                              U("<B><FONT COLOR=\"#2C2C2C\">Оплатить &lt;аренду&gt;</FONT></B>")}));
    EXPECT_EQ(groups[0].colours, QStringList{U("#FFFAFF")});
    EXPECT_EQ(groups[0].clicks.mid(1), QStringList({QStringLiteral("Direc(%1)").arg(overdue),
                                                    QStringLiteral("CardKontr(%1,0)").arg(overdue),
                                                    QStringLiteral("CardKontr(%1,0)").arg(overdue)}));

    // Today's, by the time of their next control date, whole day counted;
    // odd and even rows in the group's colours.
    EXPECT_EQ(groups[1].title, U("<b>&nbsp;&nbsp;&nbsp;Сегодня</b>"));
    ASSERT_EQ(groups[1].rows.size(), 2u);
    EXPECT_EQ(groups[1].rows[0].value(1), U("Договор подряда&nbsp;№9 от  01.02.24&nbsp;г. "));
    EXPECT_EQ(groups[1].rows[1], QStringList({U(" 10.06.24 "), U("Договор займа&nbsp;№8 от &nbsp;г. "),
                                              U("<B><FONT COLOR=\"#2C2C2C\">&nbsp;</FONT></B>")}));
    EXPECT_EQ(groups[1].colours, QStringList({U("#F8FFFF"), U("#E8FFFF")}));
    EXPECT_EQ(groups[1].clicks.value(1), QStringLiteral("Direc(%1)").arg(early));
    EXPECT_EQ(groups[1].clicks.value(4), QStringLiteral("Direc(%1)").arg(late));
    EXPECT_EQ(groups[2].title, U("<b>&nbsp;&nbsp;&nbsp;Завтра</b>"));
    EXPECT_EQ(groups[3].title, U("<b>&nbsp;&nbsp;&nbsp;В следующем месяце</b>"));
    EXPECT_EQ(groups[3].titleColour, U("#A8A8E8"));
    EXPECT_EQ(html.count(U("<TR><TD COLSPAN=3><SPAN STYLE=\"font-size=5;\">&nbsp;</SPAN></TD></TR>")), 4);
    EXPECT_TRUE(html.endsWith(U("</TABLE><DIV CLASS = \"tab\"><A onClick='window.external.DirRekv(9)'>"
                                "Количество заданий: 5</A></DIV>")))
        << html.toStdString();
    EXPECT_FALSE(html.contains(U("Соглашение")));
    EXPECT_FALSE(html.contains(U("Снятый")));
    // The cells' styles stand once, in the style sheet, not in every cell.
    const JournalStyles styles = ReadStyles(html);
    EXPECT_EQ(styles.cells.size(), 2u) << html.toStdString();
    EXPECT_EQ(styles.cells.at(QStringLiteral("cj-a")),
              U("cursor:hand;border-left-style:solid;border-bottom-style:solid;border-right-style:solid;"
                "border-width:3px;border-color:white;"));
    EXPECT_EQ(styles.cells.at(QStringLiteral("cj-b")),
              U("cursor:hand;border-bottom-style:solid;border-right-style:solid;border-width:3px;"
                "border-color:white;"));
    EXPECT_EQ(html.count(U(" CLASS=\"cj-a\">")), 4 + 5) << "the titles' cells and the date cells";
    EXPECT_EQ(html.count(U(" CLASS=\"cj-b\">")), 2 * 5);
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("<T[RD][^>]*STYLE="))));

    // Up to the end of next week: next month's group and its count are left out.
    doc.body.settingsTree.header.val1 = 1;
    html = BuildControlList(doc);
    groups = ReadGroups(html);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2].title, U("<b>&nbsp;&nbsp;&nbsp;Завтра</b>"));
    EXPECT_TRUE(html.endsWith(U("Количество заданий: 4</A></DIV>")));

    // Another day moves the records between the groups.
    doc.body.settingsTree.header.val1 = 0;
    doc.creationTime = QDateTime(QDate(2024, 6, 11), QTime(9, 0));
    groups = ReadGroups(BuildControlList(doc));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].rows.size(), 3u); // the two of yesterday are overdue now
    EXPECT_EQ(groups[1].title, U("<b>&nbsp;&nbsp;&nbsp;Сегодня</b>"));
}

// Registers made before the document's text moved last store it before the
// control fields: they give the same journal.
TEST_F(ControlJournalTest, TableWithTheTextBeforeTheControlFieldsGivesTheSameJournal)
{
    auto addRecords = [this] {
        Add("Договор аренды", "7", Day(2024, 1, 15), Day(2024, 6, 5), 1, "Оплатить аренду");
        Add("Договор подряда", "9", Day(2024, 2, 1), Day(2024, 6, 10), 3, "Сдать работы");
        Add("Договор поставки", "11", Day(2024, 3, 2), Day(2024, 7, 15), 5);
        ASSERT_TRUE(regtest::GiveEveryRecordALongText(path));
    };
    addRecords();
    const QString journal = BuildControlList(doc);
    ASSERT_EQ(ReadGroups(journal).size(), 3u) << journal.toStdString();

    path = regtest::MakeRegisterFile();
    ASSERT_TRUE(regtest::MakeOwnerTableOfTheEarlierLayout(path));
    addRecords();
    EXPECT_EQ(BuildControlList(doc), journal);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// With a row sink on the thread (a window streaming the page), the rows go to
// it as they are written: the first part holds the table's opening and the
// style sheet, each later one starts with a row (a group's title, a record or
// the blank row between groups), and the parts and the rest put together are
// the journal built without a sink.
TEST_F(ControlJournalTest, RowsHandedOnAsWrittenMakeTheSameJournal)
{
    Add("Договор аренды", "7", Day(2024, 1, 15), Day(2024, 6, 5), 1, "Оплатить аренду");
    Add("Договор подряда", "9", Day(2024, 2, 1), Day(2024, 6, 10), 3, "Сдать работы");
    Add("Договор займа", "8", QVariant(), Day(2024, 6, 10) + 0.6, 2);
    Add("Договор поставки", "11", Day(2024, 3, 2), Day(2024, 7, 15), 5);
    const QString whole = BuildControlList(doc);
    ASSERT_EQ(ReadGroups(whole).size(), 3u) << whole.toStdString();
    QStringList parts;
    QString rest;
    {
        CTableRowsScope rows([&parts](QString&& part) { parts << part; }, 1, 1);
        rest = BuildControlList(doc);
        // Three titles and four records, a part each.
        EXPECT_EQ(rows.Parts(), 7);
    }
    ASSERT_EQ(parts.size(), 7);
    EXPECT_TRUE(parts.first().startsWith(QStringLiteral("<TABLE ")));
    EXPECT_TRUE(parts.first().contains(QStringLiteral("<STYLE>")));
    for (qsizetype i = 1; i < parts.size(); ++i)
        EXPECT_TRUE(parts.at(i).startsWith(QStringLiteral("<TR"))) << parts.at(i).toStdString();
    EXPECT_TRUE(rest.endsWith(U("Количество заданий: 4</A></DIV>"))) << rest.toStdString();
    EXPECT_EQ(parts.join(QString()) + rest, whole);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ControlJournalTest, NothingOnControlSaysSoInsideTheTable)
{
    Add("Договор поставки", "11", Day(2024, 3, 2), Day(2024, 7, 15), 5);
    doc.body.settingsTree.header.val1 = 1; // up to next week: nothing
    const QString html = BuildControlList(doc);
    EXPECT_TRUE(html.endsWith(U("'><DIV CLASS = \"tab\">Нет документов на контроле</DIV></TABLE>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(U("Количество заданий")));
    EXPECT_TRUE(ReadGroups(html).empty());
}

TEST_F(ControlJournalTest, NoListWithoutTableSectionFileOrDatabase)
{
    Add("Договор аренды", "7", Day(2024, 1, 15), Day(2024, 6, 5), 1);
    doc.body.bodyTree.sections[2].header.kind = 0;
    EXPECT_EQ(BuildControlList(doc), QString());
    doc.body.bodyTree.sections[2].header.kind = 1;
    EXPECT_FALSE(BuildControlList(doc).isEmpty());
    EXPECT_TRUE(messages.Texts().isEmpty());

    ASSERT_TRUE(testenv::WriteFileBytes(path, QByteArray(4096, 'x')));
    EXPECT_EQ(BuildControlList(doc), QString());
    EXPECT_EQ(messages.Texts().size(), 1); // the database's text

    SetRegisterDbPath(testenv::MakeTempFolder(QStringLiteral("none")) + QStringLiteral("registry.mdb"));
    messages.Clear();
    EXPECT_EQ(BuildControlList(doc), QString());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

} // namespace control_journal_test
