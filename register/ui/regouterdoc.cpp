/*
 * Shows two explanations and lets the user go on or cancel. Going on puts a fixed HTML page into
 * the public text member and ends the dialog with Accepted; the caller reads the member after
 * exec(). Cancelling goes straight to reject() and leaves the member empty.
 */
#include "register/ui/regouterdoc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ui/dialogparent.h"

CRegOuterdoc::CRegOuterdoc(QWidget* parent) : QDialog(DialogParentWindow(parent))
{
    setObjectName(QStringLiteral("CRegOuterdoc"));
    setWindowTitle(QStringLiteral("Регистрация документа в реестре"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    // Plain text format keeps Qt from guessing that a string is rich text. The labels are children
    // of the dialog, which deletes them.
    auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    QLabel* howTo = label(QStringLiteral("Чтобы сохранить в реестре документ, подготовленный в программе, выполните "
                                         "команду \"Регистрация документа\", когда регистрируемый документ активен."));
    QLabel* outside = label(QStringLiteral("Если Вы хотите создать в реесте запись о документе, подготовленном вне "
                                           "программы, нажмите кнопку \"Продолжить\""));
    auto* go = new QPushButton(QStringLiteral("Продолжить >>"), this);
    go->setObjectName(QStringLiteral("id1"));
    go->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    // With autoDefault off, Cancel does not take over as the default button when it gets the
    // focus, so Enter stays with the continue button.
    cancel->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &CRegOuterdoc::OnContinue);
    connect(cancel, &QPushButton::clicked, this, &CRegOuterdoc::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(howTo);
    layout->addSpacing(8);
    layout->addWidget(outside);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The height comes from the layout's hint, so this must follow the filling of the layout.
    resize(420, sizeHint().height());
}

// Static, so the text can be had without a dialog. It is a whole page that declares utf-8 as its
// charset.
QString CRegOuterdoc::OuterDocumentText()
{
    return QStringLiteral("<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>"
                          "<BODY BGCOLOR=\"floralwhite\"><PRE>Запись создана без включения в реестр текста "
                          "документа</PRE></BODY></HTML>");
}

void CRegOuterdoc::OnContinue()
{
    // Set before accept(), so the text is in place by the time exec() returns to the caller.
    text = OuterDocumentText();
    accept();
}
