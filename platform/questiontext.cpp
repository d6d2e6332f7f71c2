/*
 * Puts the quoted document name, unless blank, ahead of a question.
 */
#include "platform/questiontext.h"

QString QuestionAboutDocument(const QString& name, const QString& question)
{
    if (name.trimmed().isEmpty())
        return question;
    return QStringLiteral("Документ \"%1\"\n\n").arg(name) + question;
}
