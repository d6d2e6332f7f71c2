// The preview control: placed inside its placeholder's frame, a fragment
// replaces the body (never appends), no script runs, no navigation is
// followed, no context menu, no scroll bars.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <memory>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "programb/ui/htmlpreview.h"

namespace spell_preview_ui_test {

using uitest::WaitUntil;

// The page's HTML as the engine holds it.
QString PageHtml(UI::CHtmlCtrl& preview)
{
    // toHtml answers asynchronously, so the callback shares ownership of the state: an answer
    // arriving after the wait has given up still writes to live memory. In that case the function
    // returns an empty string.
    auto state = std::make_shared<std::pair<bool, QString>>(false, QString());
    preview.page()->toHtml([state](const QString& html) {
        state->first = true;
        state->second = html;
    });
    WaitUntil([&] { return state->first; });
    return state->second;
}

// Each test gets a fresh dialog and preview. The dialog is the preview's Qt parent and deletes it,
// so the raw pointer needs no cleanup.
struct PreviewControl : ::testing::Test {
    void SetUp() override
    {
        dialog.resize(400, 300);
        auto* placeholder = new QGroupBox(&dialog);
        placeholder->setObjectName(QStringLiteral("id1071"));
        placeholder->setGeometry(20, 30, 200, 100);
        dialog.show();
        preview = new UI::CHtmlCtrl(&dialog);
        ASSERT_TRUE(preview->CreateFromPlaceholder(&dialog));
    }
    void Show(const QString& html)
    {
        preview->SetHTML(html);
        // The content appears some time after SetHTML returns; reading the page before IsShown
        // could still give the previous body.
        ASSERT_TRUE(WaitUntil([&] { return preview->IsShown(); }));
    }
    QDialog dialog;
    UI::CHtmlCtrl* preview = nullptr;
};

TEST_F(PreviewControl, SitsInsideThePlaceholderFrame)
{
    // The placeholder is at (20, 30), sized 200x100. The expected insets are 1 left and right, 8
    // at the top and 3 at the bottom: 200-2=198 and 100-8-3=89.
    EXPECT_EQ(preview->geometry(), QRect(21, 38, 198, 89));
    EXPECT_EQ(preview->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(preview->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(preview->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    UI::CHtmlCtrl other;
    QWidget empty;
    // With no placeholder child to find, creation must report failure.
    EXPECT_FALSE(other.CreateFromPlaceholder(&empty));
}

TEST_F(PreviewControl, ReplacesTheBodyAndRunsNoScript)
{
    // The title serves as the probe: it becomes "ran" only if the script executes.
    Show(QStringLiteral("<b>первый</b><script>document.title='ran'</script>"));
    QString html = PageHtml(*preview);
    EXPECT_TRUE(html.contains(QStringLiteral("первый")));
    EXPECT_NE(preview->page()->title(), QStringLiteral("ran"));
    Show(QStringLiteral("второй"));
    html = PageHtml(*preview);
    EXPECT_TRUE(html.contains(QStringLiteral("второй")));
    EXPECT_FALSE(html.contains(QStringLiteral("первый")));
    // A null string must clear the body too, not leave the previous fragment.
    Show(QString());
    html = PageHtml(*preview);
    EXPECT_FALSE(html.contains(QStringLiteral("второй")));
}

TEST_F(PreviewControl, FollowsNoNavigation)
{
    Show(QStringLiteral("<a id=x href=\"data:text/html,elsewhere\">ссылка</a>"));
    const QUrl shown = preview->page()->url();
    // The spy has to exist before load() starts, or the ending signal could be missed.
    QSignalSpy ended(preview->page(), &QWebEnginePage::loadFinished);
    preview->page()->load(QUrl(QStringLiteral("data:text/html,elsewhere")));
    // The load ends, refused: nothing of it was shown.
    ASSERT_TRUE(WaitUntil([&] { return ended.count() > 0; })) << "the load never ended";
    // The signal's first argument is the success flag.
    EXPECT_FALSE(ended.first().value(0).toBool());
    EXPECT_EQ(preview->page()->url(), shown);
    EXPECT_TRUE(PageHtml(*preview).contains(QStringLiteral("ссылка")));
}

} // namespace spell_preview_ui_test
