/*
 * Edits the date pictures and the number separators, opens the currency list and adds
 * abbreviations of legal forms. The constructor makes the model first, builds the controls in the
 * look of the model's program, connects them and ends in OnInitDialog, which fills them from the
 * stored settings. Handlers then redraw the samples from what is selected or typed and keep the
 * current separators in m_thousands and m_decimal. The date pictures and separators are stored
 * only by accept, while the currency list and the abbreviation button do their work with the
 * dialog still open.
 */
#include "fields/ui/dlgreginal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fields/regionalformats.h"
#include "fields/ui/dlgaddname.h"
#include "fields/ui/listcurrency.h"
#include "model/settingsdialogs.h"
#include "model/ui/dialogfont.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/programprofile.h"
#include "model/ui/dialogparent.h"

namespace {

// The dialog as each resource set of the profile has it.
struct RegionalLook {
    const char* objectName;
    const char16_t* title;
    const char16_t* datesCaption;
    const char16_t* moneyCaption;
    const char16_t* formsCaption;
    const char16_t* fullNameLabel;
    bool toolWindow;
    bool hiddenPathsButton; // a "Пути" button that exists but is never shown
    bool resultDialog;      // an abbreviation's result is shown in its own dialog
};
// Indexed by the profile's resourceSet, so 0 or 1. Only the second look is a tool window, has the
// hidden button and shows an abbreviation's result in CDlgAddName; the first uses a plain message
// box.
const RegionalLook kRegionalLooks[2] = {
    {"id221", u"Локальные форматы данных", u" Дата ", u" Валюта ",
     u" Аббревиатуры организационно-правовых форм юридических лиц", u" Полное название", false, false, false},
    {"id141", u"Локальные настройки", u" Системные форматы календарных дат ", u" Формат записи денежных сумм",
     u" Аббревиатуры организационно-правовых форм юридических лиц ", u" Название", true, true, true},
};
const RegionalLook& LookOf(ProgramId program) { return kRegionalLooks[ProfileOf(program).resourceSet]; }

QString RegionalDialogId(int id) { return QStringLiteral("id%1").arg(id); }

// The text can be typed as well as chosen. NoInsert keeps Enter from adding typed text to the
// list, so the shown text may match no item, which is why SelectedItem looks it up and
// ReadSeparators can read either source.
QComboBox* MakeCombo(QWidget* parent, int id)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(RegionalDialogId(id));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QLabel* MakeStatic(QWidget* parent, int id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(RegionalDialogId(id));
    return label;
}

// Letters typed into the abbreviation edit become capitals, one character at a time.
void KeepUpperCase(QLineEdit* edit)
{
    // textEdited is sent for the user's edits only, so the setText below doesn't start this
    // handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString upper = text;
        for (QChar& c : upper)
            c = c.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end, which would break typing in the middle. With «b»
        // typed inside «AC» the cursor is at 2; after «ABC» is set it would be at 3, so 2 is put
        // back. Capitals are made character by character, so the length and the position stay
        // valid.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

// The recordset stays the caller's: OnChooseCurrency owns it and keeps it open until the list has
// closed. True means that the list was left with acceptance.
bool RunCurrencyList(QWidget* owner, char16_t thousands, char16_t decimal, CDaoRecordset* recordset)
{
    CListCurrency list(thousands, decimal, recordset, DialogParentWindow(owner));
    return list.exec() == QDialog::Accepted;
}

} // namespace

// m_currencyList starts as RunCurrencyList, and OnChooseCurrency goes through it instead of making
// the list itself.
CDlgReginal::CDlgReginal(QWidget* parent)
    : QDialog(parent), m_currencyList(&RunCurrencyList)
{
    // The service database is opened before the window is built (a failure is
    // reported here, and the dialog opens without it).
    m_model = std::make_unique<CRegionalFormatsModel>();
    // The look depends on the program that the model reports, so the model has to exist before any
    // caption or flag is set.
    const RegionalLook& look = LookOf(m_model->Program());
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(QString::fromUtf16(look.title));
    if (look.toolWindow)
        setWindowFlag(Qt::Tool, true);
    setFont(DialogFace(QStringLiteral("Tahoma"), 8));

    // Dates.
    auto* dates = new QGroupBox(QString::fromUtf16(look.datesCaption), this);
    m_short = MakeCombo(dates, 1286);
    m_shortSample = MakeStatic(dates, 1284, QStringLiteral("Date Format"));
    m_long = MakeCombo(dates, 1283);
    m_longSample = MakeStatic(dates, 1282, QStringLiteral("Date Format"));
    auto* datesGrid = new QGridLayout(dates);
    datesGrid->addWidget(new QLabel(QStringLiteral("Краткий формат"), dates), 0, 0);
    datesGrid->addWidget(m_short, 0, 1);
    datesGrid->addWidget(m_shortSample, 0, 2);
    datesGrid->addWidget(new QLabel(QStringLiteral("Длинный формат"), dates), 1, 0);
    datesGrid->addWidget(m_long, 1, 1);
    datesGrid->addWidget(m_longSample, 1, 2);
    datesGrid->setColumnStretch(2, 1);

    // Currency and separators.
    auto* money = new QGroupBox(QString::fromUtf16(look.moneyCaption), this);
    m_currencyKind = new QLineEdit(money);
    m_currencyKind->setObjectName(RegionalDialogId(1313));
    m_chooseCurrency = new QPushButton(QStringLiteral("..."), money);
    m_chooseCurrency->setObjectName(RegionalDialogId(1278));
    m_chooseCurrency->setAutoDefault(false);
    m_chooseCurrency->setFlat(ProfileOf(m_model->Program()).flatChooseButtons);
    m_chooseCurrency->setFixedWidth(32);
    m_thousandsCombo = MakeCombo(money, 1290);
    m_decimalCombo = MakeCombo(money, 1294);
    // These texts are only placeholders. ShowCurrencySamples replaces them, except in a disabled
    // dialog, where they stay.
    m_samples[0] = MakeStatic(money, 1297, QStringLiteral("1.00"));
    m_samples[1] = MakeStatic(money, 1298, QStringLiteral("1000.00"));
    m_samples[2] = MakeStatic(money, 1299, QStringLiteral("1000000.00"));
    auto* moneyGrid = new QGridLayout(money);
    moneyGrid->addWidget(new QLabel(QStringLiteral("Вид валюты"), money), 0, 0);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_currencyKind, 1);
    kindRow->addWidget(m_chooseCurrency);
    moneyGrid->addLayout(kindRow, 0, 1, 1, 2);
    moneyGrid->addWidget(new QLabel(QStringLiteral("Разделение разрядов"), money), 1, 0);
    moneyGrid->addWidget(m_thousandsCombo, 1, 1);
    moneyGrid->addWidget(new QLabel(QStringLiteral("Десятичный символ"), money), 2, 0);
    moneyGrid->addWidget(m_decimalCombo, 2, 1);
    auto* samples = new QVBoxLayout;
    for (QLabel* sample : m_samples)
        samples->addWidget(sample);
    // The three samples span rows 1 and 2, beside the two separator lists that they illustrate.
    moneyGrid->addLayout(samples, 1, 2, 2, 1);
    moneyGrid->setColumnStretch(2, 1);

    // Legal-form abbreviations.
    auto* forms = new QGroupBox(QString::fromUtf16(look.formsCaption), this);
    m_fullName = new QLineEdit(forms);
    m_fullName->setObjectName(RegionalDialogId(1314));
    m_abbreviation = new QLineEdit(forms);
    m_abbreviation->setObjectName(RegionalDialogId(1318));
    KeepUpperCase(m_abbreviation);
    m_addAbbreviation = new QPushButton(QStringLiteral("Добавить/Изменить"), forms);
    m_addAbbreviation->setObjectName(RegionalDialogId(1315));
    m_addAbbreviation->setAutoDefault(false);
    auto* formsGrid = new QGridLayout(forms);
    formsGrid->addWidget(new QLabel(QString::fromUtf16(look.fullNameLabel), forms), 0, 0);
    formsGrid->addWidget(m_fullName, 0, 1, 1, 2);
    formsGrid->addWidget(new QLabel(QStringLiteral(" Аббревиатура"), forms), 1, 0);
    formsGrid->addWidget(m_abbreviation, 1, 1);
    formsGrid->addWidget(m_addAbbreviation, 1, 2);
    // Gender choices that nothing uses: hidden and disabled, the last one set.
    const char* const kGenders[] = {"Муж.", "Жен.", "Муж/Жен", "неопределен"};
    const int kGenderIds[] = {1316, 1317, 1319, 1320};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kGenders[i]), forms);
        radio->setObjectName(RegionalDialogId(kGenderIds[i]));
        radio->setVisible(false);
        radio->setEnabled(false);
        radio->setChecked(kGenderIds[i] == 1320);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(RegionalDialogId(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(RegionalDialogId(2));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    if (look.hiddenPathsButton) {
        auto* paths = new QPushButton(QStringLiteral("Пути"), this);
        paths->setObjectName(RegionalDialogId(1279));
        paths->setAutoDefault(false);
        paths->setVisible(false);
        connect(paths, &QPushButton::clicked, this, [this] { ShowDatabasePathsDialog(this); });
        buttons->addWidget(paths);
    }
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dates);
    layout->addWidget(money);
    layout->addWidget(forms);
    layout->addLayout(buttons);

    // Connected before the lists are filled, so filling them sends these signals too;
    // m_initialising makes the two date handlers ignore them.
    connect(m_long, &QComboBox::currentIndexChanged, this, [this] { OnLongFormatChange(); });
    connect(m_short, &QComboBox::currentIndexChanged, this, [this] { OnShortFormatChange(); });
    // A change of index reads the separators from the selected items, a change of the edit text
    // reads what is typed. Choosing another item normally causes both, since it also rewrites the
    // edit text.
    for (QComboBox* combo : {m_thousandsCombo, m_decimalCombo}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ShowCurrencySamples(false); });
        connect(combo, &QComboBox::editTextChanged, this, [this] { ShowCurrencySamples(true); });
    }
    connect(m_chooseCurrency, &QPushButton::clicked, this, [this] { OnChooseCurrency(); });
    connect(m_addAbbreviation, &QPushButton::clicked, this, [this] { OnAddAbbreviation(); });
    connect(ok, &QPushButton::clicked, this, &CDlgReginal::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it needs the model and the controls built above.
    OnInitDialog();
}

// Defined here, where the model's type is complete, as deleting the owned model requires.
CDlgReginal::~CDlgReginal() = default;

void CDlgReginal::OnInitDialog()
{
    // Adding the first item to an empty list selects it and sends currentIndexChanged. Without the
    // flag the date handlers would draw samples for that item, and before m_today is set. The
    // separator handlers don't test the flag and may run several times during the filling.
    m_initialising = true;
    if (m_model->Disabled()) {
        // Only the editing controls are disabled: OK and Cancel still work, and accept handles
        // this state by itself.
        for (QWidget* control : std::initializer_list<QWidget*>{m_short, m_long, m_currencyKind, m_chooseCurrency,
                                                                m_thousandsCombo, m_decimalCombo, m_fullName,
                                                                m_abbreviation, m_addAbbreviation})
            control->setEnabled(false);
        m_shortSample->clear();
        m_longSample->clear();
        // This early way out has to drop the flag as well, since it would otherwise stay set for
        // the dialog's whole life.
        m_initialising = false;
        return;
    }

    m_thousandsCombo->clear();
    m_thousandsCombo->addItems(CRegionalFormatsModel::ThousandsItems());
    // The stored separator is turned into its list text, selected or added, and then also written
    // into the edit. The last step shows it even if SelectOrAddComboString found no index and
    // selected nothing.
    const QString thousands = CRegionalFormatsModel::ThousandsListText(g_userSettings.thousandsSeparator);
    SelectOrAddComboString(m_thousandsCombo, thousands);
    m_thousandsCombo->setEditText(thousands);

    m_decimalCombo->clear();
    m_decimalCombo->addItems(CRegionalFormatsModel::DecimalItems());
    const QString decimal = CRegionalFormatsModel::DecimalListText(g_userSettings.decimalSeparator);
    SelectOrAddComboString(m_decimalCombo, decimal);
    m_decimalCombo->setEditText(decimal);

    // Settles the samples, the two separator members and the currency text on the final state of
    // both lists, whatever the signals during the filling left there.
    ShowCurrencySamples(true);

    m_long->clear();
    m_long->addItems(CRegionalFormatsModel::LongDatePictures());
    m_short->clear();
    m_short->addItems(CRegionalFormatsModel::ShortDatePictures());
    m_today = QDate::currentDate();

    const QString longPicture = CRegionalFormatsModel::CurrentLongPicture();
    // A stored picture that isn't in the list gives index -1, so nothing is selected. The sample
    // below is made from the stored picture itself and not from the list, so it is right in that
    // case too.
    m_long->setCurrentIndex(m_long->findText(longPicture, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_longSample->setText(CRegionalFormatsModel::DateSample(m_today, longPicture));
    const QString shortPicture = CRegionalFormatsModel::CurrentShortPicture();
    m_short->setCurrentIndex(m_short->findText(shortPicture, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_shortSample->setText(CRegionalFormatsModel::DateSample(m_today, shortPicture));
    m_initialising = false;
}

// Selects the item that stands for the text, adding it if the model asks for that. A negative
// index leaves the list and its selection alone.
void CDlgReginal::SelectOrAddComboString(QComboBox* combo, const QString& text)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    const int index = CRegionalFormatsModel::SelectOrAddIndex(items, text);
    if (index < 0)
        return;
    // An index equal to the count means a new item at the end. With three items, index 3 adds a
    // fourth, and the selection below then finds it; selecting before adding would point at
    // nothing.
    if (index >= combo->count())
        combo->addItem(text);
    combo->setCurrentIndex(index);
}

// Goes by the text in the edit and not by currentIndex, because typing can leave the old index in
// place. Text that matches no item exactly, letter case included, gives an empty string; in date
// pictures case matters, as «MM» is months and «mm» minutes.
QString CDlgReginal::SelectedItem(const QComboBox* combo)
{
    const int index = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 ? combo->itemText(index) : QString();
}

void CDlgReginal::OnLongFormatChange()
{
    // An index of -1 means no selection, for which there is no item to show; the old sample then
    // stays.
    if (m_initialising || m_long->currentIndex() < 0)
        return;
    m_longSample->setText(CRegionalFormatsModel::DateSample(m_today, m_long->itemText(m_long->currentIndex())));
}

void CDlgReginal::OnShortFormatChange()
{
    if (m_initialising || m_short->currentIndex() < 0)
        return;
    m_shortSample->setText(CRegionalFormatsModel::DateSample(m_today, m_short->itemText(m_short->currentIndex())));
}

// Brings m_thousands and m_decimal up to date for the samples and the currency list. Both sources
// go through the model's conversion, because a list text can differ from the separator that it
// stands for.
void CDlgReginal::ReadSeparators(bool fromTypedTexts)
{
    if (fromTypedTexts) {
        m_thousands = CRegionalFormatsModel::ThousandsText(m_thousandsCombo->currentText());
        m_decimal = CRegionalFormatsModel::DecimalText(m_decimalCombo->currentText());
        return;
    }
    // From the selected items; a list without a selection keeps the previous text.
    if (m_thousandsCombo->currentIndex() >= 0)
        m_thousands = CRegionalFormatsModel::ThousandsText(m_thousandsCombo->itemText(m_thousandsCombo->currentIndex()));
    // Each list is checked by itself, so one without a selection doesn't keep the other from being
    // read.
    if (m_decimalCombo->currentIndex() >= 0)
        m_decimal = CRegionalFormatsModel::DecimalText(m_decimalCombo->itemText(m_decimalCombo->currentIndex()));
}

// Redraws the three money samples after reading the separators again. In a disabled dialog it
// leaves samples and members untouched.
void CDlgReginal::ShowCurrencySamples(bool fromTypedTexts)
{
    if (m_model->Disabled())
        return;
    ReadSeparators(fromTypedTexts);
    const QStringList samples = CRegionalFormatsModel::CurrencySamples(m_thousands, m_decimal);
    for (int i = 0; i < 3; ++i)
        m_samples[i]->setText(samples.value(i));
    // The currency text is renewed only on the typed-text path, which is also the one that
    // OnInitDialog and OnChooseCurrency take; a mere change of index leaves it.
    if (fromTypedTexts)
        m_currencyKind->setText(CRegionalFormatsModel::CurrencyKindText());
}

void CDlgReginal::OnChooseCurrency()
{
    // The button is disabled by a different test, Disabled(), so the click asks for the database
    // itself and quietly does nothing without one.
    if (!m_model->HasDatabase())
        return;
    // As long as a list has a selection, its item and not a typed text decides which separator the
    // currency list gets.
    ReadSeparators(false);
    QString error;
    std::unique_ptr<CDaoRecordset> recordset = m_model->OpenCurrencyRecordset(&error);
    // No recordset ends the action in either case, but the user is told only if the model gave an
    // error text.
    if (!recordset) {
        if (!error.isEmpty())
            ShowMessage(error, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // The currency list takes single characters, so only the first one of each separator is
    // passed. An empty thousands separator becomes the zero character, an empty decimal one a
    // blank; the checks also keep at(0) from reading an empty string.
    const char16_t thousands = m_thousands.isEmpty() ? char16_t(0) : m_thousands.at(0).unicode();
    const char16_t decimal = m_decimal.isEmpty() ? u' ' : m_decimal.at(0).unicode();
    // After an accepted list the samples are redrawn with true, so that the currency text is read
    // again as well. A cancelled list changes nothing here.
    if (m_currencyList && m_currencyList(this, thousands, decimal, recordset.get()))
        ShowCurrencySamples(true);
}

void CDlgReginal::OnAddAbbreviation()
{
    QString shown;
    QString error;
    // The model decides what happens and fills in the abbreviation to show or the error text. An
    // ignored request ends without a message, a failed one with a warning, and any other result is
    // reported in the way that the program's look asks for.
    const AbbreviationResult result =
        m_model->AddAbbreviation(m_fullName->text(), m_abbreviation->text(), &shown, &error);
    if (result == kAbbreviationIgnored)
        return;
    if (result == kAbbreviationFailed) {
        ShowMessage(error, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (LookOf(m_model->Program()).resultDialog) {
        // The name is cut to 255 characters first and trimmed afterwards, so blanks left at the
        // cut go too. The dialog only carries the name; its message is made from the abbreviation
        // and the result.
        CDlgAddName message(shown, result, m_fullName->text().left(255).trimmed(), this);
        message.exec();
        return;
    }
    ShowMessage(CRegionalFormatsModel::AbbreviationMessage(shown, result), MsgButtons::Ok, MsgIcon::Information);
}

void CDlgReginal::accept()
{
    // Without its database program B's dialog shows nothing to change, so OK keeps
    // the stored formats as they are.
    if (m_model->Disabled()) {
        QDialog::accept();
        return;
    }
    // Checked before anything is stored. A refused decimal symbol gives a warning, puts the focus
    // on its list and leaves the dialog open with the other entries kept.
    if (!CRegionalFormatsModel::DecimalAccepted(m_decimalCombo->currentText())) {
        ShowMessage(CRegionalFormatsModel::EmptyDecimalMessage(), MsgButtons::Ok, MsgIcon::Warning);
        m_decimalCombo->setFocus();
        return;
    }
    // A date picture is passed only if its text is one of the list's items, otherwise as an empty
    // string. The separators are passed as they stand in the edits, so typed ones count without
    // being in the lists.
    CRegionalFormatsModel::Store(SelectedItem(m_long), SelectedItem(m_short), m_thousandsCombo->currentText(),
                                 m_decimalCombo->currentText());
    QDialog::accept();
}

// Blocks until the dialog is closed. True means that it was accepted, and by then accept has
// already stored the formats, unless the dialog was disabled.
bool ShowRegionalFormatsDialog(QWidget* parent)
{
    CDlgReginal dialog(DialogParentWindow(parent));
    return dialog.exec() == QDialog::Accepted;
}
