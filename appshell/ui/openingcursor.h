#pragma once
// The busy cursor of a document's opening: from the moment a template or
// document starts to open until its page shows (the file read, the window
// made, the page composed and loaded by the page engine: seconds for a large
// template), or until the opening fails. A box or dialog that asks the user
// something meanwhile (a modal window) shows the ordinary arrow while it is
// open.
#include <QObject>

class COpeningCursor : public QObject {
public:
    // Sets the application's wait cursor (QGuiApplication::setOverrideCursor).
    explicit COpeningCursor(QObject* parent = nullptr);
    // Restores the cursor, once, if Release has not.
    ~COpeningCursor() override;
    COpeningCursor(const COpeningCursor&) = delete;
    COpeningCursor& operator=(const COpeningCursor&) = delete;

    // The opening ended (its page shows, or it failed): the cursor is
    // restored; later calls do nothing.
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_held = false;
    int m_modals = 0; // modal windows open meanwhile
};
