#pragma once
// The registration card: "Карточка документа" (card 227, a main record) and
// "Регистрация документа" (card 228, a supplementary record), a thin window
// over the card's data (register/registercard.h). The edits are exchanged
// with the card's texts when the window starts and when OK is pressed; the
// "..." buttons open the pickers of their row, the second column clears it.
#include <QDialog>
#include <QHash>
#include <QString>

#include "register/registercard.h"

class CTervikDoc;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The text a debt field (debit, credit) gets from the calculator: its
// leading integer above 999999999 gives "999999999", below 0 gives "0";
// otherwise the text is written as it is (a fraction such as "12,5" too).
QString CapCardSum(const QString& text);

class CRegister : public QDialog {
    Q_OBJECT
public:
    CRegister(CTervikDoc* document, int recordId, int mainRecordId, int mode, const QString& text,
              QWidget* parent);

    // The card's data; the window writes the edits into it on OK.
    CRegisterCard& Card() { return m_card; }
    // True when the card refused to start (a new registration on a register
    // that the document found unusable): exec() then returns Rejected at once.
    bool RefusedToStart() const { return m_refused; }

    // What the last press of OK came to (Unavailable before any).
    CardSaveOutcome LastSaveOutcome() const { return m_lastSave; }

    QLineEdit* Edit(int id) const { return m_edits.value(id); }
    QLabel* Caption(int id) const { return m_captions.value(id); }

    int exec() override;

public Q_SLOTS:
    void accept() override;
    void OnDelete();
    void OnOpenText();
    void OnControl();

private:
    void BuildControls();
    void ExchangeToEdits();
    void ExchangeFromEdits();
    void ApplyCaptions();
    void OnPick(int buttonId);
    void OnClear(int buttonId);
    void PickNumber(int editId, bool capped);
    void PickDate(int editId, QDateTime* member);
    void PickColumnValue(int editId, const QString& column, int mode);
    void PickMainDocument();
    void SetEditText(int id, const QString& text);
    QString EditText(int id) const;

    CRegisterCard m_card;
    bool m_refused = false;
    CardSaveOutcome m_lastSave = CardSaveOutcome::Unavailable;
    QHash<int, QLineEdit*> m_edits;
    QHash<int, QLabel*> m_captions;
    QHash<int, int> m_clearTargets; // clear button id -> edit id
    QPushButton* m_delete = nullptr;
    QPushButton* m_text = nullptr;
    QPushButton* m_control = nullptr;
};
