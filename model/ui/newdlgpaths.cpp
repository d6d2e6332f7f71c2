/*
 * Builds the data-folder window and carries values between its edits and the model. One folder set
 * is shown at a time: an edit hands its text to the model when editing ends, and CommitEdits hands
 * over all rows before the set changes, the defaults return, a folder is picked or OK is carried
 * out. ShowSet goes the other way and fills the whole window from the model. ShowDataFolderDialog
 * runs the window modally and reports whether OK changed a folder.
 */
#include "model/ui/newdlgpaths.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/settingsdialogs.h"
#include "model/ui/dialogfont.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "model/ui/dialogparent.h"

namespace {

// The dialog as each resource set of the profile has it.
struct DataFoldersLook {
    const char* objectName;
    const char16_t* title;
    const char16_t* groupCaption;
    const char16_t* localCaption;
    const char* localId;
    const char16_t* networkCaption;
    const char* networkId;
    const char16_t* restCaption;
    const char* restId;
    const char16_t* okCaption;
};
// Indexed directly by the profile's resourceSet, so that value must be 0 or 1.
const DataFoldersLook kDataFoldersLooks[2] = {
    {"id275", u"Расположение файлов данных", u"Текущие настройки расположения файлов данных",
     u"Локальные настройки", "id1132", u"Настройки для сетевой работы", "id1133",
     u"Изменять остальные пути относительно рабочей папки", "id1321", u"ОК"},
    {"id277", u"Местоположение файлов данных", u"Выберите набор настроек расположения файлов данных",
     u"Автономная работа", "id1166", u"Сетевая работа", "id1167",
     u"Изменять пути к остальным папкам относительно рабочей папки", "id1172", u"OK"},
};

// Control ids of the rows: edit and "..." button per role.
const int kEditIds[kDataFolderRoleCount] = {1038, 1041, 1044, 1047, 1050, 1053};
// Both tables are indexed by role and must keep the order of the role constants: role 0 gets
// id1038 for its edit and id1039 for its button.
const int kButtonIds[kDataFolderRoleCount] = {1039, 1042, 1045, 1048, 1051, 1054};

QString NewPathsId(int id) { return QStringLiteral("id%1").arg(id); }

// The register's label comes from the profile. A role without a case of its own gets the label of
// the pictures folder, so a new role needs its own case here.
QString RowLabel(int role, const ProgramProfile& profile)
{
    switch (role) {
    case kFolderWorkspace: return QStringLiteral("Рабочая папка");
    case kFolderTemplates: return QStringLiteral("Шаблоны");
    case kFolderDatabase: return QStringLiteral("База данных");
    case kFolderRegister: return profile.registerLabel;
    case kFolderFragments: return QStringLiteral("Фрагменты");
    default: return QStringLiteral("Изображения");
    }
}

// Gives an empty string when the user cancels, which OnChooseFolder then replaces with the start
// folder.
QString DefaultFolderPicker(QWidget* owner, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(DialogParentWindow(owner), title, start, QFileDialog::ShowDirsOnly);
}

} // namespace

CNewDlgPaths::CNewDlgPaths(QWidget* parent)
    : QDialog(parent), m_picker(&DefaultFolderPicker)
{
    const ProgramProfile& profile = CurrentProfile();
    const DataFoldersLook& look = kDataFoldersLooks[profile.resourceSet];
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(QString::fromUtf16(look.title));
    setFont(DialogFace(QStringLiteral("Tahoma"), 8));

    // The choice of the set, with the picture of the shown set.
    auto* group = new QGroupBox(QString::fromUtf16(look.groupCaption), this);
    // Both radio buttons have the group box as parent, and Qt makes radio buttons with the same
    // parent exclude one another.
    m_local = new QRadioButton(QString::fromUtf16(look.localCaption), group);
    m_local->setObjectName(QString::fromLatin1(look.localId));
    m_network = new QRadioButton(QString::fromUtf16(look.networkCaption), group);
    m_network->setObjectName(QString::fromLatin1(look.networkId));
    m_networkIcon = new QLabel(this);
    m_networkIcon->setObjectName(NewPathsId(1057));
    m_networkIcon->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    m_localIcon = new QLabel(this);
    m_localIcon->setObjectName(NewPathsId(1058));
    m_localIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_local);
    groupLayout->addWidget(m_network);
    auto* top = new QHBoxLayout;
    top->addWidget(group, 1);
    top->addWidget(m_networkIcon);
    top->addWidget(m_localIcon);

    // The six rows; the check box lies between the working folder and the templates.
    auto* grid = new QGridLayout;
    m_rest = new QCheckBox(QString::fromUtf16(look.restCaption), this);
    m_rest->setObjectName(QString::fromLatin1(look.restId));
    // Counted apart from the role, because the check box takes a grid row too: with the working
    // folder in row 0 the check box lies in row 1 and the next folder in row 2.
    int row = 0;
    for (int role = 0; role < kDataFolderRoleCount; ++role) {
        auto* label = new QLabel(RowLabel(role, profile), this);
        if (role == kFolderWorkspace)
            label->setObjectName(NewPathsId(1037));
        m_edits[role] = new QLineEdit(this);
        m_edits[role]->setObjectName(NewPathsId(kEditIds[role]));
        m_edits[role]->setMinimumWidth(420);
        auto* choose = new QPushButton(QStringLiteral("..."), this);
        choose->setObjectName(NewPathsId(kButtonIds[role]));
        // A push button in a dialog is auto-default: with the focus on it, Enter would press it
        // instead of OK.
        choose->setAutoDefault(false);
        choose->setFlat(profile.flatChooseButtons);
        choose->setFixedWidth(32);
        grid->addWidget(label, row, 0);
        grid->addWidget(m_edits[role], row, 1);
        grid->addWidget(choose, row, 2);
        ++row;
        if (role == kFolderWorkspace)
            grid->addWidget(m_rest, row++, 1, 1, 2);

        // The role is captured by value, since the loop variable is gone by the time the signal
        // comes.
        connect(m_edits[role], &QLineEdit::editingFinished, this, [this, role] { OnEditLostFocus(role); });
        connect(choose, &QPushButton::clicked, this, [this, role] { OnChooseFolder(role); });
    }
    // The network set's databases on a server: a PostgreSQL connection (a URI or a
    // service name; the password stays in libpq's own files) and its check.
    m_connectionLabel = new QLabel(QStringLiteral("Сервер баз данных"), this);
    m_connection = new QLineEdit(this);
    m_connection->setObjectName(QStringLiteral("connection"));
    m_connection->setPlaceholderText(QStringLiteral("postgresql://сервер/база или service=имя"));
    m_connection->setToolTip(QStringLiteral(
        "Базы данных сетевого набора (реестр, подшивки, справочники) на сервере PostgreSQL. "
        "Пустое поле: базы данных хранятся файлами в папках набора."));
    m_connectionLabel->setBuddy(m_connection);
    m_checkConnection = new QPushButton(QStringLiteral("Проверить"), this);
    m_checkConnection->setObjectName(QStringLiteral("checkConnection"));
    m_checkConnection->setAutoDefault(false);
    grid->addWidget(m_connectionLabel, row, 0);
    grid->addWidget(m_connection, row, 1);
    grid->addWidget(m_checkConnection, row, 2);
    ++row;
    // textEdited comes from the user's typing and not from setText. ShowSet can therefore blank
    // the field for the local set without wiping the connection kept in the model.
    connect(m_connection, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.networkConnection = text; });
    connect(m_checkConnection, &QPushButton::clicked, this, [this] { OnCheckConnection(); });

    // The working-folder edit reports every character typed or deleted.
    connect(m_edits[kFolderWorkspace], &QLineEdit::textEdited, this, [this] { OnWorkspaceTyped(); });

    auto* ok = new QPushButton(QString::fromUtf16(look.okCaption), this);
    ok->setObjectName(NewPathsId(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(NewPathsId(2));
    cancel->setAutoDefault(false);
    auto* defaults = new QPushButton(QStringLiteral("По умолчанию"), this);
    defaults->setObjectName(NewPathsId(1023));
    defaults->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(defaults);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // What an edit shows belongs to the set that was shown while it was typed, also
    // when no edit lost the focus before the set changes.
    connect(m_local, &QRadioButton::clicked, this, [this] {
        CommitEdits();
        ShowSet(kLocalSet);
    });
    // clicked is not sent by setChecked, so ShowSet can set both radio buttons without coming back
    // into these handlers.
    connect(m_network, &QRadioButton::clicked, this, [this] {
        CommitEdits();
        ShowSet(kNetworkSet);
    });
    connect(m_rest, &QCheckBox::clicked, this, [this](bool on) { OnRestToggled(on); });
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefaults(); });
    connect(ok, &QPushButton::clicked, this, &CNewDlgPaths::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Must stay last: it fills the widgets created above.
    OnInitDialog();
}

void CNewDlgPaths::OnInitDialog()
{
    // Comes first, because the check box and the shown set are read from the opened model.
    m_model.Open();
    m_rest->setChecked(m_model.changeRestFolders);
    ShowSet(m_model.shownSet);
}

// Switches the model first and then reads shownSet back, so the buttons, edits and icons follow
// the set the model holds. Text not yet committed is overwritten here, so callers that change the
// set run CommitEdits before it.
void CNewDlgPaths::ShowSet(int set)
{
    m_model.ShowSet(set);
    m_local->setChecked(m_model.shownSet == kLocalSet);
    m_network->setChecked(m_model.shownSet == kNetworkSet);
    RefreshEdits(false);
    // The server belongs to the network set only.
    const bool network = m_model.shownSet == kNetworkSet;
    // For the local set the field is empty and disabled, while the model keeps the network
    // connection for the next switch back.
    m_connection->setText(network ? m_model.networkConnection : QString());
    m_connection->setEnabled(network);
    m_connectionLabel->setEnabled(network);
    m_checkConnection->setEnabled(network);
    m_networkIcon->setVisible(m_model.shownSet == kNetworkSet);
    m_localIcon->setVisible(m_model.shownSet == kLocalSet);
}

// With keepWorkspaceEdit the working-folder edit is left alone, because setText would throw the
// cursor to the end while the user is typing in the middle of a path.
void CNewDlgPaths::RefreshEdits(bool keepWorkspaceEdit)
{
    for (int role = 0; role < kDataFolderRoleCount; ++role) {
        if (role == kFolderWorkspace && keepWorkspaceEdit)
            continue;
        m_edits[role]->setText(m_model.ShownFolder(role));
    }
}

// Runs when editing ends by loss of focus or by Enter, and for every row from CommitEdits, whether
// or not its text was touched.
void CNewDlgPaths::OnEditLostFocus(int role)
{
    m_model.SetShownFolder(role, m_edits[role]->text());
}

// Gives the model the path as it stands after each keystroke, half-typed folder names included.
// The other rows are refilled when the model answers true; otherwise they keep their text.
void CNewDlgPaths::OnWorkspaceTyped()
{
    if (m_model.RewriteUnderWorkspace(m_edits[kFolderWorkspace]->text()))
        RefreshEdits(true);
}

void CNewDlgPaths::OnRestToggled(bool on)
{
    // Set before the call below, so the model already has the new choice when it gets the working
    // folder. Switching on applies the current working folder at once; switching off leaves the
    // shown folders as they are.
    m_model.changeRestFolders = on;
    if (on)
        OnWorkspaceTyped();
}

// Hands every row to the model's shown set. It has to run while that set still matches the window:
// after a switch the old set's paths would land in the new one.
void CNewDlgPaths::CommitEdits()
{
    for (int role = 0; role < kDataFolderRoleCount; ++role)
        OnEditLostFocus(role);
}

void CNewDlgPaths::OnDefaults()
{
    CommitEdits();
    m_model.RestoreDefaults();
    // Redraws the working folder as well, since nobody is typing in it at this moment.
    ShowSet(m_model.shownSet);
}

void CNewDlgPaths::OnChooseFolder(int role)
{
    CommitEdits();
    // Asked after the commit, so the model already holds a path that was typed but not yet left.
    const QString start = m_model.PickerStartFolder(role);
    QString picked = m_picker ? m_picker(this, CNewDlgPathsModel::PickerTitle(role), start) : QString();
    // A cancelled dialog, or an empty picker function, counts as choosing the start folder: the
    // model is still asked to apply it and may refuse.
    if (picked.isEmpty())
        picked = start;
    if (!m_model.ApplyPickedFolder(role, picked))
        return;
    // Written directly, because the refresh below leaves out the working-folder row. The other
    // rows are refilled only after a new working folder.
    m_edits[role]->setText(picked);
    if (role == kFolderWorkspace)
        RefreshEdits(true);
}

void CNewDlgPaths::OnCheckConnection()
{
    // The button is enabled for the network set alone, so the text read here is that set's
    // connection and not the blank shown with the local set.
    m_model.networkConnection = m_connection->text();
    QString answer;
    const bool ready = m_model.CheckConnection(&answer);
    ShowMessage(answer, MsgButtons::Ok, ready ? MsgIcon::Information : MsgIcon::Warning);
}

void CNewDlgPaths::accept()
{
    // Also when OK came by the Enter key and no edit lost the focus.
    CommitEdits();
    // A connection that cannot be stored keeps the dialog open.
    const QString problem = m_model.ConnectionProblem();
    if (!problem.isEmpty()) {
        ShowMessage(problem, MsgButtons::Ok, MsgIcon::Warning);
        m_connection->setFocus();
        return;
    }
    // Comes before the base class closes the dialog: changed() is read from the model once exec
    // has returned.
    m_model.Accept(m_edits[kFolderWorkspace]->text());
    QDialog::accept();
}

// The result tells OK from Cancel, not whether anything changed. The changed pointer may be null;
// otherwise it is written in both cases, so Cancel gives false there, and so does OK when the
// model found no change.
bool ShowDataFolderDialog(QWidget* parent, bool* changed)
{
    CNewDlgPaths dialog(DialogParentWindow(parent));
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (changed)
        *changed = ok && dialog.changed() == 1;
    return ok;
}
