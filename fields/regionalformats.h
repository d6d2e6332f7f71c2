#pragma once
// The regional formats dialog as the menus, the insert-variable dialog and the
// calendar picker open it. It lives in the interface library (tervik_fields_ui); this
// header stays free of widget headers so that any caller may include it.

class QWidget;

// "Региональные настройки" (`CDlgReginal`; "Локальные форматы данных", program B
// "Локальные настройки"), modal. True when it ended with OK (the date pictures and
// the separators were stored); callers then refresh what they show. A currency
// chosen in its currency list and an abbreviation added stay also after Cancel.
bool ShowRegionalFormatsDialog(QWidget* parent);
