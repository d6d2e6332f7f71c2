#pragma once
// What the main windows and applications of both programs open of the parts
// of the program that come with their own dialogs: the template library and the list
// of libraries, the database organiser and the record chooser, the clause
// collection, the fragment lists, the register filter and the register owner,
// and the warning about an unreachable data folder. A program installs its
// services once at start-up (appshell/ui/sharedservices.h); the defaults open
// nothing and count as cancelled. Tests install recorders.
#include <QString>

class CTervikDoc;
class QWidget;

// The template the library window chose.
struct LibraryChoice {
    int kind = -1; // -1: nothing chosen
    int id = 0;
    QString name;
    QString folder;
    QString library; // the library the window showed
};

class IProgramServices {
public:
    virtual ~IProgramServices() = default;

    // The warning that a data folder cannot be reached (heading, advice). True
    // when it ended with OK; *restoreDefaults then tells whether the user chose
    // to restore the default folders (else the folders are to be changed).
    virtual bool RunAbsentData(const QString& heading, const QString& advice, QWidget* parent,
                               bool* restoreDefaults);

    // The library window (mode 0 templates, 1 binders; help 1: the step-by-step
    // guide library). True on OK; *choice holds the chosen element.
    virtual bool RunLibraryWindow(int mode, int help, QWidget* parent, LibraryChoice* choice);
    // The list of libraries.
    virtual void RunLibraryList(const QString& currentLibrary, QWidget* parent);

    // The database organiser over the reference tables.
    virtual void RunDatabaseOrganiser(QWidget* parent);
    // The record chooser on one table with a record preselected; true on OK,
    // *chosenId then holds the chosen record's id (-1: none).
    virtual bool ChooseRecord(const QString& table, int recordId, QWidget* parent, int* chosenId);
    // The clause collection.
    virtual void RunClauseCollection(QWidget* parent);
    // The fragment lists.
    virtual void RunFragmentLists(QWidget* parent);
    // The register filter on the register extract; true on OK.
    virtual bool RunRegisterFilter(CTervikDoc& extract, QWidget* parent);

    // The register owner: its number, name (also kept in g_registerOwnerName),
    // storing a new one, and making sure its register table exists.
    virtual int LoadRegisterOwner();
    virtual QString GetRegisterOwnerName();
    virtual void SaveRegisterOwner(int number);
    virtual bool EnsureRegisterTable();
};

// The text of a view insert by its command (113 the database, 114 a fragment
// list, 115 the clause collection) through its chooser (appshell/ui/insertchoosers.h);
// false for any other command or when nothing was chosen. A program's view
// services answer IViewServices::ChooseInsertText with it.
bool ChooseInsertTextByCommand(int command, QWidget* parent, QString* text);

// The installed services (the defaults when none is installed).
IProgramServices& ProgramServices();
// Installs services (not owned; null restores the defaults); returns the previous ones.
IProgramServices* SetProgramServices(IProgramServices* services);
