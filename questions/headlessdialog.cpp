/*
 * Plays a dialog in memory. The constructor turns the template's items into pixel-based control
 * records, the engine changes them through the window interface, and the user actions answer with
 * OnCommand, OnSizing and OnSize calls. A notification can end the dialog, so the actions test the
 * shared flag "ended" again after moving the focus. The scripted runner lends such a window to
 * each dialog for one step and then records its final state.
 */
#include "questions/headlessdialog.h"

#include "questions/dynamicdialog.h"

CHeadlessDialogWindow::CHeadlessDialogWindow(DynamicDialog& dialog_, const DialogTemplate& dialogTemplate_)
    : dialog(dialog_),
      dialogTemplate(dialogTemplate_)
{
    for (const DialogItem& item : dialogTemplate.items) {
        Control control;
        control.item = item;
        control.x = DialogUnitsToPixelsX(item.x);
        control.y = DialogUnitsToPixelsY(item.y);
        control.cx = DialogUnitsToPixelsX(item.cx);
        control.cy = DialogUnitsToPixelsY(item.cy);
        control.visible = (item.style & dlgstyle::WS_VISIBLE) != 0;
        control.text = item.text;
        // Controls are keyed by id, so a repeated id leaves just the last item with it.
        controls[item.id] = control;
    }
    dialogWidth = DialogUnitsToPixelsX(dialogTemplate.cx);
    dialogHeight = DialogUnitsToPixelsY(dialogTemplate.cy);
}

bool CHeadlessDialogWindow::ResizeDialog(int width, int height)
{
    dialogWidth = width;
    dialogHeight = height;
    return true;
}

bool CHeadlessDialogWindow::HasControl(int id) const
{
    return controls.count(id) != 0;
}

void CHeadlessDialogWindow::MoveControl(int id, int x, int y, int cx, int cy)
{
    auto it = controls.find(id);
    if (it == controls.end())
        return;
    it->second.x = x;
    it->second.y = y;
    it->second.cx = cx;
    it->second.cy = cy;
}

void CHeadlessDialogWindow::SizeControl(int id, int cx, int cy)
{
    auto it = controls.find(id);
    if (it == controls.end())
        return;
    it->second.cx = cx;
    it->second.cy = cy;
}

void CHeadlessDialogWindow::ShowControl(int id, bool show)
{
    auto it = controls.find(id);
    if (it != controls.end())
        it->second.visible = show;
}

void CHeadlessDialogWindow::EnableControl(int id, bool enable)
{
    auto it = controls.find(id);
    if (it != controls.end())
        it->second.enabled = enable;
}

void CHeadlessDialogWindow::SetCheck(int id, bool checked)
{
    auto it = controls.find(id);
    if (it != controls.end())
        it->second.checked = checked;
}

QString CHeadlessDialogWindow::GetControlText(int id) const
{
    const Control* control = Find(id);
    return control ? control->text : QString();
}

void CHeadlessDialogWindow::SetControlText(int id, const QString& text)
{
    auto it = controls.find(id);
    if (it == controls.end())
        return;
    // The text is stored before the notification, so a handler that reads the control back gets
    // the new text. The old text is not compared: setting an edit from its own change handler
    // notifies again.
    it->second.text = text;
    if (it->second.item.IsEdit() && !ended)
        dialog.OnCommand(id, dlgid::kEditChange);
}

void CHeadlessDialogWindow::SetFocusTo(int id)
{
    // Unlike MoveFocus, this does not report the edit that loses the focus.
    if (HasControl(id))
        m_focus = id;
}

TextRect CHeadlessDialogWindow::MeasureText(int id, const QString& text, int left, int top, int right)
{
    if (measure)
        return measure(id, text, left, top, right);
    return EstimateTextRect(text, left, top, right);
}

int CHeadlessDialogWindow::LabelHeight(int id, int width)
{
    const Control* control = Find(id);
    return labelHeight && control ? labelHeight(control->text, width) : 0;
}

void CHeadlessDialogWindow::EndDialog(int value)
{
    // The first end value stays: EndDialog(1) followed by EndDialog(2) leaves 1.
    if (ended)
        return;
    ended = true;
    endValue = value;
}

const CHeadlessDialogWindow::Control* CHeadlessDialogWindow::Find(int id) const
{
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : &it->second;
}

bool CHeadlessDialogWindow::IsVisible(int id) const
{
    const Control* control = Find(id);
    return control && control->visible;
}

bool CHeadlessDialogWindow::IsChecked(int id) const
{
    const Control* control = Find(id);
    return control && control->checked;
}

void CHeadlessDialogWindow::MoveFocus(int id)
{
    if (m_focus == id)
        return;
    const int previous = m_focus;
    // The new focus is set before the old edit reports leaving, so FocusedControlId already gives
    // the new control inside that handler. Id 0 is used for no focus.
    m_focus = id;
    const Control* old = Find(previous);
    if (old && old->item.IsEdit() && !ended)
        dialog.OnCommand(previous, dlgid::kEditKillFocus);
}

void CHeadlessDialogWindow::Type(int id, const QString& text)
{
    if (ended || !HasControl(id))
        return;
    MoveFocus(id);
    // If leaving the previous edit ended the dialog, the text is still stored here but no change
    // is reported.
    SetControlText(id, text);
}

void CHeadlessDialogWindow::Leave()
{
    if (!ended)
        MoveFocus(0);
}

void CHeadlessDialogWindow::Click(int id)
{
    if (ended)
        return;
    auto it = controls.find(id);
    if (it == controls.end())
        return;
    // The mouse reaches the control before it clicks.
    dialog.OnSetCursor();
    MoveFocus(id);
    if (ended)
        return;
    Control& control = it->second;
    if (!control.enabled)
        return;
    if (control.item.cls == DialogItemClass::Button) {
        const uint32_t type = control.item.ButtonType();
        // The check state changes before the command is sent, so the handler sees the state after
        // the click.
        if (type == dlgstyle::BS_AUTOCHECKBOX) {
            control.checked = !control.checked;
        } else if (type == dlgstyle::BS_AUTORADIOBUTTON) {
            // The group: this field's options.
            const int field = dlgid::OptionField(id);
            for (auto& [otherId, other] : controls)
                if (otherId >= dlgid::kOptionBase && dlgid::OptionField(otherId) == field)
                    other.checked = otherId == id;
        }
    }
    dialog.OnCommand(id, dlgid::kClicked);
}

void CHeadlessDialogWindow::PressEnter()
{
    if (ended)
        return;
    // Leaving comes first so that the edit's last text is handled before OK; that handler may
    // itself end the dialog.
    Leave();
    if (!ended)
        dialog.OnCommand(dlgid::kOk, dlgid::kClicked);
}

void CHeadlessDialogWindow::PressEscape()
{
    if (ended)
        return;
    Leave();
    if (!ended)
        dialog.OnCommand(dlgid::kCancel, dlgid::kClicked);
}

void CHeadlessDialogWindow::DragEdge(int edge, int clientWidth)
{
    if (ended)
        return;
    dialog.OnSizing(edge);
    MinMaxInfo info;
    dialog.OnGetMinMaxInfo(info);
    // The minimum is an outer width, the dragged width a client width. If the frame were 10 wide,
    // a minimum of 400 would turn a drag to 300 into client width 390 and outer width 400. A
    // minimum of 0 sets no limit.
    const int minimumClient = info.minTrackWidth - kFrameWidth;
    if (info.minTrackWidth > 0 && clientWidth < minimumClient)
        clientWidth = minimumClient;
    dialogWidth = clientWidth + kFrameWidth;
    dialog.OnSize(clientWidth);
}

// ---------------------------------------------------------------- runner

CScriptedDialogRunner::CScriptedDialogRunner()
{
    m_previous = SetDialogRunner(this);
}

CScriptedDialogRunner::~CScriptedDialogRunner()
{
    // Restoring the previous runner means nested runners must be destroyed in reverse order of
    // creation.
    SetDialogRunner(m_previous);
}

int CScriptedDialogRunner::RunDialog(DynamicDialog& dialog, const DialogTemplate& dialogTemplate)
{
    CHeadlessDialogWindow window(dialog, dialogTemplate);
    IDialogWindow* const savedWindow = dialog.window;
    dialog.window = &window;
    dialog.OnInitDialog();
    if (m_next < m_steps.size()) {
        // The step is copied and m_next advanced before it runs, because a sub-dialog opened by
        // the step re-enters RunDialog: the outer dialog takes step 0, the sub-dialog step 1. The
        // copy also survives a Then call that makes the vector grow.
        Step step = m_steps[m_next++];
        step(window, dialog);
    }
    if (!window.ended)
        dialog.OnCommand(dlgid::kCancel, dlgid::kClicked);
    // The window is a local object, so the dialog must not keep a pointer to it after the return.
    dialog.window = savedWindow;
    shown.push_back({window.dialogTemplate, window.controls, window.dialogWidth, window.dialogHeight, window.endValue});
    return window.endValue;
}
