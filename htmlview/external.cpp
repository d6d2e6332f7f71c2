#include "htmlview/external.h"

#include <climits>
#include <cmath>

namespace {

struct NameRow {
    const char* name;
    int dispidB; // 68: no match in program B
    int dispidA; // 68: no match in program A
};

// The names of both programs with their identifiers. Program B gives 13 to no
// name and knows "InitPreviewData" without ever matching it.
const NameRow kNames[] = {
    {"Bing", 1, 1},
    {"CardKontr", 2, 2},
    {"Direc", 3, 3},
    {"DirRekv", 4, kExternalDispidUnknown},
    {"Stand", kExternalDispidUnknown, 4},
    {"Stolbzy", 5, 5},
    {"RunMasterOnLoad", 6, 6},
    {"TextRefresh", 7, 7},
    {"Address", 8, 8},
    {"NewPageSetup", 9, 9},
    {"NewPrintMy", 10, 10},
    {"SetHeaderAndFooter", 11, 11},
    {"CountNewPage", 12, kExternalDispidUnknown},
    {"ReopenHTML", 14, 12},
    {"PutZoomNumber", 15, 13},
    {"GetMyHeader", 16, 14},
    {"GetMyFooter", 17, 15},
    {"GetPageParam", 18, 16},
};

// Limits of the arguments the operations accept. Bing's x and y are small
// indices (a part index plus its offset at most), CardKontr and Direc take
// record keys, the print zoom is a percentage, pages are counted from 1.
constexpr int kIndexMax = 65535;
constexpr int kPageMax = 100000;
constexpr int kExternalZoomMin = 10;
constexpr int kExternalZoomMax = 1000;

struct ArgRange {
    int low;
    int high;
};

bool TakeArguments(const QJsonArray& args, int minCount, std::initializer_list<ArgRange> ranges, int* out,
                   QString* error)
{
    const int maxCount = int(ranges.size());
    if (args.size() < minCount || args.size() > maxCount) {
        if (error)
            *error = QStringLiteral("wrong number of arguments: %1").arg(args.size());
        return false;
    }
    int i = 0;
    for (const ArgRange& range : ranges) {
        out[i] = 0;
        if (i < args.size() && !ExternalIntegerArgument(args.at(i), range.low, range.high, out[i])) {
            if (error)
                *error = QStringLiteral("argument %1 is not a whole number from %2 to %3")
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

bool ExternalIntegerArgument(const QJsonValue& value, int low, int high, int& out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d)
        return false;
    if (d < double(low) || d > double(high))
        return false;
    out = int(d);
    return true;
}

int CImpIDispatch::GetIDsOfNames(const QString& name, ProgramId program)
{
    for (const NameRow& row : kNames) {
        if (name == QLatin1String(row.name))
            return program == ProgramId::B ? row.dispidB : row.dispidA;
    }
    return kExternalDispidUnknown;
}

ExternalOp CImpIDispatch::OperationOf(int dispid, ProgramId program)
{
    if (program == ProgramId::B) {
        switch (dispid) {
        case 1: return ExternalOp::Bing;
        case 2: return ExternalOp::CardKontr;
        case 3: return ExternalOp::Direc;
        case 5: return ExternalOp::Stolbzy;
        case 6: return ExternalOp::RunMasterOnLoad;
        case 7: return ExternalOp::TextRefresh;
        case 9: return ExternalOp::NewPageSetup;
        case 10: return ExternalOp::NewPrintMy;
        case 11: return ExternalOp::SetHeaderAndFooter;
        case 14: return ExternalOp::ReopenHTML;
        case 15: return ExternalOp::PutZoomNumber;
        case 16: return ExternalOp::GetMyHeader;
        case 17: return ExternalOp::GetMyFooter;
        case 18: return ExternalOp::GetPageParam;
        default: return ExternalOp::None;
        }
    }
    // Program A: Stolbzy, RunMasterOnLoad and TextRefresh (5, 6, 7) do nothing.
    switch (dispid) {
    case 1: return ExternalOp::Bing;
    case 2: return ExternalOp::CardKontr;
    case 3: return ExternalOp::Direc;
    case 4: return ExternalOp::Stand;
    case 9: return ExternalOp::NewPageSetup;
    case 10: return ExternalOp::NewPrintMy;
    case 11: return ExternalOp::SetHeaderAndFooter;
    case 12: return ExternalOp::ReopenHTML;
    case 13: return ExternalOp::PutZoomNumber;
    case 14: return ExternalOp::GetMyHeader;
    case 15: return ExternalOp::GetMyFooter;
    case 16: return ExternalOp::GetPageParam;
    default: return ExternalOp::None;
    }
}

QJsonValue CImpIDispatch::Invoke(IExternalTarget& target, const QString& name, const QJsonArray& args,
                                 QString* error) const
{
    const ExternalOp op = OperationOf(GetIDsOfNames(name, m_program), m_program);
    int a[3] = {0, 0, 0};
    switch (op) {
    case ExternalOp::None:
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::Bing:
        if (!TakeArguments(args, 3, {{0, kIndexMax}, {0, kIndexMax}, {INT_MIN, INT_MAX}}, a, error))
            return QJsonValue(QJsonValue::Null);
        target.Bing(a[0], a[1], a[2]);
        return QJsonValue(QJsonValue::Null);
    case ExternalOp::CardKontr:
        if (m_program == ProgramId::A) {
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
    return QJsonValue(QJsonValue::Null);
}
