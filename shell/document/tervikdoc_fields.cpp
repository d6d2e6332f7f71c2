// The document's services to the field language: handlers that the page
// composer, the register and program B's binders install (see tervikdoc.h).
#include "shell/document/tervikdoc.h"

#include <utility>

namespace {

CTervikDoc::FieldServices& Services()
{
    // One set for the whole program, shared by all documents; its handlers are empty until
    // SetFieldServices fills them.
    static CTervikDoc::FieldServices services;
    return services;
}

// A handler that is not installed gives an empty string, so a field without its service comes out
// blank instead of failing.
template <typename Handler, typename... Args> QString Call(const Handler& handler, Args&&... args)
{
    return handler ? handler(std::forward<Args>(args)...) : QString();
}

} // namespace

CTervikDoc::FieldServices CTervikDoc::SetFieldServices(FieldServices services)
{
    // Replaces the whole set and returns the former one, which a caller can pass back later to
    // restore it. Handlers left empty in the new set are not kept from the old.
    return std::exchange(Services(), std::move(services));
}

QString CTervikDoc::FormatClauseNumber(int style) const
{
    // Style 0 means no number and is answered here, without asking the handler.
    if (style == 0)
        return QString();
    return Call(Services().formatClauseNumber, *this, style);
}

QString CTervikDoc::BuildRegisterTable() const { return Call(Services().buildRegisterTable, *this); }
QString CTervikDoc::BuildControlList() const { return Call(Services().buildControlList, *this); }
QString CTervikDoc::CountRecordsInPeriod() const { return Call(Services().countRecordsInPeriod, *this); }
QString CTervikDoc::FormatPeriodRussian() const { return Call(Services().formatPeriodRussian, *this); }
QString CTervikDoc::FormatPeriodEnglish() const { return Call(Services().formatPeriodEnglish, *this); }
QString CTervikDoc::BuildBinderTable() const { return Call(Services().buildBinderTable, *this); }
