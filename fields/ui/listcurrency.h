#pragma once
// The currency list ("Список валют"): the currencies of the service database, with
// create, change and delete; OK makes the selected one the current currency.
#include <QDialog>
#include <QList>
#include <functional>

#include "fields/currencymodel.h"

class QFrame;
class QListWidget;
class QPushButton;

class CListCurrency : public QDialog {
public:
    // The recordset stays the caller's; it is never closed here.
    CListCurrency(char16_t thousands, char16_t decimal, CDaoRecordset* recordset, QWidget* parent = nullptr);

    // The currency editor run by "Создать" and "Изменить": (owner, values in and out)
    // → true on OK. CDlgCurrency unless replaced (tests).
    using Editor = std::function<bool(QWidget*, CurrencyValues&)>;
    void SetEditor(Editor editor) { m_editor = std::move(editor); }

    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillCurrencyList();
    void DisableChangeDeleteButtons(bool disable);
    void OnCreateCurrency();
    void OnChangeCurrency();
    void OnDeleteCurrency();
    void OnCurrencySelChange();
    void RestoreWindowSize();
    void SaveWindowSize();
    qint64 SelectedKey(bool* ok) const;
    void Report(const QString& error);

    CCurrencyListModel m_model;
    QList<CurrencyListItem> m_items;
    int m_selected = -1;
    bool m_smallFont = false;
    QListWidget* m_list = nullptr;
    QFrame* m_frame = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_change = nullptr;
    Editor m_editor;
};
