#pragma once
// Lengths written without their unit ("border-top:1 solid gray", "width:30")
// in styles that templates, style tables and stored texts carry: the page
// engine drops such a declaration, so a separator line or a width set that
// way would be lost. Where those styles are composed into a page, the bare
// numbers of length properties get the unit "px" (what a bare number meant);
// the stored files keep their text.
//
// Only declarations of length properties are touched (borders, outline,
// widths and heights, margins, paddings, offsets, indents, font size, letter
// and word spacing); a zero, a number with a unit, a percentage and a value
// with a function ("calc(...)") stay as written, and so does every other
// property (line-height and font-weight take bare numbers).
#include <QString>

// One declaration list ("a:1; b:2"), with the units added.
QString StyleWithUnits(const QString& declarations);
// Every style attribute (quoted or not) and STYLE element of the HTML, with
// the units added; the rest of the text stays as it is.
QString PageStylesWithUnits(const QString& html);
