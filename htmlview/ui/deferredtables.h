#pragma once
// The register's and the binders' tables of a page, built off the interface
// thread.
//
// A register page, extract or control journal (program A) or a binder page
// (program B) is a short composed page around one table of every record of
// the period, and that table is nearly all of the page's size and time. The
// view composes such a page with the table left out (CDeferredTables stands
// in front of the register services while it composes and answers each table
// with a marker), hands the page up to the marker to the page engine at once,
// and builds the table in a worker (StartDeferredTables) from a copy of what
// the document holds; the table and the rest of the page follow as they are
// ready. What the engine gets is the very page that composing on the
// interface thread gives: the table as the register services write it, with
// what the field language does to every field value (FieldValueAsComposed).
//
// A worker never shows a message: what the table builder reports is kept and
// shown by the view when the table is in (DeferredTablesResult::messages).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "document/registerchain.h"
#include "platform/notifier.h"

class CTervikDoc;

// One table asked for while the page was composed.
struct DeferredTable {
    // Builds the table over a document (the copy) with the services that the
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

// What the view and a worker share: the worker's parts go to the receiver
// (on its thread) until the view cuts the handover.
class CTableHandover {
public:
    explicit CTableHandover(QObject* receiver) : m_receiver(receiver) {}
    // Runs `call` on the receiver's thread, unless the handover was cut.
    void Post(std::function<void()> call);
    void Cut();
    bool IsCut() const;

private:
    mutable std::mutex m_mutex;
    QObject* m_receiver;
};

struct DeferredTablesResult {
    std::vector<MessageRequest> messages; // what the builder reported, in order
    int registerDbReadOnly = 0;           // as the builder found the register file
    bool anyEmpty = false;                // a table came out empty
};

// Copies what the tables are built from out of the document (its trees,
// kind, title, path, date and flags) and starts a worker that builds the
// tables in order. Each table's text, as the page has it, arrives as UTF-8
// parts through onPart(index, bytes) while the builder writes its rows
// (document/tablerows.h; the first part small, so that the engine soon has a
// screenful); onTableDone(index) follows each table, and
// onDone(result) comes last. All three run on the receiver's thread.
void StartDeferredTables(const CTervikDoc& doc, DeferredPage page, std::shared_ptr<CTableHandover> handover,
                         std::function<void(int, QByteArray)> onPart, std::function<void(int)> onTableDone,
                         std::function<void(const DeferredTablesResult&)> onDone);
