// The phrase layer: decides which words of a field value are declined and which are
// kept, hands each word to the word engine, the surname rules or the numeral rules,
// and glues the words back together.
#include <QStringList>

#include "declension/declengine.h"
#include "declension/declension.h"

namespace {

constexpr int kMaxPhraseLength = 256; // longer texts are not phrases; they come back undeclined

QChar CharAt(const QString& text, qsizetype index)
{
    return index >= 0 && index < text.size() ? text.at(index) : QChar();
}

// QChar::isUpper and QChar::isLetter, answered here for the Cyrillic letters Ѐ to я and
// ѐ to џ (capitals up to Я) that field values are written in; anything else asks Qt,
// which looks up every character beyond Latin-1 in its tables.
bool IsCapital(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= 0x0400 && u <= 0x045F)
        return u < 0x0430;
    return ch.isUpper();
}

bool IsLetterChar(QChar ch)
{
    const char16_t u = ch.unicode();
    return (u >= 0x0400 && u <= 0x045F) || ch.isLetter();
}

// QString::indexOf for a blank, from `from` on: a plain loop, which on words of a few
// letters costs less than the library call.
qsizetype FindBlank(QStringView text, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == u' ')
            return i;
    }
    return -1;
}

// QChar::toLower for one character, without the library call for the letters field
// values are written in: Latin A-Z, Cyrillic А-Я and Ѐ-Џ (Ё); everything else asks Qt.
QChar LowerChar(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= 0x0430 && u <= 0x045F)
        return ch; // small Cyrillic letters, the usual case
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? QChar(char16_t(u + 0x20)) : ch;
    if (u >= 0x0410 && u <= 0x042F)
        return QChar(char16_t(u + 0x20));
    if (u >= 0x0400 && u <= 0x040F)
        return QChar(char16_t(u + 0x50));
    return ch.toLower();
}

// The text in small letters. Most words arrive in small letters already: they are
// passed on as they are, sharing the text, and a copy is made only from the first
// letter that changes.
QString LowerEachChar(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar lower = LowerChar(text.at(i));
        if (lower == text.at(i))
            continue;
        QString out = text;
        QChar* const data = out.data();
        data[i] = lower;
        for (qsizetype j = i + 1; j < out.size(); ++j)
            data[j] = LowerChar(data[j]);
        return out;
    }
    return text;
}

QString TrimLeft(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).isSpace())
        ++begin;
    return text.mid(begin);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The first letter in upper case; a leading double quote is kept.
QString CapitalizeFirstLetter(const QString& input)
{
    QString text = input;
    text.replace(QStringLiteral("\"  "), QStringLiteral("\""));
    if (text.startsWith(u'"')) {
        qsizetype begin = 0;
        while (begin < text.size() && text.at(begin) == u'"')
            ++begin;
        QString rest = TrimLeft(text.mid(begin));
        if (!rest.isEmpty())
            rest[0] = rest.at(0).toUpper();
        return u'"' + rest;
    }
    text = TrimLeft(text);
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// The pronoun "я" by field case code 1 to 7.
const char16_t* const kPronounI[7] = {u"я", u"меня", u"мне", u"меня", u"меня", u"мной", u"мне"};
const char16_t* const kPronounICapital[7] = {u"Я", u"Меня", u"Мне", u"Меня", u"Меня", u"Мной", u"Мне"};

// Where a quoted name starts: a double quote or an opening guillemet.
qsizetype FindQuotedName(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'"' || text.at(i) == u'«')
            return i;
    return -1;
}

// Whether a word is written as initials: capital letters, each followed by a point
// («И.», «И.И.»).
bool IsInitialsWord(QStringView word)
{
    if (word.size() < 2 || word.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < word.size(); i += 2) {
        if (!word.at(i).isUpper() || word.at(i + 1) != u'.')
            return false;
    }
    return true;
}

// Where the initials at the end of the text begin («Иванов И.И.», «Иванов И. И.»,
// «Иванов И.»): the index of the first letter of the first initials word, or -1 when
// the text does not end in initials.
qsizetype FindTrailingInitials(const QString& text)
{
    qsizetype start = -1;
    qsizetype end = text.size();
    while (end > 0) {
        const qsizetype space = text.lastIndexOf(u' ', end - 1);
        if (!IsInitialsWord(QStringView(text).mid(space + 1, end - space - 1)))
            break;
        start = space + 1;
        end = space;
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
    }
    return start;
}

// Whether the last word of the text can be a surname: a capital and another letter.
bool EndsWithSurname(const QString& text)
{
    const QString word = text.mid(text.lastIndexOf(u' ') + 1);
    return word.size() >= 2 && word.at(0).isUpper() && word.at(1).isLetter();
}

// A person's form of address written short; it stays as written before a name.
bool IsShortFormOfAddress(const QString& lowerWord)
{
    if (lowerWord.size() < 3 || lowerWord.size() > 5)
        return false; // the forms below have three to five characters
    return lowerWord == u"г-н" || lowerWord == u"г-жа" || lowerWord == u"гр-н" || lowerWord == u"гр-ка";
}

// The gender of a person named after a word: a short form of address says it
// («г-жа», «г-н»), any other word leaves the gender the name shows.
int GenderAfterAddress(const QString& word, int nameGender)
{
    const QString lower = LowerEachChar(word);
    if (lower == u"г-жа" || lower == u"гр-ка")
        return kPhraseFeminine;
    if (lower == u"г-н" || lower == u"гр-н")
        return kPhraseMasculine;
    return nameGender;
}

QString DeclineSurnameParts(const QString& surname, int gender, int fieldCase)
{
    // Each part of a double-barrelled surname is declined on its own.
    const qsizetype hyphen = surname.indexOf(u'-');
    if (hyphen < 0)
        return DeclineSurname(surname, gender, fieldCase);
    return DeclineSurname(surname.left(hyphen), gender, fieldCase) + u'-'
        + DeclineSurname(surname.mid(hyphen + 1), gender, fieldCase);
}

// A surname followed by initials, maybe with words in front of it («ИП Иванов И.И.»,
// «гр. Иванова А. А.», «генеральный директор Петров П.»). The surname is the word
// before the initials; its last letter tells the gender unless a short form of
// address says it. The initials stay exactly as written; the words in front are
// declined as naming the person, those that are abbreviations stay.
QString DeclineSurnameWithInitials(const QString& text, qsizetype initialsStart, int fieldCase)
{
    const QString before = TrimRight(text.left(initialsStart));
    const QString initials = text.mid(before.size());
    const qsizetype space = before.lastIndexOf(u' ');
    const QString surname = before.mid(space + 1);
    const QString prefix = TrimRight(before.left(space + 1));

    const QChar last = surname.isEmpty() ? QChar() : surname.back();
    const int gender = GenderAfterAddress(prefix.mid(prefix.lastIndexOf(u' ') + 1),
                                          last == u'а' || last == u'я' ? kPhraseFeminine : kPhraseMasculine);

    QString out = DeclineSurnameParts(surname, gender, fieldCase) + initials;
    if (!prefix.isEmpty())
        out = DeclinePhraseWords(prefix, gender, fieldCase, kPhraseGeneral, 1) + u' ' + out;
    return out;
}

// Whether a word always stands before a person's name: a short form of address or
// the legal form of a person in business.
bool IsPersonPrefix(const QString& word)
{
    const QString lower = LowerEachChar(word);
    return IsShortFormOfAddress(lower) || lower == u"гр." || word == u"ИП" || word == u"ПБОЮЛ";
}

bool IsNameWord(const QString& word)
{
    return word.size() >= 2 && word.at(0).isUpper() && word.back().isLetter();
}

// Whether a word is written as a patronymic: a capital, small letters at the end,
// and the ending -вич, -вна or -чна.
bool IsPatronymicWord(QStringView word)
{
    if (word.size() < 5 || !IsCapital(word.at(0)) || !word.back().isLower())
        return false;
    const QString ending = LowerEachChar(word.right(3).toString());
    return ending == u"вич" || ending == u"вна" || ending == u"чна";
}

// Where a person's name begins among the words, or -1: a surname and a first name
// followed by a patronymic in -вич, -вна or -чна written in small letters after its
// capital («Кузнецова Анна Сергеевна», «ИП Иванов Иван Петрович»), or one to three
// names after a word that always stands before a person («гр. Иванова», «ИП Ким Ли»).
qsizetype FindPersonName(const QStringList& words)
{
    const qsizetype n = words.size();
    if (n >= 3 && IsPatronymicWord(words.at(n - 1)) && IsNameWord(words.at(n - 3)) && IsNameWord(words.at(n - 2)))
        return n - 3;
    if (n < 2 || n > 4 || !IsPersonPrefix(words.at(0)))
        return -1;
    for (qsizetype i = 1; i < n; ++i) {
        // A word in capitals or an abbreviation is no name to decline.
        if (!IsNameWord(words.at(i)) || !words.at(i).back().isLower())
            return -1;
    }
    return 1;
}

// Whether a text of words can hold what FindPersonName looks for: it ends in a
// patronymic or starts with a word that stands before a person. Most phrases are
// not names, and this spares them the split into words.
bool MayNamePerson(const QString& text)
{
    const qsizetype firstSpace = FindBlank(text);
    if (firstSpace < 0)
        return false; // a name takes two words at least
    const QStringView first = QStringView(text).left(firstSpace);
    const QStringView last = QStringView(text).mid(text.lastIndexOf(u' ') + 1);
    // The words that stand before a person have five letters at most.
    return IsPatronymicWord(last) || (first.size() <= 5 && IsPersonPrefix(first.toString()));
}

// A person's name (surname, then first name and patronymic when there), maybe with
// words in front of it, in the case: the surname by the surname rules and the gender
// the name shows, the first name through the word engine, the patronymic by its
// ending; words in front as for a name with initials.
QString DeclinePersonName(const QStringList& words, qsizetype nameStart, int fieldCase)
{
    const QString surname = words.at(nameStart);
    const QString firstName = words.value(nameStart + 1);
    const QString patronymic = words.value(nameStart + 2);
    const int gender = GenderAfterAddress(nameStart > 0 ? words.at(nameStart - 1) : QString(),
                                          GetPersonGender(surname, firstName, patronymic));
    QString out = DeclineSurnameParts(surname, gender, fieldCase);
    if (!firstName.isEmpty())
        out += u' ' + DeclineSingleWord(firstName, fieldCase, 0);
    if (!patronymic.isEmpty())
        out += u' ' + DeclinePatronymic(patronymic, fieldCase);
    const QString prefix = words.mid(0, nameStart).join(u' ');
    if (!prefix.isEmpty())
        out = DeclinePhraseWords(prefix, gender, fieldCase, kPhraseGeneral, 1) + u' ' + out;
    return out;
}

QString DeclineUnquotedPhrase(QString text, int kind, int gender, int fieldCase, int animate)
{
    const qsizetype length = text.size();
    bool cityPrefix = false;
    if (text.startsWith(QStringLiteral("г."))) {
        cityPrefix = true;
        text = TrimLeft(text.mid(2));
    }

    qsizetype initialsSpace = -1;
    if (text.endsWith(u'.') && text.size() > 2) {
        const qsizetype initials = FindTrailingInitials(text);
        if (initials > 0 && !cityPrefix && EndsWithSurname(TrimRight(text.left(initials)))) {
            return DeclineSurnameWithInitials(text, initials, fieldCase);
        } else if (text.left(length - 2).endsWith(u'.')) {
            // Other texts ending in two points (a city with a final point, «т.д.»):
            // the word before the first blank is taken as a surname and the rest
            // is kept as written.
            initialsSpace = text.indexOf(u' ');
            const QString before = TrimRight(initialsSpace >= 0 ? text.left(initialsSpace) : QString());
            const QChar last = before.isEmpty() ? QChar() : before.back();
            gender = last == u'а' || last == u'я' ? kPhraseFeminine : kPhraseMasculine;
            kind = kPhraseSurname;
        } else if (text.endsWith(QStringLiteral(" г."))) {
            // A year («2010 г.»).
            const int split = kind == kPhraseAmountInWords ? -1 : FindHeadWordEnd(text);
            if (split == -1)
                return DeclinePhraseWords(text, gender, fieldCase, kind, animate);
            return DeclinePhraseWords(text.left(split - 2), gender, fieldCase, kind, animate) + text.mid(split - 2);
        } else {
            while (text.endsWith(u'.'))
                text.chop(1);
            return TrimRight(text);
        }
    } else if (text == QStringLiteral("вкл")) {
        return text;
    } else if (kind != kPhraseAmountInWords && !cityPrefix && MayNamePerson(text)) {
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        const qsizetype name = FindPersonName(words);
        if (name >= 0)
            return DeclinePersonName(words, name, fieldCase);
    }

    // The complement after the head keeps its case: the head is declined up to the
    // blank that ends it, and the rest follows as written.
    QString tail;
    const int split = kind == kPhraseAmountInWords || initialsSpace != -1 ? -1 : FindHeadWordEnd(text);
    if (split != -1) {
        tail = text.mid(split - 2);
        text = text.left(split - 2);
    }

    if (kind == kPhraseSurname) {
        QString rest;
        if (initialsSpace != -1) {
            rest = u' ' + text.mid(initialsSpace + 1);
            text = text.left(initialsSpace);
        }
        text = DeclineSurnameParts(text, gender, fieldCase) + rest;
    } else {
        text = DeclinePhraseWords(text, gender, fieldCase, kind, animate);
    }
    text += tail;
    if (cityPrefix)
        text = QStringLiteral("г.&nbsp;") + text;
    return text;
}

} // namespace

QString DeclinePhrase(const QString& input, int kind, int gender, int fieldCase, int animate)
{
    const QString text = TrimmedText(input);
    if (text.size() >= kMaxPhraseLength)
        return text;
    // A quoted name («ООО "Ромашка"», «компания «Вега»») keeps its quotes and is not
    // declined: only the words in front of it are.
    const qsizetype quote = FindQuotedName(text);
    if (quote >= 0) {
        const QString head = TrimRight(text.left(quote));
        if (head.isEmpty())
            return text;
        return DeclineUnquotedPhrase(head, kind, gender, fieldCase, animate) + text.mid(head.size());
    }
    return DeclineUnquotedPhrase(text, kind, gender, fieldCase, animate);
}

QString DeclinePhraseWords(const QString& input, int /*gender*/, int fieldCase, int kind, int animate)
{
    const QString text = TrimmedText(input);
    const bool amount = kind == kPhraseAmountInWords;
    qsizetype space = FindBlank(text);
    if (space < 0)
        return amount ? DeclineNumeralWord(text, fieldCase) : DeclineSingleWord(text, fieldCase, animate);

    QString word = text.left(space).trimmed();
    QString rest = text.mid(space + 1).trimmed();
    int probed = 0;
    QString out;
    out.reserve(text.size() + 16); // declined words grow by a few letters
    for (;;) {
        if (amount) {
            out += DeclineNumeralWord(word, fieldCase);
            out += u' ';
        } else {
            // The animacy of the rest of the phrase: the engine judges it by its last
            // word, the noun the words in front of it go with.
            if (probed != 1 && rest.size() > 2) {
                const QString probe = CharAt(rest, rest.size() - 2) == u' ' ? rest.left(rest.size() - 2) : rest;
                DeclineWord(probe, 0, &g_declScratch, &probed, &g_declScratch);
                if (probed == 1)
                    animate = 1;
            }
            out += DeclineSingleWord(word, fieldCase, animate);
            out += u' ';
            if (animate == 1)
                probed = 1;
        }
        space = FindBlank(rest);
        if (space < 0)
            break;
        word = rest.left(space).trimmed();
        rest = rest.mid(space + 1).trimmed();
        if (animate == 1 || probed == 1)
            animate = probed = 1;
    }
    if (amount) {
        out += DeclineNumeralWord(rest, fieldCase);
        return out;
    }
    if (probed == 1)
        animate = 1;
    out += DeclineSingleWord(rest, fieldCase, animate);
    return out;
}

QString DeclineSingleWord(const QString& input, int fieldCase, int animate)
{
    const QString word = TrimmedText(input);
    if (word.size() <= 1) {
        const bool inRange = fieldCase >= 1 && fieldCase <= 7;
        if (word == QStringLiteral("я") && inRange)
            return QString::fromUtf16(kPronounI[fieldCase - 1]);
        if (word == QStringLiteral("Я") && inRange)
            return QString::fromUtf16(kPronounICapital[fieldCase - 1]);
        return word;
    }
    if (word.endsWith(u'.') || IsCapital(word.back()))
        return word; // an abbreviation or a word in capitals
    const QString lower = LowerEachChar(word);
    if (IsShortFormOfAddress(lower))
        return word; // «г-н», «г-жа» before a name
    // The capital is looked for at the first letter, so that a word in guillemets or
    // brackets keeps it too.
    qsizetype firstLetter = 0;
    while (firstLetter < word.size() && !IsLetterChar(word.at(firstLetter)))
        ++firstLetter;
    const bool capital = firstLetter < word.size() && IsCapital(word.at(firstLetter));
    QString declined = DeclineWord(lower, fieldCase, &g_declScratch, &animate, &g_declScratch);
    if (!capital)
        return declined;
    if (firstLetter == 0)
        return CapitalizeFirstLetter(declined);
    if (firstLetter < declined.size())
        declined[firstLetter] = declined.at(firstLetter).toUpper();
    return declined;
}

int GetPhraseGender(const QString& phrase, int* animate)
{
    QString text = phrase;
    const int split = FindHeadWordEnd(phrase);
    if (split != -1)
        text = phrase.left(split - 2); // the head, without the blank that ends it
    int gender = kDeclMasculine;
    DeclineWord(LowerEachChar(text), 0, &gender, animate ? animate : &g_declScratch, &g_declScratch);
    switch (gender) {
    case kDeclFeminine: return kPhraseFeminine;
    case kDeclNeuter: return kPhraseNeuter;
    case kDeclPlural: return kPhrasePlural;
    default: return kPhraseMasculine;
    }
}

namespace {

// Whether a lower-case word goes with the noun after it: a pronoun of the short-word
// lists, or a word whose accusative follows the animacy of that noun, as the
// adjective-like rules of the engine decline it (эти, мои, свои).
bool IsModifierWord(const QString& lowerWord)
{
    if (IsShortModifierWord(lowerWord))
        return true;
    int gender = 0;
    int inanimate = 0;
    int animate = 1;
    return DeclineWord(lowerWord, 4, &gender, &inanimate, &g_declScratch)
        != DeclineWord(lowerWord, 4, &gender, &animate, &g_declScratch);
}

} // namespace

int FindHeadWordEnd(const QString& phrase)
{
    if (FindBlank(phrase) < 0)
        return -1;
    const QString text = LowerEachChar(phrase);
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u' ')
            continue;
        const qsizetype start = wordStart;
        wordStart = i + 1;
        // A conjunction after the word joins another word to it («ежи и ужи»,
        // «услуги или работы»): the head goes on.
        const qsizetype nextEnd = FindBlank(text, i + 1);
        const QStringView next = QStringView(text).mid(i + 1, (nextEnd < 0 ? text.size() : nextEnd) - i - 1);
        if (next == u"и" || next == u"или")
            continue;
        const QChar c1 = CharAt(text, i - 1);
        const QChar c2 = CharAt(text, i - 2);
        const QChar c3 = CharAt(text, i - 3);
        const QChar c4 = CharAt(text, i - 4);
        // words in -ций, -ция, -ля: «администрация района»
        if ((c1 == u'й' || c1 == u'я') && ((c2 == u'и' && c3 == u'ц') || c2 == u'л'))
            return int(i + 2);
        // -ение, -ание: «управление делами»
        if (c1 == u'е' && c2 == u'и' && c3 == u'н' && (c4 == u'е' || c4 == u'а'))
            return int(i + 2);
        // -и, but not the words «и» and «или», nor a pronoun or adjective that goes
        // with the next word («эти псы», «мои книги»): «услуги связи»
        if (c1 == u'и' && c2 != u' ' && !(c3 == u'и' && c2 == u'л' && c4 == u' ')
            && !IsModifierWord(text.mid(start, i - start)))
            return int(i + 2);
    }
    return -1;
}
