#pragma once
// The compiled rule table of each long-word handler, for the handlers themselves
// and for the tests. Each accessor is defined in the handler's file under
// declension/rules/ and compiles its table once, at first use (thread-safe).
#include "declension/rules/ruletable.h"

// Words of five and more letters ending б в г д ж з и к л м н, and the -ки plurals.
const CompiledRuleTable& LongWordBRules();
const CompiledRuleTable& LongWordVRules();
const CompiledRuleTable& LongWordGRules();
const CompiledRuleTable& LongWordDRules();
const CompiledRuleTable& LongWordZhRules();
const CompiledRuleTable& LongWordZRules();
const CompiledRuleTable& LongWordIRules();
const CompiledRuleTable& LongWordKiRules();
const CompiledRuleTable& LongWordKRules();
const CompiledRuleTable& LongWordLRules();
const CompiledRuleTable& LongWordMRules();
const CompiledRuleTable& LongWordNRules();
// ... ending й ь а е ё ы я о.
const CompiledRuleTable& LongWordJRules();
const CompiledRuleTable& LongWordQRules();
const CompiledRuleTable& LongWordARules();
const CompiledRuleTable& LongWordERules();
const CompiledRuleTable& LongWordJoRules();
const CompiledRuleTable& LongWordYRules();
const CompiledRuleTable& LongWordJaRules();
const CompiledRuleTable& LongWordORules();
// ... ending п р с т ф х ц ч ш щ.
const CompiledRuleTable& LongWordPRules();
const CompiledRuleTable& LongWordRRules();
const CompiledRuleTable& LongWordSRules();
const CompiledRuleTable& LongWordTRules();
const CompiledRuleTable& LongWordFRules();
const CompiledRuleTable& LongWordHRules();
const CompiledRuleTable& LongWordCRules();
const CompiledRuleTable& LongWordChRules();
const CompiledRuleTable& LongWordShRules();
const CompiledRuleTable& LongWordSchRules();
