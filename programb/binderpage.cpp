#include "programb/binderpage.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

#include "fields/dateformats.h"
#include "library/bindertables.h"
#include "model/body.h"
#include "model/shell.h"
#include "platform/database.h"
#include "platform/datepicture.h"
#include "platform/dbtypes.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "programb/bindernames.h"
#include "document/tablerows.h"
#include "document/tervikdoc.h"

namespace binder_page_detail {

// Positions of the BinderRecord fields that the page reads.
constexpr int kBookIdField = 0;
constexpr int kNumberField = 1;
constexpr int kNumberTextField = 2;
constexpr int kDateField = 3;
constexpr int kFirstFreeField = 5; // f1; column k (2 to 29) is field k + 3
constexpr int kColumnCount = 30;

// Millimetres to inches, as the page's style rules write them.
constexpr double kInchPerMm = 0.03937;

// The stored short values are the class library's signed shorts.
int Short(uint16_t value) { return int(int16_t(value)); }

// The text without its leading white space.
QStringView TrimmedLeft(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

QString TrimLeft(const QString& text) { return TrimmedLeft(text).toString(); }

// A column caption for the header: plain text escaped, then the markers.
QString CaptionHtml(const QString& text)
{
    const QString caption = TrimLeft(text);
    QString html = caption.isEmpty() ? QStringLiteral("&nbsp;") : caption.toHtmlEscaped();
    html.replace(QStringLiteral("{/}"), QStringLiteral("<br>"));
    html.replace(QStringLiteral("{\\}"), QStringLiteral("<br>"));
    html.replace(QStringLiteral("{}"), QStringLiteral("&nbsp;"));
    return html;
}

// Appends the text as QString::toHtmlEscaped writes it ("<", ">", "&" and the
// double quote as references), the runs between them whole: a binder page
// writes every shown field of every record.
void AppendHtmlEscaped(QString& out, QStringView text)
{
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char* reference = c == u'<'   ? "&lt;"
                                : c == u'>' ? "&gt;"
                                : c == u'&' ? "&amp;"
                                : c == u'"' ? "&quot;"
                                            : nullptr;
        if (reference == nullptr)
            continue;
        out.append(text.mid(run, i - run));
        out.append(QLatin1StringView(reference));
        run = i + 1;
    }
    out.append(text.mid(run));
}

// Appends a stored value for a cell: escaped; an empty one is a no-break space.
void AppendCellHtml(QString& out, QStringView value)
{
    if (value.isEmpty())
        out.append(QLatin1StringView("&nbsp;"));
    else
        AppendHtmlEscaped(out, value);
}

QString CellHtml(const QString& value)
{
    QString html;
    AppendCellHtml(html, value);
    return html;
}

QString NumberCellHtml(const QString& numberText)
{
    const QString number = numberText.trimmed();
    if (number.isEmpty() || number == QLatin1String("0"))
        return QStringLiteral("&nbsp;");
    return number.toHtmlEscaped();
}

QString DateCellHtml(const QVariant& value, const QString& picture)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("&nbsp;");
    bool ok = false;
    const double number = value.toDouble(&ok);
    const std::optional<QDate> date = ok ? DateFromOleDate(number) : std::nullopt;
    if (!date)
        return QStringLiteral("&nbsp;");
    return CellHtml(FormatDatePicture(*date, picture));
}

QString AlignmentText(int alignment)
{
    switch (alignment) {
    case 1: return QStringLiteral("center;");
    case 2: return QStringLiteral("right;");
    case 3: return QStringLiteral("justify;");
    default: return QStringLiteral("left;");
    }
}

// The first section of the body tree whose header kind is 1.
const CRaz* TableSection(const CTervikDoc& doc)
{
    const CShell& body = doc.body.bodyTree;
    for (int i = 0; i < body.GetCount(); ++i) {
        const CRaz* raz = body.GetRaz(i);
        if (raz != nullptr && raz->header.kind == 1)
            return raz;
    }
    return nullptr;
}

// The column records: the paragraph headers of the dialog tree's first page.
QList<const CPun*> ColumnRecords(const CTervikDoc& doc)
{
    QList<const CPun*> columns;
    const CRaz* page = doc.body.dialogTree.GetRaz(0);
    if (page == nullptr)
        return columns;
    for (int i = 0; i < page->GetParCount() && i < kColumnCount; ++i) {
        if (const CPar* par = page->GetPar(i))
            columns.append(&par->header);
    }
    return columns;
}

// The select list of the binder's query: every stored column in its place,
// so that the fields keep their positions, but only the record key, the
// number, the date and the free fields of the shown columns read from the
// table; the others (the filed text among them) stand as NULL.
QString BinderSelectList(CDaoDatabase& db, const QString& binder, const QList<const CPun*>& columns)
{
    const QStringList stored = db.GetFieldNames(binder);
    QStringList list;
    for (int position = 0; position < stored.size(); ++position) {
        bool read = position == kBookIdField || position == kNumberTextField || position == kDateField;
        const int column = position - kFirstFreeField + 2;
        if (position >= kFirstFreeField && column < columns.size())
            read = columns.at(column)->flag != 0;
        list << (read ? CDaoDatabase::QuoteIdentifier(stored.at(position)) : QStringLiteral("NULL"));
    }
    return list.isEmpty() ? QStringLiteral("*") : list.join(QStringLiteral(", "));
}

// The binder table's reading index (CDaoDatabase::EnsureReadingIndex): the
// date, the number and its text, then every other field but the key and the
// text of the document, so that the page reads the index alone. The page reads
// through a connection open read-only: a file's index is written through a
// connection of its own, which a file that cannot be written does not open.
void EnsureBinderReadingIndex(CDaoDatabase& db, const QString& binder)
{
    if (db.IsServer())
        return;
    CDaoDatabase writer;
    if (!db.CanUpdate() && !writer.Open(db.GetName()))
        return;
    CDaoDatabase& target = db.CanUpdate() ? db : writer;
    const QStringList stored = target.GetFieldNames(binder);
    QStringList fields;
    for (int position : {kDateField, kNumberField, kNumberTextField}) {
        if (position < stored.size())
            fields.append(stored.at(position));
    }
    for (int position = 0; position < stored.size(); ++position) {
        const QString& field = stored.at(position);
        if (position != kBookIdField && field.compare(QLatin1String("Body"), Qt::CaseInsensitive) != 0 &&
            !fields.contains(field))
            fields.append(field);
    }
    target.EnsureReadingIndex(binder, fields);
}

} // namespace binder_page_detail

QString BinderNameMissingText() { return QStringLiteral("Не задано имя подшивки."); }

QString BinderTableMissingText()
{
    return QStringLiteral(
        "Таблица этого документа отсутствует в базе данных. <br>Удалите соответствующий элемент библиотеки.");
}

QString BinderTableColumnsText()
{
    return QStringLiteral("Столбцы таблицы этого документа в базе данных не совпадают с полями подшивки.");
}

bool BinderTableColumnsMatch(CDaoDatabase& db, const QString& table)
{
    const QStringList names = db.GetFieldNames(table);
    const QList<CDaoFieldInfo> record = BinderRecordFields();
    if (names.size() < record.size())
        return false;
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (names.at(i).compare(record.at(i).name, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString BinderTableSectionMissingMessage() { return QStringLiteral("Таблица не найдена"); }

QString BuildBinderTable(const CTervikDoc& doc, CDaoDatabase* db)
{
    using namespace binder_page_detail;

    // 1. The table section gives the table's typography.
    const CRaz* section = TableSection(doc);
    if (section == nullptr) {
        ShowMessage(BinderTableSectionMissingMessage(), MsgButtons::Ok, MsgIcon::Warning);
        return QString();
    }
    const CPun& typo = section->header;
    const int kind = doc.documentKind;

    // 2. The font size of every cell.
    const QString pointSize = QString::asprintf("%d.0pt", Short(typo.val0));

    // 3. The table start.
    // The field language takes every double quote out of a field's value, so
    // the table's style, whose value holds blanks (the font face, the blank
    // before "background-color"), is quoted with single quotes, which stay.
    QString t = QStringLiteral("<TABLE CELLPADDING=\"5\" CELLSPACING=\"0\" WIDTH=100%") + QStringLiteral(" STYLE='");
    t += QStringLiteral("font-family:") + typo.text3.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"))
         + QStringLiteral(";font-size:")
         + QString::asprintf("%d.0", Short(typo.val0)) + QStringLiteral("pt;font-weight:");
    t += Short(typo.val2) != 0 ? QStringLiteral("700") : QStringLiteral("400");
    t += QStringLiteral(";font-style:");
    t += Short(typo.val1) != 0 ? QStringLiteral("italic") : QStringLiteral("normal");
    t += QStringLiteral("; background-color:white;cursor:hand;border-style:solid;border-width:1px;border-color:black;");
    t += QStringLiteral("margin-top:") + QString::asprintf("%fin;", Short(typo.val4) * kInchPerMm);
    const float marginLeft = float(typo.real2 * kInchPerMm + Short(typo.val5) * kInchPerMm);
    t += QStringLiteral("margin-left:") + QString::asprintf("%fin;", double(marginLeft));
    t += QStringLiteral("'>");

    // 4. The header: one cell per column whose flag is 1; a click on it opens
    // the fields editor.
    t += kind == 2 ? QStringLiteral("<THEAD ALIGN=\"center\" BGCOLOR=\"lightsteelblue\"")
                   : QStringLiteral("<THEAD ALIGN=\"center\" BGCOLOR=\"#9ACFBB\"");
    t += QStringLiteral(" onClick='window.external.Stolbzy(0)'>");
    const QList<const CPun*> columns = ColumnRecords(doc);
    bool firstHeader = true;
    for (const CPun* column : columns) {
        if (column->flag != 1)
            continue;
        t += QStringLiteral("<TH");
        t += firstHeader ? QStringLiteral(" STYLE=\"cursor:hand;border-bottom-style:solid;border-right-style:solid;"
                                          "border-left-style:solid;border-top-style:solid;border-width:1px;"
                                          "border-color:black;font-size:")
                         : QStringLiteral(" STYLE=\"cursor:hand;border-bottom-style:solid;border-right-style:solid;"
                                          "border-top-style:solid;border-width:1px;border-color:black;font-size:");
        t += pointSize + QStringLiteral(";\">") + CaptionHtml(column->text1) + QStringLiteral("</TH>");
        firstHeader = false;
    }
    t += QStringLiteral("</THEAD>");

    // 5. The binder's name.
    const QString name = TrimLeft(doc.GetTitle());
    if (name.isEmpty())
        return BinderNameMissingText();

    // 7. The database.
    if (db == nullptr || !db->IsOpen())
        return QString();

    // 6, 8. The query: the period's days, whole, both ends included. A period
    // that is not a valid date range selects nothing.
    QString order;
    if (kind == 2)
        order = QStringLiteral(" ORDER BY DATE, NUMBER");
    else if (kind == 4)
        order = QStringLiteral(" ORDER BY NUMBER, DATE");
    const QString table = IsValidBinderName(name) ? db->QuotedTable(name) : QString();
    if (order.isEmpty() || table.isEmpty())
        return BinderTableMissingText();
    if (!BinderTableColumnsMatch(*db, name))
        return BinderTableColumnsText();
    const std::optional<QDate> start = DateFromOleDate(doc.body.settingsTree.header.real1);
    const std::optional<QDate> end = DateFromOleDate(doc.body.settingsTree.header.real2);
    const std::optional<double> startDay = start ? OleDateFromDate(*start) : std::nullopt;
    const std::optional<double> dayAfterEnd = end ? OleDateOfDayAfter(*end) : std::nullopt;
    const bool validPeriod = startDay.has_value() && dayAfterEnd.has_value();
    const double from = validPeriod ? *startDay : kOleDateEnd;
    const double to = validPeriod ? *dayAfterEnd : kOleDateMin;

    // 9. The records, read one at a time as their rows are written, from the
    // table's reading index.
    EnsureBinderReadingIndex(*db, name);
    CDaoRecordset rs(db);
    if (!rs.OpenForwardOnly(QStringLiteral("SELECT ") + BinderSelectList(*db, name, columns) + QStringLiteral(" FROM ") +
                                table + QStringLiteral(" WHERE DATE>=? AND DATE<?") + order,
                            {from, to}))
        return BinderTableMissingText();

    // 10, 11. The rows, tinted and plain by turns.
    const QString tint = kind == 4 ? QStringLiteral("honeydew") : QStringLiteral("aliceblue");
    const QString plain = QStringLiteral("white");
    const QString alignment = AlignmentText(columns.isEmpty() ? 0 : Short(columns.first()->val3));
    const QString datePicture = GetSystemDateFormat(0);
    // The rows' and cells' styles stand once, as classes, before the first row:
    // the rows by their colour, the first shown cell of a row and the others.
    const QString tintRow = QStringLiteral("<TR CLASS=\"bd-") + tint + QStringLiteral("\">");
    const QString plainRow = QStringLiteral("<TR CLASS=\"bd-") + plain + QStringLiteral("\">");
    const QLatin1StringView firstCellStyle(" CLASS=\"bd-f\">");
    const QLatin1StringView otherCellStyle(" CLASS=\"bd-c\">");
    // The number cell (column 0, always a row's first when shown) is "bd-n":
    // "bd-f" that never breaks, so that a number such as "17/11-У" stays whole
    // however narrow its column is. One class name: the field language drops
    // the double quotes of the page's field values, so a class list with a
    // blank would fall apart.
    const QLatin1StringView numberCellStyle(" CLASS=\"bd-n\">");
    auto rowRule = [&alignment](const QString& colour) {
        return QStringLiteral("TR.bd-") + colour + QStringLiteral("{background-color:") + colour +
               QStringLiteral("; text-align:") + alignment + QStringLiteral(" vertical-align:top;}");
    };
    int row = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), ++row) {
        if (row == 0) {
            t += QStringLiteral("<STYLE>") + rowRule(tint) + rowRule(plain) +
                 QStringLiteral("TD.bd-f,TD.bd-n{cursor:hand;border-left-style:solid;border-bottom-style:solid;"
                                "border-right-style:solid;border-width:1px;border-color:black;font-size:") +
                 pointSize +
                 QStringLiteral(";}TD.bd-c{cursor:hand;border-bottom-style:solid;border-right-style:solid;"
                                "border-width:1px;border-color:black;font-size:") +
                 pointSize + QStringLiteral(";}TD.bd-n{white-space:nowrap;}</STYLE>");
        }
        const QString id = QString::number(rs.GetFieldValue(kBookIdField).toLongLong());
        t += row % 2 == 0 ? tintRow : plainRow;
        int n = 0;
        for (int k = 0; k < columns.size(); ++k) {
            if (columns.at(k)->flag == 0)
                continue;
            if (k == 0)
                t += QLatin1StringView("<TD ALIGN=\"right\" WIDTH=\"2%\"");
            else if (k == 1 && n > 0)
                t += QLatin1StringView("<TD ALIGN=\"center\" WIDTH=\"5%\"");
            else
                t += QLatin1StringView("<TD");
            t += n == 0 ? QLatin1StringView(" onClick='window.external.Direc(")
                        : QLatin1StringView(" onClick='window.external.CardKontr(");
            t += id;
            t += QLatin1StringView(")'");
            t += k == 0 ? numberCellStyle : n == 0 ? firstCellStyle : otherCellStyle;
            if (k == 0)
                t += NumberCellHtml(rs.GetFieldText(kNumberTextField));
            else if (k == 1)
                t += DateCellHtml(rs.GetFieldValue(kDateField), datePicture);
            else
                AppendCellHtml(t, TrimmedLeft(rs.GetFieldText(kFirstFreeField + k - 2)));
            t += QLatin1StringView("</TD>");
            ++n;
        }
        t += QLatin1StringView("</TR>");
        FlushTableRows(t);
    }

    // 12.
    t += QStringLiteral("</TABLE>");
    return t;
}
