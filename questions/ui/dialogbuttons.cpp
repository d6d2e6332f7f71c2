/*
 * Builds the OK and cancel pair for a dialog, either bare or laid out in a row, with the dialog as
 * the buttons' parent.
 */
#include "questions/ui/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

OkCancelButtons MakeOkCancelButtons(QDialog* dialog)
{
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.ok->setObjectName(QStringLiteral("id1"));
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    buttons.cancel->setObjectName(QStringLiteral("id2"));
    // Otherwise the cancel button would become the default while it has the focus.
    buttons.cancel->setAutoDefault(false);
    // accept and reject are virtual: a dialog's own versions run.
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QHBoxLayout* MakeOkCancelRow(QDialog* dialog, OkCancelButtons* made)
{
    const OkCancelButtons buttons = MakeOkCancelButtons(dialog);
    // The row has no parent yet; the caller adds it to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    if (made)
        *made = buttons;
    return row;
}
