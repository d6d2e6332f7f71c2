/*
 * Answers documents' questions about binders by going to the binder database anew on each call, so
 * no connection or result is kept between calls. Small helpers first settle which file, table and
 * period a document means; the archived text methods then read or write one record, while
 * numbering and counting go through CDbReg. One service object, created on first use, is what gets
 * installed into and removed from the chain. The free functions at the end work out binder names,
 * number texts and typed dates, and the binder period dialog reads its fields with the last of
 * them.
 */
#include "programb/binderservices.h"

#include <QChar>
#include <QRegularExpression>
#include <QVariant>
#include <memory>

#include "model/datafolders.h"
#include "model/datetext.h"
#include "model/templateroot.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/questiontext.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "platform/russiandate.h"
#include "programb/binderpage.h"
#include "programb/bindernames.h"
#include "register/dbreg.h"
#include "register/registerperiod.h"
#include "document/appstate.h"
#include "document/documentview.h"

namespace binder_services_detail {

CBinderServices& Own()
{
    // Installing and removing must name the same object, so both get this one, which lives until
    // the program ends.
    static CBinderServices services;
    return services;
}

QString BinderDbPath() { return g_dataFolders.GetRegisterDbPath(); }

bool BinderDbExists()
{
    const QString path = BinderDbPath();
    return !path.isEmpty() && CDataFolders::FileExists(path);
}

QString TrimLeftText(const QString& text)
{
    qsizetype i = 0;
    // A text of blanks alone runs to its end and gives an empty name. Trailing blanks stay and
    // remain part of the name.
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

QDate PeriodStartOf(const CTervikDoc& doc)
{
    // A number that is no date becomes an invalid QDate, so callers must be ready for one.
    return DateFromOleDate(doc.body.settingsTree.header.real1).value_or(QDate());
}

QDate PeriodEndOf(const CTervikDoc& doc)
{
    return DateFromOleDate(doc.body.settingsTree.header.real2).value_or(QDate());
}

// The binder table of an archived text: the one named, else the document's
// own, else the one kept beside the pending record id.
QString ArchiveTableOf(const CTervikDoc& doc, const QString& tableName)
{
    if (!tableName.isEmpty())
        return tableName;
    return doc.m_strArchivedTable.isEmpty() ? g_pendingArchiveTable : doc.m_strArchivedTable;
}

} // namespace binder_services_detail

using namespace binder_services_detail;

QString CBinderServices::ArchivedText(CTervikDoc& doc, int recordId, int printForm)
{
    if (!BinderDbExists())
        return QString();
    const QString tableName = ArchiveTableOf(doc, QString());
    CDaoDatabase db;
    if (!db.Open(BinderDbPath()))
        return NoArchiveAccessText();
    // A table name cannot be bound like a value, so it is checked and quoted before it joins the
    // SQL. A refused name leaves the text empty and ends here without a query.
    const QString table = IsValidBinderName(tableName) ? db.QuotedTable(tableName) : QString();
    if (table.isEmpty())
        return ArchivedTextNotFoundText();
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE BookID=? ORDER BY BookID"),
                 {recordId})) {
        ShowMessage(rs.LastError(), MsgButtons::Ok, MsgIcon::Warning);
        return ArchivedTextNotFoundText();
    }
    if (rs.IsEOF())
        return ArchivedTextNotFoundText();
    // With SELECT * the fields are taken by position: 4 is the text and 5 goes into the title.
    // Changing the column order of a binder table would break this.
    QString body = rs.GetFieldText(4);
    body.replace(QChar(0x201C), QLatin1Char('"'));
    body.replace(QChar(0x201D), QLatin1Char('"'));
    QString firstField = rs.GetFieldText(5);
    firstField.remove(QStringLiteral("&nbsp;"));
    rs.Close();
    db.Close();

    // This is a reference into the document, so the assignments below replace its text directly.
    // Every failing return stands above, which leaves the document's text and title untouched when
    // nothing could be read.
    QString& edited = doc.body.bodyTree.header.text4;
    edited = body;
    edited = doc.WrapTextForEditing(edited, printForm);
    doc.SetTitle(tableName + QStringLiteral(": ") + firstField);
    return edited;
}

bool CBinderServices::StoreArchivedText(CTervikDoc& doc, int recordId, const QString& text, const QString& tableName)
{
    // All outcomes other than Stored become false here; a caller that must tell a failed write
    // from a missing record uses StoreArchivedTextOf.
    return StoreArchivedTextOf(doc, recordId, text, tableName) == ArchivedStore::Stored;
}

ArchivedStore CBinderServices::StoreArchivedTextOf(CTervikDoc& doc, int recordId, const QString& text,
                                                   const QString& tableName)
{
    if (!BinderDbExists())
        return ArchivedStore::NoFile;
    // The text given, else the body of the page the first view shows; no
    // page is no text, and an empty body never replaces a stored one.
    QString body = text;
    if (body.isEmpty()) {
        const IDocumentView* view = doc.GetFirstView();
        body = view != nullptr ? view->GetBodyHtml() : QString();
    }
    if (body.isEmpty())
        return ArchivedStore::NoText;

    const QString name = ArchiveTableOf(doc, tableName);
    CDaoDatabase db;
    if (!db.Open(BinderDbPath())) {
        ShowMessage(db.LastError(), MsgButtons::Ok, MsgIcon::Warning);
        return ArchivedStore::Failed;
    }
    const QString table = IsValidBinderName(name) ? db.QuotedTable(name) : QString();
    if (table.isEmpty())
        return ArchivedStore::NotFound;
    const QString stored = doc.FormatHeaderFooterStyle() + QStringLiteral("\r\n") + CutArchivedBody(body);
    if (!db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Body=? WHERE BookID=?"),
                    {stored, recordId})) {
        ShowMessage(db.LastError(), MsgButtons::Ok, MsgIcon::Warning);
        return ArchivedStore::Failed;
    }
    // An UPDATE that matches no BookID succeeds with 0 rows, so the row count is what tells a
    // missing record from a stored one.
    return db.RowsAffected() > 0 ? ArchivedStore::Stored : ArchivedStore::NotFound;
}

// True means the action in progress may go on, not that something was saved. The empty text and
// table name passed to the store make it take the first view's page and the document's own table.
bool CBinderServices::SaveArchivedTextIfModified(CTervikDoc& doc)
{
    if (!doc.IsModified())
        return true;
    const MsgReply reply =
        ShowMessage(QuestionAboutDocument(doc.GetTitle(),
                                          QStringLiteral("Текст был изменен. Внести изменения в архивный документ?")),
                    MsgButtons::YesNoCancel, MsgIcon::Question);
    if (reply == MsgReply::Cancel)
        return false;
    // The answer No lets the action go on with the change left unstored.
    if (reply != MsgReply::Yes)
        return true;
    // A write that failed has been reported; the action in progress stops so
    // that the edited text is not lost with it.
    return StoreArchivedTextOf(doc, doc.m_nArchivedId, QString(), QString()) != ArchivedStore::Failed;
}

int CBinderServices::NextRegisterNumber(CTervikDoc& doc)
{
    const QString name = DocumentBinderName(doc);
    if (!IsValidBinderName(name))
        return 0;
    if (!BinderDbExists())
        return 1;
    const CDbReg last(CDbRegBinder{BinderDbPath(), name}, QStringLiteral("Number"), kDbRegLastNumber);
    return last.m_value + 1;
}

QString CBinderServices::BuildBinderTable(const CTervikDoc& doc)
{
    // Without a database the table section and the name are still checked.
    std::unique_ptr<CDaoDatabase> db;
    if (BinderDbExists()) {
        db = std::make_unique<CDaoDatabase>();
        // A failed open drops the object, so the page builder gets null, just as when there is no
        // file.
        if (!db->Open(BinderDbPath(), false, true))
            db.reset();
    }
    // The leading :: picks the free function; the member of the same name would otherwise hide it.
    return ::BuildBinderTable(doc, db.get());
}

QString CBinderServices::CountRecordsInPeriod(const CTervikDoc& doc)
{
    if (!BinderDbExists())
        return QString();
    const QString zero = QStringLiteral("0");
    const QString name = DocumentBinderName(doc);
    const QDate start = PeriodStartOf(doc);
    const QDate end = PeriodEndOf(doc);
    const std::optional<double> from = OleDateFromDate(start);
    // The last day counts whole, whatever time of day a record carries.
    const std::optional<double> to = end.isValid() ? OleDateOfDayAfter(end) : std::nullopt;
    if (!IsValidBinderName(name) || !from || !to)
        return zero;
    // The range is half open: for a period of 1 to 31 March the upper bound is 1 April, so a
    // record of 31 March 18:00 counts and one of 1 April 00:00 does not. The two values fill the
    // question marks in order.
    const CDbReg count(CDbRegBinder{BinderDbPath(), name}, QStringLiteral("Number"), kDbRegCount,
                       QStringLiteral("WHERE Date>=? AND Date<?"), {*from, *to});
    return QString::asprintf("%d", count.m_value);
}

QString CBinderServices::FormatPeriodRussian(const CTervikDoc& doc)
{
    return ::FormatPeriodRussian(PeriodStartOf(doc), PeriodEndOf(doc));
}

QString CBinderServices::FormatPeriodEnglish(const CTervikDoc& doc)
{
    return ::FormatPeriodEnglish(PeriodStartOf(doc), PeriodEndOf(doc));
}

void InstallBinderServices() { InstallInFront(Own()); }

void RemoveBinderServices() { RemoveFromFront(Own()); }

QString DocumentBinderName(const CTervikDoc& doc)
{
    if (doc.documentKind == DocKindRegister || doc.documentKind == DocKindExtract)
        return TrimLeftText(doc.GetTitle());
    return TrimLeftText(LinkedBinder(doc.body));
}

QString NextNumberText(int lastNumber, const QString& lastNumberText)
{
    QString zeros;
    // Stopping before the last character keeps a lone zero from being doubled: "0" with 0 gives
    // "1", and "000" with 0 gives "001". An empty text adds no zeros.
    for (qsizetype i = 0; i + 1 < lastNumberText.size() && lastNumberText.at(i) == QLatin1Char('0'); ++i)
        zeros += QLatin1Char('0');
    // Widened before adding, so 2147483647 gives 2147483648 instead of overflowing int.
    return zeros + QString::number(qint64(lastNumber) + 1);
}

QString NextBinderNumberText(const QString& binderName)
{
    if (!IsValidBinderName(binderName) || !BinderDbExists())
        return QString();
    const CDbReg last(CDbRegBinder{BinderDbPath(), binderName}, QStringLiteral("Number"), kDbRegLastNumber);
    return NextNumberText(last.m_value, last.m_lastNumberText);
}

std::optional<QDate> ReadDateFieldText(const QString& text)
{
    // "г." is the year word, not the end of a shortened month ("авг.").
    static const QRegularExpression yearWord(QStringLiteral("(?<!\\p{L})г\\."));
    QString cleaned = text;
    // In "5 авг. 2024 г." only the last "г." goes, since the first follows a letter; "2024г."
    // loses it too, as a digit is no letter.
    cleaned.remove(yearWord);
    cleaned.remove(QStringLiteral("года"));
    // Leaving out the first letter lets one replacement serve both "февраля" and "Февраля".
    cleaned.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    cleaned = RemoveEnglishWeekday(cleaned);
    return ReadRussianDate(cleaned);
}
