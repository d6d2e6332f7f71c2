#pragma once
// Small text helpers of the field language (not part of the parser's
// interface). "Blank" is the character U+0020 only.
#include <QString>
#include <QStringView>

namespace fieldtext {

// One character upper-cased, with a fast path for Latin and Cyrillic letters.
inline QChar UpperChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 0x20)) : c;
    if (u >= 0x0410 && u <= 0x042F)
        return c;
    if (u >= 0x0430 && u <= 0x044F)
        return QChar(char16_t(u - 0x20));
    return c.toUpper();
}

// Every character upper-cased on its own, so that positions and the
// length stay as they were (a character whose case form is longer stays).
QString UpperChars(const QString& text);

QString TrimBlanks(const QString& text);
QString TrimLeadingBlanks(const QString& text);
QString TrimTrailingBlanks(const QString& text);
QString RemoveBlanks(const QString& text);

// A name as names are compared: blanks removed, upper-cased.
QString NameKey(const QString& text);

// An answer's text as it enters a page: "<" and ">" become "&lt;" and "&gt;",
// and an "&" that does not begin a character reference ("&nbsp;", "&#8204;",
// "&#x2116;") becomes "&amp;". Text inside curly braces is left as it stands:
// it is fields, which the field language expands.
QString EscapeAnswerText(const QString& text);

// The same for a text that holds no fields: braces are escaped like any text.
QString EscapePlainText(const QString& text);

// Whether the text holds a decimal digit of any script or width ("5", "５",
// "١", "१"): the digits that CParserNumbers::FoldDigits reads as 0 to 9 (a
// date must hold one; a register number without one numbers no document).
bool HasDigit(const QString& text);

// Takes every `c` out of the text, in place, as the field language takes
// double quotes and pilcrows out of a field's value. The text is moved eight
// characters at a time where it can be: a register page's table is many
// megabytes with a double quote every few characters.
void RemoveChar(QString& text, char16_t c);

// A field's value as a highlighted page shows it: the text in the field
// colour, its blanks kept where the document has them (leading blanks stand
// before the coloured run, a value of blanks alone stays as it is); a value
// holding markup, an empty one and "&nbsp;" are not coloured.
QString HighlightedFieldValue(const QString& value);

// The document's register number in a text composed for editing by hand
// («Правка»): a field that is only the number (НОМЕРДОКУМЕНТА,
// NUMBEROFDOCUMENT, DOCUMENTNUMBER) writes its value inside a marker, so that
// the text, once edited, can be filed with the number its record is given.
bool NamesDocumentNumber(const QString& fieldText);
QString MarkDocumentNumber(const QString& value);
// The edited text with the number `filed` in every marker that still shows
// `shown` (the document's number) or the number the marker itself was
// composed with (read as plain text, blanks and case as they are). A marker
// whose text the user changed keeps it.
QString WithDocumentNumber(const QString& page, const QString& shown, const QString& filed);

} // namespace fieldtext
