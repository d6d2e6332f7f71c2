#include "programa/ui/hiddendialog.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

CHiddenDialog::CHiddenDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CHiddenDialog"));
    auto* text = new QLabel(QStringLiteral("Подготовка..."), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
}

void CHiddenDialog::showEvent(QShowEvent* event)
{
    // Every modal run initialises the dialog afresh, as each run makes a new window.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        OnInitDialog();
}

void CHiddenDialog::OnInitDialog()
{
    // Ended from the dialog's own loop: closing it here, before the modal loop
    // runs, would leave that loop waiting for ever.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}
