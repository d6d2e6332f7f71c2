#pragma once
// The paragraph style list of a document.
class CTervikView;

// Program A's "Стили" (view command 145) on the view's document; true on OK.
bool RunStyleListDialog(CTervikView& view);
