#pragma once
// The spell check of program B: the dialog 264 "Проверка орфографии" over
// an HTML text, and its entry point for the view's spelling command.
//
// The dialog is thin: every command goes to the headless checker
// (programb/spellchecker.h) and the dialog shows the checker's state. The
// checker's "go on" (an accepted word) becomes a queued call of Skip, so the
// dialog keeps answering the user between two words.
#include <QDialog>
#include <QString>
#include <memory>

#include "programb/spellengine.h"
#include "programb/userdictionary.h"

class CSpellChecker;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace UI {
class CHtmlCtrl;
}

class CDlgSpellingcheck : public QDialog {
    Q_OBJECT
public:
    // html: the text to check; lang1, lang2: the main window's two spelling
    // codes, replaced when the chooser "Словари..." changes them; folders:
    // where the dictionaries are; customDicPath: the user dictionary file.
    CDlgSpellingcheck(const QString& html, QString& lang1, QString& lang2, const SpellDictionaryFolders& folders,
                      const QString& customDicPath, QWidget* parent);
    ~CDlgSpellingcheck() override;

    // The text with every replacement made.
    QString Text() const;
    bool IsTextChanged() const;
    const CSpellChecker& Checker() const { return *m_checker; }
    UI::CHtmlCtrl* Preview() const { return m_preview; }

    // The commands.
    void OnSkip();
    void OnSkipAll();
    void OnChange();
    void OnChangeAll();
    void OnAddToDictionary();
    void OnUndo();
    void OnWordEdited(const QString& text);
    void OnSuggestionSelected();
    void OnDictionaries();
    void OnClose();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Apply(int step);
    void Render();
    void SaveUserDictionary(CUserDictionary& dictionary);

    QString& m_lang1;
    QString& m_lang2;
    SpellDictionaryFolders m_folders;
    QString m_customDicPath;
    CSpellLanguages m_languages;
    CUserDictionary m_userDictionary;
    std::unique_ptr<CSpellChecker> m_checker;
    UI::CHtmlCtrl* m_preview = nullptr;
    QLineEdit* m_field = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_skip = nullptr;
    QPushButton* m_skipAll = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_changeAll = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_undo = nullptr;
    bool m_rendering = false;
};

// Runs the spell check on the HTML text with the two spelling codes, the
// dictionaries found as the program finds them and the user dictionary of
// the current database folder. A parent of null means the active window.
// The result is not 0 when the text was changed (then html holds the new
// text); lang1 and lang2 hold the codes the chooser left (stored as
// "spelllang1" and "spelllang2" when it ended with OK).
int RunSpellCheckDialog(QString& html, QString& lang1, QString& lang2, QWidget* parent);
