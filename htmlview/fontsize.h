#pragma once
// The font-size logic of the DOM helper classes, on plain values: the page
// collects the facts (the chain of elements around the selection, the BODY
// rule of its style sheet) and these functions decide, so that the rules run
// and are tested without a page.
//
// Sizes are points. HTML font sizes 1 to 7 read as 10, 14, 16, 18, 24, 32 and
// 48 points; the font-size box accepts 6 to 32.
#include <QList>
#include <QString>
#include <QVariant>

// The inline tags that the selection's font size looks through.
extern const QString g_inlineTagList; // "<A><B><U><I><EM><STRONG><NOBR>"

// Points of an HTML font size 1 to 7; 0 for any other.
int HtmlFontSizeToPoints(int size);
// The size the font-size box accepts.
bool IsSelectableFontSize(int points);
// The points as the inline style writes them ("%upt").
QString PointSizeText(unsigned points);
// The default size of a page from its BODY rule's font-size text: 16 when
// the rule gives less than 4 (or nothing).
int DefaultFontSizeFromRule(const QString& fontSizeText);
// "<" + tag + ">" occurs in the list, ignoring letter case (the page engine
// gives tag names in either case).
bool TagInList(const QString& tagList, const QString& tag);

// One element of the chain from the selected element up to the root.
struct FontChainElement {
    QString tag;           // tag name
    bool hasStyle = true;  // the element has an inline style
    QString styleFontSize; // its inline style's font-size text
    QString sizeAttribute; // its "size" attribute ("" when missing)
};

// The font size of the selection in points: the nearest FONT element (inline
// tags of the list skipped) with a size in its style or a size attribute of 1
// to 7. 0 when the chain leaves FONT elements first (or is empty: no
// selection): the page's default size applies then.
int SelectionFontSizeFromChain(const QList<FontChainElement>& chain);

// A script value as text: integers and booleans as "%d" (true gives -1),
// texts as they are, everything else empty.
QString VariantToText(const QVariant& value);
