#pragma once
// The dialogs that the question dialogs open from their fields, reached
// through interfaces so that the engine stays headless:
// - IQuestionPickers: the date, number and list pickers and the picture file
//   dialog, installed by the interface library (questions/ui);
// - QuestionServices: the contract list (the register), the record chooser
//   (the database organiser) and the dialog editor, installed by the parts
//   that build them. Until one is installed its operation opens nothing and
//   answers as if cancelled (a program without a contract register has no
//   contract list).
#include <QDateTime>
#include <QString>
#include <functional>

class CShell;
class CTervikDoc;
class QObject;

class IQuestionPickers {
public:
    virtual ~IQuestionPickers() = default;
    // The date picker opened on the field's text; true with the chosen date text.
    virtual bool PickDate(QObject* owner, const QString& text, QString& result) = 0;
    // The calculator (g_calculatorDlg) opened on the field's text; true with
    // its expression text.
    virtual bool PickNumber(QObject* owner, const QString& text, QString& result) = 0;
    // The list editor of the list (the field's name), the field's text and the
    // caption; true with the chosen value.
    virtual bool PickListValue(QObject* owner, const QString& listName, const QString& text,
                               const QString& caption, QString& result) = 0;
    // The picture file dialog; the chosen file's full path, empty when cancelled.
    virtual QString ChoosePictureFile(QObject* owner) = 0;
};

// Installs the pickers (not owned); returns the previous ones. Without
// pickers every picker answers as cancelled.
IQuestionPickers* SetQuestionPickers(IQuestionPickers* pickers);
IQuestionPickers* GetQuestionPickers();

// What the contract list gives back after OK.
struct ContractChoice {
    int bookId = -1;
    int number = 0;
    QString numberText;
    QDateTime date;
    QString rowText;
};

// The record chooser of a record-bound sub-dialog (the database organiser in
// its chooser mode): the table, where the row stands, its current record and
// the wizard's pages. After OK: the chosen record's title and id.
struct RecordChooserRequest {
    CTervikDoc* document = nullptr;
    QString table;
    int pageIndex = 0;
    int rowIndex = 0;
    int currentRecordId = -1;
    CShell* pages = nullptr;
    QObject* owner = nullptr;
};
struct RecordChoice {
    QString title;
    int id = -1;
};

// The dialog editor run on the wizard's pages. After OK `editedPages` holds
// the edited pages and `pageDeleted` tells whether a page was deleted.
struct DialogEditorRequest {
    CTervikDoc* document = nullptr;
    const CShell* pages = nullptr;
    QString rowName;
    QString ownerName;
    QObject* owner = nullptr;
    CShell* editedPages = nullptr;
    bool pageDeleted = false;
};

struct QuestionServices {
    // The contract list in mode 0 with the record to preselect.
    std::function<bool(int preselectId, QObject* owner, ContractChoice&)> chooseContract;
    std::function<bool(const RecordChooserRequest&, RecordChoice&)> chooseRecord;
    std::function<bool(DialogEditorRequest&)> editDialogs;
    // The parameters of the document's register page (which 0) or register
    // extract (1); true when they were changed.
    std::function<bool(CTervikDoc& document, int which, QObject* owner)> editPageParameters;
    // The template structure editor on the document at a structure item code,
    // opened from the variables; true when the template body was changed.
    std::function<bool(CTervikDoc& document, int itemCode, QObject* owner)> editStructure;
    // The fragment lists opened on a name (the variable definition's "..." of a
    // list variable); after OK the chosen list's name.
    std::function<bool(const QString& listName, QObject* owner, QString& chosenList)> chooseListName;
    // The database organiser choosing a table of "tables.mdb" (its mode 3,
    // opened on `table`) or a column of `table` (mode 4); true with the chosen name.
    std::function<bool(const QString& table, QObject* owner, QString& chosen)> chooseDatabaseTable;
    std::function<bool(const QString& table, QObject* owner, QString& chosen)> chooseTableColumn;
    // Applies the "LargeDialog" setting the dialog editor's OK chose (0 or 1);
    // nothing happens while none is installed.
    std::function<void(int)> applyLargeDialogSetting;
};

// Replaces the installed services; returns the previous ones.
QuestionServices SetQuestionServices(QuestionServices services);

// The operations, through the installed services; cancelled without them.
bool ChooseContract(int preselectId, QObject* owner, ContractChoice& choice);
bool ChooseDatabaseRecord(const RecordChooserRequest& request, RecordChoice& choice);
bool EditDialogPages(DialogEditorRequest& request);
bool EditPageParameters(CTervikDoc& document, int which, QObject* owner);
bool EditTemplateStructure(CTervikDoc& document, int itemCode, QObject* owner);
bool ChooseListName(const QString& listName, QObject* owner, QString& chosenList);
bool ChooseDatabaseTable(const QString& table, QObject* owner, QString& chosen);
bool ChooseTableColumn(const QString& table, QObject* owner, QString& chosen);
void ApplyLargeDialogSetting(int value);
// The installed services, to add one without dropping the others.
const QuestionServices& GetQuestionServices();

// The text an image field gets for a chosen picture file: the path made
// relative to the current pictures folder or else to the user's pictures
// folder (the folders the field language looks in), as "{path}"; a file in
// neither folder keeps its full path.
QString ImageFieldText(const QString& path);
