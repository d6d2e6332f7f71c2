/*
 * Reads and rewrites the stored HTML of one register record, and cuts an edited page down to the
 * part that is kept. Reading and writing share one query, so both address the same BookID in the
 * current owner's table. Each opens its own database connection and returns a status, which tells
 * the caller whether the text was really read or stored.
 */
#include "register/archivedtext.h"

#include <QRegularExpression>

#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/recordset.h"
#include "register/registertable.h"

namespace {

// The query of one record of the current owner's table; the id is bound.
QString ArchivedRecordQuery()
{
    return QStringLiteral("SELECT * FROM ") + QuotedRegisterTable() + QStringLiteral(" WHERE BookID=? ORDER BY BookID");
}

void ReportArchivedTextError(const QString& text)
{
    ShowMessage(text.isEmpty() ? QStringLiteral("Ошибка доступа к архиву") : text, MsgButtons::Ok,
                MsgIcon::Warning);
}

} // namespace

QString NoArchiveAccessText() { return QStringLiteral("Нет доступа к архивному документу."); }

QString ArchivedTextNotFoundText() { return QStringLiteral("Текст не найден"); }

QString ArchivedTextTitle(const QString& kontragent)
{
    QString name = kontragent;
    name.remove(QStringLiteral("&nbsp;"));
    return QStringLiteral("Реестр: ") + name;
}

QString CutArchivedBody(const QString& bodyHtml)
{
    // An opening tag is "<div" followed by its attributes or its end; a
    // closing one "</div", blanks allowed before ">". The browser writes tags
    // in lower case, older texts in capitals.
    static const QRegularExpression opening(QStringLiteral("<div(?=[\\s>/])"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closing(QStringLiteral("</div\\s*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch first = opening.match(bodyHtml);
    if (!first.hasMatch())
        return bodyHtml;
    // The lookahead is not part of the match, so attributes survive: "x<div id=a>b</div>y" becomes
    // "<DIV id=a>b</div>y" here, and the cut below leaves "<DIV id=a>b</div>".
    QString text = QStringLiteral("<DIV") + bodyHtml.mid(first.capturedEnd());
    qsizetype end = -1;
    // Searching the shortened text ignores closing tags before the first opening one and gives
    // offsets that truncate can use directly.
    QRegularExpressionMatchIterator it = closing.globalMatch(text);
    while (it.hasNext())
        end = it.next().capturedEnd();
    if (end >= 0)
        text.truncate(end);
    return text;
}

ArchivedRecord ReadArchivedRecord(int recordId)
{
    ArchivedRecord record;
    if (!RegisterFileExists())
        return record;
    EnsureRegisterTable();
    CDaoDatabase db;
    if (!OpenRegisterDb(db, true)) {
        // Nothing is shown here, unlike the query failure below; the status alone tells the
        // caller.
        record.status = ArchivedRecord::NoAccess;
        return record;
    }
    CDaoRecordset rs(&db);
    if (!rs.Open(ArchivedRecordQuery(), {recordId})) {
        ReportArchivedTextError(rs.LastError());
        record.status = ArchivedRecord::QueryFailed;
        return record;
    }
    if (rs.GetRecordCount() == 0 || !rs.MoveFirst()) {
        record.status = ArchivedRecord::NotFound;
        return record;
    }
    record.body = rs.GetFieldText(QStringLiteral("Body"));
    // Read by position, counted from 0, so this depends on the column order that SELECT * returns.
    record.kontragent = rs.GetFieldText(5);
    record.status = ArchivedRecord::Found;
    return record;
}

ArchivedStore WriteArchivedBody(int recordId, const QString& text)
{
    if (!RegisterFileExists())
        return ArchivedStore::NoFile;
    // No read-only retry: a text that is to be written needs a writable file.
    CDaoDatabase db;
    if (!OpenRegisterDb(db, false)) {
        ReportArchivedTextError(db.LastError());
        return ArchivedStore::Failed;
    }
    CDaoRecordset rs(&db);
    if (!rs.Open(ArchivedRecordQuery(), {recordId})) {
        ReportArchivedTextError(rs.LastError());
        return ArchivedStore::Failed;
    }
    if (rs.GetRecordCount() == 0 || !rs.MoveFirst())
        return ArchivedStore::NotFound;
    // The chain stops at the first failing step, so Update never runs unless Body was set;
    // CancelUpdate then drops the pending edit.
    if (!rs.Edit() || !rs.SetFieldValue(QStringLiteral("Body"), text) || !rs.Update()) {
        ReportArchivedTextError(rs.LastError());
        rs.CancelUpdate();
        return ArchivedStore::Failed;
    }
    return ArchivedStore::Stored;
}
