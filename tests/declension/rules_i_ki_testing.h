#pragma once
// The structural checks of a table whose rows ask another handler (the -и and -ки
// plurals): those of ExpectRuleTableStructure, except that a probe pattern, which is
// two rows (one per answer), needs a word for one of them only. The probed handler
// may give one answer for every stem a pattern takes (-[^а]гоги: every -гог it knows
// is a person), so the other row is never chosen by any word.
#include <gtest/gtest.h>

#include "printqstring.h"
#include "ruletabletesting.h"

inline void ExpectProbedTableStructure(const CompiledRuleTable& table, const std::vector<RuleOutcomeCount>& counts,
                                       const QStringList& extraWitnesses)
{
    SCOPED_TRACE(table.handlerName());
    ExpectRuleOutcomeCounts(table, counts);
    EXPECT_EQ(OverlappingRuleRows(table), QStringList()) << "rows that one word matches";
    EXPECT_EQ(UnnestedRuleRows(table), QStringList()) << "overlapping rows, not nested";

    const QStringList missing = RuleRowsWithoutWitness(table, extraWitnesses);
    QStringList neverChosen;
    int probeRowsWithoutWord = 0;
    for (const QString& text : missing) {
        QString partner = text;
        if (text.contains(QStringLiteral(" reports animacy not 0")))
            partner.replace(QStringLiteral(" reports animacy not 0"), QStringLiteral(" reports animacy 0"));
        else
            partner.replace(QStringLiteral(" reports animacy 0"), QStringLiteral(" reports animacy not 0"));
        if (partner != text && !missing.contains(partner))
            ++probeRowsWithoutWord;
        else
            neverChosen << text;
    }
    EXPECT_EQ(neverChosen, QStringList()) << "rows never chosen";
    // The probe rows chosen by some word are most of them.
    EXPECT_LT(probeRowsWithoutWord, int(table.rows().size()) / 4);

    for (const CompiledRuleRow& row : table.rows()) {
        if (!row.correction)
            continue;
        const RuleWitness witness = FindRuleWitness(table, row, extraWitnesses);
        ASSERT_TRUE(witness.found) << table.RowText(row).toStdString();
        int scratch = 0;
        RuleCallState state;
        state.pGender = &scratch;
        const CompiledRuleRow* written = table.Match(witness.word, witness.declCase, &state, false);
        EXPECT_TRUE(!written || !SameRuleOutcome(written->row->outcome, row.row->outcome))
            << table.RowText(row).toStdString() << " changes nothing for " << witness.word.toStdString();
    }
}
