/*
 * Lets the user edit one currency's seven texts and the place of its abbreviation, with samples
 * that follow the typing. The constructor copies the given values, connects the edits and then
 * fills them, so the handlers draw the samples through the model. The first edit and the placement
 * redraw the figures, the other six edits redraw the words. A clicked placement goes into values
 * at once, while the texts get there only in accept, so values is to be read only after OK.
 */
#include "fields/ui/dlgcurrency.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/ui/dialogfont.h"
#include "platform/appcontext.h"

namespace {
QString CurrencyDialogId(int id) { return QStringLiteral("id%1").arg(id); }

// The dialog's id and caption by the profile's resource set.
struct CurrencyLook {
    const char* objectName;
    const char16_t* title;
};
// Indexed by the profile's resourceSet, which must therefore be 0 or 1.
const CurrencyLook kCurrencyLooks[2] = {{"id222", u"Денежный формат"}, {"id220", u" Параметры валюты"}};
} // namespace

CDlgCurrency::CDlgCurrency(const CurrencyValues& initial, char16_t thousands, char16_t decimal, QWidget* parent)
    : QDialog(parent), values(initial), m_model(thousands, decimal)
{
    const CurrencyLook& look = kCurrencyLooks[CurrentProfile().resourceSet];
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(QString::fromUtf16(look.title));
    setFont(DialogFace(QStringLiteral("Tahoma"), 8));

    // The order is that of values.texts: 0 is the abbreviation, 1 to 3 are the unit's forms and 4
    // to 6 those of the hundredth part. Edit 4, for example, gets the id 905.
    for (int i = 0; i < 7; ++i) {
        m_edits[i] = new QLineEdit(this);
        m_edits[i]->setObjectName(CurrencyDialogId(901 + i));
    }
    // 1005 before (0), 1006 after without a blank (1, hidden), 1007 after (2).
    const char* const kPlacementTexts[3] = {"Перед", "После без пробела", "После"};
    for (int code = 0; code < 3; ++code) {
        m_placements[code] = new QRadioButton(QString::fromUtf8(kPlacementTexts[code]), this);
        m_placements[code]->setObjectName(CurrencyDialogId(1005 + code));
        // Reacts to clicked and not to toggled, so the setChecked calls in the constructor and in
        // OnSymbol don't run the handler again.
        connect(m_placements[code], &QRadioButton::clicked, this, [this, code] { OnSymbol(code); });
    }
    m_placements[1]->setVisible(false);
    m_placements[1]->setEnabled(false);
    // The ids alternate along the rows: 1297 and 1298 for the first, 1299 and 1300 for the second,
    // 1301 and 1302 for the third.
    for (int i = 0; i < 3; ++i) {
        m_figures[i] = new QLabel(QStringLiteral("1000.01"), this);
        m_figures[i]->setObjectName(CurrencyDialogId(1297 + 2 * i));
        m_words[i] = new QLabel(QStringLiteral("1.00"), this);
        m_words[i]->setObjectName(CurrencyDialogId(1298 + 2 * i));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Сокращение валюты"), this), 0, 0);
    grid->addWidget(m_edits[0], 0, 1);
    auto* placement = new QHBoxLayout;
    placement->addWidget(m_placements[0]);
    placement->addWidget(m_placements[2]);
    placement->addWidget(m_placements[1]);
    grid->addLayout(placement, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Название валюты"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Название 1/100 части"), this), 2, 0);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(m_edits[1 + i], 1, 1 + i);
        grid->addWidget(m_edits[4 + i], 2, 1 + i);
    }
    auto* samples = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        samples->addWidget(m_figures[i], i, 0);
        samples->addWidget(m_words[i], i, 1);
    }
    samples->setColumnStretch(1, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(CurrencyDialogId(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(CurrencyDialogId(2));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(samples);
    layout->addLayout(buttons);

    connect(m_edits[0], &QLineEdit::textChanged, this, [this] { OnCurrencyAbbreviationChange(); });
    for (int i = 1; i < 7; ++i)
        connect(m_edits[i], &QLineEdit::textChanged, this, [this] { OnCurrencyNameChange(); });
    connect(ok, &QPushButton::clicked, this, &CDlgCurrency::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the texts go into the edits (each refreshes its samples) and the
    // placement's radio button is marked.
    for (int i = 0; i < 7; ++i)
        m_edits[i]->setText(values.texts[i]);
    // Setting an empty text in an empty edit sends no textChanged, so both sets of samples are
    // drawn here even if no handler ran.
    OnCurrencyAbbreviationChange();
    OnCurrencyNameChange();
    // A code outside 0 to 2 would index past the array, so it leaves the buttons unmarked. Code 1
    // marks the hidden button and stays in values until another one is clicked.
    if (values.placement >= 0 && values.placement < 3)
        m_placements[values.placement]->setChecked(true);
}

void CDlgCurrency::OnCurrencyAbbreviationChange()
{
    const QStringList figures = m_model.FigureSamples(m_edits[0]->text(), values.placement);
    for (int i = 0; i < 3; ++i)
        m_figures[i]->setText(figures.value(i));
}

void CDlgCurrency::OnCurrencyNameChange()
{
    // The samples come from the edits and not from values, which keeps the old texts until OK.
    CurrencyValues shown;
    for (int i = 0; i < 7; ++i)
        shown.texts[i] = m_edits[i]->text();
    const QStringList words = CCurrencyEditorModel::WordSamples(shown);
    for (int i = 0; i < 3; ++i)
        m_words[i]->setText(words.value(i));
}

void CDlgCurrency::OnSymbol(int placement)
{
    // Stored before the redraw, because the figure samples read values.placement.
    values.placement = placement;
    OnCurrencyAbbreviationChange();
    m_placements[placement]->setChecked(true);
}

void CDlgCurrency::accept()
{
    // Works on a copy, so that a refused edit leaves values as it was.
    CurrencyValues edited = values;
    for (int i = 0; i < 7; ++i)
        edited.texts[i] = m_edits[i]->text();
    // An empty abbreviation counts as cancelled: nothing is written.
    if (!CCurrencyEditorModel::Accept(edited)) {
        reject();
        return;
    }
    values = edited;
    QDialog::accept();
}
