/*
 * Answers the calls that page scripts make on window.external, with two table lookups and one
 * checked call. Invoke turns the name into an identifier through kNames and the identifier into an
 * operation through kOperations, each time for the resource set of the program's profile.
 * TakeArguments then fills a small array of whole numbers, which the switch passes to the target.
 * An identifier in kNames is the position of its operation in the kOperations row of the same set,
 * so the two tables must change together. Nothing is remembered between calls; a CImpIDispatch
 * holds only its program.
 */
#include "htmlview/external.h"
#include "platform/programprofile.h"

#include <climits>
#include <cmath>
#include <iterator>

namespace {

struct NameRow {
    const char* name;
    int dispid[2]; // by the profile's resource set; 68: no match
};

// The names of both resource sets with their identifiers. The second gives 13
// to no name and knows "InitPreviewData" without ever matching it.
const NameRow kNames[] = {
    {"Bing", {1, 1}},
    {"CardKontr", {2, 2}},
    {"Direc", {3, 3}},
    {"DirRekv", {kExternalDispidUnknown, 4}},
    {"Stand", {4, kExternalDispidUnknown}},
    {"Stolbzy", {5, 5}},
    {"RunMasterOnLoad", {6, 6}},
    {"TextRefresh", {7, 7}},
    {"Address", {8, 8}},
    {"NewPageSetup", {9, 9}},
    {"NewPrintMy", {10, 10}},
    {"SetHeaderAndFooter", {11, 11}},
    {"CountNewPage", {kExternalDispidUnknown, 12}},
    {"ReopenHTML", {12, 14}},
    {"PutZoomNumber", {13, 15}},
    {"GetMyHeader", {14, 16}},
    {"GetMyFooter", {15, 17}},
    {"GetPageParam", {16, 18}},
};

// The operation behind each identifier 0 to 18, by resource set. In the first
// Stolbzy, RunMasterOnLoad and TextRefresh (5, 6, 7) do nothing.
using Op = ExternalOp;
// The position in a row is the identifier, so an entry put in or taken out shifts every operation
// after it. ReopenHTML, for example, is 12 in the first set and 14 in the second, where 12 is
// CountNewPage and runs nothing. The first set ends at 16, and its places 17 and 18 are filled
// with None to give both rows the same length.
const ExternalOp kOperations[2][19] = {
    {Op::None, Op::Bing, Op::CardKontr, Op::Direc, Op::Stand, Op::None, Op::None, Op::None, Op::None,
     Op::NewPageSetup, Op::NewPrintMy, Op::SetHeaderAndFooter, Op::ReopenHTML, Op::PutZoomNumber,
     Op::GetMyHeader, Op::GetMyFooter, Op::GetPageParam, Op::None, Op::None},
    {Op::None, Op::Bing, Op::CardKontr, Op::Direc, Op::None, Op::Stolbzy, Op::RunMasterOnLoad, Op::TextRefresh,
     Op::None, Op::NewPageSetup, Op::NewPrintMy, Op::SetHeaderAndFooter, Op::None, Op::None, Op::ReopenHTML,
     Op::PutZoomNumber, Op::GetMyHeader, Op::GetMyFooter, Op::GetPageParam},
};

// CardKontr's numbers: two (the record and a second number) in the first set,
// one record id in the second.
const int kCardKontrArguments[2] = {2, 1};

// Limits of the arguments the operations accept. Bing's x and y are small
// indices (a part index plus its offset at most), CardKontr and Direc take
// record keys, the print zoom is a percentage, pages are counted from 1.
constexpr int kIndexMax = 65535;
constexpr int kPageMax = 100000;
constexpr int kExternalZoomMin = 10;
constexpr int kExternalZoomMax = 1000;

// Both ends belong to the range. INT_MIN to INT_MAX therefore asks only for a whole number that
// fits an int.
struct ArgRange {
    int low;
    int high;
};

// Checks the count first, then each argument against the range at its position, and writes the
// numbers to out. The length of ranges is the largest count allowed, and out must have room for
// that many. Arguments between minCount and that length are optional: a missing one is set to 0
// without a range check. After a failure out may be partly written, so callers return without
// using it.
bool TakeArguments(const QJsonArray& args, int minCount, std::initializer_list<ArgRange> ranges, int* out,
                   QString* error)
{
    // An empty list of ranges gives 0 here, so an operation without parameters refuses a call that
    // passes any.
    const int maxCount = int(ranges.size());
    if (args.size() < minCount || args.size() > maxCount) {
        if (error)
            *error = QStringLiteral("неверное число аргументов: %1").arg(args.size());
        return false;
    }
    int i = 0;
    for (const ArgRange& range : ranges) {
        // Set before the test, so an optional argument that was left out reads as 0 whatever the
        // array held.
        out[i] = 0;
        if (i < args.size() && !ExternalIntegerArgument(args.at(i), range.low, range.high, out[i])) {
            if (error)
                *error = QStringLiteral("аргумент %1 — не целое число от %2 до %3")
                             .arg(i + 1)
                             .arg(range.low)
                             .arg(range.high);
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace

// Accepts 3.0 as 3 and refuses 2.5, and writes out only on success, so the caller's value survives
// a refusal.
bool ExternalIntegerArgument(const QJsonValue& value, int low, int high, int& out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d)
        return false;
    // Must come before the conversion: turning a double outside the range of int into an int is
    // undefined in C++.
    if (d < double(low) || d > double(high))
        return false;
    out = int(d);
    return true;
}

// A name can miss in two ways with the same result: it has no row, or its row holds 68 in this
// set's column, as "Stand" does in the second set.
int CImpIDispatch::GetIDsOfNames(const QString& name, ProgramId program)
{
    for (const NameRow& row : kNames) {
        if (name == QLatin1String(row.name))
            return row.dispid[ProfileOf(program).resourceSet];
    }
    return kExternalDispidUnknown;
}

ExternalOp CImpIDispatch::OperationOf(int dispid, ProgramId program)
{
    // resourceSet is used directly as an index here and in the other tables, so it has to be 0 or
    // 1.
    const auto& operations = kOperations[ProfileOf(program).resourceSet];
    // This is where 68 becomes None: a row has 19 places, 0 to 18.
    if (dispid < 0 || dispid >= int(std::size(operations)))
        return ExternalOp::None;
    return operations[dispid];
}

QJsonValue CImpIDispatch::Invoke(IExternalTarget& target, const QString& name, const QJsonArray& args,
                                 QString* error) const
{
    // Both lookups must use the same program, since an identifier has a meaning only within its
    // own set.
    const ExternalOp op = OperationOf(GetIDsOfNames(name, m_program), m_program);
    // Three places are enough for the longest list, Bing's. The zeros matter too: CardKontr with
    // one argument fills only a[0] and passes a[1] on as it stands here.
    int a[3] = {0, 0, 0};
    switch (op) {
    // Arguments are not looked at here, so a call to an unknown name gives null and leaves *error
    // untouched, whatever it passes.
    case ExternalOp::None:
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::Bing:
        if (!TakeArguments(args, 3, {{0, kIndexMax}, {0, kIndexMax}, {INT_MIN, INT_MAX}}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.Bing(a[0], a[1], a[2]);
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::CardKontr:
        // The same operation takes a different number of arguments in each set, so the count is
        // chosen from the program's profile and not from what the script sent.
        if (kCardKontrArguments[ProfileOf(m_program).resourceSet] == 2) {
            if (!TakeArguments(args, 2, {{0, INT_MAX}, {0, INT_MAX}}, a, error))
                return QJsonValue(QJsonValue::Null);
        } else if (!TakeArguments(args, 1, {{0, INT_MAX}}, a, error)) {
            return QJsonValue(QJsonValue::Null);
        }
        target.CardKontr(a[0], a[1]);
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::Direc:
        if (!TakeArguments(args, 1, {{0, INT_MAX}}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.Direc(a[0]);
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::Stand:
        if (!TakeArguments(args, 1, {{INT_MIN, INT_MAX}}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.Stand(a[0]);
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::Stolbzy:
        // Its one argument is ignored, but it must still be a number.
        if (!TakeArguments(args, 0, {{INT_MIN, INT_MAX}}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.Stolbzy();
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::RunMasterOnLoad:
        if (!TakeArguments(args, 0, {}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.RunMasterOnLoad();
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::TextRefresh:
        if (!TakeArguments(args, 0, {}, a, error))
            return QJsonValue(QJsonValue::Null);
        return QJsonValue(target.TextRefresh());
    case ExternalOp::NewPageSetup:
        if (!TakeArguments(args, 0, {}, a, error))
            return QJsonValue(QJsonValue::Null);
        return QJsonValue(target.NewPageSetup());
    case ExternalOp::NewPrintMy:
        if (!TakeArguments(args, 0, {}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.NewPrintMy();
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::SetHeaderAndFooter:
        if (!TakeArguments(args, 0, {}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.SetHeaderAndFooter();
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::ReopenHTML:
        if (!TakeArguments(args, 0, {}, a, error))
            return QJsonValue(QJsonValue::Null);
        return QJsonValue(target.ReopenHTML());
    case ExternalOp::PutZoomNumber:
        if (!TakeArguments(args, 1, {{kExternalZoomMin, kExternalZoomMax}}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.PutZoomNumber(a[0]);
        return QJsonValue(QJsonValue::Null);
    // Both take the same two arguments under the same limits, so they share the check and part
    // only at the call.
    case ExternalOp::GetMyHeader:
    case ExternalOp::GetMyFooter:
        if (!TakeArguments(args, 2, {{1, kPageMax}, {1, kPageMax}}, a, error))
            return QJsonValue(QJsonValue::Null);
        return QJsonValue(op == ExternalOp::GetMyHeader ? target.GetMyHeader(a[0], a[1])
                                                        : target.GetMyFooter(a[0], a[1]));
    case ExternalOp::GetPageParam:
        if (!TakeArguments(args, 1, {{INT_MIN, INT_MAX}}, a, error))
            return QJsonValue(QJsonValue::Null);
        return QJsonValue(target.GetPageParam(a[0]));
    }
    // Every value of ExternalOp has its case above. Leaving out a default label lets the compiler
    // warn when a new operation has none.
    return QJsonValue(QJsonValue::Null);
}
