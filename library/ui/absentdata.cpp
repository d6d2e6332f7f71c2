/*
 * Turns the button pressed in a modal warning into a bool and a flag for the caller.
 * RunAbsentDataDialog makes the dialog on the stack, and its constructor stacks two framed texts
 * above a row of three buttons. The slots of the two accepting buttons store their choice and end
 * the modal loop, after which the result is read from the dialog. No settings or folders are
 * changed here: acting on the answer is left to the caller.
 */
#include "library/ui/absentdata.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/program.h"
#include "model/ui/dialogparent.h"

namespace absentdata_ui {

// The dialog's object name and caption in each program.
void ApplyLook(QDialog& dialog)
{
    const bool programB = CurrentProgram() == ProgramId::B;
    dialog.setObjectName(programB ? QStringLiteral("id287") : QStringLiteral("id282"));
    dialog.setWindowTitle(programB ? QStringLiteral("Отсутствуют данные")
                                   : QStringLiteral("Некорректная настройка источников данных"));
}

// The group box belongs to parent and the label to the group box, so Qt deletes both with the
// dialog and the returned label need not be kept.
QLabel* FramedText(const QString& frameCaption, const QString& text, int id, QWidget* parent, QVBoxLayout* into)
{
    auto* group = new QGroupBox(frameCaption, parent);
    auto* label = new QLabel(text, group);
    label->setObjectName(QStringLiteral("id%1").arg(id));
    // Plain text keeps characters such as < and & in a path or message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapping breaks only between words: the text is at least as wide as its
    // longest word (a long folder path), so that no letter is cut off.
    int widest = 440;
    const QFontMetrics metrics(label->font());
    // With the starting width of 440, a longest word of 500 pixels gives 504, while a text of
    // short words stays at 440.
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (const QString& word : line.split(QLatin1Char(' ')))
            widest = qMax(widest, metrics.horizontalAdvance(word) + 4);
    label->setMinimumWidth(widest);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(label);
    into->addWidget(group);
    return label;
}

} // namespace absentdata_ui

bool RunAbsentDataDialog(const QString& problem, const QString& remedies, QWidget* parent, bool* restoreDefaults)
{
    // A modal dialog always gets the window it was opened from as its parent.
    CAbsentData dialog(problem, remedies, DialogParentWindow(parent));
    const bool ok = dialog.exec() == QDialog::Accepted;
    // A cancelled dialog gives false here whatever choice holds; the pointer may be null when the
    // caller does not need the answer.
    if (restoreDefaults)
        *restoreDefaults = ok && dialog.choice == 1;
    return ok;
}

CAbsentData::CAbsentData(const QString& problem_, const QString& remedies_, QWidget* parent)
    : QDialog(parent), problem(problem_), remedies(remedies_)
{
    absentdata_ui::ApplyLook(*this);

    auto* layout = new QVBoxLayout(this);
    absentdata_ui::FramedText(QStringLiteral("Внимание:"), problem, 1077, this, layout);
    absentdata_ui::FramedText(QStringLiteral("Вы можете:"), remedies, 1078, this, layout);

    auto* change = new QPushButton(QStringLiteral("Изменить..."), this);
    change->setObjectName(QStringLiteral("id1"));
    auto* restore = new QPushButton(QStringLiteral("Восстановить"), this);
    restore->setObjectName(QStringLiteral("id3"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("id2"));
    // Without auto-default, Enter presses the default button even while the focus is on another
    // one.
    for (QPushButton* button : {change, restore, close})
        button->setAutoDefault(false);
    change->setDefault(true);
    connect(change, &QPushButton::clicked, this, &CAbsentData::OnChangeSettings);
    connect(restore, &QPushButton::clicked, this, &CAbsentData::OnRestoreDefaults);
    connect(close, &QPushButton::clicked, this, &CAbsentData::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(change);
    buttons->addWidget(restore);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Fixed size, as the texts need it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    change->setFocus();
}

// Accepts with 0, so RunAbsentDataDialog returns true and sets *restoreDefaults to false.
void CAbsentData::OnChangeSettings()
{
    choice = 0;
    accept();
}

// Accepts with 1, the only value that RunAbsentDataDialog reports as a wish to restore.
void CAbsentData::OnRestoreDefaults()
{
    choice = 1;
    accept();
}
