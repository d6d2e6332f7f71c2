#include "register/registerpage.h"

#include <QBuffer>
#include <QStringList>
#include <QVariantList>
#include <cmath>
#include <cstdint>
#include <optional>

#include "declension/declension.h"
#include "fields/fieldtext.h"
#include "model/body.h"
#include "model/htmltext.h"
#include "model/numbertext.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/wholefile.h"
#include "register/registerfilter.h"
#include "register/registermoney.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tablerows.h"
#include "document/tervikdoc.h"

namespace register_page_detail {

// The fields of a register record that the page reads.
enum PageField {
    FBookID,
    FKontragentID,
    FNumberS,
    FVtorNum,
    FDate,
    FVtorDate,
    FName,
    FStatus,
    FKontragent,
    FPredmet,
    FPrice,
    FFormRasch,
    FDeb,
    FCred,
    FDateContr,
    FOtv,
    FNF,
    kPageFieldCount
};

const char* const kPageFieldNames[kPageFieldCount] = {
    "BookID", "KontragentID", "NumberS", "vtorNum", "Date",  "vtorDate", "Name", "Status", "Kontragent",
    "Predmet", "Price",       "Form_rasch", "Deb",   "Cred", "Date_contr", "Otv", "NF",
};

// How a column writes its value.
enum class CellValue {
    Text,         // the text as stored
    TextOrBlank,  // the text, "&nbsp;" when empty
    Date,         // " %d.%m.%y "
    Price,        // the price with its kopecks, "&nbsp;" between groups of three digits
    Number,       // "%d"
};

// The twelve columns by paragraph index of the first question page.
struct RegisterColumn {
    PageField mainField;
    PageField supplementField; // kPageFieldCount: no cell of its own in a supplementary row
    const char* opening;
    CellValue value;
    // What stands in the cell when the field cannot be read; null: the row
    // fails (reported, the rest of the row left out).
    const char* readError;
};

const RegisterColumn kRegisterColumns[12] = {
    {FNumberS, FVtorNum, "<TD ALIGN=\"right\" WIDTH=5%", CellValue::Text, nullptr},
    {FDate, FVtorDate, "<TD ALIGN=\"center\" WIDTH=5%", CellValue::Date, nullptr},
    {FName, FName, "<TD WIDTH=25%", CellValue::Text, "Error on Name2"},
    {FKontragent, kPageFieldCount, "<TD WIDTH=25%", CellValue::Text, "Error on Kontragent"},
    {FPredmet, FPredmet, "<TD WIDTH=25%", CellValue::Text, "Error on Predmet"},
    {FPrice, kPageFieldCount, "<TD ALIGN=\"right\" WIDTH=10%", CellValue::Price, nullptr},
    {FFormRasch, kPageFieldCount, "<TD WIDTH=25%", CellValue::TextOrBlank, "Error on Form_rasch2"},
    {FDeb, kPageFieldCount, "<TD ALIGN=\"right\" WIDTH=10%", CellValue::Number, nullptr},
    {FCred, kPageFieldCount, "<TD ALIGN=\"right\" WIDTH=10%", CellValue::Number, nullptr},
    {FDateContr, kPageFieldCount, "<TD ALIGN=\"center\" WIDTH=5%", CellValue::Date, nullptr},
    {FOtv, kPageFieldCount, "<TD WIDTH=25%", CellValue::TextOrBlank, "Error on Otv"},
    {FNF, FNF, "<TD WIDTH=25%", CellValue::TextOrBlank, "Error on NF"},
};
constexpr int kColumnCount = 12;

const char* const kTableOpening = "<TABLE CELLPADDING=\"5\" CELLSPACING=\"0\" WIDTH=100%";
// The field language takes every double quote out of a field's value, so an
// attribute whose value holds blanks (the table's style: the font face, the
// blank before "background-color") is quoted with single quotes, which stay.
// The other attributes' values have no blanks and read the same unquoted.
const char* const kTableStyleOpening = " STYLE='";
const char* const kTableTagClose = "'>";
const char* const kTableStyleTail =
    "; background-color:white;cursor:default;border-style:solid;border-width:1px;border-color:black;";
const char* const kTagClose = "\">";
const char* const kHeaderOpening = "<THEAD ALIGN=\"center\" BGCOLOR=\"";
const char* const kHeaderColour = "lightsteelblue";
const char* const kFirstHeaderCellStyle =
    " STYLE=\"border-bottom-style:solid;border-right-style:solid;border-left-style:solid;border-top-style:solid;"
    "border-width:1px;border-color:black;\">";
const char* const kHeaderCellStyle =
    " STYLE=\"border-bottom-style:solid;border-right-style:solid;border-top-style:solid;border-width:1px;"
    "border-color:black;\">";
// The rows' and cells' styles, written once as classes at the table's start:
// the rows by their colour (main rows alternate white and aliceblue), the
// number cell and every other cell.
const char* const kStyleSheet =
    "<STYLE>TR.rg-white{background-color:white;vertical-align:top;}"
    "TR.rg-aliceblue{background-color:aliceblue;vertical-align:top;}"
    "TD.rg-n{cursor:hand;border-left-style:solid;border-bottom-style:solid;border-right-style:solid;"
    "border-width:1px;border-color:black;white-space:nowrap;}"
    "TD.rg-c{cursor:hand;border-bottom-style:solid;border-right-style:solid;border-width:1px;"
    "border-color:black;}</STYLE>";
const char* const kWhiteRow = "<TR CLASS=\"rg-white\">";
const char* const kAliceBlueRow = "<TR CLASS=\"rg-aliceblue\">";
const char* const kNumberCellStyle = " CLASS=\"rg-n\">";
const char* const kCellStyle = " CLASS=\"rg-c\">";

QString L(const char* text) { return QString::fromUtf8(text); }
// An ASCII constant appended as it is.
QLatin1StringView A(const char* text) { return QLatin1StringView(text); }

// A 16-bit field of an item record as the signed number it was stored as.
int Short(uint16_t value) { return int(int16_t(value)); }

// The cells' links: the number cell opens the record's archived text, every
// other cell of the row its registration card. The click goes no further: the
// page wraps the whole table in the section's own link to the parameters.
// (Written by appending: they are made for every row of the page.)
QString DirecClick(qint64 bookId)
{
    QString click = QStringLiteral(" onclick='window.external.Direc(");
    click += QString::number(bookId);
    click += QLatin1StringView(");event.stopPropagation()'");
    return click;
}
QString CardClick(qint64 bookId, qint64 kontragentId)
{
    QString click = QStringLiteral(" onclick='window.external.CardKontr(");
    click += QString::number(bookId);
    click += QLatin1Char(',');
    click += QString::number(kontragentId);
    click += QLatin1StringView(");event.stopPropagation()'");
    return click;
}

// The fields of the current record of the page's recordset, found by name
// once per query.
class PageRecord {
public:
    explicit PageRecord(const CDaoRecordset& rs) : m_rs(rs)
    {
        for (int f = 0; f < kPageFieldCount; ++f)
            m_index[f] = rs.GetFieldIndex(QString::fromLatin1(kPageFieldNames[f]));
    }

    // False when the field cannot be read (LastError tells why).
    bool Read(PageField field, QVariant& value) const
    {
        if (m_index[field] < 0)
            return m_rs.GetFieldValue(QString::fromLatin1(kPageFieldNames[field]), value);
        return m_rs.GetFieldValue(m_index[field], value);
    }
    QString LastError() const { return m_rs.LastError(); }

private:
    const CDaoRecordset& m_rs;
    int m_index[kPageFieldCount];
};

QString StoredText(const QVariant& value) { return value.isNull() || !value.isValid() ? QString() : value.toString(); }

QString NumberText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return QString::number(value.toLongLong());
}

// The value of a column's cell.
QString CellText(CellValue kind, const QVariant& value)
{
    switch (kind) {
    case CellValue::Text: return RegisterCellText(StoredText(value));
    case CellValue::TextOrBlank: {
        const QString text = RegisterCellText(StoredText(value));
        return text.isEmpty() ? QStringLiteral("&nbsp;") : text;
    }
    case CellValue::Date: return RegisterPageDate(value);
    case CellValue::Price:
        if (value.isNull() || !value.isValid())
            return QStringLiteral("&nbsp;");
        return PriceText(StoredPriceKopecks(value), QStringLiteral("&nbsp;"));
    case CellValue::Number: return NumberText(value);
    }
    return QString();
}

// The status of a main record's counterparty in the dative, as the name cell
// of a supplementary row shows it ("к договору № 5 от 01.03.2024&nbsp;г.").
QString DativeStatus(const QString& status)
{
    if (status.isEmpty())
        return QString();
    const int gender = GetPhraseGender(status, &g_declScratch);
    QString declined = DeclinePhrase(status, kPhraseGeneral, gender, 3, 0);
    // The declension writes HTML ("&nbsp;" in some forms): escape the rest.
    declined = RegisterCellText(declined);
    declined.replace(QStringLiteral(" г."), QStringLiteral("&nbsp;г."));
    return declined;
}

// The first question page of the register template beside an extract, for
// its column captions; nothing when it cannot be read. A template of a version
// that is not read here is passed over without a message, as one that does
// not open.
std::optional<CBody> ReadCaptionTemplate(const CTervikDoc& doc)
{
    const QString extractName = QStringLiteral("Выписка из реестра.adf");
    QString path = doc.GetPathName();
    if (!path.contains(extractName))
        return std::nullopt;
    path.replace(extractName, QStringLiteral("Реестр.adf"));
    // Read whole, as every reader of a shared file reads it (a write in
    // place of another user's program waited for).
    const FileRead read = ReadFileWhole(path);
    if (!read.IsRead())
        return std::nullopt;
    QBuffer file;
    file.setData(read.bytes);
    file.open(QIODevice::ReadOnly);
    CBody body;
    try {
        CArchive ar(&file, CArchive::load);
        QString tag;
        ar >> tag;
        if (!CBody::ReadsVersionTag(tag))
            return std::nullopt;
        body.SerializeTrees(ar);
    } catch (const CArchiveException&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return body;
}

// Which of the twelve columns the document shows.
struct ShownColumns {
    bool shown[kColumnCount] = {};
    // How many of the columns 5 to 10 are shown.
    int ShownFiveToTen() const
    {
        int n = 0;
        for (int i = 5; i <= 10; ++i)
            n += shown[i] ? 1 : 0;
        return n;
    }
};

ShownColumns ReadShownColumns(const CRaz* page)
{
    ShownColumns columns;
    for (int i = 0; i < kColumnCount && page != nullptr; ++i) {
        const CPar* paragraph = page->GetPar(i);
        columns.shown[i] = paragraph != nullptr && paragraph->header.flag != 0;
    }
    return columns;
}

// The header row: a cell for every flagged paragraph of the document's first
// question page, its caption from the captions' page where that page has it.
QString HeaderRow(const CRaz* page, const CRaz* captions)
{
    QString header = L(kHeaderOpening) + L(kHeaderColour) + L(kTagClose);
    const int count = page != nullptr ? page->GetParCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CPar* paragraph = page->GetPar(i);
        if (paragraph == nullptr || paragraph->header.flag == 0)
            continue;
        const CPar* named = captions != nullptr ? captions->GetPar(i) : nullptr;
        const QString& caption = named != nullptr ? named->header.text1 : paragraph->header.text1;
        header += QStringLiteral("<TH") + L(i == 0 ? kFirstHeaderCellStyle : kHeaderCellStyle) + caption +
                  QStringLiteral("</TH>");
    }
    header += QStringLiteral("</THEAD>");
    return header;
}

// Writes the rows of the open recordset into the table.
class RegisterRowWriter {
public:
    RegisterRowWriter(const CDaoRecordset& rs, const ShownColumns& columns, QString& out)
        : m_record(rs), m_columns(columns), m_out(out)
    {
    }

    // One row for the current record. A field whose failure is not caught in
    // its cell is reported and ends the row.
    void WriteRow()
    {
        if (!WriteRowCells())
            ShowMessage(m_record.LastError(), MsgButtons::Ok, MsgIcon::Warning);
        if (m_rowOpen)
            m_out += QLatin1StringView("</TR>");
        m_rowOpen = false;
    }

private:
    bool Read(PageField field, QVariant& value) const { return m_record.Read(field, value); }

    bool WriteRowCells()
    {
        QVariant value;
        if (!Read(FKontragentID, value))
            return false;
        const qint64 kontragentId = value.isNull() ? 0 : value.toLongLong();
        const bool supplement = kontragentId != 0;
        if (!Read(FBookID, value))
            return false;
        const qint64 bookId = value.toLongLong();

        // Main rows alternate aliceblue and white; a supplementary row takes
        // the colour of the row before it.
        if (!supplement)
            m_switchOn = !m_switchOn;
        m_out += A(m_switchOn ? kWhiteRow : kAliceBlueRow);
        m_rowOpen = true;

        const QString card = CardClick(bookId, kontragentId);
        const RegisterColumn& number = kRegisterColumns[0];
        if (!Read(supplement ? number.supplementField : number.mainField, value))
            return false;
        AppendCell(A(number.opening), DirecClick(bookId), A(kNumberCellStyle), CellText(number.value, value));

        const RegisterColumn& date = kRegisterColumns[1];
        if (!Read(supplement ? date.supplementField : date.mainField, value))
            return false;
        AppendCell(A(date.opening), card, A(kCellStyle), CellText(date.value, value));

        if (supplement ? !WriteSupplementNameAndSubject(card) : !WriteMainNameToSubject(card))
            return false;

        if (!supplement) {
            for (int i = 5; i <= 10; ++i) {
                if (m_columns.shown[i] && !WriteCell(kRegisterColumns[i], kRegisterColumns[i].mainField, card))
                    return false;
            }
        }
        if (m_columns.shown[11] && !WriteCell(kRegisterColumns[11], FNF, card))
            return false;
        return true;
    }

    // "<TD…" opening, the click, the style, the text and "</TD>", appended in turn.
    void AppendCell(QLatin1StringView opening, const QString& click, QLatin1StringView style, const QString& text)
    {
        m_out += opening;
        m_out += click;
        m_out += style;
        m_out += text;
        m_out += QLatin1StringView("</TD>");
    }

    // A cell of a column with its value; a failure the column catches puts its
    // text in the cell.
    bool WriteCell(const RegisterColumn& column, PageField field, const QString& card)
    {
        QVariant value;
        QString text;
        if (Read(field, value))
            text = CellText(column.value, value);
        else if (column.readError != nullptr)
            text = L(column.readError);
        else
            return false;
        AppendCell(A(column.opening), card, A(kCellStyle), text);
        return true;
    }

    // Columns 2 to 4 of a main row.
    bool WriteMainNameToSubject(const QString& card)
    {
        if (m_columns.shown[2])
            WriteCell(kRegisterColumns[2], FName, card);
        if (m_columns.shown[3]) {
            QVariant value;
            QString text = Read(FKontragent, value) ? RegisterCellText(StoredText(value)) : L("Error on Kontragent");
            if (Read(FStatus, value)) {
                const QString status = RegisterCellText(StoredText(value));
                if (!status.isEmpty())
                    text += QStringLiteral(", ") + status;
            } else {
                text += L("Error on Status2");
            }
            AppendCell(A(kRegisterColumns[3].opening), card, A(kCellStyle), text);
        }
        if (m_columns.shown[4])
            WriteCell(kRegisterColumns[4], FPredmet, card);
        return true;
    }

    // Columns 2 to 10 of a supplementary row: the name cell stands for
    // columns 2 and 3, the subject cell for 4 to 10, so that the row has as
    // many cells as the header.
    bool WriteSupplementNameAndSubject(const QString& card)
    {
        QVariant value;
        if (m_columns.shown[2]) {
            const QString name = Read(FName, value) ? RegisterCellText(StoredText(value)) : L("Error on Name");
            if (!Read(FStatus, value))
                return false;
            const QString status = StoredText(value) == QLatin1String("&nbsp;") ? QString() : StoredText(value);
            AppendCell(A(m_columns.shown[3] ? "<TD COLSPAN=2" : "<TD COLSPAN=1"), card, A(kCellStyle),
                       name + QStringLiteral(" к ") + DativeStatus(status));
        } else if (m_columns.shown[3]) {
            AppendCell(A("<TD"), card, A(kCellStyle), QStringLiteral("&nbsp;"));
        }
        const int rest = m_columns.ShownFiveToTen();
        if (m_columns.shown[4]) {
            const QString subject = Read(FPredmet, value) ? RegisterCellText(StoredText(value)) : L("Error on Predmet");
            m_out += QLatin1StringView("<TD COLSPAN=");
            m_out += QString::number(rest + 1);
            AppendCell(QLatin1StringView(), card, A(kCellStyle), subject);
        } else if (rest != 0) {
            m_out += QLatin1StringView("<TD COLSPAN=");
            m_out += QString::number(rest);
            AppendCell(QLatin1StringView(), card, A(kCellStyle), QStringLiteral("&nbsp;"));
        }
        return true;
    }

    PageRecord m_record;
    const ShownColumns& m_columns;
    QString& m_out;
    bool m_switchOn = true;
    bool m_rowOpen = false;
};

// The period's bounds as bound values: from the first day's start up to, not
// including, the day after the last, so that the last day counts whole. A
// bound that is no date is bound as it is stored.
QVariantList PeriodValues(const CPun& settings)
{
    const std::optional<QDate> first = DateFromOleDate(settings.real1);
    const std::optional<QDate> last = DateFromOleDate(settings.real2);
    const std::optional<double> from = first ? OleDateFromDate(*first) : std::nullopt;
    const std::optional<double> to = last ? OleDateOfDayAfter(*last) : std::nullopt;
    return {from.value_or(settings.real1), to.value_or(settings.real2)};
}

} // namespace register_page_detail

QString RegisterSelectList(CDaoDatabase& db, const char* const* names, int count)
{
    const QStringList stored = db.GetFieldNames(RegisterTableName(g_registerOwner));
    QStringList columns;
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        for (const QString& field : stored) {
            if (field.compare(name, Qt::CaseInsensitive) == 0) {
                columns << CDaoDatabase::QuoteIdentifier(field);
                break;
            }
        }
    }
    return columns.isEmpty() ? QStringLiteral("NULL") : columns.join(QStringLiteral(", "));
}

QString RegisterUnavailableText()
{
    return QStringLiteral("Таблица реестра не доступна. Выберите другого владельца реестра или проверьте "
                          "правильность расположения файла реестра (меню \"Настройки\"-\"Пути к реестру и базе "
                          "данных\") ");
}

QString RegisterTableFontStyle(const CPun& section)
{
    using register_page_detail::Short;
    return QStringLiteral("font-family:") + StyleFontFace(section.text3) + QStringLiteral(";font-size:") +
           QString::asprintf("%d.0pt", Short(section.val0)) + QStringLiteral(";font-weight:") +
           (section.val2 != 0 ? QStringLiteral("700") : QStringLiteral("400")) + QStringLiteral(";font-style:") +
           (section.val1 != 0 ? QStringLiteral("italic") : QStringLiteral("normal"));
}

QString RegisterTableMarginStyle(const CPun& section)
{
    using register_page_detail::Short;
    const int left = CutToInt(double(Short(section.val5)) + section.real2, Short(section.val5));
    return QStringLiteral("margin-top:") + QString::asprintf("%d", Short(section.val4)) +
           QStringLiteral("px;margin-left:") + QString::asprintf("%d", left) + QStringLiteral("px;");
}

QString RegisterCellText(const QString& stored)
{
    if (stored == QLatin1String("&nbsp;"))
        return QString();
    // A double quote is written as a reference: the field language would
    // take the character itself out of the page.
    QString text = fieldtext::EscapePlainText(stored);
    text.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return text;
}

QString RegisterPageDate(const QVariant& value, bool trailingBlank)
{
    if (value.isNull() || !value.isValid())
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return QString();
    const std::optional<QDate> day = DateFromOleDate(number);
    if (!day)
        return QString();
    if (day->year() < 0)
        return QString::asprintf(trailingBlank ? " %02d.%02d.%02d " : " %02d.%02d.%02d", day->day(), day->month(),
                                 day->year() % 100);
    // Written digit by digit: a page writes two dates a row.
    const int parts[3] = {day->day(), day->month(), day->year() % 100};
    char text[11];
    int n = 0;
    text[n++] = ' ';
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text[n++] = '.';
        text[n++] = char('0' + parts[i] / 10);
        text[n++] = char('0' + parts[i] % 10);
    }
    if (trailingBlank)
        text[n++] = ' ';
    return QString::fromLatin1(text, n);
}

QString BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter)
{
    using namespace register_page_detail;

    EnsureRegisterTable();
    const int sectionIndex = doc.FindFirstGroupSection();
    if (sectionIndex < 0)
        return QString();
    const CPun& section = doc.body.bodyTree.sections[sectionIndex].header;
    QString table = L(kTableOpening) + L(kTableStyleOpening) + RegisterTableFontStyle(section) +
                    L(kTableStyleTail) + RegisterTableMarginStyle(section) + L(kTableTagClose);

    if (!RegisterFileExists())
        return QString();
    CDaoDatabase db;
    if (!OpenRegisterDb(db, true)) {
        // The page's text, then the file and the reason, as text.
        return RegisterOpenFailureText(RegisterUnavailableText(), db).toHtmlEscaped().replace(
            QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    doc.m_bRegisterDbReadOnly = db.CanUpdate() ? 0 : 1;
    EnsureRegisterReadingIndex(db);

    const CPun& settings = doc.body.settingsTree.header;
    // The columns the page reads, not the stored texts of the documents.
    QString sql = QStringLiteral("SELECT ") + RegisterSelectList(db, kPageFieldNames, kPageFieldCount) +
                  QStringLiteral(" FROM ") + QuotedRegisterTable() + QStringLiteral(" WHERE ");
    const int selection = Short(settings.val1);
    if (selection == 1)
        sql += QStringLiteral("CHOICE<>0 AND ");
    else if (selection == 2)
        sql += QStringLiteral("CHOICE=0 AND ");
    sql += QStringLiteral("DATE>=? AND DATE<?");
    QVariantList values = PeriodValues(settings);
    if (extractFilter != nullptr) {
        sql += QStringLiteral(" AND KontragentID=0 ") + extractFilter->sql;
        values += extractFilter->values;
    } else if (settings.val2 == 0) {
        sql += QStringLiteral(" AND KontragentID=0 ORDER BY DATE, NUMBER, NUMBERS");
    } else {
        sql += QStringLiteral(" ORDER BY DATE, NUMBER, NUMBERS, VTORDATE, VTORNUM");
    }

    // The records are read one at a time as their rows are written.
    CDaoRecordset rs(&db);
    const bool opened = rs.OpenForwardOnly(sql, values);
    if (!opened)
        ShowMessage(rs.LastError(), MsgButtons::Ok, MsgIcon::Warning);

    // The captions: the extract's from the register template beside it.
    const CRaz* page = doc.body.dialogTree.GetRaz(0);
    const std::optional<CBody> captionTemplate = ReadCaptionTemplate(doc);
    const CRaz* captions = captionTemplate ? captionTemplate->dialogTree.GetRaz(0) : page;
    table += A(kStyleSheet);
    table += HeaderRow(page, captions);

    const ShownColumns columns = ReadShownColumns(page);
    RegisterRowWriter rows(rs, columns, table);
    // The extract's number criterion is compared here, record by record, as
    // register numbers are compared; the count is of the rows shown.
    const bool byNumber = extractFilter != nullptr && !extractFilter->number.isEmpty();
    long shown = 0;
    while (opened && !rs.IsEOF()) {
        bool shows = true;
        if (byNumber) {
            QVariant stored;
            shows = rs.GetFieldValue(QString::fromLatin1(kPageFieldNames[FNumberS]), stored)
                    && RegisterQueryShowsNumber(*extractFilter, StoredText(stored));
        }
        if (shows) {
            rows.WriteRow();
            FlushTableRows(table);
            ++shown;
        }
        if (!rs.MoveNext())
            ShowMessage(rs.LastError(), MsgButtons::Ok, MsgIcon::Warning);
    }
    const long count = !opened ? 0 : byNumber ? shown : rs.GetRecordCount();
    table += QStringLiteral("<TR><TD COLSPAN=3>Всего документов: ");
    table += QString::asprintf("%ld", count);
    table += QLatin1StringView("</TD></TR></TABLE>");
    return table;
}
