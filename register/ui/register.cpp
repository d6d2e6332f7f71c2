/*
 * Shows and edits one register record as a card whose rows of caption, edit, pick and clear button
 * are built from a single table. The record lives in the model m_card and the edits are a working
 * copy: construction builds the controls and fills them from the model, and OK, deletion and the
 * choice of a main document copy the edits back before the model acts. Number, date and value
 * pickers put their result into an edit, and a picked date also goes to the model. IsSupplementary
 * selects between the full card 227 and the shorter card 228.
 */
#include "register/ui/register.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "platform/notifier.h"
#include "platform/russiandate.h"
#include "questions/calculatormodel.h"
#include "questions/questionpickers.h"
#include "questions/ui/calculator.h"
#include "questions/ui/calendar.h"
#include "register/registermoney.h"
#include "register/ui/datefield.h"
#include "register/ui/pickbutton.h"
#include "register/ui/registerui.h"
#include "document/tervikdoc.h"
#include "model/ui/dialogparent.h"

namespace {

using CardPickKind = RegisterPickKind;

// The pick buttons beside the card's edits (control ids).
enum CardPickButton : int {
    kPickNumber = 1182,
    kPickName = 1183,
    kPickCounterparty = 1184,
    kPickStatus = 1185,           // the main document on a supplementary card
    kPickSettlementForm = 1186,
    kPickSubject = 1187,
    kPickPrice = 1188,
    kPickDebit = 1189,
    kPickCredit = 1190,
    kPickResponsible = 1191,
    kPickNotes = 1192,
    kPickDate = 1206,
    kPickEndDate = 1207,
};

// One row of the card: its edit, captions, "..." button and length limit.
struct CardRowSpec {
    int edit;
    const char* caption227;
    int captionId;          // -1: the caption has no id of its own
    const char* caption228; // null: hidden on card 228
    int picker;
    int limit;              // 0: none
    CardPickKind pick;
};

// The order of rows is the order on screen, and it also decides the ids of the clear buttons,
// which count up from 1193 over the rows shown. Thirteen rows on card 227 take 1193 to 1205; one
// more would reach 1206, which already names the pick button of the date. SetEditText looks up the
// length limits here as well.
const CardRowSpec kCardRows[] = {
    {1080, "Номер", -1, "Номер", kPickNumber, 0, CardPickKind::Calculator},
    {1086, "Дата заключения", -1, "Дата", kPickDate, 0, CardPickKind::Calendar},
    {1079, "Название документа", 1105, "Название", kPickName, 100, CardPickKind::ValueList},
    {1081, "Контрагент", 1106, nullptr, kPickCounterparty, 250, CardPickKind::ValueList},
    {1082, "Статус контрагента", 1010, "к документу", kPickStatus, 100, CardPickKind::ValueList},
    {1083, "Предмет договора", 1107, "Содержание", kPickSubject, 250, CardPickKind::ValueList},
    {1085, "Форма расчетов", 1112, nullptr, kPickSettlementForm, 100, CardPickKind::ValueList},
    {1084, "Цена договора", 1110, nullptr, kPickPrice, 24, CardPickKind::Calculator},
    {1087, "Деб. задолженность", 1113, nullptr, kPickDebit, 16, CardPickKind::Calculator},
    {1088, "Кред. задолженность", 1114, nullptr, kPickCredit, 16, CardPickKind::Calculator},
    {1091, "Дата окончания", 1111, nullptr, kPickEndDate, 0, CardPickKind::Calendar},
    {1089, "Ответственный", 1108, nullptr, kPickResponsible, 100, CardPickKind::ValueList},
    {1090, "Отметки", 1109, "Отметки", kPickNotes, 250, CardPickKind::ValueList},
};

const QString kBlankCellMarker = QStringLiteral("&nbsp;");

// A date typed on the card, read as the card reads dates: without "г." and
// "года".
std::optional<QDateTime> CardDateFromText(QString text)
{
    // Both words are removed wherever they stand, and the trim below takes the blank they leave:
    // "05.03.2021 г." becomes "05.03.2021 " and then "05.03.2021".
    text.remove(QStringLiteral("года"));
    text.remove(QStringLiteral("г."));
    const std::optional<QDate> day = ReadRussianDate(text.trimmed());
    if (!day)
        return std::nullopt;
    // The card's dates carry no time of day, so midnight is used.
    return QDateTime(*day, QTime(0, 0));
}

// An end date typed on the card that names no date is refused as the date
// fields of the parameter dialogs refuse one: the user is told and the field
// keeps the focus with its text selected. An empty end date stays the end of
// this year.
bool CardEndDateReads(QLineEdit* edit)
{
    // Card 228 disables the edits it hides, so a hidden end date is never refused and the user is
    // not sent to a field that cannot be seen.
    if (!edit || !edit->isEnabled() || edit->text().trimmed().isEmpty() || CardDateFromText(edit->text()))
        return true;
    CDateField::RefuseText(edit);
    return false;
}

// The leading integer of a text (blanks, a sign and decimal digits at its
// start; 0 when there are none), without overflow.
qint64 CardLeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    // Digits stop being added once the value has reached 100000000000, so it never goes past
    // 999999999999. "1234567890123456" gives 123456789012, which is still far above the cap that
    // CapCardSum compares it with.
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        if (value < Q_INT64_C(100000000000))
            value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

} // namespace

// Only the leading integer decides, and a text within the range comes back unchanged with its
// fraction: "1500,75" stays as it is, "1000000000" becomes "999999999" and "-5" becomes "0".
QString CapCardSum(const QString& text)
{
    const qint64 value = CardLeadingInteger(text);
    if (value > 999999999)
        return QStringLiteral("999999999");
    if (value < 0)
        return QStringLiteral("0");
    return text;
}


CRegister::CRegister(CTervikDoc* document, int recordId, int mainRecordId, int mode, const QString& text,
                     QWidget* parent)
    : QDialog(DialogParentWindow(parent)),
      m_card(document, recordId, mainRecordId, mode, text)
{
    setObjectName(m_card.IsSupplementary() ? QStringLiteral("CRegister228") : QStringLiteral("CRegister227"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowTitle(m_card.IsSupplementary() ? QStringLiteral("Регистрация документа")
                                            : QStringLiteral("Карточка документа"));
    // The controls come first, because the exchange writes into the edits and the code below hides
    // buttons created there.
    BuildControls();
    ExchangeToEdits();

    // A new registration on a register that the document found present but
    // unusable does not start.
    if (m_card.IsNew() && document && document->m_bRegisterDbMissing != 0) {
        ShowMessage(QStringLiteral("Сохранение документов в реестре невозможно. Проверьте доступность файла реестра."),
                    MsgButtons::Ok, MsgIcon::Information);
        // A constructor cannot return a result, so the refusal is remembered here and exec() turns
        // it into Rejected without showing the card.
        m_refused = true;
        return;
    }
    if (m_card.IsNew() || m_card.mode == kCardFromControl || m_card.mode == kCardFromContractList) {
        m_delete->hide();
        m_text->hide();
        // Card 228 has no control button, so the pointer is null there.
        if (m_control)
            m_control->hide();
    }
    if (m_card.IsNew()) {
        setWindowTitle(QStringLiteral("   Регистрация документа"));
        // This has to follow ExchangeToEdits, which has just filled the same edit from
        // endDateText; for a new card the text of EndDateText() replaces it.
        SetEditText(1091, m_card.EndDateText());
    }
    ApplyCaptions();
}

// Hidden rows get their edits too. Without one, EditText would return an empty string and
// ExchangeFromEdits would wipe that field of a supplementary record.
void CRegister::BuildControls()
{
    const bool supplementary = m_card.IsSupplementary();
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // A clear button's id depends on the rows shown, so the same id can serve different fields:
    // 1196 clears edit 1081 on card 227 but edit 1082 on card 228. OnClear therefore goes through
    // m_clearTargets and does not compute the field from the id.
    int clearId = 1193;
    int row = 0;
    for (const CardRowSpec& spec : kCardRows) {
        const bool shown = !supplementary || spec.caption228 != nullptr;
        auto* caption = new QLabel(QString::fromUtf8(supplementary && shown ? spec.caption228 : spec.caption227), this);
        caption->setWordWrap(true);
        if (spec.captionId != -1) {
            caption->setObjectName(QStringLiteral("id%1").arg(spec.captionId));
            m_captions.insert(spec.captionId, caption);
        }
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("id%1").arg(spec.edit));
        caption->setBuddy(edit);
        m_edits.insert(spec.edit, edit);
        QToolButton* picker = MakeRegisterPickButton(this, spec.picker, spec.pick);
        const int pickerId = spec.picker;
        connect(picker, &QToolButton::clicked, this, [this, pickerId] { OnPick(pickerId); });
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(picker, row, 2);
        if (shown) {
            QToolButton* clear = MakeRegisterPickButton(this, clearId, CardPickKind::Clear);
            m_clearTargets.insert(clearId, spec.edit);
            // The lambda needs its own copy, since clearId moves on with the next row and is gone
            // when the method returns.
            const int id = clearId;
            connect(clear, &QToolButton::clicked, this, [this, id] { OnClear(id); });
            grid->addWidget(clear, row, 3);
            ++clearId;
        } else {
            for (QWidget* widget : {static_cast<QWidget*>(caption), static_cast<QWidget*>(edit),
                                    static_cast<QWidget*>(picker)}) {
                widget->hide();
                widget->setEnabled(false);
            }
        }
        ++row;
    }
    // Card 227 has a clear button for every row; card 228 only for those it shows.
    grid->setColumnMinimumWidth(0, 120);

    auto button = [this](const QString& text, int id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("id%1").arg(id));
        // In a QDialog an auto-default button becomes the default while it has the focus. With
        // that switched off, Enter presses OK even when the focus is on the delete button.
        b->setAutoDefault(false);
        return b;
    };
    auto* ok = button(QStringLiteral("OK"), 1);
    ok->setDefault(true);
    auto* cancel = button(QStringLiteral("Отмена"), 2);
    m_delete = button(QStringLiteral("Удалить"), 6);
    m_text = button(QStringLiteral("Текст"), 7);
    if (!supplementary)
        m_control = button(QStringLiteral("Контроль"), 8);
    connect(ok, &QPushButton::clicked, this, &CRegister::accept);
    connect(cancel, &QPushButton::clicked, this, &CRegister::reject);
    connect(m_delete, &QPushButton::clicked, this, &CRegister::OnDelete);
    connect(m_text, &QPushButton::clicked, this, &CRegister::OnOpenText);
    if (m_control)
        connect(m_control, &QPushButton::clicked, this, &CRegister::OnControl);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addWidget(m_text);
    if (m_control)
        buttons->addWidget(m_control);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(supplementary ? 460 : 520, sizeHint().height());
}

void CRegister::SetEditText(int id, const QString& text)
{
    QLineEdit* edit = m_edits.value(id);
    if (!edit)
        return;
    // The limit is what can be typed; a longer stored text is shown whole so
    // that saving does not cut it.
    int limit = 0;
    for (const CardRowSpec& spec : kCardRows)
        if (spec.edit == id)
            limit = spec.limit;
    // The maximum is set before the text because QLineEdit cuts a text to the maximum in force. A
    // stored name of 130 characters in a field limited to 100 gets a maximum of 130, and a later
    // text of 100 or fewer brings it back to 100. Rows without a limit get 524272.
    edit->setMaxLength(limit > 0 ? qMax(limit, int(text.size())) : 32767 * 16);
    edit->setText(text);
}

QString CRegister::EditText(int id) const
{
    QLineEdit* edit = m_edits.value(id);
    return edit ? edit->text() : QString();
}

void CRegister::ExchangeToEdits()
{
    // The blank-cell marker is never shown.
    auto shown = [](const QString& text) { return text == kBlankCellMarker ? QString() : text; };
    SetEditText(1080, shown(m_card.numberText));
    SetEditText(1086, m_card.dateText);
    SetEditText(1079, shown(m_card.name));
    SetEditText(1081, shown(m_card.counterparty));
    SetEditText(1082, shown(m_card.status));
    SetEditText(1083, shown(m_card.subject));
    SetEditText(1085, shown(m_card.settlementForm));
    SetEditText(1084, m_card.price);
    SetEditText(1087, m_card.debit);
    SetEditText(1088, m_card.credit);
    SetEditText(1091, m_card.endDateText);
    SetEditText(1089, shown(m_card.responsible));
    SetEditText(1090, shown(m_card.notes));
}

// Texts alone are copied, just as typed and without any check; the model's date and endDate values
// are not touched. Each field here must have its counterpart in ExchangeToEdits, or a refill after
// a refused save would lose what was typed.
void CRegister::ExchangeFromEdits()
{
    m_card.numberText = EditText(1080);
    m_card.dateText = EditText(1086);
    m_card.name = EditText(1079);
    m_card.counterparty = EditText(1081);
    m_card.status = EditText(1082);
    m_card.subject = EditText(1083);
    m_card.settlementForm = EditText(1085);
    m_card.price = EditText(1084);
    m_card.debit = EditText(1087);
    m_card.credit = EditText(1088);
    m_card.endDateText = EditText(1091);
    m_card.responsible = EditText(1089);
    m_card.notes = EditText(1090);
}

void CRegister::ApplyCaptions()
{
    if (m_card.IsSupplementary())
        return;
    // Captions are matched by id, and an id without a label is passed over. The number and the
    // date of conclusion have no caption id, so they keep the captions from the table.
    for (const auto& [id, text] : m_card.LoadFieldCaptions()) {
        if (QLabel* caption = m_captions.value(id))
            caption->setText(text);
    }
}

// A refused card must be run through exec(), as this is where the refusal takes effect. The result
// is also set, so that result() agrees with the value returned.
int CRegister::exec()
{
    if (m_refused) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void CRegister::accept()
{
    // The card's date comes first: the saving refuses it when it is no date.
    if (CardDateFromText(EditText(1086)) && !CardEndDateReads(m_edits.value(1091)))
        return;
    // The edits are copied only after the end date has passed, so a refusal above leaves the model
    // as it was.
    ExchangeFromEdits();
    const CardSaveOutcome outcome = m_card.Save();
    // The outcome is recorded before the dialog closes, because Rejected alone does not tell a
    // cancelled card from a save that was unavailable.
    m_lastSave = outcome;
    switch (outcome) {
    case CardSaveOutcome::Saved:
        QDialog::accept();
        return;
    case CardSaveOutcome::Unavailable:
        QDialog::reject();
        return;
    case CardSaveOutcome::StaysOpen:
        // The edits are filled again from the model, so the user goes on from the values that Save
        // left there.
        ExchangeToEdits();
        return;
    }
}

void CRegister::OnDelete()
{
    // The model receives the typed values before it deletes. If it reports no deletion, the card
    // stays open with the edits as they are.
    ExchangeFromEdits();
    if (m_card.Delete())
        QDialog::accept();
}

void CRegister::OnOpenText()
{
    bool closeCard = false;
    // Either the return value or the flag is enough to close the card. It closes as rejected and
    // the edits are not copied back, so typed changes are dropped.
    if (m_card.OpenText(&closeCard) || closeCard)
        QDialog::reject();
}

void CRegister::OnControl()
{
    // The mark is set only when the control settings report success, and the card stays open
    // either way.
    if (RunControlSettings(m_card.document, m_card.recordId, 1, this))
        m_card.controlChanged = 1;
}

void CRegister::OnClear(int buttonId)
{
    QLineEdit* edit = m_edits.value(m_clearTargets.value(buttonId));
    if (!edit)
        return;
    // Only the edit is emptied; the model's text follows at the next ExchangeFromEdits. The focus
    // moves to the field so that a new value can be typed at once.
    edit->clear();
    edit->setFocus(Qt::OtherFocusReason);
}

void CRegister::OnPick(int buttonId)
{
    // The mode matters for name, subject and notes, the value lists that both cards offer. The
    // other lists are reached from card 227 alone and pass 0, while the status button of card 228
    // picks a main document instead.
    const int supplementaryMode = m_card.IsSupplementary() ? 1 : 0;
    switch (buttonId) {
    case kPickNumber: PickNumber(1080, false); break;
    case kPickPrice: PickNumber(1084, true); break;
    case kPickDebit: PickNumber(1087, true); break;
    case kPickCredit: PickNumber(1088, true); break;
    case kPickDate: PickDate(1086, &m_card.date); break;
    case kPickEndDate: PickDate(1091, &m_card.endDate); break;
    case kPickName: PickColumnValue(1079, QStringLiteral("Name"), supplementaryMode); break;
    case kPickCounterparty: PickColumnValue(1081, QStringLiteral("Kontragent"), 0); break;
    case kPickStatus:
        if (m_card.IsSupplementary())
            PickMainDocument();
        else
            PickColumnValue(1082, QStringLiteral("Status"), 0);
        break;
    case kPickSubject: PickColumnValue(1083, QStringLiteral("Predmet"), supplementaryMode); break;
    case kPickSettlementForm: PickColumnValue(1085, QStringLiteral("Form_rasch"), 0); break;
    case kPickResponsible: PickColumnValue(1089, QStringLiteral("Otv"), 0); break;
    case kPickNotes: PickColumnValue(1090, QStringLiteral("NF"), supplementaryMode); break;
    default: break;
    }
}

// The document number passes capped as false because it is not a sum. For debit and credit a
// result of 2500000000 is entered as 999999999, and -40 as 0.
void CRegister::PickNumber(int editId, bool capped)
{
    // The calculator works on the shared g_calculatorDlg, so its text has to be set before each
    // run and the result read from the same object afterwards.
    g_calculatorDlg.SetInitialText(EditText(editId));
    CCalculator calculator(g_calculatorDlg, this);
    if (calculator.exec() != QDialog::Accepted)
        return;
    const QString text = g_calculatorDlg.expression;
    // The price takes the result as it is: OK reads it as every place that
    // takes a sum reads it, and refuses a sum below zero or past the largest
    // with the same words, never turning it into another sum.
    if (editId == 1084)
        SetEditText(editId, text);
    else
        SetEditText(editId, capped ? CapCardSum(text) : text);
}

void CRegister::PickDate(int editId, QDateTime* member)
{
    CCalendar calendar(EditText(editId), this);
    if (calendar.exec() != QDialog::Accepted)
        return;
    SetEditText(editId, calendar.text);
    // ExchangeFromEdits carries only the text, so the model's date value is set here. A text that
    // does not read as a date leaves the earlier value in place.
    if (const std::optional<QDateTime> date = CardDateFromText(calendar.text))
        *member = *date;
}

void CRegister::PickColumnValue(int editId, const QString& column, int mode)
{
    // The list is named by the caption the card shows for the field.
    QString caption;
    // The label is found through the buddy link made in BuildControls, which also works for rows
    // whose caption has no id. Its current text is taken, so a caption replaced by ApplyCaptions
    // names the list too.
    if (const QLineEdit* edit = m_edits.value(editId))
        for (const QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == edit)
                caption = label->text();
    QString value;
    if (RunListFromBaseDialog(column, mode, this, &value, caption))
        SetEditText(editId, value);
}

void CRegister::PickMainDocument()
{
    ContractChoice choice;
    // The dialog can be accepted with no document chosen, which bookId -1 marks; the card is then
    // left unchanged.
    if (!RunContractListDialog(nullptr, m_card.mainRecordId, this, &choice) || choice.bookId == -1)
        return;
    // The card keeps the choice; the document's registration data take it
    // when the card is saved.
    ExchangeFromEdits();
    // The edits must be copied before this call. Copied after it, the old text of edit 1082 would
    // overwrite the model's status before it is shown. The other edits need no refill, as the
    // model has just taken their texts.
    m_card.ChooseMainDocument(choice.bookId, choice.numberText, choice.date, choice.rowText);
    SetEditText(1082, m_card.status);
}
