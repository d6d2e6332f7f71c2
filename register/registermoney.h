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

// A price typed or prefilled on the card, in kopecks: leading blanks skipped,
// an optional sign, the roubles (groups of three digits may be separated by
// a blank or a no-break space: "1 500 000"), then a comma or a point and the
// kopecks ("1 234 567,89", "1500.5" is 1500,50; a third decimal rounds the
// kopecks); reading stops at the first other character ("1500 руб." gives
// 1500,00). 0 without digits; a sum beyond kPriceLimitKopecks gives the limit
// (with its sign).
qint64 ReadPriceText(const QString& text);
