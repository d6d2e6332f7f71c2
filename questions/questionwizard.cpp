#include "questions/questionwizard.h"

#include "questions/dynamicdlgdata.h"
#include "document/tervikdoc.h"

int RunQuestionWizard(CTervikDoc& document, int startPage, IQuestionWizardHost* host)
{
    IQuestionWizardHost fallback;
    IQuestionWizardHost& view = host ? *host : fallback;
    DynamicDlgData wizard(&document, QString(), document.body.dialogTree, startPage, view.OwnerWindow());

    int result = DynamicDialog::ChangeButtonId();
    int page = startPage;
    while (result != 1 && result != 2) {
        wizard.SetCurrentPage(page);
        wizard.DoModal();
        result = wizard.result;
        if (result == 1) {
            wizard.CommitRecordWrites();
            if (!view.IsTextEditMode()) {
                document.CopyDialogsFrom(wizard.pages);
                view.RefreshBody();
                document.m_bEditBufferChanged = 1;
                document.AutoSave();
            }
        } else if (result == 2182 || result == 2183 || result == DynamicDialog::ChangeButtonId()) {
            document.CopyDialogsFrom(wizard.pages);
        } else {
            result = 2;
        }
        page = wizard.currentPage;
        view.OnWizardStep(page);
    }
    return result;
}
