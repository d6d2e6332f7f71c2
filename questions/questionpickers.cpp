/*
 * Keeps the installed pickers and services in the application context and passes dialog requests
 * on to them. A caller installs its own through the two Set functions, which hand back what was
 * there so that it can be restored later. The forwarding functions then test the std::function
 * they need and answer false while it is empty, so a caller needs no check of its own.
 * ImageFieldText stands apart: it turns a picture path into field text with the help of the
 * picture folders.
 */
#include "questions/questionpickers.h"

#include <QDir>

#include "model/datafolders.h"
#include "platform/appcontext.h"

namespace {
// The installed pickers and services, a part of the application context.
struct InstalledQuestionServices {
    IQuestionPickers* pickers = nullptr;
    QuestionServices services;
};
InstalledQuestionServices& Part() { return AppContext().Part<InstalledQuestionServices>(); }

// These references are bound once, during static initialisation, to the part inside the context,
// so an assignment through them changes the context's own data.
IQuestionPickers*& g_pickers = Part().pickers;
QuestionServices& g_services = Part().services;
} // namespace

IQuestionPickers* SetQuestionPickers(IQuestionPickers* pickers)
{
    IQuestionPickers* previous = g_pickers;
    g_pickers = pickers;
    return previous;
}

IQuestionPickers* GetQuestionPickers()
{
    return g_pickers;
}

QuestionServices SetQuestionServices(QuestionServices services)
{
    // The old set is moved out, not copied, so g_services must be assigned again before anything
    // calls through it.
    QuestionServices previous = std::move(g_services);
    g_services = std::move(services);
    return previous;
}

bool ChooseContract(int preselectId, QObject* owner, ContractChoice& choice)
{
    if (!g_services.chooseContract)
        return false;
    return g_services.chooseContract(preselectId, owner, choice);
}

bool ChooseDatabaseRecord(const RecordChooserRequest& request, RecordChoice& choice)
{
    if (!g_services.chooseRecord)
        return false;
    return g_services.chooseRecord(request, choice);
}

bool EditDialogPages(DialogEditorRequest& request)
{
    // Without a shell to receive the edited pages the editor is not opened, since its result would
    // be lost.
    if (!g_services.editDialogs || !request.editedPages)
        return false;
    return g_services.editDialogs(request);
}

bool EditPageParameters(CTervikDoc& document, int which, QObject* owner)
{
    if (!g_services.editPageParameters)
        return false;
    return g_services.editPageParameters(document, which, owner);
}

bool EditTemplateStructure(CTervikDoc& document, int itemCode, QObject* owner)
{
    if (!g_services.editStructure)
        return false;
    return g_services.editStructure(document, itemCode, owner);
}

bool ChooseListName(const QString& listName, QObject* owner, QString& chosenList)
{
    if (!g_services.chooseListName)
        return false;
    return g_services.chooseListName(listName, owner, chosenList);
}

bool ChooseDatabaseTable(const QString& table, QObject* owner, QString& chosen)
{
    if (!g_services.chooseDatabaseTable)
        return false;
    return g_services.chooseDatabaseTable(table, owner, chosen);
}

bool ChooseTableColumn(const QString& table, QObject* owner, QString& chosen)
{
    if (!g_services.chooseTableColumn)
        return false;
    return g_services.chooseTableColumn(table, owner, chosen);
}

void ApplyLargeDialogSetting(int value)
{
    if (g_services.applyLargeDialogSetting)
        g_services.applyLargeDialogSetting(value);
}

const QuestionServices& GetQuestionServices()
{
    return g_services;
}

QString ImageFieldText(const QString& path)
{
    QString relative = QDir::fromNativeSeparators(path);
    const QString prefixes[] = {g_dataFolders.picturesFolder, g_dataFolders.myPicturesFolder};
    for (const QString& prefix : prefixes) {
        if (prefix.isEmpty())
            continue;
        // The closing slash keeps a sibling folder from matching: with the folder C:/Pics,
        // C:/Pics2/a.png stays whole, while C:\Pics\x\a.png becomes {x/a.png}.
        const QString folder = prefix.endsWith(QLatin1Char('/')) ? prefix : prefix + QLatin1Char('/');
        if (relative.startsWith(folder)) {
            relative = relative.mid(folder.size());
            while (relative.startsWith(QLatin1Char('/')))
                relative.remove(0, 1);
            break;
        }
    }
    return QLatin1Char('{') + relative + QLatin1Char('}');
}
