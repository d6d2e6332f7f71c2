#pragma once
// The run-time dialog engine: the question dialogs are built for each showing
// from the answers of virtual operations, whose default bodies describe an
// empty page. The engine computes the dialog template (controls, identifiers,
// styles, dialog-unit positions), dispatches the controls' commands to the
// virtual operations and places the controls in pixels once the dialog exists.
//
// The engine is headless. DoModal hands the template to the installed dialog
// runner (dialogwindow.h): the Qt renderer builds a QDialog from it, tests use
// the headless window. While a dialog runs, `window` is its live window.
//
// Texts are kept whole: captions, labels and answers of any length.
//
// The engine's own routines used elsewhere: the pickers of the field types
// (run from OnCommand), RememberListValue (the list files, listfile.h)
// and ChooseImageFile.
#include <QDateTime>
#include <QString>

#include "questions/dialogids.h"
#include "questions/dialogtemplate.h"
#include "questions/dialogwindow.h"

class QObject;

// The edge of the dialog being dragged (the window system's sizing edges).
enum SizingEdge : int {
    SizingLeft = 1,
    SizingRight = 2,
    SizingTop = 3,
    SizingTopLeft = 4,
    SizingTopRight = 5,
    SizingBottom = 6,
    SizingBottomLeft = 7,
    SizingBottomRight = 8,
};

struct GroupRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

class DynamicDialog {
public:
    explicit DynamicDialog(QObject* parentWindow);
    virtual ~DynamicDialog();
    DynamicDialog(const DynamicDialog&) = delete;
    DynamicDialog& operator=(const DynamicDialog&) = delete;

    // ---- non-virtual operations -------------------------------------------

    void SetCurrentPage(int index) { currentPage = index; }
    // Lays the page out (PrepareLayout), builds its template and runs it
    // through the dialog runner; the value the dialog ended with (1, 2, 2182,
    // 2183, 2184, 2185, 2186 or 32785). Without a runner, or when the runner
    // cannot show the dialog, `result` becomes 2 and 2 is returned.
    int DoModal();
    // The template of the current layout (PrepareLayout must have run).
    DialogTemplate BuildTemplate();
    // Places every control in pixels from the layout fields (the subclass's
    // UpdateLayout computes them first).
    void ArrangeControls();

    // The answers of the shown number and date fields can be read as a number
    // and a date (an empty answer can); otherwise the user is told which
    // answer is no number or no date, the focus goes to it and false is
    // returned. OK and "Далее >" end the page only when this holds.
    bool AnswersAreReadable();
    // A date field's answer names a day (the date reader's forms, the long
    // date's «» around the day allowed).
    static bool IsReadableDate(const QString& text);

    // The identifier of "Изменить": 32785 (program B: 2186).
    static int ChangeButtonId();

    // The image picker of image fields: the picture chosen, made relative to
    // the pictures folders, as "{path}"; empty when cancelled.
    static QString ChooseImageFile(QObject* ownerWindow);

    // ---- virtual operations -------------------------------------------------

    // A control's command: id and notification (dlgid::kClicked,
    // kEditChange, kEditKillFocus).
    virtual void OnCommand(int id, int notification);
    virtual bool OnInitDialog();
    virtual void OnSetCursor();
    virtual void RememberListValue(const QString& listName, const QString& value);
    virtual void PrepareLayout();
    virtual void UpdateLayout();
    virtual bool IsFieldInStepMode(int i);
    virtual bool IsSeparator(int i);
    virtual int GetFieldType(int i);
    virtual int GetFieldHeight(int i);
    virtual void SetFieldHeight(int i, int height);
    virtual int GetFieldLinkNumber(int i);
    virtual int GetFieldTop(int i);
    // The height the field's label is given when its text needs more than the
    // row's own height (0: the row's height).
    virtual int GetLabelHeight(int i);
    virtual int GetOptionCount(int i);
    virtual int IsOptionChecked(int i, int k);
    virtual int GetOptionHeight(int i, int k);
    virtual QString GetOptionText(int i, int k);
    virtual QString GetFieldLabel(int i);
    virtual QString GetFieldValue(int i);
    virtual QString GetFieldName(int i);
    // Whether the number question's answer is a sum of money, kept in kopecks.
    virtual bool IsMoneyField(int i);
    virtual QString ChooseRecord(int i);
    virtual QString RunSubDialog(int i);
    virtual int GetLineCount(int i);
    virtual void ClearLink(int i);
    virtual void WriteBackRecord(int i);
    virtual bool IsStepMode();
    virtual bool HasChangeButton();
    virtual bool HasNextBack();
    virtual bool CanGoNext();
    virtual bool CanGoBack();
    virtual void OnStepButton();
    virtual bool OnChange();
    virtual void OnSwitchOptionClicked(int i, int k);
    virtual void OnCheckboxOptionClicked(int i, int k);
    virtual void OnValueChanged(int i, const QString& text);
    virtual void OnRecordValueChanged(int i, const QString& text);
    virtual void OnItemValueChanged(int i, const QString& text);
    virtual void OnSubDialogFieldLeft(int i, const QString& text);
    virtual int RefreshHideConditions(const QString& name);
    virtual int IsFieldHidden(int i);
    virtual int IsOptionHidden(int i, int k);
    virtual void SetContract(int i, int bookId, const QString& numberText, const QDateTime& date);
    virtual int GetContractId(int i);
    virtual void OnLinkCleared(int i);
    virtual void OnRecordChosen(int i);
    virtual void OnValueLeft(int i, const QString& text);
    // The dialog's client width after a resize; the dragged edge before it.
    virtual void OnSize(int clientWidth);
    virtual void OnSizing(int edge);
    virtual void OnGetMinMaxInfo(MinMaxInfo& info);

    // ---- data -----------------------------------------------------------------

    QString ownerName;               // not empty: a nested dialog's owner is forced
    QObject* parentWindow = nullptr; // owner of the modal dialog (not owned)
    IDialogWindow* window = nullptr; // the live dialog while it runs (not owned)
    int result = 2;                  // the command that ended the dialog last
    int currentPage = 0;
    int readOnlyMode = 0;            // 2 makes every value edit read-only
    QString caption;
    QString fontFace;
    QString stepText;
    bool hasStepText = false;
    int fontSize = 8;
    int fieldCount = 0;
    int itemCount = 0;
    int dialogX = 0, dialogY = 0, width = 0, height = 0;
    int labelWidth = 0;
    int valueX = 0, valueWidth = 0;
    GroupRect groupRect;
    int groupHeight = 0, buttonTop = 0, buttonHeight = 0, rightMargin = 0;
    int leftmostButtonX = 0;
    int focusedControlId = 0;
    bool busy = true;

protected:
    // The caption made of odd length (one blank appended to an even one), as
    // the layout operations leave it.
    static QString OddLengthCaption(const QString& text);
    // The number of fields the dialog shows controls for (at most 50).
    int ShownFieldCount() const;
    // The number of options built for a check-box or switch field (at most 50).
    int ShownOptionCount(int i);
    // The text of a control of the live dialog (empty without one).
    QString ControlText(int id) const;

private:
    void AppendFieldItems(DialogTemplate& t, int i);
    void ArrangeField(int i);
    void RunPicker(int i);
    void EndWith(int value);
};

// The engine object whose dialog runs (the most recently constructed one;
// nested dialogs save and restore it around their lifetime).
extern DynamicDialog*& g_pDynamicDialog; // a reference into the application context
