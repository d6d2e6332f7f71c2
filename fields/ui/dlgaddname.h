#pragma once
// Program B's message about an abbreviation added or changed by its regional
// settings dialog: an icon, the message and "OK".
#include <QDialog>
#include <QString>

class CDlgAddName : public QDialog {
public:
    CDlgAddName(const QString& abbreviation, int result, const QString& fullName, QWidget* parent = nullptr);

    QString abbreviation;
    int result;
    QString fullName; // kept with the dialog, not shown
};
