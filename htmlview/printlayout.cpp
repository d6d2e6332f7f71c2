#include "htmlview/printlayout.h"

#include <cmath>

#include "htmlview/pagetext.h"
#include "model/shell.h"
#include "composer/pagedefaults.h"
#include "document/tervikdoc.h"

CRaz& EnsurePageSetup(CTervikDoc& doc)
{
    CShell& tree = doc.body.settingsTree;
    CRaz* setup = tree.GetRaz(0);
    const bool missing = setup == nullptr;
    if (missing)
        setup = tree.sections.Add();
    const int present = setup->paragraphs.GetSize();
    while (setup->paragraphs.GetSize() < 6)
        setup->paragraphs.Add();
    if (missing) {
        setup->header.text1 = QStringLiteral("PageSetup");
        SetDefaultPageSize(setup->header);
    }
    // Paragraphs 0 and 1 carry the header and footer fonts; new ones get the
    // composer's faces, sizes and offsets.
    for (int i = present; i < 2; ++i)
        SetDefaultHeaderFooterLine(setup->paragraphs[i].header, i);
    return *setup;
}

PrintPaper PaperOf(CTervikDoc& doc)
{
    const CPun& page = EnsurePageSetup(doc).header;
    PrintPaper paper;
    // A width or height the engine cannot lay out (a damaged file) prints A4.
    if (std::isfinite(page.real1) && page.real1 >= 10 && page.real1 <= 5000 && page.val0 >= 10) {
        paper.width = page.real1;
        paper.height = page.val0;
    }
    paper.top = page.val4;
    paper.left = page.val5;
    paper.bottom = page.val2;
    paper.right = page.val3;
    // Margins that leave no room for the text are dropped.
    if (paper.left + paper.right >= paper.width - 5)
        paper.left = paper.right = 0;
    if (paper.top + paper.bottom >= paper.height - 5)
        paper.top = paper.bottom = 0;
    return paper;
}

QString BuildHeaderFooterLayer(CTervikDoc& doc, int pageCount)
{
    const PrintPaper paper = PaperOf(doc);
    // The engine's page is a fraction of a point smaller than the paper: a box
    // of the paper's full height would spill onto a page of its own.
    const QString size = QString::asprintf("width:%fmm;height:calc(%fmm - 2px);", paper.width, paper.height);
    QString html = QStringLiteral("<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                                  "<STYLE type=\"text/css\">BODY {margin:0;padding:0;background:transparent;} "
                                  ".sheet {position:relative;overflow:hidden;margin:0;padding:0;") +
                   size +
                   QStringLiteral("page-break-after:always;} .sheet:last-child {page-break-after:auto;}"
                                  "</STYLE></HEAD><BODY>");
    for (int page = 1; page <= pageCount; ++page) {
        html += QStringLiteral("<DIV CLASS='sheet'>");
        html += GetMyHeaderFooter(doc, page, pageCount, false);
        html += GetMyHeaderFooter(doc, page, pageCount, true);
        html += QStringLiteral("</DIV>");
    }
    html += QStringLiteral("</BODY></HTML>");
    return html;
}
