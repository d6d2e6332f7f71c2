/*
 * Decides from a snapshot of the view's state what a command should lead to, without touching the
 * view or the document. DecideViewModeCommand() lists the steps of a mode command for its caller
 * to carry out, ViewCommandLookA() says how a command is shown, and ActivationStatusCode() picks a
 * status code from the document's kind and flags. Two helpers work out the mode switch and the
 * leaving of the text edit; an archived document takes its own way through many of the choices.
 */
#include "htmlview/viewmodes.h"

#include "document/tervikdoc.h"
#include "platform/commandids.h"

namespace {

// The mode switch to a mode: the page of the mode, or the blank page first
// for the text-edit mode.
void SwitchTo(ViewModeSteps& steps, int mode)
{
    steps.newMode = mode;
    steps.page = mode == ViewModeEditText ? ModePageAction::NavigateBlank : ModePageAction::LoadPage;
}

// The order of the tests matters: an archived document leads to the question even when unmodified,
// and modified is looked at before textKept. An ordinary document with both flags false ends in
// ClearEditedText.
LeaveEditAction LeavingTextEdit(const ViewModeInput& in)
{
    if (in.viewMode != ViewModeEditText)
        return LeaveEditAction::None;
    if (in.documentKind == DocKindArchived)
        return LeaveEditAction::AskArchivedSave;
    if (in.modified)
        return LeaveEditAction::KeepPageText;
    return in.textKept ? LeaveEditAction::None : LeaveEditAction::ClearEditedText;
}

} // namespace

ViewModeSteps DecideViewModeCommand(const ViewModeInput& in)
{
    ViewModeSteps steps;
    switch (in.command) {
    case Cmd(CommandId::ModeCompose):
    case Cmd(CommandId::ModeChangeTemplate): {
        // The mode already shown is loaded again.
        const int mode = in.command == Cmd(CommandId::ModeChangeTemplate) ? ViewModeChangeTemplate : ViewModeCompose;
        steps.leaveEdit = LeavingTextEdit(in);
        steps.developMode = mode == ViewModeChangeTemplate ? 1 : 0;
        SwitchTo(steps, mode);
        break;
    }
    case Cmd(CommandId::ModeEditText):
        // Already editing: the steps stay at their defaults, so the page isn't blanked under the
        // user's text. The two modes above do load again.
        if (in.viewMode == ViewModeEditText)
            break;
        steps.developMode = 0;
        steps.loadArchived = in.documentKind == DocKindArchived;
        SwitchTo(steps, ViewModeEditText);
        break;
    case Cmd(CommandId::ClearEditBuffer):
        // The buffer is cleared in any mode, but the page changes only from the text edit: in
        // compose mode clearBuffer is the only step set.
        steps.clearBuffer = true;
        if (in.viewMode != ViewModeEditText)
            break;
        steps.storeArchived = in.documentKind == DocKindArchived;
        steps.developMode = 0;
        SwitchTo(steps, ViewModeCompose);
        break;
    case Cmd(CommandId::RegisterDocument):
        // Only the archived register document's registering switches modes.
        if (in.documentKind != DocKindArchived)
            break;
        // Unlike the clearing above, this looks at no view mode: an archived document is stored
        // and shown in compose mode wherever it was.
        steps.storeArchived = true;
        steps.developMode = 0;
        SwitchTo(steps, ViewModeCompose);
        break;
    default:
        break;
    }
    return steps;
}

bool ViewCommandLookA(const ViewModeInput& in, ViewCommandLook* look)
{
    ViewCommandLook result;
    const int kind = in.documentKind;
    const bool archived = kind == DocKindArchived;
    const bool textEdit = in.viewMode == ViewModeEditText;
    const bool registerPage = kind == DocKindRegister || kind == DocKindControl;
    switch (in.command) {
    case Cmd(CommandId::RegisterDocument):
        result.enabled = !(archived && !in.modified);
        break;
    case Cmd(CommandId::StylesMenu):
        result.enabled = !archived;
        break;
    case Cmd(CommandId::Terms):
        result.text = kind == DocKindTemplate || archived ? QStringLiteral("Условия") : QStringLiteral("Список");
        result.enabled = !archived && !textEdit;
        break;
    case Cmd(CommandId::Styles):
    case Cmd(CommandId::SetupData):
    case Cmd(CommandId::Parties):
    case Cmd(CommandId::TextStructure):
    case Cmd(CommandId::DialogEditor):
    case Cmd(CommandId::VariablesList):
        result.enabled = !archived && !textEdit;
        break;
    case Cmd(CommandId::ModeCompose):
        result.text = archived       ? QStringLiteral("Архивный документ")
                      : registerPage ? QStringLiteral("Работа с реестром")
                                     : QStringLiteral("Составление документа");
        result.checkable = true;
        result.checked = in.viewMode == ViewModeCompose;
        break;
    case Cmd(CommandId::ModeChangeTemplate):
        result.checkable = true;
        if (archived || registerPage) {
            result.enabled = false;
            result.checked = false;
        } else {
            result.checked = in.viewMode == ViewModeChangeTemplate;
        }
        break;
    case Cmd(CommandId::ModeEditText):
        result.text = archived ? QStringLiteral("Правка архивного документа") : QStringLiteral("Правка текста документа");
        result.checkable = true;
        result.checked = textEdit;
        break;
    case Cmd(CommandId::ClearEditBuffer):
    case Cmd(CommandId::UndoAllEdits):
        // For an archived document both commands get the same save text and depend on modified;
        // otherwise their texts differ but both need a non-empty edited text.
        if (archived) {
            result.text = QStringLiteral("Сохранить архивный документ");
            result.enabled = in.modified;
        } else {
            result.text = in.command == Cmd(CommandId::ClearEditBuffer) ? QStringLiteral("Очистить буфер правки текста")
                                                           : QStringLiteral("Отменить все исправления");
            result.enabled = !in.editedTextEmpty;
        }
        break;
    case Cmd(CommandId::ToggleDevelopMode):
        result.checkable = true;
        result.checked = in.developMode;
        break;
    default:
        // An unknown command leaves *look as it was.
        return false;
    }
    // A null look lets a caller ask just whether the command is known here.
    if (look)
        *look = result;
    return true;
}

// The first match wins: a read-only document whose template database is also missing gives 1, not
// 5. Archived documents give 4 whatever their flags, and register and control pages look at the
// register database flag alone.
int ActivationStatusCode(const CTervikDoc& doc)
{
    switch (doc.documentKind) {
    case DocKindArchived:
        return 4;
    case DocKindRegister:
    case DocKindControl:
        return doc.m_bRegisterDbReadOnly ? 3 : 0;
    default:
        if (doc.m_bReadOnly)
            return 1;
        if (doc.m_bTemplateDbReadOnly)
            return 2;
        if (doc.m_bTemplateDbMissing)
            return 5;
        return 0;
    }
}
