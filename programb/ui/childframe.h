#pragma once
// progb::CChildFrame: the window of one document in program B, a tab of the
// main window's workspace. It is the document window both programs share
// with one addition: when it becomes the active one, its document's mode
// follows the selected ribbon tab.
#include "appshell/ui/childframe.h"

namespace progb {

class CChildFrame : public ::CChildFrame {
    Q_OBJECT
public:
    explicit CChildFrame(std::unique_ptr<CTervikDoc> document, QWidget* parent = nullptr);

    // The window became the active one.
    void OnChildActivate();
};

} // namespace progb
