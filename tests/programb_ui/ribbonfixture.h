#pragma once
// A ribbon built over actions of its own: each command id gets one QAction
// (data = the id) that counts its runs, as the main window's lookup would
// give them.
#include <QAction>
#include <QHash>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "programb/ui/ribbonbar.h"

namespace ribbontest {

class RibbonFixture : public testing::Test {
protected:
    void SetUp() override
    {
        owner = std::make_unique<QObject>();
        ribbon = std::make_unique<progb::CRibbonBar>([this](int id) { return Action(id); });
    }
    void TearDown() override
    {
        ribbon.reset();
        owner.reset();
    }

    // Builds and shows the ribbon.
    void BuildAndShow()
    {
        ASSERT_TRUE(ribbon->Build());
        ribbon->resize(1400, ribbon->sizeHint().height());
        ribbon->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ribbon.get()));
    }

    QAction* Action(int id)
    {
        auto found = actions.find(id);
        if (found != actions.end())
            return *found;
        auto* action = new QAction(owner.get());
        action->setData(id);
        QObject::connect(action, &QAction::triggered, owner.get(), [this, id] { ++runs[id]; });
        actions.insert(id, action);
        return action;
    }

    // The control with the id on a tab's panel.
    template <class T>
    T* OnPanel(int tab, int id) const
    {
        QWidget* panel = ribbon->Panel(tab);
        return panel ? panel->findChild<T*>(QStringLiteral("id%1").arg(id)) : nullptr;
    }

    std::unique_ptr<QObject> owner;
    std::unique_ptr<progb::CRibbonBar> ribbon;
    QHash<int, QAction*> actions;
    QHash<int, int> runs;
};

} // namespace ribbontest
