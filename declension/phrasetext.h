#pragma once
// The text helpers of the phrase layer (phrase.cpp and its classes, phrase*.cpp):
// characters and words tested and changed without a library call for the letters
// field values are written in, and the words every class asks about (prepositions,
// conjunctions, abbreviations in capitals). Inline: they run for every word of
// every phrase. Internal to the declension layer.
#include <QChar>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <string_view>

namespace declension_detail {

inline QChar CharAt(const QString& text, qsizetype index)
{
    return index >= 0 && index < text.size() ? text.at(index) : QChar();
}

// The endings and words below are short literals: their lengths come from
// std::u16string_view, inline, without a library call per comparison.
inline bool EndsWithAny(QStringView word, std::initializer_list<std::u16string_view> endings)
{
    const std::u16string_view w(word.utf16(), std::size_t(word.size()));
    for (const std::u16string_view ending : endings)
        if (w.size() >= ending.size() && w.substr(w.size() - ending.size()) == ending)
            return true;
    return false;
}

// QString::contains of one character, as a plain loop: on a phrase of a few words it
// costs less than the library's search.
inline bool HasChar(QStringView text, char16_t c)
{
    for (const QChar ch : text)
        if (ch.unicode() == c)
            return true;
    return false;
}

inline bool IsOneOf(QStringView word, std::initializer_list<std::u16string_view> words)
{
    const std::u16string_view v(word.utf16(), std::size_t(word.size()));
    for (const std::u16string_view w : words)
        if (v == w)
            return true;
    return false;
}

// QChar::isUpper and QChar::isLetter, answered here for the Cyrillic letters Ѐ to я and
// ѐ to џ (capitals up to Я) that field values are written in; anything else asks Qt,
// which looks up every character beyond Latin-1 in its tables.
inline bool IsCapital(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= 0x0400 && u <= 0x045F)
        return u < 0x0430;
    return ch.isUpper();
}

inline bool IsLetterChar(QChar ch)
{
    const char16_t u = ch.unicode();
    return (u >= 0x0400 && u <= 0x045F) || ch.isLetter();
}

// Whether the character is a Latin letter (a-z, A-Z and the accented ones of the
// Latin blocks): a word that ends in one is written in another language
// («Samsung», «iPhone», «Lenovo») and takes no Russian ending.
inline bool IsLatinLetter(QChar ch)
{
    const char16_t u = ch.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= 0x00C0 && u <= 0x024F && ch.isLetter());
}

// QString::indexOf for a blank, from `from` on: a plain loop, which on words of a few
// letters costs less than the library call.
inline qsizetype FindBlank(QStringView text, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == u' ')
            return i;
    }
    return -1;
}

// QChar::toLower for one character, without the library call for the letters field
// values are written in: Latin A-Z, Cyrillic А-Я and Ѐ-Џ (Ё); everything else asks Qt.
inline QChar LowerChar(QChar ch)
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
inline QString LowerEachChar(const QString& text)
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

inline QString TrimLeft(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).isSpace())
        ++begin;
    return text.mid(begin);
}

inline QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The first letter in upper case; a leading double quote is kept.
inline QString CapitalizeFirstLetter(const QString& input)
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

const std::initializer_list<std::u16string_view> kPrepositions = {
    u"без", u"в", u"во", u"для", u"до", u"за", u"из", u"к", u"ко", u"на", u"над", u"о", u"об",
    u"от", u"перед", u"по", u"под", u"при", u"про", u"с", u"со", u"у", u"через", u"между",
};

inline bool IsPreposition(QStringView lower) { return IsOneOf(lower, kPrepositions); }

inline bool IsConjunction(QStringView lower) { return lower == u"и" || lower == u"или"; }

// An abbreviation written in capitals («МВД», «ГУ», «ФНС»): it never declines.
inline bool IsCapitalsAbbreviation(QStringView word)
{
    if (word.size() < 2)
        return false;
    for (const QChar ch : word)
        if (!IsLetterChar(ch) || !IsCapital(ch))
            return false;
    return true;
}

} // namespace declension_detail
