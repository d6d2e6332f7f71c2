#pragma once
// CDlgInsertTable: "Вставка таблицы", the number of columns (1013) and rows
// (1014) of a new table, over the logic of editor/inserttable.h. After OK the
// caller takes Text(); a request with no columns or no rows ends as Cancel.
#include <QDialog>

class QLineEdit;

class CDlgInsertTable : public QDialog {
    Q_OBJECT
public:
    explicit CDlgInsertTable(QWidget* parent = nullptr);
    // The table markup built by the accepted OK (empty before).
    const QString& Text() const { return m_text; }

    void accept() override;

private:
    QString m_text;
    QLineEdit* m_columns;
    QLineEdit* m_rows;
};
