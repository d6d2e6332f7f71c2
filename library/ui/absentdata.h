#pragma once
// The warning that a data folder cannot be reached ("Некорректная настройка
// источников данных").
#include <QDialog>
#include <QString>

class QLabel;
class QWidget;

// Runs the warning modally with the two texts; true when it ended with one of
// its two OK buttons, *restoreDefaults then says which ("Восстановить").
bool RunAbsentDataDialog(const QString& problem, const QString& remedies, QWidget* parent, bool* restoreDefaults);

// Shows what cannot be reached and what the user can do, and reports the
// button: "Изменить..." and "Восстановить" end with OK (choice 0 and 1),
// "Закрыть", Escape and the close box cancel.
class CAbsentData : public QDialog {
    Q_OBJECT
public:
    CAbsentData(const QString& problem, const QString& remedies, QWidget* parent);

    QString problem;
    QString remedies;
    // 0 change the settings, 1 restore the default folders.
    int choice = 0;

private:
    void OnChangeSettings();
    void OnRestoreDefaults();
};
