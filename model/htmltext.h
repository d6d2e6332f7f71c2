#pragma once
// Texts written into the HTML of a page.
#include <QString>

// A font face as it may enter a style text: without the characters that could
// end the attribute or the tag (' " < >).
QString StyleFontFace(const QString& face);
