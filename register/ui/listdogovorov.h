#pragma once
// "Список договоров": the main records of the register as lines of text, a
// search box that narrows them as one types, the card of the selected
// contract ("Карточка"), and the chosen contract's key, number, number text,
// date and line after OK.
#include <QDialog>
#include <QString>

#include "register/contractlist.h"

class CTervikDoc;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CListDogovorov : public QDialog {
    Q_OBJECT
public:
    // document: the document handed to the card (may be null); preselected:
    // the BookID whose line is selected at the start (-1 none).
    CListDogovorov(CTervikDoc* document, int preselected, QWidget* parent);

    QListWidget* List() const { return m_list; }
    QLineEdit* SearchBox() const { return m_search; }
    QLabel* CountLabel() const { return m_count; }
    int CurrentKey() const { return m_currentKey; }

    // After OK: the chosen contract (bookId -1 when none was selected) and
    // its line.
    ContractOutputs outputs;
    QString lineText;

public Q_SLOTS:
    void accept() override;
    void Search();
    void OnCard();

private:
    void OnSelectionChanged();

    CTervikDoc* m_document = nullptr;
    CContractList m_contracts;
    int m_currentKey = -1;
    QListWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_card = nullptr;
};
