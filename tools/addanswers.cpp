#include "tools/addanswers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "fields/fieldtext.h"
#include "model/shell.h"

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
            found = true;
        }
    }
    return found;
}
