#pragma once
// What the run-time dialog engine needs of the live dialog (IDialogWindow) and
// of whoever shows dialogs (IDialogRunner). The Qt renderer implements both;
// the headless window (questions/headlessdialog.h) implements them for tests.
#include <QString>

class DynamicDialog;
class QObject;
struct DialogTemplate;

// A text rectangle (left, top, right, bottom) in pixels.
struct TextRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Height() const { return bottom - top; }
};

// The sizes the dialog may be dragged to (outer window sizes, pixels).
struct MinMaxInfo {
    int minTrackWidth = 0;
    int minTrackHeight = 0;
    int maxTrackHeight = 0;
};

// The live dialog of one engine run. Sizes and positions are pixels; the
// dialog's size is its outer size (client area plus kFrameWidth by
// kFrameHeight).
class IDialogWindow {
public:
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 38;

    virtual ~IDialogWindow() = default;

    // Resizes the dialog without moving it; false when the size cannot be set.
    virtual bool ResizeDialog(int width, int height) = 0;
    virtual bool HasControl(int id) const = 0;
    virtual void MoveControl(int id, int x, int y, int cx, int cy) = 0;
    // Changes a control's size, keeping its position.
    virtual void SizeControl(int id, int cx, int cy) = 0;
    virtual void ShowControl(int id, bool show) = 0;
    virtual void EnableControl(int id, bool enable) = 0;
    virtual void SetCheck(int id, bool checked) = 0;
    // The whole text of a control (an edit's text, kept whole).
    virtual QString GetControlText(int id) const = 0;
    // Puts the text into a control; an edit then reports the change to the
    // engine (kEditChange), as a user's change would.
    virtual void SetControlText(int id, const QString& text) = 0;
    virtual void SetFocusTo(int id) = 0;
    // The control that had the focus last among the page's field controls.
    virtual int FocusedControlId() const = 0;
    // The text measured with word breaks in a rectangle from left to right
    // (top at top) on the control's font; the rectangle the text takes.
    virtual TextRect MeasureText(int id, const QString& text, int left, int top, int right) = 0;
    // The height (pixels) the label control needs to show its whole text
    // broken into lines no wider than the width; 0 when the window cannot
    // tell, and the row keeps its height.
    virtual int LabelHeight(int /*id*/, int /*width*/) { return 0; }
    // Ends the modal run with the value.
    virtual void EndDialog(int value) = 0;
    // The window as the owner of nested dialogs (null when it has none).
    virtual QObject* AsObject() = 0;
};

class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    // Creates the dialog from the template, sets dialog.window, runs
    // dialog.OnInitDialog, shows the dialog modally, clears dialog.window and
    // returns the value the dialog ended with.
    virtual int RunDialog(DynamicDialog& dialog, const DialogTemplate& dialogTemplate) = 0;
};

// Installs the runner every DynamicDialog::DoModal uses (not owned); returns
// the previous one. Without a runner DoModal ends at once as Cancel.
IDialogRunner* SetDialogRunner(IDialogRunner* runner);
IDialogRunner* GetDialogRunner();

// A measurement that needs no window: 6 pixels per character, lines of 16
// pixels (20 in large mode), words broken at blanks and line breaks; an empty
// text takes no height. A rectangle of no width keeps its right edge.
TextRect EstimateTextRect(const QString& text, int left, int top, int right);
