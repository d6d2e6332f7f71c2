#pragma once
// The question wizard: shows the question pages of a document's dialog tree
// one at a time as run-time dialogs (dynamicdialog.h), takes the answers into
// its own deep copy of the pages, keeps hide conditions up to date, looks name
// codes up in "serv.mdb", opens sub-dialogs and binds sub-dialogs to records
// of "tables.mdb". Its caller copies the answered pages back into the
// document (questionwizard.h).
//
// Record-bound sub-dialogs (VarTypeRecord): what the wizard would write into
// the template database (the fields of a bound record, a renamed title, the
// links of the table "MSysl") is kept in the wizard's pending writes and read
// back from there while the wizard runs; nothing reaches the database until
// the caller ends the wizard with OK and calls CommitRecordWrites, which
// reports a write that failed. A nested wizard keeps its writes in the
// outermost wizard.
//
// "MSysl" links: a linked variable whose name ends in the number n (0 without
// digits) keeps the link in the column at position 3 + n for n from 0 to 17;
// every larger number has a column of its own named "link<n>", added to the
// table when it is first written. SQL values are bound parameters and table and
// column names checked, quoted identifiers.
#include <QString>
#include <memory>
#include <vector>

#include "fields/conditionevaluator.h"
#include "model/shell.h"
#include "questions/answerstate.h"
#include "questions/dynamicdialog.h"

class CDaoDatabase;
class CDaoRecordset;
class CTervikDoc;

// Writes to the template database that wait for the wizard's OK.
class CRecordWrites {
public:
    // The text of a field of a record (table and column as stored).
    void SetColumn(const QString& table, int id, const QString& column, const QString& value);
    bool FindColumn(const QString& table, int id, const QString& column, QString& value) const;
    // The link of an owning record to a record of the table `sat` for the
    // trailing number.
    void SetLink(const QString& own, const QString& sat, int uid, int number, int linkId);
    bool FindLink(const QString& own, const QString& sat, int uid, int number, int& linkId) const;

    bool IsEmpty() const { return m_columns.empty() && m_links.empty(); }
    void Clear();
    // Writes everything in one transaction; false with the failures described
    // in `error` (nothing is then kept of the transaction).
    bool Apply(CDaoDatabase* database, QString* error);

private:
    struct ColumnWrite {
        QString table;
        int id;
        QString column;
        QString value;
    };
    struct LinkWrite {
        QString own;
        QString sat;
        int uid;
        int number;
        int linkId;
    };
    std::vector<ColumnWrite> m_columns;
    std::vector<LinkWrite> m_links;
};

class DynamicDlgData : public DynamicDialog {
public:
    // The pages are copied; the first page is the one shown first. A nested
    // wizard (a sub-dialog) names the wizard that opened it.
    DynamicDlgData(CTervikDoc* document, const QString& ownerName, const CShell& pages, int firstPage,
                   QObject* parentWindow, DynamicDlgData* parentWizard = nullptr);
    ~DynamicDlgData() override;

    // Writes the pending record writes into the template database (the
    // outermost wizard's, for a nested one). A failure is reported to the
    // user and gives false; the pending writes are dropped either way.
    bool CommitRecordWrites();
    // The outermost wizard's pending writes.
    CRecordWrites& PendingWrites();

    // ---- engine operations -----------------------------------------------------
    void PrepareLayout() override;
    void UpdateLayout() override;
    bool OnInitDialog() override;
    int GetFieldType(int i) override;
    bool IsSeparator(int i) override;
    QString GetFieldName(int i) override;
    bool IsMoneyField(int i) override;
    QString GetFieldValue(int i) override;
    QString GetFieldLabel(int i) override;
    QString GetOptionText(int i, int k) override;
    int GetOptionCount(int i) override;
    int GetLineCount(int i) override;
    int IsOptionChecked(int i, int k) override;
    int GetOptionHeight(int i, int k) override;
    int GetFieldHeight(int i) override;
    void SetFieldHeight(int i, int height) override;
    int GetFieldTop(int i) override;
    int GetLabelHeight(int i) override;
    int GetFieldLinkNumber(int i) override;
    int IsFieldHidden(int i) override;
    int IsOptionHidden(int i, int k) override;
    bool IsStepMode() override;
    bool HasNextBack() override;
    bool CanGoNext() override;
    bool CanGoBack() override;
    bool HasChangeButton() override;
    void OnSwitchOptionClicked(int i, int k) override;
    void OnCheckboxOptionClicked(int i, int k) override;
    void OnValueChanged(int i, const QString& text) override;
    void OnItemValueChanged(int i, const QString& text) override;
    void OnSubDialogFieldLeft(int i, const QString& text) override;
    void ClearLink(int i) override;
    void OnLinkCleared(int i) override;
    QString ChooseRecord(int i) override;
    void OnRecordChosen(int i) override;
    QString RunSubDialog(int i) override;
    void WriteBackRecord(int i) override;
    void SetContract(int i, int bookId, const QString& numberText, const QDateTime& date) override;
    int GetContractId(int i) override;
    void OnValueLeft(int i, const QString& text) override;
    // The hide conditions after the answer of the variable changed
    // (RefreshHideConditions of answerstate.h); the changes on the current page.
    int RefreshHideConditions(const QString& name) override;
    bool OnChange() override;
    void OnSizing(int edge) override;
    void OnSize(int clientWidth) override;
    void OnGetMinMaxInfo(MinMaxInfo& info) override;

    // ---- page copies ---------------------------------------------------------
    // The copy becomes a deep copy of the source (header and pages).
    void CopyPages(const CShell& source);
    // The nested pages of one row of the copy become a deep copy of the source.
    void CopyBackNestedPages(const CShell& source, int page, int row);

    // The record id a link stores for the owning record (-1: none) and the
    // pending write of a link; exposed for the link table's users and tests.
    int ReadLink(const QString& own, const QString& sat, int uid);
    void WriteLink(const QString& own, const QString& sat, int uid, int linkId);
    // The "MSysl" column of a trailing number: its position (3 to 20), or -1
    // when the number has a named column of its own (LinkColumnName).
    static int LinkColumnPosition(int number);
    static QString LinkColumnName(int number);

    // ---- data ------------------------------------------------------------------
    CTervikDoc* document; // not owned
    CShell pages;         // the wizard's own copy of the pages
    CConditionEvaluator evaluator;
    std::unique_ptr<CDaoDatabase> serviceDatabase; // "serv.mdb"; null when missing
    int sizingMode = 0;   // 0 none, 1 right edge dragged, 2 left edge dragged
    int leftEdgeFlag = -1;
    int rightEdgeFlag = -1;
    // The label column's width while the right edge is dragged, unrounded, so
    // that it keeps its share of the dialog however small the steps.
    double labelShare = 0;
    // Whether a right-edge drag also widens the label column by its share of
    // the dialog (the wizard); false keeps the label column's width (the
    // record editor).
    bool labelColumnFollowsRightEdge = true;

private:
    CRaz* CurrentPage() const;
    CPar* Row(int i) const;
    CPun* OptionOf(int i, int k) const;
    // Refreshes the hide conditions that name the variable and re-lays the
    // dialog out when the current page changed.
    void RefreshWithLayout(const QString& name);
    QString ExpandText(const QString& text);
    void PlaceRowAgain(int i, int clientWidth);
    void PlaceButtonsAgain(int clientWidth);
    int MeasuredHeight(int controlId, const QString& text, int left, int top, int right);
    // The height the label of row i needs at the current label column width
    // (0 when it fits the row or the window cannot tell).
    int NeededLabelHeight(int i) const;
    // The rows' label heights as the last layout gave them.
    std::vector<int> m_labelHeights;
    QString NameCodeWord(const QString& text) const;
    int LookUpNameCode(const QString& word);

    // Record binding.
    CDaoDatabase* TemplateDatabase() const;
    struct RecordValues {
        QStringList names;
        QStringList texts;
        int IndexOf(const QString& name) const;
    };
    // Reads the record of the table with the id (pending writes applied).
    // False when the table cannot be opened; `found` tells whether the record exists.
    bool ReadRecord(const QString& table, int id, RecordValues& record, bool& found);
    void FillVariable(const QString& table, int id, const RecordValues& record, CPar& variable, bool markOptions);
    void LoadRecord(int id, const QString& name, CShell& nestedPages);
    void ClearAnswers(CShell& nestedPages);
    static int FindRecordById(CDaoRecordset& recordset, int id);

    // Tells, once for each page, that the page holds more rows than a page
    // of the dialog shows (dlgid::kMaxFields): which questions are not asked.
    void TellRowsPastTheLimit(const CRaz& page);
    std::vector<const CRaz*> m_toldPastTheLimit;

    DynamicDlgData* m_parentWizard;
    std::unique_ptr<CRecordWrites> m_writes; // the outermost wizard's
};

// The value of the first variable of the first page of the shell; empty when none.
QString FirstVariableValue(const CShell& shell);
