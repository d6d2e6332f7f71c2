#pragma once
// A dialog window without a display, for tests and tools: it keeps every
// control's rectangle, visibility, check mark and text as the engine sets
// them, and plays a user's actions (typing, leaving a field, clicking) back
// to the engine with the notifications the window system would send. The
// scripted runner shows each dialog in such a window and runs one scripted
// step per dialog shown (nested dialogs included), in order.
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "questions/dialogtemplate.h"
#include "questions/dialogwindow.h"

class DynamicDialog;

class CHeadlessDialogWindow : public IDialogWindow {
public:
    struct Control {
        DialogItem item;
        int x = 0, y = 0, cx = 0, cy = 0; // pixels
        bool visible = false;
        bool enabled = true;
        bool checked = false;
        QString text;
    };

    CHeadlessDialogWindow(DynamicDialog& dialog, const DialogTemplate& dialogTemplate);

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
    int FocusedControlId() const override { return m_focus; }
    TextRect MeasureText(int id, const QString& text, int left, int top, int right) override;
    int LabelHeight(int id, int width) override;
    void EndDialog(int value) override;
    QObject* AsObject() override { return nullptr; }

    // ---- the user's actions (ignored once the dialog has ended) ---------------
    // Puts the focus into the edit and replaces its text.
    void Type(int id, const QString& text);
    // The focus leaves the control (an edit reports it).
    void Leave();
    // The mouse moves over the control and clicks it: the focus moves to it
    // (the edit that had it reports leaving), a check box toggles, a radio
    // button is chosen in its group, and the control's command follows.
    void Click(int id);
    // Enter: the focused edit reports leaving, then the command OK.
    void PressEnter();
    // Escape: the same with the command Cancel.
    void PressEscape();
    // The client width after the user dragged an edge to it.
    void DragEdge(int edge, int clientWidth);

    const Control* Find(int id) const;
    bool IsVisible(int id) const;
    bool IsChecked(int id) const;

    // Measures texts in place of the estimate (EstimateTextRect) when set.
    std::function<TextRect(int id, const QString& text, int left, int top, int right)> measure;
    // The height a label needs at a width (the label's text given) when set;
    // without it labels keep their rows' heights.
    std::function<int(const QString& text, int width)> labelHeight;

    DynamicDialog& dialog;
    DialogTemplate dialogTemplate;
    std::map<int, Control> controls;
    int dialogWidth = 0;  // outer size, pixels
    int dialogHeight = 0;
    bool ended = false;
    int endValue = 0;

private:
    void MoveFocus(int id);
    int m_focus = 0;
};

class CScriptedDialogRunner : public IDialogRunner {
public:
    using Step = std::function<void(CHeadlessDialogWindow& window, DynamicDialog& dialog)>;

    // Installs itself as the dialog runner while it lives.
    CScriptedDialogRunner();
    ~CScriptedDialogRunner() override;

    // The step for the next dialog shown. A dialog without a step, or whose
    // step leaves it open, ends with Cancel.
    void Then(Step step) { m_steps.push_back(std::move(step)); }

    int RunDialog(DynamicDialog& dialog, const DialogTemplate& dialogTemplate) override;

    struct Shown {
        DialogTemplate dialogTemplate;
        std::map<int, CHeadlessDialogWindow::Control> controls; // as the dialog ended
        int dialogWidth = 0;
        int dialogHeight = 0;
        int value = 0;
    };
    // Every dialog shown, in the order they ended.
    std::vector<Shown> shown;
    int PendingSteps() const { return int(m_steps.size() - m_next); }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    IDialogRunner* m_previous = nullptr;
};
