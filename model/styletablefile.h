#pragma once
// The style table file ("stl.dat" of program A, "stylesgallery.dat" of program
// B): two tables of paragraph styles, each stored as an int32 count (0 to
// 65,535) and that many paragraphs in their archive form. Nothing else: no
// version, checksum or trailer.
#include "model/shell.h"

class CArchive;

using StyleRecord = CPar;
using StyleTable = COwnedArray<CPar>;

// The most styles one table holds.
constexpr int kMostStylesInTable = 0xFFFF;

// Reads one table's count and styles onto the end of the table, each style as
// stored. A count out of range or a short file throws CArchiveException.
void ReadStyleTable(CArchive& ar, StyleTable& table);
// Writes one table; more styles than a table holds throws CArchiveException.
void WriteStyleTable(CArchive& ar, const StyleTable& table);
