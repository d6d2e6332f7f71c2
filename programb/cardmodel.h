#pragma once
// The document card of a binder record without its window: which fields of the
// binder get a row, the card's sizes and the places of its controls (pure
// functions of the card's data and the screen factor s), the texts the rows
// show, the record values that the texts store, and the reading, changing and
// deleting of one record of a binder table.
//
// A binder's field definitions are the 30 paragraphs of the first page of the
// binder template's dialog tree: 0 the number (NumberS and Number), 1 the date
// (Date), 2 to 29 the free fields f1 to f28. A definition is in use (has a
// row) when its flag is not 0; its kind is the row type, its text1 the field
// name, its text2 the expression filed into the field, val0 of definition 1
// the long date format. The first page's header keeps the card width (real1)
// and the label column width (val5).
//
// Values are plain text: the card shows and stores them as they are, so a
// value such as "x < 5 and y > 3" is kept whole. Texts have no length limit.
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class CPun;
class CShell;

// The values of one binder record that the card and filing work on.
struct BinderRecordValues {
    int bookId = 0;              // 0: a record that is not yet stored
    int number = 0;              // Number
    QString numberText;          // NumberS
    std::optional<double> date;  // Date as a date number; nothing for NULL
    QStringList fields;          // f1 … f28 (always 28 texts)
    BinderRecordValues() : fields(28) {}
};

// The row types of the card.
enum CardRowType : int {
    CardRowText = 0,
    CardRowDate = 1,
    CardRowList = 2,
    CardRowNumber = 3,
    CardRowFixedText = 4,
    CardRowSubDialog = 5,
    CardRowSeparator = 10,
};

// Whether a row of the type has a value field (types 0 to 5); other rows show
// only their label.
bool CardRowHasValue(int type);

// One row of the card.
struct CardRow {
    int definition = 0; // 0 number, 1 date, 2 … 29 the free fields f1 … f28
    int type = 0;       // the definition's kind
    QString label;      // the cleaned field name (also the list name)
    bool longDate = false;
    // A number row that holds a sum of money: its label names the rouble
    // («Сумма, руб.») or its default value states a sum ({цена},
    // {ВАЛЮТА:…}, {ВАЛЮТАПРОПИСЬЮ:…}, {DOLLARS:…}).
    bool money = false;
};

// The rows: the definitions in use among the first 30 of the first page.
QList<CardRow> CardRows(const CShell& dialogTree);

// The field name as a row label: "{/}", "{\}" and "{}" each become a blank,
// then pairs of blanks become one until none is left.
QString CleanCardLabel(const QString& name);

// The card's caption, font and sizes.
struct CardLayout {
    QString caption;
    int rowCount = 0;
    int controlCount = 0;
    int W = 0;
    int H = 0;
    int LW = 0;
    int rowHeight = 0;
    int rowGap = 1;
};

// Truncation toward zero of v (the sizes' ⌊v⌋).
int CardTrunc(double v);

// The layout of a card over the binder's definitions. A first page whose width
// and label width are both 0 gets 450 and 150, written back into its header
// (so the template keeps them). No first page: no rows, 450 and 150.
CardLayout PrepareCardLayout(CShell& dialogTree, bool newRecord, const QString& binderName, double s);

// The top of row n in pixels.
int CardRowTop(int row, const CardLayout& layout);

// The places of a row's controls; a button that the row has not is an empty
// rectangle. button1 is the clear button of a text row, the choose button (or
// the first push button of a fixed-text row) of the others; button2 the clear
// button (or the second push button).
struct CardRowRects {
    QRect label;
    QRect value;
    QRect button1;
    QRect button2;
};
// The row as the card lays it out when it opens (width W, label column LW).
CardRowRects CardRowPlaces(int type, int top, int W, int LW, double s);
// The row placed again after the card was resized to the client width a.
CardRowRects CardRowPlacesResized(int type, int top, int a, int LW, double s);

// The frame and the command buttons (OK, Cancel, 2186, 2187, 2188) when the
// card opens, and after it was resized to the client width a.
struct CardFrameRects {
    QRect frame;
    QRect buttons[5];
};
CardFrameRects CardFramePlaces(int W, int H, double s);
CardFrameRects CardFramePlacesResized(int a, int H, double s);

// Which column a width change resizes.
enum CardSizeMode : int { CardSizeNone = 0, CardSizeValueColumn = 1, CardSizeLabelColumn = 2 };

// A width change to the client width a: the label column grows by the change
// (label mode) or keeps the stored width (value mode); the stored card width
// becomes a − 72. The new W and LW are returned; the page header keeps them.
// Mode none changes nothing.
struct CardWidths {
    int W = 0;
    int LW = 0;
};
CardWidths ResizeCardColumns(CPun& pageHeader, int mode, int a, const CardWidths& current);

// The smallest width the card may be dragged to: 200, or the current window
// width while the label column is dragged below 15 or the value column below
// 110 (W − LW).
int CardMinimumTrackWidth(int mode, const CardWidths& current, int windowWidth);

// The text a row shows of the record: the number text, the date written with
// the system's long or short date picture (empty without a date), or the free
// field, as stored.
QString CardValueText(const CardRow& row, const BinderRecordValues& values);

// The values after the binder's fields editor reordered the definitions:
// origins[k] is the index, before the edit, of the definition now at k. Every
// free value follows its own definition (the number and the date never move);
// a definition outside the list keeps its value.
void FollowMovedDefinitions(BinderRecordValues& values, const std::vector<int>& origins);

// A date text of the card read as a date number: "февраля" read as "февраль",
// "г." and "года" and English weekday names dropped, then the Russian date
// reader. Nothing when it does not read.
std::optional<double> ReadCardDate(const QString& text);

// What the card's texts store: texts[n] is row n's value text. Rows without a
// value field and separators store nothing. The number row sets NumberS and
// Number (its leading integer, LeadingInteger of register/registercard.h),
// the date row Date (a date of the same day as the stored one keeps the
// stored time), the others their free field. A number row's text is read
// whole by the one number reader and kept as the number formats read it
// (CParserNumbers::NumberAnswerText); a sum of money (CardRow::money) is read
// by the one reader of a sum (CParserNumbers::ReadMoney: rounded to kopecks,
// 0 … 999 999 999 999,99) and kept in kopecks («0,999» as «1,00»); a date
// row's text must read as a date.
// columns receives the names of the columns set. False when a date text does
// not read, the date is 30.12.1899 (stored as no date), a number row holds
// no number or a sum row no sum it takes (*error tells the row, the text and
// the reason); values then are unchanged.
bool ApplyCardTexts(const QList<CardRow>& rows, const QStringList& texts, BinderRecordValues& values,
                    QStringList* columns, QString* error);

// The value of a column of the record values by its name ("Number", "NumberS",
// "Date", "f1" … "f28"); an invalid value for any other name.
QVariant BinderColumnValue(const BinderRecordValues& values, const QString& column);

// One record of a binder table in the binder database file. Every call opens
// the file (never creating it), works with bound values and closes it again.
// Failures return false with a readable description in *error.
namespace BinderRecordStore {
// Reads the record of the id.
bool Load(const QString& dbPath, const QString& binder, int bookId, BinderRecordValues* values, QString* error);
// Writes the named columns of the record in one transaction.
bool Update(const QString& dbPath, const QString& binder, const BinderRecordValues& values,
            const QStringList& columns, QString* error);
// Adds a record with every value and the body in one transaction; *bookId
// receives its key.
bool Insert(const QString& dbPath, const QString& binder, const BinderRecordValues& values, const QString& body,
            int* bookId, QString* error);
// Deletes the record of the id.
bool Delete(const QString& dbPath, const QString& binder, int bookId, QString* error);
} // namespace BinderRecordStore
