#include "register/registerservices.h"

#include "platform/oledate.h"
#include "register/registerperiod.h"

namespace {

CRegisterFieldServices& Own()
{
    static CRegisterFieldServices services;
    return services;
}

// The document's period: the start and end dates of its page settings.
QDate PeriodStart(const CTervikDoc& doc)
{
    return DateFromOleDate(doc.body.settingsTree.header.real1).value_or(QDate());
}

QDate PeriodEnd(const CTervikDoc& doc)
{
    return DateFromOleDate(doc.body.settingsTree.header.real2).value_or(QDate());
}

} // namespace

IRegisterServices& CRegisterFieldServices::Base() { return m_next ? *m_next : m_empty; }

QString CRegisterFieldServices::ArchivedText(CTervikDoc& doc, int recordId, int printForm)
{
    return Base().ArchivedText(doc, recordId, printForm);
}
bool CRegisterFieldServices::StoreArchivedText(CTervikDoc& doc, int recordId, const QString& text,
                                               const QString& tableName)
{
    return Base().StoreArchivedText(doc, recordId, text, tableName);
}
bool CRegisterFieldServices::SaveArchivedTextIfModified(CTervikDoc& doc) { return Base().SaveArchivedTextIfModified(doc); }
int CRegisterFieldServices::NextRegisterNumber(CTervikDoc& doc) { return Base().NextRegisterNumber(doc); }
QString CRegisterFieldServices::BuildRegisterQuery(CTervikDoc& doc) { return Base().BuildRegisterQuery(doc); }
void CRegisterFieldServices::RefreshControlDates(CTervikDoc& doc, const QDateTime& day)
{
    Base().RefreshControlDates(doc, day);
}
QString CRegisterFieldServices::BuildRegisterTable(const CTervikDoc& doc) { return Base().BuildRegisterTable(doc); }
QString CRegisterFieldServices::BuildControlList(const CTervikDoc& doc) { return Base().BuildControlList(doc); }
QString CRegisterFieldServices::BuildBinderTable(const CTervikDoc& doc) { return Base().BuildBinderTable(doc); }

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

void InstallRegisterFieldServices()
{
    IRegisterServices* previous = CTervikDoc::SetRegisterServices(&Own());
    if (previous == &Own())
        return;
    Own().SetNext(previous);
}

void RemoveRegisterFieldServices()
{
    IRegisterServices* current = CTervikDoc::SetRegisterServices(nullptr);
    if (current == &Own())
        CTervikDoc::SetRegisterServices(Own().Next());
    else
        CTervikDoc::SetRegisterServices(current);
    Own().SetNext(nullptr);
}
