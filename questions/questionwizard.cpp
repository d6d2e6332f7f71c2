#include "questions/questionwizard.h"

#include <QByteArray>
#include <exception>

#include "model/shell.h"
#include "platform/archive.h"
#include "questions/answerstate.h"
#include "questions/dialogeditor.h"
#include "questions/dialogids.h"
#include "questions/dynamicdlgdata.h"
#include "document/tervikdoc.h"

namespace {

// The layout the wizard writes into a page as it shows it (the page's width
// and label column, a row's height and place, an option's height), taken out
// of the page and of the pages of its sub-dialogs: it differs from screen to
// screen and is no answer.
void ClearLayout(CRaz& page)
{
    page.header.real1 = 0;
    page.header.val5 = 0;
    for (const auto& row : page.paragraphs) {
        row->header.val0 = 0;
        row->header.val4 = 0;
        if (row->header.kind == VarTypeCheckbox || row->header.kind == VarTypeSwitch) {
            for (const auto& option : row->items)
                option->val0 = 0;
        }
        for (const auto& nested : row->shell.sections)
            ClearLayout(*nested);
    }
}

// The answers of the pages as the document file stores them, for telling
// whether OK changed anything: the layout does not count. Empty when they
// cannot be written.
QByteArray AnswerBytes(const CShell& pages)
{
    QByteArray bytes;
    try {
        CArchive ar(&bytes);
        for (const auto& page : pages.sections) {
            CRaz answers;
            CopyRaz(answers, *page);
            ClearLayout(answers);
            answers.Serialize(ar);
        }
        ar.Close();
    } catch (...) {
        return QByteArray();
    }
    return bytes;
}

} // namespace

int RunQuestionWizard(CTervikDoc& document, int startPage, IQuestionWizardHost* host)
{
    IQuestionWizardHost fallback;
    IQuestionWizardHost& view = host ? *host : fallback;
    DynamicDlgData wizard(&document, QString(), document.body.dialogTree, startPage, view.OwnerWindow());
    const QByteArray before = view.IsTextEditMode() ? AnswerBytes(document.body.dialogTree) : QByteArray();

    // The answers as they were before the dialog: Cancel gives them back,
    // whatever Next and Back copied on the way. A change of the questions
    // ("Изменить") is the editor's own saving, and Cancel after it gives back
    // the pages as that change left them.
    CShell opened;
    const auto keep = [&opened](const CShell& pages) {
        opened.sections.RemoveAll();
        for (const auto& section : pages.sections) {
            CRaz* copy = opened.sections.Add();
            try {
                CopyRaz(*copy, *section);
            } catch (const std::exception&) {
                *copy = CRaz();
            }
        }
    };
    keep(document.body.dialogTree);
    bool copied = false;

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
            } else {
                const QByteArray after = AnswerBytes(wizard.pages);
                view.OnTextEditOk(document, wizard.pages, after.isEmpty() || after != before);
            }
        } else if (result == DynamicDialog::ChangeButtonId()) {
            // The changed questions are the document's; the answers typed in
            // this dialog stay the dialog's until OK, and Cancel gives back
            // the answers from before it with the changed questions.
            CShell changed;
            CopyDialogShell(changed, wizard.pages);
            TakeAnswers(changed, opened);
            keep(changed);
            document.CopyDialogsFrom(opened);
        } else if (result == 2182 || result == 2183) {
            document.CopyDialogsFrom(wizard.pages);
            copied = true;
        } else {
            result = 2;
            if (copied)
                document.CopyDialogsFrom(opened);
        }
        page = wizard.currentPage;
        view.OnWizardStep(page);
    }
    return result;
}
