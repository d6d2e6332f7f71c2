#pragma once
// The register page and the register extract: the current owner's register
// records of the document's period as one HTML table (a header row of column
// captions, a row per record with links back into the program, a total line).
//
// What shapes the table is read from the document:
// - the settings root header: val1 the record selection (1 active / on
//   control, 2 inactive / off control, anything else all), val2 whether
//   supplementary records are listed, real1 and real2 the period;
// - the first clause-group section of the body tree (header kind 1): the
//   table's font and margins;
// - the first question page, paragraphs 0 to 11: which of the twelve columns
//   are shown (header flag) and their captions (header text1).
//
// The extract (its filter given) lists main records only, under the filter's
// conditions and order, and takes its captions from "Реестр.adf" beside it.
//
// Values: the period, the selection and the filter's values are bound; the
// period's last day counts whole whatever time a record carries. Record texts
// enter the page escaped ("&nbsp;", the register's blank-cell marker, counts
// as empty). Chromium moves an A element that stands between table rows out of
// the table, so the links are the cells' own onclick attributes, which hold
// integers only and keep the click from reaching the section's link around
// the table. The table's style is quoted with single quotes: the field
// language drops the double quotes of the value it puts into the page. The
// rows' and cells' styles stand once, as classes, in a STYLE element at the
// table's start ("rg-white" and "rg-aliceblue" rows, "rg-n" number cells,
// "rg-c" other cells); the page is written in one pass into one text.
#include <QString>
#include <QVariant>

class CDaoDatabase;
class CPun;
class CTervikDoc;
struct RegisterQuery;

// The table of the register page, or of the extract when extractFilter is
// given. Empty when the body has no section of kind 1 or the register file is
// missing; the unavailable-register text when the file opens neither
// read-write nor read-only. A query that cannot be run is reported with the
// database's text and gives the header and a total of 0. Sets the document's
// m_bRegisterDbReadOnly (1 when the file opened read-only).
QString BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter);

// The select list of the named columns that the current owner's table of the
// open register file has (stored spelling, quoted, in the order given), so
// that a page reads only what it shows; "NULL" when it has none of them. A
// column the table lacks is left out: reading it from the recordset fails as
// for any field it does not have.
QString RegisterSelectList(CDaoDatabase& db, const char* const* names, int count);

// The text that stands in place of the table when the register file opens
// neither way.
QString RegisterUnavailableText();

// The table style of a clause-group section as the register and control pages
// write it: "font-family:…;font-size:9.0pt;font-weight:400;font-style:normal"
// (text3, val0, val2 bold, val1 italic) and "margin-top:6px;margin-left:0px;"
// (val4, and val5 plus real2 cut toward zero).
QString RegisterTableFontStyle(const CPun& section);
QString RegisterTableMarginStyle(const CPun& section);

// A record's text as a page shows it: "&nbsp;" (the blank-cell marker) as
// empty, everything else escaped (double quotes as "&quot;"); character
// references stay.
QString RegisterCellText(const QString& stored);

// A date number as the register pages write it: " 05.03.24 ", or " 05.03.24"
// without the trailing blank; empty for NULL or a value that is no date.
QString RegisterPageDate(const QVariant& value, bool trailingBlank = true);
