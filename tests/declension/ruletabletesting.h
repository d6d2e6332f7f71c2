#pragma once
// Checks that every rule table's test can call: the structure of a compiled table
// (row counts per outcome, disjoint or nested rows, a witness word per row) and a
// table of words declined in every case.
#include <QString>
#include <QStringList>
#include <vector>

#include "declension/rules/ruletable.h"

struct RuleOutcomeCount {
    QString outcome; // as DescribeRuleOutcome writes it: "Decl0_A_U_0_Om_E; gender 1; animacy 0"
    int rows;
};

// The number of rows of each outcome, in the order in which the outcomes first
// appear; the rows of the table, or its corrections.
std::vector<RuleOutcomeCount> RuleRowCounts(const CompiledRuleTable& table, bool corrections = false);
// The table compiles and has these rows per outcome, in this order.
void ExpectRuleOutcomeCounts(const CompiledRuleTable& table, const std::vector<RuleOutcomeCount>& counts);
// Each block of the table has these rows per outcome (outcomes told apart by
// their description), in the order of the table.
void ExpectBlockRowCounts(const CompiledRuleTable& table, const std::vector<std::vector<RuleOutcomeCount>>& expected);

// True when some word (at some length, with some case) can match both rows.
bool RuleRowsOverlap(const CompiledRuleTable& table, const CompiledRuleRow& a, const CompiledRuleRow& b);
// Notation a: the pairs of rows of the table that one word can match ("row | row").
QStringList OverlappingRuleRows(const CompiledRuleTable& table);
// Notation b: the pairs of rows with different outcomes that one word can match
// and of which neither contains the other.
QStringList UnnestedRuleRows(const CompiledRuleTable& table);

struct RuleWitness {
    bool found = false;
    QString word;
    int declCase = 1;
};
// A word built from the row's own pattern (and conditions) for which the table
// chooses that row (a row of the table: the table without its corrections); `extra`
// words are tried first.
RuleWitness FindRuleWitness(const CompiledRuleTable& table, const CompiledRuleRow& row,
                            const QStringList& extra = {});
// The rows (as RowText writes them) for which no witness was found.
QStringList RuleRowsWithoutWitness(const CompiledRuleTable& table, const QStringList& extra = {});

// All of the above for one table: it compiles without errors, has the row counts
// per outcome given (corrections not counted), its rows are disjoint (notation a)
// or nested (notation b), and every row, corrections included, has a witness.
void ExpectRuleTableStructure(const CompiledRuleTable& table, const std::vector<RuleOutcomeCount>& counts,
                              const QStringList& extraWitnesses = {});

// One word of a case table. `forms` holds the six cases (nominative to
// prepositional); empty: the word comes back unchanged in every case. `gender` and
// `animacy` are the values written, or kNotWritten. `form0` is the result for case
// 0; null: the word itself.
struct WordForms {
    QString word;
    QStringList forms;
    int gender = kNotWritten;
    int animacy = kNotWritten;
    QString form0 = QString();
};
// Runs `handler` on each word in cases 0 to 6 and checks the forms, and that the
// gender and animacy are written (every case the same) or left as they were.
void ExpectWordForms(DeclWordHandler handler, const std::vector<WordForms>& words);
// The same through DeclineWord (the handler chosen by length and final letter).
// Case 0 is passed straight to that handler, as a probe passes it.
QString DeclineWordInDeclCase(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved);
