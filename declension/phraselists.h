#pragma once
// A list of things joined by commas: each member declines whole, in its own
// gender. Internal to the declension layer: phrase.cpp chooses the class.
#include <QString>

namespace declension_detail {

// A list of things joined by commas («паспорт, водительское удостоверение»): each
// member declines whole, in its own gender. Empty when a member after a comma is
// not a thing of its own (a participle, a description, a single word).
QString DeclineListOfThings(const QString& text, int fieldCase, int animate);

// Members joined by «и», «или» of which an earlier one carries a complement with
// a preposition («свидетельство о регистрации и выписка из реестра»): each member
// declines whole, in its own gender, its complements keeping their case. A member
// begins after the conjunction when its first word reads as a nominative noun or
// adjective and in none of the cases the preposition before it governs. Empty
// for any other text.
QString DeclineMembersWithComplements(const QString& text, int fieldCase, int animate);

// For `tervik-tool decline --explain`: a note on each member of the list after
// its first (the text as DeclineListOfThings takes it) whose nouns decline and
// abbreviations in capitals stay, each note after «; »; empty when there is none.
QString ExplainListMembers(const QString& text);

} // namespace declension_detail
