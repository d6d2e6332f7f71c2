#pragma once
// A register's or binder's page composed with its table left out, and the
// page written out in parts as its table is built.
//
// A register page, extract or control journal (program A) or a binder page
// (program B) is a short composed page around one table of every record of
// the period, and that table is nearly all of the page's size and time.
// CDeferredTables stands in front of the register services while the page is
// composed and answers each table with a marker; the table is then built on
// its own (in a window's worker, or as the page is written out) by the
// register services the composition would have asked. What comes out is the
// very page that composing gives: the table as the register services write
// it, with what the field language does to every field value
// (FieldValueAsComposed).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "document/registerchain.h"

class CTervikDoc;

// One table asked for while the page was composed.
struct DeferredTable {
    // Builds the table over a document with the services that the
    // composition would have asked.
    std::function<QString(IRegisterServices& services, const CTervikDoc& doc)> build;
};

class CDeferredTables : public CChainedRegisterServices {
public:
    QString BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter) override;
    QString BuildControlList(const CTervikDoc& doc) override;
    QString BuildBinderTable(const CTervikDoc& doc) override;

    // The marker that stands for the table asked for at the index.
    static QString Marker(int index);
    const std::vector<DeferredTable>& Tables() const { return m_tables; }

private:
    QString Defer(DeferredTable table);
    std::vector<DeferredTable> m_tables;
};

// A page composed with its tables left out: texts[0], table 0, texts[1], …
struct DeferredPage {
    QStringList texts;
    std::vector<DeferredTable> tables;
    IRegisterServices* services = nullptr; // the services the tables are asked of
};

// Composes the document's page (ComposePageHtml(0)) with its tables left
// out. False when the page asks for no table, or asks for one in a way whose
// place in the page cannot be told (a marker not found exactly once, in
// order); the page is composed again the ordinary way then, into *whole*.
bool ComposeWithDeferredTables(CTervikDoc& doc, DeferredPage* page, QString* whole);

// A field value as the field language puts it into the page, and the
// section's clean-up after it (fields/parser.cpp FinishFieldValue,
// composer/rendering.cpp RenderSectionInto): double quotes and pilcrows
// taken out, the double dagger written "&quot;", "&ASSIGN;" taken out; with
// highlighting on, a value without markup wrapped in the highlight SPAN; the
// section's empty colour SPANs taken out.
void FieldValueAsComposed(QString& value, int highlightFields);

// Writes the document's page, ComposePageHtml(0) character for character, to
// `write` in parts: a page around one table is written as its table's rows
// are built (document/tablerows.h, parts of about `partChars` characters), so
// that the whole page is never held at once. Any other page, and a page whose
// table comes out empty, is composed whole and written in one part.
void WritePageInParts(CTervikDoc& doc, const std::function<void(const QString& part)>& write,
                      qsizetype partChars = 256 * 1024);
