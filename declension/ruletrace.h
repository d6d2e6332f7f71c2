#pragma once
// Which handler, and which row of its table, decided a word: the record behind
// `tervik-tool words --rule`. Tracing is off unless a caller installs a record for
// its thread; a handler then pays for one thread-local pointer test.
//
// Every rule-table handler opens a DeclRuleScope on entry and calls Decided() with
// the row (or key) that matched, written as its table writes it, "fix: " before a
// row of a corrections table. The outermost handler of a word fills `handler` and
// `rule`; a handler called from inside it (a probe, or the -ки handler the -и handler
// hands over to) fills `probe`, and the probe that one makes follows after " > ".
#include <QString>
#include <QStringView>

struct DeclRuleTrace {
    QString handler; // the handler DeclineWord chose; empty when none
    QString rule;    // the row that decided; empty when no row matched
    QString probe;   // "<handler> <row>" of the probe made on the way; empty when none
};

// Installs `trace` for the calling thread (nullptr switches tracing off); returns
// the record that was installed before.
DeclRuleTrace* SetDeclRuleTrace(DeclRuleTrace* trace);

class DeclRuleScope {
public:
    explicit DeclRuleScope(const char* handler);
    ~DeclRuleScope();
    DeclRuleScope(const DeclRuleScope&) = delete;
    DeclRuleScope& operator=(const DeclRuleScope&) = delete;

    // True while a record is installed: build the row text only then.
    bool tracing() const { return m_trace != nullptr; }
    void Decided(QStringView row);

private:
    DeclRuleTrace* m_trace = nullptr;
    const char* m_handler = nullptr;
    int m_depth = 0;
};
