#pragma once
// Files dragged onto a view's page are the main window's to open (it takes
// templates); the page's own drags stay the page's.

class QWidget;

// Watches the view and the engine's input widget (made as its child, now or
// later) for drags of local files; lives as long as the view.
void WatchPageFileDrops(QWidget* view);
