#pragma once
// The warning that a data folder cannot be reached ("Некорректная настройка
// источников данных").
#include <QString>

class QWidget;

// Runs the warning modally with the two texts; true when it ended with one of
// its two OK buttons, *restoreDefaults then says which ("Восстановить").
bool RunAbsentDataDialog(const QString& problem, const QString& remedies, QWidget* parent, bool* restoreDefaults);
