/*
 * Moves page size and margins between the document's page set-up record and the dialog's numbers.
 * The constructor completes the record and remembers its orientation, InitialValues supplies the
 * starting numbers, and MatchSize, PickPaper and ChooseOrientation compute without changing the
 * document. On OK the edit texts go through ReadTyped, which refuses bad numbers and margins that
 * fill the page; Accept then writes the sizes. Both replace unset values with the same defaults
 * (210, 297, 19), so those must change together.
 */
#include "editor/pagesetupmodel.h"

#include "htmlview/printlayout.h"
#include "model/shell.h"
#include "document/tervikdoc.h"
#include "fields/numberwords.h"

// The papers offered, by their standard sizes in whole millimetres (ISO 216
// A and B, ISO 269 C5; the inch sizes rounded): A5 is 148 × 210, Statement
// ("SemiLetter") 5.5 × 8.5 inches.
const char* const CNewPageSetupModel::kPaperNames[kPaperCount] = {
    " Другой размер",         " Folio (216x330mm)", " Letter (8.5x11\")", " SemiLetter (5.5x8.5\")",
    " Legal (8.5x14\")",      " Executive (7.25x10.5\")", " Tabloid (11x17\")", " A3 (297x420mm)",
    " A4 (210x297mm)",        " A5 (148x210mm)",    " B4 (250x353mm)",   " B5 (176x250mm)",
    " C5 (162x229mm)",
};
// Widths, heights and kPaperNames share one index, so a new paper goes at the same position in all
// three. Entry 0 is the custom size and has no sides of its own.
const int CNewPageSetupModel::kPaperWidths[kPaperCount] = {0, 216, 216, 140, 216, 184, 279, 297, 210, 148, 250, 176, 162};
const int CNewPageSetupModel::kPaperHeights[kPaperCount] = {0, 330, 279, 216, 356, 267, 432, 420, 297, 210, 353, 250, 229};

CNewPageSetupModel::CNewPageSetupModel(CTervikDoc& document) : m_doc(document)
{
    const CPun& page = EnsurePageSetup(m_doc).header;
    // Read once, so later edits do not change the orientation PickPaper keeps. A square page
    // counts as landscape here, since the test is strict.
    m_storedPortrait = double(page.val0) > page.real1;
}

PageSizes CNewPageSetupModel::InitialValues() const
{
    const CPun& page = EnsurePageSetup(m_doc).header;
    PageSizes v;
    const double width = page.real1;
    // The upper bound keeps the conversion to int defined; a NaN fails both comparisons and also
    // gives 210.
    v.width = (width >= 10 && width < 2147483648.0) ? int(width) : 210;
    v.height = page.val0 < 10 ? 297 : page.val0;
    v.top = page.val4 == 0 ? 19 : page.val4;
    v.left = page.val5 == 0 ? 19 : page.val5;
    v.bottom = page.val2 == 0 ? 19 : page.val2;
    v.right = page.val3 == 0 ? 19 : page.val3;
    return v;
}

CNewPageSetupModel::Match CNewPageSetupModel::MatchSize(int width, int height)
{
    Match m;
    int found = -1;
    // The upright pass covers the whole table before the turned pass starts. 297 × 210 has no
    // upright entry, so the second pass finds A4 at index 8, and the sides make it landscape.
    for (int k = 0; k < kPaperCount && found < 0; ++k)
        if (kPaperWidths[k] == width && kPaperHeights[k] == height)
            found = k;
    for (int k = 0; k < kPaperCount && found < 0; ++k)
        if (kPaperHeights[k] == width && kPaperWidths[k] == height)
            found = k;
    m.paper = found < 0 ? 0 : found;
    if (width != 0 && height != 0)
        m.landscape = !(width < height);
    return m;
}

std::optional<CNewPageSetupModel::Picked> CNewPageSetupModel::PickPaper(int index) const
{
    // 12 is the last table index, kPaperCount - 1, and must grow with the table.
    if (index < 1 || index > 12)
        return std::nullopt;
    if (m_storedPortrait)
        return Picked{kPaperWidths[index], kPaperHeights[index], false};
    return Picked{kPaperHeights[index], kPaperWidths[index], true};
}

std::pair<int, int> CNewPageSetupModel::ChooseOrientation(bool landscape, int width, int height)
{
    // Equal sides satisfy neither test and come back unchanged.
    if ((!landscape && height < width) || (landscape && width < height))
        return {height, width};
    return {width, height};
}

bool CNewPageSetupModel::Accept(const PageSizes& typed)
{
    // Set before the comparison, so the document is marked changed even when the answer is false.
    m_doc.m_bEditBufferChanged = 1;
    CPun& page = EnsurePageSetup(m_doc).header;
    // Must run before the assignments below. It compares the raw numbers, so a typed width of 0
    // over a stored 210 answers true although 210 is stored again.
    const bool changed = double(typed.width) != page.real1 || typed.height != int(page.val0) ||
                         typed.top != int(page.val4) || typed.left != int(page.val5) ||
                         typed.bottom != int(page.val2) || typed.right != int(page.val3);
    page.real1 = typed.width >= 10 ? typed.width : 210;
    // The casts keep only the low sixteen bits, so sizes must not exceed 65535, the limit
    // ReadMillimetres enforces.
    page.val0 = uint16_t(typed.height >= 10 ? typed.height : 297);
    page.val4 = uint16_t(typed.top >= 1 ? typed.top : 19);
    page.val5 = uint16_t(typed.left >= 1 ? typed.left : 19);
    page.val2 = uint16_t(typed.bottom >= 1 ? typed.bottom : 19);
    page.val3 = uint16_t(typed.right >= 1 ? typed.right : 19);
    return changed;
}

std::optional<int> CNewPageSetupModel::ReadMillimetres(const QString& text, QString* reason)
{
    const QString typed = CParserNumbers::FoldDigits(text).trimmed();
    const auto refuse = [&](const QString& why) -> std::optional<int> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    const QString range = QStringLiteral("от 0 до %1").arg(kMaxMillimetres);
    // An emptied edit is unset, 0: OK stores the default for it (Accept).
    if (typed.isEmpty())
        return 0;
    // Signs, commas and inner blanks are refused here, so the loop below meets digits only.
    for (const QChar c : typed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return refuse(QStringLiteral("«%1» — не целое число миллиметров %2").arg(text.trimmed(), range));
    qint64 value = 0;
    for (const QChar c : typed) {
        value = value * 10 + (c.unicode() - u'0');
        // Tested after each digit, so value never passes 655359 and a long text cannot overflow
        // it.
        if (value > kMaxMillimetres)
            return refuse(QStringLiteral("«%1» больше %2 мм").arg(text.trimmed()).arg(kMaxMillimetres));
    }
    return int(value);
}

std::optional<PageSizes> CNewPageSetupModel::ReadTyped(const PageSizeTexts& texts, QString* refusal, int* field)
{
    // The row number is what *field reports, and the margin pairs below name rows 2 and 3
    // directly, so the order must stay that of PageSizes.
    const struct {
        const QString* text;
        const char* name;
        int PageSizes::*member;
    } fields[] = {
        {&texts.width, "Ширина", &PageSizes::width},  {&texts.height, "Высота", &PageSizes::height},
        {&texts.top, "Верхнее поле", &PageSizes::top}, {&texts.left, "Левое поле", &PageSizes::left},
        {&texts.bottom, "Нижнее поле", &PageSizes::bottom}, {&texts.right, "Правое поле", &PageSizes::right},
    };
    PageSizes sizes;
    for (int i = 0; i < int(std::size(fields)); ++i) {
        QString reason;
        const std::optional<int> value = ReadMillimetres(*fields[i].text, &reason);
        if (!value) {
            if (refusal)
                *refusal = QStringLiteral("%1: %2.").arg(QString::fromUtf8(fields[i].name), reason);
            if (field)
                *field = i;
            return std::nullopt;
        }
        sizes.*fields[i].member = *value;
    }
    // The margins leave a page: as Accept stores them (an unset side or
    // margin takes its default), the top and bottom margins together stay
    // below the height, the left and right ones below the width.
    const int width = sizes.width >= 10 ? sizes.width : 210;
    const int height = sizes.height >= 10 ? sizes.height : 297;
    const auto margin = [](int typed) { return typed >= 1 ? typed : 19; };
    const struct {
        int first, second, side, field;
        const char* text;
    } pairs[] = {
        {margin(sizes.top), margin(sizes.bottom), height, 2,
         "Верхнее (%1 мм) и нижнее (%2 мм) поля не оставляют места на странице высотой %3 мм"},
        {margin(sizes.left), margin(sizes.right), width, 3,
         "Левое (%1 мм) и правое (%2 мм) поля не оставляют места на странице шириной %3 мм"},
    };
    for (const auto& pair : pairs) {
        // The sum must be strictly smaller: on a height of 297, margins of 148 and 148 pass, while
        // 148 and 149 are refused.
        if (pair.first + pair.second < pair.side)
            continue;
        if (refusal)
            *refusal = QString::fromUtf8(pair.text).arg(pair.first).arg(pair.second).arg(pair.side)
                       + QStringLiteral(": вместе поля должны быть меньше.");
        if (field)
            *field = pair.field;
        return std::nullopt;
    }
    return sizes;
}
