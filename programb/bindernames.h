#pragma once
// A binder's name names two things: its table in "archives.mdb" and its
// template "<name>.adf" in the binders folder. Every name that reaches a query
// or a path passes this check first, so a name can neither leave the binders
// folder nor change what a query does.
#include <QString>

// True when the name can be a binder: a valid table name of the database
// (CDaoDatabase::IsValidName) without a path separator.
bool IsValidBinderName(const QString& name);
// The binder's table quoted as an identifier for a query text; empty when the
// name is not valid.
QString QuotedBinderTable(const QString& name);
// The binder's template in the current binders folder; empty when the name is
// not valid.
QString BinderTemplatePath(const QString& name);
