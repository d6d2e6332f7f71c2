#pragma once
// A document with question pages, variables and calculated variables built in
// code, the composition the fields run in, and the expander over both.
#include <QString>
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <ostream>

#include "common/printqstring.h"
#include "fields/parser.h"
#include "model/shell.h"
#include "document/tervikdoc.h"

namespace fieldtest {

struct Option {
    QString text;
    bool selected = false;
    bool hidden = false;
};

// Register and binder answers given by functions (an unset one answers as the
// empty register), installed for the life of the object.
class ScriptedRegister : public IRegisterServices {
public:
    using Answer = std::function<QString(const CTervikDoc&)>;
    Answer registerTable, controlList, recordCount, periodRussian, periodEnglish, binderTable;

    ScriptedRegister() : m_previous(CTervikDoc::SetRegisterServices(this)) {}
    ~ScriptedRegister() override { CTervikDoc::SetRegisterServices(m_previous); }
    ScriptedRegister(const ScriptedRegister&) = delete;
    ScriptedRegister& operator=(const ScriptedRegister&) = delete;

    QString BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery*) override { return Ask(registerTable, doc); }
    QString BuildControlList(const CTervikDoc& doc) override { return Ask(controlList, doc); }
    QString CountRecordsInPeriod(const CTervikDoc& doc) override { return Ask(recordCount, doc); }
    QString FormatPeriodRussian(const CTervikDoc& doc) override { return Ask(periodRussian, doc); }
    QString FormatPeriodEnglish(const CTervikDoc& doc) override { return Ask(periodEnglish, doc); }
    QString BuildBinderTable(const CTervikDoc& doc) override { return Ask(binderTable, doc); }

private:
    static QString Ask(const Answer& answer, const CTervikDoc& doc) { return answer ? answer(doc) : QString(); }
    IRegisterServices* m_previous;
};

class FieldsTest : public ::testing::Test {
protected:
    // A new question page of the dialog tree (or of the given shell).
    CRaz& AddPage(CShell* shell = nullptr)
    {
        CShell& tree = shell != nullptr ? *shell : doc.body.dialogTree;
        return *tree.sections.Add();
    }

    // A text variable on the last page of the dialog tree (a page is added when
    // there is none) or of the given shell.
    CPar& AddVariable(const QString& name, const QString& value, CShell* shell = nullptr)
    {
        CShell& tree = shell != nullptr ? *shell : doc.body.dialogTree;
        CRaz* page = tree.sections.IsEmpty() ? tree.sections.Add() : tree.GetRaz(tree.GetCount() - 1);
        CPar& variable = *page->paragraphs.Add();
        variable.header.text1 = name;
        variable.header.text2 = value;
        return variable;
    }

    // A check box (6) or switch (7) with its options.
    CPar& AddChoice(const QString& name, const QString& value, int type, std::initializer_list<Option> options)
    {
        CPar& variable = AddVariable(name, value);
        variable.header.kind = uint16_t(type);
        for (const Option& option : options) {
            CPun& item = *variable.items.Add();
            item.text2 = option.text;
            item.flag = option.selected ? 1 : 0;
            item.number = option.hidden ? 1 : 0;
        }
        return variable;
    }

    // A calculated variable as an assignment stores it (blanks as "|").
    void AddCalc(const QString& storedName, const QString& value)
    {
        CPun& item = *doc.body.calcVariables.items.Add();
        item.text1 = storedName;
        item.text2 = value;
    }

    QString Expand(const QString& text)
    {
        CParser parser(&doc, &composition);
        return parser.Parse(text);
    }

    // The command that the field text parses into.
    CMyCommand Command(const QString& fieldText)
    {
        CMyCommand command(&doc);
        command.Parse(fieldText);
        return command;
    }

    // Evaluation of one field text as a command (no expander post-processing).
    QString Evaluate(const QString& fieldText)
    {
        CParser parser(&doc, &composition);
        return parser.EvaluateCommand(Command(fieldText));
    }

    CTervikDoc doc;
    // The running state of the page: current style, flags, open tables.
    CComposition composition;
};

} // namespace fieldtest
