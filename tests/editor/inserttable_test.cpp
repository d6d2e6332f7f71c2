// The insert-table dialog's logic: the markup of a table, the correction of
// oversized requests, the reading of the number boxes, and the markup as the
// composer renders it.
#include <gtest/gtest.h>
#include <optional>

#include <QRegularExpression>

#include "common/printqstring.h"
#include "editor/inserttable.h"
#include "model/templateroot.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using Outcome = CInsertTable::Outcome;

const char* OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Corrected: return "Corrected";
    case Outcome::Accepted: return "Accepted";
    case Outcome::Cancelled: return "Cancelled";
    }
    return "?";
}

QString TableLines(std::initializer_list<const char*> lines)
{
    QString text = QStringLiteral("\n");
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    return text;
}

TEST(InsertTableText, GoldenTexts)
{
    struct Case {
        int columns, rows;
        QString expected;
    };
    const Case cases[] = {
        {2, 2,
         TableLines({"{таблица:}", "  {строка:}", "    {ячейка:1,1}1", "    {ячейка:1,1,,1}2", "  {строка:}",
                "    {ячейка:1,1,1}2", "    {ячейка:1,1,1,1}{}", "{:таблица}"})},
        {1, 1, TableLines({"{таблица:}", "  {строка:}", "    {ячейка:1,1,1,1}1", "{:таблица}"})},
        {3, 2,
         TableLines({"{таблица:}", "  {строка:}", "    {ячейка:1,1}1", "    {ячейка:1,1}2", "    {ячейка:1,1,,1}3",
                "  {строка:}", "    {ячейка:1,1,1}2", "    {ячейка:1,1,1}{}", "    {ячейка:1,1,1,1}{}",
                "{:таблица}"})},
        // One column: every cell is in the last column; rows below the first
        // carry their row number.
        {1, 3,
         TableLines({"{таблица:}", "  {строка:}", "    {ячейка:1,1,,1}1", "  {строка:}", "    {ячейка:1,1,,1}2",
                "  {строка:}", "    {ячейка:1,1,1,1}3", "{:таблица}"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInsertTable::BuildText(c.columns, c.rows), c.expected) << c.columns << " x " << c.rows;
        const CInsertTable::Result result = CInsertTable::Accept({c.columns, c.rows});
        EXPECT_STREQ(OutcomeName(result.outcome), "Accepted") << c.columns << " x " << c.rows;
        EXPECT_EQ(result.text, c.expected) << c.columns << " x " << c.rows;
    }
}

TEST(InsertTableAccept, CorrectionsAndLimits)
{
    struct Case {
        TableSize requested;
        Outcome outcome;
        TableSize corrected; // the boxes after a correction
    };
    const Case cases[] = {
        {{60, 3}, Outcome::Corrected, {50, 3}},
        {{50, 3}, Outcome::Accepted, {50, 3}}, // the corrected 60 x 3, pressed again
        {{100, 5}, Outcome::Corrected, {50, 3}},
        {{20, 20}, Outcome::Corrected, {20, 7}},
        {{3, 60}, Outcome::Corrected, {3, 50}},
        {{1001, 5}, Outcome::Corrected, {1, 5}},
        {{5, 1001}, Outcome::Corrected, {5, 1}},
        {{1001, 1001}, Outcome::Corrected, {1, 1}},
        {{1000, 1000}, Outcome::Corrected, {50, 3}},
        {{60, 2}, Outcome::Accepted, {60, 2}},   // 120 cells: the 50-column cut is only for larger requests
        {{150, 1}, Outcome::Accepted, {150, 1}}, // exactly the most cells
        {{151, 1}, Outcome::Corrected, {50, 1}},
        {{1, 151}, Outcome::Corrected, {1, 150}},
        {{51, 3}, Outcome::Corrected, {50, 3}},
        {{0, 5}, Outcome::Cancelled, {}},
        {{5, 0}, Outcome::Cancelled, {}},
        {{-3, 4}, Outcome::Cancelled, {}},
        // Two large negative sides: the product must not wrap into a small
        // accepted table; the rows come back as 1 and the next OK cancels.
        {{-65536, -65536}, Outcome::Corrected, {-65536, 1}},
        {{-20, 1}, Outcome::Cancelled, {}},
    };
    for (const Case& c : cases) {
        const CInsertTable::Result result = CInsertTable::Accept(c.requested);
        const std::string name = std::to_string(c.requested.columns) + " x " + std::to_string(c.requested.rows);
        EXPECT_STREQ(OutcomeName(result.outcome), OutcomeName(c.outcome)) << name;
        if (c.outcome == Outcome::Corrected) {
            EXPECT_EQ(result.corrected.columns, c.corrected.columns) << name;
            EXPECT_EQ(result.corrected.rows, c.corrected.rows) << name;
            EXPECT_TRUE(result.text.isEmpty()) << name;
        }
        if (c.outcome == Outcome::Cancelled) {
            EXPECT_TRUE(result.text.isEmpty()) << name;
        }
    }
}

// A box is read whole by the one number reader: a whole number, or nothing
// with a refusal that names the box and says why.
TEST(InsertTableAccept, ReadingTheBoxes)
{
    struct Case {
        const char* text;
        std::optional<int> value;
        const char* why; // a part of the refusal
    };
    const Case cases[] = {
        {"7", 7, nullptr},
        {" 12 ", 12, nullptr},
        {"-4", -4, nullptr},
        {"\uFF13", 3, nullptr},
        {"\u0661\u0662", 12, nullptr},
        {"1 000", 1000, nullptr},
        {"", std::nullopt, "поле пусто"},
        {"abc", std::nullopt, "нет цифр"},
        {"3x", std::nullopt, "есть буквы"},
        {"1e1", std::nullopt, "есть буквы"},
        {"3,0", std::nullopt, "целое число"},
        {"2.5", std::nullopt, "целое число"},
        {"99999999999", std::nullopt, "от -999999999 до 999999999"},
        {"999999999999999999999999", std::nullopt, "от -999999999 до 999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString refusal;
        EXPECT_EQ(CInsertTable::ReadNumber(QStringLiteral("Количество строк"), QString::fromUtf8(c.text), &refusal),
                  c.value);
        if (c.why) {
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("«Количество строк»: "))) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.why))) << refusal.toStdString();
        }
    }
}

// The markup placed as a clause section's text renders as one table with a
// full grid: every cell draws its borders, the last row and column close it.
TEST(InsertTableText, ComposesAsAGridTable)
{
    SetCurrentProgram(ProgramId::A);
    g_appState = CAppState();
    InstallComposer();
    CTervikDoc doc;
    doc.documentKind = DocKindTemplate;
    SetStoredKind(doc.body, DocKindTemplate);
    CRaz& section = *doc.body.bodyTree.sections.Add();
    section.header.flag = 1;
    section.header.text2 = QStringLiteral("До") + CInsertTable::BuildText(3, 2) + QStringLiteral("После");
    section.header.text3 = QStringLiteral("Arial");
    section.header.val0 = 10;
    const QString page = doc.ComposePageHtml(0);
    g_appState = CAppState();

    // The section's text between its two words: one table of two rows of three cells.
    const qsizetype from = page.indexOf(QStringLiteral("До"));
    const qsizetype to = page.indexOf(QStringLiteral("После"));
    ASSERT_TRUE(from >= 0 && to > from) << page.toStdString();
    const QString table = page.mid(from, to - from);
    auto count = [&](const char* pattern) {
        return table.count(QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption));
    };
    EXPECT_EQ(count("<table\\b"), 1) << table.toStdString();
    EXPECT_EQ(count("</table>"), 1);
    EXPECT_EQ(count("<tr\\b"), 2);
    EXPECT_EQ(count("<td\\b"), 6);
    EXPECT_EQ(table.count(QStringLiteral("border-top:1px solid black")), 6);
    EXPECT_EQ(table.count(QStringLiteral("border-left:1px solid black")), 6);
    EXPECT_EQ(table.count(QStringLiteral("border-bottom:1px solid black")), 3);
    EXPECT_EQ(table.count(QStringLiteral("border-right:1px solid black")), 2);
    EXPECT_FALSE(page.contains(QStringLiteral("таблица"))) << "a table field was left unexpanded";
    EXPECT_FALSE(page.contains(QStringLiteral("строка")));
    EXPECT_FALSE(page.contains(QStringLiteral("ячейка")));
    EXPECT_FALSE(page.contains(QStringLiteral("COLOR=red"), Qt::CaseInsensitive));
    // The cells' contents in order: the column numbers, then the row number and two empty cells.
    QStringList contents;
    const QRegularExpression cell(QStringLiteral("<TD[^>]*>(?:<[^>]*>)*([^<]*)"),
                                  QRegularExpression::CaseInsensitiveOption);
    for (auto it = cell.globalMatch(table); it.hasNext();)
        contents << it.next().captured(1).trimmed();
    EXPECT_EQ(contents, QStringList({"1", "2", "3", "2", "&nbsp;", "&nbsp;"}));
}

} // namespace
