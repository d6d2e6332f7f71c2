/*
 * Answers the documents' register calls, mostly by handing them to the register's free functions,
 * with the period taken from the document's settings header. Archived texts take more work: a
 * record is read into the document's edit buffer, and the edited text goes back through one
 * storing method, whether the save was asked for directly or follows the question about changes.
 * One service object is put in front of the services already installed and taken out again.
 */
#include "register/registerservices.h"

#include "platform/notifier.h"
#include "platform/questiontext.h"
#include "platform/oledate.h"
#include "register/archivedtext.h"
#include "register/controljournal.h"
#include "register/controlschedule.h"
#include "register/dbreg.h"
#include "register/registerfilter.h"
#include "register/registerpage.h"
#include "register/registerperiod.h"
#include "register/registertable.h"

namespace {

// One object for the whole program, made on first use, so that installing and removing speak of
// the same link in the chain.
CRegisterFieldServices& Own()
{
    static CRegisterFieldServices services;
    return services;
}

// The document's period: the start and end dates of its page settings.
QDate PeriodStart(const CTervikDoc& doc)
{
    // A number that gives no date becomes an invalid QDate, which the period formatters answer
    // with empty text.
    return DateFromOleDate(doc.body.settingsTree.header.real1).value_or(QDate());
}

QDate PeriodEnd(const CTervikDoc& doc)
{
    return DateFromOleDate(doc.body.settingsTree.header.real2).value_or(QDate());
}

} // namespace

// Only a found record changes the document: its edit buffer and title are set and the prepared
// text is returned. With the other outcomes the document stays as it was, and the result is empty
// or a message to show in place of the text.
QString CRegisterFieldServices::ArchivedText(CTervikDoc& doc, int recordId, int printForm)
{
    const ArchivedRecord record = ReadArchivedRecord(recordId);
    switch (record.status) {
    case ArchivedRecord::NoFile: return QString();
    case ArchivedRecord::NoAccess: return NoArchiveAccessText();
    case ArchivedRecord::QueryFailed:
    case ArchivedRecord::NotFound: return ArchivedTextNotFoundText();
    case ArchivedRecord::Found: break;
    }
    // The text goes into the edit buffer, prepared for the page.
    QString& edited = doc.body.bodyTree.header.text4;
    edited = record.body;
    edited = doc.WrapTextForEditing(edited, printForm);
    doc.SetTitle(ArchivedTextTitle(record.kontragent));
    return edited;
}

// Narrows the outcome to yes or no: a missing file, an empty text and a failed write all give
// false. StoreArchivedTextOf tells them apart.
bool CRegisterFieldServices::StoreArchivedText(CTervikDoc& doc, int recordId, const QString& text,
                                               const QString& tableName)
{
    return StoreArchivedTextOf(doc, recordId, text) == ArchivedStore::Stored;
}

ArchivedStore CRegisterFieldServices::StoreArchivedTextOf(CTervikDoc& doc, int recordId, const QString& text)
{
    if (!RegisterFileExists())
        return ArchivedStore::NoFile;
    // The text given, else the body of the page the first view shows. No
    // page is no text: an empty body is never written over a stored one.
    QString body = text;
    if (body.isEmpty()) {
        const IDocumentView* view = doc.GetFirstView();
        body = view != nullptr ? view->GetBodyHtml() : QString();
    }
    if (body.isEmpty())
        return ArchivedStore::NoText;
    // The body is cut first and the style rule joined on afterwards, so the rule is not part of
    // what CutArchivedBody cuts.
    return WriteArchivedBody(recordId, doc.FormatHeaderFooterStyle() + QStringLiteral("\r\n") + CutArchivedBody(body));
}

// True lets the action that asked go on, which includes the answer No, where the changes stay
// unsaved. The empty text passed on below makes StoreArchivedTextOf take the body from the first
// view.
bool CRegisterFieldServices::SaveArchivedTextIfModified(CTervikDoc& doc)
{
    if (!doc.IsModified())
        return true;
    const MsgReply reply =
        ShowMessage(QuestionAboutDocument(doc.GetTitle(),
                                          QStringLiteral("Текст был изменен. Внести изменения в архивный документ?")),
                    MsgButtons::YesNoCancel, MsgIcon::Question);
    if (reply == MsgReply::Cancel)
        return false;
    if (reply != MsgReply::Yes)
        return true;
    // A write that failed has been reported; the action in progress stops,
    // so that the edited text is not lost with it.
    return StoreArchivedTextOf(doc, doc.m_nArchivedId, QString()) != ArchivedStore::Failed;
}

int CRegisterFieldServices::NextRegisterNumber(CTervikDoc& doc) { return NextFreeRegisterNumber(); }

// The leading :: picks the free function. Inside the class the plain name finds this method, which
// would then call itself without end.
RegisterQuery CRegisterFieldServices::BuildRegisterQuery(CTervikDoc& doc) { return ::BuildRegisterQuery(doc); }
void CRegisterFieldServices::RefreshControlDates(CTervikDoc& doc, const QDateTime& day)
{
    ::RefreshControlDates(day.date());
}
QString CRegisterFieldServices::BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter)
{
    return ::BuildRegisterTable(doc, extractFilter);
}
QString CRegisterFieldServices::BuildControlList(const CTervikDoc& doc) { return ::BuildControlList(doc); }

QString CRegisterFieldServices::CountRecordsInPeriod(const CTervikDoc& doc)
{
    return ::CountRecordsInPeriod(PeriodStart(doc), PeriodEnd(doc));
}
QString CRegisterFieldServices::FormatPeriodRussian(const CTervikDoc& doc)
{
    return ::FormatPeriodRussian(PeriodStart(doc), PeriodEnd(doc));
}
QString CRegisterFieldServices::FormatPeriodEnglish(const CTervikDoc& doc)
{
    return ::FormatPeriodEnglish(PeriodStart(doc), PeriodEnd(doc));
}

void InstallRegisterFieldServices() { InstallInFront(Own()); }

void RemoveRegisterFieldServices() { RemoveFromFront(Own()); }
