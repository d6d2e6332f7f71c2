/*
 * Keeps the register's filter in the variables of the dialog tree's page 0 and turns it into SQL
 * conditions, bound values and an HTML caption. CFilterDogovorovModel loads those variables into
 * editable fields, and its Store checks the fields and writes them back; BuildRegisterQuery later
 * reads the same variables, so both sides must agree on which member holds what. For a criterion,
 * one variable carries the on/off flag and another, found through FilterValueVariable, carries the
 * text or the bounds; variable 0 also holds the sort key and direction. The contract number stays
 * out of the SQL, so fetched records still have to pass RegisterQueryShowsNumber. The dialog's
 * labels can be reworded from the column captions of the register template.
 */
#include "register/registerfilter.h"

#include <QDate>
#include <QBuffer>
#include <QVariant>
#include <QVariantList>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "declension/declension.h"
#include "fields/numberwords.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/archive.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/russiandate.h"
#include "platform/wholefile.h"
#include "register/registercard.h"
#include "register/registermoney.h"

namespace {

// A row's position must equal its code, because RegisterSortOrder indexes the table by the code.
// The last string is split on ", " when the ORDER BY is built, so a key of several columns has to
// use exactly that separator.
const QVector<RegisterSortKey> kFilterSortKeys = {
    {0, 1132, "По дате заключения", "DATE, NUMBER"},
    {1, 1133, "По названию договора", "NAME"},
    {2, 1134, "По названию контрагента", "KONTRAGENT"},
    {3, 1135, "По статусу контрагента", "STATUS"},
    {4, 1136, "По названию предмета ", "PREDMET"},
    {5, 1137, "По названию формы расчетов", "FORM_RASCH"},
    {6, 1138, "По размеру цены договора", "PRICE"},
    {7, 1139, "По размеру долга контрагента", "DEB"},
    {8, 1140, "По размеру кредиторского долга", "CRED"},
    {9, 1141, "По дате окончания срока", "DATE_CONTR"},
    {10, 1142, "По фамилии ответственного", "OTV"},
    {11, 1143, "По номеру договора", "NUMBER"},
};

QStringList FilterWords(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* word : words)
        list << QString::fromUtf8(word);
    return list;
}

const QVector<FilterCaptionRow>& FilterCaptionTable()
{
    // Built on the first call and then shared by reference. The last number of a row is the sort
    // button that gets reworded with the label; 0 means the row has none, as for the notes.
    static const QVector<FilterCaptionRow> rows = {
        {1105, "Название договора", 2, FilterWords({"Договор", "Документ"}), {}, {}, false, 1133},
        {1106, "Контрагент", 3, FilterWords({"Контрагент"}), {}, {}, false, 1134},
        {1107, "Предмет", 4, FilterWords({"Предмет"}), {}, {}, false, 1136},
        {1110, "Форма расчетов", 6, FilterWords({"Форма оплаты", "Форма расчетов"}), {}, {}, false, 1137},
        {1111, "Цена договора от", 5, FilterWords({"Цена", "Цена, руб."}), FilterWords({" от", ", руб."}), {}, true,
         1138},
        {1114, "Долг контрагента от", 7, FilterWords({"Долг контрагента"}), FilterWords({" от"}),
         FilterWords({", руб."}), true, 1139},
        {1117, "Кредиторский долг от", 8, FilterWords({"Кредит. долг", "Кредиторский долг"}), FilterWords({" от"}),
         FilterWords({", руб."}), true, 1140},
        {1011, "Дата окончания от", 9, FilterWords({"Дата окончания"}), FilterWords({" от"}), {}, true, 1141},
        {1108, "Ответственный", 10, FilterWords({"Ответственный"}), {}, {}, false, 1142},
        {1109, "Отметки/примечания", 11, {}, {}, {}, false, 0},
    };
    return rows;
}

// The words that the caption leaves out of a name criterion, in this order.
const char* const kFilterNameWords[] = {"Договор", "договор", "соглашение", "Соглашение", "контракт", "Контракт"};

const char* const kFilterMonthsGenitive[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                             "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

QString FilterLeftTrimmed(const QString& text)
{
    // Trailing blanks stay, so they still count in the LIKE pattern built from the text.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

// The variable's header of the filter page; null when the page or the
// variable is missing.
CPun* FilterVariable(const CShell& dialogs, int index)
{
    const CRaz* page = dialogs.GetRaz(0);
    if (!page || index < 0 || index >= page->paragraphs.GetSize())
        return nullptr;
    // The pointer leads into the dialog tree itself: Store changes the document through it even
    // though the shell is passed as const. Callers must test it for null first.
    return &page->paragraphs[index].header;
}

// The integer part of a stored bound, kept inside an int.
int FilterIntegerPart(double value)
{
    // NaN would fail both range tests below and reach the cast, whose result is undefined for it.
    if (std::isnan(value))
        return 0;
    // Truncation goes towards zero: 12.9 gives 12 and -12.9 gives -12. The limits are compared as
    // doubles before the cast, since casting a double outside the int range is undefined.
    const double whole = std::trunc(value);
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

// "%d.%m.%Y" of a date number; "" when it names no day.
QString FilterShortDate(double value)
{
    const std::optional<QDate> day = DateFromOleDate(value);
    return day ? day->toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The first moment of the day of a date number, and of the day after it;
// a number that names no day matches nothing.
QVariant FilterDayStart(double value, int addDays)
{
    // Going through the day drops the time of the stored number: 45000.75 with addDays 1 gives
    // 45001. The empty QVariant is bound as NULL, and a comparison with NULL is not true for any
    // record.
    const std::optional<QDate> day = DateFromOleDate(value);
    if (!day)
        return QVariant();
    // The day after 31.12.9999 has a number too, so that its records match.
    const std::optional<double> start = OleDateFromDate(*day);
    // The day is added to the number and not to the QDate, so the sum does not have to be a date
    // that can be converted again.
    const std::optional<double> number = start ? std::optional<double>(*start + addDays) : std::nullopt;
    return number ? QVariant(*number) : QVariant();
}

// A typed text as a LIKE pattern of the database: its own pattern characters
// ("*", "?", "#", "[...]") act, while "%" and "_", which the database's LIKE
// also takes for patterns, are made literal ("[%]", "[_]"). A set in
// brackets is copied as it stands (its members are literal already).
QString FilterLikePattern(const QString& text)
{
    // For example, "50%_[a-c]*" becomes "50[%][_][a-c]*": the two literal signs are wrapped, while
    // the set and the star pass through unchanged.
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[')) {
            // A "!" right after the bracket, and a "]" right after that, belong to the set and do
            // not close it. In "[!]a]" the search therefore starts at "a" and stops at the last
            // bracket, and the whole text is copied.
            qsizetype close = i + 1;
            if (close < n && text.at(close) == QLatin1Char('!'))
                ++close;
            if (close < n && text.at(close) == QLatin1Char(']'))
                ++close;
            while (close < n && text.at(close) != QLatin1Char(']'))
                ++close;
            if (close < n) {
                out += text.mid(i, close - i + 1);
                // The loop's own increment then steps past the closing bracket, so the members of
                // the set are not escaped a second time.
                i = close;
                continue;
            }
            out += c;
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            out += QLatin1Char('[');
            out += c;
            out += QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

// The caption is HTML, so a typed "<" or "&" must be escaped to appear as itself. The SQL values
// are bound from the unescaped text.
QString FilterEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The leading space separates the quoted text from the words before it. Callers whose label
// already ends in "&nbsp;" cut that space off with mid(1).
QString FilterQuoted(const QString& text)
{
    return QStringLiteral(" <b>\"") + FilterEscaped(text) + QStringLiteral("\"</b>");
}

} // namespace

const QVector<RegisterSortKey>& RegisterSortKeys() { return kFilterSortKeys; }

QString RegisterSortOrder(int code)
{
    // The code comes from a stored variable, so one outside the table falls back to the first key,
    // the date of conclusion, instead of indexing out of bounds.
    if (code < 0 || code >= kFilterSortKeys.size())
        code = 0;
    return QString::fromUtf8(kFilterSortKeys[code].orderBy);
}

const QVector<FilterCaptionRow>& FilterCaptionRows() { return FilterCaptionTable(); }

// Each active criterion appends its condition to the SQL, its values to the list and its words to
// the caption. Values are bound by position, so they must be added in the order of their "?"
// marks. The conditions begin with " AND ", so the caller needs a condition in front of them. The
// state of the contracts and the period are only worded in the caption here; no condition is added
// for them.
RegisterQuery BuildRegisterQuery(CTervikDoc& doc)
{
    RegisterQuery query;
    // This is a reference into the document, so the caption is left there as a side effect.
    // Without the clear, a second call would append to the text of the first.
    QString& caption = doc.m_extractCaption;
    caption.clear();
    const CShell& dialogs = doc.body.dialogTree;
    const CPun& settings = doc.body.settingsTree.header;

    auto enabled = [&](int criterion) {
        const CPun* flag = FilterVariable(dialogs, criterion);
        return flag && flag->number != 0;
    };
    auto value = [&](int criterion) -> const CPun* { return FilterVariable(dialogs, FilterValueVariable(criterion)); };
    // The left-trimmed text of an enabled text criterion; "" otherwise.
    auto textOf = [&](int criterion) {
        const CPun* v = value(criterion);
        return enabled(criterion) && v ? FilterLeftTrimmed(v->text3) : QString();
    };
    // With anywhere set, "поставка" is bound as "*поставка*" and matches inside the column.
    // Without it the pattern has to match the whole value, unless the user typed wildcards. The
    // column name is joined into the SQL as it stands, so it must be a constant, while the text is
    // bound.
    auto like = [&](const char* column, const QString& text, bool anywhere) {
        query.sql += QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" LIKE ?");
        const QString pattern = FilterLikePattern(text);
        query.values << (anywhere ? QStringLiteral("*") + pattern + QStringLiteral("*") : pattern);
    };

    // What is counted: all, the active or the inactive contracts.
    if (settings.val1 == 1)
        caption += QStringLiteral("действующих ");
    else if (settings.val1 == 2)
        caption += QStringLiteral("недействующих ");
    caption += QStringLiteral("договоров");

    const QString name = textOf(kFilterName);
    if (!name.isEmpty()) {
        like("NAME", name, true);
        // Only the caption loses these words, since it already speaks of contracts: "Договор
        // поставки" is shown as "поставки", but the condition added above still searches for the
        // full text.
        QString rest = name;
        for (const char* word : kFilterNameWords)
            rest.remove(QString::fromUtf8(word));
        caption += FilterQuoted(rest.trimmed());
    }

    const QString number = textOf(kFilterNumber);
    if (!number.isEmpty()) {
        // The number is compared as register numbers are, record by record
        // (RegisterQueryShowsNumber): no SQL comparison folds its dashes,
        // blanks and look-alike letters.
        query.number = number;
        caption += QStringLiteral(" №<b>") + FilterEscaped(number) + QStringLiteral("</b>");
    }

    caption += QStringLiteral(" за период ") + FilterShortDate(settings.real1) + QStringLiteral("-") +
               FilterShortDate(settings.real2) + QStringLiteral(" гг.<br>");

    const QString counterparty = textOf(kFilterCounterparty);
    if (!counterparty.isEmpty()) {
        like("KONTRAGENT", counterparty, true);
        caption += QStringLiteral(" контрагент:&nbsp;<b>") + FilterEscaped(counterparty) + QStringLiteral("</b>");
    }

    const QString status = textOf(kFilterStatus);
    if (!status.isEmpty()) {
        like("STATUS", status, true);
        // The status follows the counterparty when that criterion is on, even
        // without a text of its own.
        caption += enabled(kFilterCounterparty) ? QStringLiteral(" - ") : QStringLiteral(" контрагент:&nbsp;");
        caption += FilterQuoted(status);
    }

    const QString subject = textOf(kFilterSubject);
    if (!subject.isEmpty()) {
        like("PREDMET", subject, true);
        caption += QStringLiteral(" предмет&nbsp;договора:&nbsp;<b>\"") + FilterEscaped(subject) +
                   QStringLiteral("\"</b>");
    }

    const QString paymentForm = textOf(kFilterPaymentForm);
    if (!paymentForm.isEmpty()) {
        like("FORM_RASCH", paymentForm, true);
        caption += QStringLiteral(" форма&nbsp;расчетов:&nbsp;<b>\"") + FilterEscaped(paymentForm) +
                   QStringLiteral("\"</b>");
    }

    // The order of the table is the order of the conditions and of the phrases in the caption. The
    // words go into the HTML unescaped, which is why they may contain "&nbsp;".
    struct RangeWords {
        int criterion;
        const char* column;
        const char* words; // "цена&nbsp;договора"
    };
    static const RangeWords kRanges[] = {
        {kFilterPrice, "PRICE", "цена&nbsp;договора"},
        {kFilterDebt, "DEB", "долг&nbsp;контрагента"},
        {kFilterCredit, "CRED", "кредиторский&nbsp;долг"},
    };
    for (const RangeWords& range : kRanges) {
        const CPun* v = value(range.criterion);
        if (!enabled(range.criterion) || !v)
            continue;
        QString fromText;
        QString toText;
        const QString column = QLatin1String(range.column);
        // Two marks are added here, so both branches below must append exactly two values, the
        // lower bound first.
        query.sql += QStringLiteral(" AND ") + column + QStringLiteral(">=? AND ") + column + QStringLiteral("<=?");
        if (range.criterion == kFilterPrice) {
            // The price compares with its kopecks.
            const qint64 from = StoredPriceKopecks(v->real1);
            const qint64 to = StoredPriceUpperBoundKopecks(v->real2);
            // Kopecks are turned back into roubles for the column: 1234550 is bound as 12345.5.
            // The caption texts are made from the same kopeck numbers, so the words and the
            // condition agree.
            query.values << double(from) / 100.0 << double(to) / 100.0;
            fromText = PriceText(from, QStringLiteral("&nbsp;"));
            toText = PriceText(to, QStringLiteral("&nbsp;"));
        } else {
            // Debts compare in whole roubles: a stored bound of 1500.75 is used as 1500 both in
            // the condition and in the caption.
            const int from = FilterIntegerPart(v->real1);
            const int to = FilterIntegerPart(v->real2);
            query.values << from << to;
            fromText = QString::number(from);
            toText = QString::number(to);
        }
        const QString words = QString::fromUtf8(range.words);
        // Equal bounds are worded as a single sum, so 5000 to 5000 reads as 5000 and not as "от
        // 5000 до 5000". The comparison is made on the printed texts.
        if (fromText == toText)
            caption += QStringLiteral(" ") + words + QStringLiteral(":&nbsp;<b>") + fromText +
                       QStringLiteral("</b>&nbsp;руб.");
        else
            caption += QStringLiteral(" ") + words + QStringLiteral("&nbsp;<b>от&nbsp;") + fromText +
                       QStringLiteral("&nbsp;до&nbsp;") + toText + QStringLiteral("</b>&nbsp;руб.");
    }

    if (const CPun* v = value(kFilterEndDate); v && enabled(kFilterEndDate)) {
        // Whole days: from the first moment of the first day to the end of the last.
        query.sql += QStringLiteral(" AND DATE_CONTR>=? AND DATE_CONTR<?");
        // The upper value is the start of the following day and the comparison is strict. With
        // 31.12.2024 as the last day, a record dated that day at 18:00 is below 01.01.2025 and
        // still matches.
        query.values << FilterDayStart(v->real1, 0) << FilterDayStart(v->real2, 1);
        const QString from = FilterShortDate(v->real1);
        const QString to = FilterShortDate(v->real2);
        if (from == to)
            caption += QStringLiteral(" срок&nbsp;окончания:&nbsp;<b>&nbsp;") + from + QStringLiteral("&nbsp;г.</b>");
        else
            caption += QStringLiteral(" срок&nbsp;окончания&nbsp;<b>&nbsp;") + from +
                       QStringLiteral("&nbsp;г.&nbsp;-&nbsp;") + to + QStringLiteral("&nbsp;г.</b>");
    }

    const QString responsible = textOf(kFilterResponsible);
    if (!responsible.isEmpty()) {
        // The whole field has to match here, as it does for the notes below; "Иванов*" is needed
        // to find a name with initials after it.
        like("OTV", responsible, false);
        caption += QStringLiteral(" ответственный:&nbsp;") + FilterQuoted(responsible).mid(1);
    }

    const QString notes = textOf(kFilterNotes);
    if (!notes.isEmpty()) {
        like("NF", notes, false);
        caption += QStringLiteral(" отметки:&nbsp;") + FilterQuoted(notes).mid(1);
    }

    // The direction applies to every column of the key ("DATE, NUMBER" too).
    const CPun* first = FilterVariable(dialogs, 0);
    // Without variable 0 the order is key 0, ascending.
    const int code = first ? first->val3 : 0;
    const QString direction = first && first->val0 == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // SQL applies a direction to a single column, so the key is split first: "DATE, NUMBER"
    // descending becomes "DATE DESC, NUMBER DESC". One suffix at the end would leave DATE
    // ascending.
    QStringList columns = RegisterSortOrder(code).split(QStringLiteral(", "));
    for (QString& column : columns)
        column += direction;
    query.sql += QStringLiteral(" ORDER BY ") + columns.join(QStringLiteral(", "));
    return query;
}

bool RegisterQueryShowsNumber(const RegisterQuery& query, const QString& storedNumber)
{
    // An empty number means the criterion is off and lets each record through. Otherwise both
    // sides are reduced to a RegisterNumberKey, so the two spellings need not be identical.
    return query.number.isEmpty() || RegisterNumberKey(query.number).SameAs(RegisterNumberKey(storedNumber));
}

// Reads an optional sign and the digits after it, and stops at the first other character: " -5"
// gives -5, "12abc" gives 12, and a text without leading digits gives 0.
int FilterLeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    // The limit applies to the magnitude, which is collected without its sign. For a negative
    // number it is 2147483648, one more than the largest int, hence the 64-bit type.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        // Clamping at each digit keeps the next multiplication far inside 64 bits, so a digit
        // string of any length ends at the limit instead of overflowing.
        value = std::min(limit, value * 10 + (c - u'0'));
    }
    return int(negative ? -value : value);
}

QString ClampFilterAmount(const QString& text)
{
    // A number too long for an int arrives here already held at the int limit, so it is still
    // caught by the upper test. A text within range is returned exactly as typed, including
    // anything after its digits.
    const int value = FilterLeadingInteger(text);
    if (value > CFilterDogovorovModel::kRangeMax)
        return QString::number(CFilterDogovorovModel::kRangeMax);
    if (value < 0)
        return QStringLiteral("0");
    return text;
}

QString ClampFilterPrice(const QString& text)
{
    // Same approach as ClampFilterAmount, but counted in kopecks and against the price's own
    // limit. A text that reaches the limit is replaced by the limit's standard spelling.
    const qint64 kopecks = LeadingPriceKopecks(text);
    if (kopecks >= kPriceLimitKopecks)
        return FilterPriceBoundText(kPriceLimitKopecks);
    if (kopecks < 0)
        return QStringLiteral("0");
    return text;
}

QString FilterPriceBoundText(qint64 kopecks) { return PriceText(kopecks, QString()); }

qint64 StoredPriceUpperBoundKopecks(double stored)
{
    // A stored upper bound of exactly kRangeMax is taken as an open end and widened to the largest
    // price; other values are converted as they are. The exact comparison works because a whole
    // number of this size is held in a double without rounding.
    return stored == double(CFilterDogovorovModel::kRangeMax) ? kPriceLimitKopecks : StoredPriceKopecks(stored);
}

QString FilterRangeMaxText(int criterion)
{
    // The price has a limit of its own, with kopecks; the other ranges share kRangeMax in whole
    // roubles.
    return criterion == kFilterPrice ? FilterPriceBoundText(kPriceLimitKopecks)
                                     : QString::number(CFilterDogovorovModel::kRangeMax);
}

QString FilterDateText(double date)
{
    const std::optional<QDate> day = DateFromOleDate(date);
    if (!day)
        return QString();
    // The day is padded to two digits and the month table starts at January, hence the minus one:
    // 5 March 2024 gives "05 марта 2024".
    return QString::asprintf("%02d ", day->day()) + QString::fromUtf8(kFilterMonthsGenitive[day->month() - 1]) +
           QString::asprintf(" %d", day->year());
}

// ---- the dialog's state -------------------------------------------------------------------

CFilterDogovorovModel::CFilterDogovorovModel(CTervikDoc& doc) : document(doc)
{
    // The sort settings are read separately below because LoadCriteria leaves them alone; Store
    // can therefore call it again without touching the chosen order.
    LoadCriteria();
    if (const CPun* first = FilterVariable(document.body.dialogTree, 0)) {
        sortKey = first->val3;
        direction = first->val0;
    }
}

void CFilterDogovorovModel::LoadCriteria()
{
    const CShell& dialogs = document.body.dialogTree;
    for (int c = 0; c < kFilterCriterionCount; ++c) {
        const CPun* flag = FilterVariable(dialogs, c);
        // A missing variable counts as a criterion that is switched off, and its fields become
        // empty or zero.
        checked[c] = flag && flag->number != 0;
        const CPun* v = FilterVariable(dialogs, FilterValueVariable(c));
        if (IsFilterText(c)) {
            text[c] = v ? v->text3 : QString();
        } else if (c == kFilterPrice) {
            // The price has to be tested before IsFilterRange, which is true for it as well;
            // otherwise its kopecks would be cut off by the whole-rouble branch.
            fromText[c] = FilterPriceBoundText(v ? StoredPriceKopecks(v->real1) : 0);
            toText[c] = FilterPriceBoundText(v ? StoredPriceUpperBoundKopecks(v->real2) : 0);
        } else if (IsFilterRange(c)) {
            fromText[c] = QString::number(v ? FilterIntegerPart(v->real1) : 0);
            toText[c] = QString::number(v ? FilterIntegerPart(v->real2) : 0);
        } else {
            // What is neither a text nor a range is the end date. Its bounds are kept as date
            // numbers, and Store receives the edited dates as separate texts.
            dateFrom = v ? v->real1 : 0;
            dateTo = v ? v->real2 : 0;
        }
    }
}

void CFilterDogovorovModel::LoadOpeningState()
{
    const CShell& dialogs = document.body.dialogTree;
    // The notes box is taken here from val2 of the end date's variable, which Store writes beside
    // the ordinary flag. LoadCriteria sets the same box from that flag, so this has to run after
    // it to have an effect.
    if (const CPun* dates = FilterVariable(dialogs, FilterValueVariable(kFilterEndDate)))
        checked[kFilterNotes] = dates->val2 == 1;
}

// All checks come before the first write, so a return of false leaves the document as it was, with
// the reason already shown to the user. Only checked criteria are examined and have their values
// written; the flags are written for all of them.
bool CFilterDogovorovModel::Store(const QString& endDateFromText, const QString& endDateToText)
{
    // A bound of a range is a sum read whole by the one number reader (the
    // debts in whole roubles): a text that is none is refused with the
    // reason, never read as the number it starts with. An empty bound is the
    // open end. A sum is held up to the register's largest (999 999 999
    // roubles of a debt, 999 999 999 999,99 of a price), told by its value,
    // whatever blanks group its digits («10 000 000» is a debt of eight
    // digits); a larger one is refused with the field named, never cut.
    for (int c = 0; c < kFilterCriterionCount; ++c) {
        if (!IsFilterRange(c) || !checked[c])
            continue;
        for (const QString* bound : {&fromText[c], &toText[c]}) {
            if (bound->trimmed().isEmpty())
                continue;
            // Addresses are compared, not texts, so the two fields are told apart even when they
            // hold the same sum.
            const bool upper = bound == &toText[c];
            const NumberReading reading = CParserNumbers::ReadWholeNumber(*bound, NumberUse::Amount);
            QString why = reading.Reason();
            // A fraction made only of zeros is accepted for a debt: in "1500,00" both digits are
            // zeros, while "1500,50" has one zero out of two and is refused.
            if (reading.Ok() && c != kFilterPrice && reading.fraction.count(QLatin1Char('0')) != reading.fraction.size())
                why = QStringLiteral("долг хранится в целых рублях, без копеек");
            // The conversion to 64 bits comes before the multiplication, because kRangeMax times
            // 100 does not fit in an int.
            const qint64 mostKopecks = c == kFilterPrice ? kPriceLimitKopecks : qint64(kRangeMax) * 100;
            // A debt with kopecks already has its reason, so it is told about the kopecks and not
            // about its size. The second test covers a sum that the reader itself refused as too
            // large. The absolute value holds negative sums to the same limit.
            if ((reading.Ok() && why.isEmpty() && qAbs(reading.Hundredths()) > mostKopecks)
                || reading.refusal == NumberRefusal::TooLarge) {
                ShowMessage(QStringLiteral("«%1»: «%2» больше, чем может храниться. Введите сумму не больше %3.")
                                .arg(BoundFieldName(c, upper), bound->trimmed(),
                                     c == kFilterPrice ? PriceText(mostKopecks) : QStringLiteral("999 999 999")),
                            MsgButtons::Ok, MsgIcon::Warning);
                return false;
            }
            if (!why.isEmpty()) {
                // A debt's example is whole roubles, as the debt is held: the
                // settings' example without its fraction («1 234»).
                QString example = CParserNumbers::NumberExample();
                if (c != kFilterPrice && example.endsWith(QLatin1String("56")))
                    example.chop(3);
                ShowMessage(QStringLiteral("«%1»: «%2» не сумма: %3.\n\nВведите сумму, например %4.")
                                .arg(BoundFieldName(c, upper), *bound, why, example),
                            MsgButtons::Ok, MsgIcon::Warning);
                return false;
            }
        }
    }
    if (checked[kFilterEndDate]) {
        // Both dates must be readable before either field of the model changes.
        const std::optional<double> from = ReadRussianDateNumber(endDateFromText.trimmed());
        const std::optional<double> to = ReadRussianDateNumber(endDateToText.trimmed());
        if (!from || !to) {
            ShowMessage(QStringLiteral("Введите дату и/или время."), MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
        dateFrom = *from;
        dateTo = *to;
    }

    const CShell& dialogs = document.body.dialogTree;
    for (int c = 0; c < kFilterCriterionCount; ++c) {
        if (CPun* flag = FilterVariable(dialogs, c))
            flag->number = checked[c] ? 1 : 0;
    }
    for (int c = 0; c < kFilterCriterionCount; ++c) {
        CPun* v = FilterVariable(dialogs, FilterValueVariable(c));
        // A criterion that is switched off keeps its stored value, so its last text or bounds are
        // there again when it is switched back on.
        if (!v || !checked[c])
            continue;
        if (IsFilterText(c)) {
            // An empty text may be stored with its flag on; BuildRegisterQuery then adds no
            // condition for it.
            v->text3 = FilterLeftTrimmed(text[c]);
        } else if (c == kFilterPrice) {
            // Sums with kopecks; an upper bound left empty means no upper bound.
            v->real1 = double(LeadingPriceKopecks(fromText[c])) / 100.0;
            const qint64 to = toText[c].trimmed().isEmpty() ? kPriceLimitKopecks : LeadingPriceKopecks(toText[c]);
            v->real2 = double(to) / 100.0;
        } else if (IsFilterRange(c)) {
            // The bounds read above: a whole number of roubles, grouped or not.
            const auto bound = [](const QString& text) {
                // The same reader as in the check above is used, so "10 000 000" is stored as ten
                // million; FilterLeadingInteger would stop at the first blank and give 10.
                const NumberReading reading = CParserNumbers::ReadWholeNumber(text, NumberUse::Amount);
                const double value = std::trunc(reading.Value());
                return std::clamp(value, double(std::numeric_limits<int>::min()),
                                  double(std::numeric_limits<int>::max()));
            };
            v->real1 = bound(fromText[c]);
            // An upper bound left empty means no upper bound.
            v->real2 = toText[c].trimmed().isEmpty() ? double(kRangeMax) : bound(toText[c]);
        } else {
            v->real1 = dateFrom;
            v->real2 = dateTo;
        }
    }
    // BuildRegisterQuery reads these back: val3 picks the sort key, and val0 equal to 1 means
    // descending order.
    if (CPun* first = FilterVariable(dialogs, 0)) {
        first->val3 = uint16_t(sortKey);
        first->val0 = uint16_t(direction);
    }
    if (CPun* dates = FilterVariable(dialogs, FilterValueVariable(kFilterEndDate)))
        dates->val2 = checked[kFilterNotes] ? 1 : 0;
    // Reading back what was stored brings the fields to their standard spelling and returns those
    // of unchecked criteria to the values kept in the document.
    LoadCriteria();
    return true;
}

// Gives the name of a bound for the messages of Store: "Долг контрагента от" for the lower field
// and "Долг контрагента до" for the upper one. It is meant for range criteria, since anything
// other than the price or the debt is treated as the credit.
QString CFilterDogovorovModel::BoundFieldName(int criterion, bool upper) const
{
    // The row's label as the dialog shows it (a caption of the register's
    // columns may have replaced it), ending in "от" for the lower field.
    const int labelId = criterion == kFilterPrice ? 1111 : criterion == kFilterDebt ? 1114 : 1117;
    QString label;
    for (const FilterCaptionRow& row : FilterCaptionRows())
        if (row.labelId == labelId)
            label = QString::fromUtf8(row.labelText);
    // The template is read anew on each call, and a label it does not change falls back to the
    // text of the table. Collapsing the blanks also removes a trailing one, which would hide the
    // ending tested below.
    const QHash<int, QString> captions = ApplyColumnCaptions();
    label = captions.value(labelId, label).simplified();
    if (!upper)
        return label;
    if (label.endsWith(QStringLiteral(" от")))
        label.chop(3);
    return label + QStringLiteral(" до");
}

QHash<int, QString> CFilterDogovorovModel::ApplyColumnCaptions() const
{
    const QString path = g_dataFolders.GetRegisterTemplatePath(QStringLiteral("Реестр"));
    // Read whole, as every reader of a shared file reads it (a write in
    // place of another user's program waited for).
    const FileRead read = path.isEmpty() ? FileRead() : ReadFileWhole(path);
    // With no path or a failed read the result is empty, which callers take as no label being
    // changed.
    if (!read.IsRead())
        return {};
    QBuffer file;
    file.setData(read.bytes);
    file.open(QIODevice::ReadOnly);
    // The template is loaded into a body of its own, so the open document is not touched. The
    // buffer must already be open for reading, and it is declared before the archive so that it
    // outlives it.
    CBody registerTemplate;
    try {
        CArchive ar(&file, CArchive::load);
        registerTemplate.Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
        // A file that is no readable template changes nothing.
        return {};
    }
    return AdaptLabelsToCaptions(registerTemplate.dialogTree);
}

// Returns the new texts by control id, holding only the controls whose text has to change. A debt
// column headed "Задолженность" turns its label into "Задолженность от" and also rewords the
// matching sort button.
QHash<int, QString> CFilterDogovorovModel::AdaptLabelsToCaptions(const CShell& registerDialogs)
{
    QHash<int, QString> changes;
    const CRaz* page = registerDialogs.GetRaz(0);
    if (!page)
        return changes;
    for (const FilterCaptionRow& row : FilterCaptionTable()) {
        // A template with fewer columns leaves the labels of the missing ones as they are.
        if (row.column >= page->paragraphs.GetSize())
            continue;
        const QString caption = page->paragraphs[row.column].header.text1;
        QString label = QString::fromUtf8(row.labelText);
        // The label is stripped to what a column would be called, "Цена договора от" to "Цена
        // договора", so that it can be compared with the caption.
        for (const QString& piece : row.removedFromLabel)
            label.remove(piece);
        // The kept captions are usual short headings, such as "Цена, руб.", for which the fuller
        // label of the dialog stays.
        if (label == caption || row.keptCaptions.contains(caption))
            continue;
        changes.insert(row.labelId, row.withFrom ? caption + QStringLiteral(" от") : caption);
        if (row.sortRadioId == 0)
            continue;
        // The caption follows "По " inside a phrase, so it is put in lower case. A unit such as ",
        // руб." is removed where the row lists it, so that it is not declined with the words.
        QString words = caption.toLower();
        for (const QString& piece : row.removedBeforeDeclining)
            words.remove(piece);
        // The gender is worked out from the cleaned words, after the removals, because
        // DeclinePhrase needs it together with that same text.
        const int gender = GetPhraseGender(words, &g_declScratch);
        changes.insert(row.sortRadioId, QStringLiteral("По ") + DeclinePhrase(words, kPhraseGeneral, gender, 3, 0));
    }
    return changes;
}
