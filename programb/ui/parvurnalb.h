#pragma once
// Program B's " Период" (164): the period of a binder page, its two dates
// picked in the calendar or typed (programb/binderperiod.h holds the rules).
// Program A's register dialog of the same class name is another dialog.
#include <QDialog>
#include <memory>

class CTervikDoc;
class QLineEdit;

namespace progb {

class CBinderPeriodModel;

class CParVurnal : public QDialog {
    Q_OBJECT
public:
    CParVurnal(CTervikDoc& document, QWidget* parent);
    ~CParVurnal() override;

    // The calendar of the start (1287) or the end (1292).
    void OnCalendar(int id);

public Q_SLOTS:
    void accept() override;

private:
    std::unique_ptr<CBinderPeriodModel> m_model;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
};

} // namespace progb
