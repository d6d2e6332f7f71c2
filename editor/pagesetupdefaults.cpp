#include "editor/pagesetupdefaults.h"

#include <QString>
#include <cmath>

#include "model/shell.h"
#include "shell/document/tervikdoc.h"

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
        CPun& page = setup->header;
        page.real1 = 210;
        page.val0 = 297;
        page.val5 = 19;
        page.val3 = 19;
        page.val4 = 10;
        page.val2 = 19;
    }
    // Paragraphs 0 and 1 carry the header and footer fonts; new ones get the
    // composer's faces, sizes and offsets.
    for (int i = present; i < 2; ++i) {
        CPun& line = setup->paragraphs[i].header;
        line.val4 = i == 0 ? 2 : 12;
        line.text3 = QStringLiteral("Arial");
        line.val0 = 8;
    }
    return *setup;
}

int ReadEditInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > 0x7FFFFFFFLL)
            value = 0x7FFFFFFFLL;
        ++i;
    }
    return int(negative ? -value : value);
}
