#pragma once
// The contract price of a register record (field Price) as the register keeps,
// reads and writes it.
//
// Storage: the field holds roubles as a number with its kopecks, written as
// the whole number of kopecks divided by 100 (a REAL of SQLite, or an INTEGER
// when there are no kopecks), so every stored value is the nearest number to
// an exact sum in kopecks and reads back to that same sum; nothing drifts,
// because every value that goes in has been rounded to kopecks first.
// Tables made by this program declare the field CURRENCY (a numeric column);
// owner tables made before prices had kopecks declare it INTEGER and hold
// whole roubles: they are read as they are, and SQLite keeps a sum with
// kopecks written into such a column as it was written, so they need no
// conversion. Every sum is worked on as whole kopecks (qint64).
#include <QString>
#include <QVariant>
#include <optional>

// The largest price the register takes, in kopecks: 999 999 999 999,99 руб.
// (every sum up to it is exact as a stored number).
constexpr qint64 kPriceLimitKopecks = 99999999999999LL;

// The sum in kopecks of a stored price: whole roubles (older registers),
// roubles with kopecks, or a number text; 0 for NULL and for anything that
// reads as no number. Rounded to the nearest kopeck.
qint64 StoredPriceKopecks(const QVariant& stored);

// The value a price is stored as: the kopecks divided by 100.
QVariant PriceStoredValue(qint64 kopecks);

// A price as text: the roubles grouped by three digits with groupSeparator
// between the groups, a comma and two digits of kopecks ("1 234 567,89",
// "-12,50", "0,00").
QString PriceText(qint64 kopecks, const QString& groupSeparator = QStringLiteral(" "));

// A price typed or prefilled on the card, in kopecks, read by the one reader
// of a sum of money (CParserNumbers::ReadMoney), as the document's page, a
// binder's card and the tool read a sum: an optional rouble word («1 500
// руб.»), rounded to kopecks half away from zero («0,999» is 1,00), held to
// 0 … kPriceLimitKopecks. An empty text is no price: 0. Any other text that
// is no such sum gives nothing, with what the card says in *why
// (CParserNumbers::MoneyRefusal for the field «Цена»).
std::optional<qint64> ReadPriceText(const QString& text, QString* why = nullptr);

// The sum at the start of a text, for the extract's price bounds, which read
// the number a bound starts with as its other ranges do («12,5abc» is 12,50):
// the longest start of the text that ReadPriceText takes; 0 when none; a sum
// past the limit is the limit (with its sign).
qint64 LeadingPriceKopecks(const QString& text);
