#include "programb/filing.h"

#include <QFileInfo>
#include <exception>

#include "fields/fieldtext.h"
#include "fields/parser.h"
#include "htmlview/pagetext.h"
#include "model/datafolders.h"
#include "model/htmltext.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "programb/bindernames.h"
#include "register/fieldtext.h"
#include "register/registercard.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/highlightoff.h"
#include "document/tervikdoc.h"

namespace {

constexpr int kFilingFreeFields = 28;

bool FilingBinderFileExists(const QString& name)
{
    const QString path = BinderTemplatePath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The binder name of an archived text: its title up to the first ":".
QString FilingArchivedBinder(const CTervikDoc& document)
{
    const QString title = document.GetTitle();
    const int colon = title.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : title.left(colon);
}

} // namespace

QString FilingFailedText() { return QStringLiteral("Не удалось создать запись о регистрации"); }

QString FilingChooseBinderText()
{
    return QStringLiteral("Определить подшивку для хранения документов, подготовленных активным шаблоном?");
}

QString FiledFieldValue(CTervikDoc& document, const QString& expression)
{
    QString text;
    if (!expression.isEmpty()) {
        HighlightOff off(document);
        try {
            // A variable that the filed document does not define files nothing.
            const QString defined = WithoutUndefinedFields(document, expression);
            CParser parser(&document);
            text = parser.Parse(defined);
        } catch (...) {
            text.clear();
        }
    }
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.remove(QStringLiteral("&nbsp;"));
    text = text.trimmed();
    if (text.contains(QStringLiteral("____")))
        return QString();
    // The value is kept as plain text.
    return DecodeCharacterReferences(HtmlToPlainText(text));
}

void FillBinderRecord(BinderRecordValues& values, CTervikDoc& document, const CTervikDoc& binderTemplate)
{
    values.numberText = document.registrationNumber;
    values.number = LeadingInteger(values.numberText);
    values.date = document.documentDate.IsValid() ? std::optional<double>(document.documentDate.GetDateNumber())
                                                  : OleDateFromDateTime(document.creationTime);
    const CRaz* page = binderTemplate.body.dialogTree.GetRaz(0);
    for (int i = 0; i < kFilingFreeFields; ++i) {
        const CPar* column = page ? page->GetPar(i + 2) : nullptr;
        values.fields[i] = column ? FiledFieldValue(document, column->header.text2) : QString();
    }
}

QString FiledBody(const CTervikDoc& document, const QString& page, bool editedText)
{
    QString body = page;
    const int div = int(body.indexOf(QStringLiteral("<DIV"), 0, editedText ? Qt::CaseInsensitive : Qt::CaseSensitive));
    if (div >= 0)
        body = body.mid(div);
    body = editedText ? TruncateAfterLastDivAnyCase(body) : TruncateAfterLastDiv(body);
    return document.FormatHeaderFooterStyle() + QStringLiteral("\r\n") + body;
}

bool SaveToBinder(CTervikDoc& document, IFilingHost& host, bool* filed)
{
    bool stored = false;
    if (!filed)
        filed = &stored;
    *filed = false;
    // A text typed into a document with no record behind it is filed as a
    // new record, as a template's page is.
    if (StoredKind(document.body) == DocKindArchivedText &&
        (document.m_nArchivedId > 0 || StoredViewMode(document.body) != ViewModeEditText)) {
        *filed = document.StoreArchivedText(document.m_nArchivedId, QString(), FilingArchivedBinder(document));
        return true;
    }
    QString binder = LinkedBinder(document.body);
    for (;;) {
        // The binder: the linked one, or one the user chooses.
        while (!FilingBinderFileExists(binder)) {
            if (ShowMessage(FilingChooseBinderText(), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
                return false;
            QString chosen;
            if (!host.ChooseBinder(&chosen))
                return false;
            if (chosen.isEmpty())
                break;
            binder = chosen;
            SetLinkedBinder(document.body, chosen);
        }
        const bool editedText = StoredViewMode(document.body) == ViewModeEditText;
        const QString page = document.GetFinalHtml();
        const QString dbPath = g_dataFolders.GetRegisterDbPath();

        if (!FilingBinderFileExists(binder))
            ShowMessage(QStringLiteral("Шаблон не связан с какой-либо подшивкой."), MsgButtons::Ok);
        // The binder's table must be there before anything is numbered or
        // the card is shown: a filing that cannot reach it changes nothing.
        {
            bool opened = false, hasTable = false;
            QString error;
            {
                CDaoDatabase db;
                // Open refuses a missing file, a folder or a device, and says which.
                opened = db.Open(dbPath);
                if (!opened)
                    error = db.LastError();
                hasTable = opened && IsValidBinderName(binder) && db.HasTable(binder);
            }
            if (!opened) {
                ShowMessage(CDaoDatabase::OpenFailureText(dbPath, error,
                                                          QStringLiteral("Документ не подшит и остается открытым, "
                                                                         "как был.")),
                            MsgButtons::Ok);
                return false;
            }
            if (!hasTable) {
                ShowMessage(FilingFailedText(), MsgButtons::Ok);
                host.RefreshBinderPages(binder);
                return false;
            }
        }
        CTervikDoc binderTemplate;
        const QString templatePath = BinderTemplatePath(binder);
        if (!templatePath.isEmpty() && QFileInfo(templatePath).isFile())
            binderTemplate.SerializeFile(templatePath, 1, false);
        // The number offered on the card; the document keeps its own unless
        // the record is written.
        const int keptNumber = document.m_nRegNumber;
        const QString keptNumberText = document.registrationNumber;
        document.SetNextRegisterNumber();
        BinderRecordValues values;
        FillBinderRecord(values, document, binderTemplate);
        const FilingStore store = [&](const BinderRecordValues& filed, QString* error) {
            // The document takes the number the card stores, so that the filed
            // text and the open window state that number (a composed page is
            // composed again with it; a text edited by hand stays as typed,
            // with the number put in).
            const int offeredNumber = document.m_nRegNumber;
            const QString offeredNumberText = document.registrationNumber;
            document.m_nRegNumber = filed.number;
            document.registrationNumber = filed.numberText;
            // A text edited by hand gets the number where its composition
            // marked it (as long as it shows the number it was composed with).
            const QString filedPage = editedText ? fieldtext::WithDocumentNumber(page, keptNumberText, filed.numberText)
                                                 : document.GetFinalHtml();
            int bookId = 0;
            if (BinderRecordStore::Insert(dbPath, binder, filed, FiledBody(document, filedPage, editedText), &bookId,
                                          error))
                return true;
            document.m_nRegNumber = offeredNumber;
            document.registrationNumber = offeredNumberText;
            ShowMessage(FilingFailedText(), MsgButtons::Ok, MsgIcon::Warning);
            return false;
        };
        FilingCardResult result = host.RunNewRecordCard(binderTemplate, binder, values, store);
        if (result.endCode == 1) {
            *filed = true;
            host.RefreshBinderPages(binder);
            return true;
        }
        document.m_nRegNumber = keptNumber;
        document.registrationNumber = keptNumberText;
        if (!result.repeat || result.binderName.isEmpty())
            return false;
        binder = result.binderName;
        SetLinkedBinder(document.body, binder);
    }
}
