#pragma once
// The currency editor ("Денежный формат"; program B " Параметры валюты"): the
// abbreviation, the word forms of the unit and of its hundredth part and where the
// abbreviation stands, with samples in figures and in words.
#include <QDialog>

#include "fields/currencymodel.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class CDlgCurrency : public QDialog {
public:
    CDlgCurrency(const CurrencyValues& values, char16_t thousands, char16_t decimal, QWidget* parent = nullptr);

    // Read after OK: the seven texts and the placement code.
    CurrencyValues values;

    void accept() override;

private:
    void OnCurrencyAbbreviationChange();
    void OnCurrencyNameChange();
    void OnSymbol(int placement);

    CCurrencyEditorModel m_model;
    QLineEdit* m_edits[7] = {};
    QRadioButton* m_placements[3] = {};
    QLabel* m_figures[3] = {};
    QLabel* m_words[3] = {};
};
