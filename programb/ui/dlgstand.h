#pragma once
// " Дата и номер" (163): a template's date, number and the binder its
// documents are filed into, with a calendar, the calculator, the library of
// binders, and clear buttons (programb/dateandnumber.h holds the rules).
#include <QDialog>
#include <memory>

class CTervikDoc;
class QCheckBox;
class QLineEdit;
class QToolButton;

namespace progb {

class CDateAndNumberModel;

class CDlgStand : public QDialog {
    Q_OBJECT
public:
    CDlgStand(CTervikDoc& document, QWidget* parent);
    ~CDlgStand() override;

    // The buttons' commands by control id (1243, 1245, 1246, 1247, 1248, 1249, 1172).
    void OnButton(int id);

public Q_SLOTS:
    void accept() override;

private:
    void ShowBinder();

    std::unique_ptr<CDateAndNumberModel> m_model;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_binder = nullptr;
    QCheckBox* m_linked = nullptr;
};

} // namespace progb
