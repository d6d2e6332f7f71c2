#pragma once
// Program B's register services: what its documents ask of the binders in
// the binder database ("archives.mdb" of the binders folder,
// g_dataFolders.GetRegisterDbPath()): the binder page's table, the next
// number of a binder, the archived texts kept in the binders' Body fields,
// the record count and the words of a document's period. Every other
// question goes to the services installed before.
//
// A document's binder: for a binder page (kind 2 or 4) its title, for any
// other document the binder its template is linked to (text 1 of the
// settings root header); leading blanks dropped. Names pass
// IsValidBinderName before they reach a query; values are bound.
#include <QDate>
#include <QString>
#include <optional>

#include "register/archivedtext.h"
#include "document/registerchain.h"

class CBinderServices : public CChainedRegisterServices {
public:
    using CChainedRegisterServices::CChainedRegisterServices;

    // The record (BookID) of the document's binder table (a new archived text
    // takes g_pendingArchiveTable and keeps it): its Body
    // with the typographic double quotes made plain, wrapped for the page;
    // the title becomes the table's name, ": " and f1 without "&nbsp;".
    // Empty without a binder database; "Нет доступа к архивному документу."
    // when it does not open; "Текст не найден" for a missing record or table
    // (a failing query is shown first).
    QString ArchivedText(CTervikDoc& doc, int recordId, int printForm) override;
    // Writes the text (else the first view's body) into Body of the record
    // of the binder table `tableName` (else the document's), cut to its
    // DIV blocks, behind the document's page style rule and CR LF.
    bool StoreArchivedText(CTervikDoc& doc, int recordId, const QString& text, const QString& tableName) override;
    // Asks "Текст был изменен. Внести изменения в архивный документ?"; false
    // for Cancel, and when a write that was asked for failed.
    bool SaveArchivedTextIfModified(CTervikDoc& doc) override;
    // The Number of the last record of the document's binder plus 1: 1
    // without a binder database or with a missing or empty table; 0 (keep
    // what the document holds) when the document names no binder.
    int NextRegisterNumber(CTervikDoc& doc) override;
    QString BuildBinderTable(const CTervikDoc& doc) override;
    // The records of the document's binder dated on a day of the period, as
    // decimal text; empty without a binder database; "0" when the table is
    // missing or the query fails.
    QString CountRecordsInPeriod(const CTervikDoc& doc) override;
    QString FormatPeriodRussian(const CTervikDoc& doc) override;
    QString FormatPeriodEnglish(const CTervikDoc& doc) override;

    // StoreArchivedText with its outcome.
    ArchivedStore StoreArchivedTextOf(CTervikDoc& doc, int recordId, const QString& text, const QString& tableName);
};

// Installs program B's binder services in front of the services installed
// now (kept for everything else). Installing twice changes nothing.
void InstallBinderServices();
// Takes them out again, putting back what they stood in front of.
void RemoveBinderServices();

// The binder that a document's numbers and counts come from (see above).
QString DocumentBinderName(const CTervikDoc& doc);

// The number text offered for the next document of a binder whose last
// record (by Number) has the Number `lastNumber` and the NumberS
// `lastNumberText`: lastNumber + 1, with one "0" in front for every "0" that
// begins lastNumberText, its last character not counted ("007" with 7 gives
// "008", "0099" with 99 gives "00100").
QString NextNumberText(int lastNumber, const QString& lastNumberText);
// The same for a binder of the binder database: "1" for a missing or empty
// table; empty when there is no binder database or the name cannot be a
// binder (the number is then left as it was).
QString NextBinderNumberText(const QString& binderName);

// A date typed into a date field: "г." (not after a letter, so "авг."
// stays) and "года" removed, "евраля" made
// "евраль", English weekday names with the commas and blanks around them
// removed, and the rest read by the Russian date reader; nothing when it
// does not read as a date.
std::optional<QDate> ReadDateFieldText(const QString& text);
