/*
 * Carries out the main-window commands shared by the programs, reaching the window through
 * ISharedCommandHost and the dialogs mostly through ProgramServices. A command that needs a data
 * folder asks the host to check it first and stops when the check fails. CMainFrameSharedHost
 * forwards the host's calls to a main frame it refers to but does not own, so the frame must
 * outlive it.
 */
#include "appshell/ui/sharedcommands.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "appshell/ui/mainframebase.h"
#include "appshell/ui/programservices.h"
#include "document/tervikdoc.h"
#include "library/librarywindow.h"
#include "model/datafolders.h"
#include "model/settingsdialogs.h"
#include "platform/settingsstore.h"

QWidget* CMainFrameSharedHost::HostWindow() { return &m_frame; }

bool CMainFrameSharedHost::CheckDataFolder(DataFolderKind kind) { return m_frame.CheckDataFolder(kind); }

bool CMainFrameSharedHost::HasActiveDocumentWindow() { return m_frame.ActiveChildFrame() != nullptr; }

bool CMainFrameSharedHost::ActivateOrCloseOpenDocument(const QString& name, int action)
{
    return m_frame.ActivateOrCloseOpenDocument(name, action);
}

void CMainFrameSharedHost::OpenDocumentFile(const QString& path) { m_frame.OpenDocumentFile(path); }

void CMainFrameSharedHost::CloseAllDocuments() { m_frame.CloseAllDocuments(); }

// A reference, so that the toggle command can write the frame's member directly.
int& CMainFrameSharedHost::LoadLastDocument() { return m_frame.m_nLoadLastDocument; }

QIcon MakeProgramIcon(const QColor& sheet, const QString& letter)
{
    QIcon icon;
    // Each size is drawn afresh rather than scaled from one image, with letter and corners in
    // proportion: at 16 pixels the letter is 10 high, at 64 it is 42.
    for (int size : {16, 32, 48, 64}) {
        QPixmap image(size, size);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(sheet);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 6.0, size / 6.0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(size * 2 / 3);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
        icon.addPixmap(image);
    }
    return icon;
}

bool CheckSharedDataFolder(DataFolderKind kind, QWidget* parent)
{
    QString folder;
    // Several kinds share one folder, but the kind itself is still passed on to choose the
    // warning's texts.
    switch (kind) {
    case DataFolderKind::Templates: folder = g_dataFolders.templatesFolder; break;
    case DataFolderKind::Register:
    case DataFolderKind::RegisterInView:
    case DataFolderKind::Binders: folder = g_dataFolders.registerFolder; break;
    case DataFolderKind::OwnerDatabase:
    case DataFolderKind::Databases:
    case DataFolderKind::Clauses: folder = g_dataFolders.dbFolder; break;
    case DataFolderKind::Fragments: folder = g_dataFolders.fragmentsFolder; break;
    }
    if (CDataFolders::FileExists(folder))
        return true;
    HandleSharedAbsentData(AbsentFolderTexts(kind, folder), parent);
    // False even if the warning has just restored the defaults or led to new folders: the command
    // stops here and has to be started again.
    return false;
}

void HandleSharedAbsentData(const AbsentDataTexts& texts, QWidget* parent)
{
    bool restore = false;
    // A cancelled warning leaves the folders as they are, and restore is not looked at.
    if (!ProgramServices().RunAbsentData(texts.heading, texts.advice, parent, &restore))
        return;
    if (restore)
        g_dataFolders.RestoreDefaults();
    else
        ShowDataFolderDialog(parent, nullptr);
}

void RunSharedTemplateLibrary(ISharedCommandHost& host, int help)
{
    if (!host.CheckDataFolder(DataFolderKind::Templates))
        return;
    // The scan must come before the map is read, both for the empty test here and for the guide
    // library lookup further down.
    g_dataFolders.ScanLibraries(QString());
    if (g_dataFolders.libraryMap.isEmpty()) {
        ProgramServices().RunLibraryList(g_dataFolders.libraryName, nullptr);
        return;
    }
    LibraryChoice choice;
    // OK alone is not enough: kind starts at -1 and stays so when the window closes without
    // filling in a choice.
    if (!ProgramServices().RunLibraryWindow(0, help, nullptr, &choice) || choice.kind == -1)
        return;
    // Help opens a template of the step-by-step guide; when there is no guide
    // library the window showed another library in its place, and the chosen
    // template is opened from there, as the library opens it.
    QString path;
    // The library's own templates are found by name, folder and kind, the guide's by name and
    // folder. An empty choice.library names no library to look in, so it takes the guide path too.
    if (help == 0)
        path = g_dataFolders.GetTemplatePath(choice.name, choice.folder, choice.kind);
    else if (g_dataFolders.libraryMap.contains(kGuideLibraryName) || choice.library.isEmpty())
        path = g_dataFolders.GetGuideTemplatePath(choice.name, choice.folder);
    else
        path = g_dataFolders.GetLibraryTemplatePath(choice.library, choice.name, choice.folder);
    if (host.HasActiveDocumentWindow()) {
        // The opening checks the autosave copy (once, with its question).
        if (host.ActivateOrCloseOpenDocument(choice.name, 0))
            return;
    }
    // Reached when no document window is active or no open document matched. The match goes by the
    // template's name, not by the path built above.
    host.OpenDocumentFile(path);
}

void ToggleSharedLoadLastDocument(ISharedCommandHost& host)
{
    CSettingsStore store;
    // The new value is worked out from the store, not from the window's member, so the two agree
    // afterwards even if they differed before.
    const int value = store.GetNumber(QStringLiteral("LoadLastDocument")) == 1 ? 0 : 1;
    store.SetNumber(QStringLiteral("LoadLastDocument"), uint32_t(value));
    host.LoadLastDocument() = value;
}

void RunSharedFragmentLists(ISharedCommandHost& host)
{
    if (host.CheckDataFolder(DataFolderKind::Fragments))
        ProgramServices().RunFragmentLists(host.HostWindow());
}

void RunSharedClauseCollection(ISharedCommandHost& host)
{
    if (host.CheckDataFolder(DataFolderKind::Clauses))
        ProgramServices().RunClauseCollection(host.HostWindow());
}

void RunSharedDatabases(ISharedCommandHost& host)
{
    if (host.CheckDataFolder(DataFolderKind::Databases))
        ProgramServices().RunDatabaseOrganiser(nullptr);
}

void RunSharedDataSources(ISharedCommandHost& host)
{
    bool changed = false;
    // The dialog runs first and sets changed, which is read only after it was accepted; cancelling
    // closes no documents.
    if (ShowDataFolderDialog(host.HostWindow(), &changed) && changed)
        host.CloseAllDocuments();
}
