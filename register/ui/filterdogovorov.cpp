// The register filter of the register extract.
#include "register/ui/filterdogovorov.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/russiandate.h"
#include "questions/calculatormodel.h"
#include "questions/ui/calculator.h"
#include "questions/ui/calendar.h"
#include "register/ui/pickbutton.h"
#include "register/ui/registerui.h"
#include "document/tervikdoc.h"
#include "model/ui/dialogparent.h"

namespace {

using FilterPickKind = RegisterPickKind;

// One criterion row of the dialog, in the order the rows stand.
struct FilterRowSpec {
    int criterion;
    int labelId;
    const char* label;
    int edit;
    int edit2;        // 0: a single edit
    int label2Id;     // the "до" label (-1: without an id of its own)
    int check;
    int pick;
    int pick2;
    const char* column; // the register column of the value list
    FilterPickKind kind;
};

const FilterRowSpec kFilterRows[] = {
    {kFilterNumber, 1116, "Номер договора", 1060, 0, 0, 1165, 1164, 0, "Numbers", FilterPickKind::ValueList},
    {kFilterName, 1105, "Название договора", 1032, 0, 0, 1321, 1177, 0, "Name", FilterPickKind::ValueList},
    {kFilterCounterparty, 1106, "Контрагент", 1033, 0, 0, 1322, 2081, 0, "Kontragent", FilterPickKind::ValueList},
    {kFilterStatus, 1113, "Статус контрагента", 1037, 0, 0, 1323, 1144, 0, "Status", FilterPickKind::ValueList},
    {kFilterSubject, 1107, "Предмет", 1034, 0, 0, 1324, 1146, 0, "Predmet", FilterPickKind::ValueList},
    {kFilterPaymentForm, 1110, "Форма расчетов", 1036, 0, 0, 1325, 1148, 0, "Form_rasch",
     FilterPickKind::ValueList},
    {kFilterPrice, 1111, "Цена договора от", 1169, 1170, 1112, 1326, 1151, 1150, nullptr, FilterPickKind::Calculator},
    {kFilterDebt, 1114, "Долг контрагента от", 1171, 1172, 1115, 1327, 1154, 1153, nullptr,
     FilterPickKind::Calculator},
    {kFilterCredit, 1117, "Кредиторский долг от", 1173, 1174, 1118, 1328, 1157, 1156, nullptr,
     FilterPickKind::Calculator},
    {kFilterEndDate, 1011, "Дата окончания от", 1104, 1038, -1, 1329, 1158, 1159, nullptr, FilterPickKind::Calendar},
    {kFilterResponsible, 1108, "Ответственный", 1035, 0, 0, 1330, 1160, 0, "Otv", FilterPickKind::ValueList},
    {kFilterNotes, 1109, "Отметки/примечания", 1058, 0, 0, 1331, 1162, 0, "NF", FilterPickKind::ValueList},
};

QString FilterId(int id) { return QStringLiteral("id%1").arg(id); }

// A bound text shown whole. A field takes every key typed; a bound larger
// than the register holds (a debt of 999 999 999 roubles, a price of
// 999 999 999 999,99) is refused on OK with the field named, never cut as it
// is typed.
void SetFilterBoundText(QLineEdit* edit, const QString& text) { edit->setText(text); }

const FilterRowSpec* FilterRowOf(int criterion)
{
    for (const FilterRowSpec& spec : kFilterRows)
        if (spec.criterion == criterion)
            return &spec;
    return nullptr;
}

} // namespace

CFilterDogovorov::CFilterDogovorov(CTervikDoc& doc, QWidget* parent)
    : QDialog(DialogParentWindow(parent)), m_model(doc)
{
    setObjectName(QStringLiteral("CFilterDogovorov"));
    setWindowTitle(QStringLiteral("Фильтр реестра"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    BuildControls();
    m_model.LoadOpeningState();
    ShowCriteria();
    ApplyColumnCaptions();
}

void CFilterDogovorov::BuildControls()
{
    auto* filter = new QGroupBox(QStringLiteral("Фильтр"), this);
    auto* grid = new QGridLayout(filter);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // The labels take the room of the longest one; an adapted caption that is
    // longer wraps.
    grid->setColumnMinimumWidth(0, filter->fontMetrics().horizontalAdvance(QStringLiteral("Кредиторский долг от")) + 8);
    // A bound field takes every key typed: OK reads the bound whole by the
    // one number reader and names the field and the reason when it is no
    // sum («12.7» is never 127, «1e1» never 11).
    int line = 0;
    for (const FilterRowSpec& spec : kFilterRows) {
        Row& row = m_rows[spec.criterion];
        auto* label = new QLabel(QString::fromUtf8(spec.label), filter);
        label->setObjectName(FilterId(spec.labelId));
        label->setWordWrap(true);
        m_labels.insert(spec.labelId, label);
        row.edit = new QLineEdit(filter);
        row.edit->setObjectName(FilterId(spec.edit));
        label->setBuddy(row.edit);
        row.pick = MakeRegisterPickButton(filter, spec.pick, spec.kind);
        row.check = new QCheckBox(filter);
        row.check->setObjectName(FilterId(spec.check));
        grid->addWidget(label, line, 0);
        if (spec.edit2 == 0) {
            grid->addWidget(row.edit, line, 1, 1, 4);
            grid->addWidget(row.pick, line, 5);
        } else {
            auto* upTo = new QLabel(QStringLiteral("до"), filter);
            if (spec.label2Id > 0) {
                upTo->setObjectName(FilterId(spec.label2Id));
                m_labels.insert(spec.label2Id, upTo);
            }
            row.edit2 = new QLineEdit(filter);
            row.edit2->setObjectName(FilterId(spec.edit2));
            upTo->setBuddy(row.edit2);
            row.pick2 = MakeRegisterPickButton(filter, spec.pick2, spec.kind);
            // Each field is wide enough for its whole value: nine digits, a
            // price with kopecks or a long date.
            const bool price = spec.criterion == kFilterPrice;
            const QString widest = spec.kind != FilterPickKind::Calculator ? QStringLiteral("30 сентября 2024 ")
                                   : price ? FilterRangeMaxText(kFilterPrice) + QLatin1Char('9')
                                           : QStringLiteral("9999999999");
            for (QLineEdit* edit : {row.edit, row.edit2}) {
                edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(widest) + 12);
                if (spec.kind == FilterPickKind::Calculator) {
                    edit->setAlignment(Qt::AlignRight);
                }
            }
            grid->addWidget(row.edit, line, 1);
            grid->addWidget(row.pick, line, 2);
            grid->addWidget(upTo, line, 3);
            grid->addWidget(row.edit2, line, 4);
            grid->addWidget(row.pick2, line, 5);
        }
        grid->addWidget(row.check, line, 6);
        ++line;

        const int criterion = spec.criterion;
        connect(row.check, &QCheckBox::clicked, this, [this, criterion] { OnCriterionCheck(criterion); });
        switch (spec.kind) {
        case FilterPickKind::ValueList:
            connect(row.pick, &QToolButton::clicked, this, [this, criterion] { OnPickValue(criterion); });
            break;
        case FilterPickKind::Calculator:
            connect(row.pick, &QToolButton::clicked, this, [this, criterion] { OnPickAmount(criterion, false); });
            connect(row.pick2, &QToolButton::clicked, this, [this, criterion] { OnPickAmount(criterion, true); });
            break;
        case FilterPickKind::Calendar:
            connect(row.pick, &QToolButton::clicked, this, [this] { OnPickDate(false); });
            connect(row.pick2, &QToolButton::clicked, this, [this] { OnPickDate(true); });
            break;
        case FilterPickKind::Clear: break; // no criterion picks by clearing
        }
    }

    auto* sorting = new QGroupBox(QStringLiteral(" Сортировка "), this);
    auto* sortLayout = new QVBoxLayout(sorting);
    m_sort = new QButtonGroup(this);
    for (const RegisterSortKey& key : RegisterSortKeys()) {
        auto* radio = new QRadioButton(QString::fromUtf8(key.caption), sorting);
        radio->setObjectName(FilterId(key.radioId));
        m_sort->addButton(radio, key.radioId);
        sortLayout->addWidget(radio, 0, Qt::AlignLeft);
    }
    auto* order = new QGroupBox(QStringLiteral(" Порядок сортировки "), this);
    auto* orderLayout = new QVBoxLayout(order);
    m_direction = new QButtonGroup(this);
    const std::pair<int, const char*> directions[] = {{1167, "по возрастанию"}, {1168, "по убыванию"}};
    for (const auto& [id, text] : directions) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), order);
        radio->setObjectName(FilterId(id));
        m_direction->addButton(radio, id);
        orderLayout->addWidget(radio, 0, Qt::AlignLeft);
    }

    auto button = [this](const QString& text, int id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(FilterId(id));
        b->setAutoDefault(false);
        return b;
    };
    auto* ok = button(QStringLiteral("OK"), 1);
    ok->setDefault(true);
    auto* cancel = button(QStringLiteral("Отмена"), 2);
    auto* parameters = button(QStringLiteral("Параметры..."), 3);
    connect(ok, &QPushButton::clicked, this, &CFilterDogovorov::accept);
    connect(cancel, &QPushButton::clicked, this, &CFilterDogovorov::reject);
    connect(parameters, &QPushButton::clicked, this, &CFilterDogovorov::OnParameters);

    auto* right = new QVBoxLayout;
    right->addWidget(sorting);
    right->addWidget(order);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(parameters);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* columns = new QHBoxLayout;
    columns->addWidget(filter, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

void CFilterDogovorov::ShowCriteria()
{
    if (QAbstractButton* radio = m_sort->button(1132 + m_model.sortKey))
        radio->setChecked(true);
    if (QAbstractButton* radio = m_direction->button(1167 + m_model.direction))
        radio->setChecked(true);
    ShowRows();
}

void CFilterDogovorov::ShowRows()
{
    for (int c = 0; c < kFilterCriterionCount; ++c) {
        Row& row = m_rows[c];
        if (IsFilterText(c)) {
            row.edit->setText(m_model.text[c]);
        } else if (IsFilterRange(c)) {
            SetFilterBoundText(row.edit, m_model.fromText[c]);
            SetFilterBoundText(row.edit2, m_model.toText[c]);
        } else {
            row.edit->setText(FilterDateText(m_model.dateFrom));
            row.edit2->setText(FilterDateText(m_model.dateTo));
        }
        row.check->setChecked(m_model.checked[c]);
    }
    // Every row shows its on or off state; nothing is remembered meanwhile.
    m_initialising = true;
    for (const FilterRowSpec& spec : kFilterRows)
        OnCriterionCheck(spec.criterion);
    m_initialising = false;
}

void CFilterDogovorov::OnCriterionCheck(int criterion)
{
    Row& row = m_rows[criterion];
    const bool on = row.check->isChecked();
    if (criterion == kFilterEndDate) {
        row.edit->setEnabled(on);
        row.edit2->setEnabled(on);
        return;
    }
    if (IsFilterText(criterion)) {
        if (on) {
            row.edit->setEnabled(true);
            row.pick->setEnabled(true);
            row.edit->setText(m_model.text[criterion]);
        } else {
            if (!m_initialising)
                m_model.text[criterion] = row.edit->text();
            row.edit->setEnabled(false);
            row.edit->setText(CFilterDogovorovModel::AllValuesText());
        }
        return;
    }
    if (on) {
        for (QWidget* widget : {static_cast<QWidget*>(row.edit), static_cast<QWidget*>(row.edit2),
                                static_cast<QWidget*>(row.pick), static_cast<QWidget*>(row.pick2)})
            widget->setEnabled(true);
        SetFilterBoundText(row.edit, m_model.fromText[criterion]);
        SetFilterBoundText(row.edit2, m_model.toText[criterion]);
    } else {
        if (!m_initialising) {
            m_model.fromText[criterion] = row.edit->text();
            m_model.toText[criterion] = row.edit2->text();
        }
        row.edit->setEnabled(false);
        row.edit2->setEnabled(false);
        SetFilterBoundText(row.edit, QStringLiteral("0"));
        SetFilterBoundText(row.edit2, FilterRangeMaxText(criterion));
    }
}

void CFilterDogovorov::OnPickValue(int criterion)
{
    const FilterRowSpec* spec = FilterRowOf(criterion);
    QString value;
    if (!spec)
        return;
    const QLabel* label = m_labels.value(spec->labelId);
    if (!RunListFromBaseDialog(QString::fromUtf8(spec->column), 0, this, &value, label ? label->text() : QString()))
        return;
    Row& row = m_rows[criterion];
    row.edit->setEnabled(true);
    row.edit->setText(value);
    row.check->setChecked(true);
}

void CFilterDogovorov::OnPickAmount(int criterion, bool upper)
{
    Row& row = m_rows[criterion];
    QLineEdit* edit = upper ? row.edit2 : row.edit;
    g_calculatorDlg.SetInitialText(edit->text());
    CCalculator calculator(g_calculatorDlg, this);
    if (calculator.exec() != QDialog::Accepted)
        return;
    row.edit->setEnabled(true);
    row.edit2->setEnabled(true);
    const QString& result = g_calculatorDlg.expression;
    SetFilterBoundText(edit,
                       criterion == kFilterPrice ? ClampFilterPrice(result) : ClampFilterAmount(result));
    row.check->setChecked(true);
}

void CFilterDogovorov::OnPickDate(bool upper)
{
    Row& row = m_rows[kFilterEndDate];
    QLineEdit* edit = upper ? row.edit2 : row.edit;
    CCalendar calendar(edit->text(), this);
    if (calendar.exec() != QDialog::Accepted)
        return;
    row.edit->setEnabled(true);
    row.edit2->setEnabled(true);
    edit->setText(calendar.text);
    QString text = calendar.text;
    text.remove(QStringLiteral(" г."));
    if (const std::optional<double> date = ReadRussianDateNumber(text.trimmed()))
        (upper ? m_model.dateTo : m_model.dateFrom) = *date;
    row.check->setChecked(true);
}

void CFilterDogovorov::ApplyColumnCaptions()
{
    const QHash<int, QString> changes = m_model.ApplyColumnCaptions();
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        if (QLabel* label = m_labels.value(it.key()))
            label->setText(it.value());
        else if (QAbstractButton* radio = m_sort->button(it.key()))
            radio->setText(it.value());
    }
}

bool CFilterDogovorov::StoreCriteria()
{
    for (int c = 0; c < kFilterCriterionCount; ++c) {
        const Row& row = m_rows[c];
        m_model.checked[c] = row.check->isChecked();
        if (!m_model.checked[c])
            continue; // the row shows its off state; its text stays remembered
        if (IsFilterText(c)) {
            m_model.text[c] = row.edit->text();
        } else if (IsFilterRange(c)) {
            m_model.fromText[c] = row.edit->text();
            m_model.toText[c] = row.edit2->text();
        }
    }
    // Without a chosen button the stored key and direction stay.
    if (m_sort->checkedId() != -1)
        m_model.sortKey = m_sort->checkedId() - 1132;
    if (m_direction->checkedId() != -1)
        m_model.direction = m_direction->checkedId() - 1167;
    const Row& dates = m_rows[kFilterEndDate];
    return m_model.Store(dates.edit->text(), dates.edit2->text());
}

void CFilterDogovorov::accept()
{
    if (!StoreCriteria() || m_storeOnly)
        return;
    QDialog::accept();
}

void CFilterDogovorov::OnParameters()
{
    // The document holds the dialog's choices while its parameters are set.
    m_storeOnly = true;
    StoreCriteria();
    m_storeOnly = false;
    if (RunExtractParametersDialog(m_model.document, this)) {
        m_model.LoadCriteria();
        ShowRows();
    }
}

bool RunRegisterFilterDialog(CTervikDoc& extract, QWidget* parent)
{
    CFilterDogovorov dialog(extract, parent);
    return dialog.exec() == QDialog::Accepted;
}
