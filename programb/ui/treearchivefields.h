#pragma once
// The binder fields editor " Список полей" (161): the binder's 30 fields in a
// tree with check boxes (in use), names edited in place (F2, Enter), the
// properties dialog " Свойства поля" (162) from "Изменить" or a double click,
// and free fields reordered by dragging one onto another. It works on a copy
// of the definitions (programb/binderfields.h); OK stores it, Cancel drops it.
#include <QDialog>
#include <QTreeWidget>
#include <memory>

class CTervikDoc;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace progb {

class CBinderFieldsModel;

// The tree (1002): one item per definition, its data the definition's index.
class CMyTreeCtrlArchive : public QTreeWidget {
    Q_OBJECT
public:
    explicit CMyTreeCtrlArchive(QWidget* parent);

    // The definition an item stands for; -1 for none.
    static int DefinitionOf(const QTreeWidgetItem* item);

Q_SIGNALS:
    // A field dropped on another one (definition indexes).
    void FieldDropped(int source, int target);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool IsOwnDrag(const QDropEvent* event) const;
    void SetDropHighlight(QTreeWidgetItem* item);
    QTreeWidgetItem* m_dropHighlight = nullptr;
};

class CTreeArchiveFields : public QDialog {
    Q_OBJECT
public:
    CTreeArchiveFields(CTervikDoc& document, QWidget* parent);
    ~CTreeArchiveFields() override;

    CMyTreeCtrlArchive* Tree() const { return m_tree; }
    const CBinderFieldsModel& Model() const { return *m_model; }

    // "Изменить" (1175): the properties of the selected field.
    void OnChange();
    // A field dropped on another one: moved to directly after it.
    void OnFieldDropped(int source, int target);

public Q_SLOTS:
    void accept() override;

private:
    void FillTree(int selectDefinition);
    void OnItemChanged(QTreeWidgetItem* item, int column);

    CTervikDoc& m_document;
    std::unique_ptr<CBinderFieldsModel> m_model;
    CMyTreeCtrlArchive* m_tree = nullptr;
    QPushButton* m_change = nullptr;
    bool m_filling = false;
};

// " Свойства поля" (162): a field's name, default value and type.
class CDlgVvodReg : public QDialog {
    Q_OBJECT
public:
    CDlgVvodReg(const QString& name, const QString& defaultValue, int type, QWidget* parent);

    QString name;
    QString defaultValue;
    int type = 0;

public Q_SLOTS:
    void accept() override;

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_default = nullptr;
};

} // namespace progb
