/*
 * Changes the case of names and phrases and brings an organization's legal form to the front or
 * splits it off. The functions keep no state and return new text. NormalizeOrganizationName tries
 * its steps in a fixed order: a form in capitals in front, a form written in full in front, then a
 * form behind the last comma; a text that fits none comes back unchanged.
 */
#include "model/wordtext.h"

#include <QStringList>
#include <optional>

#include "model/abbreviation.h"

namespace {

const QChar kWordBlank = QLatin1Char(' ');
const QChar kDoubleQuote = QLatin1Char('"');
// Counts as a quotation mark in the organization name steps, beside the straight quote and the
// closing guillemet.
const QChar kDoubleDagger = QChar(0x2021);
const QChar kRightGuillemet = QChar(0x00BB);

// Strips U+0020 alone; tabs and no-break spaces stay, unlike with QString::trimmed.
QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == kWordBlank)
        ++begin;
    while (end > begin && text.at(end - 1) == kWordBlank)
        --end;
    return text.mid(begin, end - begin);
}

QString TrimChar(const QString& text, QChar c)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == c)
        ++begin;
    while (end > begin && text.at(end - 1) == c)
        --end;
    return text.mid(begin, end - begin);
}

QString TrimLeftSpace(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).isSpace())
        ++begin;
    return text.mid(begin);
}

// The first character upper-cased, the rest as it stands.
QString UpperFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.at(0).toUpper() + text.mid(1);
}

} // namespace

// Digits and marks are passed over, so ‹ООО-2› counts as upper case, but a text without letters
// such as ‹123› does not.
bool IsUpperCaseText(const QString& text)
{
    bool hasLetter = false;
    for (QChar c : text) {
        if (!c.isLetter())
            continue;
        hasLetter = true;
        if (!c.isUpper())
            return false;
    }
    return hasLetter;
}

QString CapitalizeFirstLetter(const QString& text)
{
    QString t = text;
    // Closes the gap of two blanks after a quote anywhere in the text, not just at its start.
    t.replace(QStringLiteral("\"  "), QStringLiteral("\""));
    if (!t.isEmpty() && t.at(0) == kDoubleQuote) {
        qsizetype begin = 0;
        while (begin < t.size() && t.at(begin) == kDoubleQuote)
            ++begin;
        // A run of opening quotes shrinks to one, and the letter behind it is raised: ‹""вега"›
        // becomes ‹"Вега"›.
        return kDoubleQuote + UpperFirst(TrimLeftSpace(t.mid(begin)));
    }
    return UpperFirst(TrimLeftSpace(t));
}

QString MakeEnglishTitleCase(const QString& text)
{
    // Everything is lowered first, so abbreviations lose their capitals too: ‹USA› comes out as
    // ‹Usa›.
    QString t = TrimBlanks(text).toLower();
    QString prefix;
    if (!t.isEmpty() && (t.at(0) == kDoubleQuote || t.at(0) == QLatin1Char('\''))) {
        const QChar p = t.at(0);
        prefix = p;
        qsizetype begin = 0;
        while (begin < t.size() && t.at(begin) == p)
            ++begin;
        t = t.mid(begin);
    }
    static const QStringList minor = {QStringLiteral("and"), QStringLiteral("of"), QStringLiteral("or"),
                                      QStringLiteral("to"),  QStringLiteral("a"),  QStringLiteral("an"),
                                      QStringLiteral("the")};
    QString result;
    QString word;
    bool firstWord = true;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        word += c;
        const bool atDash = c == QLatin1Char('-');
        // A word ends at a blank, at a dash or at the last character. The dash stays part of the
        // word, so ‹a-› is not found among the minor words and ‹rent-a-car› becomes ‹Rent-A-Car›.
        if (c != kWordBlank && !atDash && i != t.size() - 1)
            continue;
        const QString w = TrimBlanks(word);
        word.clear();
        if (w.isEmpty()) { // a second blank in a row
            // This also keeps the blank after a free-standing dash: ‹a - b› becomes ‹A - B›.
            result += kWordBlank;
            continue;
        }
        // The first word is raised even when it is a minor one: ‹the bank of the west› gives ‹The
        // Bank of the West›.
        if (!firstWord && minor.contains(w)) {
            result += w + kWordBlank;
        } else {
            result += UpperFirst(w);
            if (!atDash)
                result += kWordBlank;
        }
        firstWord = false;
    }
    return prefix + TrimBlanks(result);
}

// Gives 1 for two capitals followed by a small letter (‹ABc›) and 2 for other texts that start
// with a capital (‹Abc›, ‹ABC›). The result is 0 for fewer than three characters, a start without
// a capital, or a quote, asterisk, comma or slash anywhere.
int GetCapitalizationStyle(const QString& text)
{
    const QString t = TrimLeftSpace(text);
    for (QChar c : t) {
        if (c == kDoubleQuote || c == QLatin1Char('\'') || c == QLatin1Char('*') || c == QLatin1Char(',')
            || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return 0;
    }
    if (t.size() < 3 || !t.at(0).isUpper())
        return 0;
    if (t.at(1).isUpper() && t.at(2).isLower())
        return 1;
    return 2;
}

QString GetFirstWord(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(kWordBlank);
    return blank < 0 ? t : t.left(blank);
}

QString ReplaceSpacesWithBars(const QString& text)
{
    const QString t = TrimBlanks(text);
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == kWordBlank) {
            // A run of blanks gives a single bar: ‹a  b› becomes ‹a|b›.
            if (i > 0 && t.at(i - 1) == kWordBlank)
                continue;
            out += QLatin1Char('|');
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// A name with a legal form in front that the legal-form table knows written in
// full or not in capitals («Индивидуальный предприниматель Зуева К. А.», «общество
// с ограниченной ответственностью «Вега»»), by mode: 1 the full form the table
// stores, 2 the name after it, 3 both, any other the text as written. Nothing when
// no such form starts the text or no name follows it.
std::optional<QString> NormalizeFullLegalForm(const QString& written, int mode,
                                              const std::function<LegalFormMatch(const QString&)>& formInFront)
{
    if (!formInFront)
        return std::nullopt;
    const LegalFormMatch form = formInFront(written);
    // The length counts the characters the form takes up in the written text, which can differ
    // from the length of the table's full name.
    if (form.length <= 0)
        return std::nullopt;
    qsizetype nameStart = form.length;
    while (nameStart < written.size() && written.at(nameStart) == QLatin1Char(' '))
        ++nameStart;
    const QString name = written.mid(nameStart);
    if (name.isEmpty())
        return std::nullopt;
    switch (mode) {
    case 1:
        return form.fullName;
    case 2:
        return name;
    case 3:
        // The form takes the table's spelling and is joined by one blank, however many stood
        // between it and the name.
        return form.fullName + QLatin1Char(' ') + name;
    default:
        return written;
    }
}

} // namespace

// Binds the program's own abbreviation and legal-form look-ups; the overload below takes them as
// arguments, and either may be empty.
QString NormalizeOrganizationName(const QString& text, int mode)
{
    return NormalizeOrganizationName(
        text, mode, [](const QString& word) { return LookUpAbbreviation(word); },
        [](const QString& name) { return FindLegalFormInFront(name); });
}

QString NormalizeOrganizationName(const QString& text, int mode,
                                  const std::function<QString(const QString&)>& lookUp,
                                  const std::function<LegalFormMatch(const QString&)>& formInFront)
{
    // 1. The first word and the rest after the blank that ends it.
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == kWordBlank)
        ++begin;
    const qsizetype blank = text.indexOf(kWordBlank, begin);
    // A single word, or nothing but blanks, has no form to split off and comes back untouched.
    if (begin >= text.size() || blank < 0)
        return text;
    const QString firstWord = text.mid(begin, blank - begin);
    const QString rest = text.mid(blank + 1);
    if (rest.isEmpty())
        return text;

    auto hasQuote = [](const QString& s) {
        return s.contains(kDoubleQuote) || s.contains(kDoubleDagger) || s.contains(kRightGuillemet);
    };

    // 2. The legal form in front.
    if (IsUpperCaseText(firstWord) && !firstWord.startsWith(kDoubleDagger)) {
        const QString form = lookUp ? lookUp(firstWord) : firstWord;
        // An unchanged word means the look-up does not know it. A full form written in capitals
        // may still be found; failing that, the text is returned and the comma steps are not
        // tried.
        if (form == firstWord)
            return NormalizeFullLegalForm(text.mid(begin), mode, formInFront).value_or(text);
        // With ‹ООО «Вега»›, mode 1 gives the looked-up form, mode 2 ‹«Вега»› and mode 3 both. Any
        // other mode keeps the abbreviation but drops blanks in front of it.
        switch (mode) {
        case 1:
            return form;
        case 2:
            return rest;
        case 3:
            return form + kWordBlank + rest;
        default:
            return firstWord + kWordBlank + rest;
        }
    }

    // 2b. A legal form in front written in full or not in capitals.
    if (const std::optional<QString> full = NormalizeFullLegalForm(text.mid(begin), mode, formInFront))
        return *full;

    // 3. The legal form behind the last comma.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    const QString name = text.left(comma).trimmed();
    QString tail = TrimBlanks(TrimChar(TrimBlanks(text.mid(comma + 1)), QLatin1Char(',')));

    if (IsUpperCaseText(tail)) {
        // 4. An abbreviation.
        if (mode == 3 && lookUp)
            tail = lookUp(tail);
        // Here the form moves to the front in every mode: ‹Вега, ООО› becomes ‹ООО Вега›, with the
        // abbreviation looked up in mode 3. A quote in the tail marks it as part of a name, so
        // ‹Союз, "ВЕГА"› stays as written.
        if (!hasQuote(tail))
            return tail + kWordBlank + name;
        return text;
    }
    // 5. A full form behind a quoted name.
    if (!name.isEmpty() && (name.endsWith(kDoubleDagger) || name.endsWith(kRightGuillemet)) && !hasQuote(tail))
        return tail + kWordBlank + name;
    // Step 5 turns ‹«Вега», завод› into ‹завод «Вега»›. Without the closing quote the comma may be
    // plain punctuation, so ‹Вега, завод› ends here unchanged.
    return text;
}
