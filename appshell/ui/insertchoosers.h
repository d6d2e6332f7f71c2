#pragma once
// The choosers of the texts that the views' inserts put in at the selection:
// a value of the reference database (the database organiser's tree and its
// records, nothing preselected), an element of a fragment list (the fragment
// lists with no list named) and a clause of the clause collection (the
// collection in its browse mode). Program B's commands 113, 114 and 115 and
// program A's 32855, 32856 and 32857 open the same three.
#include <QString>

class QWidget;

// Each opens its dialog modally on `parent`; true when it ended with OK and a
// text was chosen, which *text then holds. A dialog closed with nothing chosen
// (no record, element or clause selected, or an empty one) counts as
// cancelled, so that an insert then changes nothing.
bool ChooseDatabaseText(QWidget* parent, QString* text);
bool ChooseFragmentText(QWidget* parent, QString* text);
bool ChooseClauseText(QWidget* parent, QString* text);
