#pragma once
// Phrases a number governs: a numeral in words and the words it counts, a number
// in digits (with the same number in words in brackets), plural adjectives before
// a numeral, an ordinal in digits, decades. Internal to the declension layer:
// phrase.cpp chooses the class.
#include <QString>

namespace declension_detail {

// A phrase that begins with a numeral in words («два экземпляра», «двадцать пять
// процентов», «пять рабочих дней», «двое суток», «один год»): every word of the
// numeral declines; after один, одна, одно the words counted agree with it as with
// an adjective; after the other numerals they stay as written in the nominative and
// accusative and take the plural of the case in the others; after тысяча, миллион,
// миллиард they stay in the genitive. What follows the counted noun keeps its case.
// A count of living beings by one word of два to четыре, оба, обе or a collective
// numeral takes the genitive in the accusative («двух учредителей», «двоих
// граждан»), and a collective numeral counts them as «двоих», «двоим». Cardinal
// words before an ordinal stay as written. Empty when the phrase does not begin
// with a numeral.
QString DeclineCountedPhrase(const QString& text, int fieldCase, int animate);

// A phrase that begins with a number in digits that counts the words after it
// («3 экземпляра», «5 рабочих дней», «10 (десять) календарных дней»): the words
// counted take the forms the same number in words asks, and a number in words in
// brackets after the digits declines with them. A fraction governs the genitive
// singular in every case, and a year before «года» and a word («2010 года
// выпуска») and a day before a month («3 марта») count nothing: they stay as
// written. The counted noun is one the word engine or the dictionary reads in
// the form the number asks («5 инстанций»). Empty when the phrase begins
// with no number, with a number ending in 1 (the words agree with it as with
// «один»: the head declines), or when the word after it is in no counted form.
QString DeclineNumberedPhrase(const QString& text, int fieldCase, int animate);

// Plural adjectives before a numeral in words («первые три месяца», «последние
// два года», «все три экземпляра»): they decline with the count in the plural of
// the case, and in the accusative as the numeral does (the genitive where the
// count names living beings: «первых двух учредителей»). Empty for any other
// phrase.
QString DeclineAdjectivesBeforeNumeral(const QString& text, int fieldCase, int animate);

// A phrase that begins with an ordinal written with digits («3-й подъезд», «5-я
// линия», «2-е место», «90-е годы», «1-й ответчик»): the words after it decline
// by their head, and the ordinal takes the short ending of the case in the gender
// and number of that head, in the accusative its animacy. Empty for any other
// phrase.
QString DeclineDigitOrdinalPhrase(const QString& text, int fieldCase, int animate);

// The phrase as declined, with «годы» after the ordinal of a decade («девяностые
// годы», «двухтысячные», «1990-е») in the genitive «годов», not the «лет» of a
// count: «девяностых годов».
QString DecadesInGenitive(const QString& text, const QString& declined, int fieldCase);

// The note on the noun a number counts, read by its plural stem (the first word
// after the number that is no digit group, numeral, bracket or plural
// adjective); empty when the dictionary does not read it.
QString ExplainCountedNounOfPhrase(const QString& text);

} // namespace declension_detail
