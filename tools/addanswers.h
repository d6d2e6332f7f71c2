#pragma once
// The answers of `register add --answers FILE.json`: a JSON object of variable
// name -> answer text, or -> {"text": T, "id": N} with N the variable's first
// double (as the database and contract pickers set it).
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class CShell;

struct AddAnswer {
    QString text;
    std::optional<double> id;
};

// Reads the answers from the JSON text; false when it is not an object of texts
// and {"text", "id"} objects: `badAnswer` then receives the name of the answer
// that is neither (empty when the text is no JSON object) and `answers` holds
// nothing. False too when two answers name one question (one key given twice,
// or names that the field language reads as one: «сумма займа» and «сумма
// займа », fieldtext::NameKey): neither would be told from the other, so
// neither is taken; `badAnswer` then receives the second name and `twice` the
// first.
bool ParseAddAnswers(const QByteArray& json, QList<std::pair<QString, AddAnswer>>& answers,
                     QString* badAnswer = nullptr, QString* twice = nullptr);

// Sets the answer into every variable of the question pages that the name
// names (compared as the field language compares names; an empty name names
// none, not the unnamed separator rows). A switch's or check box's options
// are marked as clicks on them mark them (MarkOptionsForAnswer of
// questions/answerstate.h), and only an answer that clicks give is taken. A
// number question takes only a number read whole, as its page reads it
// (CParserNumbers::ReadWholeNumber): «abc», «1e308» or a sum past
// 999 999 999 999,99 is refused with the reason.
// False, with the reason in *why, when the name names no question or a
// question it names cannot take the answer (the questions it named before
// that one may have taken it). The hide conditions are not evaluated:
// ApplyAddAnswers does that. A number question the document states as money
// (statesAsMoney of its name: CParser::StatesAsMoney) takes a sum as its page
// takes it (CParserNumbers::ReadMoney, kept as MoneyAnswerText: «0,999» as
// «1,00»), and a sum below zero or past 999 999 999 999,99 once rounded to
// kopecks («-5», «999 999 999 999,995») is refused with the page's words.
using StatesAsMoney = std::function<bool(const QString& name)>;
bool SetAddAnswer(CShell& dialogs, const QString& name, const AddAnswer& answer, QString* why = nullptr,
                  const StatesAsMoney& statesAsMoney = {});

// The answers applied as the question dialog applies them: each one set
// (SetAddAnswer), then the hide conditions evaluated as the dialog evaluates
// them after each answer (RefreshHideConditions of questions/answerstate.h),
// so that a question that an answer shows is shown and one it hides is
// hidden. False with the answer's name in *refused and the reason in *why
// when an answer names no question or one that cannot take it, or every
// question it names stays hidden, or it checks an option that stays hidden:
// its value would compose as empty.
bool ApplyAddAnswers(CShell& dialogs, const QList<std::pair<QString, AddAnswer>>& answers, QString* refused,
                     QString* why, const StatesAsMoney& statesAsMoney = {});

// Whether every stored answer the document composes as a sum of money is one
// its page takes: each shown number question of the question pages that the
// document states as money (statesAsMoney of its name) whose stored answer is
// not empty is read by the one reader of a sum (CParserNumbers::ReadMoney).
// False at the first that it refuses (a template stored with «-5» or
// «999 999 999 999,995»), with its name in *refused and what its page says
// in *why.
bool StoredMoneyAnswersTaken(const CShell& dialogs, const StatesAsMoney& statesAsMoney, QString* refused,
                             QString* why);
