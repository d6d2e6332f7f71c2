#pragma once
// Tables in fields: table, row and cell fields and the table end. The open
// table, row and cell live in the composition (a table may run over several
// texts); tables may stand in cells of other tables. Without a document the
// cells take no font from the composition.
#include <QString>

#include "fields/mycommand.h"

class CComposition;
class CTervikDoc;

class CFieldTables {
public:
    // Neither is owned; the document may be null.
    CFieldTables(CComposition& composition, const CTervikDoc* document);

    QString BuildTableStart(CMyCommand command);
    QString BuildTableRow(CMyCommand command);
    QString BuildTableCell(CMyCommand command);
    // Closes the open cell (its font and emphasis elements), row and table.
    QString BuildTableEnd(CMyCommand command);
    // Forgets every open table, row and cell of the composition.
    void ResetTableState();

private:
    CComposition& composition;
    const CTervikDoc* const document;
};
