#pragma once
// The clause collection dialog "Сборник фрагментов": the groups and clauses of
// "clauses.lst" as a two-level tree, the selected clause's text under it, and
// the buttons that add, rename and delete them. Groups and clauses are moved
// by dragging one onto another. The file is read when the dialog opens and
// written whole by OK, after taking in what another program wrote to it
// meanwhile (editor/clausecollection.h); Cancel drops every change.
#include <QDialog>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <optional>

#include "editor/clausecollection.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The collection tree (id 1001): groups at the top level, their clauses under them.
class CDragDropTreeCtrl3 : public QTreeWidget {
    Q_OBJECT
public:
    CDragDropTreeCtrl3(CClauseCollection& collection, QPlainTextEdit& textBox, QWidget* parent = nullptr);

    // Shows the collection again; the item of `select` becomes the current one
    // and its text shows in the text box.
    void Fill(std::optional<ClauseNode> select);
    std::optional<ClauseNode> NodeOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOf(const ClauseNode& node) const;
    std::optional<ClauseNode> SelectedNode() const;
    void SelectNode(const ClauseNode& node);
    // Keeps the text box's text in the node it shows.
    void StoreShownText();
    // Forgets the node the text box shows (it is being deleted).
    void ForgetShownNode() { m_shown.reset(); }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnCurrentChanged(QTreeWidgetItem* current);
    void OnItemChanged(QTreeWidgetItem* item);
    void ShowGroupImage(QTreeWidgetItem* item, bool open);
    std::optional<ClauseNode> DraggedNode(const QMimeData* data) const;

    CClauseCollection& m_collection;
    QPlainTextEdit& m_textBox;
    std::optional<ClauseNode> m_shown;     // the node whose text the box shows
    std::optional<ClauseNode> m_highlight; // the item last dragged over
    bool m_filling = false;
};

class CClauses : public QDialog {
    Q_OBJECT
public:
    // Mode 0 browses the collection; mode 1 picks a clause to insert (OK reads
    // "Вставить"). The collection is read at once: a file that cannot be read
    // or is damaged is reported, and the dialog is then not to be run.
    explicit CClauses(int mode, QWidget* parent = nullptr);

    bool IsUsable() const { return m_collection.IsUsable(); }
    QString ResultText() const { return m_resultText; }
    QString ResultName() const { return m_resultName; }
    CDragDropTreeCtrl3* Tree() const { return m_tree; }

    // OK: the text box's text goes into the selected item, whose name and text
    // become the result, and the collection is written. A failed write is
    // reported and the dialog stays open.
    void accept() override;

private:
    void OnNewClause();
    void OnNewGroup();
    void OnChange();
    void OnDelete();

    int m_mode;
    CClauseCollection m_collection;
    QString m_resultText;
    QString m_resultName;
    QPlainTextEdit* m_textBox = nullptr;
    CDragDropTreeCtrl3* m_tree = nullptr;
};

// The main window's "Сборник пунктов": the collection in browse mode.
void RunClauseCollectionDialog(QWidget* parent);

// The clause text editor's insert: the collection in insert mode. The chosen
// clause's name and text after OK (both empty when nothing was selected);
// nothing after Cancel or when the collection file cannot be read.
struct ClauseChoice {
    QString name;
    QString text;
};
std::optional<ClauseChoice> RunClauseInsertDialog(QWidget* parent);
