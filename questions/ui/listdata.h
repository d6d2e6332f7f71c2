#pragma once
// The list dialog (captioned with the field's label, or "Список: <list name>"
// for a field without one): the values of a list file, to choose one,
// add, change or delete values (questions/listfile.h). The list file is
// written after every change, so Cancel does not undo them. Opening the list
// of a field whose text is not yet in the list adds the text at once. The
// window keeps its size in "lstcx" and "lstcy".
#include <QDialog>

#include "questions/listfile.h"

class QListWidget;
class QPushButton;

class CListData : public QDialog {
    Q_OBJECT
public:
    CListData(const QString& listName, const QString& currentText, const QString& caption, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    // On entry the field's text, after OK the chosen value.
    QString value;
    QString listName;

public Q_SLOTS:
    void accept() override;
    void reject() override;
    void OnAdd();
    void OnChange();
    void OnDelete();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refill(const QString& select);
    void SelectExactly(const QString& text);
    void SaveSize();

    CValueList m_values;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_smallFont = true;
};
