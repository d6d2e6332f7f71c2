#include "register/ui/paramcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "register/ui/datefield.h"
#include "document/tervikdoc.h"
#include "model/ui/dialogparent.h"

namespace paramcontrol_detail {

QString ControlIdName(int id) { return QStringLiteral("id%1").arg(id); }

QLabel* MakeControlLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}

const char* const kControlPeriodTexts[4] = {
    "Все документы на контроле",
    "На контроле до конца следующей недели",
    "На контроле до конца следующего месяца",
    "На контроле до конца следующего года",
};

} // namespace paramcontrol_detail

using namespace paramcontrol_detail;

CParamControl::CParamControl(CTervikDoc& document, QWidget* parent)
    : QDialog(DialogParentWindow(parent)), m_model(document)
{
    setObjectName(QStringLiteral("CParamControl"));
    setWindowTitle(QStringLiteral("Параметры контроля"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    m_title = new QLineEdit(this);
    m_title->setObjectName(ControlIdName(1030));
    m_subtitle = new QLineEdit(this);
    m_subtitle->setObjectName(ControlIdName(1031));
    m_date = new CDateField(this);
    m_date->setObjectName(ControlIdName(1036));
    grid->addWidget(MakeControlLabel(this, QStringLiteral("Заголовок"), m_title), 0, 0);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(MakeControlLabel(this, QStringLiteral("Подзаголовок"), m_subtitle), 1, 0);
    grid->addWidget(m_subtitle, 1, 1);
    grid->addWidget(MakeControlLabel(this, QStringLiteral("Текущая дата"), m_date), 2, 0);
    grid->addWidget(m_date, 2, 1, Qt::AlignLeft);

    auto* view = new QGroupBox(QStringLiteral(" Просмотр "), this);
    auto* viewBox = new QVBoxLayout(view);
    for (int i = 0; i < 4; ++i) {
        m_period[i] = new QRadioButton(QString::fromUtf8(kControlPeriodTexts[i]), view);
        m_period[i]->setObjectName(ControlIdName(1132 + i));
        viewBox->addWidget(m_period[i]);
    }
    // Carried by the dialog, never used.
    auto* count = new QCheckBox(QStringLiteral("Показывать количество документов на контроле"), this);
    count->setObjectName(ControlIdName(1321));
    count->hide();
    count->setEnabled(false);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(ControlIdName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(ControlIdName(2));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CParamControl::accept);
    connect(cancel, &QPushButton::clicked, this, &CParamControl::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(view);
    outer->addLayout(buttons);
    resize(qMax(420, sizeHint().width()), sizeHint().height());

    m_title->setText(m_model.title);
    m_subtitle->setText(m_model.subtitle);
    m_date->setDate(m_model.currentDate);
    const int button = SelectionButton(m_model.period, 4);
    if (button >= 0)
        m_period[button]->setChecked(true);
}

void CParamControl::accept()
{
    if (!m_date->Check())
        return;
    m_model.title = m_title->text();
    m_model.subtitle = m_subtitle->text();
    m_model.currentDate = m_date->date();
    for (int i = 0; i < 4; ++i) {
        if (m_period[i]->isChecked())
            m_model.period = i;
    }
    m_refreshFailed = m_model.Store() == CControlJournalParameters::StoreResult::RefreshFailed;
    QDialog::accept();
}
