#pragma once
// "Параметры контроля": the control journal's title, subtitle, current date
// and how far ahead the list reaches, over its model
// (register/pageparameters.h). OK stores them and refreshes the control dates
// for the chosen day; a refresh that cannot run is reported and the dialog
// still ends with OK, since the document already holds the parameters and
// its page is to be composed again.
#include <QDialog>

#include "register/pageparameters.h"

class CTervikDoc;
class CDateField;
class QLineEdit;
class QRadioButton;

class CParamControl : public QDialog {
    Q_OBJECT
public:
    CParamControl(CTervikDoc& document, QWidget* parent);

    CControlJournalParameters& Model() { return m_model; }
    // What the last OK came to.
    bool LastRefreshFailed() const { return m_refreshFailed; }

public Q_SLOTS:
    void accept() override;

private:
    CControlJournalParameters m_model;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_subtitle = nullptr;
    CDateField* m_date = nullptr;
    QRadioButton* m_period[4] = {};
    bool m_refreshFailed = false;
};
