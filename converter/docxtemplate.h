#pragma once
// A converted Word document as a template: a new template (kind 3) named after
// the Word file, whose clause section holds the document. A heading starts a
// clause group (the heading is the group's text); every other paragraph and
// every table becomes a clause without a number of its own (numbering style
// 0: Word's own numbers are already part of the text). Page size and margins
// come from the document's last section.
#include <QString>

#include "converter/docxreader.h"
#include "model/body.h"

// The template for the document; `name` becomes the document's name.
void BuildDocxTemplate(const DocxDocument& document, const QString& name, CBody& body);

// The template's name for a Word file: its name without the last suffix.
QString DocxTemplateName(const QString& docxPath);
// "<same name>.adf" in the Word file's folder.
QString DocxTemplatePath(const QString& docxPath);

enum class TemplateWrite {
    NewFileOnly, // an existing file is never touched (the converter program)
    Replace,     // an existing file is replaced whole
};

// Writes the template whole (through QSaveFile: a failed write leaves no file
// or the old one). False, with the reason in `why`, on any failure.
bool WriteDocxTemplate(CBody& body, const QString& adfPath, TemplateWrite mode, QString* why);

// Reads the Word file and writes its template; nothing is written when the Word
// file cannot be read.
bool ConvertDocxFile(const QString& docxPath, const QString& adfPath, TemplateWrite mode, QString* why);
