#pragma once
// The spelling languages: their Russian names, the installed dictionaries,
// and the rules of the chooser "Словари" in which at most two dictionaries
// are ticked, the first and the second.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// The name shown for a language code ("ru_RU" → "Русский"); a code outside
// the table is shown as it is.
QString LanguageDisplayName(const QString& code);

// The codes of the "*.dic" files of a folder (safe codes only), in the
// folder's order.
QStringList InstalledDictionaryCodes(const QString& folder);

struct SpellDictionaryFolders;

// The codes of the dictionaries the check looks up (SpellDictionaryPath):
// those of the private folder, then those of the installation's folder that
// the private one lacks.
QStringList AvailableDictionaryCodes(const SpellDictionaryFolders& folders);

// The chooser's state: the installed dictionaries by name (ascending by code
// units, the tree's order), each name's code and order (0 not chosen, 1 the
// first, 2 the second), the ticks and the two fields.
class CLanguageChoice {
public:
    // Fills from the installed codes and the current two codes (a name met
    // twice keeps its first code; when both codes are the same, the first wins).
    void Fill(const QStringList& installedCodes, const QString& first, const QString& second);

    // The user ticked or cleared boxes: `ticked` holds the tree's ticks, one
    // per name in order. Applies the rules: the first stays first, a newly
    // ticked one becomes the second (or the first when there is none),
    // clearing the first moves the second up; at most two stay ticked.
    void ApplyChoiceRules(const QVector<bool>& ticked);

    // The codes of the names of order 1 and 2 (empty when none).
    void TakeOver(QString* first, QString* second) const;

    const QStringList& Names() const { return m_names; }
    const QVector<bool>& Ticked() const { return m_ticked; }
    QString CodeOf(const QString& name) const { return m_codes.value(name); }
    int OrderOf(const QString& name) const { return m_orders.value(name); }
    const QString& Field1() const { return m_field1; }
    const QString& Field2() const { return m_field2; }

private:
    QStringList m_names;           // the tree's items
    QMap<QString, QString> m_codes; // name → code
    QMap<QString, int> m_orders;    // name → order
    QVector<bool> m_ticked;
    QString m_field1, m_field2;
};
