#pragma once
// "Фильтр реестра": the criteria and sort key of the register extract, a thin
// window over the filter's state (register/registerfilter.h). Each criterion
// row has a label, one or two edits, its "..." pickers (value list,
// calculator or calendar) and a check box that switches it on; a criterion
// switched off shows " < все > " (or 0 and 999999999) and keeps the text it
// had. OK stores the choices in the extract's filter page; "Параметры..."
// stores them and opens the extract's parameters.
#include <QDialog>
#include <QHash>

#include "register/registerfilter.h"

class CTervikDoc;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CFilterDogovorov : public QDialog {
    Q_OBJECT
public:
    CFilterDogovorov(CTervikDoc& doc, QWidget* parent);

    CFilterDogovorovModel& Model() { return m_model; }

public Q_SLOTS:
    void accept() override;
    void OnParameters();

private:
    // The controls of one criterion.
    struct Row {
        QLineEdit* edit = nullptr;
        QLineEdit* edit2 = nullptr; // the upper bound or end date
        QToolButton* pick = nullptr;
        QToolButton* pick2 = nullptr;
        QCheckBox* check = nullptr;
    };

    void BuildControls();
    // The state into the controls, every row's check handler run once.
    void ShowCriteria();
    void ShowRows();
    void OnCriterionCheck(int criterion);
    void OnPickValue(int criterion);
    void OnPickAmount(int criterion, bool upper);
    void OnPickDate(bool upper);
    void ApplyColumnCaptions();
    // The controls into the state, then storing; false when refused.
    bool StoreCriteria();

    CFilterDogovorovModel m_model;
    Row m_rows[kFilterCriterionCount];
    QHash<int, QLabel*> m_labels;
    QButtonGroup* m_sort = nullptr;
    QButtonGroup* m_direction = nullptr;
    bool m_initialising = false;
    bool m_storeOnly = false;
};
