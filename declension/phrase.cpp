// The phrase layer: decides which words of a field value are declined and which are
// kept, hands each word to the word engine, the surname rules or the numeral rules,
// and glues the words back together.
#include "declension/declengine.h"
#include "declension/declension.h"

namespace {

constexpr int kMaxPhraseLength = 256; // longer texts are not phrases; they come back undeclined

QChar CharAt(const QString& text, qsizetype index)
{
    return index >= 0 && index < text.size() ? text.at(index) : QChar();
}

QString LowerEachChar(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        ch = ch.toLower();
    return out;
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
        if (text.left(length - 2).endsWith(u'.')) {
            // Ends in initials («Иванов И.И.»): a surname, whose gender the
            // last letter before the initials tells.
            initialsSpace = text.indexOf(u' ');
            const QString before = TrimRight(initialsSpace >= 0 ? text.left(initialsSpace) : QString());
            const QChar last = before.isEmpty() ? QChar() : before.back();
            gender = last == u'а' || last == u'я' ? kPhraseNeuter : kPhraseMasculine;
            kind = kPhraseSurname;
        } else if (text.endsWith(QStringLiteral(" г."))) {
            // A year («2010 г.»).
            const int split = kind == kPhraseAmountInWords ? -1 : FindHeadWordEnd(text);
            if (split == -1)
                return DeclinePhraseWords(text, gender, fieldCase, kind, animate);
            return DeclinePhraseWords(text.left(split), gender, fieldCase, kind, animate) + text.mid(split);
        } else {
            while (text.endsWith(u'.'))
                text.chop(1);
            return TrimRight(text);
        }
    } else if (text == QStringLiteral("вкл")) {
        return text;
    }

    QString tail;
    const int split = kind == kPhraseAmountInWords ? -1 : FindHeadWordEnd(text);
    if (split != -1) {
        tail = text.mid(split);
        text = text.left(split);
    }

    if (kind == kPhraseSurname) {
        // Initials stay as written; each part of a double-barrelled surname is
        // declined on its own.
        QString initials;
        if (initialsSpace != -1) {
            initials = u' ' + text.mid(initialsSpace + 1);
            text = text.left(initialsSpace);
        }
        const qsizetype hyphen = text.indexOf(u'-');
        if (hyphen >= 0)
            text = DeclineSurname(text.left(hyphen), gender, fieldCase) + u'-'
                + DeclineSurname(text.mid(hyphen + 1), gender, fieldCase);
        else
            text = DeclineSurname(text, gender, fieldCase);
        text += initials;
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
    const QString text = input.trimmed();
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
    const QString text = input.trimmed();
    const bool amount = kind == kPhraseAmountInWords;
    qsizetype space = text.indexOf(u' ');
    if (space < 0)
        return amount ? DeclineNumeralWord(text, fieldCase) : DeclineSingleWord(text, fieldCase, animate);

    QString word = text.left(space).trimmed();
    QString rest = text.mid(space + 1).trimmed();
    int probed = 0;
    QString out;
    for (;;) {
        if (amount) {
            out += DeclineNumeralWord(word, fieldCase) + u' ';
        } else {
            // The animacy of the rest of the phrase: the engine judges it by its last
            // word, the noun the words in front of it go with.
            if (probed != 1 && rest.size() > 2) {
                const QString probe = CharAt(rest, rest.size() - 2) == u' ' ? rest.left(rest.size() - 2) : rest;
                DeclineWord(probe, 0, &g_declScratch, &probed, &g_declScratch);
                if (probed == 1)
                    animate = 1;
            }
            out += DeclineSingleWord(word, fieldCase, animate) + u' ';
            if (animate == 1)
                probed = 1;
        }
        space = rest.indexOf(u' ');
        if (space < 0)
            break;
        word = rest.left(space).trimmed();
        rest = rest.mid(space + 1).trimmed();
        if (animate == 1 || probed == 1)
            animate = probed = 1;
    }
    if (amount)
        return out + DeclineNumeralWord(rest, fieldCase);
    if (probed == 1)
        animate = 1;
    return out + DeclineSingleWord(rest, fieldCase, animate);
}

QString DeclineSingleWord(const QString& input, int fieldCase, int animate)
{
    const QString word = input.trimmed();
    if (word.size() <= 1) {
        const bool inRange = fieldCase >= 1 && fieldCase <= 7;
        if (word == QStringLiteral("я") && inRange)
            return QString::fromUtf16(kPronounI[fieldCase - 1]);
        if (word == QStringLiteral("Я") && inRange)
            return QString::fromUtf16(kPronounICapital[fieldCase - 1]);
        return word;
    }
    if (word.endsWith(u'.') || word.back().isUpper())
        return word; // an abbreviation or a word in capitals
    // The capital is looked for at the first letter, so that a word in guillemets or
    // brackets keeps it too.
    qsizetype firstLetter = 0;
    while (firstLetter < word.size() && !word.at(firstLetter).isLetter())
        ++firstLetter;
    const bool capital = firstLetter < word.size() && word.at(firstLetter).isUpper();
    QString declined = DeclineWord(LowerEachChar(word), fieldCase, &g_declScratch, &animate, &g_declScratch);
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
    if (split != -1) {
        text = phrase.left(split);
        if (text.size() > 2 && text.at(text.size() - 2) == u' ')
            text.chop(2);
    }
    int gender = kDeclMasculine;
    DeclineWord(LowerEachChar(text), 0, &gender, animate ? animate : &g_declScratch, &g_declScratch);
    switch (gender) {
    case kDeclFeminine: return kPhraseFeminine;
    case kDeclNeuter: return kPhraseNeuter;
    case kDeclPlural: return kPhrasePlural;
    default: return kPhraseMasculine;
    }
}

int FindHeadWordEnd(const QString& phrase)
{
    const QString text = LowerEachChar(phrase);
    if (!text.contains(u' '))
        return -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u' ')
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
        // -и, but not the words «и» and «или»: «услуги связи»
        if (c1 == u'и' && c2 != u' ' && !(c3 == u'и' && c2 == u'л' && c4 == u' '))
            return int(i + 2);
    }
    return -1;
}
