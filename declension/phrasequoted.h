#pragma once
// A quoted name in a phrase («ООО "Ромашка"», «компания «Вега»»): it keeps its
// quotes and is not declined; a participle or a person's name after it declines.
// Internal to the declension layer: phrase.cpp chooses the class.
#include <QString>

namespace declension_detail {

// Where a quoted name starts: a double quote or an opening guillemet.
qsizetype FindQuotedName(const QString& text);

// The quoted name after the head of a phrase and what follows it: a participle
// right after the name and a comma agrees with the head in the case, as it does
// after a noun («Общества … «Ромашка», именуемого в дальнейшем …»), its animacy
// the head's; everything else, the participle's complements too, stays as written.
QString DeclineParticipleAfterQuotedName(const QString& text, const QString& head, int fieldCase, int animate);

// A person's full name after a quoted name («генеральный директор ООО «Вектор»
// Петров Пётр Петрович», «… «Вектор» Петров П. П.»): the name declines as the
// person's; the quoted name stays. The text as it is when no such name follows.
QString DeclinePersonAfterQuotedName(const QString& quoted, int fieldCase);

} // namespace declension_detail
