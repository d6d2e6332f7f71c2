#pragma once
// The register's and the binders' tables of a page, built off the interface
// thread.
//
// The view composes such a page with the table left out
// (ComposeWithDeferredTables, composer/deferredpage.h), hands the page up to
// the marker to the page engine at once, and builds the table in a worker
// (StartDeferredTables) from a copy of what the document holds; the table and
// the rest of the page follow as they are ready. What the engine gets is the
// very page that composing on the interface thread gives.
//
// A worker never shows a message: what the table builder reports is kept and
// shown by the view when the table is in (DeferredTablesResult::messages).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "composer/deferredpage.h"
#include "platform/notifier.h"

class CTervikDoc;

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
