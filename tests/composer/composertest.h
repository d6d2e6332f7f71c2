#pragma once
// A document built in code and the composer over it.
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "common/printqstring.h"
#include "model/templateroot.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace composertest {

// The program's globals as a fresh program A start leaves them.
inline void ResetGlobals()
{
    SetCurrentProgram(ProgramId::A);
    g_appState = CAppState();
    g_browserIs7OrLater = 0;
}

class ComposerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        InstallComposer();
        doc.documentKind = DocKindTemplate;
        SetStoredKind(doc.body, DocKindTemplate);
    }
    void TearDown() override { ResetGlobals(); }

    // The page set-up section (section 0 of the settings tree) with its six lines.
    CRaz& AddPageSetup(double width = 210, int height = 297, int left = 19, int right = 19, int top = 10,
                       int bottom = 19)
    {
        CRaz& setup = *doc.body.settingsTree.sections.Add();
        setup.header.real1 = width;
        setup.header.val0 = uint16_t(height);
        setup.header.val5 = uint16_t(left);
        setup.header.val3 = uint16_t(right);
        setup.header.val4 = uint16_t(top);
        setup.header.val2 = uint16_t(bottom);
        for (int i = 0; i < 6; ++i)
            setup.paragraphs.Add();
        return setup;
    }

    // A text section that is shown (flag 1), in "Arial" 10 unless changed.
    CRaz& AddTextSection(const QString& text, int flag = 1)
    {
        CRaz& section = *doc.body.bodyTree.sections.Add();
        section.header.kind = 0;
        section.header.flag = uint16_t(flag);
        section.header.text2 = text;
        section.header.text3 = QStringLiteral("Arial");
        section.header.val0 = 10;
        return section;
    }

    CRaz& AddClauseSection()
    {
        CRaz& section = *doc.body.bodyTree.sections.Add();
        section.header.kind = 1;
        section.header.flag = 1;
        section.header.text3 = QStringLiteral("Arial");
        section.header.val0 = 10;
        return section;
    }

    // A group or clause that is switched on, centred (so that no layout table
    // is made), in "Times" 12.
    CPar& AddGroup(CRaz& section, const QString& text, int kind = 0)
    {
        CPar& group = *section.paragraphs.Add();
        Format(group.header, text, kind);
        return group;
    }
    CPun& AddClause(CPar& group, const QString& text, int kind = 0)
    {
        CPun& clause = *group.items.Add();
        Format(clause, text, kind);
        return clause;
    }
    static void Format(CPun& record, const QString& text, int kind)
    {
        record.flag = 1;
        record.kind = uint16_t(kind);
        record.text2 = text;
        record.text3 = QStringLiteral("Times");
        record.val0 = 12;
        record.val3 = 1;
    }

    // The fixture's composer; a test that copies it starts from its composition.
    CPageComposer& Composer() { return composer; }

    CTervikDoc doc;
    // A composer over the document whose composition the tests set up and read
    // (the document's own ComposePageHtml composes with a composer of its own).
    CPageComposer composer{doc};
};

// A view that shows a given page.
class FakeView : public IDocumentView {
public:
    bool IsPageDirty() const override { return dirty; }
    QString GetPageHtml() const override { return page; }
    bool dirty = false;
    QString page;
};

} // namespace composertest
