// Long texts of the field language: a template text or a pasted answer of
// hundreds of kilobytes is expanded in time that grows with its length, not
// with its square (chains of joining words, long calculations, deep brackets).
#include <QElapsedTimer>

#include "common/testenv.h"
#include "fieldtest.h"
#include "fields/fieldtext.h"
#include "model/usersettings.h"

namespace {

using fieldtest::FieldsTest;

// About 100 KB of field text.
constexpr int kTextSize = 100 * 1024;
// Far above what these texts take in a linear pass, far below what the square
// of their length takes, also on a loaded two-core machine.
constexpr qint64 kLimitMs = 2000;

class LongTextsTest : public FieldsTest {
protected:
    void SetUp() override
    {
        saved_ = g_userSettings;
        g_userSettings = CUserSettings();
        AddVariable(QStringLiteral("Цена"), QStringLiteral("2"));
        AddVariable(QStringLiteral("Да"), QStringLiteral("да"));
    }
    void TearDown() override { g_userSettings = saved_; }

    // The piece repeated to about kTextSize characters, between the head and
    // the tail.
    static QString Long(const QString& head, const QString& piece, const QString& tail, int* count = nullptr)
    {
        const int n = kTextSize / int(piece.size());
        if (count != nullptr)
            *count = n;
        return head + piece.repeated(n) + tail;
    }

    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    void CheckInTime(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            QElapsedTimer timer;
            timer.start();
            const QString html = Expand(c.text);
            const qint64 elapsed = timer.elapsed();
            EXPECT_EQ(html, c.expected) << c.name;
            if (!testenv::kSanitized) {
                EXPECT_LT(elapsed, kLimitMs) << c.name;
            }
        }
        if (testenv::kSanitized)
            GTEST_SKIP() << testenv::kSanitizedSkip;
    }

    CUserSettings saved_;
};

TEST_F(LongTextsTest, ChainsOfJoiningWords)
{
    CheckInTime({
        {"И chain", Long("{ЕСЛИ: 1", " И 1", " ТО \"да\" ИНАЧЕ \"нет\"}"), "да"},
        {"И chain with one false link at the end", Long("{ЕСЛИ: 1", " И 1", " И 0 ТО \"да\" ИНАЧЕ \"нет\"}"), "нет"},
        {"ИЛИ chain", Long("{ЕСЛИ: 0", " ИЛИ 0", " ИЛИ Да ТО \"да\" ИНАЧЕ \"нет\"}"), "да"},
        {"И НЕ chain", Long("{ЕСЛИ: 1", " И НЕ 0", " ТО \"да\" ИНАЧЕ \"нет\"}"), "да"},
        {"comparisons", Long("{IF: Цена = 2", " И Цена > 1", " THEN \"да\" ELSE \"нет\"}"), "да"},
    });
}

TEST_F(LongTextsTest, LongCalculations)
{
    int n = 0;
    const QString ones = Long("{1", "+1", "}", &n);
    int m = 0;
    const QString prices = Long("{Цена", "+Цена", "}", &m);
    int k = 0;
    const QString parts = Long("{1", ", 1", "}", &k);
    int q = 0;
    const QString quoted = Long("{1", "+1+\"1\"", "}", &q);
    CheckInTime({
        {"sum of numbers", ones, QString::number(n + 1)},
        {"sum of names", prices, QString::number(2 * (m + 1))},
        {"parts", parts, QStringLiteral("1") + QStringLiteral(" 1").repeated(k)},
        {"numbers between quotes", quoted, QString::number(1 + 2 * q)},
    });
}

TEST_F(LongTextsTest, DeepBrackets)
{
    int n = 0;
    const QString open = Long("", "(", "", &n);
    const QString close = QString(n, QLatin1Char(')'));
    CheckInTime({
        {"nested brackets", "{ЕСЛИ: " + open.left(kTextSize / 2) + "1" + close.left(kTextSize / 2) +
                                " ТО \"да\" ИНАЧЕ \"нет\"}",
         "да"},
        {"brackets in a row", Long("{ЕСЛИ: (1)", " И (1)", " ТО \"да\" ИНАЧЕ \"нет\"}"), "да"},
    });
}

// The field language takes the double quotes out of a value of megabytes (a
// register page's table) in place: every one goes, everything else stays in
// its order, whatever stands next to it.
TEST(RemoveChar, TakesOutEveryOneAndKeepsTheRest)
{
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"none", QStringLiteral("Договор № 5")},
        {"only quotes", QStringLiteral("\"\"\"")},
        {"at both ends and in a row", QStringLiteral("\"a\"\"b\"")},
        {"beside a surrogate pair", QString::fromUtf16(u"\"\U0001F600\"\U0001F600\"")},
        {"every seventh", QStringLiteral("абвгде\"").repeated(9) + QStringLiteral("xyz")},
        {"runs longer than a block", QStringLiteral("\"\"\"\"\"\"\"\"\"a\"\"\"\"\"\"\"\"\"bcdefghijklmnopq\"")},
        {"a page's worth", QStringLiteral("<TD CLASS=\"rg-c\">Ёлка</TD>").repeated(100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString expected = c.text;
        expected.remove(QLatin1Char('"'));
        QString text = c.text;
        fieldtext::RemoveChar(text, u'"');
        EXPECT_EQ(text, expected);
    }
    // A text shared with another is changed in its own copy only.
    const QString shared = QStringLiteral("\"x\"");
    QString copy = shared;
    fieldtext::RemoveChar(copy, u'"');
    EXPECT_EQ(copy, QStringLiteral("x"));
    EXPECT_EQ(shared, QStringLiteral("\"x\""));
}

} // namespace
