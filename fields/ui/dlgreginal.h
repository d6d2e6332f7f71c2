#pragma once
// The regional formats dialog ("Локальные форматы данных"; program B "Локальные
// настройки"): date pictures, currency, separators and legal-form abbreviations.
// Its logic is CRegionalFormatsModel.
#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "fields/regionalformatsmodel.h"

class CDaoRecordset;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgReginal : public QDialog {
public:
    explicit CDlgReginal(QWidget* parent = nullptr);
    ~CDlgReginal() override;

    const CRegionalFormatsModel& model() const { return *m_model; }

    // The currency list run by "...": (owner, thousands, decimal, recordset) → true on
    // OK. CListCurrency unless replaced (tests).
    using CurrencyList = std::function<bool(QWidget*, char16_t, char16_t, CDaoRecordset*)>;
    void SetCurrencyList(CurrencyList list) { m_currencyList = std::move(list); }

    void accept() override;

private:
    void OnInitDialog();
    void OnLongFormatChange();
    void OnShortFormatChange();
    void ShowCurrencySamples(bool fromTypedTexts);
    void ReadSeparators(bool fromTypedTexts);
    void OnChooseCurrency();
    void OnAddAbbreviation();
    static void SelectOrAddComboString(QComboBox* combo, const QString& text);
    static QString SelectedItem(const QComboBox* combo);

    std::unique_ptr<CRegionalFormatsModel> m_model;
    QDate m_today;
    QString m_thousands; // the separator texts the samples use
    QString m_decimal;
    bool m_initialising = true;

    QComboBox* m_short = nullptr;
    QComboBox* m_long = nullptr;
    QLabel* m_shortSample = nullptr;
    QLabel* m_longSample = nullptr;
    QLineEdit* m_currencyKind = nullptr;
    QPushButton* m_chooseCurrency = nullptr;
    QComboBox* m_thousandsCombo = nullptr;
    QComboBox* m_decimalCombo = nullptr;
    QLabel* m_samples[3] = {};
    QLineEdit* m_fullName = nullptr;
    QLineEdit* m_abbreviation = nullptr;
    QPushButton* m_addAbbreviation = nullptr;
    CurrencyList m_currencyList;
};
