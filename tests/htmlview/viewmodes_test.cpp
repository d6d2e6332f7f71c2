// Program A's "Режим" menu as a state table: what each mode command does from
// each state, how the commands look in the menus, and the status code of an
// activated view.
#include <gtest/gtest.h>

#include <ostream>

#include "htmlview/viewmodes.h"
#include "document/tervikdoc.h"
#include "platform/commandids.h"

// Three groups of table-driven cases check pure decisions: which steps a mode command asks for
// (DecideViewModeCommand), how a command looks in a menu (ViewCommandLookA), and which status code
// an activated document gets (ActivationStatusCode). In the first two, a fresh ViewModeInput is
// filled from each row, so fields a row does not name keep their defaults and nothing passes
// between rows. The status code test reuses one document instead and sets the five fields it reads
// from the row on each turn. PrintTo writes a QString as quoted UTF-8, which makes a failed
// comparison of menu texts readable.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using L = LeaveEditAction;
using P = ModePageAction;

// Held as int because the tables store the kind as int and one test also counts through kinds; the
// document's own field needs a cast back to DocumentKind.
constexpr int kTpl = DocKindTemplate;
constexpr int kArc = DocKindArchived;
constexpr int kReg = DocKindRegister;
constexpr int kCtl = DocKindControl;

} // namespace

// Covers the commands that do something. Mode 0 composes, 1 changes the template and 2 edits the
// text, and the develop switch is expected on exactly when the new mode is 1.
TEST(ViewModeTable, ModeCommandsFromEveryState)
{
    const struct {
        const char* name;
        int command, mode, kind;
        // Together these decide what leaving mode 2 does for a template. A modified page is kept
        // whether or not a text was kept before; an unmodified one clears the edited text when
        // nothing was kept and otherwise leaves the kept text alone. An archived document asks in
        // both cases.
        bool modified, textKept;
        // expected
        L leave;
        // The two are independent: clearing an archived document in the edit sets both,
        // registering an archived one only stores, and clearing a template only clears.
        bool clear, store;
        // -1 means leave as it is. It stands in both columns in the rows that load no page, such
        // as choosing the text edit while already in it, where a reload would disturb the text
        // being edited.
        int develop, newMode;
        // True just for entering the text edit of an archived document, whose stored text has to
        // be fetched; a template enters the edit with false.
        bool loadArchived;
        P page;
    } cases[] = {
        // The mode shown is loaded again; the switches follow the mode.
        {"compose again", Cmd(CommandId::ModeCompose), 0, kTpl, false, false, L::None, false, false, 0, 0, false, P::LoadPage},
        {"change template", Cmd(CommandId::ModeChangeTemplate), 0, kTpl, false, false, L::None, false, false, 1, 1, false, P::LoadPage},
        {"compose from change", Cmd(CommandId::ModeCompose), 1, kTpl, true, false, L::None, false, false, 0, 0, false, P::LoadPage},
        // Leaving the text edit.
        {"edited page kept", Cmd(CommandId::ModeCompose), 2, kTpl, true, false, L::KeepPageText, false, false, 0, 0, false, P::LoadPage},
        {"edited page kept again", Cmd(CommandId::ModeChangeTemplate), 2, kTpl, true, true, L::KeepPageText, false, false, 1, 1, false,
         P::LoadPage},
        {"unchanged, nothing kept", Cmd(CommandId::ModeChangeTemplate), 2, kTpl, false, false, L::ClearEditedText, false, false, 1, 1,
         false, P::LoadPage},
        {"unchanged, earlier text kept", Cmd(CommandId::ModeCompose), 2, kTpl, false, true, L::None, false, false, 0, 0, false,
         P::LoadPage},
        {"register page edited", Cmd(CommandId::ModeCompose), 2, kReg, true, false, L::KeepPageText, false, false, 0, 0, false,
         P::LoadPage},
        {"archived text asks", Cmd(CommandId::ModeCompose), 2, kArc, false, false, L::AskArchivedSave, false, false, 0, 0, false,
         P::LoadPage},
        {"archived text asks when changed", Cmd(CommandId::ModeChangeTemplate), 2, kArc, true, true, L::AskArchivedSave, false,
         false, 1, 1, false, P::LoadPage},
        // Entering the text edit: through the blank page, once.
        {"edit text", Cmd(CommandId::ModeEditText), 0, kTpl, false, false, L::None, false, false, 0, 2, false, P::NavigateBlank},
        {"edit archived text", Cmd(CommandId::ModeEditText), 1, kArc, false, false, L::None, false, false, 0, 2, true,
         P::NavigateBlank},
        {"edit text again", Cmd(CommandId::ModeEditText), 2, kTpl, true, true, L::None, false, false, -1, -1, false, P::None},
        // Clearing the edit buffer.
        {"clear outside edit", Cmd(CommandId::ClearEditBuffer), 0, kTpl, false, true, L::None, true, false, -1, -1, false, P::None},
        {"clear archived outside edit", Cmd(CommandId::ClearEditBuffer), 1, kArc, false, false, L::None, true, false, -1, -1, false,
         P::None},
        {"clear in edit", Cmd(CommandId::ClearEditBuffer), 2, kTpl, true, true, L::None, true, false, 0, 0, false, P::LoadPage},
        {"clear archived in edit", Cmd(CommandId::ClearEditBuffer), 2, kArc, true, false, L::None, true, true, 0, 0, false,
         P::LoadPage},
        // Registering an archived register document stores it and composes.
        {"register archived", Cmd(CommandId::RegisterDocument), 2, kArc, true, false, L::None, false, true, 0, 0, false, P::LoadPage},
        {"register archived composed", Cmd(CommandId::RegisterDocument), 0, kArc, false, false, L::None, false, true, 0, 0, false,
         P::LoadPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so a field set for one case cannot leak into the next.
        ViewModeInput in;
        in.command = c.command;
        in.viewMode = c.mode;
        in.documentKind = c.kind;
        in.modified = c.modified;
        in.textKept = c.textKept;
        // The opposite of textKept, so that the two fields never contradict each other in a case.
        in.editedTextEmpty = !c.textKept;
        const ViewModeSteps s = DecideViewModeCommand(in);
        // EXPECT, not ASSERT, so one run shows every step that differs in a row; the trace above
        // names the row.
        EXPECT_EQ(s.leaveEdit, c.leave);
        EXPECT_EQ(s.clearBuffer, c.clear);
        EXPECT_EQ(s.storeArchived, c.store);
        EXPECT_EQ(s.developMode, c.develop);
        EXPECT_EQ(s.newMode, c.newMode);
        EXPECT_EQ(s.loadArchived, c.loadArchived);
        EXPECT_EQ(s.page, c.page);
    }
}

// Tries 5 commands in 6 kinds and 3 modes, 90 inputs. Registering is among them although it stores
// an archived document in the table above, so both tests can hold only while DocKindArchived lies
// outside 0 to 5.
TEST(ViewModeTable, OtherCommandsAndKindsDoNothing)
{
    for (int command : {Cmd(CommandId::RegisterDocument), Cmd(CommandId::SetupData), Cmd(CommandId::Styles), 0, 32800}) {
        for (int kind = 0; kind <= 5; ++kind) {
            for (int mode = 0; mode <= 2; ++mode) {
                ViewModeInput in;
                in.command = command;
                in.documentKind = kind;
                in.viewMode = mode;
                // Set so that a command wrongly treated as leaving the text edit would show up as
                // a step to keep the page.
                in.modified = true;
                EXPECT_TRUE(DecideViewModeCommand(in).DoesNothing()) << command << " kind " << kind << " mode " << mode;
            }
        }
    }
}

// Checks label, enabling and check mark together, since one command can change all three with the
// kind: ModeCompose has one label for templates and extracts, another for registers and control
// documents, and a third for archived ones.
TEST(ViewCommandLookA, TextsMarksAndEnabling)
{
    const struct {
        int command, kind, mode;
        // developMode alone decides the mark of ToggleDevelopMode: it is checked in mode 0 with
        // the switch on and unchecked in mode 1 with it off. For a template, ClearEditBuffer is
        // enabled by editedTextEmpty being false, not by modified.
        bool modified, editedTextEmpty, developMode;
        // expected; text nullptr: the item keeps its own
        const char* text;
        // A command can be checkable yet disabled and unchecked: ModeChangeTemplate on a register
        // or archived document is so even in mode 1.
        bool enabled, checkable, checked;
    } cases[] = {
        {Cmd(CommandId::RegisterDocument), kTpl, 2, false, true, false, nullptr, true, false, false},
        {Cmd(CommandId::RegisterDocument), kArc, 0, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::RegisterDocument), kArc, 2, true, true, false, nullptr, true, false, false},
        {Cmd(CommandId::Styles), kTpl, 0, false, true, false, nullptr, true, false, false},
        {Cmd(CommandId::Styles), kTpl, 2, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::Styles), kArc, 0, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::StylesMenu), kTpl, 2, false, true, false, nullptr, true, false, false},
        {Cmd(CommandId::StylesMenu), kArc, 0, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::SetupData), kReg, 1, false, true, false, nullptr, true, false, false},
        {Cmd(CommandId::SetupData), kTpl, 2, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::Parties), kArc, 0, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::Terms), kTpl, 0, false, true, false, "Условия", true, false, false},
        {Cmd(CommandId::Terms), kArc, 0, false, true, false, "Условия", false, false, false},
        {Cmd(CommandId::Terms), kReg, 0, false, true, false, "Список", true, false, false},
        {Cmd(CommandId::Terms), kCtl, 2, false, true, false, "Список", false, false, false},
        {Cmd(CommandId::TextStructure), kTpl, 1, false, true, false, nullptr, true, false, false},
        {Cmd(CommandId::DialogEditor), kTpl, 2, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::VariablesList), kArc, 0, false, true, false, nullptr, false, false, false},
        {Cmd(CommandId::ModeCompose), kTpl, 0, false, true, false, "Составление документа", true, true, true},
        {Cmd(CommandId::ModeCompose), DocKindExtract, 1, false, true, false, "Составление документа", true, true, false},
        {Cmd(CommandId::ModeCompose), kReg, 0, false, true, false, "Работа с реестром", true, true, true},
        {Cmd(CommandId::ModeCompose), kCtl, 2, false, true, false, "Работа с реестром", true, true, false},
        {Cmd(CommandId::ModeCompose), kArc, 0, false, true, false, "Архивный документ", true, true, true},
        {Cmd(CommandId::ModeChangeTemplate), kTpl, 1, false, true, false, nullptr, true, true, true},
        {Cmd(CommandId::ModeChangeTemplate), kTpl, 0, false, true, false, nullptr, true, true, false},
        {Cmd(CommandId::ModeChangeTemplate), kReg, 1, false, true, false, nullptr, false, true, false},
        {Cmd(CommandId::ModeChangeTemplate), kArc, 1, false, true, false, nullptr, false, true, false},
        {Cmd(CommandId::ModeEditText), kTpl, 2, false, true, false, "Правка текста документа", true, true, true},
        {Cmd(CommandId::ModeEditText), kArc, 0, false, true, false, "Правка архивного документа", true, true, false},
        {Cmd(CommandId::ClearEditBuffer), kTpl, 0, false, false, false, "Очистить буфер правки текста", true, false, false},
        {Cmd(CommandId::ClearEditBuffer), kTpl, 2, true, true, false, "Очистить буфер правки текста", false, false, false},
        {Cmd(CommandId::ClearEditBuffer), kArc, 2, true, true, false, "Сохранить архивный документ", true, false, false},
        {Cmd(CommandId::ClearEditBuffer), kArc, 0, false, false, false, "Сохранить архивный документ", false, false, false},
        {Cmd(CommandId::UndoAllEdits), kTpl, 2, false, false, false, "Отменить все исправления", true, false, false},
        {Cmd(CommandId::UndoAllEdits), kArc, 2, true, true, false, "Сохранить архивный документ", true, false, false},
        {Cmd(CommandId::ToggleDevelopMode), kTpl, 0, false, true, true, nullptr, true, true, true},
        {Cmd(CommandId::ToggleDevelopMode), kTpl, 1, false, true, false, nullptr, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " kind " << c.kind << " mode " << c.mode);
        ViewModeInput in;
        in.command = c.command;
        in.documentKind = c.kind;
        in.viewMode = c.mode;
        in.modified = c.modified;
        in.editedTextEmpty = c.editedTextEmpty;
        in.developMode = c.developMode;
        ViewCommandLook look;
        look.enabled = !c.enabled; // the answer must set it
        // ASSERT, because after a refusal the look would hold only the preset values and the
        // checks below would mean nothing.
        ASSERT_TRUE(ViewCommandLookA(in, &look));
        // A row without a text expects an empty string, the sign that the menu item keeps its own;
        // Qt compares null and empty strings as equal.
        EXPECT_EQ(look.text, c.text ? QString::fromUtf8(c.text) : QString());
        EXPECT_EQ(look.enabled, c.enabled);
        EXPECT_EQ(look.checkable, c.checkable);
        // The mark is compared only where it can be shown; for other commands its value is left
        // open.
        if (c.checkable) {
            EXPECT_EQ(look.checked, c.checked);
        }
    }
    // The search (130) and the editing commands are not program A's own here.
    ViewModeInput other;
    // The null look means that a refused command must be turned down before anything is written
    // through the pointer.
    for (int command : {130, 32834, 0}) {
        other.command = command;
        EXPECT_FALSE(ViewCommandLookA(other, nullptr)) << command;
    }
}

// The kind is weighed first, then the flags. Archived gives 4 whatever the flags; a register or
// control document looks only at the register database flag.
TEST(ActivationStatusCode, ByKindAndFlags)
{
    const struct {
        int kind;
        // Rows with several flags set fix the precedence. A template with all four gives 1, so its
        // own read-only flag wins, and the register flag alone leaves it at 0. No row sets just
        // the two template database flags together, so their order is not fixed here.
        int readOnly, templateDbReadOnly, templateDbMissing, registerDbReadOnly;
        int code;
    } cases[] = {
        {kArc, 1, 1, 1, 1, 4},
        {kReg, 1, 1, 1, 1, 3},
        {kReg, 1, 1, 1, 0, 0},
        {kCtl, 0, 0, 0, 1, 3},
        {kTpl, 1, 1, 1, 1, 1},
        {kTpl, 0, 1, 0, 1, 2},
        {kTpl, 0, 0, 1, 1, 5},
        {kTpl, 0, 0, 0, 1, 0},
        {DocKindExtract, 0, 1, 0, 0, 2},
        {DocKindComposed, 0, 0, 0, 0, 0},
    };
    // Shared by all rows, which works because each one overwrites the kind and all four flags; a
    // new flag must be set in the loop too.
    CTervikDoc doc;
    for (const auto& c : cases) {
        doc.documentKind = DocumentKind(c.kind);
        doc.m_bReadOnly = c.readOnly;
        doc.m_bTemplateDbReadOnly = c.templateDbReadOnly;
        doc.m_bTemplateDbMissing = c.templateDbMissing;
        doc.m_bRegisterDbReadOnly = c.registerDbReadOnly;
        EXPECT_EQ(ActivationStatusCode(doc), c.code)
            << c.kind << " " << c.readOnly << c.templateDbReadOnly << c.templateDbMissing << c.registerDbReadOnly;
    }
}
