/*
 * Edits a copy of a document's field definitions and writes it back together with the register
 * values that belong to the moved fields. The constructor clones the definitions and numbers them
 * by position; edits then touch only the clones, and Move keeps both lists in step. Store turns
 * the difference between current and opening positions into column assignments, runs them in a
 * transaction, swaps the clones into the document and saves it. The transaction is committed only
 * after the save, so either failure can still be undone.
 */
#include "programb/binderfields.h"

#include <QFileInfo>
#include <QStringList>
#include <utility>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "programb/bindernames.h"
#include "document/tervikdoc.h"

namespace progb {

namespace {

// The file the document is written to.
QString BinderFieldsDocumentPath(const CTervikDoc& document)
{
    return document.GetPathName().isEmpty() ? document.filePath : document.GetPathName();
}

// The free column of a definition (2 → "f1" … 29 → "f28").
QString BinderFieldColumn(int definition) { return QStringLiteral("f%1").arg(definition - 1); }

// The assignments (new column, old column) that carry the values along with
// the moved definitions.
std::vector<std::pair<QString, QString>> BinderFieldColumnMoves(const CBinderFieldsModel& model)
{
    // Moving definition 2 to after 4 gives the origins 0, 1, 3, 4, 2, so the pairs are f1 from f2,
    // f2 from f3 and f3 from f1. Such cycles must go into one UPDATE, where standard SQL reads the
    // old row on every right-hand side; separate statements would overwrite values still needed.
    std::vector<std::pair<QString, QString>> moves;
    for (int k = 2; k < model.Count(); ++k) {
        const int origin = model.OriginalIndex(k);
        if (origin != k && origin >= 2)
            moves.emplace_back(BinderFieldColumn(k), BinderFieldColumn(origin));
    }
    return moves;
}

// The first question page's definitions: the first `count` paragraphs are
// taken out and handed back, the given ones put in their place.
std::vector<std::unique_ptr<CPar>> SwapBinderFieldDefinitions(CRaz& page,
                                                              std::vector<std::unique_ptr<CPar>> definitions)
{
    // Taking at 0 each time works because the rest shift down. The page must hold at least as many
    // paragraphs as are passed in; those beyond them stay behind the new ones. Calling again with
    // the returned list undoes the swap.
    std::vector<std::unique_ptr<CPar>> taken;
    for (size_t k = 0; k < definitions.size(); ++k)
        taken.push_back(page.paragraphs.TakeAt(0));
    for (size_t k = 0; k < definitions.size(); ++k)
        page.paragraphs.InsertAt(int(k), std::move(definitions[k]));
    return taken;
}

void ReportBinderValuesNotMoved(const QString& binder, const QString& why)
{
    QString text = QStringLiteral("Не удалось перенести значения полей в подшивке «%1».").arg(binder);
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    ShowMessage(text, MsgButtons::Ok, MsgIcon::Warning);
}

} // namespace

QString TreeLabelAfterEdit(const QString& typed)
{
    QString bare = typed;
    bare.remove(QLatin1Char(' '));
    if (bare == QStringLiteral("-") || bare == QStringLiteral("\u2022"))
        return QStringLiteral(" \u2022 ");
    return typed;
}

QString BinderFieldTreeText(const QString& name)
{
    QString text = name;
    text.replace(QStringLiteral("{/}"), QStringLiteral(" "));
    text.replace(QStringLiteral("{\\}"), QStringLiteral(" "));
    text.replace(QStringLiteral("{}"), QStringLiteral(" "));
    // One pass only halves a run, hence the loop: "A{/} {}B" has three blanks after the markers
    // are replaced, then two, then one.
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

CBinderFieldsModel::CBinderFieldsModel(const CTervikDoc& document)
    : m_binderLink(LinkedBinder(document.body))
{
    // Without a first page the model stays empty and Count is 0.
    if (const CRaz* page = document.body.dialogTree.GetRaz(0)) {
        const int count = qMin(page->paragraphs.GetSize(), kBinderFieldCount);
        for (int k = 0; k < count; ++k) {
            auto copy = std::make_unique<CPar>();
            CopyPar(*copy, page->paragraphs[k]);
            m_definitions.push_back(std::move(copy));
            m_origins.push_back(k);
        }
    }
}

// Defaulted here rather than in the header, where CPar is only declared: unique_ptr needs the
// complete type to delete it.
CBinderFieldsModel::~CBinderFieldsModel() = default;

// An index outside the list, a negative one included, makes at() throw std::out_of_range.
const CPun& CBinderFieldsModel::Definition(int index) const { return m_definitions.at(size_t(index))->header; }

bool CBinderFieldsModel::InUse(int index) const { return Definition(index).flag != 0; }

void CBinderFieldsModel::SetInUse(int index, bool inUse) { m_definitions.at(size_t(index))->header.flag = inUse ? 1 : 0; }

bool CBinderFieldsModel::Rename(int index, const QString& name)
{
    if (name.isEmpty())
        return false;
    m_definitions.at(size_t(index))->header.text1 = name;
    return true;
}

void CBinderFieldsModel::SetProperties(int index, const QString& name, const QString& defaultValue, int type)
{
    CPun& header = m_definitions.at(size_t(index))->header;
    header.text1 = name;
    header.text2 = defaultValue;
    header.kind = uint16_t(type);
}

int CBinderFieldsModel::Move(int source, int target)
{
    if (!CanDrop(source, target) || source >= Count() || target >= Count())
        return -1;
    // The index is meant for the list after the erase. Moving 2 onto 5 gives 5, since the target
    // slips to 4; moving 5 onto 2 gives 3.
    const int moved = MovedIndex(source, target);
    std::unique_ptr<CPar> field = std::move(m_definitions[size_t(source)]);
    const int origin = m_origins[size_t(source)];
    m_definitions.erase(m_definitions.begin() + source);
    m_origins.erase(m_origins.begin() + source);
    m_definitions.insert(m_definitions.begin() + moved, std::move(field));
    m_origins.insert(m_origins.begin() + moved, origin);
    return moved;
}

bool CBinderFieldsModel::IsReordered() const
{
    // Compares positions, not a history of moves, so a field moved away and back counts as not
    // reordered.
    for (int k = 0; k < Count(); ++k) {
        if (m_origins[size_t(k)] != k)
            return true;
    }
    return false;
}

QString CBinderFieldsModel::BinderOfDocument(const CTervikDoc& document)
{
    const QString path = BinderFieldsDocumentPath(document);
    if (path.isEmpty())
        return QString();
    QString name = QFileInfo(path).fileName();
    if (!name.endsWith(QStringLiteral(".adf"), Qt::CaseInsensitive))
        return QString();
    name.chop(4);
    const QString binderPath = BinderTemplatePath(name);
    if (binderPath.isEmpty())
        return QString();
    // A copy of the template in another folder has the same name but another canonical path, so it
    // does not count. The path is empty for a file that does not exist, and two empty ones must
    // not pass as equal.
    const QString own = QFileInfo(path).canonicalFilePath();
    if (own.isEmpty() || own != QFileInfo(binderPath).canonicalFilePath())
        return QString();
    return name;
}

// The origins are not renumbered here, so a model serves for one successful Store: after a
// reorder, a second one would move the values again.
bool CBinderFieldsModel::Store(CTervikDoc& document) const
{
    const QString path = BinderFieldsDocumentPath(document);
    // The file is written over, never made anew.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ReportWriteFailure(path);
        return false;
    }

    // The values of moved fields follow them, in a transaction that stays
    // open until the file holds the new order.
    CDaoDatabase database;
    const std::vector<std::pair<QString, QString>> moves = BinderFieldColumnMoves(*this);
    // Without moves or a matching binder the database stays closed and only the document is saved.
    const QString binder = moves.empty() ? QString() : BinderOfDocument(document);
    const QString dbPath = g_dataFolders.GetRegisterDbPath();
    if (!binder.isEmpty() && CDataFolders::FileExists(dbPath)) {
        if (!database.Open(dbPath)) {
            ReportBinderValuesNotMoved(binder, database.LastError());
            return false;
        }
        const QString table = database.QuotedTable(binder);
        if (table.isEmpty()) {
            database.Close(); // no table: no values to move
        } else {
            QStringList assignments;
            for (const auto& [to, from] : moves)
                assignments << CDaoDatabase::QuoteIdentifier(to) + QStringLiteral(" = ")
                                   + CDaoDatabase::QuoteIdentifier(from);
            if (!database.BeginImmediate()
                || !database.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                     + assignments.join(QStringLiteral(", ")))) {
                // Fetched before the rollback, so that the rollback cannot replace the message.
                const QString why = database.LastError();
                database.Rollback();
                ReportBinderValuesNotMoved(binder, why);
                return false;
            }
        }
    }

    CRaz* page = document.body.dialogTree.GetRaz(0);
    std::vector<std::unique_ptr<CPar>> previous;
    if (page) {
        std::vector<std::unique_ptr<CPar>> edited;
        for (const std::unique_ptr<CPar>& definition : m_definitions) {
            auto copy = std::make_unique<CPar>();
            CopyPar(*copy, *definition);
            // BuildBinderTable writes a heading only for flag 1 but a cell for any nonzero flag;
            // with 0 and 1 alone, headings and cells match.
            copy->header.flag = copy->header.flag != 0 ? 1 : 0;
            edited.push_back(std::move(copy));
        }
        previous = SwapBinderFieldDefinitions(*page, std::move(edited));
    }
    // Moves the old definitions back out of previous, so it can run only once.
    auto restore = [&] {
        if (page)
            SwapBinderFieldDefinitions(*page, std::move(previous));
    };

    if (!document.SaveFile(path)) { // reported there
        database.Rollback();
        restore();
        return false;
    }
    // No transaction is open when there were no values to move; the saved file is then the whole
    // result.
    if (database.InTransaction() && !database.Commit()) {
        const QString why = database.LastError();
        database.Rollback();
        restore();
        document.SaveFile(path); // the file back to the order the table keeps
        ReportBinderValuesNotMoved(binder, why);
        return false;
    }
    return true;
}

} // namespace progb
