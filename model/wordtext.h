#pragma once
// Words and letter case: capitals, first letters, English title case, name
// styles, first words, and the legal form of an organisation's name. They keep
// no state and never change their argument. "Blank" means the character U+0020;
// letters, case and case conversion are Unicode's (Cyrillic and Latin alike).
#include <QString>
#include <functional>

#include "model/abbreviation.h"

// At least one letter and every letter upper case.
bool IsUpperCaseText(const QString& text);

// The first letter upper-cased; leading white space removed, and a leading
// double quote kept in front (‹"  ромашка"› → ‹"Ромашка"›).
QString CapitalizeFirstLetter(const QString& text);

// English title case: ‹the bank of new-york› → ‹The Bank of New-York›.
QString MakeEnglishTitleCase(const QString& text);

// 0: no style (quotes, '*', ',', '/', '\' in the text, shorter than 3, or not
// starting with a capital); 1: ‹ИПетров› (second letter upper, third lower); 2: other.
int GetCapitalizationStyle(const QString& text);

// The trimmed text up to its first blank.
QString GetFirstWord(const QString& text);

// Blanks trimmed and collapsed, then each blank replaced by '|'.
QString ReplaceSpacesWithBars(const QString& text);

// Puts the legal form of an organisation's name in front of the name and, by
// mode, replaces it by its full form from the legal-form table (1 the form
// alone, 2 the name alone, 3 full form and name, other: abbreviation and name).
// ‹Ромашка, ООО› → ‹ООО Ромашка›. The first form looks up the legal-form table
// of the service database (LookUpAbbreviation); the second takes the look-up to
// use (it gives the word itself back when it does not know it).
// A legal form written in full or in small letters in front is recognised too
// («Индивидуальный предприниматель Зуева К. А.», «общество с ограниченной
// ответственностью «Вега»»): mode 1 gives the full form the table stores, 2 the
// name after it, 3 both, any other the text as written.
QString NormalizeOrganizationName(const QString& text, int mode);
QString NormalizeOrganizationName(const QString& text, int mode,
                                  const std::function<QString(const QString&)>& lookUp,
                                  const std::function<LegalFormMatch(const QString&)>& formInFront = {});
