#include "composer/deferredpage.h"

#include <optional>
#include <utility>

#include "document/tablerows.h"
#include "document/tervikdoc.h"
#include "fields/fieldtext.h"
#include "platform/notifier.h"

namespace {

const QChar kMarkerOpen = QChar(0xE000);
const QChar kMarkerClose = QChar(0xE001);

} // namespace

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
    fieldtext::RemoveChar(value, u'"');
    fieldtext::RemoveChar(value, u'\u00B6');
    if (value.contains(QChar(0x2021)))
        value.replace(QChar(0x2021), QStringLiteral("&quot;"));
    if (value.contains(QLatin1Char('&')))
        value.remove(QStringLiteral("&ASSIGN;"));
    if (highlightFields == 1)
        value = fieldtext::HighlightedFieldValue(value);
    // … and as the section's text is cleaned after its fields.
    value.remove(QStringLiteral("<SPAN STYLE=color:#0000BD></SPAN>"));
    value.remove(QStringLiteral("<SPAN STYLE=color:#00007D></SPAN>"));
}

void WritePageInParts(CTervikDoc& doc, const std::function<void(const QString& part)>& write, qsizetype partChars)
{
    DeferredPage page;
    QString whole;
    if (!ComposeWithDeferredTables(doc, &page, &whole)) {
        write(whole);
        return;
    }
    if (page.tables.size() != 1) {
        // A table that comes out empty is composed again the ordinary way,
        // and the tables before it would have been written already.
        write(doc.ComposePageHtml(0));
        return;
    }
    // The text in front of the table waits for the table's first part, and
    // what the builder reports waits for its end: a table that comes out
    // empty may take its section with it, so the page is composed again the
    // ordinary way then, and that composing reports what there is to report.
    std::vector<MessageRequest> messages;
    const MessageHandler previous = SetThreadMessageHandler([&messages](const MessageRequest& request) {
        messages.push_back(request);
        return DefaultReply(request.buttons);
    });
    bool first = true;
    auto send = [&](QString&& text) {
        QString part = std::move(text);
        // The first part holds the table's opening tag, so the whole table is
        // no value that highlighting would wrap; every later part starts with
        // a row and holds none of what the field language takes out across a
        // row's end.
        FieldValueAsComposed(part, first ? doc.highlightFields : 0);
        if (first) {
            write(page.texts[0]);
            first = false;
        }
        write(part);
    };
    QString rest;
    try {
        CTableRowsScope rows(send, partChars, partChars);
        rest = page.tables[0].build(*page.services, doc);
    } catch (...) {
        SetThreadMessageHandler(previous);
        throw;
    }
    SetThreadMessageHandler(previous);
    if (first) {
        FieldValueAsComposed(rest, doc.highlightFields);
        if (rest.isEmpty()) {
            write(doc.ComposePageHtml(0));
            return;
        }
        write(page.texts[0]);
        write(rest);
    } else if (!rest.isEmpty()) {
        FieldValueAsComposed(rest, 0);
        write(rest);
    }
    for (const MessageRequest& message : messages)
        ShowMessage(message);
    write(page.texts[1]);
}
