// Tables in fields: a table field opens a table, a row field a row, a cell
// field a cell with its borders, width, spans, colour and font; the table-end
// field closes what the table opened.
//
// The state of the open table lives in the composition, so that a table may
// start in one clause text and go on in the next ones of the same page. Tables may stand inside
// a cell of another table: each table field starts a state of its own on a
// stack, and its table end closes the open cell (with its font and emphasis
// elements) and row of that table and returns to the table around it. Cell and
// row fields outside any table keep working on a state of their own (a cell
// then still writes "<TD", nothing opens a row implicitly).
#include "fields/fieldtables.h"

#include <vector>

#include "fields/composition.h"

#include "fields/fieldtext.h"
#include "fields/markupcheck.h"
#include "model/numbertext.h"
#include "document/tervikdoc.h"

namespace {

using TableState = CFieldTableState;

// How deeply tables may stand in one another; a table field beyond it forgets
// the outermost open table.
constexpr size_t kMaxOpenTables = 16;

TableState& CurrentTable(std::vector<TableState>& stack)
{
    // Element 0 is the state outside any table; it is never popped.
    if (stack.empty())
        stack.emplace_back();
    return stack.back();
}

// What closes the open cell and row of a state, which then has none.
QString CloseCellAndRow(TableState& state)
{
    QString result;
    if (state.openCells > 0)
        result += state.cellClosers + QStringLiteral("</TD>");
    if (state.openRows > 0)
        result += QStringLiteral("</TR>");
    state.cellClosers.clear();
    state.openCells = 0;
    state.openRows = 0;
    return result;
}

bool TableHolds(const QString& text, const char16_t* word) { return text.contains(QStringView(word)); }

// The size of the cell's font: the document's size moved by at most one
// English and one Russian size word.
int CellFontPoints(const QString& markup, const QString& documentSize)
{
    int points = LeadingInteger(documentSize);
    if (points <= 0)
        points = markupcheck::kDefaultFontPoints;

    static const struct {
        const char16_t* word;
        int step;
    } kEnglish[] = {{u"XX-SMALL", -3}, {u"X-SMALL", -2}, {u"SMALL", -1},
                    {u"XX-LARGE", 3},  {u"X-LARGE", 2},  {u"LARGE", 1}};
    for (const auto& size : kEnglish) {
        if (TableHolds(markup, size.word)) {
            points += size.step;
            break;
        }
    }
    if (TableHolds(markup, u"ШРИФТ")) {
        static const struct {
            const char16_t* word;
            int step;
        } kRussian[] = {{u"ШРИФТ-1", -1}, {u"ШРИФТ-2", -2}, {u"ШРИФТ-3", -3}, {u"ШРИФТ-4", -4},
                        {u"ШРИФТ-5", -5}, {u"ШРИФТ+1", 1},  {u"ШРИФТ+2", 2},  {u"ШРИФТ+3", 3},
                        {u"ШРИФТ+4", 4},  {u"ШРИФТ+5", 5}};
        for (const auto& size : kRussian) {
            if (TableHolds(markup, size.word)) {
                points += size.step;
                break;
            }
        }
    }
    return markupcheck::ClampFontPoints(points);
}

// A span attribute (" COLSPAN='2'", "ROWSPAN='3'" for "-3"); empty when the
// span is empty or no count of 1 to 999.
QString SpanAttribute(const QString& span, bool leadingBlank)
{
    if (span.isEmpty())
        return QString();
    const bool rows = span.contains(QLatin1Char('-'));
    QString count = span;
    count.remove(QLatin1Char('-'));
    if (!markupcheck::IsPlainNumber(count, 3) || LeadingInteger(count) <= 0)
        return QString();
    return (leadingBlank ? QStringLiteral(" ") : QString()) +
           (rows ? QStringLiteral("ROWSPAN='") : QStringLiteral("COLSPAN='")) + count + QLatin1Char('\'');
}

} // namespace

CFieldTables::CFieldTables(CComposition& composition, const CTervikDoc* document)
    : composition(composition), document(document)
{
}

void CFieldTables::ResetTableState()
{
    composition.openTables.assign(1, TableState());
}

QString CFieldTables::BuildTableStart(CMyCommand command)
{
    std::vector<TableState>& stack = composition.openTables;
    if (stack.size() > kMaxOpenTables)
        stack.erase(stack.begin() + 1);
    stack.emplace_back();

    QString markup = command.name;
    bool fixed = false;
    for (const char16_t* word : {u"FIXED", u"ФИКСИРОВАННАЯ"}) {
        if (TableHolds(markup, word)) {
            fixed = true;
            markup.remove(QString::fromUtf16(word));
        }
    }

    const qsizetype colon = markup.indexOf(QLatin1Char(':'));
    const QString parameters = colon < 0 ? QString() : markup.mid(colon + 1);
    const QStringList values = parameters.split(QLatin1Char(','));
    QString width = values.value(0);
    if (width.endsWith(QLatin1String("PX")))
        width.chop(2);
    QString padding = values.value(1);
    QString colour = colon < 0 ? markup : markup.left(colon);
    colour.remove(QStringLiteral("TABLE")).remove(QStringLiteral("ТАБЛИЦА"));

    const bool widthPercent = width.endsWith(QLatin1Char('%'));
    if (!markupcheck::IsPlainNumber(widthPercent ? width.chopped(1) : width, 5))
        width = QStringLiteral("100%");
    if (!markupcheck::IsPlainNumber(padding, 3))
        padding = QStringLiteral("4");
    colour = markupcheck::CheckedColour(colour);

    QString result = QStringLiteral("<TABLE WIDTH='") + width + QStringLiteral("' CELLSPACING=0 CELLPADDING='") +
                     padding + QLatin1Char('\'');
    if (!colour.isEmpty())
        result += QStringLiteral(" BGCOLOR='") + colour + QLatin1Char('\'');
    result += QStringLiteral(" STYLE='");
    if (document != nullptr) {
        const QString& lineHeight = composition.currentLineHeight;
        if (markupcheck::IsPlainNumber(lineHeight, 4, true) && ParseDecimalNumber(lineHeight) > 0)
            result += QStringLiteral("line-height:") + lineHeight + QStringLiteral("in;");
        result += QStringLiteral("font-family:") + markupcheck::FontFaceText(composition.currentFontFace) +
                  QLatin1Char(';');
    }
    result += fixed ? QStringLiteral("table-layout:fixed;'") : QStringLiteral("'");
    result += QLatin1Char('>');
    return result;
}

QString CFieldTables::BuildTableRow(CMyCommand command)
{
    TableState& state = CurrentTable(composition.openTables);
    QString result = CloseCellAndRow(state);
    state.openRows = 1;

    result += QStringLiteral("<TR");
    const qsizetype colon = command.name.indexOf(QLatin1Char(':'));
    QString height = colon < 0 ? QString() : fieldtext::RemoveBlanks(command.name.mid(colon + 1));
    if (height.endsWith(QLatin1String("PX")))
        height.chop(2);
    if (markupcheck::IsPlainNumber(height, 4, true))
        result += QStringLiteral(" STYLE='height:") + height + QStringLiteral("px;'");
    result += QLatin1Char('>');
    return result;
}

QString CFieldTables::BuildTableCell(CMyCommand command)
{
    TableState& state = CurrentTable(composition.openTables);
    QString result;
    if (state.openCells > 0)
        result += state.cellClosers + QStringLiteral("</TD>");
    state.cellClosers.clear();
    ++state.openCells;

    const QString& markup = command.name;
    const auto& attributes = command.cellAttributes;
    const QString documentFace = document != nullptr ? markupcheck::FontFaceText(composition.currentFontFace) : QString();
    const QString documentWeight = document != nullptr ? composition.currentFontWeight : QString();
    const QString documentStyle = document != nullptr ? composition.currentFontStyle : QString();

    result += QStringLiteral("<TD ");
    result += SpanAttribute(attributes[5], false);
    result += SpanAttribute(attributes[6], true);
    result += QStringLiteral(" STYLE='");

    const QString width = markupcheck::CheckedLength(attributes[4]);
    if (!width.isEmpty())
        result += QStringLiteral("width:") + width + QLatin1Char(';');
    static const char* const kBorders[] = {"border-top:", "border-left:", "border-bottom:", "border-right:"};
    for (int i = 0; i < 4; ++i) {
        const QString& border = attributes[size_t(i)];
        if (border.isEmpty() || border == QLatin1String("0") || !markupcheck::IsPlainNumber(border, 3, true))
            continue;
        result += QLatin1String(kBorders[i]) + border + QStringLiteral("px solid black;");
    }
    const QString background = markupcheck::ColourAtHash(markup);
    if (!background.isEmpty())
        result += QStringLiteral("background-color: ") + background + QLatin1Char(';');

    const QString documentSize = document != nullptr ? composition.currentFontSize : QString();
    const QString size = QString::asprintf("%d.0pt", CellFontPoints(markup, documentSize));
    result += QStringLiteral("font-size:") + size + QLatin1Char(';');

    const bool boldWord = TableHolds(markup, u"ЖИР") || TableHolds(markup, u"BOLD");
    const bool italicWord = TableHolds(markup, u"КУРСИВ") || TableHolds(markup, u"ITALIC");
    if (boldWord) {
        result += QStringLiteral("font-weight:700;");
    } else {
        const QString weight = markupcheck::CheckedFontWeight(documentWeight);
        if (!weight.isEmpty())
            result += QStringLiteral("font-weight:") + weight + QLatin1Char(';');
    }
    if (italicWord) {
        result += QStringLiteral("font-style:italic;");
    } else {
        const QString style = markupcheck::CheckedFontStyle(documentStyle);
        if (!style.isEmpty())
            result += QStringLiteral("font-style:") + style + QLatin1Char(';');
    }
    if (TableHolds(markup, u"ПРАВ") || TableHolds(markup, u"RIGHT"))
        result += QStringLiteral("text-align:right;");
    else if (TableHolds(markup, u"ЦЕНТР") || TableHolds(markup, u"CENTER"))
        result += QStringLiteral("text-align:center;");
    else if (TableHolds(markup, u"ШИРИН") || TableHolds(markup, u"JUSTIFY"))
        result += QStringLiteral("text-align:justify;");
    if (TableHolds(markup, u"ВЕРХ") || TableHolds(markup, u"TOP"))
        result += QStringLiteral("vertical-align:top;");
    else if (TableHolds(markup, u"НИЗ") || TableHolds(markup, u"BOTTOM"))
        result += QStringLiteral("vertical-align:bottom;");
    result += QStringLiteral("'>");

    result += QStringLiteral("<font face='") + documentFace + QStringLiteral("'>");
    result += QStringLiteral("<font style='font-size:") + size + QStringLiteral(";'>");
    if (boldWord || documentWeight == QLatin1String("700")) {
        result += QStringLiteral("<b>");
        state.cellClosers = QStringLiteral("</b>");
    }
    if (italicWord || documentStyle == QLatin1String("italic")) {
        result += QStringLiteral("<i>");
        state.cellClosers.prepend(QStringLiteral("</i>"));
    }
    state.cellClosers += QStringLiteral("</font></font>");
    return result;
}

QString CFieldTables::BuildTableEnd(CMyCommand /*command*/)
{
    std::vector<TableState>& stack = composition.openTables;
    if (stack.size() < 2) {
        // No table is open: close the row and cell that fields outside a table
        // opened, if any.
        return CloseCellAndRow(stack.front());
    }
    QString result = CloseCellAndRow(stack.back()) + QStringLiteral("</TABLE>");
    stack.pop_back();
    return result;
}
