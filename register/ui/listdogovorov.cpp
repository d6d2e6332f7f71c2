#include "register/ui/listdogovorov.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "register/ui/registerui.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogparent.h"

CListDogovorov::CListDogovorov(CTervikDoc* document, int preselected, QWidget* parent)
    : QDialog(DialogParentWindow(parent)),
      m_document(document),
      m_currentKey(preselected)
{
    setObjectName(QStringLiteral("CListDogovorov"));
    setWindowTitle(QStringLiteral("Список договоров"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("id1255"));
    m_count = new QLabel(ContractCountText(0, 0), this);
    m_count->setObjectName(QStringLiteral("id1256"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("id1058"));
    m_card = new QPushButton(QStringLiteral("Карточка"), this);
    m_card->setObjectName(QStringLiteral("id1060"));
    m_card->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    cancel->setAutoDefault(false);

    // The search runs after every change of the search text.
    connect(m_search, &QLineEdit::textChanged, this, &CListDogovorov::Search);
    // Filling the list again (Search) blocks the list's signals: the chosen key
    // outlives a search that hides its line.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CListDogovorov::OnSelectionChanged);
    ArrowKeysChoose(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CListDogovorov::accept);
    connect(m_card, &QPushButton::clicked, this, &CListDogovorov::OnCard);
    connect(ok, &QPushButton::clicked, this, &CListDogovorov::accept);
    connect(cancel, &QPushButton::clicked, this, &CListDogovorov::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(m_count);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_card);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    m_contracts.Load();
    if (m_contracts.Count() == 0) {
        m_card->setEnabled(false);
        m_currentKey = -1;
        return;
    }
    Search();
    if (!ChosenItem(m_list)) {
        m_card->setEnabled(false);
        m_currentKey = -1;
    }
    m_search->setFocus();
}

void CListDogovorov::Search()
{
    const QList<ContractEntry> shown = m_contracts.Search(m_search->text());
    const int key = m_currentKey;
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    int currentRow = -1;
    for (const ContractEntry& entry : shown) {
        auto* item = new QListWidgetItem(entry.line, m_list);
        item->setData(Qt::UserRole, entry.bookId);
        if (entry.bookId == key && currentRow == -1)
            currentRow = m_list->count() - 1;
    }
    if (currentRow == -1) {
        m_list->setCurrentRow(-1);
        m_card->setEnabled(false);
    } else {
        m_list->setCurrentRow(currentRow);
        m_list->item(currentRow)->setSelected(true);
        m_card->setEnabled(true);
        m_currentKey = m_list->item(currentRow)->data(Qt::UserRole).toInt();
    }
    m_count->setText(ContractCountText(int(shown.size()), m_contracts.Count()));
}

void CListDogovorov::OnSelectionChanged()
{
    // A line taken off the selection leaves no contract chosen: no card to open.
    QListWidgetItem* item = ChosenItem(m_list);
    m_card->setEnabled(item != nullptr);
    m_currentKey = item ? item->data(Qt::UserRole).toInt() : -1;
}

void CListDogovorov::OnCard()
{
    if (m_currentKey == -1)
        return;
    const RegisterCardOutcome outcome = RunRegisterCard(m_document, m_currentKey, 0, 2, QString(), this);
    if (!outcome.accepted)
        return;
    m_contracts.Load();
    Search();
    if (!ChosenItem(m_list))
        m_currentKey = -1;
}

void CListDogovorov::accept()
{
    // The chosen contract is the selected line; a search that hides the
    // selected line leaves nothing chosen.
    QListWidgetItem* item = ChosenItem(m_list);
    outputs = ContractOutputs();
    lineText.clear();
    if (item) {
        const int key = item->data(Qt::UserRole).toInt();
        if (CContractList::ReadOutputs(key, &outputs))
            lineText = item->text();
        else
            outputs = ContractOutputs();
    }
    QDialog::accept();
}
