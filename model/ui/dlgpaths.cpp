/*
 * Lets the user set the paths of the database and register files. The dialog holds only the
 * widgets: CDlgPathsModel supplies the initial and default paths, the titles, start folders and
 * filters of the file pickers, and judges the final paths. The constructor builds two like groups
 * and fills them through OnInitDialog; after that the buttons change the fields and the access
 * labels under them. The edited paths go to the model only on OK, which can refuse them and keep
 * the dialog open.
 */
#include "model/ui/dlgpaths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/settingsdialogs.h"
#include "model/ui/dialogfont.h"
#include "platform/notifier.h"
#include "model/ui/dialogparent.h"

namespace {

const char* const kDataPathsIds[2] = {"id260", "id245"}; // by the profile's resource set

// Makes a widget's object name from its number: 1019 gives "id1019".
QString Id(int id) { return QStringLiteral("id%1").arg(id); }

// The picker used unless m_picker is replaced. A cancelled dialog gives an empty string, which
// both callers take as "leave everything as it is".
QString DefaultPicker(QWidget* owner, const QString& title, const QString& start, const QString& filter)
{
    QString selected = filter;
    return QFileDialog::getOpenFileName(DialogParentWindow(owner), title, start, filter, &selected);
}

} // namespace

CDlgPaths::CDlgPaths(QWidget* parent)
    : QDialog(parent), m_picker(&DefaultPicker)
{
    // The profile comes from the model's own program, and its resourceSet must be 0 or 1 to index
    // the table.
    setObjectName(QString::fromLatin1(kDataPathsIds[ProfileOf(m_model.program).resourceSet]));
    setWindowTitle(QStringLiteral("Пути к реестру и базам данных"));
    setFont(DialogFace(QStringLiteral("MS Shell Dlg"), 8));
    const QFont accessFont = DialogFacePixels(QStringLiteral("Tahoma"), 11, 400);

    // Builds one path group: the field with its "..." button in the first row, the access label
    // below. The field and label are stored in members through the out pointers because later
    // handlers need them; the group and button are returned, being needed only for the layout and
    // connections in this constructor.
    auto makeGroup = [this, &accessFont](const QString& title, int editId, int buttonId, int labelId,
                                         const QString& labelText, QLineEdit** edit, QLabel** label) {
        auto* group = new QGroupBox(title, this);
        *edit = new QLineEdit(group);
        (*edit)->setObjectName(Id(editId));
        (*edit)->setMinimumWidth(420);
        auto* choose = new QPushButton(QStringLiteral("..."), group);
        choose->setObjectName(Id(buttonId));
        choose->setAutoDefault(false);
        choose->setFixedWidth(32);
        *label = new QLabel(labelText, group);
        (*label)->setObjectName(Id(labelId));
        (*label)->setFont(accessFont);
        auto* grid = new QGridLayout(group);
        grid->addWidget(*edit, 0, 0);
        grid->addWidget(choose, 0, 1);
        grid->addWidget(*label, 1, 0, 1, 2);
        return std::make_pair(group, choose);
    };
    auto [dbGroup, dbChoose] = makeGroup(QStringLiteral("Расположение файла баз данных"), 1019, 1020, 1022,
                                         QStringLiteral("Доступ: "), &m_database, &m_databaseAccess);
    auto [regGroup, regChoose] = makeGroup(QStringLiteral("Расположение файла реестра"), 1251, 1279, 1021,
                                           QStringLiteral("Доступ"), &m_register, &m_registerAccess);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(Id(1));
    // The other buttons have auto-default turned off, so OK remains the one that Enter presses
    // from a path field.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(Id(2));
    cancel->setAutoDefault(false);
    auto* defaults = new QPushButton(QStringLiteral("По умолчанию"), this);
    defaults->setObjectName(Id(1023));
    defaults->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dbGroup);
    layout->addWidget(regGroup);
    layout->addLayout(buttons);

    connect(dbChoose, &QPushButton::clicked, this, [this] { OnChooseDatabase(); });
    connect(regChoose, &QPushButton::clicked, this, [this] { OnChooseRegister(); });
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefaults(); });
    // Goes to this class's accept, which checks the paths before the dialog may close.
    connect(ok, &QPushButton::clicked, this, &CDlgPaths::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The fields and labels must exist before they are filled.
    OnInitDialog();
}

// Each access label is probed from the text just put in its field, so the two agree when the
// dialog opens.
void CDlgPaths::OnInitDialog()
{
    m_database->setText(CDlgPathsModel::InitialDatabasePath());
    m_register->setText(CDlgPathsModel::InitialRegisterPath());
    m_databaseAccess->setText(ProbeDatabaseAccess(m_database->text()));
    m_registerAccess->setText(ProbeDatabaseAccess(m_register->text()));
}

// A cancelled picker and an empty m_picker both end as an empty path, which changes nothing.
void CDlgPaths::OnChooseDatabase()
{
    const QString path = m_picker ? m_picker(this, CDlgPathsModel::DatabasePickerTitle(),
                                             CDlgPathsModel::DatabaseStartFolder(), m_model.DatabaseFilter())
                                  : QString();
    if (path.isEmpty())
        return;
    // The field keeps its former path when the picked file does not exist.
    if (QFileInfo::exists(path))
        m_database->setText(path);
    m_databaseAccess->setText(ProbeDatabaseAccess(path));
}

// Works as OnChooseDatabase does, with the register's title, start folder and filter.
void CDlgPaths::OnChooseRegister()
{
    const QString path = m_picker ? m_picker(this, CDlgPathsModel::RegisterPickerTitle(),
                                             CDlgPathsModel::RegisterStartFolder(), m_model.RegisterFilter())
                                  : QString();
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path))
        m_register->setText(path);
    m_registerAccess->setText(ProbeDatabaseAccess(path));
}

// Passes three gates before changing anything: the model must offer defaults, the fields must
// differ from them (otherwise the user is only told so), and the user must answer Yes. Even then
// only the fields and labels change; the paths still wait for OK.
void CDlgPaths::OnDefaults()
{
    if (!m_model.DefaultsOffered())
        return;
    if (CDlgPathsModel::HoldsDefaults(m_database->text(), m_register->text())) {
        ShowMessage(QStringLiteral("Текущее рабочее окружение соответствует расположению файлов по умолчанию."),
                    MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (ShowMessage(QStringLiteral("Установить пути к файлам по умолчанию?"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgReply::Yes)
        return;
    m_database->setText(CDlgPathsModel::DefaultDatabasePath());
    m_register->setText(CDlgPathsModel::DefaultRegisterPath());
    m_databaseAccess->setText(ProbeDatabaseAccess(m_database->text()));
    m_registerAccess->setText(ProbeDatabaseAccess(m_register->text()));
}

// The model answers with an empty message when it takes the paths. Otherwise its message is shown
// and the base accept is not called, so the dialog stays open with the typed text for the user to
// correct.
void CDlgPaths::accept()
{
    const QString message = m_model.Accept(m_database->text(), m_register->text());
    if (!message.isEmpty()) {
        ShowMessage(message, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}

// Runs the dialog modally and returns true only when the model took the paths. A caller that needs
// no details may pass a null result.
bool ShowDatabasePathsDialog(QWidget* parent, DatabasePathsResult* result)
{
    CDlgPaths dialog(DialogParentWindow(parent));
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (result) {
        // After a cancel both flags are written as false, so nothing from an earlier call lingers
        // in the caller's struct.
        result->registerUnreachable = ok && dialog.registerUnreachable();
        result->databaseUnreachable = ok && dialog.databaseUnreachable();
    }
    return ok;
}
