// The question wizard: construction, answers, hide conditions, sub-dialogs,
// name codes and the change of questions. Layout: wizardlayout.cpp; record
// binding: recordbinding.cpp.
#include "questions/dynamicdlgdata.h"

#include <cmath>

#include "fields/parser.h"
#include "model/datafolders.h"
#include "model/dbutils.h"
#include "model/numbertext.h"
#include "model/templateroot.h"
#include "model/wordtext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/program.h"
#include "questions/answerstate.h"
#include "questions/dialogeditor.h"
#include "questions/questionpickers.h"
#include "document/tervikdoc.h"

namespace {

// Every run from a "<" to the next ">" removed; an unclosed "<" removes the rest.
QString RemoveTags(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i);
            if (close < 0)
                break;
            i = close + 1;
            continue;
        }
        out.append(text[i]);
        ++i;
    }
    return out;
}

} // namespace

// Gives the answer in the first row of the first page, or an empty string when there is no such
// page or row. RunSubDialog uses it as the text a finished sub-dialog hands back.
QString FirstVariableValue(const CShell& shell)
{
    const CRaz* page = shell.GetRaz(0);
    const CPar* first = page ? page->GetPar(0) : nullptr;
    return first ? first->header.text2 : QString();
}

// ---------------------------------------------------------------- construction

DynamicDlgData::DynamicDlgData(CTervikDoc* document_, const QString& ownerName_, const CShell& source, int firstPage,
                               QObject* parentWindow_, DynamicDlgData* parentWizard)
    : DynamicDialog(parentWindow_),
      document(document_),
      m_parentWizard(parentWizard)
{
    ownerName = ownerName_;
    currentPage = firstPage;
    // Any value but 2 leaves the value edits writable.
    readOnlyMode = 1;
    sizingMode = 0;
    leftEdgeFlag = -1;
    rightEdgeFlag = -1;

    // The service database is optional. A missing file is passed over silently, a failed opening
    // is reported, and in both cases the pointer stays null and LookUpNameCode answers 0.
    const QString servPath = g_dataFolders.GetServDbPath();
    if (CDataFolders::FileExists(servPath)) {
        serviceDatabase = std::make_unique<CDaoDatabase>();
        if (!serviceDatabase->Open(servPath)) {
            // The error text has to be read before reset() destroys the object that holds it.
            const QString error = serviceDatabase->LastError();
            serviceDatabase.reset();
            ShowMessage(CDaoDatabase::OpenFailureText(servPath, error,
                                                      QStringLiteral("Вопросы показаны без нее: то, что они берут "
                                                                     "из нее, в них не показано.")),
                        MsgButtons::Ok);
        }
    }

    // The wizard works on its own copy, so the source shell keeps its answers until a caller
    // copies them back. The evaluator points at this copy, and CopyPages refills the same object,
    // so that pointer stays valid after a change of questions.
    CopyPages(source);
    evaluator.SetDialogShell(&pages);
    // Only the outermost wizard owns a list of record writes; nested ones reach it through
    // PendingWrites.
    if (!m_parentWizard)
        m_writes = std::make_unique<CRecordWrites>();
}

DynamicDlgData::~DynamicDlgData()
{
    if (serviceDatabase)
        serviceDatabase->Close();
}

// Climbs the parent links to the outermost wizard, so writes made at any depth of sub-dialogs
// gather in one list. The dereference relies on the constructor having made that list for a wizard
// without a parent.
CRecordWrites& DynamicDlgData::PendingWrites()
{
    DynamicDlgData* root = this;
    while (root->m_parentWizard)
        root = root->m_parentWizard;
    return *root->m_writes;
}

// Applies the gathered writes to the template database. An empty list counts as success; on
// failure the user sees the error and false is returned.
bool DynamicDlgData::CommitRecordWrites()
{
    CRecordWrites& writes = PendingWrites();
    if (writes.IsEmpty())
        return true;
    QString error;
    const bool ok = writes.Apply(TemplateDatabase(), &error);
    // The list is emptied whether or not Apply succeeded, so a later commit does not repeat these
    // writes.
    writes.Clear();
    if (!ok) {
        ShowMessage(QStringLiteral("Не удалось сохранить запись.\n\n") + error, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- page copies

void DynamicDlgData::CopyPages(const CShell& source)
{
    // Copying the pages onto themselves would empty the source in the next step.
    if (&source == &pages)
        return;
    pages.sections.RemoveAll();
    CopyPunFields(pages.header, source.header);
    for (const auto& page : source.sections) {
        CRaz* copy = pages.sections.Add();
        // A page whose copying throws stays in the list as an empty page, so the pages after it
        // keep the same indexes as in the source.
        try {
            CopyRaz(*copy, *page);
        } catch (const std::exception&) {
            *copy = CRaz();
        }
    }
}

// Replaces the pages kept inside one row with the given ones, the way back for a sub-dialog's
// answers. A page or row that does not exist, or a source that is that very shell, leaves
// everything as it is.
void DynamicDlgData::CopyBackNestedPages(const CShell& source, int page, int row)
{
    CRaz* raz = pages.GetRaz(page);
    CPar* par = raz ? raz->GetPar(row) : nullptr;
    if (!par || &source == &par->shell)
        return;
    par->shell.sections.RemoveAll();
    CopyPunFields(par->shell.header, source.header);
    for (const auto& nested : source.sections) {
        CRaz* copy = par->shell.sections.Add();
        try {
            CopyRaz(*copy, *nested);
        } catch (const std::exception&) {
            *copy = CRaz();
        }
    }
}

// ---------------------------------------------------------------- rows and options

CRaz* DynamicDlgData::CurrentPage() const
{
    return pages.GetRaz(currentPage);
}

// Gives row i of the current page, or null. The accessors below lean on this: each tests for null
// and falls back to a default instead of failing.
CPar* DynamicDlgData::Row(int i) const
{
    const CRaz* page = CurrentPage();
    return page && i >= 0 ? page->GetPar(i) : nullptr;
}

CPun* DynamicDlgData::OptionOf(int i, int k) const
{
    const CPar* row = Row(i);
    if (!row || k < 0 || k >= row->GetCount())
        return nullptr;
    return row->GetPun(k);
}

int DynamicDlgData::GetFieldType(int i)
{
    const CPar* row = Row(i);
    if (!row)
        return 0;
    const int kind = row->header.kind;
    // The stored kind does not settle these two: the field is a record when the template database
    // has a table with the row's name, and a sub-dialog otherwise. The test stands before the
    // limit of 10, so that limit cannot affect them.
    if (kind == VarTypeSubDialog || kind == VarTypeRecord)
        return DatabaseHasTable(TemplateDatabase(), row->header.text1) ? VarTypeRecord : VarTypeSubDialog;
    if (kind > 10)
        return 0;
    return kind;
}

bool DynamicDlgData::IsSeparator(int i)
{
    const CPar* row = Row(i);
    return row && row->header.kind == VarTypeSeparator;
}

QString DynamicDlgData::GetFieldName(int i)
{
    const CPar* row = Row(i);
    return row ? row->header.text1 : QString();
}

bool DynamicDlgData::IsMoneyField(int i)
{
    // The questions of the document's own pages; a sub-dialog's answers are
    // a record's.
    if (!document || m_parentWizard || !ownerName.isEmpty())
        return false;
    CParser parser(document);
    return parser.StatesAsMoney(GetFieldName(i));
}

QString DynamicDlgData::GetFieldValue(int i)
{
    const CPar* row = Row(i);
    return row ? row->header.text2 : QString();
}

QString DynamicDlgData::GetFieldLabel(int i)
{
    const CPar* row = Row(i);
    return row ? ExpandText(row->header.text3) : QString();
}

QString DynamicDlgData::GetOptionText(int i, int k)
{
    const CPun* option = OptionOf(i, k);
    return option ? ExpandText(option->text2) : QString();
}

// Expands the fields in a label or option text. Text without "{" comes back untouched, tags
// included; tags are removed only from text the parser has expanded. Without a document, text that
// has fields gives an empty string.
QString DynamicDlgData::ExpandText(const QString& text)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    if (!document)
        return QString();
    try {
        CParser parser(document);
        QString expanded = parser.Parse(text);
        if (expanded.contains(QLatin1Char('<')))
            expanded = RemoveTags(expanded);
        return expanded;
    } catch (...) {
        // A failed parse costs only this text, which comes out empty; the exception does not reach
        // the dialog being built.
        return QString();
    }
}

int DynamicDlgData::GetOptionCount(int i)
{
    const CPar* row = Row(i);
    return row ? row->GetCount() : 1;
}

// The answer is at least 1 for every field, even for a text field whose val2 is 0 or a check-box
// field without options, and it is capped at kMaxOptions. A text field with val2 of 3 gets 3
// lines.
int DynamicDlgData::GetLineCount(int i)
{
    const CPar* row = Row(i);
    if (!row)
        return 1;
    const int type = GetFieldType(i);
    if (type == VarTypeText)
        return row->header.val2 != 0 ? qMin(int(row->header.val2), dlgid::kMaxOptions) : 1;
    if (type == VarTypeCheckbox || type == VarTypeSwitch) {
        const int count = row->GetCount();
        return count > 0 ? qMin(count, dlgid::kMaxOptions) : 1;
    }
    return 1;
}

int DynamicDlgData::IsOptionChecked(int i, int k)
{
    const CPun* option = OptionOf(i, k);
    return option ? option->flag : 0;
}

int DynamicDlgData::GetOptionHeight(int i, int k)
{
    const CPun* option = OptionOf(i, k);
    return option ? option->val0 : 16;
}

int DynamicDlgData::GetFieldHeight(int i)
{
    const CPar* row = Row(i);
    return row ? row->header.val0 : 14;
}

void DynamicDlgData::SetFieldHeight(int i, int height)
{
    // The height is kept in 16 bits, so it must lie between 0 and 65535.
    if (CPar* row = Row(i))
        row->header.val0 = uint16_t(height);
}

int DynamicDlgData::GetFieldTop(int i)
{
    const CPar* row = Row(i);
    return row ? row->header.val4 : 0;
}

int DynamicDlgData::GetLabelHeight(int i)
{
    return i >= 0 && i < int(m_labelHeights.size()) ? m_labelHeights[size_t(i)] : 0;
}

int DynamicDlgData::GetFieldLinkNumber(int i)
{
    const CPar* row = Row(i);
    return row ? CutToInt(row->header.real1, -1) : 14;
}

int DynamicDlgData::IsFieldHidden(int i)
{
    const CPar* row = Row(i);
    return row ? row->header.number : 0;
}

int DynamicDlgData::IsOptionHidden(int i, int k)
{
    const CPun* option = OptionOf(i, k);
    return option ? option->number : 0;
}

bool DynamicDlgData::IsStepMode()
{
    return false;
}

bool DynamicDlgData::HasNextBack()
{
    return pages.GetCount() > 1;
}

bool DynamicDlgData::CanGoNext()
{
    // True unless the last page is shown: with 3 pages and index 2, 3 equals 2 + 1 and there is no
    // next page. With no pages OnChange sets the index to -1, and 0 equals -1 + 1 gives false too.
    return pages.GetCount() != currentPage + 1;
}

bool DynamicDlgData::CanGoBack()
{
    return currentPage != 0;
}

bool DynamicDlgData::HasChangeButton()
{
    return document && StoredViewMode(document->body) == 1;
}

bool DynamicDlgData::OnInitDialog()
{
    DynamicDialog::OnInitDialog();
    // The page shows what its hide conditions say of the answers now, not
    // the flags it was stored with.
    if (CRaz* page = CurrentPage())
        ApplyHideConditions(*page, evaluator);
    // The layout is computed after the hide flags are fresh, and ArrangeControls then places the
    // controls from the fields UpdateLayout has filled.
    UpdateLayout();
    ArrangeControls();
    return true;
}

// ---------------------------------------------------------------- answers

void DynamicDlgData::OnSwitchOptionClicked(int i, int k)
{
    CPar* row = Row(i);
    CPun* chosen = OptionOf(i, k);
    if (!row || !chosen)
        return;
    // All flags are cleared first, so exactly one option is on afterwards even if several were
    // stored as checked.
    for (const auto& option : row->items)
        option->flag = 0;
    chosen->flag = 1;
    // The answer is the option's raw text, with its fields unexpanded, unlike the text
    // GetOptionText shows. It must be stored before the refresh, because the hide conditions are
    // judged from the answers in the pages.
    row->header.text2 = chosen->text2;
    RefreshWithLayout(row->header.text1);
}

void DynamicDlgData::OnCheckboxOptionClicked(int i, int k)
{
    CPar* row = Row(i);
    CPun* option = OptionOf(i, k);
    if (!row || !option)
        return;
    option->flag = option->flag == 0 ? 1 : 0;
    // The answer is rebuilt from the whole row after the flag has flipped, not patched for the one
    // option.
    row->header.text2 = CheckboxAnswer(*row);
    RefreshWithLayout(row->header.text1);
}

void DynamicDlgData::OnValueChanged(int i, const QString& text)
{
    CPar* row = Row(i);
    if (!row)
        return;
    row->header.text2 = text;
    RefreshWithLayout(row->header.text1);
}

void DynamicDlgData::OnItemValueChanged(int i, const QString& text)
{
    CPar* row = Row(i);
    if (!row)
        return;
    row->header.text2 = text;
    // The row's answer is repeated in the first row of its nested pages, the place
    // FirstVariableValue reads, so the two stay equal.
    CRaz* nested = row->shell.GetRaz(0);
    if (CPar* first = nested ? nested->GetPar(0) : nullptr)
        first->header.text2 = text;
    RefreshWithLayout(row->header.text1);
}

void DynamicDlgData::SetContract(int i, int bookId, const QString& numberText, const QDateTime& date)
{
    CPar* row = Row(i);
    if (!row)
        return;
    // The row's general-purpose fields carry the contract: real1 its identifier, text4 its number,
    // real2 its date as an OLE date, or 0 when the date cannot be converted. GetContractId reads
    // real1 back, and OnValueLeft must spare real2 for this row.
    row->header.real1 = bookId;
    row->header.text4 = numberText;
    row->header.real2 = OleDateFromDateTime(date).value_or(0.0);
    if (document)
        document->SetRegistration(bookId, numberText, date);
}

int DynamicDlgData::GetContractId(int i)
{
    const CPar* row = Row(i);
    return row ? CutToInt(row->header.real1, -1) : -1;
}

// ---------------------------------------------------------------- name codes

void DynamicDlgData::OnValueLeft(int i, const QString& text)
{
    CPar* row = Row(i);
    if (!row)
        return;
    // The main document's dbl2 holds the chosen contract's date, not a name code.
    if (CurrentProfile().keepsRegister && GetFieldType(i) == VarTypeList
        && row->header.text1 == QStringLiteral("главный документ"))
        return;
    // An answer with capitalization style 0 gets no name code, and the lookup is skipped.
    if (GetCapitalizationStyle(text) == 0) {
        row->header.real2 = 0;
        return;
    }
    const QString word = NameCodeWord(text);
    const int code = word.isEmpty() ? 0 : LookUpNameCode(word);
    row->header.real2 = code;
    // The code is repeated in the first nested row, as OnValueChanged's counterpart for items does
    // with the text.
    CRaz* nested = row->shell.GetRaz(0);
    if (CPar* first = nested ? nested->GetPar(0) : nullptr)
        first->header.real2 = code;
}

QString DynamicDlgData::NameCodeWord(const QString& text) const
{
    return GetFirstWord(text).toUpper();
}

// Finds the numeric code of an upper-case word in the names table. No open database, a failed
// query, no matching row and a value that is no number all give 0, so callers cannot tell these
// cases apart.
int DynamicDlgData::LookUpNameCode(const QString& word)
{
    if (!serviceDatabase || !serviceDatabase->IsOpen())
        return 0;
    CDaoRecordset names(serviceDatabase.get());
    // The word is bound as a parameter, so quotes in an answer cannot break the query.
    if (!names.Open(QStringLiteral("SELECT * FROM names WHERE uid=?"), {word}))
        return 0;
    if (names.GetRecordCount() < 1 || names.IsEOF())
        return 0;
    // The code is taken by its position in SELECT *, so changing the column order of the table
    // changes what is read here.
    const QVariant value = names.GetFieldValue(1);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? CutToInt(number, 0) : 0;
}

// ---------------------------------------------------------------- hide conditions

int DynamicDlgData::RefreshHideConditions(const QString& name)
{
    // The leading :: picks the free function; the plain name would find this method instead.
    return ::RefreshHideConditions(pages, evaluator, name, currentPage);
}

// Re-evaluates the conditions after the named answer has changed, and redoes the layout only when
// the refresh reports a count above 0.
void DynamicDlgData::RefreshWithLayout(const QString& name)
{
    if (RefreshHideConditions(name) > 0) {
        UpdateLayout();
        ArrangeControls();
    }
}

// ---------------------------------------------------------------- sub-dialogs

QString DynamicDlgData::RunSubDialog(int i)
{
    CPar* row = Row(i);
    if (!row)
        return QString();
    // The owner name and the running dialog are replaced while the sub-dialog lives: the name by
    // the row's own, the pointer by the nested wizard's construction. Both are put back at the
    // end.
    const QString savedOwner = ownerName;
    DynamicDialog* const savedDialog = g_pDynamicDialog;
    ownerName = row->header.text1;

    // This runs before the nested wizard copies the row's pages, so whatever it changes in them is
    // seen in the sub-dialog.
    OnRecordChosen(i);

    QString answer;
    {
        DynamicDlgData nested(document, ownerName, row->shell, 0, window ? window->AsObject() : parentWindow, this);
        // The sub-dialog's answers as they were before it: Cancel gives them
        // back, with the questions as a change of them («Изменить») left them.
        CShell opened;
        CopyDialogShell(opened, row->shell);
        // Any value other than 1 and 2 would do here; it only lets the loop start. Each pass shows
        // one page, and the loop ends on OK (1) or Cancel (2).
        int nestedResult = ChangeButtonId();
        int page = 0;
        while (nestedResult != 1 && nestedResult != 2) {
            nested.SetCurrentPage(page);
            nested.DoModal();
            nestedResult = nested.result;
            if (nestedResult == 1) {
                // The pages go back into the row first, because the answer is then read from the
                // row's shell and not from the nested wizard.
                CopyBackNestedPages(nested.pages, currentPage, i);
                WriteBackRecord(i);
                answer = FirstVariableValue(row->shell);
            } else if (nestedResult == ChangeButtonId()) {
                // The changed questions are combined with the answers from before the sub-dialog
                // and become the new state for Cancel. If the answer was A at opening, B was typed
                // and the questions were then changed, Cancel leaves the new questions with A,
                // while the nested wizard itself goes on with B.
                CShell changed;
                CopyDialogShell(changed, nested.pages);
                TakeAnswers(changed, opened);
                CopyDialogShell(opened, changed);
                CopyBackNestedPages(changed, currentPage, i);
            } else if (nestedResult == dlgid::kNext || nestedResult == dlgid::kBack) {
                CopyBackNestedPages(nested.pages, currentPage, i);
            } else {
                // Every other result counts as Cancel: the row gets its opening state back,
                // undoing what Next and Back copied, and the text now in the parent's value
                // control is returned. Setting 2 ends the loop.
                CopyBackNestedPages(opened, currentPage, i);
                answer = ControlText(dlgid::Value(i));
                nestedResult = 2;
            }
            // The next pass follows the page the nested wizard ended on, including a reset made by
            // its OnChange.
            page = nested.currentPage;
        }
    }

    ownerName = savedOwner;
    g_pDynamicDialog = savedDialog;
    return answer;
}

// ---------------------------------------------------------------- change of questions

bool DynamicDlgData::OnChange()
{
    const int id = focusedControlId;
    int r = 0;
    // The row to edit is derived from the control that had the focus: kValueBase + 3 means row 3.
    // Option identifiers are tested first and have no upper bound here; each other range spans 50
    // rows, the most a dialog shows. An identifier outside them all selects row 0.
    if (id >= dlgid::kOptionBase)
        r = dlgid::OptionField(id);
    else if (id >= dlgid::kValueBase && id < dlgid::kValueBase + 50)
        r = id - dlgid::kValueBase;
    else if (id >= dlgid::kPickerBase && id < dlgid::kPickerBase + 50)
        r = id - dlgid::kPickerBase;
    else if (id >= dlgid::kSecondBase && id < dlgid::kSecondBase + 50)
        r = id - dlgid::kSecondBase;
    else if (id >= dlgid::kClearBase && id < dlgid::kClearBase + 50)
        r = id - dlgid::kClearBase;
    if (r > 50 || r < 0)
        r = 0;

    const CPar* row = Row(r);
    CShell edited;
    DialogEditorRequest request;
    request.document = document;
    request.pages = &pages;
    request.rowName = row ? row->header.text1 : QString();
    request.ownerName = ownerName;
    request.owner = window ? window->AsObject() : parentWindow;
    request.editedPages = &edited;
    // When the editor returns false, nothing is copied back and the wizard keeps its pages.
    if (!EditDialogPages(request))
        return false;

    CopyPages(edited);
    if (pages.GetCount() > 0) {
        // After a deletion the old index may mean another page or none, so the wizard returns to
        // the first one.
        if (request.pageDeleted)
            currentPage = 0;
        if (const CRaz* page = CurrentPage()) {
            // The names are collected beforehand, so the refreshes do not run while the page's
            // rows are being walked.
            QStringList names;
            for (const auto& variable : page->paragraphs)
                names.append(variable->header.text1);
            for (const QString& name : names)
                RefreshWithLayout(name);
        }
    } else {
        // No page is left to show, and -1 marks that.
        currentPage = -1;
    }
    return true;
}
