#pragma once
#include <functional>
// What the library's operations need of the user and of the program around
// them. The window answers the questions and messages with its dialogs
// (`ILibraryPrompts`); the program that owns the document windows installs
// `ILibraryOpenDocuments` so that a template being renamed or deleted is found
// among the open documents. Tests install fakes of both.
#include <QString>
#include <QStringList>

class ILibraryPrompts {
public:
    virtual ~ILibraryPrompts() = default;

    // A refusal or an error with an OK button.
    virtual void Message(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // The one-line name prompt (caption, frame label, initial text); false when
    // cancelled, else *text holds the text exactly as typed.
    virtual bool PromptText(const QString& caption, const QString& label, const QString& initial,
                            QString* text) = 0;
    // "Новый шаблон документа": false when cancelled, else the name as typed and
    // the chosen layout button (1034 to 1037), or the path of a library template
    // picked to copy instead (*copyFrom; empty when a layout was chosen).
    // `refusal` tells why a choice cannot be made (empty when it can): a
    // refused choice is said on OK and the dialog stays open with what the
    // user typed.
    using NewTemplateRefusal = std::function<QString(const QString& name, int layoutButton, const QString& copyFrom)>;
    virtual bool NewTemplateDialog(QString* name, int* layoutButton, QString* copyFrom,
                                   const NewTemplateRefusal& refusal) = 0;
    // "Исключить" / "Удалить" / "Отмена": 0 cancelled, 1 exclude, 2 delete.
    virtual int AskExcludeOrDelete(const QString& question) = 0;
    // The file-open dialog of "Добавить" (title, filter in Qt's form), opened
    // in startFolder; false when cancelled, else *path is the chosen file (it
    // need not exist).
    virtual bool ChooseFileToAdd(const QString& title, const QString& filter, const QString& startFolder,
                                 QString* path) = 0;
    // Starts a program without waiting for it; false when it could not start.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// The open documents of the program, reached by their file name (without
// folder and ".adf", compared without regard to case). The default knows no
// open document.
class ILibraryOpenDocuments {
public:
    virtual ~ILibraryOpenDocuments() = default;

    // True when a document window is open.
    virtual bool HasOpenDocuments();
    // Makes the window of the document of that name the active one; false when
    // no such document is open.
    virtual bool ActivateOpenDocument(const QString& name);
    // Closes the active document window the usual way (the question about
    // unsaved changes included); false when it stayed open.
    virtual bool CloseActiveDocument();
    // The active document now lives at newPath (entered in the recent files)
    // under the title; with moveAutosaveCopy its autosave copy follows the new
    // name first.
    virtual void RenameActiveDocument(const QString& newPath, const QString& title, bool moveAutosaveCopy);
    // Closes every open document of the binder or template file at `path` (its
    // full path), before the file is replaced or deleted: its page and, for a
    // binder, the filed texts opened from its records (its table bears the
    // file's name), so that nothing they hold is written over what takes its
    // place. A document of the same name from another folder stays open. False
    // when one stayed open (its close was cancelled). The default, which knows
    // no paths, closes the one ActivateOpenDocument finds by the file's name.
    virtual bool CloseDocumentsOf(const QString& path);
    // Brings the main window to the front again (restored when minimised).
    virtual void ActivateMainWindow();
};

// The installed open documents (the default when none is installed).
ILibraryOpenDocuments& LibraryOpenDocuments();
// Installs (not owned; null restores the default); returns the previous ones.
ILibraryOpenDocuments* SetLibraryOpenDocuments(ILibraryOpenDocuments* documents);
