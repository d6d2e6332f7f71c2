#include "declension/ruletrace.h"

namespace {
thread_local DeclRuleTrace* t_trace = nullptr;
thread_local int t_depth = 0;
} // namespace

DeclRuleTrace* SetDeclRuleTrace(DeclRuleTrace* trace)
{
    DeclRuleTrace* previous = t_trace;
    t_trace = trace;
    t_depth = 0;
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
    if (m_depth == 1)
        m_trace->rule = row.toString();
    else if (m_trace->probe.isEmpty())
        m_trace->probe = QString::fromLatin1(m_handler) + QLatin1Char(' ') + row.toString();
}
