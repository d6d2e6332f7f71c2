/*
 * Translates paragraph formats between stored records and the whole numbers the two format dialogs
 * show. CParagraphFormatModel finds one body element from its structure code, and Values and Store
 * then read and write that same record; StyleDialogValues and StoreStyleDialogValues do the same
 * for a style. Numbers bound for sixteen-bit fields are clamped by To16, and real fields are cut
 * to whole numbers by Whole when read. The program's profile decides which alignments a style
 * offers and whether its text width is stored.
 */
#include "editor/paragraphformat.h"

#include <algorithm>
#include <cmath>

#include "fields/numberwords.h"
#include "model/body.h"
#include "model/shell.h"
#include "document/tervikdoc.h"
#include "platform/programprofile.h"

namespace {

// A whole number shown for a double; a value that is not finite shows 0.
int Whole(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamped before the cast, because converting an out-of-range double to int is undefined. 12.9
    // gives 12.
    return int(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// Pins to the nearest limit instead of wrapping: 70000 becomes 65535 and -5 becomes 0.
uint16_t To16(int value) { return uint16_t(std::clamp(value, 0, 0xFFFF)); }

} // namespace

NumberingCode DecodeNumbering(uint16_t code)
{
    NumberingCode out;
    int n = code;
    // The larger flag comes off first: 1105 sets outside, leaves 105, sets restart and leaves type
    // 5. Each flag is taken off once, so whatever remains stays in type and EncodeNumbering
    // rebuilds the same number.
    if (n >= 1000) {
        out.outside = true;
        n -= 1000;
    }
    if (n >= 100) {
        out.restart = true;
        n -= 100;
    }
    out.type = n;
    return out;
}

int EncodeNumbering(const NumberingCode& code)
{
    return code.type + (code.restart ? 100 : 0) + (code.outside ? 1000 : 0);
}

uint16_t PartNumberingCode(const QString& text5)
{
    bool ok = false;
    const long long n = text5.trimmed().toLongLong(&ok);
    return ok ? uint16_t(n) : 0;
}

std::optional<int> ParseDialogNumber(const QString& field, const QString& text, QString* refusal)
{
    // Handled ahead of the number reader, which would refuse an empty text.
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<qint64> value =
        CParserNumbers::ReadFieldInteger(field, text, 0, kMostDialogNumber, refusal);
    if (!value)
        return std::nullopt;
    return int(*value);
}

QStringList NumberingTypeTexts()
{
    return {QStringLiteral("(нет)"),
            QStringLiteral("1., 2., 3..."),
            QStringLiteral("1.1., 2.2., 3.3..."),
            QStringLiteral("1.1.1., 2.2.2., 3.3.3..."),
            QStringLiteral("1), 2), 3)..."),
            QStringLiteral("I., II., III..."),
            QStringLiteral("i., ii., iii..."),
            QStringLiteral("i), ii), iii)..."),
            QStringLiteral("(i), (ii), (iii)..."),
            QStringLiteral("A., Б., В..."),
            QStringLiteral("a., б., в..."),
            QStringLiteral("a), б), в)..."),
            QStringLiteral("(a), (б), (в)..."),
            QStringLiteral("(маркер)")};
}

QStringList AlignmentTexts()
{
    return {QStringLiteral("Влево"), QStringLiteral("По центру"), QStringLiteral("Вправо"),
            QStringLiteral("По ширине")};
}

QStringList FontStyleTexts()
{
    return {QStringLiteral("Обычное"), QStringLiteral("Курсивом"), QStringLiteral("Жирным"),
            QStringLiteral("Жирный курсив")};
}

namespace {

// What the style dialog offers in each resource set of the profile: all four
// alignments and no text width, or left and justified only with the width.
struct StyleDialogRules {
    bool allAlignments;
    bool storesTextWidth;
};
const StyleDialogRules& StyleRulesOf(ProgramId program)
{
    // Indexed by the profile's resource set, which must be 0 or 1; set 0 has the short alignment
    // list and stores the width.
    static const StyleDialogRules rules[2] = {{false, true}, {true, false}};
    return rules[ProfileOf(program).resourceSet];
}

} // namespace

QStringList StyleAlignmentTexts(ProgramId program)
{
    if (StyleRulesOf(program).allAlignments)
        return AlignmentTexts();
    // Positions in this short list are not stored codes: justified is position 1 here but 3 in the
    // record, and the style functions below translate.
    return {QStringLiteral("Влево"), QStringLiteral("По ширине")};
}

// ---- the element of "Форматирование" ---------------------------------------------------------

CParagraphFormatModel::CParagraphFormatModel(CBody& body, int documentKind, StructureItemCode code,
                                             ProgramId program)
{
    const int low = StructureCode::Low(code);
    const int high = StructureCode::High(code);
    // Without a low index the code names a part, and high is its section. Otherwise low is a group
    // of the clause section and high an item in it, or the group header itself when high is
    // kNoIndex. A failed lookup leaves m_format null.
    if (low == StructureCode::kNoIndex) {
        m_part = true;
        if (CRaz* section = body.bodyTree.GetRaz(high))
            m_format = &section->header;
    } else if (CRaz* clauses = body.bodyTree.GetRaz(body.FindClauseSection())) {
        if (CPar* group = clauses->GetPar(low))
            m_format = high == StructureCode::kNoIndex ? &group->header : group->items.GetAt(high);
    }
    m_showsValues = documentKind == DocKindTemplate || documentKind == DocKindRegister ||
                    (ProfileOf(program).keepsRegister && documentKind == DocKindControl);
    // Must follow the lookup, since it reads the kind of the record found.
    m_locked = m_part && documentKind == DocKindTemplate && m_format && m_format->kind == 1;
}

bool CParagraphFormatModel::FormatLocked() const { return m_locked; }

QString CParagraphFormatModel::Name() const { return m_format ? m_format->text1 : QString(); }

ParagraphFormatValues CParagraphFormatModel::Values() const
{
    ParagraphFormatValues v;
    if (!m_format)
        return v;
    const CPun& r = *m_format;
    v.name = r.text1;
    v.face = r.text3;
    v.size = r.val0;
    // Any non-zero flag counts, so a record with both set gives 3, bold italic.
    v.fontStyle = (r.val1 != 0 ? 1 : 0) + (r.val2 != 0 ? 2 : 0);
    v.alignment = r.val3;
    v.lineHeight = r.number;
    v.spaceBefore = r.val4;
    v.leftIndent = r.val5;
    v.textWidth = Whole(r.real1);
    v.firstIndent = Whole(r.real2);
    v.numbering = DecodeNumbering(m_part ? PartNumberingCode(r.text5) : r.kind);
    return v;
}

void CParagraphFormatModel::Store(const ParagraphFormatValues& v)
{
    // Silently leaves the record alone; the caller gets no sign that nothing was stored.
    if (!m_format || !m_showsValues)
        return;
    CPun& r = *m_format;
    r.text1 = v.name;
    r.text3 = v.face;
    r.val0 = To16(v.size);
    r.val1 = v.fontStyle == 1 || v.fontStyle == 3 ? 1 : 0;
    // Bold is stored as 2, not 1, while Values accepts any non-zero number.
    r.val2 = v.fontStyle == 2 || v.fontStyle == 3 ? 2 : 0;
    r.val3 = To16(v.alignment);
    r.val4 = To16(v.spaceBefore);
    r.val5 = To16(v.leftIndent);
    // Real fields are only kept from going negative; they have no sixteen-bit ceiling.
    r.real1 = std::max(v.textWidth, 0);
    r.number = To16(v.lineHeight);
    r.real2 = std::max(v.firstIndent, 0);
    const int code = EncodeNumbering(v.numbering);
    if (m_part)
        r.text5 = QString::asprintf("%d", code);
    else
        r.kind = To16(code);
}

// ---- the style dialog ------------------------------------------------------------------------

ParagraphFormatValues StyleDialogValues(const CPar& style, ProgramId program)
{
    ParagraphFormatValues v;
    v.name = style.header.text1;
    // Without an item 1 only the name is filled and the rest keeps its zero defaults.
    const CPun* r = style.items.GetAt(1);
    if (!r)
        return v;
    v.face = r->text3;
    v.size = r->val0;
    v.textWidth = Whole(r->real1);
    v.leftIndent = r->val5;
    v.spaceBefore = r->val4;
    v.firstIndent = Whole(r->real2);
    v.lineHeight = r->number;
    // In the two-entry list justified (3) shows as position 1 and every other alignment as 0,
    // left.
    v.alignment = StyleRulesOf(program).allAlignments ? r->val3 : (r->val3 == 3 ? 1 : 0);
    return v;
}

void StoreStyleDialogValues(CPar& style, const ParagraphFormatValues& v, ProgramId program)
{
    style.header.text1 = v.name;
    // A style with no items gains items 0 and 1, so the index below is valid.
    while (style.items.GetSize() < 2)
        style.items.Add();
    CPun& r = style.items[1];
    r.text3 = v.face;
    r.val0 = To16(v.size);
    r.val5 = To16(v.leftIndent);
    // Where the dialog has no text width, the stored one is kept.
    if (StyleRulesOf(program).storesTextWidth)
        r.real1 = std::max(v.textWidth, 0);
    r.val4 = To16(v.spaceBefore);
    r.real2 = std::max(v.firstIndent, 0);
    r.val3 = StyleRulesOf(program).allAlignments ? To16(v.alignment) : (v.alignment == 1 ? 3 : 0);
    r.number = To16(v.lineHeight);
}
