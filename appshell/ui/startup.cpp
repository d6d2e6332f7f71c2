#include "appshell/ui/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <unistd.h>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include "appshell/mainframestate.h"
#include "declension/wordforms.h"
#include "document/tervikdoc.h"
#include "platform/notifier.h"
#include "model/ui/dialogparent.h"

namespace {

QMessageBox::Icon IconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The desktop's regional settings, when one of the known settings programs
// is there; false when none could be started.
bool OpenRegionalSettings()
{
    struct Program {
        const char* name;
        const char* argument;
    };
    static const Program programs[] = {
        {"gnome-control-center", "region"},
        {"systemsettings", "kcm_regionandlang"},
        {"systemsettings5", "kcm_formats"},
    };
    for (const Program& program : programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program.name));
        if (!path.isEmpty() && QProcess::startDetached(path, {QString::fromLatin1(program.argument)}))
            return true;
    }
    return false;
}

} // namespace

// Whether this build has AddressSanitizer (g++ and clang name it apart).
#if defined(__SANITIZE_ADDRESS__)
#define TERVIK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TERVIK_ADDRESS_SANITIZER 1
#endif
#endif

QString RussianLocaleAdvice(const QString& program)
{
    return QStringLiteral("Программа настройки региональных параметров не найдена.\n\n"
                          "Запустите программу с русской локалью, задав переменные окружения LANG и LC_ALL:\n"
                          "    LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 %1\n\n"
                          "Если локаль ru_RU.UTF-8 не создана в системе, создайте ее (в Debian: "
                          "sudo dpkg-reconfigure locales, отметив ru_RU.UTF-8).")
        .arg(program.isEmpty() ? QStringLiteral("tervik") : program);
}

bool PrepareWebEngineSandbox()
{
    // The page engine (Chromium) does not start its sandbox for root: the
    // first page would end the window without a word. For root the sandbox
    // is left off before the engine starts, unless the variable says
    // otherwise.
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}

void PrepareDisplayForSanitizers()
{
#ifdef TERVIK_ADDRESS_SANITIZER
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        // Without GL the page view (drawn by Qt Quick) would hand the window
        // a GL texture that cannot be made, and the first paint of program
        // B's window would crash: Qt Quick draws in software instead.
        if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
    }
#endif
}

void InstallMessageBoxes()
{
    SetMessageHandler([](const MessageRequest& request) {
        QMessageBox box(IconOf(request.icon), request.caption, QString(), QMessageBox::NoButton,
                        DialogParentWindow());
        // The texts carry file names, paths and data: never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(request.text);
        switch (request.buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        if (QAbstractButton* b = box.button(QMessageBox::Ok))
            b->setText(QStringLiteral("ОК"));
        if (QAbstractButton* b = box.button(QMessageBox::Cancel))
            b->setText(QStringLiteral("Отмена"));
        if (QAbstractButton* b = box.button(QMessageBox::Yes))
            b->setText(QStringLiteral("Да"));
        if (QAbstractButton* b = box.button(QMessageBox::No))
            b->setText(QStringLiteral("Нет"));
        // Enter presses the request's default button, never one the box
        // would pick by itself (a question whose «Да» throws work away names
        // «Нет»).
        const MsgReply enter = EnterReply(request);
        const QMessageBox::StandardButton enterButton = enter == MsgReply::Yes   ? QMessageBox::Yes
                                                        : enter == MsgReply::No  ? QMessageBox::No
                                                        : enter == MsgReply::Ok  ? QMessageBox::Ok
                                                                                 : QMessageBox::Cancel;
        if (box.button(enterButton))
            box.setDefaultButton(enterButton);
        switch (box.exec()) {
        case QMessageBox::Ok: return MsgReply::Ok;
        case QMessageBox::Yes: return MsgReply::Yes;
        case QMessageBox::No: return MsgReply::No;
        case QMessageBox::Cancel: return MsgReply::Cancel;
        default: break;
        }
        // Closed by its window button: the answer that ends nothing.
        return request.buttons == MsgButtons::YesNo ? MsgReply::No
               : request.buttons == MsgButtons::Ok   ? MsgReply::Ok
                                                     : MsgReply::Cancel;
    });
}

CommandLineSwitch ClassifyCommandLineArgument(const QString& argument)
{
    // The class library's switches, written with "/" or "-", in any case.
    if (argument.size() < 2 || (argument.at(0) != QLatin1Char('/') && argument.at(0) != QLatin1Char('-')))
        return CommandLineSwitch::None;
    const QString word = argument.mid(1).toLower();
    if (word == QLatin1String("p") || word == QLatin1String("pt"))
        return CommandLineSwitch::Print;
    static const char* const others[] = {"dde", "automation", "embedding", "unregister", "unregserver",
                                         "regserver", "register"};
    for (const char* other : others)
        if (word == QLatin1String(other))
            return CommandLineSwitch::Other;
    // Anything else after "-" is an option of the toolkit; after "/" a path.
    return argument.at(0) == QLatin1Char('-') && !QFileInfo::exists(argument) ? CommandLineSwitch::Other
                                                                              : CommandLineSwitch::None;
}

bool CheckRussianLocale()
{
    if (IsRussianLocale(QLocale::system()))
        return true;
    if (ShowMessage(RussianLocaleQuestion(), MsgButtons::YesNo, MsgIcon::Question) == MsgReply::Yes
        && !OpenRegionalSettings())
        ShowMessage(RussianLocaleAdvice(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), MsgButtons::Ok,
                    MsgIcon::Information);
    return false;
}

void TellDamagedWordForms()
{
    if (HasWordForms() || WordFormsDamage().isEmpty())
        return;
    ShowMessage(QStringLiteral("Словарь словоформ поврежден и не используется: слова склоняются только по "
                               "окончаниям, и часть форм может быть неверной. Переустановите программу.\n"
                               "Причина: %1")
                    .arg(WordFormsDamage()),
                MsgButtons::Ok, MsgIcon::Warning);
}

void TellCrashCopies()
{
    QStringList trees, folders;
    CrashCopyFolders(trees, folders);
    const QString notice = CrashCopiesNotice(FindCrashCopies(trees, folders));
    if (!notice.isEmpty())
        ShowMessage(notice, MsgButtons::Ok, MsgIcon::Warning);
}

QString ReadBrowserVersion()
{
    // The page engine is built in: its version stands for the browser's.
    const QString version = QString::fromLatin1(qWebEngineChromiumVersion());
    ApplyBrowserVersion(version);
    return version;
}
