#pragma once
// What the phrase layer did to a phrase, written by the code that declines it as it
// goes: the record behind `tervik-tool decline --explain`. Tracing is off unless a
// caller opens a PhraseTraceScope on its thread; a decision point then pays for one
// thread-local pointer test (PhraseTracing) and builds its note only when it is on.
#include <QString>
#include <QStringList>

// How the head path split a phrase: the head words it declined, those of them it
// kept as written, the tail it kept, the sign that decided, and whether the head
// stands for a person.
struct PhraseTraceSplit {
    QString head;
    QString kept;
    QString tail;
    QString rule;
    bool animate = false;
};

// What became of the phrase's words, in their order: those the decliner changed
// and those it kept as written (every word counts as changed when the result
// has another number of words).
struct PhraseTraceWords {
    QStringList changed;
    QStringList kept;
};

// Records the notes of the phrase layer on the calling thread while it lives
// (scopes nest: the inner one records, the outer one records again after it).
class PhraseTraceScope {
public:
    PhraseTraceScope();
    ~PhraseTraceScope();
    PhraseTraceScope(const PhraseTraceScope&) = delete;
    PhraseTraceScope& operator=(const PhraseTraceScope&) = delete;

    // The notes written so far, in the order the decisions were taken, each once.
    const QStringList& notes() const { return m_notes; }
    // The split of the first head the phrase was declined by; nullptr when the
    // head path was not taken.
    const PhraseTraceSplit* split() const { return m_hasSplit ? &m_split : nullptr; }
    // The phrase's words as they came out (empty until the phrase is declined).
    const PhraseTraceWords& words() const { return m_words; }
    // The path the phrase took: the first note written before the words' outcome;
    // empty when none was.
    QString path() const { return m_notesBeforeWords > 0 ? m_notes.front() : QString(); }

private:
    friend void PhraseTraceNote(const QString& note);
    friend void PhraseTraceHeadSplit(const PhraseTraceSplit& split);
    friend void PhraseTraceWordsOutcome(const PhraseTraceWords& words);
    friend class PhraseTraceAttempt;
    QStringList m_notes;
    PhraseTraceSplit m_split;
    bool m_hasSplit = false;
    PhraseTraceWords m_words;
    qsizetype m_notesBeforeWords = 0;
    PhraseTraceScope* m_outer = nullptr;
};

namespace phrasetrace_detail {
// The scope that records on this thread, if any (constant-initialised, so that
// reading it costs no call).
extern constinit thread_local PhraseTraceScope* t_scope;
} // namespace phrasetrace_detail

// Whether a scope records on this thread: build a note only then.
inline bool PhraseTracing()
{
    return phrasetrace_detail::t_scope != nullptr;
}

// Appends a note to the scope of this thread (nothing without one); a note already
// written is not written again.
void PhraseTraceNote(const QString& note);

// Records the split of a head (the first one of the scope stands) and a note of it.
void PhraseTraceHeadSplit(const PhraseTraceSplit& split);

// Records what became of the phrase's words (the outermost call, at its end).
void PhraseTraceWordsOutcome(const PhraseTraceWords& words);

// Holds the recording back while it lives: a path tried and dropped, or a form
// declined only to compare, writes nothing.
class PhraseTracePause {
public:
    PhraseTracePause();
    ~PhraseTracePause();
    PhraseTracePause(const PhraseTracePause&) = delete;
    PhraseTracePause& operator=(const PhraseTracePause&) = delete;

private:
    PhraseTraceScope* m_paused = nullptr;
};

// One path the layer tries: unless kept, what it recorded is taken back when it
// ends (a path that did not decline the phrase leaves no note).
class PhraseTraceAttempt {
public:
    PhraseTraceAttempt();
    ~PhraseTraceAttempt();
    PhraseTraceAttempt(const PhraseTraceAttempt&) = delete;
    PhraseTraceAttempt& operator=(const PhraseTraceAttempt&) = delete;
    void keep() { m_kept = true; }

private:
    PhraseTraceScope* m_scope = nullptr;
    qsizetype m_notes = 0;
    bool m_hadSplit = false;
    bool m_kept = false;
};
