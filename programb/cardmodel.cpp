/*
 * Turns a binder's field definitions and one record into the rows, sizes and texts of a document
 * card, and turns the edited texts back into a database change. CardRows picks the definitions in
 * use, and each row's definition index links it to the number, the date or a free field.
 * CardValueText reads a BinderRecordValues through that index; ApplyCardTexts fills one and names
 * the columns set, which BinderRecordStore::Update takes. The layout functions keep their only
 * lasting state in the page header. Each store call opens its own database object, so the calls
 * share no connection.
 */
#include "programb/cardmodel.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "fields/dateformats.h"
#include "fields/mycommand.h"
#include "fields/numberwords.h"
#include "model/datetext.h"
#include "model/shell.h"
#include "platform/database.h"
#include "platform/datepicture.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/russiandate.h"
#include "programb/bindernames.h"
#include "register/controlschedule.h"
#include "register/registercard.h"

namespace {

// The number, the date and the 28 free fields make up the 30 definitions, so free field index i
// belongs to definition i + 2.
constexpr int kCardDefinitionCount = 30;
constexpr int kCardFreeFieldCount = 28;

// The card width and label width that a binder without stored sizes gets.
constexpr int kCardDefaultWidth = 450;
constexpr int kCardDefaultLabelWidth = 150;

QString CardFreeColumn(int index) { return QStringLiteral("f%1").arg(index + 1); }

// The free field index (0 … 27) of a column name "f1" … "f28"; -1 otherwise.
int CardFreeFieldIndex(const QString& column)
{
    if (column.size() < 2 || column.at(0) != QLatin1Char('f'))
        return -1;
    bool ok = false;
    const int n = column.mid(1).toInt(&ok);
    // Comparing with the number written back allows one spelling per column: "f7" gives 6, while
    // "f07" is refused although it parses as 7.
    return ok && n >= 1 && n <= kCardFreeFieldCount && column.mid(1) == QString::number(n) ? n - 1 : -1;
}

// The binder file open for writing; false with the reason otherwise.
bool OpenCardDatabase(CDaoDatabase& db, const QString& dbPath, const QString& binder, QString* quoted,
                      QString* error)
{
    // The name is checked first because it becomes part of the SQL text, where a table name cannot
    // be a bound value. quoted is filled only on success.
    if (!IsValidBinderName(binder)) {
        *error = QStringLiteral("Недопустимое имя подшивки: %1").arg(binder);
        return false;
    }
    // A path that is not a server name must already exist, so Open is not reached for a missing
    // file.
    if (!(CDaoDatabase::IsServerName(dbPath) || QFileInfo::exists(dbPath)) || !db.Open(dbPath)) {
        *error = db.LastError().isEmpty() ? QStringLiteral("Не удалось открыть базу данных.") : db.LastError();
        return false;
    }
    if (!db.HasTable(binder)) {
        *error = QStringLiteral("Таблица не найдена: %1").arg(binder);
        return false;
    }
    *quoted = db.QuotedTable(binder);
    return true;
}

QVariant CardDateVariant(const std::optional<double>& date) { return date ? QVariant(*date) : QVariant(); }

// A record deleted (by another workstation, or in another window) while its card
// was open: the card's changes are not written anywhere.
QString BinderRecordGoneText()
{
    return QStringLiteral("Запись не найдена в подшивке: возможно, её уже удалили. Изменения не сохранены.");
}

// Whether a number row's definition is a sum of money: its label names the
// rouble («Сумма, руб.», «Цена, ₽»), or its default value states a sum as the
// document does (CParser::IsMoneyVariable): the register's price ({цена}) or
// a field written as an amount ({ВАЛЮТА:сумма}, {ВАЛЮТАПРОПИСЬЮ:…},
// {DOLLARS:…}).
bool IsMoneyDefinition(const CPun& definition)
{
    if (definition.kind != CardRowNumber)
        return false;
    // "руб" must begin a word and be followed by a full stop, the end, a non-letter or "л":
    // "Сумма, руб." and "10 рублей" match, "рубеж" does not.
    static const QRegularExpression rouble(QStringLiteral("(?:^|[^\\p{L}])(?:руб(?:\\.|$|[^\\p{L}]|л)|₽)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (rouble.match(CleanCardLabel(definition.text1)).hasMatch())
        return true;
    const QString& text = definition.text2;
    // Each search restarts one character after the last "{", so a nested command is tried too. A
    // "{" with no "}" after it ends the scan, since no later one could be closed either.
    for (qsizetype open = text.indexOf(QLatin1Char('{')); open >= 0; open = text.indexOf(QLatin1Char('{'), open + 1)) {
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        CMyCommand command(nullptr);
        command.Parse(text.mid(open + 1, close - open - 1));
        if (command.format == 12 || command.format == 13 || command.format == 14
            || (command.format == 0 && command.name == QStringLiteral("ЦЕНА")))
            return true;
    }
    return false;
}

} // namespace

// The test relies on the value types being the consecutive numbers 0 to 5.
bool CardRowHasValue(int type) { return type >= CardRowText && type <= CardRowSubDialog; }

QString CleanCardLabel(const QString& name)
{
    QString label = name;
    label.replace(QStringLiteral("{/}"), QStringLiteral(" "));
    label.replace(QStringLiteral("{\\}"), QStringLiteral(" "));
    label.replace(QStringLiteral("{}"), QStringLiteral(" "));
    // One pass turns four blanks into two, so it repeats until no pair is left; a single blank at
    // either end stays.
    while (label.contains(QStringLiteral("  ")))
        label.replace(QStringLiteral("  "), QStringLiteral(" "));
    return label;
}

QList<CardRow> CardRows(const CShell& dialogTree)
{
    QList<CardRow> rows;
    const CRaz* page = dialogTree.GetRaz(0);
    if (!page)
        return rows;
    const int count = qMin(page->GetParCount(), kCardDefinitionCount);
    for (int k = 0; k < count; ++k) {
        const CPun& definition = page->GetPar(k)->header;
        // Skipping unused definitions makes a row's position differ from its definition index:
        // with 0, 1 and 5 in use, row 2 has definition 5. Values must therefore be found through
        // row.definition.
        if (definition.flag == 0)
            continue;
        CardRow row;
        row.definition = k;
        row.type = definition.kind;
        row.label = CleanCardLabel(definition.text1);
        row.longDate = k == 1 && definition.val0 != 0;
        row.money = k >= 2 && IsMoneyDefinition(definition);
        rows.append(row);
    }
    return rows;
}

int CardTrunc(double v) { return int(std::trunc(v)); }

CardLayout PrepareCardLayout(CShell& dialogTree, bool newRecord, const QString& binderName, double s)
{
    CardLayout layout;
    layout.caption = newRecord ? QStringLiteral("   Сохранение в подшивке \"") + binderName + QLatin1Char('"')
                               : QStringLiteral("   Карточка документа");
    const QList<CardRow> rows = CardRows(dialogTree);
    layout.rowCount = int(rows.size());
    // A stored record with one text row and one date row gives 5 + 1 + 3 * 2 = 12, and the loop
    // below adds 1 for the date row.
    layout.controlCount = 5 + (newRecord ? 0 : 1) + 3 * layout.rowCount;
    for (const CardRow& row : rows)
        if (row.type != CardRowText)
            ++layout.controlCount;
    CRaz* page = dialogTree.GetRaz(0);
    layout.W = page ? CardTrunc(page->header.real1) : 0;
    layout.LW = page ? page->header.val5 : 0;
    // The defaults apply only when both sizes are 0. They go into the header as well because
    // ResizeCardColumns computes from the header, not from this layout.
    if (layout.W == 0 && layout.LW == 0) {
        layout.W = kCardDefaultWidth;
        layout.LW = kCardDefaultLabelWidth;
        if (page) {
            page->header.real1 = kCardDefaultWidth;
            page->header.val5 = kCardDefaultLabelWidth;
        }
    }
    layout.rowHeight = CardTrunc(24 * s);
    layout.rowGap = 1;
    // At s = 1 five rows give 5 * 25 + 12 + 73 = 210. The minimum on the next line raises that to
    // 219 for a stored record, while a new one, with a minimum of 184, keeps 210.
    layout.H = layout.rowCount * (layout.rowHeight + 1) + CardTrunc(12 * s) + 73;
    layout.H = qMax(layout.H, newRecord ? CardTrunc(162 * s + 22) : CardTrunc(189 * s + 30));
    return layout;
}

int CardRowTop(int row, const CardLayout& layout) { return row * (layout.rowHeight + layout.rowGap) + 9; }

namespace {

// The row's controls for a value field at x = LW of the width given; the
// clear button of a text row lies `textGap` pixels after the value.
CardRowRects CardRowRectsFor(int type, int top, int LW, int valueWidth, double s, int textGap)
{
    CardRowRects rects;
    const int height = CardTrunc(24 * s);
    const int button = CardTrunc(22 * s);
    // The label ends 3 pixels before the value column: at LW = 150 it starts at 12 and is 135
    // wide.
    rects.label = QRect(12, top + 13, LW - 15, height);
    if (!CardRowHasValue(type))
        return rects;
    rects.value = QRect(LW, top + 12, valueWidth, height);
    if (type == CardRowText) {
        rects.button1 = QRect(LW + valueWidth + textGap, top + 12, button, height);
        return rects;
    }
    rects.button1 = QRect(LW + valueWidth + 1, top + 12, button, height);
    rects.button2 = QRect(LW + valueWidth + 1 + button + 1, top + 12, button, height);
    return rects;
}

CardFrameRects CardFrameRectsFor(int frameWidth, int buttonX, int H, double s)
{
    CardFrameRects rects;
    rects.frame = QRect(10, 2, frameWidth, CardTrunc(H - 48 * s));
    const int height = CardTrunc(27 * s);
    // At s = 1 the tops are 10, 39, 74, 103 and 138 and the height is 27; the button width of 82
    // does not scale.
    const int tops[5] = {10, CardTrunc(27 * s + 12), CardTrunc(54 * s + 20), CardTrunc(81 * s + 22),
                         CardTrunc(108 * s + 30)};
    for (int i = 0; i < 5; ++i)
        rects.buttons[i] = QRect(buttonX, tops[i], 82, height);
    return rects;
}

} // namespace

CardRowRects CardRowPlaces(int type, int top, int W, int LW, double s)
{
    // A text row gives up room for one button, the others for two. With W = 450, LW = 150 and s =
    // 1 the values are 231 and 208 wide, which puts the last button of either row at 382.
    const int width = type == CardRowText ? CardTrunc(W - LW - 22 * s) - 47 : CardTrunc(W - LW - 44 * s - 1) - 47;
    return CardRowRectsFor(type, top, LW, width, s, 1);
}

CardRowRects CardRowPlacesResized(int type, int top, int a, int LW, double s)
{
    // The other rows lose no extra pixel here, and the gap of 2 in text rows makes up for it: with
    // a = 522, LW = 150 and s = 1 the widths 237 and 215 both put the last button at 389.
    const int width = type == CardRowText ? CardTrunc(a - LW - 22 * s) - 113 : CardTrunc(a - LW - 44 * s) - 113;
    return CardRowRectsFor(type, top, LW, width, s, 2);
}

CardFrameRects CardFramePlaces(int W, int H, double s) { return CardFrameRectsFor(W - 46, W - 25, H, s); }

CardFrameRects CardFramePlacesResized(int a, int H, double s) { return CardFrameRectsFor(a - 112, a - 90, H, s); }

CardWidths ResizeCardColumns(CPun& pageHeader, int mode, int a, const CardWidths& current)
{
    CardWidths widths = current;
    if (mode == CardSizeLabelColumn) {
        // The change is measured against the stored width, so real1 must be read before it is
        // overwritten below. With 450 and 150 stored, a = 542 gives LW = 170 and W = 470.
        const int stored = CardTrunc(pageHeader.real1);
        widths.LW = pageHeader.val5 + (a - stored - 72);
        // The header field is unsigned, so a negative label width is stored as 0, while the
        // returned LW stays negative.
        pageHeader.val5 = uint16_t(qMax(0, widths.LW));
    } else if (mode == CardSizeValueColumn) {
        widths.LW = pageHeader.val5;
    } else {
        return widths;
    }
    pageHeader.real1 = a - 72;
    widths.W = a - 72;
    return widths;
}

int CardMinimumTrackWidth(int mode, const CardWidths& current, int windowWidth)
{
    // Returning the present window width as the minimum stops further shrinking. Only the column
    // being resized is tested: W = 450 with LW = 345 leaves 105, which stops value mode.
    if (mode == CardSizeLabelColumn && current.LW < 15)
        return windowWidth;
    if (mode == CardSizeValueColumn && current.W - current.LW < 110)
        return windowWidth;
    return 200;
}

QString CardValueText(const CardRow& row, const BinderRecordValues& values)
{
    if (row.definition == 0)
        return values.numberText;
    if (row.definition == 1) {
        if (!values.date)
            return QString();
        const std::optional<QDate> day = DateFromOleDate(*values.date);
        return day ? FormatDatePicture(*day, GetSystemDateFormat(row.longDate ? 1 : 0)) : QString();
    }
    const int index = row.definition - 2;
    return index >= 0 && index < values.fields.size() ? values.fields.at(index) : QString();
}

void FollowMovedDefinitions(BinderRecordValues& values, const std::vector<int>& origins)
{
    // The copy is needed because values trade places: origins {0, 1, 3, 2} swap the first two free
    // fields, and reading from the list being written would duplicate one of them.
    const QStringList before = values.fields;
    for (int k = 2; k < int(origins.size()); ++k) {
        const int origin = origins[size_t(k)];
        if (origin == k || origin < 2 || k - 2 >= before.size() || origin - 2 >= before.size())
            continue;
        values.fields[k - 2] = before.at(origin - 2);
    }
}

std::optional<double> ReadCardDate(const QString& text)
{
    QString cleaned = text;
    // "12 февраля 2024 г." goes on to the reader as "12 февраль 2024 ".
    cleaned.replace(QStringLiteral("февраля"), QStringLiteral("февраль"));
    cleaned.remove(QStringLiteral("г."));
    cleaned.remove(QStringLiteral("года"));
    cleaned = RemoveEnglishWeekday(cleaned);
    return ReadRussianDateNumber(cleaned);
}

bool ApplyCardTexts(const QList<CardRow>& rows, const QStringList& texts, BinderRecordValues& values,
                    QStringList* columns, QString* error)
{
    // All changes go into a copy that replaces values only after the last row passes, so a refusal
    // in a later row leaves nothing half applied.
    BinderRecordValues result = values;
    QStringList set;
    for (int n = 0; n < rows.size() && n < texts.size(); ++n) {
        const CardRow& row = rows.at(n);
        // A skipped row still takes up its place in texts, so n stays the same for both lists.
        if (!CardRowHasValue(row.type) || row.definition >= kCardDefinitionCount)
            continue;
        const QString& text = texts.at(n);
        if (row.definition == 0) {
            result.numberText = text;
            result.number = LeadingInteger(text);
            set << QStringLiteral("NumberS") << QStringLiteral("Number");
        } else if (row.definition == 1) {
            const std::optional<double> date = ReadCardDate(text);
            if (!date) {
                if (error)
                    *error = QStringLiteral("Введите дату документа");
                return false;
            }
            // The day that the database reads back as no date is refused.
            if (const std::optional<QDate> day = DateFromOleDate(*date)) {
                if (const QString refusal = RegisterDateRefusal(*day); !refusal.isEmpty()) {
                    if (error)
                        *error = refusal;
                    return false;
                }
            }
            // The day shown is the day stored: the stored time stays.
            if (!(values.date && std::floor(*values.date) == *date))
                result.date = date;
            // The column is listed even when the stored time was kept: a stored 45000.75 and a
            // text read as 45000 write 45000.75 again.
            set << QStringLiteral("Date");
        } else if (row.money && !text.trimmed().isEmpty()) {
            // A sum of money is read by the one reader of a sum and kept in
            // kopecks; a sum below zero or past the largest is refused with
            // what every place that takes a sum says.
            const NumberReading sum = CParserNumbers::ReadMoney(text);
            if (!sum.Ok()) {
                if (error)
                    *error = CParserNumbers::MoneyRefusal(QStringLiteral("поля «%1»").arg(row.label), text,
                                                          sum);
                return false;
            }
            // Money has to be tested before the plain number case, because a money row is a number
            // row too and the first fitting branch decides.
            result.fields[row.definition - 2] = CParserNumbers::MoneyAnswerText(text);
            set << CardFreeColumn(row.definition - 2);
        } else if (row.type == CardRowNumber && !text.trimmed().isEmpty()) {
            // A number row holds a number read whole by the one reader, kept
            // as the number formats read it; anything else is refused.
            const NumberReading number = CParserNumbers::ReadWholeNumber(text);
            if (!number.Ok()) {
                if (error) {
                    // Reason() must not be empty here, as its first letter is made a capital. The
                    // single arg call below fills all four places in one pass, so a typed "%3"
                    // stays as typed.
                    QString reason = number.Reason();
                    reason[0] = reason.at(0).toUpper();
                    *error = QStringLiteral("Значение поля «%1» не число: «%2».\n%3.\n\nВведите число, например %4.")
                                 .arg(row.label, text, reason, CParserNumbers::NumberExample());
                }
                return false;
            }
            result.fields[row.definition - 2] = CParserNumbers::NumberAnswerText(text);
            set << CardFreeColumn(row.definition - 2);
        } else if (row.type == CardRowDate && !text.trimmed().isEmpty() && !ReadCardDate(text)) {
            if (error)
                *error = QStringLiteral("Значение поля «%1» не дата: «%2».\n\nВведите дату, например 05.03.2025.")
                             .arg(row.label, text);
            return false;
        } else {
            // Blank money, number and date texts also end up here, which lets the user empty such
            // a field. A free date is kept as the text typed, not as a date number.
            result.fields[row.definition - 2] = text;
            set << CardFreeColumn(row.definition - 2);
        }
    }
    values = result;
    if (columns)
        *columns = set;
    return true;
}

QVariant BinderColumnValue(const BinderRecordValues& values, const QString& column)
{
    if (column == QLatin1String("Number"))
        return values.number;
    if (column == QLatin1String("NumberS"))
        return values.numberText;
    if (column == QLatin1String("Date"))
        return CardDateVariant(values.date);
    // The index is at most 27, so fields must hold its full 28 texts.
    const int index = CardFreeFieldIndex(column);
    return index >= 0 ? QVariant(values.fields.at(index)) : QVariant();
}

namespace BinderRecordStore {

bool Load(const QString& dbPath, const QString& binder, int bookId, BinderRecordValues* values, QString* error)
{
    CDaoDatabase db;
    QString table;
    if (!OpenCardDatabase(db, dbPath, binder, &table, error))
        return false;
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT * FROM %1 WHERE BookID=?").arg(table), {bookId})) {
        *error = rs.LastError();
        return false;
    }
    if (rs.GetRecordCount() == 0 || !rs.MoveFirst()) {
        *error = QStringLiteral("Запись %1 не найдена").arg(bookId);
        return false;
    }
    // The record is gathered locally and handed over at the end, so a failed load leaves *values
    // as it was.
    BinderRecordValues read;
    read.bookId = int(rs.GetFieldValue(QStringLiteral("BookID")).toLongLong());
    read.number = int(rs.GetFieldValue(QStringLiteral("Number")).toLongLong());
    read.numberText = rs.GetFieldText(QStringLiteral("NumberS"));
    const QVariant date = rs.GetFieldValue(QStringLiteral("Date"));
    if (date.isValid() && !date.isNull()) {
        bool ok = false;
        const double number = date.toDouble(&ok);
        if (ok)
            read.date = number;
    }
    // A column that the table lacks shows that it could not be read.
    for (int i = 0; i < kCardFreeFieldCount; ++i) {
        const QString column = CardFreeColumn(i);
        read.fields[i] = rs.GetFieldIndex(column) < 0 ? QStringLiteral("<ERROR>") : rs.GetFieldText(column);
    }
    *values = read;
    return true;
}

bool Update(const QString& dbPath, const QString& binder, const BinderRecordValues& values,
            const QStringList& columns, QString* error)
{
    CDaoDatabase db;
    QString table;
    if (!OpenCardDatabase(db, dbPath, binder, &table, error))
        return false;
    // An UPDATE without assignments is not valid SQL. With nothing to write, success still
    // requires that the file opened and the table was found.
    if (columns.isEmpty())
        return true;
    QStringList assignments;
    QVariantList params;
    for (const QString& column : columns) {
        assignments << CDaoDatabase::QuoteIdentifier(column) + QStringLiteral("=?");
        // The parameters must keep the order of the assignments, with the id last for the WHERE
        // clause.
        params << BinderColumnValue(values, column);
    }
    params << values.bookId;
    if (!db.BeginImmediate()) {
        *error = db.LastError();
        return false;
    }
    // Commit runs only after the statement succeeded and changed exactly one row. If no error text
    // explains the failure, the record is reported as gone.
    if (!db.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE BookID=?").arg(table, assignments.join(QLatin1Char(','))),
                    params) ||
        db.RowsAffected() != 1 || !db.Commit()) {
        *error = db.LastError().isEmpty() ? BinderRecordGoneText() : db.LastError();
        db.Rollback();
        return false;
    }
    return true;
}

bool Insert(const QString& dbPath, const QString& binder, const BinderRecordValues& values, const QString& body,
            int* bookId, QString* error)
{
    CDaoDatabase db;
    QString table;
    if (!OpenCardDatabase(db, dbPath, binder, &table, error))
        return false;
    // names and params must stay in step: 4 columns here and 28 free fields give 32 placeholders.
    // values.bookId is not written.
    QStringList names{QStringLiteral("Number"), QStringLiteral("NumberS"), QStringLiteral("Date"),
                      QStringLiteral("Body")};
    QVariantList params{values.number, values.numberText, CardDateVariant(values.date), body};
    for (int i = 0; i < kCardFreeFieldCount; ++i) {
        names << CardFreeColumn(i);
        params << values.fields.at(i);
    }
    QStringList quoted;
    for (const QString& name : names)
        quoted << CDaoDatabase::QuoteIdentifier(name);
    if (!db.BeginImmediate()) {
        *error = db.LastError();
        return false;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, quoted.join(QLatin1Char(',')),
                                 QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    CDaoRecordset key(&db);
    // The new key is read as the largest BookID before the commit, within the transaction of the
    // INSERT, so a record added after the commit is not taken for this one.
    if (!db.Execute(sql, params) || !key.Open(QStringLiteral("SELECT max(BookID) FROM %1").arg(table)) ||
        !key.MoveFirst()) {
        *error = db.LastError().isEmpty() ? key.LastError() : db.LastError();
        db.Rollback();
        return false;
    }
    const int id = int(key.GetFieldValue(0).toLongLong());
    key.Close();
    if (!db.Commit()) {
        *error = db.LastError();
        db.Rollback();
        return false;
    }
    if (bookId)
        *bookId = id;
    return true;
}

bool Delete(const QString& dbPath, const QString& binder, int bookId, QString* error)
{
    CDaoDatabase db;
    QString table;
    if (!OpenCardDatabase(db, dbPath, binder, &table, error))
        return false;
    if (!db.Execute(QStringLiteral("DELETE FROM %1 WHERE BookID=?").arg(table), {bookId})) {
        *error = db.LastError();
        return false;
    }
    // A DELETE that matches no record is not an SQL error, so only the row count shows that the
    // record was already gone.
    if (db.RowsAffected() != 1) {
        *error = BinderRecordGoneText();
        return false;
    }
    return true;
}

} // namespace BinderRecordStore
