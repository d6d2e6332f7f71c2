#pragma once
// DynamicDlg: program B's modal dialog whose controls follow from data: a
// column of rows (a right-aligned label, a one-line value field and up to two
// small buttons) beside a column of command buttons. A subclass answers what
// the rows are and what the buttons do; the engine builds the controls, places
// them in pixels and routes the commands.
//
// Control ids (objectName "id<n>"): the frame 1070, OK 1, Cancel 2, 2186
// "Изменить", 2187 "Подшивка" (new record) or "Текст", 2188 "Удалить" (only
// without the new-record flag); for row i the label 1071 + i, the value 1171 +
// i, the choose button 1271 + i, a fixed-text row's second button 1321 + i and
// the clear button 1371 + i.
//
// End codes of DoModal: 1 after OK or a deletion, 2 after Cancel (Escape,
// closing the window) or another binder chosen (the repeat flag tells them
// apart), 2187 after "Текст" with a record. "Изменить" whose field editor
// confirms builds the dialog again and runs it once more; the caller gets the
// end code of the last run.
#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DynamicDlg : public QDialog {
    Q_OBJECT
public:
    explicit DynamicDlg(QWidget* parent);
    ~DynamicDlg() override;

    int DoModal();
    // Places and shows every control (the subclass calls it from OnInitDialog).
    void LayOutControls();

    // The command router of the buttons.
    virtual void OnCommand(int id);

    // What a subclass fills in.
    virtual void OnInitDialog() {}
    // Writes the values shown back; false when they could not be written (the
    // reason was shown), which keeps the dialog open with the input.
    virtual bool StoreValues() { return true; }
    virtual bool EditFields() { return false; }
    virtual int DeleteRecord() { return 2; }
    virtual int GetRecordId() { return 0; }
    virtual void SetBinderName(const QString&) {}
    virtual QString GetBinderName() { return QString(); }
    virtual void PrepareLayout();
    virtual int GetFieldType(int) { return 0; }
    virtual int GetRowTop(int) { return 0; }
    virtual QString GetFieldLabel(int) { return QString(); }
    virtual QString GetFieldValue(int) { return QString(); }
    virtual QString GetListName(int) { return QString(); }
    virtual QString GetFixedText(int) { return QString(); }
    // The client width changed to a (ignored while the controls are laid out).
    virtual void OnSize(int a) { Q_UNUSED(a); }

    // The value field of a row; null when the row has none.
    QLineEdit* ValueField(int row) const;
    // The screen factor s of the sizes (1.0 at 96 dots per inch).
    static double ScreenFactor();

    int m_bInLayout = 1;
    int m_bAccepted = 0;
    bool m_bNewRecord = false;
    int m_nRecordId = 0;
    bool m_bRepeat = true;
    QString m_caption;
    QString m_face;
    int m_pointSize = 8;
    int m_rowCount = 0;
    int m_controlCount = 0;
    int m_x = 0;
    int m_y = 0;
    int m_W = 333;
    int m_H = 21;
    int m_rowHeight = 13;
    int m_rowGap = 1;
    int m_LW = 170;
    int m_valueX = 143;
    int m_valueWidth = 110;
    // The command being carried out (1 OK, 2186 "Изменить", …).
    int m_nCommand = 0;

public Q_SLOTS:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

    // The controls of the rows, for placing them again.
    struct RowControls {
        QLabel* label = nullptr;
        QLineEdit* value = nullptr;
        QPushButton* first = nullptr;
        QPushButton* second = nullptr;
    };
    QList<RowControls> m_rowControls;
    QGroupBox* m_frame = nullptr;
    QPushButton* m_buttons[5] = {};

private:
    void BuildControls();
    void ClearControls();
    void ChooseValue(int row);
};
