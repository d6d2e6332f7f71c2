/*
 * Overwrites the size, margin, font and offset fields of the caller's records and leaves their
 * other fields untouched.
 */
#include "composer/pagedefaults.h"

#include "model/shell.h"

void SetDefaultPageSize(CPun& page)
{
    page.real1 = 210;
    page.val0 = 297;
    page.val5 = 19;
    page.val3 = 19;
    page.val4 = 10;
    page.val2 = 19;
}

void SetDefaultHeaderFooterLine(CPun& line, int index)
{
    line.val4 = index == 0 ? 2 : 12;
    line.text3 = QStringLiteral("Arial");
    line.val0 = 8;
}
