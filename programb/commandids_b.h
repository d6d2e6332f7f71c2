#pragma once
// The command ids that only program B's own windows handle (its main window,
// its application and its ribbon). The ids that shared code handles are in
// platform/commandids.h; Cmd() gives an id's int.
#include "platform/commandids.h"

enum class CommandIdB : int {
    // The ribbon's "&Вид" group: the ribbon and the work area.
    ToggleRibbonAndWorkspace = 1,     // "Скрыть" / "Показать"
    RibbonMinimize = 9612,            // the ribbon kit's own entry that minimises the ribbon
    ToggleRibbon = 57876,             // "Скрыть ленту"
    ToggleWorkspace = 57877,          // "Скрыть рабочую область"
    LooksPopup = 781,                 // "Цветовая схема": only opens its list
    ToggleRibbonKey = 32845,          // Ctrl+F1: minimises the ribbon or brings it back

    // "Буфер обмена" of "&Правка": the buttons of the view's clipboard commands.
    RibbonPaste = 57637,              // "Paste": the view's 32910
    RibbonCut = 57635,                // "Cut": the view's 32909
    RibbonCopy = 57634,               // "Copy": the view's 32908

    // Keys of the page.
    Escape = 2768,                    // Esc
    FindNext = 57640,                 // F3: the find bar's next occurrence

    // "&Открыть"
    TemplateLibrary = 784,            // "Шаблоны"
    Binders = 785,                    // "Подшивки"
    RecentPopup = 786,                // "Недавние": only opens its list
    ToggleLoadLastDocument = 787,     // "Загружать документ при запуске"
    FileOpen = 57601,

    // "&Общие данные" and "&Настройка"
    FragmentLists = 815,              // "Все списки"
    ClauseCollection = 816,           // "Пункты"
    Databases = 817,                  // "Базы данных"
    DataSources = 2806,               // "Источники данных"

    // "&Стили" and "&Инфо"
    QuickStyles = 319,                // the quick-styles gallery
    ChangeStyle = 1147,               // "Изменить стиль"
    AppAbout = 802,                   // "О программе"
};

constexpr int Cmd(CommandIdB id) { return static_cast<int>(id); }
