#pragma once
// What File New is asked to build, passed with the call that opens the new
// document: an ordinary new document (the start document of the settings), the
// register page or the control journal, or a document that shows the archived
// text of a register (binder) record.
struct NewDocumentRequest {
    enum class Page { Ordinary, Register, Control };
    Page page = Page::Ordinary;
    int archivedRecordId = 0; // BookID of the record whose text the document shows (0: none)
};
