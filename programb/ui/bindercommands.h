#pragma once
// Program B's binder commands of the view: filing the document into its binder
// (790, 111), opening the active document's binder (788), and the links of a
// binder page: the record's card (CardKontr) and its filed text (Direc).
#include <QString>

class CTervikView;

namespace progb {

void SaveViewToBinder(CTervikView& view);
// The question asked before a hand edit of a document with no record behind
// it would be dropped.
QString UnfiledTextQuestion();
// Asks it (Yes/No/Cancel) when the view's page holds a hand edit: Yes files
// the text as «Сохранить» does, No lets it go. False when the action in
// progress must stop: Cancel, or the filing did not happen.
bool OfferUnfiledTextOfView(CTervikView& view);
void OpenActiveBinderOfView(CTervikView& view);
void RunBinderCardOfRecord(CTervikView& view, int id);
void OpenFiledTextOfRecord(CTervikView& view, int id);

} // namespace progb
