#pragma once
// "Регистрация документа в реестре": shown by the register command on a
// document that was not made from a template here; it explains how the
// program's documents are registered and offers to make a record of a
// document prepared outside the program ("Продолжить >>").
#include <QDialog>
#include <QString>

class CRegOuterdoc : public QDialog {
    Q_OBJECT
public:
    explicit CRegOuterdoc(QWidget* parent);

    // After "Продолжить >>": the document text the new record stores.
    QString text;

    // The fixed document text of a record made for an outside document.
    static QString OuterDocumentText();

public Q_SLOTS:
    void OnContinue();
};
