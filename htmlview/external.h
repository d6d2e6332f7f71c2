#pragma once
// The window.external object of composed pages: the names that page scripts
// call, the identifier each name has in each program, and the dispatcher that
// checks a call's arguments and runs the matching operation of the view.
//
// The object has no type information: a name is looked up in the program's
// table (exactly, letter case included) and every name that is not there gets
// the identifier 68, whose calls do nothing. The view's channel object hands
// every call from a page to CImpIDispatch::Invoke as the name and the list of
// script arguments; the result goes back to the script (a text, a boolean, or
// nothing).
//
// Arguments: script values are never taken as raw machine integers. Every
// argument must be a whole number inside the range its operation accepts, and
// the number of arguments must fit; a call that fails the check runs nothing
// and answers nothing (the script is told nothing, as with any other call).
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include "platform/program.h"

// The identifier of every name that the table does not hold.
constexpr int kExternalDispidUnknown = 68;

// The operations that window.external reaches.
enum class ExternalOp {
    None,
    Bing,
    CardKontr,
    Direc,
    Stand,
    Stolbzy,
    RunMasterOnLoad,
    TextRefresh,
    NewPageSetup,
    NewPrintMy,
    SetHeaderAndFooter,
    ReopenHTML,
    PutZoomNumber,
    GetMyHeader,
    GetMyFooter,
    GetPageParam,
};

// What the dispatcher calls: the view that shows the calling page.
class IExternalTarget {
public:
    virtual ~IExternalTarget() = default;
    virtual void Bing(int x, int y, int z) = 0;
    // Program B passes one record id; program A two numbers (second 0 in B).
    virtual void CardKontr(int id, int second) = 0;
    virtual void Direc(int id) = 0;
    virtual void Stand(int n) = 0;
    virtual void Stolbzy() = 0;
    virtual void RunMasterOnLoad() = 0;
    virtual QString TextRefresh() = 0;
    virtual bool NewPageSetup() = 0;
    virtual void NewPrintMy() = 0;
    virtual void SetHeaderAndFooter() = 0;
    virtual QString ReopenHTML() = 0;
    virtual void PutZoomNumber(int n) = 0;
    virtual QString GetMyHeader(int page, int total) = 0;
    virtual QString GetMyFooter(int page, int total) = 0;
    virtual QString GetPageParam(int n) = 0;
};

class CImpIDispatch {
public:
    explicit CImpIDispatch(ProgramId program) : m_program(program) {}

    // The identifier of a name in the program's table; 68 when it is not there.
    static int GetIDsOfNames(const QString& name, ProgramId program);
    // The operation behind an identifier in the program (None: nothing runs).
    static ExternalOp OperationOf(int dispid, ProgramId program);

    // Runs one call from a page. The result is a text (TextRefresh, ReopenHTML,
    // GetMyHeader, GetMyFooter, GetPageParam), a boolean (NewPageSetup) or null.
    // A call whose arguments fail the check runs nothing and gives null; *error
    // then says why (for the log).
    QJsonValue Invoke(IExternalTarget& target, const QString& name, const QJsonArray& args,
                      QString* error = nullptr) const;

private:
    ProgramId m_program;
};

// One script argument as a whole number in [low, high]; false for anything
// else (text, boolean, null, fractions, numbers out of range).
bool ExternalIntegerArgument(const QJsonValue& value, int low, int high, int& out);
