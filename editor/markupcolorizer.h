#pragma once
// The colouring of field markup in a clause text: one scan of the whole text
// gives the coloured ranges. Text outside the braces of a field is never
// coloured. The open and close counters run across lines, so a field that
// spans lines is coloured as one; the text editor's highlighter paints the
// spans of one whole-text scan and never changes the text itself.
//
// Positions are indices into the text as given (a line break counts as the
// characters it is made of). The spans are sorted, never overlap, and a later
// rule of the scan wins where two rules paint the same character (the closing
// brace of a condition is a brace).
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/program.h"

enum class MarkupClass : uint8_t {
    Keyword,   // a Russian keyword and the character after it; bold
    Literal,   // a quoted text with its quotes; a run of digits and blanks
    Markup,    // braces, a format part, "/", "\" or "%" before "}", a whole block field
    Name,      // an identifier
    Label,     // a name ending in ":" inside a field that is not a block field
    Condition, // a condition beginning with "!" right after an opening brace
};

struct MarkupSpan {
    int start = 0;
    int length = 0;
    MarkupClass cls = MarkupClass::Markup;
    bool operator==(const MarkupSpan&) const = default;
};

struct MarkupStyle {
    uint32_t rgb; // 0xRRGGBB
    bool bold;
};

class CMarkupColorizer {
public:
    // The spans of the text. Program B knows fewer block fields.
    static std::vector<MarkupSpan> Scan(const QString& text, ProgramId program = ProgramId::A);
    // The fixed colour of a class.
    static MarkupStyle Style(MarkupClass cls);
    // Whether a field's text (between its braces) is a block field, coloured grey as a whole.
    static bool IsBlockField(const QString& fieldText, ProgramId program);
};
