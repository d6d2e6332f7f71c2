#include "model/abbreviation.h"

// Placeholder until the database layer stands.
QString LookUpAbbreviation(const QString& word) { return word; }
