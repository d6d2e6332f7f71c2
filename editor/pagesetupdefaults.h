#pragma once
// Small rules the page dialogs share. The page set-up section itself is
// completed by EnsurePageSetup (htmlview/printlayout.h).
class QString;

// The C library's reading of a number typed into an edit: leading blanks, an
// optional sign and the digits that follow; anything else reads as 0.
int ReadEditInteger(const QString& text);
