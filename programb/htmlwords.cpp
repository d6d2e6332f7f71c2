#include "programb/htmlwords.h"

bool IsSpellSeparator(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return true;
    switch (u) {
    case u' ': case u'.': case u':': case u',': case u';': case u'_': case u'-': case u'!':
    case u'?': case u'=': case u'(': case u')': case u'&': case u'%': case u'$':
    case 0x00A7: case u'"': case u'+': case u'*': case u'~': case u'#':
    case 0x201C: case 0x201D: case u'\'': case 0x2019: case u'/': case u'\\': case 0x2022:
    case u'[': case u']': case 0x00AB: case 0x00BB: case 0x2013: case u'@': case 0x2116:
    case 0x0000:
        return true;
    default:
        return false;
    }
}

bool HasLetter(const QString& token)
{
    for (qsizetype i = 0; i < token.size(); ++i) {
        // A letter outside the basic plane comes as a surrogate pair.
        const char32_t c = token.at(i).isHighSurrogate() && i + 1 < token.size() && token.at(i + 1).isLowSurrogate()
                               ? QChar::surrogateToUcs4(token.at(i), token.at(i + 1))
                               : token.at(i).unicode();
        if (QChar::isLetter(c))
            return true;
    }
    return false;
}

std::vector<SpellWord> SplitHtmlIntoWords(const QString& text)
{
    std::vector<SpellWord> words;
    QString current;
    int start = -1; // index of the word's first letter
    int last = -1;  // index of its last letter
    const auto finish = [&]() {
        if (HasLetter(current) && current != QLatin1String("nbsp") && current != QLatin1String("lt") &&
            current != QLatin1String("gt"))
            words.push_back({current, start, last + 1});
        current.clear();
        start = -1;
        last = -1;
    };
    bool inTag = false;
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            inTag = true;
            finish();
        } else if (c == QLatin1Char('>') && inTag) {
            inTag = false;
        } else if (IsSpellSeparator(c)) {
            finish();
        } else if (!inTag) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue; // dropped without ending the word
            if (start < 0)
                start = i;
            last = i;
            current += c;
        }
    }
    finish();
    return words;
}
