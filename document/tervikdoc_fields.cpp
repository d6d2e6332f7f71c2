// What the field language asks of the register and program B's binders: the
// document passes the question to the installed register services.
#include "document/tervikdoc.h"

// ---- the empty register's answers ---------------------------------------------------

QString IRegisterServices::BuildRegisterTable(const CTervikDoc&, const RegisterQuery*) { return QString(); }
QString IRegisterServices::BuildControlList(const CTervikDoc&) { return QString(); }
QString IRegisterServices::CountRecordsInPeriod(const CTervikDoc&) { return QString(); }
QString IRegisterServices::FormatPeriodRussian(const CTervikDoc&) { return QString(); }
QString IRegisterServices::FormatPeriodEnglish(const CTervikDoc&) { return QString(); }
QString IRegisterServices::BuildBinderTable(const CTervikDoc&) { return QString(); }

// ---- the document's questions ---------------------------------------------------------

QString CTervikDoc::BuildRegisterTable(const RegisterQuery* extractFilter) const
{
    return RegisterServices().BuildRegisterTable(*this, extractFilter);
}
QString CTervikDoc::BuildControlList() const { return RegisterServices().BuildControlList(*this); }
QString CTervikDoc::CountRecordsInPeriod() const { return RegisterServices().CountRecordsInPeriod(*this); }
QString CTervikDoc::FormatPeriodRussian() const { return RegisterServices().FormatPeriodRussian(*this); }
QString CTervikDoc::FormatPeriodEnglish() const { return RegisterServices().FormatPeriodEnglish(*this); }
QString CTervikDoc::BuildBinderTable() const { return RegisterServices().BuildBinderTable(*this); }
