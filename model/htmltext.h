#pragma once
// Texts written into the HTML of a page.
#include <QString>

// A font face as it may enter a style text: without the characters that could
// end the attribute or the tag (' " < >).
QString StyleFontFace(const QString& face);

// The plain text of an HTML text: every tag dropped (from a "<" up to and
// including the next ">"; an unclosed "<" drops the rest), CR and LF removed,
// every "&nbsp;" a blank, blanks trimmed at both ends and runs of blanks made
// one. Other character references stay as they are.
QString HtmlToPlainText(const QString& text);
