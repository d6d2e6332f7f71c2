#pragma once
// CTreeLang: the chooser 285 "Словари" of the spelling languages. The
// dictionaries the check uses (the private dictionary folder's, then the
// installation's) are listed by name in a tree with check boxes (control 1002); at most two are ticked,
// the first and the second, whose names fields 1074 and 1075 show. OK stores
// the choice ("spelllang1", "spelllang2") and hands it back; Cancel changes
// nothing. The rules are headless (CLanguageChoice, programb/spelllanguages.h).
#include <QDialog>
#include <QString>

#include "programb/spellengine.h"
#include "programb/spelllanguages.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CTreeLang : public QDialog {
    Q_OBJECT
public:
    // first, second: the two codes, replaced on OK; folders: where the
    // dictionaries are looked for, as the check does.
    CTreeLang(QString& first, QString& second, const SpellDictionaryFolders& folders, QWidget* parent);
    // The dictionaries of one folder.
    CTreeLang(QString& first, QString& second, const QString& dictFolder, QWidget* parent);

    // Fills the tree and the two fields.
    void FillTree();
    // OK: takes over the choice and stores it.
    void OnBnClickedOk();

    const CLanguageChoice& Choice() const { return m_choice; }
    QTreeWidget* Tree() const { return m_tree; }

private:
    void OnItemChanged(QTreeWidgetItem* item);
    void ShowChoice();

    QString& m_first;
    QString& m_second;
    SpellDictionaryFolders m_folders;
    CLanguageChoice m_choice;
    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_field1 = nullptr;
    QLineEdit* m_field2 = nullptr;
    bool m_updating = false;
};
