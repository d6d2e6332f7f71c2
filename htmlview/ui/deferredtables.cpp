#include "htmlview/ui/deferredtables.h"

#include <QMetaObject>
#include <QThreadPool>
#include <algorithm>
#include <utility>

#include "document/tablerows.h"
#include "platform/archive.h"
#include "document/tervikdoc.h"

namespace {

// The first part of a table is small, so that the engine has the first rows
// at once; the rest goes in larger parts.
constexpr qsizetype kFirstPartChars = 16 * 1024;
constexpr qsizetype kPartChars = 512 * 1024;

// The end of a part that does not split a surrogate pair.
qsizetype PartEnd(const QString& text, qsizetype start, qsizetype length)
{
    qsizetype end = std::min(text.size(), start + length);
    if (end < text.size() && end > start && text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}

// A deep copy of what the table builders read from a document.
std::unique_ptr<CTervikDoc> TableCopyOf(const CTervikDoc& doc)
{
    auto copy = std::make_unique<CTervikDoc>();
    QByteArray trees;
    {
        CArchive out(&trees);
        const_cast<CBody&>(doc.body).SerializeTrees(out);
        out.Close();
    }
    CArchive in(trees);
    copy->body.SerializeTrees(in);
    copy->documentKind = doc.documentKind;
    copy->SetPathName(doc.GetPathName(), false);
    copy->SetTitle(doc.GetTitle());
    copy->creationTime = doc.creationTime;
    copy->filePath = doc.filePath;
    copy->highlightFields = doc.highlightFields;
    copy->m_nComposeMode = doc.m_nComposeMode;
    copy->m_bRegisterDbReadOnly = doc.m_bRegisterDbReadOnly;
    copy->m_bRegisterDbMissing = doc.m_bRegisterDbMissing;
    copy->m_nArchivedId = doc.m_nArchivedId;
    return copy;
}

} // namespace

// ---- the handover ---------------------------------------------------------------------

void CTableHandover::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
}

void CTableHandover::Cut()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_receiver = nullptr;
}

bool CTableHandover::IsCut() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_receiver == nullptr;
}

// ---- the worker -------------------------------------------------------------------------

void StartDeferredTables(const CTervikDoc& doc, DeferredPage page, std::shared_ptr<CTableHandover> handover,
                         std::function<void(int, QByteArray)> onPart, std::function<void(int)> onTableDone,
                         std::function<void(const DeferredTablesResult&)> onDone)
{
    std::shared_ptr<CTervikDoc> copy = TableCopyOf(doc);
    IRegisterServices* services = page.services;
    auto tables = std::make_shared<std::vector<DeferredTable>>(std::move(page.tables));
    QThreadPool::globalInstance()->start([copy, services, tables, handover, onPart, onTableDone, onDone]() {
        DeferredTablesResult result;
        const MessageHandler previous = SetThreadMessageHandler([&result](const MessageRequest& request) {
            result.messages.push_back(request);
            return DefaultReply(request.buttons);
        });
        for (int i = 0; i < int(tables->size()) && !handover->IsCut(); ++i) {
            // The table's text as the page has it goes to the receiver in
            // parts: those the builder hands on as it writes its rows, then
            // the rest it returns.
            bool first = true;
            qsizetype written = 0;
            auto send = [&](QString&& text) {
                // Every part but the first starts with a row and holds none
                // of what the field language takes out across a row's end;
                // the first holds the table's opening tag, so the whole table
                // is no value that highlighting would wrap.
                QString part = std::move(text);
                FieldValueAsComposed(part, first ? copy->highlightFields : 0);
                qsizetype start = 0;
                qsizetype length = first ? kFirstPartChars : kPartChars;
                first = false;
                written += part.size();
                while (start < part.size() && !handover->IsCut()) {
                    const qsizetype end = PartEnd(part, start, length);
                    QByteArray bytes = QStringView(part).mid(start, end - start).toUtf8();
                    handover->Post([onPart, i, bytes = std::move(bytes)]() mutable { onPart(i, std::move(bytes)); });
                    start = end;
                    length = kPartChars;
                }
            };
            QString rest;
            bool failed = false;
            {
                CTableRowsScope rows(send, kFirstPartChars, kPartChars);
                try {
                    rest = (*tables)[size_t(i)].build(*services, *copy);
                } catch (...) {
                    rest.clear();
                    failed = true;
                }
            }
            if (first || !rest.isEmpty())
                send(std::move(rest));
            // A table that failed half-way is composed again by the view, as an
            // empty one is.
            result.anyEmpty = result.anyEmpty || written == 0 || failed;
            handover->Post([onTableDone, i]() { onTableDone(i); });
        }
        result.registerDbReadOnly = copy->m_bRegisterDbReadOnly;
        SetThreadMessageHandler(previous);
        handover->Post([onDone, result]() { onDone(result); });
    });
}
