#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// The full form of a legal-form abbreviation from the "abbr" table of the service
// database ("ООО" → its full name); the word itself when the table does not know it
// or the database cannot be opened. The word is compared without regard to case.
QString LookUpAbbreviation(const QString& word);

// A legal form at the start of an organisation's name, written short or in full
// and in any letter case («ИП Зуева К. А.», «индивидуальный предприниматель Зуева
// К. А.», «ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ «Вега»»): how many characters
// of the text it takes (0 when no form of the "abbr" table starts the text), and
// the abbreviation and full name the table stores. A form is whole words: a blank,
// a quote or the end follows it; ё and е are one letter; the longest form wins.
struct LegalFormMatch {
    qsizetype length = 0;
    QString abbreviation;
    QString fullName;
};
LegalFormMatch FindLegalFormInFront(const QString& text);
// The same over the rows given (abbreviation, full name), for a caller that has them.
LegalFormMatch FindLegalFormInFront(const QString& text, const QList<QPair<QString, QString>>& forms);

// Where the service database ("serv.mdb") lies: the data folders install a provider
// that gives its path. Without one (or with an empty path) the look-up reports
// "Can't open of the database" and gives the word back.
void SetServiceDatabasePathProvider(std::function<QString()> provider);
