#pragma once
// The declension engine's public face: what the field language and the register
// ask of it. Case codes are field cases (FieldCase): 1 nominative, 2 genitive,
// 3 dative, 4 and 5 accusative, 6 instrumental, 7 prepositional; 0 asks for none.
// Results are HTML text: a few forms hold "&nbsp;".
#include <QString>
#include <QStringList>
#include <QStringView>

// What DeclinePhrase is asked to decline. Any other value behaves as a general phrase.
enum PhraseKind { kPhraseGeneral = 0, kPhraseSurname = 1, kPhraseAmountInWords = 4 };
// The gender of a phrase; masculine also when no rule knows the head word.
enum PhraseGender { kPhraseFeminine = 0, kPhraseMasculine = 1, kPhraseNeuter = 2, kPhrasePlural = 3 };

// --- The phrase layer --------------------------------------------------------------

// The phrase in the case. A kind-1 text is a surname, optionally double-barrelled
// and followed by initials. A person's name is found whatever the kind: a surname
// before initials («ИП Иванов И.И.»), a full name ending in a patronymic, or a name
// after a word that always names a person («гр.», «г-жа», «ИП»); the words in
// front of it are declined as naming the person, abbreviations and forms of
// address stay. The complement after a head word («услуги связи») keeps its case.
// An adverb before an adjective («весьма существенное») and an abbreviation in
// capitals with a name in the genitive after it («МВД России») stay as written; a
// participle after a comma agrees with the noun before it, and its own complements
// stay («договора, заключённого между сторонами»); a leading numeral in words
// declines whole and puts the words it counts into the forms it governs («двух
// экземпляров», «пяти рабочим дням»). A quoted name («ООО "Ромашка"») is kept as
// written. `animate` 1 declines the
// phrase as naming a living being (the accusative of its adjectives).
QString DeclinePhrase(const QString& text, int kind, int gender, int fieldCase, int animate);
// Declines every word of a prepared phrase (words separated by spaces; runs of
// spaces collapse). `gender` is not used.
QString DeclinePhraseWords(const QString& text, int gender, int fieldCase, int kind, int animate);
// One word: the pronoun "я", abbreviations (ending in ".") and words ending in a
// capital are handled here; other words go lower-cased through the engine and get
// their capital back.
QString DeclineSingleWord(const QString& text, int fieldCase, int animate = 0);
// The PhraseGender of the phrase's head word; its animacy (0 or 1) is written
// through `animate` when the engine knows the word.
int GetPhraseGender(const QString& text, int* animate);
// Where the declined head of a phrase ends and a complement that keeps its case
// begins: −1, or the index of the space after the head plus 2. The head is the
// leading modifiers (adjectives, participles, ordinal numerals, pronouns) and the
// first noun they go with; a generic place noun takes the proper name after it
// along («город Санкт-Петербург»), and a conjunction joins a second head («ежи и
// ужи»). What follows keeps its form: a genitive or instrumental complement, a
// prepositional phrase, the object of a participle that stands for a person
// («исполняющий обязанности директора»).
int FindHeadWordEnd(const QString& phrase);

// How a phrase splits, for `tervik-tool decline --explain`: the head words, those
// of them that stay as written (abbreviations, capitals, an adverb), the kept tail,
// the sign that decided and whether the head stands for a person.
struct PhraseSplit {
    QString head;
    QString kept;
    QString tail;
    QString rule;
    bool animate = false;
    QStringList taken; // the decisions the decliner recorded as it declined the phrase, in order
};
PhraseSplit ExplainPhraseSplit(const QString& phrase);

// --- Personal names --------------------------------------------------------------------

// One surname by its final letters; gender 1 is masculine, any other feminine.
QString DeclineSurname(const QString& surname, int gender, int fieldCase);
QString DeclineFirstNameAndPatronymic(const QString& text, int fieldCase);
// The name of a town in -ов, -ев, -ёв, -ин, -ын as the noun it is (Пушкин: Пушкина,
// Пушкином; Ростов: Ростовом), not as a surname (Пушкиным) or a possessive
// (Пушкиного); the accusative is the nominative. Any other word comes back as given.
QString DeclineTownNoun(const QString& town, int fieldCase);
// A first name of a person of the gender (kPhraseFeminine or kPhraseMasculine): a
// name in -а after a consonant or in -я by its ending, whichever sex it names
// (Злата: Златы, Алия: Алии, Савва: Саввы), never as a common noun of the same
// letters; another as the word engine declines it, naming a person (the
// accusative of a man's name is its genitive: Марата), and by its ending where
// the engine leaves it as it is (Руфь: Руфи). A man's double first name declines
// its last part (Жан-Поля), a woman's each part (Анны-Марии).
QString DeclineFirstName(const QString& name, int gender, int fieldCase);
QString DeclinePatronymic(const QString& text, int fieldCase);
// A person's name, part by part.
struct PersonName {
    QString surname;
    QString firstName;
    QString patronymic;
};
// The word that ends a Turkic patronymic, «оглы» (son) or «кызы» (daughter), and
// their other spellings («улы», «уулу», «гызы»), in any letter case: the
// patronymic is the father's name with this word after it («Гасан оглы»).
bool IsPatronymicParticle(QStringView word);
// A word written as a Russian patronymic, in any letter case: -вич, -вна, -чна, -ична,
// and the short ones stressed on the ending (Ильич, Кузьмич, Лукич, Фомич).
bool EndsAsPatronymic(QStringView word);
// The word before a father's name in an Arab name, «ибн», «бин» (son of) or
// «бинт» (daughter of), in any letter case: it stays, the father's name after it
// declines as a man's first name («Али ибн Рашида»).
bool IsFathersNameParticle(QStringView word);
// A word before a foreign surname that belongs to it («Ван Гог», «фон Браун», «де
// Голль»), in any letter case.
bool IsSurnameParticle(QStringView word);
// The gender of a first name the list of first names knows (kPhraseMasculine or
// kPhraseFeminine), in any letter case; -1 for any other word.
int GetFirstNameGender(QStringView word);
// A person's name split into its parts, every word of it kept: written surname
// first («Гусейнова Айгюн Рафик кызы»: the patronymic «Рафик кызы»; «Ван Гог Анна
// Петровна»: the surname «Ван Гог»), or with `surnameLast`, first name first
// («Анна Петровна Ван Гог», «Павел Лебедев»). Without a patronymic the words are
// the surname (with its particle), the first name and the rest as the third part.
PersonName SplitPersonName(const QString& text, bool surnameLast = false);
// A person's name split into its parts whatever order it is written in: first name
// first when a patronymic stands second («Ирина Павловна Котова», «Айгюн Рафик
// кызы Гусейнова») or when a first name the list knows stands before a word that is
// none or has a surname's form («Павел Лебедев»); surname first otherwise, as
// SplitPersonName. `surnameLast` tells which order was read.
PersonName ReadPersonName(const QString& text, bool* surnameLast = nullptr);
// The parts of a person's name in the case, as DeclinePhrase declines a full name:
// the surname by the surname rules (each part of a double-barrelled one), the first
// name as DeclineFirstName, the patronymic by its ending, all for the person's
// gender (kPhraseFeminine or kPhraseMasculine). Empty parts and initials («И.»)
// stay as written.
PersonName DeclinePersonNameParts(const PersonName& name, int gender, int fieldCase);
// A person's name in the case as both a full-name field and the phrase layer
// decline it, one path: DeclinePersonNameParts for the gender GetPersonGender
// gives the parts.
PersonName DeclinePersonNameOfItsGender(const PersonName& name, int fieldCase);
// The gender a surname shows by a Russian surname's ending (kPhraseFeminine for
// -ова, -ина, -ая ..., kPhraseMasculine for -ов, -ин, -ский, -ой ...), any part of
// a double-barrelled one; -1 when its form tells nothing («Шевчук», «Грин»).
int GetSurnameGender(const QString& surname);
// Whether `word` is the surname of a name of two words by its form beside
// `other`, its first name: -ов, -ев, -ын, -ский and their feminine forms, and -ин
// (-ина is many women's first names' ending, and tells nothing); `other` has no
// such ending, is no listed first name in the genitive and no common noun of a
// thing in a consonant; a noun or an adjective in -ский the dictionary knows in
// the nominative is none.
bool IsSurnameByFormBeside(const QString& word, const QString& other);
// The gender of a person (kPhraseFeminine or kPhraseMasculine) from the signs of the
// name itself: a patronymic in -вна / -чна or -ич, then a surname of a woman's
// (-ова, -ина, -ая) or a man's (-ов, -ин, -ский, -ой) form, then the first name
// as the list knows it, a first name in -а, -я after a consonant the list does
// not hold as a woman's, then as the word engine knows it; masculine when
// nothing tells. Parts that are
// initials or missing are passed empty or as written («И.») and tell nothing.
int GetPersonGender(const QString& surname, const QString& firstName, const QString& patronymic);

// --- Numerals and unit words ---------------------------------------------------------

// One word of an amount written in words.
QString DeclineNumeralWord(const QString& word, int fieldCase);
// How a numeral word (in small letters) governs the words it counts: the noun after
// один, одна, одно agrees with it; after два to четыре and after пять and more
// (and the collective двое, трое ...) it takes the forms the numeral asks for; after
// тысяча, миллион, миллиард it stays in the genitive plural.
enum NumeralAgreement {
    kNotNumeral = 0,
    kNumeralOne = 1,
    kNumeralTwoToFour = 2,
    kNumeralFiveAndMore = 3,
    kNumeralNoun = 4,
};
int GetNumeralAgreement(const QString& lowerWord);
// 0 as after "один", 1 as after "два" to "четыре", 2 as after "пять"; read from the
// characters of the number text.
int GetNumberAgreementForm(const QString& number);
// The unit word (ЧАС, ДЕНЬ, БАНКОВСКИЙДЕНЬ, КАЛЕНДАРНЫЙДЕНЬ, РАБОЧИЙДЕНЬ, СУТКИ,
// НЕДЕЛЯ, МЕСЯЦ, ГОД, ПРОЦЕНТ, РУБЛЬ, КОПЕЙКА; compared upper-cased) for the number
// in the case; any other keyword comes back as passed.
QString GetUnitWordForNumber(const QString& unit, const QString& number, int fieldCase);

// The address passed for an out-parameter whose value nobody reads (a reference
// into the application context, so that what one run wrote there does not
// reach the next).
extern int& g_declScratch;
