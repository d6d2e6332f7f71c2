#include "register/ui/listfrombase.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "register/columnvalues.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogparent.h"

namespace {

// The name the caption gives the list: the field's caption as its label shows
// it (without the mnemonic mark and the colon), else the column's.
QString ColumnListName(const QString& column, const QString& listName)
{
    QString name = listName;
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    name = name.simplified();
    return name.isEmpty() ? column : name;
}

} // namespace

CListFromBase::CListFromBase(const QString& column, int mode, QWidget* parent, const QString& listName)
    : QDialog(DialogParentWindow(parent))
{
    setObjectName(QStringLiteral("CListFromBase"));
    setWindowTitle(QStringLiteral("Список: ") + ColumnListName(column, listName));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("id1239"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CListFromBase::accept);
    connect(cancel, &QPushButton::clicked, this, &CListFromBase::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CListFromBase::accept);
    ArrowKeysChoose(m_list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(320, 300);

    // The values come in the list's own (alphabetical) order.
    QStringList values;
    LoadColumnValues(column, mode, &values);
    m_list->addItems(values);
}

void CListFromBase::accept()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        QDialog::reject();
        return;
    }
    value = item->text();
    QDialog::accept();
}
