#pragma once
// The dialog template that the run-time dialog engine builds for one page: the
// dialog's caption, font and size in dialog units and one item per control,
// with the window styles of the controls. A renderer (the Qt dialog, or the
// headless window of the tests) creates the controls from it; the engine then
// places them in pixels (DynamicDialog::ArrangeControls).
#include <QString>
#include <cstdint>
#include <vector>

namespace dlgstyle {
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_EX_STATICEDGE = 0x00020000;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_READONLY = 0x0800;
constexpr uint32_t SS_RIGHT = 0x0002;
constexpr uint32_t SS_WORDELLIPSIS = 0xC000;
constexpr uint32_t BS_TYPEMASK = 0x000F;
constexpr uint32_t BS_PUSHBUTTON = 0x0000;
constexpr uint32_t BS_AUTOCHECKBOX = 0x0003;
constexpr uint32_t BS_GROUPBOX = 0x0007;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009;
constexpr uint32_t BS_OWNERDRAW = 0x000B;
constexpr uint32_t BS_TOP = 0x0400;
constexpr uint32_t BS_MULTILINE = 0x2000;
constexpr uint32_t BS_FLAT = 0x8000;
// The dialog itself: popup, caption, system menu, thick frame, modal frame,
// font, 3D look.
constexpr uint32_t kDialogStyle = 0x80CC00C4;
} // namespace dlgstyle

enum class DialogItemClass { Button = 0x0080, Edit = 0x0081, Static = 0x0082 };

struct DialogItem {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    int id = 0;
    DialogItemClass cls = DialogItemClass::Button;
    QString text;

    bool IsEdit() const { return cls == DialogItemClass::Edit; }
    bool IsStatic() const { return cls == DialogItemClass::Static; }
    uint32_t ButtonType() const { return style & dlgstyle::BS_TYPEMASK; }
};

struct DialogTemplate {
    uint32_t style = dlgstyle::kDialogStyle;
    uint32_t exStyle = 0;
    int itemCount = 0; // what the layout operations announced
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    QString caption;
    int fontSize = 8;
    QString fontFace;
    std::vector<DialogItem> items;

    const DialogItem* Find(int id) const
    {
        for (const DialogItem& item : items)
            if (item.id == id)
                return &item;
        return nullptr;
    }
};

// Dialog units to pixels for the dialog font (Tahoma 8 at 96 dots per inch:
// 6 by 13 pixels per base unit).
inline int DialogUnitsToPixelsX(int x) { return x * 6 / 4; }
inline int DialogUnitsToPixelsY(int y) { return y * 13 / 8; }
