/*
 * Checks variable names and splits the number off the end of a name. The check works on a trimmed,
 * upper-cased copy and reports a refusal to the user itself, so callers need no message of their
 * own. The two digit functions find the same tail and so give the stem and the number of one name.
 */
#include "model/variablenames.h"

#include <limits>

#include "model/numbertext.h"
#include "platform/notifier.h"

namespace {

const QChar kBlank = QLatin1Char(' ');

QString TrimRightSpace(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

bool IsValidVariableName(const QString& name, bool digitsForbidden)
{
    const QString n = name.trimmed().toUpper();
    static const QString forbidden = QStringLiteral(".,:;`!@?#$%^&*()+-=|'\"[]\\/<>~{}");
    bool refused = n.isEmpty();
    for (qsizetype i = 0; !refused && i < n.size(); ++i) {
        const QChar c = n.at(i);
        if (forbidden.contains(c) || (digitsForbidden && IsDigitChar(c)))
            refused = true;
    }
    if (!refused) {
        const char* const words[] = {"NOT", "AND", "OR"};
        for (const char* w : words) {
            const QString word = QLatin1String(w);
            // The blanks keep a name such as ‹brand› allowed, where AND is just part of a word,
            // while ‹a and b› is refused.
            if (n.contains(kBlank + word + kBlank) || n.endsWith(kBlank + word) || n.startsWith(word + kBlank))
                refused = true;
        }
    }
    if (refused) {
        ShowMessage(QStringLiteral("Недопустимое имя переменной"), MsgButtons::Ok);
        return false;
    }
    return true;
}

QString StripTrailingDigits(const QString& text)
{
    const QString t = TrimRightSpace(text);
    qsizetype end = t.size();
    while (end > 1 && IsDigitChar(t.at(end - 1)))
        --end;
    return t.left(end);
}

int GetTrailingNumber(const QString& text)
{
    const QString t = TrimRightSpace(text);
    qsizetype begin = t.size();
    while (begin > 1 && IsDigitChar(t.at(begin - 1)))
        --begin;
    if (begin >= t.size())
        return 0;
    qint64 value = 0;
    for (qsizetype i = begin; i < t.size(); ++i) {
        value = value * 10 + (t.at(i).unicode() - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the tail is:
        // 2147483647 is returned, 2147483648 gives 0.
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return int(value);
}
