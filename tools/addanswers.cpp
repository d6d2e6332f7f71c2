#include "tools/addanswers.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "fields/conditionevaluator.h"
#include "fields/fieldtext.h"
#include "fields/numberwords.h"
#include "model/shell.h"
#include "questions/answerstate.h"
#include "questions/dialogids.h"
#include "questions/dynamicdialog.h"

namespace {

// The keys of a JSON object's text (read whole already, so well formed), in
// the order the text gives them, each as often as it stands there (a JSON
// object read into memory keeps one value of a key given twice).
QStringList ObjectKeys(const QByteArray& json)
{
    QStringList keys;
    qsizetype i = json.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = json.size();
    const auto skipBlanks = [&] {
        while (i < n && (json.at(i) == ' ' || json.at(i) == '\t' || json.at(i) == '\n' || json.at(i) == '\r'))
            ++i;
    };
    // From an opening quote to just past its closing one.
    const auto skipString = [&] {
        for (++i; i < n && json.at(i) != '"'; ++i) {
            if (json.at(i) == '\\')
                ++i;
        }
        ++i;
    };
    skipBlanks();
    if (i >= n || json.at(i) != '{')
        return keys;
    ++i;
    while (true) {
        skipBlanks();
        if (i >= n || json.at(i) != '"')
            break;
        const qsizetype start = i;
        skipString();
        // The key as JSON reads it, escapes and all.
        const QByteArray quoted = json.mid(start, i - start);
        keys << QJsonDocument::fromJson("[" + quoted + "]").array().at(0).toString();
        skipBlanks();
        ++i; // the colon
        // The value, whatever it holds, up to the comma or brace that ends it.
        int depth = 0;
        for (; i < n; ++i) {
            const char c = json.at(i);
            if (c == '"') {
                skipString();
                --i;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        if (i >= n || json.at(i) != ',')
            break;
        ++i;
    }
    return keys;
}

} // namespace

bool ParseAddAnswers(const QByteArray& json, QList<std::pair<QString, AddAnswer>>& answers, QString* badAnswer,
                     QString* twice)
{
    answers.clear();
    if (twice)
        twice->clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (badAnswer)
            badAnswer->clear();
        return false;
    }
    // Two answers to one question: neither is taken (the one read last
    // would win without a word).
    QHash<QString, QString> byKey;
    for (const QString& name : ObjectKeys(json)) {
        const QString key = fieldtext::NameKey(name);
        if (key.isEmpty())
            continue; // no question's name: refused as such when it is set
        if (const auto first = byKey.constFind(key); first != byKey.constEnd()) {
            if (badAnswer)
                *badAnswer = name;
            if (twice)
                *twice = first.value();
            return false;
        }
        byKey.insert(key, name);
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

bool SetAddAnswer(CShell& dialogs, const QString& name, const AddAnswer& answer, QString* why,
                  const StatesAsMoney& statesAsMoney)
{
    const QString key = fieldtext::NameKey(name);
    // An empty name would match the unnamed rows (separators): no question.
    if (key.isEmpty()) {
        if (why)
            *why = QStringLiteral("an answer needs the name of a question");
        return false;
    }
    bool found = false;
    for (const auto& page : dialogs.sections) {
        for (const auto& variable : page->paragraphs) {
            if (variable->header.kind == VarTypeSeparator || fieldtext::NameKey(variable->header.text1) != key)
                continue;
            // Only what the dialog itself can give: a switch's or check box's
            // answer is what clicks on its options give.
            QString refusal;
            if (!MarkOptionsForAnswer(*variable, answer.text, &refusal)) {
                if (why)
                    *why = QStringLiteral("the question \"%1\" cannot take the answer \"%2\": %3")
                               .arg(variable->header.text1, answer.text, refusal);
                return false;
            }
            // A number question takes what its page takes: a number read
            // whole, never a part of one or a text that only starts with digits.
            const bool money = variable->header.kind == VarTypeNumber && statesAsMoney
                               && statesAsMoney(variable->header.text1);
            if (variable->header.kind == VarTypeNumber && !answer.text.trimmed().isEmpty()) {
                const NumberReading number = money ? CParserNumbers::ReadMoney(answer.text)
                                                   : CParserNumbers::ReadWholeNumber(answer.text);
                // A sum of money is refused as its page refuses it.
                if (money && !number.Ok()) {
                    if (why)
                        *why = CParserNumbers::MoneyRefusal(
                                   QStringLiteral("вопроса «%1»").arg(variable->header.text1), answer.text,
                                   number)
                                   .replace(QStringLiteral("\n\n"), QStringLiteral(" "));
                    return false;
                }
                if (!number.Ok()) {
                    if (why)
                        *why = QStringLiteral("the question \"%1\" takes a number, and \"%2\" is none: %3")
                                   .arg(variable->header.text1, answer.text, number.ReasonInEnglish());
                    return false;
                }
            }
            // A date question takes what its page takes: a date that reads.
            if (variable->header.kind == VarTypeDate && !answer.text.trimmed().isEmpty()
                && !DynamicDialog::IsReadableDate(answer.text)) {
                if (why)
                    *why = QStringLiteral("the question \"%1\" takes a date, and \"%2\" is none")
                               .arg(variable->header.text1, answer.text);
                return false;
            }
            // A number is kept as the page keeps it: as the reader read it,
            // in a text the number formats read alike (« 7» as «7»).
            variable->header.text2 = money ? CParserNumbers::MoneyAnswerText(answer.text)
                                     : variable->header.kind == VarTypeNumber
                                         ? CParserNumbers::NumberAnswerText(answer.text)
                                         : answer.text;
            if (answer.id)
                variable->header.real1 = *answer.id;
            found = true;
        }
    }
    if (!found && why)
        *why = QStringLiteral("the template has no question \"%1\"").arg(name);
    return found;
}

namespace {

// The page that holds the question of that name (-1 for none).
int PageOfQuestion(const CShell& dialogs, const QString& name)
{
    const QString key = fieldtext::NameKey(name);
    for (int p = 0; p < dialogs.sections.GetSize(); ++p) {
        for (const auto& variable : dialogs.sections[p].paragraphs) {
            if (variable->header.kind != VarTypeSeparator && fieldtext::NameKey(variable->header.text1) == key)
                return p;
        }
    }
    return -1;
}

} // namespace

bool ApplyAddAnswers(CShell& dialogs, const QList<std::pair<QString, AddAnswer>>& answers, QString* refused,
                     QString* why, const StatesAsMoney& statesAsMoney)
{
    for (const auto& [name, answer] : answers) {
        if (!SetAddAnswer(dialogs, name, answer, why, statesAsMoney)) {
            *refused = name;
            return false;
        }
    }
    // The hide conditions as the dialog evaluates them after each answer.
    CConditionEvaluator evaluator;
    evaluator.SetDialogShell(&dialogs);
    // Each answer is given on its question's page, the page the dialog shows then.
    for (const auto& [name, answer] : answers)
        RefreshHideConditions(dialogs, evaluator, name, PageOfQuestion(dialogs, name));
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
        // An option the answer checked that these answers hide: the dialog
        // offers no such click, and the answer would read as empty.
        for (const auto& page : dialogs.sections) {
            for (const auto& variable : page->paragraphs) {
                if (fieldtext::NameKey(variable->header.text1) != key || !HasOptions(*variable))
                    continue;
                for (const auto& option : variable->items) {
                    if (option->flag == 1 && option->number == 1) {
                        *refused = name;
                        *why = QStringLiteral("the option \"%1\" of the question \"%2\" stays hidden with these "
                                              "answers (its condition does not hold)")
                                   .arg(option->text2, variable->header.text1);
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

bool StoredMoneyAnswersTaken(const CShell& dialogs, const StatesAsMoney& statesAsMoney, QString* refused,
                             QString* why)
{
    for (const auto& page : dialogs.sections) {
        for (const auto& variable : page->paragraphs) {
            const CPun& header = variable->header;
            if (header.kind != VarTypeNumber || header.number == 1 || header.text2.trimmed().isEmpty()
                || !statesAsMoney(header.text1))
                continue;
            const NumberReading sum = CParserNumbers::ReadMoney(header.text2);
            if (sum.Ok())
                continue;
            *refused = header.text1;
            *why = CParserNumbers::MoneyRefusal(QStringLiteral("вопроса «%1»").arg(header.text1), header.text2, sum)
                       .replace(QStringLiteral("\n\n"), QStringLiteral(" "));
            return false;
        }
    }
    return true;
}
