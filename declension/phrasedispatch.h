#pragma once
// The choice of class for a phrase (phrase.cpp), which a class takes again for a
// part of its own phrase (the member of a list, the words before a dash, the
// words a numeral counts). Internal to the declension layer.
#include <QString>

namespace declension_detail {

// The phrase, without a quoted name, in the case: the classes tried in the order
// phrase.cpp lists at its top; `kind`, `gender` and `animate` as DeclinePhrase
// takes them.
QString DeclineUnquotedPhrase(QString text, int kind, int gender, int fieldCase, int animate);

// The phrase with its head group in the case and its complement as written: the
// classes a number governs first, then one word, then the head. `placeName`
// (after «г.»): the head noun is the name of a place.
QString DeclineByHead(const QString& text, int fieldCase, int animate, bool placeName = false);

} // namespace declension_detail
