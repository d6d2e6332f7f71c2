#pragma once
// The command ids that only program A's own windows handle (its main
// window, its application and its view commands). The ids that shared code
// handles are in platform/commandids.h; Cmd() gives an id's int.
#include "platform/commandids.h"

enum class CommandIdA : int {
    // "&Шаблон"
    TemplateLibrary = 131,            // "&Библиотека шаблонов" (Ctrl+O)
    Print = 141,                      // "&Печать..." (Ctrl+P)
    PrintPreview = 142,               // "Предварительный просмотр"
    ExitDocumentMenu = 59144,         // "&Выход" of the document windows' menu: AppExit

    // "&Режим": where templates open and what opens at start-up.
    ToggleLoadLastDocument = 32781,
    LoadRecentTemplate = 32821,       // "Открывать недавний шаблон"
    LoadRegister = 32822,             // "Открывать реестр договоров"
    LoadControl = 32823,              // "Открывать журнал контроля заданий"
    LoadNothing = 32824,              // "Не открывать документы при запуске"
    LoadRegisterExtract = 32826,      // "Открывать последнюю выписку из реестра"
    RunDialog = 32828,                // "Запускать Диалог"
    OpenAlwaysCompose = 32864,        // "Открывать всегда в режиме Составления"
    OpenAlwaysChange = 32865,         // "Открывать всегда в режиме Изменения"
    OpenPreviousMode = 32866,         // "Открывать в предыдущем режиме"

    // "&Данные"
    ClauseCollection = 32787,         // "Сборник пунктов"
    Databases = 32794,                // "&Базы данных"
    FragmentLists = 32796,            // "Списки &фрагментов"

    // "&Учет"
    Find = 130,                       // Ctrl+F
    Register = 132,                   // "&Реестр"
    Control = 133,                    // "&Контроль"
    RegisterFilter = 135,             // "&Поиск / Отбор"
    RegisterOwner = 202,              // "Владелец реестра"

    // "&Настройка"
    RegionalFormats = 32779,          // "Региональные настройки"
    PageAndFooters = 32780,           // "Страница / Коллонтитулы"
    PageSetup = 32788,
    HeaderAndFooter = 32789,
    DatabasePaths = 32792,            // the older paths dialog
    DataSources = 32901,              // "Источники данных"
    ToolbarText = 32905,              // "По&дписи к кнопкам панели"
    ViewToolbar = 59392,              // "&Панель инструментов"
    ViewStatusBar = 59393,            // "&Статусная строка"

    // "&Помощь"
    HomePage = 151,                   // "Домашняя страница программы"
    AppAbout = 57664,                 // "&О программе"

    // The view's inserts at the selection ("Специальная вставка" of the
    // text-edit mode's context menu): a value of the reference database, an
    // element of a fragment list, a clause of the clause collection.
    InsertFromDatabase = 32855,       // "Из базы данных"
    InsertFromFragmentList = 32856,   // "Из списка фрагментов"
    InsertFromClauses = 32857,        // "Из сборника пунктов"

    // Keys: paste (Ctrl+V, Shift+Insert).
    EditPaste = 57637,

    // Commands whose empty handlers only keep them enabled.
    Customize = 35001,                // the toolbar kit's "&Настройка..."
    NoOp134 = 134,                    // Ctrl+W
    NoOp152 = 152,
    NoOp32775 = 32775,
    NoOp32815 = 32815,
    NoOp32816 = 32816,
    NoOp32817 = 32817,
    NoOp32818 = 32818,
    NoOp32819 = 32819,
    NoOp32820 = 32820,
};

constexpr int Cmd(CommandIdA id) { return static_cast<int>(id); }
