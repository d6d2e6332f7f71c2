#pragma once
#include <QString>
#include <functional>

// The full form of a legal-form abbreviation from the "abbr" table of the service
// database ("ООО" → its full name); the word itself when the table does not know it
// or the database cannot be opened. The word is compared without regard to case.
QString LookUpAbbreviation(const QString& word);

// Where the service database ("serv.mdb") lies: the data folders install a provider
// that gives its path. Without one (or with an empty path) the look-up reports
// "Can't open of the database" and gives the word back.
void SetServiceDatabasePathProvider(std::function<QString()> provider);
