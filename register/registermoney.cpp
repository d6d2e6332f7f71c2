#include "register/registermoney.h"

#include <QChar>
#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace {

bool PriceDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

bool PriceGroupBlank(QChar c) { return c == QLatin1Char(' ') || c.unicode() == 0x00A0 || c.unicode() == 0x202F; }

qint64 ClampPrice(qint64 kopecks) { return std::clamp(kopecks, -kPriceLimitKopecks, kPriceLimitKopecks); }

} // namespace

qint64 StoredPriceKopecks(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return 0;
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
        const qint64 roubles = stored.toLongLong();
        if (roubles > kPriceLimitKopecks / 100 || roubles < -kPriceLimitKopecks / 100)
            return roubles < 0 ? -kPriceLimitKopecks : kPriceLimitKopecks;
        return roubles * 100;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ReadPriceText(stored.toString());
    default: break;
    }
    bool ok = false;
    const double roubles = stored.toDouble(&ok);
    if (!ok || !std::isfinite(roubles))
        return 0;
    const double kopecks = std::round(roubles * 100.0);
    if (kopecks >= double(kPriceLimitKopecks))
        return kPriceLimitKopecks;
    if (kopecks <= -double(kPriceLimitKopecks))
        return -kPriceLimitKopecks;
    return qint64(kopecks);
}

QVariant PriceStoredValue(qint64 kopecks)
{
    kopecks = ClampPrice(kopecks);
    if (kopecks % 100 == 0)
        return QVariant(qint64(kopecks / 100));
    return QVariant(double(kopecks) / 100.0);
}

QString PriceText(qint64 kopecks, const QString& groupSeparator)
{
    kopecks = ClampPrice(kopecks);
    const bool negative = kopecks < 0;
    const qint64 magnitude = negative ? -kopecks : kopecks;
    const QString digits = QString::number(magnitude / 100);
    QString out;
    if (negative)
        out += QLatin1Char('-');
    for (qsizetype k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0)
            out += groupSeparator;
        out += digits.at(k);
    }
    out += QLatin1Char(',');
    out += QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return out;
}

qint64 ReadPriceText(const QString& text)
{
    // Past the limit the digits only keep the sum at the limit.
    constexpr qint64 kRoublesCeiling = kPriceLimitKopecks / 100 + 1;
    qsizetype i = 0;
    while (i < text.size() && (PriceGroupBlank(text.at(i)) || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 roubles = 0;
    bool any = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (PriceDigit(c)) {
            roubles = std::min(kRoublesCeiling, roubles * 10 + (c.unicode() - u'0'));
            any = true;
            ++i;
            continue;
        }
        // A blank between digit groups: exactly three digits follow it.
        const bool groupFollows = any && PriceGroupBlank(c) && i + 3 < text.size() && PriceDigit(text.at(i + 1))
                                  && PriceDigit(text.at(i + 2)) && PriceDigit(text.at(i + 3))
                                  && (i + 4 == text.size() || !PriceDigit(text.at(i + 4)));
        if (!groupFollows)
            break;
        ++i;
    }
    qint64 kopecks = 0;
    if (i + 1 < text.size() && (text.at(i) == QLatin1Char(',') || text.at(i) == QLatin1Char('.'))
        && PriceDigit(text.at(i + 1))) {
        ++i;
        int place = 0;
        for (; i < text.size() && PriceDigit(text.at(i)); ++i, ++place) {
            const int digit = text.at(i).unicode() - u'0';
            if (place == 0)
                kopecks += 10 * digit;
            else if (place == 1)
                kopecks += digit;
            else if (place == 2 && digit >= 5)
                kopecks += 1; // the third decimal rounds half up
        }
        any = true;
    }
    if (!any)
        return 0;
    const qint64 sum = roubles >= kRoublesCeiling ? kPriceLimitKopecks : ClampPrice(roubles * 100 + kopecks);
    return negative ? -sum : sum;
}
