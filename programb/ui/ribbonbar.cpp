#include "programb/ui/ribbonbar.h"

#include <QTabBar>
#include <QVBoxLayout>

// Placeholder until the ribbon is built: the three tabs without panels.
namespace progb {

struct CRibbonBar::Private {
    ActionLookup actions;
    QTabBar* tabs = nullptr;
    bool minimized = false;
};

CRibbonBar::CRibbonBar(ActionLookup actions, QWidget* parent) : QWidget(parent), d(new Private)
{
    d->actions = std::move(actions);
}

CRibbonBar::~CRibbonBar() { delete d; }

bool CRibbonBar::Build()
{
    if (d->tabs)
        return true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->tabs = new QTabBar(this);
    d->tabs->setObjectName(QStringLiteral("id9604"));
    d->tabs->addTab(QStringLiteral("&Документ"));
    d->tabs->addTab(QStringLiteral("&Настройка"));
    d->tabs->addTab(QStringLiteral("&Правка"));
    layout->addWidget(d->tabs);
    connect(d->tabs, &QTabBar::currentChanged, this, &CRibbonBar::tabChanged);
    return true;
}

int CRibbonBar::CurrentTab() const { return d->tabs ? d->tabs->currentIndex() : -1; }

void CRibbonBar::SetCurrentTab(int index)
{
    if (d->tabs)
        d->tabs->setCurrentIndex(index);
}

bool CRibbonBar::IsMinimized() const { return d->minimized; }
void CRibbonBar::SetMinimized(bool minimized) { d->minimized = minimized; }
QComboBox* CRibbonBar::FontFaceBox() const { return nullptr; }
QComboBox* CRibbonBar::FontSizeBox() const { return nullptr; }
QListView* CRibbonBar::QuickStylesGallery() const { return nullptr; }
QMenu* CRibbonBar::ApplicationMenu() const { return nullptr; }

} // namespace progb
