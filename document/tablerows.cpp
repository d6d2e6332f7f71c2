/*
 * Keeps the innermost scope of each thread in t_scope; scopes link back through m_previous, so
 * they must end in reverse order, on the thread that made them.
 */
#include "document/tablerows.h"

#include <utility>

namespace {
thread_local CTableRowsScope* t_scope = nullptr;
}

CTableRowsScope::CTableRowsScope(Sink sink, qsizetype firstPart, qsizetype part)
    : m_sink(std::move(sink)), m_firstPart(firstPart), m_part(part), m_previous(t_scope)
{
    t_scope = this;
}

CTableRowsScope::~CTableRowsScope() { t_scope = m_previous; }

void FlushTableRows(QString& table)
{
    CTableRowsScope* const scope = t_scope;
    if (scope == nullptr || !scope->m_sink)
        return;
    // With limits 1000 and 8000, a 1200-character table goes out first, then nothing until 8000
    // gather.
    if (table.size() < (scope->m_parts == 0 ? scope->m_firstPart : scope->m_part))
        return;
    ++scope->m_parts;
    scope->m_sink(std::move(table));
    // The next part grows into a buffer of the size it will reach.
    table = QString();
    table.reserve(scope->m_part + scope->m_part / 8);
}
