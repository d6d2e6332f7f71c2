#pragma once
// The settings dialogs of the data layer, as the menus and warnings open them. They
// live in the interface library (tervik_model_ui); this header stays free of widget
// headers so that any caller may include it.
#include <QString>

class QWidget;

// "Источники данных" (the data-folder dialog, `CNewDlgPaths`), modal. True when it
// ended with OK; *changed (when given) then tells whether a folder changed, so the
// caller closes the open documents. On OK the folders are written and the chosen set
// is current at once.
bool ShowDataFolderDialog(QWidget* parent, bool* changed = nullptr);

// What the database paths dialog found when it ended with OK.
struct DatabasePathsResult {
    bool registerUnreachable = false;
    bool databaseUnreachable = false;
};

// The database paths dialog (`CDlgPaths`, "Пути к реестру и базам данных"), modal.
// True when it ended with OK; *result (when given) then says whether the register and
// the reference database could not be opened at all.
bool ShowDatabasePathsDialog(QWidget* parent, DatabasePathsResult* result = nullptr);

// The two-choice question (`CMyDlgIskl`), modal. Returns the answer: 1 after the first
// button, -1 after the second, 0 when cancelled; *choice (when given) gets 0 or 1 for
// the two buttons and 0 when cancelled. A prompt holding "владельца реестра" labels the
// buttons "Физ.лицо" and "Юр.лицо", any other "Исключить" and "Удалить".
int AskTwoChoices(const QString& prompt, QWidget* parent, int* choice = nullptr);
