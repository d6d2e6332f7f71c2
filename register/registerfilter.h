#pragma once
// The register extract's filter: the criteria and sort key that "Фильтр
// реестра" keeps in the extract document, the query conditions and caption
// built from them, and the dialog's state without its window.
//
// Where the filter lives: the extract's filter page, section 0 of its dialog
// tree. A criterion's enable flag is `number` of variable i in the order of
// the dialog's check boxes (FilterCriterion below), its value lies in variable
// (i + 1) % 12: `text3` for a text, `real1`/`real2` for a range of sums or end
// dates. Variable 0 also keeps the sort key (`val3`) and direction (`val0`: 1
// descending), variable 9 the notes box (`val2`). The extract's period and
// its status choice come from the settings tree's root header (`real1`,
// `real2`, `val1`).
//
// No text reaches the query: every value is bound. Text criteria match with
// LIKE and the database's own patterns ("*" any run, "?" one character, "#"
// one digit, "[...]" a set), so that what the user types acts as a pattern;
// "%" and "_" are literal characters in such a pattern (they are bound as
// "[%]" and "[_]").
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "document/tervikdoc.h"

class CShell;

// The criteria in the order of the dialog's check boxes (and of the enable
// flags in `number` of variables 0 to 11).
enum FilterCriterion {
    kFilterName = 0,
    kFilterCounterparty = 1,
    kFilterStatus = 2,
    kFilterSubject = 3,
    kFilterPaymentForm = 4,
    kFilterPrice = 5,
    kFilterDebt = 6,
    kFilterCredit = 7,
    kFilterEndDate = 8,
    kFilterResponsible = 9,
    kFilterNotes = 10,
    kFilterNumber = 11,
    kFilterCriterionCount = 12,
};

// The variable of the filter page that holds the criterion's value.
constexpr int FilterValueVariable(int criterion) { return (criterion + 1) % kFilterCriterionCount; }
// True for the sum ranges (price, debt, credit).
constexpr bool IsFilterRange(int criterion)
{
    return criterion == kFilterPrice || criterion == kFilterDebt || criterion == kFilterCredit;
}
// True for the criteria that hold a text.
constexpr bool IsFilterText(int criterion) { return !IsFilterRange(criterion) && criterion != kFilterEndDate; }

// One sort key: its code (`val3` of variable 0), radio button and the columns
// it orders by.
struct RegisterSortKey {
    int code;
    int radioId;
    const char* caption;
    const char* orderBy;
};
// The twelve sort keys, code 0 to 11.
const QVector<RegisterSortKey>& RegisterSortKeys();
// The ORDER BY text of a code; any code outside 0 to 11 orders by date and number.
QString RegisterSortOrder(int code);

// One label of the dialog that follows the register template's column
// captions: its own text, the column whose caption it shows, the captions under which it
// keeps its own text, what is removed from the label before comparing and
// from the caption before declining, whether the caption gets " от", and the
// sort radio button that names the column in the dative (0: none).
struct FilterCaptionRow {
    int labelId;
    const char* labelText;
    int column;
    QStringList keptCaptions;
    QStringList removedFromLabel;
    QStringList removedBeforeDeclining;
    bool withFrom;
    int sortRadioId;
};
const QVector<FilterCaptionRow>& FilterCaptionRows();

// The conditions and ORDER BY of the extract for the document's filter page
// (see RegisterQuery), and its caption in doc.m_extractCaption (criterion
// texts HTML-escaped). Reads only the document.
RegisterQuery BuildRegisterQuery(CTervikDoc& doc);
// Whether a main record numbered `storedNumber` shows in the extract the
// query filters: always without a number criterion, otherwise where the
// stored number is the filter's as two register numbers are compared
// (RegisterNumberKey: «12–5», «12−5» and «12 - 5»… are the stored «12-5»,
// «15/2-а» is «15/2-А»; «125» is not «12-5»).
bool RegisterQueryShowsNumber(const RegisterQuery& query, const QString& storedNumber);

// A text's integer as the filter reads a bound text: blanks, an optional sign
// and the decimal digits at its start (0 without them); beyond an int it
// stops at its limit.
int FilterLeadingInteger(const QString& text);
// The calculator's result for a bound field: its integer above 999999999
// gives "999999999", below 0 gives "0"; otherwise the text as it is.
QString ClampFilterAmount(const QString& text);
// A price bound as its field shows it: the sum with its kopecks, not grouped
// ("1234567,89").
QString FilterPriceBoundText(qint64 kopecks);
// The price's stored upper bound in kopecks. 999999999, what a sum range
// left open stores, is no bound for the price either: the largest price.
qint64 StoredPriceUpperBoundKopecks(double stored);
// The calculator's result for a price bound: a sum at or above the register's
// largest price gives that price, below 0 gives "0"; otherwise the text as it
// is.
QString ClampFilterPrice(const QString& text);
// What the upper field of a range switched off shows: "999999999", for the
// price the largest price ("999999999999,99").
QString FilterRangeMaxText(int criterion);
// A date as the end-date fields show it: "05 марта 2024".
QString FilterDateText(double date);

// The state of "Фильтр реестра" without its window.
class CFilterDogovorovModel {
public:
    // The largest value of a sum range (what a range switched off shows).
    static constexpr int kRangeMax = 999999999;
    // What a text criterion switched off shows.
    static QString AllValuesText() { return QStringLiteral(" < все > "); }

    // Reads the stored criteria, the sort key and the direction.
    explicit CFilterDogovorovModel(CTervikDoc& doc);

    // Reads the stored criteria: texts, bound texts, end dates, check states.
    void LoadCriteria();
    // The notes box as the dialog shows it on opening: from `val2` of
    // variable 9, which wins over the notes enable flag.
    void LoadOpeningState();

    // Storing on OK: the check states, the ticked texts (left-trimmed), the
    // ticked ranges (an empty upper bound stores 999999999, for the price the
    // largest price; the price's bounds keep their kopecks), the end dates
    // read from the texts of the two date fields when that criterion is
    // ticked, the sort key, the direction and the notes box; then the
    // criteria are read back. A bound text longer than its field takes or an end
    // date that cannot be read is refused with a message and nothing is stored.
    bool Store(const QString& endDateFromText, const QString& endDateToText);

    // The register template's column captions: the label and sort button
    // texts (id -> text) that change from the dialog's own; nothing when
    // "Реестр.adf" cannot be read as a template.
    QHash<int, QString> ApplyColumnCaptions() const;
    // The name of a bound field of a sum range as a refusal names it: the
    // row's label as the dialog shows it ("Цена договора от"), "… до" for
    // the upper field.
    QString BoundFieldName(int criterion, bool upper) const;
    // The same from the register template's dialog tree.
    static QHash<int, QString> AdaptLabelsToCaptions(const CShell& registerDialogs);

    CTervikDoc& document;
    // Texts of the text criteria; from and to texts of the ranges.
    QString text[kFilterCriterionCount];
    QString fromText[kFilterCriterionCount];
    QString toText[kFilterCriterionCount];
    // The end dates (date numbers).
    double dateFrom = 0;
    double dateTo = 0;
    bool checked[kFilterCriterionCount] = {};
    // The sort key and direction as stored (they may lie outside the radio buttons).
    int sortKey = 0;
    int direction = 0;
};
