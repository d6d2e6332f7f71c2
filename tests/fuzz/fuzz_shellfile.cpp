// The tree files on any bytes: the clause collection ("clauses.lst"), the
// fragment lists (".lst") and the record layouts (".dsc"), which are all one
// stored tree. A tree that reads is stored again and reads back to the same
// bytes, also through the tool's JSON form; the clause collection and the
// fragment lists open the same bytes as a file, never take a damaged file for
// a loaded one, and a list they loaded takes a new element without losing one.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/testenv.h"
#include "editor/clausecollection.h"
#include "editor/listmanager.h"
#include "fuzz/fuzzenv.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/shelljson.h"
#include "platform/archive.h"

namespace {

QString g_folder;

QByteArray Store(CShell& shell)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    shell.Serialize(ar);
    ar.Close();
    return bytes;
}

void CheckRoundTrip(CShell& shell)
{
    const QByteArray stored = Store(shell);
    CShell again;
    CArchive ar(stored);
    again.Serialize(ar);
    if (Store(again) != stored)
        fuzzenv::Fail("a stored tree reads back to other bytes");

    QByteArray streamed;
    WriteShellJson(shell, [&](const QByteArray& piece) { streamed += piece; });
    const QJsonObject json = ShellToJson(shell);
    if (streamed != QJsonDocument(json).toJson(QJsonDocument::Indented))
        fuzzenv::Fail("the streamed JSON of a tree differs from its JSON values");
    // Compared as JSON: the JSON form writes every NaN as "NaN", so a stored
    // NaN's payload bits do not come back (the tool's dump and build promise
    // the same tree, not the same NaN bits).
    CShell fromJson;
    if (!ShellFromJson(json, fromJson))
        fuzzenv::Fail("the JSON of a tree does not build");
    if (ShellToJson(fromJson) != json)
        fuzzenv::Fail("the JSON of a tree builds another tree");
}

void CheckClauses(const QByteArray& input, bool readable)
{
    const QString path = g_folder + QStringLiteral("clauses.lst");
    if (!testenv::WriteFileBytes(path, input))
        fuzzenv::Fail("cannot write the clause file");
    CClauseCollection clauses;
    const CClauseCollection::LoadState state = clauses.Load(path);
    if (state == CClauseCollection::LoadState::Loaded && !readable)
        fuzzenv::Fail("a damaged clause file was loaded");
    for (int g = 0; g < clauses.GroupCount(); ++g) {
        clauses.IsOpen(g);
        for (int c = -1; c < clauses.ClauseCount(g); ++c) {
            const ClauseNode node{g, c};
            clauses.Name(node);
            clauses.Text(node);
            const std::optional<ClauseNode> back = clauses.NodeOfCode(clauses.ItemCode(node));
            if (!back || !(*back == node))
                fuzzenv::Fail("a clause's item code does not lead back to it");
        }
    }
}

void CheckList(const QByteArray& input, bool readable)
{
    const QString path = g_folder + QStringLiteral("список.lst");
    if (!testenv::WriteFileBytes(path, input))
        fuzzenv::Fail("cannot write the list file");
    CListManagerModel lists;
    lists.FillLists();
    lists.ChooseList(QStringLiteral("список"));
    if (!lists.CanChangeElements())
        return;
    if (!readable && !input.isEmpty())
        fuzzenv::Fail("a damaged list file was loaded");
    const QStringList before = lists.Elements();
    lists.ShownElements();
    const QString added = QStringLiteral("новый элемент ") + QString::number(before.size());
    if (before.contains(added) || !lists.AddElement(added))
        return;
    CListManagerModel reread;
    reread.FillLists();
    reread.ChooseList(QStringLiteral("список"));
    if (reread.Elements() != before + QStringList{added})
        fuzzenv::Fail("a list that took an element lost or changed another");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    g_folder = testenv::MakeTempFolder(QStringLiteral("lists"));
    g_dataFolders.fragmentsFolder = g_folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzenv::Bytes(data, size);
    CShell shell;
    bool readable = true;
    try {
        CArchive ar(input);
        shell.Serialize(ar);
    } catch (const CArchiveException&) {
        readable = false;
    }
    if (readable)
        CheckRoundTrip(shell);
    CheckClauses(input, readable);
    CheckList(input, readable);
    return 0;
}
