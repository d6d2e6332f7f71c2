#pragma once
// The text of a question that concerns one document of several open.
#include <QString>

// The question, named by its document first: "Документ "<name>"", a blank
// line, then the question (the question alone without a name).
QString QuestionAboutDocument(const QString& name, const QString& question);
