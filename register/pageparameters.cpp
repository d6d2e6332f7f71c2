/*
 * Moves the settings of a register page, a register extract and a control journal between a
 * document's trees and plain members. Each constructor copies titles, selection and, where used,
 * period and columns out of the document; the matching Store writes them back into the same
 * document, held by reference, so that document must outlive the object. The register page then
 * serializes into the register template, the extract first saves its captions to that template,
 * and the journal ends by refreshing the control dates. The helpers above the classes skip
 * sections and paragraphs that the document does not have.
 */
#include "register/pageparameters.h"

#include <QFileInfo>
#include <cstdint>
#include <optional>

#include "model/body.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/settingsstore.h"
#include "register/controlschedule.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/daty.h"
#include "document/tervikdoc.h"

// UTF-8 bytes, so both SubtitleEditText methods convert it with fromUtf8; a Latin-1 conversion
// would garble the Cyrillic.
const char* const kProgramSubtitleText = "формируется программой";

namespace page_parameters_detail {

const QString kExtractTitle = QStringLiteral("Выписка из реестра");
const QString kRegisterTemplateName = QStringLiteral("Реестр");
const QString kTemplateMissingText = QStringLiteral("Файл с данными реестра не найден");
const QString kRefreshFailedText = QStringLiteral("Ошибка при во время настройки контроля");

// The pointer leads into the document's own tree and is null when the section does not exist, so
// callers test it before reading or writing.
CPun* BodyHeader(CTervikDoc& doc, int section)
{
    CRaz* raz = doc.body.bodyTree.GetRaz(section);
    return raz ? &raz->header : nullptr;
}

QString BodyText2(CTervikDoc& doc, int section)
{
    const CPun* header = BodyHeader(doc, section);
    return header ? header->text2 : QString();
}

// The header of paragraph i of the first question page; null when missing.
CPun* ColumnHeader(CTervikDoc& doc, int paragraph)
{
    CRaz* page = doc.body.dialogTree.GetRaz(0);
    CPar* par = page ? page->GetPar(paragraph) : nullptr;
    return par ? &par->header : nullptr;
}

// A stored period bound; the current moment when it holds no date.
QDateTime PeriodBound(double stored)
{
    const std::optional<QDateTime> moment = DateTimeFromOleDate(stored);
    return moment ? *moment : QDateTime::currentDateTime();
}

// Each bound is handled on its own: one that has no OLE date number leaves the stored value as it
// was. A bound that held no date was loaded as the current moment, so storing it unchanged writes
// that moment.
void StorePeriod(CTervikDoc& doc, const QDateTime& start, const QDateTime& end)
{
    CPun& root = doc.body.settingsTree.header;
    if (const std::optional<double> number = OleDateFromDateTime(start))
        root.real1 = *number;
    if (const std::optional<double> number = OleDateFromDateTime(end))
        root.real2 = *number;
}

// The record selection goes into the document only when it is one of the
// buttons: with no button chosen the stored value stays.
void StoreSelection(CTervikDoc& doc, int selection, int buttonCount)
{
    // The range is tested before the cast because val1 is unsigned 16-bit: -1 for "no button"
    // would otherwise be stored as 65535.
    if (selection >= 0 && selection < buttonCount)
        doc.body.settingsTree.header.val1 = uint16_t(selection);
}

// The title section's number is cleared whenever the parameters are stored.
void ClearTitleSectionNumber(CTervikDoc& doc)
{
    if (CPun* header = BodyHeader(doc, 0))
        header->number = 0;
}

// Captions and flags are switched separately so that the extract can take captions from the
// register template and flags from itself. An entry whose paragraph is missing keeps the value it
// had.
void LoadColumns(CTervikDoc& doc, RegisterColumnSettings& columns, bool captions, bool flags)
{
    for (int i = 0; i < kOptionalColumnCount; ++i) {
        const CPun* header = ColumnHeader(doc, kFirstOptionalColumn + i);
        if (!header)
            continue;
        if (captions)
            columns[size_t(i)].caption = header->text1;
        if (flags)
            columns[size_t(i)].shown = header->flag != 0;
    }
}

// The counterpart of LoadColumns with the same paragraph offset; a half that is switched off stays
// untouched in the document.
void StoreColumns(CTervikDoc& doc, const RegisterColumnSettings& columns, bool captions, bool flags)
{
    for (int i = 0; i < kOptionalColumnCount; ++i) {
        CPun* header = ColumnHeader(doc, kFirstOptionalColumn + i);
        if (!header)
            continue;
        if (captions)
            header->text1 = columns[size_t(i)].caption;
        if (flags)
            header->flag = columns[size_t(i)].shown ? 1 : 0;
    }
}

QString RegisterTemplatePath() { return g_dataFolders.GetRegisterTemplatePath(kRegisterTemplateName); }

// Whether the once-a-day mark of the control refresh already holds the day
// for the current owner and register file (the refresh then has nothing to do).
bool ControlMarkHolds(const QDate& day)
{
    // Day, owner and file must all match, so changing the owner or the register file on the same
    // day makes the refresh run again. The path is compared in absolute form.
    CSettingsStore settings;
    return settings.GetNumber(QString::fromLatin1(kLastUpdateControlSetting)) == ControlDayCode(day)
           && settings.GetNumber(QString::fromLatin1(kLastUpdateControlOwnerSetting)) == uint32_t(g_registerOwner)
           && settings.GetString(QString::fromLatin1(kLastUpdateControlFileSetting))
                  == QFileInfo(RegisterDbPath()).absoluteFilePath();
}

// Refreshes the control dates for the day; false after a failure has been
// reported. A register without the owner's table has nothing on control.
bool RefreshControlDatesFor(const QDate& day)
{
    if (!day.isValid())
        return false;
    // Tested before the file is looked for, so on a day already marked a missing register gives no
    // message and counts as success.
    if (ControlMarkHolds(day))
        return true;
    if (!RegisterFileExists()) {
        ShowMessage(kTemplateMissingText, MsgButtons::Ok);
        return false;
    }
    {
        // The block ends the probe's lifetime before RefreshControlDates is called below.
        CDaoDatabase probe;
        if (!OpenRegisterDb(probe, false)) {
            const QString error = probe.LastError();
            ShowMessage(error.isEmpty() ? kRefreshFailedText : error, MsgButtons::Ok);
            return false;
        }
        if (!probe.HasTable(RegisterTableName(g_registerOwner)))
            return true;
    }
    if (::RefreshControlDates(day, ControlMark::Use))
        return true;
    ShowMessage(kRefreshFailedText, MsgButtons::Ok);
    return false;
}

} // namespace page_parameters_detail

using namespace page_parameters_detail;

bool IsRegisterExtractDocument(const CTervikDoc& doc)
{
    if (doc.documentKind == DocKindExtract)
        return true;
    // For other document kinds the title decides: one ".adf" ending is dropped in any letter case,
    // and the rest must equal the extract title exactly, case included.
    QString title = doc.GetTitle();
    if (title.endsWith(QStringLiteral(".adf"), Qt::CaseInsensitive))
        title.chop(4);
    return title == kExtractTitle;
}

int SelectionButton(int storedSelection, int buttonCount)
{
    // With three buttons a stored 2 gives 2, while a stored 3 gives -1, which StoreSelection later
    // ignores, so the unknown value survives in the document.
    return storedSelection >= 0 && storedSelection < buttonCount ? storedSelection : -1;
}

// ---- the register page ------------------------------------------------------------------

CRegisterPageParameters::CRegisterPageParameters(CTervikDoc& doc) : document(doc)
{
    title = BodyText2(doc, 0);
    subtitle = BodyText2(doc, 1);
    if (const CPun* header = BodyHeader(doc, 0))
        titleSectionName = header->text1;
    if (const CPun* header = BodyHeader(doc, 1)) {
        // Section 1 holds two texts here: text2 is the subtitle in use, text1 the typed one kept
        // aside; number 1 says that the typed one applies.
        keptSubtitle = header->text1;
        subtitleTyped = header->number == 1;
    }
    const CPun& root = doc.body.settingsTree.header;
    periodStart = PeriodBound(root.real1);
    periodEnd = PeriodBound(root.real2);
    selection = root.val1;
    supplements = root.val2 != 0;
    LoadColumns(doc, columns, true, true);
}

QString CRegisterPageParameters::SubtitleEditText() const
{
    return subtitleTyped ? keptSubtitle : QString::fromUtf8(kProgramSubtitleText);
}

bool CRegisterPageParameters::Store()
{
    if (CPun* header = BodyHeader(document, 0)) {
        header->text2 = title;
        header->text1 = titleSectionName;
    }
    if (CPun* header = BodyHeader(document, 1)) {
        header->text2 = subtitle;
        header->number = subtitleTyped ? 1 : 0;
        // Written only while the subtitle is typed, so switching to the program's subtitle does
        // not lose the text typed earlier.
        if (subtitleTyped)
            header->text1 = keptSubtitle;
    }
    StorePeriod(document, periodStart, periodEnd);
    StoreColumns(document, columns, true, true);
    document.body.settingsTree.header.val2 = supplements ? 1 : 0;
    StoreSelection(document, selection, 3);
    ClearTitleSectionNumber(document);
    // Into the existing register template only; a failure is reported there.
    return document.SerializeFile(RegisterTemplatePath(), 0, false);
}

// ---- the register extract ---------------------------------------------------------------

CExtractParameters::CExtractParameters(CTervikDoc& doc) : document(doc)
{
    m_templatePath = RegisterTemplatePath();
    const QFileInfo templateFile(m_templatePath);
    // The template is taken only when it could also be written back; a
    // template that cannot be read is reported by the loading and is never
    // written over.
    if (!m_templatePath.isEmpty() && templateFile.isFile()
        && templateFile.permission(QFileDevice::WriteOwner) && templateFile.isWritable()) {
        m_registerTemplate = std::make_unique<CTervikDoc>();
        // m_templateRead decides both where the captions come from below and whether Store writes
        // the template at all.
        m_templateRead = m_registerTemplate->LoadFile(m_templatePath);
        if (!m_templateRead)
            m_registerTemplate.reset();
    }

    title = BodyText2(doc, 0);
    subtitle = BodyText2(doc, 1);
    if (const CPun* header = BodyHeader(doc, 1))
        subtitleTyped = header->number == 1;
    const CPun& root = doc.body.settingsTree.header;
    periodStart = PeriodBound(root.real1);
    periodEnd = PeriodBound(root.real2);
    selection = root.val1;
    // Captions come from the template when it was read, otherwise from the extract's own columns;
    // the flags are taken from the extract in either case.
    if (m_templateRead)
        LoadColumns(*m_registerTemplate, columns, true, false);
    else
        LoadColumns(doc, columns, true, false);
    LoadColumns(doc, columns, false, true);
}

// Defined here, where CTervikDoc is a complete type, as deleting the owned template document
// requires.
CExtractParameters::~CExtractParameters() = default;

QString CExtractParameters::SubtitleEditText() const
{
    // Unlike the register page, the extract has no text kept aside: its typed subtitle is text2 of
    // section 1 itself.
    return subtitleTyped ? subtitle : QString::fromUtf8(kProgramSubtitleText);
}

CExtractParameters::StoreResult CExtractParameters::Store()
{
    // The captions first: when they cannot be stored the extract stays as it
    // was, so that cancelling afterwards changes nothing.
    if (m_templateRead) {
        // Checked again because the file may have disappeared since the constructor read it.
        if (!QFileInfo(m_templatePath).isFile()) {
            ShowMessage(kTemplateMissingText, MsgButtons::Ok);
            return StoreResult::TemplateMissing;
        }
        // Only captions change in the template; its own column flags are saved back as they were
        // loaded.
        StoreColumns(*m_registerTemplate, columns, true, false);
        if (!m_registerTemplate->SaveFile(m_templatePath))
            return StoreResult::TemplateNotWritten;
    }

    if (CPun* header = BodyHeader(document, 0))
        header->text2 = title;
    if (CPun* header = BodyHeader(document, 1)) {
        header->number = subtitleTyped ? 1 : 0;
        // When the program forms the subtitle, the existing text2 is left alone.
        if (subtitleTyped)
            header->text2 = subtitle;
    }
    StorePeriod(document, periodStart, periodEnd);
    StoreColumns(document, columns, false, true);
    StoreSelection(document, selection, 3);
    ClearTitleSectionNumber(document);
    return StoreResult::Stored;
}

// ---- the control journal ----------------------------------------------------------------

CControlJournalParameters::CControlJournalParameters(CTervikDoc& doc) : document(doc)
{
    title = BodyText2(doc, 0);
    subtitle = BodyText2(doc, 1);
    currentDate = doc.creationTime.date();
    // The journal keeps its period choice in val1, the field that the other two use for the record
    // selection; four buttons make 0 to 3 storable.
    period = doc.body.settingsTree.header.val1;
}

CControlJournalParameters::StoreResult CControlJournalParameters::Store()
{
    if (CPun* header = BodyHeader(document, 0))
        header->text2 = title;
    if (CPun* header = BodyHeader(document, 1))
        header->text2 = subtitle;
    StoreSelection(document, period, 4);
    // An invalid date leaves creationTime and documentDate unchanged, and the refresh below then
    // runs for the document's earlier date.
    if (currentDate.isValid()) {
        // The document's current date keeps its time of day.
        const QTime time = document.creationTime.isValid() ? document.creationTime.time() : QTime(0, 0);
        document.creationTime = QDateTime(currentDate, time);
        // Set together with creationTime so that the two dates of the document agree.
        document.documentDate = CDaty(document.creationTime);
    }
    // The document already holds the new values at this point; RefreshFailed does not take them
    // back.
    return RefreshControlDatesFor(document.creationTime.date()) ? StoreResult::Refreshed
                                                                : StoreResult::RefreshFailed;
}
