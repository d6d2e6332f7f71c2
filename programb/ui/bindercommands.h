#pragma once
// Program B's binder commands of the view: filing the document into its binder
// (790, 111), opening the active document's binder (788), and the links of a
// binder page: the record's card (CardKontr) and its filed text (Direc).
class CTervikView;

namespace progb {

void SaveViewToBinder(CTervikView& view);
void OpenActiveBinderOfView(CTervikView& view);
void RunBinderCardOfRecord(CTervikView& view, int id);
void OpenFiledTextOfRecord(CTervikView& view, int id);

} // namespace progb
