#pragma once
// "Список": the distinct values of one column of the register among main
// records (mode 0) or supplementary records (any other mode), to pick one.
// Its caption names the list: "Список: " and the caption of the field the
// list fills (the column's name when the caller gives none). A double click
// acts as OK; OK without a selected row acts as Cancel.
#include <QDialog>
#include <QString>

class QListWidget;

class CListFromBase : public QDialog {
    Q_OBJECT
public:
    CListFromBase(const QString& column, int mode, QWidget* parent, const QString& listName = QString());

    QListWidget* List() const { return m_list; }
    // After OK: the chosen value.
    QString value;

public Q_SLOTS:
    void accept() override;

private:
    QListWidget* m_list = nullptr;
};
