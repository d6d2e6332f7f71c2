#pragma once
// The paragraph style list of a document, "Список стилей форматирования": the
// styles of the table the document uses (editor/styletable.h), created,
// changed and deleted here and applied to the document. Every change of a
// table is written to the style file at once.
#include <QDialog>

#include "editor/styletable.h"

class QGroupBox;
class QListWidget;
class QPushButton;
class CTervikDoc;
class CTervikView;

class CStyles2 : public QDialog {
    Q_OBJECT
public:
    // Loads the style file of the current data folders.
    CStyles2(CTervikDoc& document, QWidget* parent = nullptr);

    StyleTableSet& Tables() { return m_set; }
    int CurrentTable() const { return m_table; }

    // Applies the selected style to the document; nothing without a selection.
    void ApplyToDocument();

    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillList(int select);
    void EnableButtons();
    void OnNewStyle();
    void OnChangeStyle();
    void OnDeleteStyle();
    void OnDoubleClick();
    void LoadWindowSize();
    void SaveWindowSize();
    void StoreTables();

    CTervikDoc& m_doc;
    StyleTableSet m_set;
    int m_table = 0;
    bool m_smallFont = false;
    QGroupBox* m_group = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_change = nullptr;
};

// Program A's "Стили" (view command 145) on the view's document; true on OK.
bool RunStyleListDialog(CTervikView& view);
