#pragma once
// The command ids that code shared by both programs handles: the class
// library's own commands that both main windows take, and the commands of
// the document view, the structure editor and the spelling and insert
// commands, whichever program's menus carry them. Every id is named once;
// an id that only one program's own windows handle is named in that
// program's list (programa/ui/commandids_a.h, programb/commandids_b.h).
//
// Menus, toolbars and the ribbon carry the ids as the data of their actions,
// so code that receives a command gets an int; Cmd() gives the int of a name
// for a switch or a comparison (`case Cmd(CommandId::FileNew):`).

enum class CommandId : int {
    // The class library's commands.
    FileNew = 57600,
    FileClose = 57602,
    FileSave = 57603,
    FilePageSetup = 57605,            // program B's "Страница" (the view's page set-up)
    FilePrintSetup = 57606,
    FilePrint = 57607,                // program B's "Печать" (the view's print)
    FilePrintPreview = 57609,         // program B's "Просмотр"
    FileMruFirst = 57616,             // the first recent-file entry; the others follow it
    WindowNew = 57648,                // program A's "&Новое окно": the view zooms in
    WindowArrange = 57650,            // program A's "&Упорядочить": the view zooms to 100 %
    WindowSplit = 57651,              // program A's "&Разделить": the view zooms out
    AppExit = 57665,
    Help = 57670,                     // the library of step-by-step guides

    // The view: composing, program A's mode and question commands.
    Regenerate = 103,                 // "Синхронизировать": the edited text from the template again
    NextDialog = 108,                 // "Далее"
    PreviousDialog = 109,             // "Назад"
    ReadFontSize = 110,
    SaveToBinder2 = 111,              // SaveToBinder under a second id
    QuestionsAgain1 = 136,            // program A's Alt+1
    SetupData = 137,                  // program A's F2
    Parties = 138,                    // program A's F3
    Terms = 140,                      // program A's F4
    RegisterDocument = 143,
    ExportToolbar = 144,              // program A's toolbar "Экспорт": the menu's "Открыть в MSWord"
    Styles = 145,
    QuestionsAgain2 = 146,            // program A's Alt+2
    ToggleDevelopMode = 148,
    TextStructure = 203,              // program A's "Структура текста"
    DialogEditor = 32785,             // program A's "Редактор диалогов"
    VariablesList = 32786,            // program A's "Текущие переменные"
    ModeEditText = 32797,
    ModeChangeTemplate = 32798,
    ModeCompose = 32799,
    ClearEditBuffer = 32825,
    UndoAllEdits = 32859,             // ClearEditBuffer under another text
    StylesMenu = 32886,               // "Стили форматирования": Styles

    // The view: program B's document commands.
    Protection = 772,
    OpenActiveBinder = 788,           // "Подшивка активного документа"
    SaveToBinder = 790,               // "Сохранить"
    SaveAs = 791,
    Export = 792,
    ExportWord = 793,
    ExportExcel = 794,
    ExportBrowser = 795,
    EditArchivedText = 798,
    Find = 799,                       // "Найти"
    TemplateStructure = 803,          // program B's template structure
    DateAndNumber = 804,              // "Дата" / "Период" (F3)
    RegionalSettings = 805,
    FirstDialog = 807,                // "Старт": the first question dialog
    LastDialog = 808,                 // the last question dialog
    DialogEditorB = 809,              // program B's dialog editor
    RunDialogOnOpen = 810,            // "Диалог при открытии шаблона"
    AutosaveTemplates = 811,
    VariablesB = 814,                 // program B's "&Переменные"
    DeveloperModeB = 820,
    Period = 825,
    BinderFieldsByBody = 828,

    // The view: formatting, clipboard, zoom and pictures.
    FontSizeLabel = 2716,
    FontFaceLabel = 2773,
    Justify = 2801,
    Bold = 7608,
    Italic = 7610,
    Underline = 7611,
    FontFace = 7618,
    FontSize = 7619,
    Subscript = 7621,
    Superscript = 7622,
    AlignLeft = 32803,
    AlignCenter = 32804,
    AlignRight = 32805,
    EditCopyA = 32833,                // program A's copy of the edit-mode context menu
    EditCutA = 32842,                 // program A's cut of the edit-mode context menu
    Zoom100 = 32861,
    ZoomIn = 32866,
    ZoomOut = 32869,
    ExportA = 32885,                  // program A's "&Открыть в MSWord"
    InsertImage = 32904,
    EditCopy = 32908,
    EditCut = 32909,
    EditPaste = 32910,
    EditSelectAll = 32911,

    // The view: spelling, the dictionaries and the inserts of ready-made text.
    SpellingCheck = 112,
    InsertFromDatabase = 113,
    InsertFromFragmentList = 114,
    InsertFromClauses = 115,
    DictionaryFirst = 32945,          // "Dictionaries" from here, "Second Dictionary" from SecondDictionaryFirst
    SecondDictionaryFirst = 32960,
    DictionaryLast = 32976,

    // The template structure editor, by program A's ids (program B's ids are
    // the second column of the editor's command table).
    StructureCloseAndSave = 181,      // "Закрыть и сохранить"
    StructureTextOrTree = 182,        // "Текст/Структура"
    StructureNewItem = 183,           // "Новый"
    StructureDeleteItem = 184,        // "Удалить"
    StructureNextItem = 185,          // "Следующий"
    StructurePreviousItem = 186,      // "Предыдущий"
    StructureInsertVariable = 187,    // "Вставить переменную..."
    StructureInsertClauseText = 188,  // "Вставить текст пункта..."
    StructureInsertBraces = 189,      // "Вставить фигурные скобки"
    StructureInsertGuillemets = 190,  // "Вставить угловые скобки"
    StructureUndo = 191,              // "&Отменить"
    StructureCut = 192,               // "&Вырезать"
    StructureCopy = 193,              // "&Копировать"
    StructurePaste = 194,             // "Вставить"
    StructureFormatting = 195,        // "Форматирование"
    StructureClose = 196,             // "Закрыть"
    StructureEditDelete = 197,        // "Удалить" of the text
    StructureSelectAll = 198,         // "Выбрать все"
    StructureRename = 199,            // "Переименовать..."
    StructureInsertPicture = 2083,    // "Рисунок"
    StructureInsertTable = 2084,      // "Таблица"
    StructureEditorFonts = 32791,     // "Шрифт текста/структуры"
    StructureRefreshTitles = 32874,   // "Обновить"

    // Program B's application looks, shared with the structure editor's colours.
    LookBlue = 5840,
    LookBlack = 5841,
    LookSilver = 5842,
    LookAqua = 5843,
};

constexpr int Cmd(CommandId id) { return static_cast<int>(id); }
