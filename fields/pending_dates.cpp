// Pending: dates in words. Until they are built a date asked for in words
// keeps its text.
#include "fields/parser.h"

QString CParser::DateToRussianWords(const QString& text, int /*fieldCase*/)
{
    return text;
}
