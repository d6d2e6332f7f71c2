/*
 * Shows one message about an added or changed abbreviation: the constructor builds the icon, the
 * text that AddNameMessage makes and an OK button, and the caller runs the dialog and goes on once
 * it closes.
 */
#include "fields/ui/dlgaddname.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "fields/regionalformatsmodel.h"
#include "model/ui/dialogfont.h"

CDlgAddName::CDlgAddName(const QString& abbreviation, int result, const QString& fullName, QWidget* parent)
    : QDialog(parent), abbreviation(abbreviation), result(result), fullName(fullName)
{
    setObjectName(QStringLiteral("id150"));
    setWindowTitle(QStringLiteral(" Tervik Document"));
    setFont(DialogFace(QStringLiteral("Tahoma"), 8));

    auto* frame = new QGroupBox(this);
    auto* icon = new QLabel(frame);
    // An application that has set no window icon gives a null icon here; the style's information
    // icon then takes its place, so the label isn't left blank.
    QIcon picture = QApplication::windowIcon();
    if (picture.isNull())
        picture = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon->setPixmap(picture.pixmap(32, 32));
    auto* message = new QLabel(AddNameMessage(abbreviation, result), frame);
    message->setObjectName(QStringLiteral("id1318"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(icon);
    // The stretch gives spare width to the text, which wraps inside it, and not to the icon.
    frameLayout->addWidget(message, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}
