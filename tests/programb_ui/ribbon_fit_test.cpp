// Program B's ribbon on narrow windows and from the keyboard: every command of
// every tab stays reachable without scrolling (groups shrink, then collapse
// into one drop-down button), and the key tips that Alt shows run commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QHash>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <QTabBar>
#include <QToolButton>

#include "common/printqstring.h"
#include "model/body.h"
#include "document/appstate.h"
#include "programb/commandids_b.h"
#include "programb/ribbontables.h"
#include "ribbonfixture.h"
#include "typelessobjects.h"

namespace {

using ribbontest::RibbonFixture;

class RibbonFitTest : public RibbonFixture {
protected:
    void SetUp() override
    {
        RibbonFixture::SetUp();
        BuildAndShow();
    }
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }
    void Show(int width, int tab)
    {
        ribbon->resize(width, ribbon->height());
        ribbon->SetCurrentTab(tab);
        Settle();
    }
    // The group's one button, when it shows.
    QToolButton* CollapsedGroup(QWidget* panel, int group) const
    {
        auto* button = panel->findChild<QToolButton*>(QStringLiteral("id%1collapsed").arg(group));
        return button && button->isVisible() ? button : nullptr;
    }
    // Whether the widget stands whole inside the ribbon.
    bool Inside(QWidget* widget) const
    {
        if (!widget->isVisible())
            return false;
        const QPoint at = widget->mapTo(ribbon.get(), QPoint(0, 0));
        return at.x() >= 0 && at.x() + widget->width() <= ribbon->width();
    }
    // Sends a typed character as the keyboard does.
    void Type(QWidget* to, QChar c)
    {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &release);
    }
    void PressAlt()
    {
        QTest::keyPress(ribbon.get(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(ribbon.get(), Qt::Key_Alt);
    }
    QWidget* TipTarget(const QString& tip) const
    {
        for (const auto& [text, target] : ribbon->ShownKeyTips())
            if (text == tip)
                return target;
        return nullptr;
    }
    QString TipOf(QWidget* target) const
    {
        for (const auto& [text, shown] : ribbon->ShownKeyTips())
            if (shown == target)
                return text;
        return QString();
    }
};

TEST_F(RibbonFitTest, EveryCommandIsReachableWithoutScrolling)
{
    auto* scroller = ribbon->findChild<QScrollArea*>(QStringLiteral("ribbonPanelScroller"));
    ASSERT_NE(scroller, nullptr);
    const QList<progb::RibbonControl> rows = progb::RibbonControlsFor(g_browserIs7OrLater != 0);
    const QList<progb::RibbonTab>& tabs = progb::RibbonTabs();
    for (int width : {1600, 1366, 1280}) {
        for (int tab = 0; tab < tabs.size(); ++tab) {
            SCOPED_TRACE(testing::Message() << width << " px, tab " << tab);
            Show(width, tab);
            QWidget* panel = ribbon->Panel(tab);
            EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
            bool anyCollapsed = false;
            for (const progb::RibbonControl& row : rows) {
                if (row.tab != tabs.at(tab).id || row.kind == progb::RibbonKind::Entry ||
                    row.kind == progb::RibbonKind::RecentFileList)
                    continue;
                if (QToolButton* group = CollapsedGroup(panel, row.group)) {
                    anyCollapsed = true;
                    EXPECT_TRUE(Inside(group)) << row.group;
                    continue;
                }
                QWidget* control = OnPanel<QWidget>(tab, row.id);
                ASSERT_NE(control, nullptr) << row.id;
                EXPECT_TRUE(Inside(control)) << row.id;
            }
            // Groups give up their large captions before any group collapses.
            if (anyCollapsed) {
                for (QToolButton* button : panel->findChildren<QToolButton*>()) {
                    if (button->isVisible() && !button->objectName().endsWith(QStringLiteral("collapsed"))) {
                        EXPECT_NE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon)
                            << button->objectName().toStdString();
                    }
                }
            }
        }
    }
    // A wide window shows every group as built.
    Show(3000, 2);
    for (QToolButton* button : ribbon->Panel(2)->findChildren<QToolButton*>())
        EXPECT_FALSE(button->objectName().endsWith(QStringLiteral("collapsed")) && button->isVisible());
    EXPECT_EQ(OnPanel<QToolButton>(2, 57637)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

// The groups of a panel (their frames, in order).
QList<QFrame*> GroupsOf(QWidget* panel)
{
    return panel->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^id\\d+$")),
                                        Qt::FindDirectChildrenOnly);
}

// The buttons of a group that show a caption.
QList<QToolButton*> CaptionedButtons(QFrame* group)
{
    QList<QToolButton*> captioned;
    for (QToolButton* button : group->findChildren<QToolButton*>())
        if (button->isVisibleTo(group) && !button->text().isEmpty() &&
            button->toolButtonStyle() != Qt::ToolButtonIconOnly)
            captioned.append(button);
    return captioned;
}

TEST_F(RibbonFitTest, OnlyTheWidestGroupGivesUpItsCaptionsWhenATabIsJustTooWide)
{
    for (int tab = 0; tab < progb::RibbonTabs().size(); ++tab) {
        SCOPED_TRACE(tab);
        Show(3000, tab);
        QWidget* panel = ribbon->Panel(tab);
        const QList<QFrame*> groups = GroupsOf(panel);
        ASSERT_FALSE(groups.isEmpty());
        QHash<QFrame*, int> fullWidth;
        QHash<QFrame*, QList<QToolButton*>> captioned;
        int needed = panel->layout()->contentsMargins().left() + panel->layout()->contentsMargins().right() +
                     panel->layout()->spacing() * int(groups.size() - 1);
        for (QFrame* group : groups) {
            fullWidth.insert(group, group->sizeHint().width());
            captioned.insert(group, CaptionedButtons(group));
            needed += group->sizeHint().width();
        }
        auto keepsCaptions = [&](QFrame* group) { return CaptionedButtons(group) == captioned.value(group); };
        // Wide enough: every group keeps its captions.
        Show(needed, tab);
        for (QFrame* group : groups)
            EXPECT_TRUE(keepsCaptions(group)) << group->objectName().toStdString();
        // A pixel short: the widest group with captions gives them up, and only it.
        Show(needed - 1, tab);
        QFrame* widest = nullptr;
        for (QFrame* group : groups)
            if (!captioned.value(group).isEmpty() && (!widest || fullWidth.value(group) > fullWidth.value(widest)))
                widest = group;
        ASSERT_NE(widest, nullptr);
        for (QFrame* group : groups)
            EXPECT_EQ(keepsCaptions(group), group != widest) << group->objectName().toStdString();
    }
}

TEST_F(RibbonFitTest, ACollapsedGroupDropsItsControlsDown)
{
    Show(420, 1);
    QWidget* panel = ribbon->Panel(1);
    QToolButton* group = CollapsedGroup(panel, 813); // "Общие данные"
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), QStringLiteral("Общие данные"));
    QTest::mouseClick(group, Qt::LeftButton);
    auto* dropDown = panel->findChild<QFrame*>(QStringLiteral("id813dropDown"));
    ASSERT_NE(dropDown, nullptr);
    ASSERT_TRUE(dropDown->isVisible());
    auto* databases = dropDown->findChild<QToolButton*>(QStringLiteral("id817"));
    ASSERT_NE(databases, nullptr);
    ASSERT_TRUE(databases->isVisible());
    QTest::mouseClick(databases, Qt::LeftButton);
    EXPECT_EQ(runs.value(817), 1);
    EXPECT_FALSE(dropDown->isVisible());
    // Wide again: the controls are back in their group.
    Show(3000, 1);
    EXPECT_EQ(CollapsedGroup(panel, 813), nullptr);
    EXPECT_TRUE(Inside(OnPanel<QWidget>(1, 817)));
}

TEST_F(RibbonFitTest, KeyTipsRunTabsAndCommands)
{
    Show(1600, 0);
    PressAlt();
    ASSERT_TRUE(ribbon->KeyTipsShown());
    EXPECT_EQ(TipTarget(QStringLiteral("Д")), ribbon->TabBar());
    EXPECT_EQ(TipTarget(QStringLiteral("Н")), ribbon->TabBar());
    EXPECT_EQ(TipTarget(QStringLiteral("П")), ribbon->TabBar());
    EXPECT_EQ(ribbon->findChildren<QLabel*>(QStringLiteral("keyTip")).size(), ribbon->ShownKeyTips().size());

    // "Н" selects «Настройка» and shows the letters of its controls.
    Type(ribbon.get(), QChar(u'н'));
    EXPECT_EQ(ribbon->CurrentTab(), 1);
    ASSERT_TRUE(ribbon->KeyTipsShown());
    QWidget* dataSources = OnPanel<QWidget>(1, 2806);
    const QString tip = TipOf(dataSources);
    ASSERT_FALSE(tip.isEmpty());
    // Every tip of the level is different.
    QStringList seen;
    for (const auto& [text, target] : ribbon->ShownKeyTips()) {
        EXPECT_FALSE(seen.contains(text)) << text.toStdString();
        seen.append(text);
    }
    ASSERT_EQ(tip.size(), 1);
    Type(ribbon.get(), tip.at(0).toLower());
    EXPECT_EQ(runs.value(2806), 1);
    EXPECT_FALSE(ribbon->KeyTipsShown());

    // The clipboard keeps the table's keys, as the Russian layout's letters
    // on them; every tip of the tab is a letter of that layout or a digit.
    PressAlt();
    Type(ribbon.get(), QChar(u'п'));
    EXPECT_EQ(ribbon->CurrentTab(), 2);
    EXPECT_EQ(TipOf(OnPanel<QWidget>(2, 57637)), QStringLiteral("М"));
    EXPECT_EQ(TipOf(OnPanel<QWidget>(2, 57635)), QStringLiteral("Ч"));
    for (const auto& [text, target] : ribbon->ShownKeyTips())
        for (const QChar c : text)
            EXPECT_TRUE(c.isDigit() || (c >= QChar(u'А') && c <= QChar(u'Я')) || c == QChar(u'Ё')) << text.toStdString();
    // A small button's tip stands on its icon, clear of its caption.
    auto* cut = OnPanel<QToolButton>(2, 57635);
    if (cut->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
        for (QLabel* label : ribbon->findChildren<QLabel*>(QStringLiteral("keyTip"))) {
            if (label->text() != QStringLiteral("Ч"))
                continue;
            const QPoint left = cut->mapTo(ribbon.get(), QPoint(0, 0));
            EXPECT_LE(label->geometry().right(), left.x() + cut->iconSize().width() + 8);
        }
    }
    // The key typed on the Latin layout runs the same control.
    Type(ribbon.get(), QChar(u'v'));
    EXPECT_EQ(runs.value(57637), 1);
    EXPECT_FALSE(ribbon->KeyTipsShown());
    PressAlt();
    Type(ribbon.get(), QChar(u'п'));
    // Esc goes back to the tabs, then hides the tips; a key then is the page's.
    QTest::keyClick(ribbon.get(), Qt::Key_Escape);
    EXPECT_EQ(TipTarget(QStringLiteral("Д")), ribbon->TabBar());
    QTest::keyClick(ribbon.get(), Qt::Key_Escape);
    EXPECT_FALSE(ribbon->KeyTipsShown());
    Type(ribbon.get(), QChar(u'д'));
    EXPECT_EQ(ribbon->CurrentTab(), 2);
    // Alt with another key shows nothing.
    QTest::keyPress(ribbon.get(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(ribbon.get(), Qt::Key_F4, Qt::AltModifier);
    QTest::keyRelease(ribbon.get(), Qt::Key_Alt);
    EXPECT_FALSE(ribbon->KeyTipsShown());
}

// A tab chosen by its key tip shows its controls' tips on the controls, where
// its panel's layout puts them; Esc goes back a level before any shortcut of
// the window that holds the ribbon (the main window's Esc) sees the key.
TEST_F(RibbonFitTest, KeyTipsOfATabChosenByKeyStandOnItsControlsAndEscIsTheirs)
{
    Show(1600, 0);
    int escapes = 0;
    auto* escape = new QAction(ribbon.get());
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(escape, &QAction::triggered, ribbon.get(), [&escapes] { ++escapes; });
    ribbon->addAction(escape);
    ribbon->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ribbon.get()));

    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        PressAlt();
        ASSERT_TRUE(ribbon->KeyTipsShown());
        // «Настройка» and «Правка» were never laid out before their letter.
        Type(ribbon.get(), tab == 1 ? QChar(u'н') : QChar(u'п'));
        ASSERT_EQ(ribbon->CurrentTab(), tab);
        ASSERT_TRUE(ribbon->KeyTipsShown());
        QHash<QString, QLabel*> labels;
        for (QLabel* label : ribbon->findChildren<QLabel*>(QStringLiteral("keyTip")))
            labels.insert(label->text(), label);
        Settle();
        int checked = 0;
        for (const auto& [text, target] : ribbon->ShownKeyTips()) {
            QLabel* label = labels.value(text);
            ASSERT_NE(label, nullptr) << text.toStdString();
            ASSERT_NE(target, nullptr) << text.toStdString();
            // The tip's centre over its control, across and at its foot.
            const QRect control(target->mapTo(ribbon.get(), QPoint(0, 0)), target->size());
            const QPoint centre = label->geometry().center();
            EXPECT_GE(centre.x(), control.left() - 1) << text.toStdString();
            EXPECT_LE(centre.x(), control.right() + 1) << text.toStdString();
            EXPECT_GE(centre.y(), control.top()) << text.toStdString();
            EXPECT_LE(centre.y(), control.bottom() + label->height()) << text.toStdString();
            ++checked;
        }
        EXPECT_GT(checked, 5);

        QTest::keyClick(ribbon.get(), Qt::Key_Escape);
        EXPECT_TRUE(ribbon->KeyTipsShown());
        EXPECT_EQ(TipTarget(QStringLiteral("Д")), ribbon->TabBar());
        QTest::keyClick(ribbon.get(), Qt::Key_Escape);
        EXPECT_FALSE(ribbon->KeyTipsShown());
        EXPECT_EQ(escapes, 0);
    }
    // Without tips Esc is the window's.
    QTest::keyClick(ribbon.get(), Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

// The page engine's own objects and widgets carry no type information (their
// classes are built without it): the ribbon's filter, which sees every event
// of the program, must never call them. Under the undefined-behaviour checker
// a call on such an object stops the test; here it is the filter's answers.
TEST_F(RibbonFitTest, TheKeyFilterOnlyComparesTheObjectsItSees)
{
    std::unique_ptr<QObject, ribbontest::DeleterWithoutTypeInfo> object(ribbontest::MakeObjectWithoutTypeInfo());
    std::unique_ptr<QWidget, ribbontest::DeleterWithoutTypeInfo> widget(ribbontest::MakeWidgetWithoutTypeInfo());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QEvent deactivate(QEvent::WindowDeactivate);
    QObject* filter = ribbon.get();
    for (QObject* target : {object.get(), static_cast<QObject*>(widget.get())})
        for (QEvent* event : std::initializer_list<QEvent*>{&press, &release, &click, &deactivate})
            EXPECT_FALSE(filter->eventFilter(target, event));
    EXPECT_FALSE(ribbon->KeyTipsShown());
    // The ribbon's own keys still show its tips; a click elsewhere hides them.
    PressAlt();
    EXPECT_TRUE(ribbon->KeyTipsShown());
    QCoreApplication::sendEvent(object.get(), &click);
    EXPECT_FALSE(ribbon->KeyTipsShown());
}

TEST_F(RibbonFitTest, TheChangeStyleGroupTakesANewCaption)
{
    EXPECT_EQ(ribbon->GroupCaptionOf(1147), QStringLiteral("Стили"));
    EXPECT_TRUE(ribbon->SetGroupCaptionOf(1147, QStringLiteral("Оформление")));
    EXPECT_EQ(ribbon->GroupCaptionOf(1147), QStringLiteral("Оформление"));
    EXPECT_EQ(ribbon->GroupCaptionOf(319), QStringLiteral("Оформление"));
    EXPECT_FALSE(ribbon->SetGroupCaptionOf(99999, QStringLiteral("Стили")));
}

} // namespace
