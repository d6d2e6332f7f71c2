#pragma once
// The register's dialogs in program A: the registration card (cards 227 and
// 228), the contract list, the column value list and the outside-document
// dialog, and what the view's register commands and page links do with them.
#include <QString>

#include "questions/questionpickers.h"

class CTervikDoc;
class CTervikView;
class QWidget;

// What the opener of the registration card reads after it.
struct RegisterCardOutcome {
    bool accepted = false;   // the card ended with OK (saved or deleted)
    int resultCode = 0;      // 0, 1 saved, 2187 text wanted, 2188 deleted
    bool controlChanged = false;
    int textRecordId = 0;
};

// The registration card for a record (recordId -1: a new registration of the
// document; mainRecordId 0: a main record, else the supplementary card 228).
RegisterCardOutcome RunRegisterCard(CTervikDoc* document, int recordId, int mainRecordId, int mode,
                                    const QString& text, QWidget* parent);

// The contract list ("Список договоров"); true on OK, *choice then holds the
// chosen contract (bookId -1 when none was selected).
bool RunContractListDialog(CTervikDoc* document, int preselectedId, QWidget* parent, ContractChoice* choice);

// The list of the values of one register column among main records (mode 0)
// or supplementary records (any other), captioned with `listName` (the
// caption of the field it fills); true with *value on OK.
bool RunListFromBaseDialog(const QString& column, int mode, QWidget* parent, QString* value,
                           const QString& listName = QString());

// The outside-document dialog; true with the document text to register when
// the user goes on ("Продолжить >>").
bool RunOuterDocumentDialog(QWidget* parent, QString* text);

// The view's register actions (installed as program A's view services).
// CardKontr of a page link or of the register command.
void RegisterCardKontr(CTervikView& view, int id, int second);
// Direc of a page link: opens the record's archived text.
void RegisterDirec(CTervikView& view, int id);
// The register command on a document that is not a template: the
// outside-document dialog, then the card; true when the card saved.
bool RegisterOuterDocument(CTervikView& view);
// The contract list as a browser of the register; true on OK.
bool RegisterContractList(CTervikView& view);

// The parameters of the view's register page (which 0: "Параметры реестра"),
// register extract (1: "Параметры выписки из реестра") or control journal
// (2: "Параметры контроля"); true on OK (the caller composes the page again).
bool RunRegisterPageParameters(CTervikView& view, int which);
// The extract's parameters dialog alone, on the extract document (the
// filter's "Параметры..." button); true on OK.
bool RunExtractParametersDialog(CTervikDoc& extract, QWidget* parent);

// The register filter ("Фильтр реестра") on the extract document; true when
// it ended with OK and the filter page was rewritten.
bool RunRegisterFilterDialog(CTervikDoc& extract, QWidget* parent);

// The control settings of a record ("Установка контроля"; mode 1: opened
// from the registration card). True when they were stored; "Текст" ends them
// and opens the record's archived text. A runner set with
// SetControlSettingsRunner (tests) takes the dialog's place; null restores it.
using ControlSettingsRunner = bool (*)(CTervikDoc* document, int recordId, int mode, QWidget* parent);
void SetControlSettingsRunner(ControlSettingsRunner runner);
bool RunControlSettings(CTervikDoc* document, int recordId, int mode, QWidget* parent);

// Opens the archived text of a record as a new document (through the main
// window's File New); installed by the program.
using ArchivedTextOpener = void (*)(int recordId);
void SetArchivedTextOpener(ArchivedTextOpener opener);
void OpenArchivedTextDocument(int recordId);

// The main window's document windows, as the openers of the card need them
// after it; installed by the program. The first activates (action 0) or
// closes (action 1) the open document whose file name without ".adf" is the
// name and tells whether there was one; the second gives the view of the
// active document window. Without them nothing is activated or closed.
using OpenDocumentAction = bool (*)(const QString& name, int action);
using ActiveViewFinder = CTervikView* (*)();
void SetRegisterWindowHooks(OpenDocumentAction openDocumentAction, ActiveViewFinder activeView);
