/*
 * Forwards register calls along a chain of links, and puts links into or takes them out of the
 * slot held by CTervikDoc. A call enters at the installed link; what that link does not override
 * goes through Base to the next one, and ends at a link's own empty register when nothing follows.
 * The links do not own each other.
 */
#include "document/registerchain.h"

// Looked up anew at each call, so a changed SetNext takes effect at once.
IRegisterServices& CChainedRegisterServices::Base() { return m_next ? *m_next : m_empty; }

QString CChainedRegisterServices::ArchivedText(CTervikDoc& doc, int recordId, int printForm)
{
    return Base().ArchivedText(doc, recordId, printForm);
}
bool CChainedRegisterServices::StoreArchivedText(CTervikDoc& doc, int recordId, const QString& text,
                                                 const QString& tableName)
{
    return Base().StoreArchivedText(doc, recordId, text, tableName);
}
bool CChainedRegisterServices::SaveArchivedTextIfModified(CTervikDoc& doc)
{
    return Base().SaveArchivedTextIfModified(doc);
}
int CChainedRegisterServices::NextRegisterNumber(CTervikDoc& doc) { return Base().NextRegisterNumber(doc); }
RegisterQuery CChainedRegisterServices::BuildRegisterQuery(CTervikDoc& doc) { return Base().BuildRegisterQuery(doc); }
void CChainedRegisterServices::RefreshControlDates(CTervikDoc& doc, const QDateTime& day)
{
    Base().RefreshControlDates(doc, day);
}
QString CChainedRegisterServices::BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter)
{
    return Base().BuildRegisterTable(doc, extractFilter);
}
QString CChainedRegisterServices::BuildControlList(const CTervikDoc& doc) { return Base().BuildControlList(doc); }
QString CChainedRegisterServices::CountRecordsInPeriod(const CTervikDoc& doc)
{
    return Base().CountRecordsInPeriod(doc);
}
QString CChainedRegisterServices::FormatPeriodRussian(const CTervikDoc& doc)
{
    return Base().FormatPeriodRussian(doc);
}
QString CChainedRegisterServices::FormatPeriodEnglish(const CTervikDoc& doc)
{
    return Base().FormatPeriodEnglish(doc);
}
QString CChainedRegisterServices::BuildBinderTable(const CTervikDoc& doc) { return Base().BuildBinderTable(doc); }

void InstallInFront(CChainedRegisterServices& services)
{
    IRegisterServices* previous = CTervikDoc::SetRegisterServices(&services);
    // The link was already in front: setting it as its own next would make Base call itself
    // without end.
    if (previous == &services)
        return;
    services.SetNext(previous);
}

void RemoveFromFront(CChainedRegisterServices& services)
{
    // The slot is read by swapping in null, so both branches below must fill it again.
    IRegisterServices* current = CTervikDoc::SetRegisterServices(nullptr);
    if (current == &services)
        CTervikDoc::SetRegisterServices(services.Next());
    else
        CTervikDoc::SetRegisterServices(current);
    // From here on the link passes its questions to its own empty register.
    services.SetNext(nullptr);
}
