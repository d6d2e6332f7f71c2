#pragma once
// What the question dialog makes of answers, without a window: the options
// that a switch's or check box's answer marks, and the hide conditions that
// the answers decide. The wizard (dynamicdlgdata.h) and the tool's answers of
// `register add --answers` use these functions alike, so that an answer
// given to either has the same effect.
#include <QString>

class CConditionEvaluator;
class CPar;
class CRaz;
class CShell;

// Whether the variable's answer is chosen from options (a switch or a check box).
bool HasOptions(const CPar& variable);

// The answer of a check-box variable from its options' flags: the checked
// options' texts joined by blanks; a single option without text answers
// "вкл" when checked.
QString CheckboxAnswer(const CPar& variable);

// Marks a switch's or check box's options as clicks in the dialog mark them
// for the answer: a switch's one option of that text; a check box's options
// whose texts, joined as CheckboxAnswer joins them, give the answer ("вкл" or
// "" for a single option without text). False, with the options unchanged and
// what the dialog gives in *why, for an answer no clicks give. A variable
// without options takes any answer (true, nothing marked).
bool MarkOptionsForAnswer(CPar& variable, const QString& answer, QString* why = nullptr);

// The options' conditions of a switch or check box evaluated again (an option
// is hidden while its condition does not hold); the number of options that
// changed.
int EvaluateOptionConditions(CPar& variable, CConditionEvaluator& evaluator);

// After the answer of the variable `name` changed: every variable of every
// page whose hide condition names it (HideConditionNamesVariable) is hidden
// while its condition holds, and every option's condition of a switch or check
// box is evaluated again (EvaluateOptionConditions). A variable of the page
// `currentPage` that is shown or hidden by that has the conditions that name it
// evaluated in turn (RefreshAllHideConditions), one step further; conditions
// that name none of them keep their stored state (the dialog evaluates nothing
// when a page opens). The number of variables and options of `currentPage`
// that changed (-1: none counted and no step further). A page that opens has
// its own conditions evaluated (ApplyHideConditions).
int RefreshHideConditions(CShell& pages, CConditionEvaluator& evaluator, const QString& name, int currentPage = -1);
// The step further of RefreshHideConditions: every variable whose condition
// names `name` is hidden while it holds (its options are evaluated again when
// it is shown), every other switch's and check box's options are evaluated
// again; nothing is counted and nothing goes further. Returns 0.
int RefreshAllHideConditions(CShell& pages, CConditionEvaluator& evaluator, const QString& name);

// Every hide condition of the page evaluated on the answers as they stand (a
// variable is hidden while its condition holds), and every switch's and check
// box's option conditions: what a page shows when it opens, whatever flags
// were stored with it. The number of variables and options that changed.
int ApplyHideConditions(CRaz& page, CConditionEvaluator& evaluator);

// The answers of `answered` given to the variables of `pages` of the same name
// (blanks and letter case aside), the variables of a sub-dialog to those of
// the same sub-dialog: the value, the chosen record's id, whether it is
// hidden, and which options are marked. What a change of the questions leaves
// of the answers from before a dialog that is then cancelled. A variable that
// `answered` does not hold, or holds as another kind, keeps what it has.
void TakeAnswers(CShell& pages, const CShell& answered);
