#pragma once
// The templates that tool commands open (compose, add, binder-table …): a file
// is checked to be a template by its first bytes before it is opened, so that
// a file of another kind is refused naming the file and what it is not,
// rather than with the program's bare "Unknown format".
#include <QString>

class CTervikDoc;

// Empty when the file begins with the version tag of a template this build
// reads (or cannot be opened at all: opening it reports that); else why it
// is no template, or a template of which version it is, in English, naming
// the file. The file's own bytes are never echoed.
QString TemplateKindProblem(const QString& path);

// Opens the template into the document as the programs open it, after the
// check above; false when it was refused or did not load (said on standard
// error).
bool LoadToolTemplate(CTervikDoc& document, const QString& path);
