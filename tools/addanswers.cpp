#include "tools/addanswers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "fields/conditionevaluator.h"
#include "fields/fieldtext.h"
#include "questions/dialogids.h"
#include "model/shell.h"

namespace {

bool HasOptions(const CPar& variable)
{
    return variable.header.kind == VarTypeCheckbox || variable.header.kind == VarTypeSwitch;
}

// The options of a switch or check box as the dialog marks them for the
// answer: a switch's option whose text is the answer; a single unnamed check
// box "вкл" or empty; a check box's one option of that text, or none for an
// empty answer. Other answers leave the marks as they are.
void MarkOptions(CPar& variable, const QString& text)
{
    if (!HasOptions(variable) || variable.items.GetSize() == 0)
        return;
    if (variable.header.kind == VarTypeCheckbox && variable.GetCount() == 1 && variable.items[0].text2.isEmpty()) {
        if (text == QLatin1String("вкл") || text.isEmpty())
            variable.items[0].flag = text.isEmpty() ? 0 : 1;
        return;
    }
    bool matches = text.isEmpty() && variable.header.kind == VarTypeCheckbox;
    for (const auto& option : variable.items)
        matches = matches || option->text2 == text;
    if (!matches)
        return;
    for (const auto& option : variable.items)
        option->flag = !text.isEmpty() && option->text2 == text ? 1 : 0;
}

// Every hide condition of the pages (a variable is hidden while its condition
// holds) and every option's evaluated again until nothing changes: a hidden
// variable reads as empty, so hiding one may show or hide another. A cycle of
// conditions stops after as many rounds as there are variables.
void RefreshHideConditions(CShell& dialogs)
{
    CConditionEvaluator evaluator;
    evaluator.SetDialogShell(&dialogs);
    int rounds = 1;
    for (const auto& page : dialogs.sections)
        rounds += page->paragraphs.GetSize();
    for (int round = 0; round < rounds; ++round) {
        bool changed = false;
        for (const auto& page : dialogs.sections) {
            for (const auto& variable : page->paragraphs) {
                if (!variable->header.text5.isEmpty()) {
                    const uint16_t number = evaluator.Evaluate(variable->header.text5) ? 1 : 0;
                    changed = changed || variable->header.number != number;
                    variable->header.number = number;
                }
                if (!HasOptions(*variable))
                    continue;
                for (const auto& option : variable->items) {
                    if (option->text3.isEmpty())
                        continue;
                    const uint16_t number = evaluator.Evaluate(option->text3) ? 0 : 1;
                    changed = changed || option->number != number;
                    option->number = number;
                }
            }
        }
        if (!changed)
            break;
    }
}

} // namespace

bool ParseAddAnswers(const QByteArray& json, QList<std::pair<QString, AddAnswer>>& answers, QString* badAnswer)
{
    answers.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (badAnswer)
            badAnswer->clear();
        return false;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        AddAnswer answer;
        const QJsonValue value = it.value();
        if (value.isString()) {
            answer.text = value.toString();
        } else if (value.isObject() && value.toObject().value(QStringLiteral("text")).isString()
                   && (value.toObject().value(QStringLiteral("id")).isUndefined()
                       || value.toObject().value(QStringLiteral("id")).isDouble())) {
            const QJsonObject entry = value.toObject();
            answer.text = entry.value(QStringLiteral("text")).toString();
            if (entry.contains(QStringLiteral("id")))
                answer.id = entry.value(QStringLiteral("id")).toDouble();
        } else {
            if (badAnswer)
                *badAnswer = it.key();
            answers.clear();
            return false;
        }
        answers.append({it.key(), answer});
    }
    return true;
}

bool SetAddAnswer(CShell& dialogs, const QString& name, const AddAnswer& answer)
{
    const QString key = fieldtext::NameKey(name);
    bool found = false;
    for (const auto& page : dialogs.sections) {
        for (const auto& variable : page->paragraphs) {
            if (fieldtext::NameKey(variable->header.text1) != key)
                continue;
            variable->header.text2 = answer.text;
            if (answer.id)
                variable->header.real1 = *answer.id;
            MarkOptions(*variable, answer.text);
            found = true;
        }
    }
    return found;
}

bool ApplyAddAnswers(CShell& dialogs, const QList<std::pair<QString, AddAnswer>>& answers, QString* refused,
                     QString* why)
{
    for (const auto& [name, answer] : answers) {
        if (!SetAddAnswer(dialogs, name, answer)) {
            *refused = name;
            *why = QStringLiteral("the template has no question \"%1\"").arg(name);
            return false;
        }
    }
    RefreshHideConditions(dialogs);
    for (const auto& [name, answer] : answers) {
        const QString key = fieldtext::NameKey(name);
        bool shown = false;
        for (const auto& page : dialogs.sections) {
            for (const auto& variable : page->paragraphs) {
                if (fieldtext::NameKey(variable->header.text1) == key && variable->header.number == 0)
                    shown = true;
            }
        }
        if (!shown) {
            *refused = name;
            *why = QStringLiteral("the question \"%1\" stays hidden with these answers (its condition holds), so "
                                  "its answer would be dropped")
                       .arg(name);
            return false;
        }
    }
    return true;
}
