#pragma once
// Qt's own file dialog with columns that fit: the size, type and date columns
// take the room their header and their values need, the name column the rest.

// Watches every Qt file dialog the application opens (the static pickers
// included) from now on; later calls change nothing.
void InstallFileDialogFit();
