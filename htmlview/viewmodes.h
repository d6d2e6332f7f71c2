#pragma once
// Program A's "Режим" menu as a state table, without a view: what a mode
// command does from the state the view and its document are in, and how the
// view's data and mode commands look in the menus.
//
// DecideViewModeCommand answers for the commands 32799 (compose the
// document), 32798 (change the template), 32797 (edit the text), 32825 (clear
// the edit buffer) and, for an archived register document, 143 (register the
// document: its text goes back into the register and the view composes
// again). The view applies the steps in the order of the members:
//   1. leaveEdit: what becomes of the edited text when the text-edit mode is
//      left (KeepPageText: the shown page becomes the edited text, the
//      document is marked changed and the view keeps the text;
//      ClearEditedText: the edited text is emptied and the changed mark taken
//      back; AskArchivedSave: the user is asked whether the changed archived
//      text goes back into the register, and a cancel empties the edited text);
//   2. clearBuffer: the edited text is emptied and the view keeps no text; a
//      text that was there marks the document changed, so that the emptying
//      reaches the file;
//   3. storeArchived: the shown page is written back into its register record;
//   4. developMode: the main window's developer and highlight switches (-1
//      leaves them);
//   5. newMode: the view's mode, the stored mode of the document and its
//      changed mark (-1: the mode stays);
//   6. loadArchived: the archived register text, prepared for editing, becomes
//      the edited text;
//   7. page: the page of the new mode is loaded, or the view goes through the
//      blank page (the text-edit page follows it).
#include <QString>

class CTervikDoc;

enum class LeaveEditAction { None, KeepPageText, ClearEditedText, AskArchivedSave };
enum class ModePageAction { None, LoadPage, NavigateBlank };

// The state a command meets.
struct ViewModeInput {
    int command = 0;
    int viewMode = 0;             // the view's m_nViewMode
    int documentKind = 0;         // DocumentKind
    bool modified = false;        // the shown page was changed (IsModified)
    bool textKept = false;        // the view's m_bTextKept
    bool editedTextEmpty = true;  // the document holds no edited text
    bool developMode = false;     // the main window's developer mode
};

// What the command does (nothing when every member keeps its default).
struct ViewModeSteps {
    LeaveEditAction leaveEdit = LeaveEditAction::None;
    bool clearBuffer = false;
    bool storeArchived = false;
    int developMode = -1;
    int newMode = -1;
    bool loadArchived = false;
    ModePageAction page = ModePageAction::None;

    bool DoesNothing() const
    {
        return leaveEdit == LeaveEditAction::None && !clearBuffer && !storeArchived && developMode < 0 &&
               newMode < 0 && !loadArchived && page == ModePageAction::None;
    }
};

ViewModeSteps DecideViewModeCommand(const ViewModeInput& input);

// How a command's menu item looks.
struct ViewCommandLook {
    QString text;          // empty: the item keeps its text
    bool enabled = true;
    bool checkable = false; // a radio or check mark is shown or taken away
    bool checked = false;
};

// The look of program A's registering, style, question, data and mode
// commands (platform/commandids.h); false for any other command.
bool ViewCommandLookA(const ViewModeInput& input, ViewCommandLook* look);

// Program A's status message code when a view of the document becomes
// active: 4 for an archived register document; for a register or control
// page 3 when the register database could be opened read-only only, else 0;
// for every other document the first that holds of: 1 the file was opened
// read-only, 2 the template database is read-only, 5 the template database is
// missing, else 0. The document's own read-only state comes first because it
// concerns this window alone; the database states concern every window.
int ActivationStatusCode(const CTervikDoc& doc);
