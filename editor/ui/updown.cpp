#include "editor/ui/updown.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "fields/numberwords.h"
#include "platform/notifier.h"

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

void CUpDown::SetField(const QString& name, qint64 least, qint64 most)
{
    m_name = name;
    m_least = least;
    m_most = most;
}

QString CUpDown::FieldName() const
{
    if (!m_name.isEmpty())
        return m_name;
    // The label whose buddy the box is, as the dialog shows it.
    if (const QWidget* window = m_buddy->window()) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->buddy() == m_buddy) {
                QString name = label->text();
                name.remove(QLatin1Char('&'));
                return name.trimmed();
            }
        }
    }
    return QStringLiteral("Число");
}

void CUpDown::Step(int step)
{
    // An empty box counts from 0; a text that is no whole number within the
    // field's bounds is read by the one number reader and refused with the
    // reason, and the box keeps it. A step past a bound is not taken.
    const QString text = m_buddy->text();
    qint64 number = 0;
    if (!text.trimmed().isEmpty()) {
        QString refusal;
        const std::optional<qint64> read =
            CParserNumbers::ReadFieldInteger(FieldName(), text, m_least, m_most, &refusal);
        if (!read) {
            ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
            m_buddy->setFocus();
            m_buddy->selectAll();
            return;
        }
        number = *read;
    }
    const qint64 value = number + step;
    if (value < m_least || value > m_most)
        return;
    m_buddy->setText(QString::number(value));
}
