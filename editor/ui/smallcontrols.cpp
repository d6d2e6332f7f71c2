/*
 * Turns typing in a search box into a command signal, and collects the name and source of a new
 * template in a small form. The edit lets QLineEdit handle each key first, so whoever receives the
 * signal can read the new text. The form keeps its answer in one choice object: picking a file
 * unchecks the layout buttons, and clicking a layout button empties the path again. OK passes the
 * choice's own name test and then the caller's optional check, and the dialog closes only when
 * neither objects.
 */
#include "editor/ui/smallcontrols.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/notifier.h"
#include "platform/programprofile.h"

namespace {
// The resource set must be 0 or 1 to index this: set 0 sends 1131, set 1 sends 1133.
const int kChangeCommands[2] = {1131, 1133}; // by the profile's resource set
} // namespace

CMyEdit::CMyEdit(QWidget* parent, ProgramId program)
    : QLineEdit(parent), m_commandId(kChangeCommands[ProfileOf(program).resourceSet])
{
}

void CMyEdit::keyPressEvent(QKeyEvent* event)
{
    // The base class edits first; a slot that reads text() from the signal would otherwise get the
    // text of one key earlier.
    QLineEdit::keyPressEvent(event);
    // Delete is settled here and returns, so it cannot fall through to the text test below, which
    // knows nothing of repeats or of the keypad. The signal does not wait for a real change:
    // Delete at the end of the text emits too.
    if (event->key() == Qt::Key_Delete) {
        // The editing block's Delete, first press only.
        if (!event->isAutoRepeat() && !(event->modifiers() & Qt::KeypadModifier))
            Q_EMIT editCommand(m_commandId);
        return;
    }
    // Every key that types a character (Backspace included) is a change.
    if (!event->text().isEmpty())
        Q_EMIT editCommand(m_commandId);
}

CDlgNewDocument::CDlgNewDocument(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgNewDocument"));
    setWindowTitle(QStringLiteral("Новый шаблон документа"));
    auto* layout = new QVBoxLayout(this);

    auto* nameGroup = new QGroupBox(QStringLiteral("Название нового шаблона"), this);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    m_name = new QLineEdit(nameGroup);
    m_name->setObjectName(QStringLiteral("id1006"));
    nameLayout->addWidget(m_name);
    layout->addWidget(nameGroup);

    auto* layoutGroup = new QGroupBox(QStringLiteral("Использовать для нового шаблона"), this);
    auto* radios = new QVBoxLayout(layoutGroup);
    auto* buttons = new QButtonGroup(this);
    m_layouts = buttons;
    // One id serves as object name, as button id in the group and as the value of m_choice.layout,
    // so the click handler can store it without a lookup.
    const struct {
        int id;
        const char* text;
    } choices[] = {
        {CNewDocumentChoice::kEmptyLayout, "Пустой шаблон документа"},
        {CNewDocumentChoice::kContractLayout, "Минимальный шаблон договора"},
        {CNewDocumentChoice::kAgreementLayout, "Минимальный шаблон дополнительного соглашения"},
        {CNewDocumentChoice::kAppendixLayout, "Минимальный шаблон приложения"},
    };
    for (const auto& choice : choices) {
        auto* radio = new QRadioButton(QString::fromUtf8(choice.text), layoutGroup);
        radio->setObjectName(QStringLiteral("id%1").arg(choice.id));
        // The initial layout of m_choice decides which button starts checked. setChecked does not
        // emit idClicked, so the handler below does not run for it.
        radio->setChecked(choice.id == m_choice.layout);
        buttons->addButton(radio, choice.id);
        radios->addWidget(radio);
    }
    // The handler uses m_picked, which is created further down. That works because idClicked comes
    // from a click, not from building the dialog.
    connect(buttons, &QButtonGroup::idClicked, this, [this](int id) {
        m_choice.layout = id;
        m_choice.copyFrom.clear();
        m_picked->clear();
        m_picked->hide();
    });
    // A template of the library instead of a layout.
    m_pick = new QPushButton(QStringLiteral("Копировать шаблон из библиотеки..."), layoutGroup);
    m_pick->setObjectName(QStringLiteral("id1004"));
    // A push button in a QDialog is auto-default and would take over Enter while it has the focus;
    // Enter is to stay with OK.
    m_pick->setAutoDefault(false);
    m_pick->hide();
    radios->addWidget(m_pick, 0, Qt::AlignLeft);
    m_picked = new QLabel(layoutGroup);
    m_picked->setObjectName(QStringLiteral("pickedTemplate"));
    m_picked->setWordWrap(true);
    // Keeps a file name that contains markup characters from being shown as rich text.
    m_picked->setTextFormat(Qt::PlainText);
    m_picked->hide();
    radios->addWidget(m_picked);
    connect(m_pick, &QPushButton::clicked, this, &CDlgNewDocument::OnPickTemplate);
    layout->addWidget(layoutGroup);

    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    QPushButton* cancel = box->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("id2"));
    // OK runs the overriding accept(), which may keep the dialog open; Cancel goes straight to
    // reject() and skips both checks.
    connect(box, &QDialogButtonBox::accepted, this, &CDlgNewDocument::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    m_name->setFocus();
}

void CDlgNewDocument::SetTemplatePicker(TemplatePicker picker)
{
    m_picker = std::move(picker);
    // An empty function hides the button again, so a picker can also be withdrawn.
    m_pick->setVisible(bool(m_picker));
}

void CDlgNewDocument::OnPickTemplate()
{
    if (!m_picker)
        return;
    const QString path = m_picker(this);
    if (path.isEmpty())
        return; // nothing picked: the choice stays as it was
    m_choice.copyFrom = path;
    // The picked template replaces the layout: no layout button stays checked.
    m_layouts->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, hence the switch around
    // this loop.
    for (QAbstractButton* button : m_layouts->buttons())
        button->setChecked(false);
    m_layouts->setExclusive(true);
    // completeBaseName drops the folders and the last suffix only: "a.b.ext" is shown as "a.b".
    m_picked->setText(QStringLiteral("Копия шаблона: ") + QFileInfo(path).completeBaseName());
    m_picked->show();
}

void CDlgNewDocument::accept()
{
    // The name comes first, so m_check is asked only about a choice that has already passed this
    // test.
    if (!m_choice.Accept(m_name->text())) {
        ShowMessage(CNewDocumentChoice::kBlankNameMessage, MsgButtons::Ok, MsgIcon::None);
        return;
    }
    if (m_check) {
        if (const QString refusal = m_check(m_choice); !refusal.isEmpty()) {
            ShowMessage(refusal, MsgButtons::Ok);
            m_name->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QDialog::accept();
}
