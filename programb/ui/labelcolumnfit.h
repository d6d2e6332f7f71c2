#pragma once
// Dialogs placed in dialog units were measured for the Windows faces; the
// Linux stand-ins are wider. A label column that cannot hold its longest label
// grows: every control right of it moves over, and the dialog and the frames
// that span the column grow by the same amount, so no label loses letters.
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QWidget>

inline void FitLabelColumn(QDialog* dialog, const QList<QLabel*>& labels, int columnRight,
                           const QList<QWidget*>& spanning)
{
    int needed = 0;
    for (const QLabel* label : labels)
        needed = qMax(needed, label->geometry().x() + label->sizeHint().width());
    const int extra = needed + 4 - columnRight;
    if (extra <= 0)
        return;
    for (QLabel* label : labels)
        label->resize(label->width() + extra, label->height());
    for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (spanning.contains(child))
            child->resize(child->width() + extra, child->height());
        else if (!labels.contains(qobject_cast<QLabel*>(child)) && child->geometry().x() >= columnRight)
            child->move(child->x() + extra, child->y());
    }
    dialog->setFixedSize(dialog->width() + extra, dialog->height());
}
