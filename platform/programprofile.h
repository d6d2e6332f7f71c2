#pragma once
// What differs between program A (tervik) and program B (tervikdoc) as data:
// names, file names, captions, control ids, colours and measures. One table per
// program (programprofile.cpp); code reads the current program's row instead of
// asking which program runs. Differences in behaviour stay in the code that
// behaves, asking the row's `id`.
#include <QString>

enum class ProgramId { A, B };

// The object name (control id) and caption of one dialog as the program shows it.
struct DialogLook {
    QString objectName;
    QString title;
};

struct ProgramProfile {
    ProgramId id = ProgramId::A;

    // Names of the program.
    QString applicationTitle;   // message-box captions, the main window, "О программе"
    QString settingsKey;        // below the maker's settings key; also the settings file name
    QString executableName;     // the program file ("tervik"); the ".adf" association runs it
    QString desktopFileName;    // the per-user desktop entry of the ".adf" association
    QString databaseFileTitle;  // the file dialogs' name of the service/tables database

    // Data folders and files.
    QString privateFolderName;  // below the application data folder, ends with "/"
    QString registerFolderName; // the register (program B: binder) folder, ends with "/"
    QString registerLabel;      // that folder's row in the data folder dialog
    QString registerDbName;     // the register (binder) database
    QString stylesFileName;     // the style table in the database folder
    QString autosavePrefix;     // an autosave copy beside its file
    QString adfHandlerValue;    // the system variable ADFHANDLER

    // The offset of the identifiers that the page's clickable parts carry.
    int partIdOffset = 2000;
    // The support mail carries the application title as its subject.
    bool supportMailHasSubject = false;
    // The "..." buttons of the folder and format dialogs are flat.
    bool flatChooseButtons = false;
    // The message shown when a text cannot be changed in the page.
    QString textChangeFailedMessage;
    // The tint of the sheet while its text is edited (empty: the sheet stays white).
    QString editPageColour;

    // A new template: the page margins (top, bottom, left, in millimetres), the
    // question page's face, the first clause's caption and its indent.
    int newTemplateMargins[3] = {0, 0, 0};
    QString newQuestionPageFace;
    QString newClauseCaption;
    double newClauseIndent = 0;

    // Dialogs.
    QString aboutDialogId;
    QString aboutMailLinkId;
    DialogLook excludeDialog; // "Удалить или исключить шаблон …"
    QString dataPathsDialogId;
    DialogLook dataFoldersDialog;
    QString dataFoldersGroupCaption;
    QString dataFoldersLocalCaption, dataFoldersLocalId;
    QString dataFoldersNetworkCaption, dataFoldersNetworkId;
    QString dataFoldersRestCaption, dataFoldersRestId;
    QString dataFoldersOkCaption;
    DialogLook currencyDialog;
    QString currencyListDialogId;
    DialogLook regionalDialog;
    QString regionalDatesCaption, regionalMoneyCaption, regionalFormsCaption, regionalFullNameLabel;
    QString calculatorTitle, calculatorEditId;
    QString fragmentTitle, fragmentGroupId;
    DialogLook listManager;        // the fragment lists dialog
    QString simplePromptDialogId;  // the one-line prompt CDlgSimple1
    DialogLook variableDialog;      // the variable definition CDlgVvod
    QString variableImageRadioId;   // its "Выбор файла изображения" radio button
    QString variableGroupId;        // its input-type group box (empty: no id)
    DialogLook variableTextDialog;  // the long-text editor CDlgOptions
    QString calendarTitle;
    QString pageSetupDialogId;
    bool paperListEditable = false; // the page setup's paper list has an edit field
    QString headerFooterDialogId;
    // The header and footer dialog's "own text" check boxes of lines 2, 3, 5 and 6.
    int headerFooterOwnTextIds[4] = {0, 0, 0, 0};
    // The list dialog: the room below the list, the OK button's distance from
    // the right edge and the least width, with the small dialog font [0] and the
    // larger one [1].
    int listRoomBelow[2] = {0, 0};
    int listOkRight[2] = {0, 0};
    int listMinimumWidth[2] = {0, 0};
    // The question dialogs: the id of the change button, the tool-window frame
    // and the command button height of a large dialog.
    int questionChangeButtonId = 0;
    bool questionToolWindow = false;
    float largeCommandButtonHeight = 0.0f;
};

// The table of a program.
const ProgramProfile& ProfileOf(ProgramId program);
