// The colouring of field markup in clause texts.
#include <gtest/gtest.h>

#include <QStringList>

#include "common/testenv.h"
#include "common/threadtime.h"
#include "editor/markupcolorizer.h"

namespace {

// The spans as "[text]class" items: K keyword, L literal, M markup, N name,
// B label, C condition.
QString Render(const QString& text, const std::vector<MarkupSpan>& spans)
{
    static const char letters[] = "KLMNBC";
    QStringList out;
    for (const MarkupSpan& s : spans)
        out << QLatin1Char('[') + text.mid(s.start, s.length) + QLatin1Char(']') + QLatin1Char(letters[int(s.cls)]);
    return out.join(QLatin1Char(' '));
}

TEST(MarkupColorizerTest, Examples)
{
    struct Case {
        const char* text;
        const char* spans;
        ProgramId program = ProgramId::A;
    } const cases[] = {
        // text outside fields is never coloured
        {"Текст без полей 123", ""},
        {"до {x} после", "[{]M [x]N [}]M"},
        {"{ЕСЛИ Сумма > 0 ТО x}", "[{]M [ЕСЛИ ]K [Сумма ]N [0 ]L [ТО ]K [x]N [}]M"},
        {"{если а или б то в иначе г}", "[{]M [если ]K [а ]N [или ]K [б ]N [то ]K [в ]N [иначе ]K [г]N [}]M"},
        {"{!x}", "[{]M [!x]C [}]M"},
        {"{ !a{b}c}", "[{]M [!a{b}c]C [}]M"},
        {"{a != b}", "[{]M [a ]N [b]N [}]M"},
        {"{a !b}", "[{]M [a ]N [b]N [}]M"},
        {"{ДАТА:ДД.ММ.ГГГГ}", "[{]M [ДАТА:]B [ДД.ММ.ГГГГ]N [}]M"},
        {"{123:ДД}", "[{]M [123]L [:ДД}]M"},
        {"{Ж:}", "[{Ж:}]M"},
        {"{ шрифт: Arial }", "[{ шрифт: Arial }]M"},
        {"{ шрифт: Arial }", "[{]M [шрифт:]B [Arial ]N [}]M", ProgramId::B},
        {"{Ч:}", "[{]M [Ч:]B [}]M", ProgramId::B},
        {"{таблица: 2 : 3}", "[{таблица: 2 : 3}]M"},
        {"{a \"b c\" d}", "[{]M [a ]N [\"b c\"]L [d]N [}]M"},
        {"{\"не закрыта}", "[{]M [\"не закрыта}]L"},
        {"{a{b}c}", "[{]M [a]N [{]M [b]N [}]M [c]N [}]M"},
        // the counters are not guarded: a stray "}" keeps the next field open
        {"} {a} b", "[}]M [{]M [a]N [}]M [b]N"},
        {"{x/}{y\\}{z%}", "[{]M [x]N [/}{]M [y]N [\\}{]M [z]N [%}]M"},
        {"{a/b}", "[{]M [a]N [b]N [}]M"},
        // Latin keywords end a name's run but are coloured as names
        {"{x AND y}", "[{]M [x AND y]N [}]M"},
        {"{x 5}", "[{]M [x ]N [5]L [}]M"},
        {"{имя_поля.1}", "[{]M [имя_поля.1]N [}]M"},
        // a keyword needs a blank, ":" or a line break after it
        {"{НЕ:x}", "[{]M [НЕ:]K [x]N [}]M"},
        {"{НЕТ x}", "[{]M [НЕТ x]N [}]M"},
        {"{xЕСЛИ y}", "[{]M [xЕСЛИ y]N [}]M"},
        {"{ЕСЛИ}", "[{]M [ЕСЛИ]N [}]M"},
        // fields and counters cross lines
        {"{a\nb}\nc", "[{]M [a\nb]N [}]M"},
        {"{ЕСЛИ x\nТО y}", "[{]M [ЕСЛИ ]K [x\nТО y]N [}]M"},
        {"{x\n}\n{!y\nz}", "[{]M [x\n]N [}]M [{]M [!y\nz]C [}]M"},
        {"{\nЕСЛИ a}", "[{]M [ЕСЛИ ]K [a]N [}]M"},
        {"{a", "[{]M [a]N"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Render(text, CMarkupColorizer::Scan(text, c.program)), QString::fromUtf8(c.spans)) << c.text;
    }
}

TEST(MarkupColorizerTest, SpansAreSortedAndDisjoint)
{
    const QString text = QStringLiteral("{ЕСЛИ {!a{b}} ТО \"x\" ИНАЧЕ {Ж:}} {ДАТА:ДД} } {a");
    const std::vector<MarkupSpan> spans = CMarkupColorizer::Scan(text);
    int end = 0;
    for (const MarkupSpan& s : spans) {
        EXPECT_GE(s.start, end);
        EXPECT_GT(s.length, 0);
        end = s.start + s.length;
    }
    EXPECT_LE(end, text.size());
}

TEST(MarkupColorizerTest, StylesAndBlockFields)
{
    struct Style {
        MarkupClass cls;
        uint32_t rgb;
        bool bold;
    } const styles[] = {
        {MarkupClass::Keyword, 0x0000BA, true}, {MarkupClass::Literal, 0x007A00, false},
        {MarkupClass::Markup, 0x7A7A7A, false}, {MarkupClass::Name, 0x0000FF, false},
        {MarkupClass::Label, 0x7A7AFF, false},  {MarkupClass::Condition, 0x910000, false},
    };
    for (const Style& s : styles) {
        EXPECT_EQ(CMarkupColorizer::Style(s.cls).rgb, s.rgb) << int(s.cls);
        EXPECT_EQ(CMarkupColorizer::Style(s.cls).bold, s.bold) << int(s.cls);
    }
    struct Block {
        const char* field;
        bool a, b;
    } const blocks[] = {
        {"Ж:", true, true},         {" п : ", true, true},       {"Ч:", true, false},
        {"x:ж:y", true, true},      {"Блок: 1", true, true},     {"ячейка:", true, true},
        {"Шрифт: Arial", true, false}, {"фон:red", true, false}, {"Ж:x", false, false},
        {"ДАТА:ДД", false, false},  {"", false, false},
    };
    for (const Block& b : blocks) {
        EXPECT_EQ(CMarkupColorizer::IsBlockField(QString::fromUtf8(b.field), ProgramId::A), b.a) << b.field;
        EXPECT_EQ(CMarkupColorizer::IsBlockField(QString::fromUtf8(b.field), ProgramId::B), b.b) << b.field;
    }
}

TEST(MarkupColorizerTest, ScanOfALongTextIsQuick)
{
    // Fields of every kind, and one long field full of labels (the worst case
    // for the block-field lookups).
    const QString piece = QStringLiteral(
        "Продавец {ЕСЛИ Сумма > 100 ТО \"много\" ИНАЧЕ мало} обязуется {ДАТА:ДД.ММ.ГГГГ} {!условие{x}}\r\n");
    QString text;
    while (text.size() < 90000)
        text += piece;
    text += QLatin1Char('{');
    while (text.size() < 100000)
        text += QStringLiteral("a:b ");
    text += QLatin1Char('}');
    // Processor time of this thread, best of five runs: what one core spends,
    // whatever else the machine is doing.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double started = ThreadMilliseconds();
        const std::vector<MarkupSpan> spans = CMarkupColorizer::Scan(text);
        best = std::min(best, ThreadMilliseconds() - started);
        EXPECT_GT(spans.size(), 1000u);
    }
    RecordProperty("scan_ms", QString::number(best, 'f', 2).toStdString());
    if (testenv::kSanitized)
        GTEST_SKIP() << testenv::kSanitizedSkip;
    EXPECT_LT(best, 20.0) << "ms for " << text.size() << " characters";
}

} // namespace
