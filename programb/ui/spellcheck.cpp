/*
 * Runs the spelling dialog: it builds the controls by hand, passes the user's commands to the
 * checker and redraws itself from the checker's state. A command slot calls the checker and hands
 * the returned step to Apply, which calls Render and, if the step asks for it, queues another
 * OnSkip. Render writes to the same list whose selection signal starts a command, so m_rendering
 * marks changes that did not come from the user. The constructor loads the languages, makes the
 * checker, reads the user dictionary and only then starts the check. RunSpellCheckDialog wraps
 * this for callers and copies the text back if it was changed.
 */
#include "programb/ui/spellcheck.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "model/fileaccess.h"
#include "platform/notifier.h"
#include "programb/spellchecker.h"
#include "programb/spelllanguages.h"
#include "programb/ui/htmlpreview.h"
#include "programb/ui/treelang.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogparent.h"

namespace spell_dialog_detail {

// Dialog units of the template (Tahoma 8) in pixels.
QRect Dlu(int x, int y, int width, int height)
{
    // Integer division drops fractions. The rectangle (220, 16, 61, 18) becomes (330, 26, 91, 29),
    // where 61 * 6 / 4 = 91.5 and 18 * 13 / 8 = 29.25 are cut down.
    return QRect(x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8);
}

QPushButton* Button(QWidget* parent, int id, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    // The number ends up in the object name, so control 1069 can be looked up as "id1069".
    button->setObjectName(QStringLiteral("id%1").arg(id));
    button->setGeometry(rect);
    // Enter is the dialog's (it ends the dialog), never a button's.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel* Label(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace spell_dialog_detail

CDlgSpellingcheck::CDlgSpellingcheck(const QString& html, QString& lang1, QString& lang2,
                                     const SpellDictionaryFolders& folders, const QString& customDicPath,
                                     QWidget* parent)
    : QDialog(parent), m_lang1(lang1), m_lang2(lang2), m_folders(folders), m_customDicPath(customDicPath)
{
    using namespace spell_dialog_detail;
    setObjectName(QStringLiteral("id264"));
    setWindowTitle(QStringLiteral("Проверка орфографии"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    // 300 by 241 units give a fixed size of 450 by 391 pixels.
    setFixedSize(Dlu(0, 0, 300, 241).size());

    // The controls in the template's order, which is the tab order.
    auto* frame = new QGroupBox(this);
    frame->setGeometry(Dlu(9, 3, 281, 208));
    auto* placeholder = new QGroupBox(this);
    placeholder->setObjectName(QStringLiteral("id1071"));
    placeholder->setGeometry(Dlu(17, 11, 192, 68));
    m_skip = Button(this, 1069, QStringLiteral("Пропустить"), Dlu(220, 16, 61, 18));
    m_skipAll = Button(this, 1070, QStringLiteral("Пропустить все"), Dlu(220, 35, 61, 18));
    m_change = Button(this, 1295, QStringLiteral("Изменить"), Dlu(220, 67, 61, 18));
    m_changeAll = Button(this, 1296, QStringLiteral("Изменить все"), Dlu(220, 86, 61, 18));
    m_add = Button(this, 1297, QStringLiteral("В словарь"), Dlu(220, 116, 61, 19));
    m_undo = Button(this, 1298, QStringLiteral("Отменить"), Dlu(220, 166, 61, 18));
    QPushButton* close = Button(this, 2, QStringLiteral("Закрыть"), Dlu(220, 185, 61, 18));
    auto* fieldFrame = new QGroupBox(this);
    fieldFrame->setGeometry(Dlu(79, 83, 116, 21));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("id1060"));
    m_field->setGeometry(Dlu(80, 87, 129, 16));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("id1068"));
    m_list->setGeometry(Dlu(80, 106, 128, 97));
    // With sorting on, a row number need not equal the suggestion's index in the checker. Render
    // and OnSuggestionSelected therefore match the two by text.
    m_list->setSortingEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    Label(this, QStringLiteral("Нет в словаре"), Dlu(19, 89, 56, 14));
    Label(this, QStringLiteral("Рекомендуемые исправления"), Dlu(10, 108, 65, 24));
    Label(this, QStringLiteral("Словарь(и)"), Dlu(17, 219, 58, 12));
    m_label = new QLabel(QStringLiteral("список словарей"), this);
    m_label->setObjectName(QStringLiteral("id1073"));
    m_label->setGeometry(Dlu(79, 217, 212, 14));
    m_label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_label->setTextFormat(Qt::PlainText);
    QPushButton* dictionaries = Button(this, 3, QStringLiteral("Словари..."), Dlu(220, 137, 61, 18));

    connect(m_skip, &QPushButton::clicked, this, &CDlgSpellingcheck::OnSkip);
    connect(m_skipAll, &QPushButton::clicked, this, &CDlgSpellingcheck::OnSkipAll);
    connect(m_change, &QPushButton::clicked, this, &CDlgSpellingcheck::OnChange);
    connect(m_changeAll, &QPushButton::clicked, this, &CDlgSpellingcheck::OnChangeAll);
    connect(m_add, &QPushButton::clicked, this, &CDlgSpellingcheck::OnAddToDictionary);
    connect(m_undo, &QPushButton::clicked, this, &CDlgSpellingcheck::OnUndo);
    connect(close, &QPushButton::clicked, this, &CDlgSpellingcheck::OnClose);
    connect(dictionaries, &QPushButton::clicked, this, &CDlgSpellingcheck::OnDictionaries);
    // textEdited fires only when the user edits. With textChanged, the setText in Render would
    // come back as a typed word.
    connect(m_field, &QLineEdit::textEdited, this, &CDlgSpellingcheck::OnWordEdited);
    // This signal also fires when code changes the selection, which is why OnSuggestionSelected
    // has to test m_rendering.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CDlgSpellingcheck::OnSuggestionSelected);
    ArrowKeysChoose(m_list);

    // The dictionaries, then the check.
    m_languages.Load(m_lang1, m_lang2, m_folders);
    // The checker saves through a callback, so the file path and the message for a failed save
    // stay with the dialog. It is made even when no dictionary is usable, because Text, Render and
    // the Start call below dereference it without a test.
    m_checker = std::make_unique<CSpellChecker>(html, m_languages, m_userDictionary,
                                                [this](CUserDictionary& dictionary) { SaveUserDictionary(dictionary); });
    // Without a usable dictionary there is no preview, the label keeps its initial text and the
    // user dictionary is not read.
    if (m_languages.IsUsable()) {
        m_preview = new UI::CHtmlCtrl(this);
        if (!m_preview->CreateFromPlaceholder(this)) {
            // A preview that cannot be created is dropped and the pointer cleared. Render tests
            // the pointer, so the dialog goes on without a preview.
            delete m_preview;
            m_preview = nullptr;
        } else {
            m_preview->SetHTML(QString());
            // The word in question is scrolled into view whenever a passage shows.
            connect(m_preview, &QWebEngineView::loadFinished, this, [this](bool ok) {
                // Loading is asynchronous, so the script has to wait for a successful load before
                // it looks for the first red or blue font element. If there is none, the page
                // stays where it is. ApplicationWorld keeps the script apart from the page's own
                // scripts.
                if (ok && m_preview)
                    m_preview->page()->runJavaScript(
                        QStringLiteral("(function(){var w=document.querySelector('font[color=red],font[color=blue]');"
                                       "if(w)w.scrollIntoView({block:'center',inline:'nearest'});return !!w;})()"),
                        QWebEngineScript::ApplicationWorld);
            });
        }
        // One language gives " First", two give " First; Second". An empty second name adds no
        // separator.
        QString names = QStringLiteral(" ") + LanguageDisplayName(m_lang1);
        const QString second = LanguageDisplayName(m_lang2);
        if (!second.isEmpty())
            names += QStringLiteral("; ") + second;
        m_label->setText(names);
        // A file that cannot be read is said once and left as it is: its
        // words do not count, and nothing is written over it.
        if (!m_userDictionary.Load(m_customDicPath))
            ShowMessage(TextWithReason(QStringLiteral("Не удалось прочитать пользовательский словарь \"%1\": слова "
                                                      "из него при этой проверке не учитываются. Файл оставлен как "
                                                      "есть, новые слова в него не записываются.")
                                           .arg(ShownPath(m_customDicPath)),
                                       m_userDictionary.LoadProblem()),
                        MsgButtons::Ok, MsgIcon::Warning);
    }
    // The first step takes the same path as later ones. If it asks for a skip, that call is
    // delivered by the event loop and not from inside the constructor.
    Apply(int(m_checker->Start()));
}

// Defined here because the header only forward-declares CSpellChecker, and unique_ptr needs the
// complete type to delete it.
CDlgSpellingcheck::~CDlgSpellingcheck() = default;

QString CDlgSpellingcheck::Text() const { return m_checker->Text(); }

bool CDlgSpellingcheck::IsTextChanged() const { return m_checker->IsTextChanged(); }

void CDlgSpellingcheck::Apply(int step)
{
    Render();
    // A direct call would nest OnSkip and Apply once more for each accepted word, so a long
    // correct text would deepen the stack. The queued call starts afresh from the event loop.
    // Render has already run, so the dialog shows the current state in between.
    if (SpellStep(step) == SpellStep::PostSkip)
        QMetaObject::invokeMethod(this, &CDlgSpellingcheck::OnSkip, Qt::QueuedConnection);
}

void CDlgSpellingcheck::Render()
{
    // Set before the first widget changes and cleared after the last. A return added in between
    // would leave the list deaf to the user's choices.
    m_rendering = true;
    const CSpellChecker& checker = *m_checker;
    // An empty passage leaves the previous one on view, and an unchanged one is not loaded again.
    if (m_preview && !checker.PreviewHtml().isEmpty() && checker.PreviewHtml() != m_preview->Html())
        m_preview->SetHTML(checker.PreviewHtml());
    // setText moves the cursor to the end. Skipping it when the text is the same lets the user go
    // on typing in the middle of a word.
    if (m_field->text() != checker.FieldText())
        m_field->setText(checker.FieldText());
    QStringList shown;
    for (int i = 0; i < m_list->count(); ++i)
        shown << m_list->item(i)->text();
    // Refilling loses the selection, so this has to come before the selection is set below.
    if (shown != checker.Suggestions()) {
        m_list->clear();
        m_list->addItems(checker.Suggestions());
    }
    const int selected = checker.SelectedSuggestion();
    if (selected < 0) {
        m_list->clearSelection();
    } else {
        // The selected index counts in the checker's order. For the suggestions "b", "a" with
        // index 0, the sorted list shows "b" in row 1, and the exact, case-sensitive search finds
        // it there.
        const QList<QListWidgetItem*> found =
            m_list->findItems(checker.Suggestions().at(selected), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty() && !found.first()->isSelected())
            m_list->setCurrentItem(found.first());
    }
    const SpellButtons& buttons = checker.Buttons();
    m_skip->setEnabled(buttons.skip);
    m_skipAll->setEnabled(buttons.skipAll);
    m_change->setEnabled(buttons.change);
    m_changeAll->setEnabled(buttons.changeAll);
    m_add->setEnabled(buttons.addToDictionary);
    m_undo->setEnabled(buttons.undo);
    m_rendering = false;
}

// The checker acts first and Apply then shows the state it left. This slot serves the button as
// well as the step that Apply queues.
void CDlgSpellingcheck::OnSkip() { Apply(int(m_checker->OnSkip())); }

void CDlgSpellingcheck::OnSkipAll() { Apply(int(m_checker->OnSkipAll())); }

void CDlgSpellingcheck::OnChange() { Apply(int(m_checker->OnChange())); }

void CDlgSpellingcheck::OnChangeAll() { Apply(int(m_checker->OnChangeAll())); }

void CDlgSpellingcheck::OnAddToDictionary() { Apply(int(m_checker->OnAddToDictionary())); }

void CDlgSpellingcheck::OnUndo() { Apply(int(m_checker->OnUndo())); }

void CDlgSpellingcheck::OnWordEdited(const QString& text) { Apply(int(m_checker->OnWordEdited(text))); }

void CDlgSpellingcheck::OnSuggestionSelected()
{
    if (m_rendering)
        return;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The text is turned back into the checker's own index. If a text occurs twice, indexOf gives
    // the first one.
    Apply(int(m_checker->OnSuggestionSelected(int(m_checker->Suggestions().indexOf(selected.first()->text())))));
}

void CDlgSpellingcheck::OnDictionaries()
{
    // m_lang1 and m_lang2 refer to the caller's strings, and the chooser is given the same
    // references. Copies are needed to tell whether anything changed; OK with the same codes
    // leaves the running check open.
    const QString before1 = m_lang1;
    const QString before2 = m_lang2;
    // The chooser lists the dictionaries the check uses: the private
    // folder's, else the installation's.
    CTreeLang chooser(m_lang1, m_lang2, m_folders, this);
    if (chooser.exec() == QDialog::Accepted && (m_lang1 != before1 || m_lang2 != before2))
        accept(); // the new dictionaries take effect at the next check
}

// Rejecting does not discard replacements already made, since RunSpellCheckDialog ignores the
// result of exec.
void CDlgSpellingcheck::OnClose() { reject(); }

void CDlgSpellingcheck::keyPressEvent(QKeyEvent* event)
{
    // Enter ends the dialog from any state; the proposal is not applied.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Other keys keep the QDialog handling, such as Escape, which rejects.
    QDialog::keyPressEvent(event);
}

// The checker reaches this through the callback given to it in the constructor. A failure is only
// reported, so the check continues.
void CDlgSpellingcheck::SaveUserDictionary(CUserDictionary& dictionary)
{
    QString why;
    if (!dictionary.Save(m_customDicPath, &why))
        ShowMessage(TextWithReason(QStringLiteral("Не удалось записать пользовательский словарь \"%1\". Файл "
                                                  "оставлен как был; слово считается правильным до конца этой "
                                                  "проверки.")
                                       .arg(ShownPath(m_customDicPath)),
                                   why),
                    MsgButtons::Ok, MsgIcon::Warning);
}

int RunSpellCheckDialog(QString& html, QString& lang1, QString& lang2, QWidget* parent)
{
    parent = DialogParentWindow(parent);
    CDlgSpellingcheck dialog(html, lang1, lang2, DefaultSpellDictionaryFolders(), CustomDicPath(), parent);
    dialog.exec();
    // The text decides the result, not the way the dialog ended: a replacement followed by Close
    // still returns 1. With 0, html is untouched, yet lang1 and lang2 may hold new codes because
    // the dialog works on them by reference.
    if (!dialog.IsTextChanged())
        return 0;
    html = dialog.Text();
    return 1;
}
