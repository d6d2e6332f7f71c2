#pragma once
// What differs between program A (tervik) and program B (tervikdoc): names,
// file names, colours and measures, and each difference in behaviour as a named
// rule (`keepsRegister`, `revisedPageMarkup` …). One table per program, both
// filled side by side in programprofile.cpp; code asks the current profile for
// the rule instead of asking which program runs. Dialog ids and captions live
// with the layer that shows the dialog, in tables of two rows chosen by
// `resourceSet`; this file knows no dialogs (except the about box, until it
// moves to the shared windows).
#include <QString>
#include <QStringList>

enum class ProgramId { A, B };

struct ProgramProfile {
    ProgramId id = ProgramId::A;
    // The program's own set of resources (dialog ids and captions, menu and
    // command ids, the page's script interface): 0 or 1. A layer that shows
    // dialogs keeps its ids and captions in a table of two rows next to its
    // code and takes this row (kLooks[CurrentProfile().resourceSet]).
    int resourceSet = 0;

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
    // The templates a first run copies from the installation's register folder
    // into the program's own: program A's register pages, program B's binders.
    QStringList registerTemplates;
    QString stylesFileName;     // the style table in the database folder
    QString autosavePrefix;     // an autosave copy beside its file
    QString adfHandlerValue;    // the system variable ADFHANDLER
    // Told when a template of the step-by-step guide (read-only) would be
    // saved: the program's own way to keep work on it.
    QString guideKeepChangesHint;
    // Told when a changed document's file cannot be written at its close (the
    // document stays open): how the program lets the user keep the work.
    QString unsavedCloseHint;

    // ---- What the programs do differently ----
    // The program keeps the register of the documents it makes: File New's
    // register page and control journal, register extracts, registration
    // numbers (1 when none can be known), and an archived text is a register
    // record's (a document of its own kind that has no file).
    bool keepsRegister = false;
    // The program files documents in binders: an archived text is a binder
    // record's, the binder page lists the binder, the library has a binders mode.
    bool filesInBinders = false;
    // The main window has ribbon looks ("ApplicationLook"): the sheet around
    // the page, the structure editor and the page record the look.
    bool ribbonLooks = false;
    // The page composer writes the revised page markup (quoted widths, closed
    // frame tables, font tags with separate bold and italic tags, no hanging
    // number alignment, the look's colours replaced for print).
    bool revisedPageMarkup = false;
    // The recent-file list's settings key; empty: beside the settings key.
    QString recentFileListKey;
    // Files are opened for writing only (a write-protected file is reported and
    // not opened) and each file is restored from its backup before it is written.
    bool writableFilesOnly = false;
    // File New opens the last document at once, without the guard against a run
    // that did not end normally and without a workspace check.
    bool newOpensLastDocumentAtOnce = false;
    // The recent-file list takes every file opened, not only templates.
    bool recentListTakesEveryFile = false;
    // A loaded document keeps its stored view mode ("openMode" is not applied).
    bool keepsStoredViewMode = false;
    // A document file that is not there is a broken link of the library: the
    // message tells how to restore it.
    bool missingFileIsLibraryLink = false;
    // Closing a document whose text was changed asks whether to save it (unless
    // "autosaveTemplate" saves it without asking); an edited page text goes
    // back to the change-template mode.
    bool asksToSaveChangedTemplate = false;

    // A block field's weight words (BOLD, ЖИР, НОРМА, NORMAL) add their declaration.
    bool blockFieldWeightWords = false;
    // The regional formats need the service database: without its file they
    // open nothing, say nothing and their dialog shows its controls disabled.
    bool regionalFormatsNeedServiceDb = false;

    // The database folder holds the style galleries ("stylesgallery.dat"),
    // reloaded when the folders change.
    bool styleGalleries = false;
    // The private data folder holds the layout templates of the program's own
    // pages (copied there from the installation).
    bool layoutTemplates = false;
    // The program keeps its spelling dictionaries in its private data folder
    // (copied there from the installation).
    bool ownDictionaries = false;

    // The database paths dialog's "По умолчанию" sets the default paths (else
    // it does nothing).
    bool offersDefaultDataPaths = false;

    // The library's "Добавить" also imports the text of Word (".docx") files.
    bool importsWordFiles = false;

    // A changed page setup is saved to the autosave copy at once.
    bool autoSavesPageSetup = false;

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
    // The page setup of a new template: its name and its header and footer face.
    QString newPageSetupName, newPageSetupFace;
    // The question page's font size follows the screen (8 on a large-font
    // screen, else 9); otherwise it is 8.
    bool newQuestionSizeByScreen = false;

    // The about box (its ids stay with the profile until the about box moves to
    // the shared windows).
    QString aboutDialogId;
    QString aboutMailLinkId;
};

// The table of a program.
const ProgramProfile& ProfileOf(ProgramId program);

// The current program's profile (AppContext().Profile(): what the program's
// start-up, a tool or a test that switches the program chose).
const ProgramProfile& CurrentProfile();
