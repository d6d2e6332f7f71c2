#include "htmlview/viewmodes.h"

#include "document/tervikdoc.h"

namespace {

// The mode switch to a mode: the page of the mode, or the blank page first
// for the text-edit mode.
void SwitchTo(ViewModeSteps& steps, int mode)
{
    steps.newMode = mode;
    steps.page = mode == ViewModeEditText ? ModePageAction::NavigateBlank : ModePageAction::LoadPage;
}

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
    case CmdModeCompose:
    case CmdModeChangeTemplate: {
        // The mode already shown is loaded again.
        const int mode = in.command == CmdModeChangeTemplate ? ViewModeChangeTemplate : ViewModeCompose;
        steps.leaveEdit = LeavingTextEdit(in);
        steps.developMode = mode == ViewModeChangeTemplate ? 1 : 0;
        SwitchTo(steps, mode);
        break;
    }
    case CmdModeEditText:
        if (in.viewMode == ViewModeEditText)
            break;
        steps.developMode = 0;
        steps.loadArchived = in.documentKind == DocKindArchived;
        SwitchTo(steps, ViewModeEditText);
        break;
    case CmdClearEditBuffer:
        steps.clearBuffer = true;
        if (in.viewMode != ViewModeEditText)
            break;
        steps.storeArchived = in.documentKind == DocKindArchived;
        steps.developMode = 0;
        SwitchTo(steps, ViewModeCompose);
        break;
    case CmdRegisterDocument:
        // Only the archived register document's registering switches modes.
        if (in.documentKind != DocKindArchived)
            break;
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
    case CmdRegisterDocument:
        result.enabled = !(archived && !in.modified);
        break;
    case CmdStylesMenu:
        result.enabled = !archived;
        break;
    case CmdTerms:
        result.text = kind == DocKindTemplate || archived ? QStringLiteral("Условия") : QStringLiteral("Список");
        result.enabled = !archived && !textEdit;
        break;
    case CmdStyles:
    case CmdSetupData:
    case CmdParties:
    case CmdTextStructure:
    case CmdDialogEditor:
    case CmdVariablesList:
        result.enabled = !archived && !textEdit;
        break;
    case CmdModeCompose:
        result.text = archived       ? QStringLiteral("Архивный документ")
                      : registerPage ? QStringLiteral("Работа с реестром")
                                     : QStringLiteral("Составление документа");
        result.checkable = true;
        result.checked = in.viewMode == ViewModeCompose;
        break;
    case CmdModeChangeTemplate:
        result.checkable = true;
        if (archived || registerPage) {
            result.enabled = false;
            result.checked = false;
        } else {
            result.checked = in.viewMode == ViewModeChangeTemplate;
        }
        break;
    case CmdModeEditText:
        result.text = archived ? QStringLiteral("Правка архивного документа") : QStringLiteral("Правка текста документа");
        result.checkable = true;
        result.checked = textEdit;
        break;
    case CmdClearEditBuffer:
    case CmdUndoAllEdits:
        if (archived) {
            result.text = QStringLiteral("Сохранить архивный документ");
            result.enabled = in.modified;
        } else {
            result.text = in.command == CmdClearEditBuffer ? QStringLiteral("Очистить буфер правки текста")
                                                           : QStringLiteral("Отменить все исправления");
            result.enabled = !in.editedTextEmpty;
        }
        break;
    case CmdToggleDevelopMode:
        result.checkable = true;
        result.checked = in.developMode;
        break;
    default:
        return false;
    }
    if (look)
        *look = result;
    return true;
}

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
