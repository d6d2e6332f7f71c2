#pragma once
// The sizes the resizable list and fragment dialogs open at, from their saved
// sizes ("lstcx"/"lstcy", "fragcx"/"fragcy"; a saved 1 means never saved), and
// the fragment dialog's rule for OK.
#include <QSize>
#include <QString>

// The list dialog: the width at least 485 (small font) or 508; a height below
// 228 (small font) or 251 becomes 360 when never saved, else that minimum.
QSize ListDialogOpeningSize(int savedWidth, int savedHeight, bool smallFont);
// The fragment dialog: a width below 250 becomes 300 when never saved, else
// 250; a height below 120 becomes 220 when never saved, else 120.
QSize FragmentDialogOpeningSize(int savedWidth, int savedHeight);
// OK of the fragment dialog ends as OK only when the text holds more than blanks.
bool FragmentTextAccepted(const QString& text);
