#pragma once
// The file-open dialog for a template (kind 1) or a picture (any other kind).
// It lives in the interface library (tervik_model_ui); the header stays free of
// widget headers so that any caller may include it.
#include <QString>

class QWidget;

// Shows the dialog over the owner window, starting in the folder, and returns
// the chosen file's full path, or an empty text when the user cancels. Titles
// and filters: "Выбор шаблона" with "Шаблоны документов (*.adf)"; "Выбор
// изображения" with "Файлы изображений (*.bmp, *.jpg, *.gif, *.png)". The
// extensions match in any letter case.
QString ChooseTemplateOrPictureFile(QWidget* owner, int kind, const QString& folder);
