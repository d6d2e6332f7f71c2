#include "htmlview/ui/deferredtables.h"

#include <QMetaObject>
#include <QThreadPool>
#include <algorithm>
#include <optional>
#include <utility>

#include "document/tablerows.h"
#include "fields/fieldtext.h"
#include "platform/archive.h"
#include "document/tervikdoc.h"

namespace {

const QChar kMarkerOpen = QChar(0xE000);
const QChar kMarkerClose = QChar(0xE001);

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

// ---- the tables left out ------------------------------------------------------------

QString CDeferredTables::Marker(int index)
{
    // A comment, so that the field language takes it for markup (it does not
    // highlight it), with characters no page text holds.
    return QStringLiteral("<!--") + kMarkerOpen + QStringLiteral("table %1").arg(index) + kMarkerClose +
           QStringLiteral("-->");
}

QString CDeferredTables::Defer(DeferredTable table)
{
    m_tables.push_back(std::move(table));
    return Marker(int(m_tables.size()) - 1);
}

QString CDeferredTables::BuildRegisterTable(const CTervikDoc&, const RegisterQuery* extractFilter)
{
    std::optional<RegisterQuery> filter;
    if (extractFilter)
        filter = *extractFilter;
    return Defer({[filter](IRegisterServices& services, const CTervikDoc& doc) {
        return services.BuildRegisterTable(doc, filter ? &*filter : nullptr);
    }});
}

QString CDeferredTables::BuildControlList(const CTervikDoc&)
{
    return Defer({[](IRegisterServices& services, const CTervikDoc& doc) { return services.BuildControlList(doc); }});
}

QString CDeferredTables::BuildBinderTable(const CTervikDoc&)
{
    return Defer({[](IRegisterServices& services, const CTervikDoc& doc) { return services.BuildBinderTable(doc); }});
}

bool ComposeWithDeferredTables(CTervikDoc& doc, DeferredPage* page, QString* whole)
{
    CDeferredTables deferred;
    InstallInFront(deferred);
    IRegisterServices* const services = deferred.Next();
    if (services == nullptr) {
        // No register services: nothing to build.
        RemoveFromFront(deferred);
        *whole = doc.ComposePageHtml(0);
        return false;
    }
    QString composed;
    try {
        composed = doc.ComposePageHtml(0);
    } catch (...) {
        RemoveFromFront(deferred);
        throw;
    }
    RemoveFromFront(deferred);
    const int count = int(deferred.Tables().size());
    if (count == 0) {
        *whole = std::move(composed);
        return false;
    }

    // Each marker once, in order; the texts around them.
    QStringList texts;
    qsizetype from = 0;
    bool placed = true;
    for (int i = 0; i < count && placed; ++i) {
        const QString marker = CDeferredTables::Marker(i);
        const qsizetype at = composed.indexOf(marker, from);
        if (at < 0 || composed.indexOf(marker, at + marker.size()) >= 0) {
            placed = false;
            break;
        }
        texts << composed.mid(from, at - from);
        from = at + marker.size();
    }
    if (placed) {
        texts << composed.mid(from);
        placed = !texts.last().contains(kMarkerOpen);
    }
    if (!placed) {
        // Composed the ordinary way, the tables built here.
        *whole = doc.ComposePageHtml(0);
        return false;
    }
    page->texts = std::move(texts);
    page->tables = deferred.Tables();
    page->services = services;
    return true;
}

void FieldValueAsComposed(QString& value, int highlightFields)
{
    // As the field language finishes every field value …
    if (value.contains(QLatin1Char('"')))
        value.remove(QLatin1Char('"'));
    if (value.contains(QChar(0x00B6)))
        value.remove(QChar(0x00B6));
    if (value.contains(QChar(0x2021)))
        value.replace(QChar(0x2021), QStringLiteral("&quot;"));
    if (value.contains(QLatin1Char('&')))
        value.remove(QStringLiteral("&ASSIGN;"));
    if (highlightFields == 1) {
        value = fieldtext::TrimLeadingBlanks(value);
        if (!value.isEmpty() && value != QLatin1String("&nbsp;") && !value.contains(QLatin1Char('<')))
            value = QStringLiteral("<SPAN STYLE='color:#00007D'>") + value + QStringLiteral("</SPAN>");
    }
    // … and as the section's text is cleaned after its fields.
    value.remove(QStringLiteral("<SPAN STYLE=color:#0000BD></SPAN>"));
    value.remove(QStringLiteral("<SPAN STYLE=color:#00007D></SPAN>"));
}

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
