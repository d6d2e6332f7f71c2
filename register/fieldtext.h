#pragma once
// The document's values of field texts as the registration card reads them:
// the HTML that the field language makes of a text, and its plain text.
#include <QString>

class CTervikDoc;

// The document's value of a text holding fields, as HTML: the text expanded
// by the field language with the document's field highlighting switched off
// for the call (as in compose mode) and put back afterwards.
QString EvaluateFieldText(CTervikDoc& document, const QString& text);

// The plain text of a text of fields (what the card shows): the value of
// EvaluateFieldText with its tags dropped, line breaks removed, "&nbsp;" as
// blanks, blanks trimmed and collapsed (HtmlToPlainText), and then the
// character references that the field language writes into values ("&amp;",
// "&lt;", "&gt;", "&quot;", "&apos;" and numeric ones) decoded. The references
// are decoded after the tags are gone, so that an answer that reads like a tag
// ("a&lt;b&gt;c") stays text.
QString FieldPlainText(CTervikDoc& document, const QString& text);

// The character references above decoded in one pass ("&amp;lt;" gives
// "&lt;"); anything else that starts with "&" stays as it is.
QString DecodeCharacterReferences(const QString& text);

// Whether the field language has a value source for a field with a plain
// name (letters, digits, blanks and "_" only: "ответственный", "тип
// расчетов", "юрлицо2"): a system variable, a question variable of the
// document's template, or a calculated variable with a value. Without one
// the field language would read the name as an agreement word and give the
// name itself back ("{ответственный}" gives "ответственный").
bool DocumentDefinesField(CTervikDoc& document, const QString& name);

// The text with every field of a plain name that the document does not
// define (DocumentDefinesField) taken out, braces and all; fields of any
// other kind (calculations, cases, parties, markup, nested fields) and the
// text around the fields stay as they are.
QString WithoutUndefinedFields(CTervikDoc& document, const QString& text);
