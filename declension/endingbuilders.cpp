// The ending builders, all made from one table (endingtable.h).
#include "declension/endingbuilders.h"

#include <algorithm>

namespace {

// The ending table is expanded here three times, into ids, data rows and the public builders, so
// each id is also the index of its row. A generated builder only hands its id to ApplyRow, which
// cuts the stem, chooses the ending and joins the two. The rows are constant, so calls share no
// changing state.
enum EndingBuilderId {
#define TERVIK_ID_ROW(name, ...) kId_##name,
#define TERVIK_ID_ANIM(name, ...) kId_##name,
    TERVIK_ENDING_BUILDERS(TERVIK_ID_ROW, TERVIK_ID_ANIM)
#undef TERVIK_ID_ROW
#undef TERVIK_ID_ANIM
    kEndingBuilderCount
};

const EndingBuilderRow kRows[kEndingBuilderCount] = {
#define TERVIK_DATA_ROW(name, cut, kind, nom, gen, dat, acc, ins, prep) \
    {#name, cut, EndingKind::kind, {nom, gen, dat, acc, ins, prep}},
#define TERVIK_DATA_ANIM(name, cut, nom, gen, dat, ins, prep) \
    {#name, cut, EndingKind::AnimAccusative, {nom, gen, dat, u"", ins, prep}},
    TERVIK_ENDING_BUILDERS(TERVIK_DATA_ROW, TERVIK_DATA_ANIM)
#undef TERVIK_DATA_ROW
#undef TERVIK_DATA_ANIM
};

QString ApplyRow(int id, const QString& word, int declCase, int animate)
{
    const EndingBuilderRow& row = kRows[id];
    if (row.kind == EndingKind::KeepNominative && declCase == 1)
        return word;
    // Clamped because a negative length would make left() return the whole word and would spoil
    // the size computed below.
    const qsizetype stemLength = qMax<qsizetype>(0, word.size() - row.cut);
    if (declCase < 1 || declCase > 6) {
        QString stem = word.left(stemLength);
        if (row.kind == EndingKind::YoInStem)
            stem.replace(QChar(u'ё'), QChar(u'е'));
        return stem;
    }
    // Without this early return the stem would stay in front: "годы" would give "годлет".
    if (row.kind == EndingKind::WordLetGenitive && declCase == 2)
        return QString::fromUtf16(row.endings[1]);
    int column = declCase - 1;
    // The accusative column of these rows is an empty placeholder, so the nominative or genitive
    // column is read instead.
    if (row.kind == EndingKind::AnimAccusative && declCase == 4)
        column = animate != 0 ? 1 : 0;
    const QStringView ending(row.endings[column]);
    // With YoBeforeEnding, "чертёж" keeps its "ё" in case 1, where the ending is empty, but gives
    // "чертежа" in case 2.
    const bool yoToYe = row.kind == EndingKind::YoInStem
        || (row.kind == EndingKind::YoBeforeEnding && !ending.isEmpty());
    // Most forms are the stem and an ending: one allocation for the result instead
    // of one for the stem, one for the ending and one for the sum. A form that is the
    // word itself shares the word's text.
    if (ending.isEmpty() && stemLength == word.size() && !yoToYe)
        return word;
    // The two copies must fill every position, since the buffer starts uninitialized: "отец" with
    // cut 2 and "цом" gives 2 + 3 letters, "отцом".
    QString result(stemLength + ending.size(), Qt::Uninitialized);
    QChar* const out = result.data();
    std::copy_n(word.constData(), stemLength, out);
    std::copy_n(ending.data(), ending.size(), out + stemLength);
    if (yoToYe)
        std::replace(out, out + stemLength, QChar(u'ё'), QChar(u'е'));
    return result;
}

} // namespace

#define TERVIK_DEFINE_ROW(name, ...) \
    QString name(const QString& word, int declCase) { return ApplyRow(kId_##name, word, declCase, 0); }
#define TERVIK_DEFINE_ANIM(name, ...) \
    QString name(const QString& word, int declCase, int animate) \
    { \
        return ApplyRow(kId_##name, word, declCase, animate); \
    }
TERVIK_ENDING_BUILDERS(TERVIK_DEFINE_ROW, TERVIK_DEFINE_ANIM)
#undef TERVIK_DEFINE_ROW
#undef TERVIK_DEFINE_ANIM

const EndingBuilderRow* EndingBuilderRows(int* count)
{
    if (count)
        *count = kEndingBuilderCount;
    return kRows;
}
