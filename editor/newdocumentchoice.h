#pragma once
// The new-template dialog's logic ("Новый шаблон документа"), without widgets:
// the chosen layout, the name check of OK, and the layout file each choice
// names. The dialog shows the name edit (1006) and the four layout buttons
// (1034 to 1037) and hands OK to Accept.
#include <QString>

class CNewDocumentChoice {
public:
    static constexpr int kEmptyLayout = 1034;
    static constexpr int kContractLayout = 1035;
    static constexpr int kAgreementLayout = 1036;
    static constexpr int kAppendixLayout = 1037;
    static const QString kBlankNameMessage;

    // The layout chosen (a button id); the contract layout until the user chooses.
    int layout = kContractLayout;
    // The name as typed, blanks included; set by Accept.
    QString name;
    // The path of a library template picked to copy into the new template; when
    // set it is the source instead of the layout. Choosing a layout clears it.
    QString copyFrom;

    // OK with the typed name: writes the settings number "UseMaket" = 0, keeps
    // the name, and answers whether the dialog may close (a name of blanks
    // only may not: the dialog then shows kBlankNameMessage and stays).
    bool Accept(const QString& typedName);

    // The name of the layout template of a choice ("Макет договора" …), whose
    // file the caller takes from the private data folder; empty for another id.
    static QString LayoutName(int layoutId);
};
