#include "editor/ui/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>

CUpDown::CUpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), m_buddy(buddy)
{
    auto* arrows = new QVBoxLayout(this);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (const int step : {1, -1}) {
        auto* button = new QToolButton(this);
        button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, step] { Step(step); });
        arrows->addWidget(button);
    }
}

void CUpDown::Step(int step)
{
    bool ok = false;
    const int number = m_buddy->text().trimmed().toInt(&ok);
    const int64_t value = int64_t(ok ? number : 0) + step;
    if (value < INT32_MIN || value > INT32_MAX)
        return;
    m_buddy->setText(QString::number(value));
}
