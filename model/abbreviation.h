#pragma once
#include <QString>

// The full form of a legal-form abbreviation from the "abbr" table of the service
// database ("ООО" → its full name); the word itself when the table does not know it
// or the database cannot be opened (the failure is reported).
QString LookUpAbbreviation(const QString& word);
