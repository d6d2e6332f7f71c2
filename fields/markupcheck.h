#pragma once
// Checks for the values that the field language writes into HTML attributes
// and style declarations (colours, lengths, font names, picture paths), and
// letter-case changes that leave markup alone. Internal to the field language.
//
// Every value that a field, an answer or the document's style hands to an
// attribute passes one of these: a value that fails its check is left out (the
// caller then writes its default), so that nothing from a template or an answer
// can end an attribute or a declaration early.
#include <QString>

namespace markupcheck {

// The sizes in points that cells and fonts are kept within, and the size taken
// when the document's font size is not known.
constexpr int kMinFontPoints = 1;
constexpr int kMaxFontPoints = 144;
constexpr int kDefaultFontPoints = 12;

// A colour as HTML and CSS take it: "#" with 3 or 6 hexadecimal digits, or a
// colour name of 3 to 20 Latin letters (RED, LightGray). Anything else gives an
// empty text.
QString CheckedColour(const QString& text);

// "#" and the run of hexadecimal digits that follows the first "#" of the text
// (at most six), when that run is 3 or 6 digits long; else an empty text.
QString ColourAtHash(const QString& text);

// A length for a style declaration: digits with at most one decimal point and
// an optional unit ("%", px, pt, mm, cm, in, em, in any case), at most 7
// characters before the unit. Anything else gives an empty text.
QString CheckedLength(const QString& text);

// A whole number of 1 to `maxDigits` digits, or digits with one decimal point
// when `decimals` is set.
bool IsPlainNumber(const QString& text, int maxDigits, bool decimals = false);

// A font name for a style declaration or a face attribute: every character
// other than a letter, a digit, a blank, "-", "_", "," or "." removed.
QString FontFaceText(const QString& face);

// A font weight ("100" to "900", "bold", "normal", "bolder", "lighter") or an
// empty text.
QString CheckedFontWeight(const QString& weight);
// A font style ("normal", "italic", "oblique") or an empty text.
QString CheckedFontStyle(const QString& style);

// The size kept within kMinFontPoints … kMaxFontPoints.
int ClampFontPoints(int points);

// A text for an attribute between single quotes: "&", "'", '"', "<" and ">"
// written as character references.
QString AttributeText(const QString& text);
// The reverse of AttributeText for the five references it writes.
QString FromAttributeText(const QString& text);

// Every letter upper-cased (or lower-cased), one character at a time, except
// inside tags ("<…>") and character references ("&laquo;", "&#8204;"), which
// stay as they are; a non-breaking blank written in capitals ("&NBSP;")
// becomes "&nbsp;".
QString ChangeLetterCase(const QString& text, bool upper);

} // namespace markupcheck
