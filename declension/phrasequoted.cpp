// A quoted name in a phrase (phrasequoted.h).
#include "declension/phrasequoted.h"

#include <QStringList>

#include "declension/declension.h"
#include "declension/phrasedispatch.h"
#include "declension/phrasehead.h"
#include "declension/phrasepersons.h"
#include "declension/phrasetext.h"

namespace declension_detail {

qsizetype FindQuotedName(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'"' || text.at(i) == u'«')
            return i;
    return -1;
}

namespace {

// Where a quoted name at the start of the text ends: the index after its closing
// quote («"Ромашка"», ««Школа «Берёзка»»» with the guillemets nested), or -1.
qsizetype QuotedNameEnd(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == u' ')
        ++begin;
    if (begin >= text.size())
        return -1;
    if (text.at(begin) == u'"') {
        const qsizetype close = text.indexOf(u'"', begin + 1);
        return close < 0 ? -1 : close + 1;
    }
    if (text.at(begin) != u'«')
        return -1;
    int depth = 0;
    for (qsizetype i = begin; i < text.size(); ++i) {
        if (text.at(i) == u'«')
            ++depth;
        else if (text.at(i) == u'»' && --depth == 0)
            return i + 1;
    }
    return -1;
}

} // namespace

QString DeclineParticipleAfterQuotedName(const QString& text, const QString& head, int fieldCase, int animate)
{
    const qsizetype nameEnd = QuotedNameEnd(text);
    if (nameEnd < 0)
        return text;
    qsizetype i = nameEnd;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    if (i >= text.size() || text.at(i) != u',')
        return text;
    ++i;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    qsizetype end = FindBlank(text, i);
    if (end < 0)
        end = text.size();
    const QString word = text.mid(i, end - i);
    QString lower = LowerEachChar(word);
    const bool reflexive = lower.size() > 5 && lower.endsWith(QStringLiteral("ся"));
    if (reflexive)
        lower.chop(2);
    if (word.isEmpty() || !IsLetterChar(word.back()) || !IsParticipleForm(lower))
        return text;
    if (animate != 1) {
        int headAnimate = 0;
        GetPhraseGender(head, &headAnimate);
        animate = headAnimate == 1 ? 1 : 0;
    }
    const QString declined = reflexive ? DeclineSingleWord(word.chopped(2), fieldCase, animate) + QStringLiteral("ся")
                                       : DeclineSingleWord(word, fieldCase, animate);
    return text.left(i) + declined + text.mid(end);
}

QString DeclinePersonAfterQuotedName(const QString& quoted, int fieldCase)
{
    const qsizetype nameEnd = QuotedNameEnd(quoted);
    if (nameEnd < 0 || nameEnd >= quoted.size() || quoted.at(nameEnd) != u' ')
        return quoted;
    const QString person = quoted.mid(nameEnd).trimmed();
    const QStringList words = person.split(u' ', Qt::SkipEmptyParts);
    bool isName = MayNamePerson(person) && IsNameWord(words.front()) && FindPersonName(words) == 0;
    if (!isName && person.endsWith(u'.')) {
        const qsizetype initials = FindTrailingInitials(person);
        isName = initials > 0 && FindBlank(TrimRight(person.left(initials))) < 0
            && EndsWithSurname(TrimRight(person.left(initials)));
    }
    if (!isName)
        return quoted;
    int animate = 1;
    const int gender = GetPhraseGender(person, &animate);
    return quoted.left(nameEnd) + u' ' + DeclineUnquotedPhrase(person, kPhraseGeneral, gender, fieldCase, 1);
}

} // namespace declension_detail
