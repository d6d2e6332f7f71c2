/*
 * Applies the preview's number rules: zooms stay within 1 to 10000, and a page choice becomes the
 * first and last page to print, with an alert when the range is refused or cut.
 */
#include "editor/previewrules.h"

#include "fields/numberwords.h"

std::optional<int> StepZoom(int current, int step)
{
    const int next = current + step;
    if (next > 10000 || next < 1)
        return std::nullopt;
    return next;
}

std::optional<int> TypedZoom(const QString& text, QString* refusal)
{
    const std::optional<qint64> value =
        CParserNumbers::ReadFieldInteger(QStringLiteral("Масштаб"), text, 1, 10000, refusal);
    if (!value)
        return std::nullopt;
    return int(*value);
}
PrintRange ResolvePrintRange(const PrintRangeChoice& choice, int pageCount)
{
    PrintRange r;
    switch (choice.kind) {
    case PrintRangeChoice::AllPages:
        r.first = 1;
        r.last = pageCount;
        r.print = true;
        return r;
    case PrintRangeChoice::CurrentPage: {
        // A page outside the document falls back to page 1; with no pages at all, print stays
        // false.
        const int page = choice.currentPage >= 1 && choice.currentPage <= pageCount ? choice.currentPage : 1;
        r.first = r.last = page;
        r.print = pageCount > 0;
        return r;
    }
    case PrintRangeChoice::PageRange:
        break;
    }
    r.first = choice.from;
    r.last = choice.to;
    // Both errors return before print is set, so the alert comes with no job.
    if (r.first > r.last) {
        r.alert = QStringLiteral("Ошибка: начальная страница больше конечной.");
        return r;
    }
    if (r.first > pageCount) {
        r.alert = QStringLiteral("Ошибка: начальная страница больше числа страниц документа.");
        return r;
    }
    // Only a warning: pages 5 to 20 of 12 print as 5 to 12.
    if (r.last > pageCount) {
        r.alert = QStringLiteral("Внимание: конечная страница больше числа страниц документа. Будут напечатаны страницы до последней.");
        r.last = pageCount;
    }
    if (r.first < 1)
        r.first = 1;
    r.print = true;
    return r;
}
