#pragma once
// The OK and "Отмена" buttons that end a dialog: OK (object name "id1") is the
// default button and accepts, "Отмена" ("id2") rejects.
class QDialog;
class QHBoxLayout;
class QPushButton;

struct OkCancelButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

OkCancelButtons MakeOkCancelButtons(QDialog* dialog);
// The two buttons in a row at its right end.
QHBoxLayout* MakeOkCancelRow(QDialog* dialog, OkCancelButtons* made = nullptr);
