/*
 * Converts between a variable's answer text and the marks on its options, and keeps the hidden
 * state of variables and options in step with their conditions. CheckboxAnswer reads the marks;
 * MarkOptionsForAnswer goes the other way and looks for marks that would read back as the given
 * text. Hidden state is the `number` of a variable's header or of an option, 1 for hidden,
 * overwritten from what the evaluator returns. RefreshHideConditions follows the change of one
 * answer, ApplyHideConditions settles a single page, and TakeAnswers carries values, marks and
 * hidden state from one set of pages to another, sub-dialogs included.
 */
#include "questions/answerstate.h"

#include <QStringList>
#include <cstdint>
#include <vector>

#include "fields/conditionevaluator.h"
#include "model/shell.h"
#include "questions/dialogids.h"

namespace {

const QString kOn = QStringLiteral("вкл");

bool IsSingleUnnamedCheckbox(const CPar& variable)
{
    return variable.header.kind == VarTypeCheckbox && variable.GetCount() == 1 && variable.items[0].text2.isEmpty();
}

// The text CheckboxAnswer makes of the joined texts: without the blanks at its end.
QString TrimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// Finds options from `from` on whose texts, each followed by a blank and
// appended to `joined`, give the answer as CheckboxAnswer gives it; the
// options found go to `checked`. `budget` bounds the search (options of equal
// or empty texts could make it long).
bool FindCheckedOptions(const QStringList& texts, int from, const QString& joined, const QString& answer,
                        std::vector<int>& checked, int& budget)
{
    // One budget is shared by the whole recursion and each call spends one. Once it is used up
    // every further call fails at once, so the search ends with "not found" even if a fitting
    // choice was still ahead.
    if (--budget < 0)
        return false;
    // Tested before any option is tried, so an empty answer succeeds with nothing checked. The
    // joined text is compared without its end blanks, so an answer that itself ends in a blank
    // matches nothing.
    if (TrimmedEnd(joined) == answer)
        return true;
    for (int k = from; k < texts.size(); ++k) {
        // With the texts "а", "б", "а б" and the answer "а б", the search takes "а " and then "а б
        // ", and so checks the first two options and never reaches the third.
        const QString next = joined + texts[k] + QLatin1Char(' ');
        // Only a beginning of the answer (or the answer and blanks) can lead to it.
        const bool leads = answer.startsWith(next)
                           || (next.startsWith(answer) && TrimmedEnd(next.mid(answer.size())).isEmpty());
        if (!leads)
            continue;
        checked.push_back(k);
        if (FindCheckedOptions(texts, k + 1, next, answer, checked, budget))
            return true;
        // A dead end: the option is taken back, so that `checked` again holds just the choices
        // that make up `joined`.
        checked.pop_back();
    }
    return false;
}

QString QuotedOptions(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted << QStringLiteral("\"%1\"").arg(text);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

bool HasOptions(const CPar& variable)
{
    return variable.header.kind == VarTypeCheckbox || variable.header.kind == VarTypeSwitch;
}

QString CheckboxAnswer(const CPar& variable)
{
    if (IsSingleUnnamedCheckbox(variable))
        return variable.items[0].flag == 1 ? kOn : QString();
    QString value;
    for (const auto& option : variable.items) {
        // Only the value 1 counts as checked. An option without text still adds its blank, which
        // stays when a later option has text.
        if (option->flag == 1)
            value += option->text2 + QLatin1Char(' ');
    }
    return TrimmedEnd(value);
}

bool MarkOptionsForAnswer(CPar& variable, const QString& answer, QString* why)
{
    if (!HasOptions(variable) || variable.items.GetSize() == 0)
        return true;
    QStringList texts;
    for (const auto& option : variable.items)
        texts << option->text2;
    if (variable.header.kind == VarTypeSwitch) {
        // The comparison is exact, letter case included, and of several options with equal text
        // the first is chosen. An empty answer is refused unless some option has an empty text.
        const int chosen = int(texts.indexOf(answer));
        if (chosen < 0) {
            if (why)
                *why = QStringLiteral("переключатель принимает один из своих вариантов: %1").arg(QuotedOptions(texts));
            return false;
        }
        for (int k = 0; k < texts.size(); ++k)
            variable.items[k].flag = k == chosen ? 1 : 0;
        return true;
    }
    if (IsSingleUnnamedCheckbox(variable)) {
        if (answer != kOn && !answer.isEmpty()) {
            if (why)
                *why = QStringLiteral("a check box takes \"%1\" (checked) or \"\" (not checked)").arg(kOn);
            return false;
        }
        variable.items[0].flag = answer.isEmpty() ? 0 : 1;
        return true;
    }
    // The choice is collected here first and the flags are written only after the search
    // succeeded, which is what leaves the options unchanged on a refusal.
    std::vector<int> checked;
    int budget = 100000;
    if (!FindCheckedOptions(texts, 0, QString(), answer, checked, budget)) {
        if (why)
            *why = QStringLiteral("флажки принимают тексты отмеченных вариантов по порядку, "
                                  "через пробел (\"\" — ни одного), из: %1")
                       .arg(QuotedOptions(texts));
        return false;
    }
    for (int k = 0; k < texts.size(); ++k)
        variable.items[k].flag = 0;
    for (int k : checked)
        variable.items[k].flag = 1;
    return true;
}

int EvaluateOptionConditions(CPar& variable, CConditionEvaluator& evaluator)
{
    int changes = 0;
    for (const auto& option : variable.items) {
        if (option->text3.isEmpty())
            continue;
        // The sense is the reverse of a variable's hide condition: an option is hidden (1) when
        // its condition fails, a variable when its condition holds. Options without a condition
        // were skipped above and keep their stored state.
        const uint16_t number = evaluator.Evaluate(option->text3) ? 0 : 1;
        if (option->number != number)
            ++changes;
        option->number = number;
    }
    return changes;
}

int RefreshAllHideConditions(CShell& pages, CConditionEvaluator& evaluator, const QString& name)
{
    for (const auto& page : pages.sections) {
        for (const auto& variable : page->paragraphs) {
            if (HideConditionNamesVariable(variable->header.text5, name)) {
                if (evaluator.Evaluate(variable->header.text5)) {
                    variable->header.number = 1;
                } else {
                    // Options are evaluated again only for a variable that is now shown; one that
                    // was just hidden keeps its options' state.
                    variable->header.number = 0;
                    if (HasOptions(*variable))
                        EvaluateOptionConditions(*variable, evaluator);
                }
            } else if (HasOptions(*variable)) {
                EvaluateOptionConditions(*variable, evaluator);
            }
        }
    }
    return 0;
}

int RefreshHideConditions(CShell& pages, CConditionEvaluator& evaluator, const QString& name, int currentPage)
{
    int count = 0;
    for (int p = 0; p < pages.sections.GetSize(); ++p) {
        const bool current = p == currentPage;
        for (const auto& variable : pages.sections[p].paragraphs) {
            if (HideConditionNamesVariable(variable->header.text5, name)) {
                const uint16_t number = evaluator.Evaluate(variable->header.text5) ? 1 : 0;
                // Compared before the new state is stored, because only a real change on the
                // current page is counted and passed on. Variables on other pages are updated
                // silently.
                const bool changed = variable->header.number != number;
                variable->header.number = number;
                if (changed && current) {
                    ++count;
                    RefreshAllHideConditions(pages, evaluator, variable->header.text1);
                }
            }
            if (HasOptions(*variable)) {
                const int changes = EvaluateOptionConditions(*variable, evaluator);
                if (current)
                    count += changes;
            }
        }
    }
    return count;
}

int ApplyHideConditions(CRaz& page, CConditionEvaluator& evaluator)
{
    int count = 0;
    for (const auto& variable : page.paragraphs) {
        // A variable with a blank condition keeps its stored state; nothing here shows it again.
        if (!variable->header.text5.trimmed().isEmpty()) {
            const uint16_t number = evaluator.Evaluate(variable->header.text5) ? 1 : 0;
            if (variable->header.number != number)
                ++count;
            variable->header.number = number;
        }
        if (HasOptions(*variable))
            count += EvaluateOptionConditions(*variable, evaluator);
    }
    return count;
}

namespace {

// Only the plain blank is dropped, other white space stays: "Номер дела" and "номердела" both give
// "НОМЕРДЕЛА".
QString AnswerNameKey(const QString& name)
{
    QString key;
    for (QChar c : name) {
        if (c != QLatin1Char(' '))
            key += c.toUpper();
    }
    return key;
}

const CPar* FindAnswered(const CShell& answered, const QString& key)
{
    for (const auto& page : answered.sections) {
        for (const auto& variable : page->paragraphs) {
            if (AnswerNameKey(variable->header.text1) == key)
                return &*variable;
        }
    }
    return nullptr;
}

} // namespace

void TakeAnswers(CShell& pages, const CShell& answered)
{
    for (const auto& page : pages.sections) {
        for (const auto& variable : page->paragraphs) {
            const CPar* old = FindAnswered(answered, AnswerNameKey(variable->header.text1));
            // Skipping here also skips the sub-dialog below, so nested answers are carried over
            // only when the variable that owns them matches in name and kind.
            if (old == nullptr || old->header.kind != variable->header.kind)
                continue;
            variable->header.text2 = old->header.text2;
            variable->header.real1 = old->header.real1;
            variable->header.number = old->header.number;
            if (HasOptions(*variable)) {
                // The marks of the options of the same texts.
                for (const auto& option : variable->items) {
                    // Cleared first, so an option whose text the old variable does not have ends
                    // up unmarked. Among old options of equal text the first one decides.
                    option->flag = 0;
                    for (const auto& oldOption : old->items) {
                        if (oldOption->text2 == option->text2) {
                            option->flag = oldOption->flag;
                            break;
                        }
                    }
                }
            }
            TakeAnswers(variable->shell, old->shell);
        }
    }
}
