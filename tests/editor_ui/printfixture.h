#pragma once
// A template of three pages (each of its first two clauses ends with a page
// break) whose header reads "Стр. {номер страницы} из {количество страниц}",
// shown in a view of program A.
#include <QApplication>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"
#include "model/body.h"
#include "model/shell.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace printfixture {

using uitest::WaitUntil;

inline void FillThreePages(CTervikDoc& doc)
{
    doc.documentKind = DocKindTemplate;
    doc.body.InitNewTemplate(3);
    CRaz& setup = doc.body.settingsTree.sections[0];
    setup.header.real1 = 210;
    setup.header.val0 = 297;
    CPun& header = setup.paragraphs[0].header;
    header.text2.clear();
    header.text5 = QStringLiteral("Стр. {номер страницы} из {количество страниц}");
    header.val0 = 10;
    CPar& group = doc.body.bodyTree.sections[1].paragraphs[0];
    group.items[0].text2 = QStringLiteral("Альфа первого листа{%}");
    CPun* second = group.items.Add();
    *second = group.items[0];
    second->text2 = QStringLiteral("Бета второго листа{%}");
    CPun* third = group.items.Add();
    *third = group.items[0];
    third->text2 = QStringLiteral("Гамма третьего листа");
    doc.SetTitle(QStringLiteral("Печать.adf"));
}

// The text of a page of a PDF without its blanks and line breaks (the PDF
// reader breaks the text of the pages at odd places).
inline QString PageText(QPdfDocument& pdf, int page)
{
    QString text = pdf.getAllText(page).text();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

} // namespace printfixture
