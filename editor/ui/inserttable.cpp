/*
 * Asks for the size of a new table and keeps the markup built from the answer. The constructor
 * lays out two number rows through one helper. OK reads both boxes, hands the numbers to the table
 * logic and follows its outcome: close with the text, stay open with changed numbers, or end as
 * Cancel. The text is set on the accepted path alone, so it is meaningful only after exec() has
 * returned Accepted.
 */
#include "editor/ui/inserttable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/inserttable.h"
#include "editor/ui/updown.h"
#include "platform/notifier.h"
#include "platform/program.h"

// A named namespace: the unity build compiles several dialogs in one unit.
namespace inserttable_ui {

QString Id(int id) { return QStringLiteral("id%1").arg(id); }

QLineEdit* NumberRow(QWidget* parent, QGridLayout* grid, int row, const QString& label, int editId, int upDownId)
{
    // Both boxes start at 1, so OK on an untouched dialog asks for a table of 1 × 1.
    auto* edit = new QLineEdit(QStringLiteral("1"), parent);
    edit->setObjectName(Id(editId));
    edit->setMaximumWidth(60);
    auto* upDown = new CUpDown(edit, parent);
    upDown->setObjectName(Id(upDownId));
    auto* caption = new QLabel(label, parent);
    caption->setWordWrap(true);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    auto* box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(edit);
    box->addWidget(upDown);
    box->addStretch();
    grid->addLayout(box, row, 1);
    return edit;
}

} // namespace inserttable_ui

CDlgInsertTable::CDlgInsertTable(QWidget* parent) : QDialog(parent)
{
    // resourceSet is used as the index, so it must be 0 or 1: 0 gives id262, 1 gives id224.
    static const int dialogIds[2] = {262, 224}; // by the profile's resource set
    setObjectName(inserttable_ui::Id(dialogIds[CurrentProfile().resourceSet]));
    setWindowTitle(QStringLiteral("Вставка таблицы"));

    auto* group = new QGroupBox(QStringLiteral(" Размер таблицы"), this);
    auto* grid = new QGridLayout(group);
    m_columns = inserttable_ui::NumberRow(group, grid, 0, QStringLiteral("Количество столбцов"), 1013, 1168);
    m_rows = inserttable_ui::NumberRow(group, grid, 1, QStringLiteral("Количество строк"), 1014, 1169);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(inserttable_ui::Id(1));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgInsertTable::accept);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(inserttable_ui::Id(2));
    connect(cancel, &QPushButton::clicked, this, &CDlgInsertTable::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    // With the 1 selected, the first typed digit replaces it: typing 5 gives 5, not 15.
    m_columns->setFocus();
    m_columns->selectAll();
}

void CDlgInsertTable::accept()
{
    // Each box is read whole; one that holds no whole number is named with
    // the reason, and the dialog stays open with the typed text.
    QString refusal;
    const std::optional<int> columns =
        CInsertTable::ReadNumber(QStringLiteral("Количество столбцов"), m_columns->text(), &refusal);
    // The rows are read only once the columns are good, so refusal holds the reason for the first
    // bad box, and the message, focus and selection below all concern that same box.
    const std::optional<int> rows =
        columns ? CInsertTable::ReadNumber(QStringLiteral("Количество строк"), m_rows->text(), &refusal) : std::nullopt;
    if (!columns || !rows) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        QLineEdit* box = columns ? m_rows : m_columns;
        box->setFocus();
        box->selectAll();
        return;
    }
    const CInsertTable::Result result = CInsertTable::Accept({*columns, *rows});
    switch (result.outcome) {
    // The dialog stays open on the corrected numbers; the user has to press OK again to take them.
    case CInsertTable::Outcome::Corrected:
        m_rows->setText(QString::number(result.corrected.rows));
        m_columns->setText(QString::number(result.corrected.columns));
        return;
    case CInsertTable::Outcome::Accepted:
        m_text = result.text;
        QDialog::accept();
        return;
    // m_text is not touched here, so Text() stays empty.
    case CInsertTable::Outcome::Cancelled:
        reject();
        return;
    }
}
