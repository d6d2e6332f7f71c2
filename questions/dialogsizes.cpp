/*
 * Raises saved dialog sizes to a minimum and tests a fragment's text for content; a size at or
 * above its minimum passes through unchanged.
 */
#include "questions/dialogsizes.h"

QSize ListDialogOpeningSize(int savedWidth, int savedHeight, bool smallFont)
{
    const int minWidth = smallFont ? 485 : 508;
    const int minHeight = smallFont ? 228 : 251;
    const int width = savedWidth < minWidth ? minWidth : savedWidth;
    int height = savedHeight;
    // With the normal font a saved 200 becomes 251, a saved 1 becomes 360.
    if (height < minHeight)
        height = savedHeight == 1 ? 360 : minHeight;
    return QSize(width, height);
}

QSize FragmentDialogOpeningSize(int savedWidth, int savedHeight)
{
    int width = savedWidth;
    if (width < 250)
        width = savedWidth == 1 ? 300 : 250;
    int height = savedHeight;
    if (height < 120)
        height = savedHeight == 1 ? 220 : 120;
    return QSize(width, height);
}

bool FragmentTextAccepted(const QString& text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    return !compact.isEmpty();
}
