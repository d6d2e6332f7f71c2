/*
 * Paints the pick buttons' pictures with QPainter at run time, so no image files are needed, and
 * makes the buttons, each taking its icon size from the picture drawn for it.
 */
#include "register/ui/pickbutton.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <QWidget>

QIcon RegisterPickIcon(RegisterPickKind kind)
{
    QSize size(15, 15);
    if (kind == RegisterPickKind::Calendar)
        size = QSize(18, 16);
    else if (kind == RegisterPickKind::Calculator)
        size = QSize(16, 16);
    QPixmap pixmap(size);
    // A new pixmap holds undefined pixels, so it has to be filled before painting or the ground
    // would show noise.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink(40, 40, 40);
    switch (kind) {
    case RegisterPickKind::Clear:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(170, 20, 20), 2));
        painter.drawLine(QPointF(3.5, 3.5), QPointF(11.5, 11.5));
        painter.drawLine(QPointF(11.5, 3.5), QPointF(3.5, 11.5));
        break;
    case RegisterPickKind::Calendar:
        painter.setPen(ink);
        painter.setBrush(Qt::white);
        // With a one-pixel pen the outline covers one pixel more than the width and height given:
        // x 1 to 16 and y 2 to 14, which fits the 18 × 16 picture.
        painter.drawRect(1, 2, 15, 12);
        painter.fillRect(2, 3, 14, 3, QColor(170, 20, 20));
        for (int y = 8; y <= 12; y += 2)
            for (int x = 3; x <= 14; x += 3)
                painter.fillRect(x, y, 2, 1, ink);
        break;
    case RegisterPickKind::ValueList:
        painter.setPen(ink);
        painter.setBrush(Qt::white);
        painter.drawRect(1, 1, 12, 12);
        for (int y = 4; y <= 10; y += 3)
            painter.drawLine(3, y, 11, y);
        break;
    case RegisterPickKind::Calculator:
        painter.setPen(ink);
        painter.setBrush(QColor(220, 220, 220));
        painter.drawRect(2, 1, 11, 13);
        painter.fillRect(4, 3, 8, 3, QColor(120, 160, 120));
        for (int y = 8; y <= 12; y += 2)
            for (int x = 4; x <= 10; x += 3)
                painter.fillRect(x, y, 2, 1, ink);
        break;
    }
    // Painting ends before the pixmap is copied into the icon, so that no painter is active on it.
    painter.end();
    return QIcon(pixmap);
}

QToolButton* MakeRegisterPickButton(QWidget* parent, int id, RegisterPickKind kind)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    button->setText(QStringLiteral("..."));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QIcon icon = RegisterPickIcon(kind);
    button->setIcon(icon);
    // The picture's own size keeps it from being scaled, for example 18 × 16 for the calendar; 16
    // × 16 serves only an icon that reports no size.
    button->setIconSize(icon.availableSizes().value(0, QSize(16, 16)));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}
