#pragma once
// The noun a number counts, in the plural of a case, found by the dictionary of
// word forms: the form written after the number gives candidate plural stems, and
// the first stem whose dative plural the dictionary knows gives the other cases,
// each checked in the dictionary too. Internal to the declension layer (the
// counted phrases of phrase.cpp).
#include <QString>

// What a counted noun was read as: the plural stem (as it is written before the
// endings -ам/-ям, -ами/-ями, -ах/-ях) and whether its endings are soft.
struct CountedNounStem {
    QString stem;
    bool soft = false;
    int gender = 0; // of the singular written after два to четыре (WordGender)

    bool isEmpty() const { return stem.isEmpty(); }
};

// The plural stem of a counted noun (in small letters) written in the form a
// number asks: the genitive plural after пять and more, digit groups and the
// collective numerals (`afterFive`: «агломераций», «харчевен», «отлетов»), the
// genitive singular or the nominative plural after два to четыре («агломерации»,
// «экземпляра», «места»). Empty unless the dictionary reads the written form as
// that form of a noun and reads a candidate stem's dative plural as a noun.
CountedNounStem FindCountedNounStem(const QString& lower, bool afterFive);

// The counted noun (in small letters, written as `FindCountedNounStem` takes it) in
// the plural of a field case: the genitive, dative, instrumental and
// prepositional plural the dictionary confirms («агломерациям», «харчевнями»,
// «братьев», «детьми»); the written form in the nominative and the accusative.
// Empty when the dictionary does not confirm the form: the caller then keeps its
// own way.
QString CountedNounInCase(const QString& lower, bool afterFive, int fieldCase);

// The counted noun written in the genitive singular after два to четыре (in small
// letters) whose usual plural is in -ья beside another one the dictionary lists for
// the same word («дерева»: деревьев, not «дерев»; «стула»: стульев, not «стулов»):
// its plural in the field case (2, 3, 6, 7) the dictionary confirms; empty for any
// other noun or case.
QString CountedNounOfPluralInYa(const QString& lower, int fieldCase);

// Whether the dictionary reads the form (in any letters) as a noun in the plural
// of the field case.
bool IsPluralNounOfCase(const QString& form, int fieldCase);

// Whether the word (in small letters) is the genitive of a month's name: after a
// day's number it makes a date («3 марта», «22 мая»), not a count.
bool IsMonthInGenitive(const QString& lower);

// For `tervik-tool decline --explain`: how the counted noun is read, or empty
// when the dictionary does not read it.
QString ExplainCountedNoun(const QString& lower, bool afterFive);
