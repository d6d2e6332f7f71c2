#pragma once
// The insert-table dialog's logic ("Вставка таблицы"), without widgets: the
// reading of the two number boxes, the correction of an oversized request and
// the table markup of the field language for an accepted one.
//
// OK goes through Accept: a request over the limits is corrected in the boxes
// and the dialog stays open for another OK; a request of at least one column
// and one row is accepted with its markup; a request with no columns or no
// rows closes the dialog as cancelled, so that its opener keeps the text it
// would have replaced.
#include <QString>
#include <optional>

struct TableSize {
    int columns = 1;
    int rows = 1;
    bool operator==(const TableSize&) const = default;
};

class CInsertTable {
public:
    // A side above this is read as a slip and set back to 1.
    static constexpr int kMaxSide = 1000;
    // The most cells a table may have, and the most columns a cut-down request keeps.
    static constexpr int kMaxCells = 150;
    static constexpr int kMaxCutColumns = 50;

    enum class Outcome {
        Corrected, // the boxes take `corrected`; the dialog stays open
        Accepted,  // `text` holds the table; the dialog closes with OK
        Cancelled, // no columns or no rows: the dialog closes as cancelled
    };
    struct Result {
        Outcome outcome = Outcome::Cancelled;
        TableSize corrected;
        QString text;
    };

    // A box's text as a signed integer, read by the one number reader
    // (CParserNumbers::ReadFieldInteger) within ±999 999 999; a text that is
    // no whole number («3x», «1e1», «3,0», an empty box) gives nothing and,
    // in *refusal, the message that names the box (`field`) and the reason.
    static constexpr int kMostTyped = 999999999;
    static std::optional<int> ReadNumber(const QString& field, const QString& text, QString* refusal);

    // OK with the requested size.
    static Result Accept(TableSize requested);

    // The markup of a table of `rows` rows and `columns` columns (both at
    // least 1): the first row numbers the columns, the first column the other
    // rows, every other cell holds an empty field. Every cell draws its top and
    // left border, the last row its bottom and the last column its right
    // border, so the table shows a full grid of 1-pixel lines.
    static QString BuildText(int columns, int rows);
};
