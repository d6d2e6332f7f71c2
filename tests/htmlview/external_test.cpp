/*
 * Checks how a call made by name turns into an operation of the program, or into nothing. A name
 * becomes a number that depends on the program, the number becomes an operation, and Invoke checks
 * the JSON arguments before it runs that operation on an IExternalTarget. The first two tests pin
 * the two lookups; the next ones drive the whole path with a target that writes down what reached
 * it, so a refused call shows as an empty list. The last test takes the integer check by itself.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QStringList>

#include "htmlview/external.h"

namespace {

// Records what the dispatcher runs.
class RecordingTarget : public IExternalTarget {
public:
    // An entry is the method name with its converted arguments, parted by blanks, in the order of
    // the calls. One comparison of the list therefore proves the order, the values and that
    // nothing else ran.
    QStringList calls;
    void Bing(int x, int y, int z) override { calls << QStringLiteral("Bing %1 %2 %3").arg(x).arg(y).arg(z); }
    void CardKontr(int id, int second) override { calls << QStringLiteral("CardKontr %1 %2").arg(id).arg(second); }
    void Direc(int id) override { calls << QStringLiteral("Direc %1").arg(id); }
    void Stand(int n) override { calls << QStringLiteral("Stand %1").arg(n); }
    void Stolbzy() override { calls << QStringLiteral("Stolbzy"); }
    void RunMasterOnLoad() override { calls << QStringLiteral("RunMasterOnLoad"); }
    QString TextRefresh() override
    {
        calls << QStringLiteral("TextRefresh");
        // The methods with a result return fixed values that differ from one another, so a test
        // can tell that Invoke handed back the result of the very operation it ran.
        return QStringLiteral("Test - 0");
    }
    bool NewPageSetup() override
    {
        calls << QStringLiteral("NewPageSetup");
        return true;
    }
    void NewPrintMy() override { calls << QStringLiteral("NewPrintMy"); }
    void SetHeaderAndFooter() override { calls << QStringLiteral("SetHeaderAndFooter"); }
    QString ReopenHTML() override
    {
        calls << QStringLiteral("ReopenHTML");
        return QStringLiteral("<HTML>");
    }
    void PutZoomNumber(int n) override { calls << QStringLiteral("PutZoomNumber %1").arg(n); }
    QString GetMyHeader(int page, int total) override
    {
        calls << QStringLiteral("GetMyHeader %1 %2").arg(page).arg(total);
        return QStringLiteral("H");
    }
    QString GetMyFooter(int page, int total) override
    {
        calls << QStringLiteral("GetMyFooter %1 %2").arg(page).arg(total);
        return QStringLiteral("F");
    }
    QString GetPageParam(int n) override
    {
        calls << QStringLiteral("GetPageParam %1").arg(n);
        return QStringLiteral("8.267700in");
    }
};

} // namespace

TEST(ExternalNames, IdentifiersOfBothPrograms)
{
    // The number expected for program B stands before the one for program A. 68 is the answer for
    // a name the program does not know, such as Stand in B or DirRekv in A. A number means nothing
    // without its program: 4 is DirRekv in B but Stand in A.
    struct Case {
        const char* name;
        int b;
        int a;
    };
    const Case cases[] = {
        {"Bing", 1, 1},          {"CardKontr", 2, 2},       {"Direc", 3, 3},          {"DirRekv", 4, 68},
        {"Stand", 68, 4},        {"Stolbzy", 5, 5},         {"RunMasterOnLoad", 6, 6}, {"TextRefresh", 7, 7},
        {"Address", 8, 8},       {"NewPageSetup", 9, 9},    {"NewPrintMy", 10, 10},   {"SetHeaderAndFooter", 11, 11},
        {"CountNewPage", 12, 68}, {"ReopenHTML", 14, 12},   {"PutZoomNumber", 15, 13}, {"GetMyHeader", 16, 14},
        {"GetMyFooter", 17, 15}, {"GetPageParam", 18, 16},  {"InitPreviewData", 68, 68},
        // Names are compared exactly, letter case included.
        {"bing", 68, 68},        {"BING", 68, 68},          {"", 68, 68},             {"Bing ", 68, 68},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(CImpIDispatch::GetIDsOfNames(name, ProgramId::B), c.b) << c.name;
        EXPECT_EQ(CImpIDispatch::GetIDsOfNames(name, ProgramId::A), c.a) << c.name;
    }
}

TEST(ExternalNames, IdentifiersWithoutOperation)
{
    // Program B gives 13 to no name; DirRekv, Address and CountNewPage reach nothing.
    for (int dispid : {4, 8, 12, 13, 68})
        EXPECT_EQ(CImpIDispatch::OperationOf(dispid, ProgramId::B), ExternalOp::None) << dispid;
    // Program A: Stolbzy, RunMasterOnLoad and TextRefresh do nothing; Stand is 4.
    for (int dispid : {5, 6, 7, 8, 68})
        EXPECT_EQ(CImpIDispatch::OperationOf(dispid, ProgramId::A), ExternalOp::None) << dispid;
    EXPECT_EQ(CImpIDispatch::OperationOf(4, ProgramId::A), ExternalOp::Stand);
    // From here on the two numberings part: 14 in B and 12 in A lead to the same operation, while
    // 12 in B belongs to CountNewPage and runs nothing. The program passed to both lookups must be
    // the same one.
    EXPECT_EQ(CImpIDispatch::OperationOf(14, ProgramId::B), ExternalOp::ReopenHTML);
    EXPECT_EQ(CImpIDispatch::OperationOf(12, ProgramId::A), ExternalOp::ReopenHTML);
}

TEST(ExternalInvoke, CallsReachTheOperationWithTheirResults)
{
    RecordingTarget target;
    const CImpIDispatch b(ProgramId::B);
    // An operation without a result answers null, which is also what a refused call answers. That
    // these calls really ran is proved by the list compared at the end.
    EXPECT_TRUE(b.Invoke(target, QStringLiteral("Bing"), QJsonArray{3, 2002, 0}).isNull());
    EXPECT_EQ(b.Invoke(target, QStringLiteral("GetPageParam"), QJsonArray{1}).toString(), QStringLiteral("8.267700in"));
    EXPECT_EQ(b.Invoke(target, QStringLiteral("NewPageSetup"), QJsonArray{}).toBool(false), true);
    EXPECT_EQ(b.Invoke(target, QStringLiteral("TextRefresh"), QJsonArray{}).toString(), QStringLiteral("Test - 0"));
    EXPECT_EQ(b.Invoke(target, QStringLiteral("GetMyFooter"), QJsonArray{2, 5}).toString(), QStringLiteral("F"));
    // The second number may be left out and then reaches the target as 0, hence the entry
    // "CardKontr 17 0" below.
    EXPECT_TRUE(b.Invoke(target, QStringLiteral("CardKontr"), QJsonArray{17}).isNull());
    // The argument is accepted and dropped, so the entry is the bare name.
    EXPECT_TRUE(b.Invoke(target, QStringLiteral("Stolbzy"), QJsonArray{0}).isNull());
    EXPECT_EQ(target.calls, (QStringList{"Bing 3 2002 0", "GetPageParam 1", "NewPageSetup", "TextRefresh",
                                         "GetMyFooter 2 5", "CardKontr 17 0", "Stolbzy"}));

    // Program A: CardKontr takes two numbers, Stand reaches the view, and the
    // names that do nothing there run nothing.
    RecordingTarget a;
    const CImpIDispatch dispatchA(ProgramId::A);
    // Five calls go out and two entries come back: TextRefresh and RunMasterOnLoad have numbers in
    // A but no operation, and DirRekv has no number there.
    dispatchA.Invoke(a, QStringLiteral("CardKontr"), QJsonArray{5, 9});
    dispatchA.Invoke(a, QStringLiteral("Stand"), QJsonArray{1});
    dispatchA.Invoke(a, QStringLiteral("TextRefresh"), QJsonArray{});
    dispatchA.Invoke(a, QStringLiteral("RunMasterOnLoad"), QJsonArray{});
    dispatchA.Invoke(a, QStringLiteral("DirRekv"), QJsonArray{9});
    EXPECT_EQ(a.calls, (QStringList{"CardKontr 5 9", "Stand 1"}));
}

TEST(ExternalInvoke, ArgumentsAreCheckedNotTakenRaw)
{
    struct Case {
        const char* name;
        QJsonArray args;
        const char* why;
    };
    // The limits belong to the operation, not to the number type: 70000 is a valid int but too
    // large for Bing, and page 0 is refused because GetMyHeader counts pages from 1.
    const Case cases[] = {
        {"Bing", QJsonArray{QStringLiteral("1"), 0, 0}, "a text is no number"},
        {"Bing", QJsonArray{true, 0, 0}, "a boolean is no number"},
        {"Bing", QJsonArray{1.5, 0, 0}, "a fraction"},
        {"Bing", QJsonArray{-1, 0, 0}, "a negative index"},
        {"Bing", QJsonArray{70000, 0, 0}, "an index beyond 16 bits"},
        {"Bing", QJsonArray{1, 2}, "too few arguments"},
        {"Bing", QJsonArray{1, 2, 3, 4}, "too many arguments"},
        {"Bing", QJsonArray{1, QJsonValue(), 0}, "null"},
        {"Bing", QJsonArray{1, QJsonArray{2}, 0}, "an array"},
        {"CardKontr", QJsonArray{}, "no record id"},
        {"CardKontr", QJsonArray{3e10}, "beyond 32 bits"},
        {"Direc", QJsonArray{-5}, "a negative record id"},
        {"GetMyHeader", QJsonArray{0, 3}, "page 0"},
        {"GetMyHeader", QJsonArray{1}, "no page total"},
        {"PutZoomNumber", QJsonArray{-100}, "a negative zoom"},
        {"PutZoomNumber", QJsonArray{5000}, "a zoom beyond reason"},
        {"GetPageParam", QJsonArray{QStringLiteral("1")}, "a text"},
        {"Stolbzy", QJsonArray{QStringLiteral("x")}, "its ignored argument must still be a number"},
        {"TextRefresh", QJsonArray{1}, "an argument where none is taken"},
    };
    const CImpIDispatch b(ProgramId::B);
    for (const Case& c : cases) {
        // Target and error text are new for each case, so an entry or a message left by an earlier
        // case cannot decide a later one.
        RecordingTarget target;
        QString error;
        const QJsonValue result = b.Invoke(target, QString::fromLatin1(c.name), c.args, &error);
        EXPECT_TRUE(result.isNull()) << c.name << ": " << c.why;
        EXPECT_TRUE(target.calls.isEmpty()) << c.name << ": " << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.name << ": " << c.why;
    }
}

TEST(ExternalInvoke, UnknownNamesDoNothing)
{
    RecordingTarget target;
    const CImpIDispatch b(ProgramId::B);
    // The error text is what tells an unknown name from refused arguments, since both give null
    // and run nothing. The three numbers are passed along to show that arguments of such a name
    // raise no complaint.
    QString error;
    for (const char* name : {"bing", "InitPreviewData", "Address", "CountNewPage", "DirRekv", "alert"})
        EXPECT_TRUE(b.Invoke(target, QString::fromLatin1(name), QJsonArray{1, 2, 3}, &error).isNull()) << name;
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_TRUE(error.isEmpty()) << "a name outside the table is not an error";
}

TEST(ExternalInvoke, IntegerArgumentLimits)
{
    int out = 0;
    // JSON numbers are doubles, which hold both ends of the 32-bit range exactly, so the ends
    // themselves must pass.
    EXPECT_TRUE(ExternalIntegerArgument(QJsonValue(2147483647.0), INT_MIN, INT_MAX, out));
    EXPECT_EQ(out, 2147483647);
    EXPECT_TRUE(ExternalIntegerArgument(QJsonValue(-2147483648.0), INT_MIN, INT_MAX, out));
    EXPECT_EQ(out, INT_MIN);
    // This is one above INT_MAX. The range has to be tested while the value is still a double,
    // because converting an out-of-range double to int is undefined in C++.
    EXPECT_FALSE(ExternalIntegerArgument(QJsonValue(2147483648.0), INT_MIN, INT_MAX, out));
    EXPECT_FALSE(ExternalIntegerArgument(QJsonValue(1e300), INT_MIN, INT_MAX, out));
    // Minus zero compares equal to zero, so it meets the lower limit 0 and comes out as a plain 0.
    EXPECT_TRUE(ExternalIntegerArgument(QJsonValue(-0.0), 0, 10, out));
    EXPECT_EQ(out, 0);
}
