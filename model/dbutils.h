#pragma once
// Small questions asked of an open database.
#include <QString>

class CDaoDatabase;

// Whether the open database has a table named by `name` without its trailing digits
// ("юрлицо2" asks for "юрлицо"), found without regard to case. False when there is
// no database, it is not open, or the database cannot answer.
bool DatabaseHasTable(CDaoDatabase* database, const QString& name);
