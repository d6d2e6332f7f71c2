/*
 * Converts the contract price between its stored value, its text and whole kopecks, the integer
 * unit all the sums here are passed in. Stored values come in through StoredPriceKopecks and go
 * out through PriceStoredValue, while PriceText writes the sum for display. Typed text takes one
 * of two paths: ReadPriceText accepts or refuses the text as a whole, LeadingPriceKopecks settles
 * for a readable start. The functions share no state, so they can be called in any order.
 */
#include "register/registermoney.h"

#include "fields/numberwords.h"

#include <QChar>
#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace {

// The range is symmetric, so a clamped sum can be negated without overflow, which PriceText relies
// on.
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
        // Compared in roubles before multiplying, so the product below cannot overflow:
        // 999999999999 still passes, 1000000000000 gives the limit.
        if (roubles > kPriceLimitKopecks / 100 || roubles < -kPriceLimitKopecks / 100)
            return roubles < 0 ? -kPriceLimitKopecks : kPriceLimitKopecks;
        return roubles * 100;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const NumberReading reading = CParserNumbers::ReadWholeNumber(stored.toString(), NumberUse::Amount);
        if (reading.refusal == NumberRefusal::TooLarge)
            return reading.negative ? -kPriceLimitKopecks : kPriceLimitKopecks;
        // A value stored with more than kopecks is cut to them, as it always
        // was read; only what is typed is refused for them.
        if (reading.refusal == NumberRefusal::Fraction) {
            NumberReading kopecks = reading;
            kopecks.fraction.truncate(kAmountMaxFractionDigits);
            kopecks.refusal = NumberRefusal::None;
            return kopecks.Hundredths();
        }
        return reading.Hundredths();
    }
    default: break;
    }
    bool ok = false;
    const double roubles = stored.toDouble(&ok);
    // A NaN would fail both limit comparisons below and reach the integer cast, which is undefined
    // for it.
    if (!ok || !std::isfinite(roubles))
        return 0;
    // The product can fall just short of the whole number: 0.29 * 100.0 is slightly under 29, and
    // a bare cast would give 28.
    const double kopecks = std::round(roubles * 100.0);
    // The limits are checked while the value is still a double, because casting one outside the
    // range of qint64 is undefined.
    if (kopecks >= double(kPriceLimitKopecks))
        return kPriceLimitKopecks;
    if (kopecks <= -double(kPriceLimitKopecks))
        return -kPriceLimitKopecks;
    return qint64(kopecks);
}

QVariant PriceStoredValue(qint64 kopecks)
{
    kopecks = ClampPrice(kopecks);
    // 150000 is stored as the integer 1500, 150050 as the double 1500.5.
    if (kopecks % 100 == 0)
        return QVariant(qint64(kopecks / 100));
    return QVariant(double(kopecks) / 100.0);
}

QString PriceText(qint64 kopecks, const QString& groupSeparator)
{
    kopecks = ClampPrice(kopecks);
    // The sign is taken off first because -50 / 100 is 0, which would lose the minus of "-0,50".
    const bool negative = kopecks < 0;
    const qint64 magnitude = negative ? -kopecks : kopecks;
    const QString digits = QString::number(magnitude / 100);
    QString out;
    if (negative)
        out += QLatin1Char('-');
    for (qsizetype k = 0; k < digits.size(); ++k) {
        // A separator goes where a multiple of three digits remains: "1234567" gets one before the
        // 2 and the 5. The test on k keeps "123456" from starting with one.
        if (k > 0 && (digits.size() - k) % 3 == 0)
            out += groupSeparator;
        out += digits.at(k);
    }
    out += QLatin1Char(',');
    out += QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return out;
}

std::optional<qint64> ReadPriceText(const QString& text, QString* why)
{
    // Blank text succeeds with 0, so callers can tell it from a refusal, which returns nullopt.
    if (text.trimmed().isEmpty())
        return 0;
    const NumberReading reading = CParserNumbers::ReadMoney(text);
    if (!reading.Ok()) {
        if (why)
            *why = CParserNumbers::MoneyRefusal(QStringLiteral("поля «Цена»"), text, reading);
        return std::nullopt;
    }
    return reading.Hundredths();
}

qint64 LeadingPriceKopecks(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (qsizetype length = trimmed.size(); length > 0; --length) {
        const NumberReading reading =
            CParserNumbers::ReadWholeNumber(trimmed.left(length), NumberUse::Amount);
        if (reading.Ok())
            return reading.Hundredths();
        // Stops at once, since trying shorter starts would drop digits until a smaller, wrong sum
        // fitted the limit.
        if (reading.refusal == NumberRefusal::TooLarge)
            return reading.negative ? -kPriceLimitKopecks : kPriceLimitKopecks;
    }
    return 0;
}
