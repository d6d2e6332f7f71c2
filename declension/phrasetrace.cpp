#include "declension/phrasetrace.h"

namespace phrasetrace_detail {
constinit thread_local PhraseTraceScope* t_scope = nullptr;
}

using phrasetrace_detail::t_scope;

PhraseTraceScope::PhraseTraceScope() : m_outer(t_scope)
{
    t_scope = this;
}

PhraseTraceScope::~PhraseTraceScope()
{
    t_scope = m_outer;
}

void PhraseTraceNote(const QString& note)
{
    if (t_scope && !t_scope->m_notes.contains(note))
        t_scope->m_notes.append(note);
}

void PhraseTraceHeadSplit(const PhraseTraceSplit& split)
{
    if (!t_scope)
        return;
    if (!t_scope->m_hasSplit) {
        t_scope->m_split = split;
        t_scope->m_hasSplit = true;
    }
    QString note = QStringLiteral("head «%1»").arg(split.head);
    if (!split.kept.isEmpty())
        note += QStringLiteral(", kept in it «%1»").arg(split.kept);
    note += split.tail.isEmpty() ? QStringLiteral(", no tail") : QStringLiteral(", tail «%1» kept").arg(split.tail);
    PhraseTraceNote(note + QStringLiteral(": ") + split.rule);
}

void PhraseTraceWordsOutcome(const PhraseTraceWords& words)
{
    if (!t_scope)
        return;
    t_scope->m_words = words;
    t_scope->m_notesBeforeWords = t_scope->m_notes.size();
}

PhraseTracePause::PhraseTracePause() : m_paused(t_scope)
{
    t_scope = nullptr;
}

PhraseTracePause::~PhraseTracePause()
{
    t_scope = m_paused;
}

PhraseTraceAttempt::PhraseTraceAttempt() : m_scope(t_scope)
{
    if (m_scope) {
        m_notes = m_scope->m_notes.size();
        m_hadSplit = m_scope->m_hasSplit;
    }
}

PhraseTraceAttempt::~PhraseTraceAttempt()
{
    if (m_kept || !m_scope || m_scope != t_scope)
        return;
    m_scope->m_notes.resize(m_notes);
    m_scope->m_hasSplit = m_hadSplit;
}
