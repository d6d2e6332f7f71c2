#pragma once
// The folder picker of the data-folder settings: the window system's folder
// chooser opened at an initial folder. DoModal gives 1 (IDOK) with
// `selectedPath` (without a trailing "/"), or 2 (IDCANCEL).
#include <QString>

class QWidget;

class CFolderDialog {
public:
    CFolderDialog(const QString& title, const QString& initialFolder = QString(), QWidget* parent = nullptr,
                  unsigned flags = 0x51);
    void SetInitialFolder(const QString& folder) { initialFolder = folder; }
    int DoModal();

    QString title;
    QString initialFolder;
    QString selectedPath;
    unsigned flags;

private:
    QWidget* m_parent;
};
