#include "declension/ruletrace.h"

namespace {
thread_local DeclRuleTrace* t_trace = nullptr;
thread_local int t_depth = 0;
thread_local int t_probeDepth = 0; // the depth of the handler whose row heads `probe`
} // namespace

DeclRuleTrace* SetDeclRuleTrace(DeclRuleTrace* trace)
{
    DeclRuleTrace* previous = t_trace;
    t_trace = trace;
    t_depth = 0;
    t_probeDepth = 0;
    return previous;
}

DeclRuleScope::DeclRuleScope(const char* handler)
{
    if (!t_trace)
        return;
    m_trace = t_trace;
    m_handler = handler;
    m_depth = ++t_depth;
    if (m_depth == 1)
        m_trace->handler = QString::fromLatin1(handler);
}

DeclRuleScope::~DeclRuleScope()
{
    if (m_trace)
        --t_depth;
}

void DeclRuleScope::Decided(QStringView row)
{
    if (!m_trace)
        return;
    if (m_depth == 1) {
        m_trace->rule = row.toString();
        return;
    }
    const QString decided = QString::fromLatin1(m_handler) + QLatin1Char(' ') + row.toString();
    if (m_trace->probe.isEmpty()) {
        m_trace->probe = decided;
        t_probeDepth = m_depth;
    } else if (m_depth < t_probeDepth) {
        // A handler reached through another (the -ки plurals from the -и handler)
        // decides after the probe it made itself: its row comes first.
        m_trace->probe = decided + QStringLiteral(" > ") + m_trace->probe;
        t_probeDepth = m_depth;
    }
}
