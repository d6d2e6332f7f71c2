#pragma once
// Archived texts: the HTML text of a registered document kept in the Body of
// its register record, read back for display and written back after it was
// edited. The document side (edit buffer, title, wrapping for the edit page)
// is in registerservices.cpp; what is here works on texts and on the register
// file only.
#include <QString>

// The page texts shown instead of an archived text that cannot be read.
QString NoArchiveAccessText(); // "Нет доступа к архивному документу."
QString ArchivedTextNotFoundText(); // "Текст не найден"

// The title of an archived text's window: "Реестр: " and the counterparty
// with every "&nbsp;" taken out (not replaced by a blank).
QString ArchivedTextTitle(const QString& kontragent);

// The part of an edited page's body that the register keeps: from the first
// opening DIV tag through the last closing DIV tag (tags in any case; the
// first opening tag's name is written "<DIV", as the edit page looks for it).
// A DIV that is never closed keeps everything from it on; a body without a
// DIV stays whole.
QString CutArchivedBody(const QString& bodyHtml);

// One record's stored text, read from the current owner's table.
struct ArchivedRecord {
    enum Status {
        NoFile,      // no register file
        NoAccess,    // the file opens neither read-write nor read-only
        QueryFailed, // the query failed (reported with the database's text)
        NotFound,    // no record with that BookID
        Found,
    };
    Status status = NoFile;
    QString body;       // Body
    QString kontragent; // Kontragent (field 5)
};
// Ensures the owner's table, then reads the record (read-write, else
// exclusive and read-only).
ArchivedRecord ReadArchivedRecord(int recordId);

// Writing a record's Body.
enum class ArchivedStore {
    Stored,
    NoFile,   // no register file: nothing stored, nothing said
    NotFound, // no record with that BookID: nothing stored, nothing said
    NoText,   // no text to write (no page shown): nothing stored, nothing said
    Failed,   // the register did not open or the write failed: reported
};
// Writes the text into Body of the record of the current owner's table.
ArchivedStore WriteArchivedBody(int recordId, const QString& text);
