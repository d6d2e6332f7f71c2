#pragma once
// The parameter dialogs of the register page ("Параметры реестра") and of the
// register extract ("Параметры выписки из реестра"): thin windows over their
// models (register/pageparameters.h). The controls are filled from the model
// when the window is made and read back into it on OK, which stores it.
#include <QDialog>
#include <QHash>
#include <QString>

#include "register/pageparameters.h"

class CTervikDoc;
class QCheckBox;
class CDateField;
class QLineEdit;
class QRadioButton;

// The controls that both dialogs share, by their ids.
struct PageParameterControls {
    QHash<int, QLineEdit*> edits;
    QHash<int, QCheckBox*> checks;
    CDateField* periodStart = nullptr; // 1104
    CDateField* periodEnd = nullptr;   // 1038
    QRadioButton* selection[3] = {};  // 1132 to 1134
};

// The register page's parameters; OK stores them and saves the document over
// "Реестр.adf" (a failed save is reported, the dialog still ends with OK).
class CParVurnal : public QDialog {
    Q_OBJECT
public:
    CParVurnal(CTervikDoc& document, QWidget* parent);

    CRegisterPageParameters& Model() { return m_model; }

public Q_SLOTS:
    void accept() override;
    void OnSubtitleCheck();

private:
    CRegisterPageParameters m_model;
    PageParameterControls m_controls;
};

// The register extract's parameters; OK writes the column captions into
// "Реестр.adf" and the rest into the extract, which is not saved. When the
// captions cannot be written the dialog stays open and the extract is as it
// was.
class CParVurnal2 : public QDialog {
    Q_OBJECT
public:
    CParVurnal2(CTervikDoc& document, QWidget* parent);

    CExtractParameters& Model() { return m_model; }

public Q_SLOTS:
    void accept() override;
    void OnSubtitleCheck();

private:
    CExtractParameters m_model;
    PageParameterControls m_controls;
};
