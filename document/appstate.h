#pragma once
// The document layer's part of the application context, read by the document,
// the page composer and the field language: the switches of the main window
// (kept here, not in a window, so that everything that reads them runs without
// one) and the program values set around File New and at start-up.
//
// The main window fills `g_appState` from its settings when it is created and
// writes it back when it is destroyed; tools and tests set the members they
// need. Everything runs on the user-interface thread.
#include <QString>

// How the page of a document is shown (stored as the settings root header's val5).
enum ViewMode : int {
    ViewModeCompose = 0,        // the composed document
    ViewModeChangeTemplate = 1, // clickable items for changing the template
    ViewModeEditText = 2,       // the page text edited by hand
};

// Program B's ribbon looks ("ApplicationLook").
enum ApplicationLook : int {
    LookBlue = 5840,
    LookBlack = 5841,
    LookSilver = 5842,
    LookAqua = 5843,
};

struct CAppState {
    // The view mode in which templates open: 1 always compose, 2 always change
    // the template, anything else the mode stored in the template ("openMode").
    int openMode = 0;
    // The page is shown for changing the template ("DevelopMode").
    int developMode = 0;
    // Field values are highlighted in the composed page.
    int highlightText = 0;
    // Program A: run the questions when a template is first shown ("runDialog";
    // the main window sets it from the setting, tools and tests leave it off).
    int runDialog = 0;
    // Zoom percentage of the page views, 50 to 200 ("zoomport").
    int zoom = 100;
    // Program B: the current view mode chosen by the ribbon tabs, the look, the
    // switch that saves changed templates without asking at close, and the flag
    // that a cancelled close question sets.
    int viewMode = ViewModeCompose;
    int applicationLook = LookBlue;
    int autosaveTemplate = 1;
    int closeCancelled = 0;
};

// The document layer's part of the application context.
struct CDocumentContext {
    CAppState appState;
    QString pendingArchiveTable;
    int browserIs7OrLater = 0;
    int registerOwner = 100009;
    QString registerOwnerName;
    QString registerDbPath; // empty: the register file of the data folders
};

// The names below are references into the application context, so that a fresh
// context (`AppContext().Reset()`) starts them all afresh.
extern CAppState& g_appState;

// Program B: the binder table of the record whose archived text a new document
// shows (the record itself is File New's request, NewDocumentRequest).
extern QString& g_pendingArchiveTable;
// The installed browser engine counts as version 7 or later (set at start).
extern int& g_browserIs7OrLater;
// The current register owner: its number selects the owner table "book%d"
// of the register file.
extern int& g_registerOwner;
// The register owner's name shown in the status bar.
extern QString& g_registerOwnerName;
