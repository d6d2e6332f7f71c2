/*
 * Shows a fixed-size dialog in which dictionaries are ticked, and on OK puts the resulting pair
 * into the caller's two strings and the settings. The state lives in m_choice; check boxes and
 * text fields are redrawn from it. A tick by the user arrives through itemChanged, goes to
 * m_choice as raw ticks, and comes back as whatever its rules made of them. m_updating keeps the
 * code's own check changes from being taken for the user's.
 */
#include "programb/ui/treelang.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/settingsstore.h"

namespace tree_lang_detail {

QRect DluRect(int x, int y, int width, int height)
{
    // Multiplying before dividing matters, since 6 / 4 alone would be 1 in integers. Fractions are
    // dropped: (214, 7, 106, 90) gives (321, 11, 159, 146).
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

} // namespace tree_lang_detail

CTreeLang::CTreeLang(QString& first, QString& second, const QString& dictFolder, QWidget* parent)
    : CTreeLang(first, second, SpellDictionaryFolders{dictFolder, QString()}, parent)
{
}

// The two strings are held by reference, so they must outlive the dialog.
CTreeLang::CTreeLang(QString& first, QString& second, const SpellDictionaryFolders& folders, QWidget* parent)
    : QDialog(parent), m_first(first), m_second(second), m_folders(folders)
{
    using tree_lang_detail::DluRect;
    setObjectName(QStringLiteral("id285"));
    setWindowTitle(QStringLiteral("Словари"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    setFixedSize(DluRect(0, 0, 327, 240).size());

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("id1076"));
    frame->setGeometry(DluRect(7, 7, 200, 226));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("id1002"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setColumnCount(1);
    // The tree lies over its group box: 2 in from the sides and the bottom,
    // below the box's title line.
    const int top = QFontMetrics(font).height() > 16 ? 10 : 8;
    // Tree and frame are both children of the dialog and share its coordinates. With top at 8, the
    // frame's (10, 11, 300, 367) becomes (12, 19, 296, 357).
    m_tree->setGeometry(frame->geometry().adjusted(2, top, -2, -2));

    auto* order = new QGroupBox(QStringLiteral("Порядок проверки"), this);
    order->setGeometry(DluRect(214, 7, 106, 90));
    auto* label1 = new QLabel(QStringLiteral("1-й словарь"), this);
    label1->setGeometry(DluRect(220, 20, 94, 10));
    m_field1 = new QLineEdit(this);
    m_field1->setObjectName(QStringLiteral("id1074"));
    m_field1->setGeometry(DluRect(220, 31, 94, 14));
    auto* label2 = new QLabel(QStringLiteral("2-й словарь"), this);
    label2->setGeometry(DluRect(220, 52, 94, 10));
    m_field2 = new QLineEdit(this);
    m_field2->setObjectName(QStringLiteral("id1075"));
    m_field2->setGeometry(DluRect(220, 63, 94, 14));
    // The fields only show the choice.
    m_field1->setReadOnly(true);
    m_field2->setReadOnly(true);

    auto* ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setGeometry(DluRect(214, 200, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    cancel->setGeometry(DluRect(270, 200, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CTreeLang::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });

    // Comes after both fields are created, because filling also writes their texts.
    FillTree();
    m_tree->setFocus();
    // NoUpdate gives the keyboard a current row without selecting it.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
}

void CTreeLang::FillTree()
{
    m_choice.Fill(AvailableDictionaryCodes(m_folders), m_first, m_second);
    // Setting a check state emits itemChanged; unguarded, the handler would run on a half-filled
    // tree and pass on too few ticks.
    m_updating = true;
    m_tree->clear();
    for (const QString& name : m_choice.Names()) {
        auto* item = new QTreeWidgetItem(m_tree, QStringList{name});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state.
        item->setCheckState(0, Qt::Unchecked);
    }
    ShowChoice();
    m_updating = false;
}

void CTreeLang::ShowChoice()
{
    const QVector<bool>& ticked = m_choice.Ticked();
    // Row i stands for entry i of m_choice, so the rows must stay in the order of Names().
    for (int i = 0; i < m_tree->topLevelItemCount() && i < ticked.size(); ++i)
        m_tree->topLevelItem(i)->setCheckState(0, ticked.at(i) ? Qt::Checked : Qt::Unchecked);
    m_field1->setText(m_choice.Field1());
    m_field2->setText(m_choice.Field2());
}

void CTreeLang::OnItemChanged(QTreeWidgetItem*)
{
    if (m_updating)
        return;
    m_tree->clearSelection();
    // The whole tree is read again, not just the changed item: rows 0 and 2 ticked out of three
    // give true, false, true.
    QVector<bool> ticked;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        ticked << (m_tree->topLevelItem(i)->checkState(0) == Qt::Checked);
    m_choice.ApplyChoiceRules(ticked);
    m_updating = true;
    ShowChoice();
    m_updating = false;
}

void CTreeLang::OnBnClickedOk()
{
    // Must come first: the settings below are stored from these same strings.
    m_choice.TakeOver(&m_first, &m_second);
    CSettingsStore store;
    store.SetString(QStringLiteral("spelllang1"), m_first);
    store.SetString(QStringLiteral("spelllang2"), m_second);
    accept();
}
