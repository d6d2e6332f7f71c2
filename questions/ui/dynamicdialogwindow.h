#pragma once
// The Qt renderer of the run-time dialog engine: a QDialog built from the
// engine's dialog template, its controls carrying the template's identifiers
// as object names ("id1171"), placed by the engine in pixels.
//
// Keys: Enter ends the dialog as OK (a focused push button is pressed
// instead), also inside a multi-line edit, where Ctrl+Enter makes a new line;
// Escape cancels; Alt+1 and Alt+2 post "< Назад" and "Далее >".
//
// Tab goes through the rows' answers with their options and picker buttons in
// the order of the rows, then the command buttons; a focused button is pressed
// by Enter or the space bar. The clear buttons («✖») are clicked with the
// mouse: Tab from an answer goes to the next answer.
//
// Labels break onto as many lines as their text needs; the engine gives their
// rows the height (LabelHeight).
//
// Sizing: the dialog can be widened and narrowed, not made taller. It is never
// taller than the screen's free height: the rows then scroll (a QScrollArea
// named "questionRows", its page "questionPage") while the command buttons
// stay at the bottom, always seen; the focus going to a row out of sight
// scrolls it into view. Where the
// window system tells that the left edge was dragged, the engine is told so;
// the label column also has a drag handle ("labelColumnHandle") between the
// label and value columns: dragging it by d widens the label column by d as
// dragging the left edge would, and the dialog grows by d.
#include <QDialog>
#include <QRect>
#include <functional>
#include <map>

#include "questions/dialogtemplate.h"
#include "questions/dialogwindow.h"

class DynamicDialog;
class QButtonGroup;
class QScrollArea;

class CDynamicDialogWindow : public QDialog, public IDialogWindow {
    Q_OBJECT
public:
    CDynamicDialogWindow(DynamicDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* parent);
    ~CDynamicDialogWindow() override;

    // ---- IDialogWindow --------------------------------------------------------
    bool ResizeDialog(int width, int height) override;
    bool HasControl(int id) const override;
    void MoveControl(int id, int x, int y, int cx, int cy) override;
    void SizeControl(int id, int cx, int cy) override;
    void ShowControl(int id, bool show) override;
    void EnableControl(int id, bool enable) override;
    void SetCheck(int id, bool checked) override;
    QString GetControlText(int id) const override;
    void SetControlText(int id, const QString& text) override;
    void SetFocusTo(int id) override;
    int FocusedControlId() const override;
    TextRect MeasureText(int id, const QString& text, int left, int top, int right) override;
    int LabelHeight(int id, int width) override;
    void EndDialog(int value) override;
    QObject* AsObject() override { return this; }

    // The control of an identifier (null when none).
    QWidget* Control(int id) const;
    // Widens the label column by the distance, as the handle does.
    void DragLabelColumn(int delta);
    // After the engine's first arrangement: focus, sizes, the handle.
    void FinishOpening();
    // The engine ended the dialog.
    bool Ended() const { return m_ended; }

public Q_SLOTS:
    void reject() override;
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void Build(const DialogTemplate& dialogTemplate);
    QWidget* MakeControl(const DialogItem& item);
    void Dispatch(int id, int notification);
    void LeaveFocusedEdit();
    bool HandleKey(QKeyEvent* event, QWidget* target);
    void ApplyMinMax();
    void PlaceHandle();
    // Tab goes through the rows in order (each row's answer, its options and
    // picker buttons, not its clear button), then the command buttons from
    // left to right.
    void SetTabOrder();
    int IdOf(const QObject* object) const;
    // The client size the engine asks for; the window takes as much of its
    // height as the screen has room for.
    void SetClientSize(int width, int height);
    // Places the scrolled rows and the command buttons for the window's size.
    void PlaceScrolling();
    int AvailableClientHeight() const;

    DynamicDialog& m_dialog;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_page = nullptr;       // the rows, in the engine's coordinates
    std::map<int, int> m_buttonY;    // the command buttons' tops as the engine placed them
    int m_engineWidth = 0;
    int m_engineHeight = 0;
    int m_extraWidth = 0;            // the scroll bar's width while the rows scroll
    std::map<int, QWidget*> m_controls;
    std::map<int, QButtonGroup*> m_radioGroups; // per field
    QWidget* m_handle = nullptr;
    QRect m_lastGeometry;
    bool m_ended = false;
    int m_reportedLeave = 0; // an edit whose leaving was reported before its focus-out
    int m_lastFieldFocus = 0; // the field control that had the focus last
};

class CQtDialogRunner : public IDialogRunner {
public:
    int RunDialog(DynamicDialog& dialog, const DialogTemplate& dialogTemplate) override;
    // Called with every dialog once it is built and arranged, before it is
    // shown modally (tests drive the dialog from here).
    static void SetOpenedHook(std::function<void(CDynamicDialogWindow&)> hook);
};
