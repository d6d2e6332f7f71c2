/*
 * Lists the installed spelling dictionaries under readable names and keeps the choice of a first
 * and a second one consistent. The codes found in the folders go to CLanguageChoice::Fill, each
 * change of the ticks goes through ApplyChoiceRules, and TakeOver turns the result back into
 * codes. The names, ticks and fields are all derived from the order kept for each name, so they
 * have to be updated together.
 */
#include "programb/spelllanguages.h"

#include <QDir>
#include <QFileInfo>

#include "programb/spellengine.h"

QString LanguageDisplayName(const QString& code)
{
    static const struct {
        const char* code;
        const char* name;
    } table[] = {
        {"ru_RU", "Русский"},
        {"ru_BE", "Белорусский"},
        {"ru_UK", "Украинский"},
        {"tt_RU", "Татарский"},
        {"kk_KZ", "Казахский"},
        {"de_AT", "Немецкий (Австрия)"},
        {"de_CH", "Немецкий (Швейцария)"},
        {"de_DE", "Немецкий"},
        {"en_AU", "Английский (Австралия)"},
        {"en_CA", "Английский (Канада)"},
        {"en_GB", "Английский (Великобритания)"},
        {"en_US", "Английский (США)"},
        {"en_ZA", "Английский (Южная Африка)"},
        {"es_ES", "Испанский"},
        {"it_IT", "Итальянский"},
        {"fr_FR", "Французский"},
        {"pt_BR", "Португальский (Бразилия)"},
    };
    // CLanguageChoice uses these names as keys, so a new row must not repeat a name; Fill would
    // keep only one of the two codes.
    for (const auto& row : table)
        if (code == QLatin1String(row.code))
            return QString::fromUtf8(row.name);
    return code;
}

QStringList InstalledDictionaryCodes(const QString& folder)
{
    QStringList codes;
    // QDir takes an empty path as the current folder, which must not be searched here.
    if (folder.isEmpty())
        return codes;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        // QDir's name filter ignores letter case by default, while the files are later looked up
        // with a lower-case ".dic", so "X.DIC" is left out.
        if (!name.endsWith(QLatin1String(".dic")))
            continue;
        const QString code = name.left(name.size() - 4);
        if (IsSafeLanguageCode(code))
            codes << code;
    }
    return codes;
}

QStringList AvailableDictionaryCodes(const SpellDictionaryFolders& folders)
{
    QStringList codes = InstalledDictionaryCodes(folders.privateFolder);
    // The private folder's codes come first and win, the same preference as in
    // SpellDictionaryPath.
    for (const QString& code : InstalledDictionaryCodes(folders.installFolder))
        if (!codes.contains(code))
            codes << code;
    return codes;
}

void CLanguageChoice::Fill(const QStringList& installedCodes, const QString& first, const QString& second)
{
    m_names.clear();
    m_codes.clear();
    m_orders.clear();
    m_field1.clear();
    m_field2.clear();
    for (const QString& code : installedCodes) {
        const QString name = LanguageDisplayName(code);
        if (m_codes.contains(name))
            continue;
        m_codes.insert(name, code);
        // A chosen code that is not installed gets no entry. If only the second is installed, it
        // keeps order 2 and the first field stays empty until ApplyChoiceRules moves it up.
        m_orders.insert(name, code == first ? 1 : code == second ? 2 : 0);
    }
    m_names = m_codes.keys(); // QMap keeps the names in code-unit order
    m_ticked.fill(false, m_names.size());
    for (int i = 0; i < m_names.size(); ++i) {
        const int order = m_orders.value(m_names.at(i));
        if (order == 1) {
            m_ticked[i] = true;
            m_field1 = m_names.at(i);
        } else if (order == 2) {
            m_ticked[i] = true;
            m_field2 = m_names.at(i);
        }
    }
}

void CLanguageChoice::ApplyChoiceRules(const QVector<bool>& ticked)
{
    int firstItem = -1, secondItem = -1, newItem = -1;
    // Ticks are sorted by the order each name had before the change. If several new ones are
    // ticked, the last in the list wins; names beyond the end of `ticked` count as cleared.
    for (int i = 0; i < m_names.size() && i < ticked.size(); ++i) {
        if (!ticked.at(i))
            continue;
        const int order = m_orders.value(m_names.at(i));
        if (order == 1)
            firstItem = i;
        else if (order == 2)
            secondItem = i;
        else
            newItem = i;
    }
    // This must come before the new tick is placed. With A first and B second, clearing A and
    // ticking C makes B the first and C the second.
    if (firstItem < 0 && secondItem >= 0) {
        firstItem = secondItem;
        secondItem = -1;
    }
    m_ticked.fill(false, m_names.size());
    for (auto it = m_orders.begin(); it != m_orders.end(); ++it)
        it.value() = 0;
    m_field1.clear();
    m_field2.clear();
    if (firstItem >= 0) {
        m_ticked[firstItem] = true;
        m_field1 = m_names.at(firstItem);
        m_orders[m_field1] = 1;
    }
    // A new tick pushes out the old second: with A first and B second, ticking C leaves A and C,
    // and B loses its tick.
    if (newItem >= 0) {
        m_ticked[newItem] = true;
        if (firstItem >= 0) {
            m_field2 = m_names.at(newItem);
            m_orders[m_field2] = 2;
        } else {
            m_field1 = m_names.at(newItem);
            m_orders[m_field1] = 1;
        }
    } else if (secondItem >= 0) {
        m_ticked[secondItem] = true;
        m_field2 = m_names.at(secondItem);
        m_orders[m_field2] = 2;
    }
}

void CLanguageChoice::TakeOver(QString* first, QString* second) const
{
    // Both pointers must be valid. Clearing first means that an order held by no name comes back
    // as an empty code.
    first->clear();
    second->clear();
    for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
        if (it.value() == 1)
            *first = m_codes.value(it.key());
        else if (it.value() == 2)
            *second = m_codes.value(it.key());
    }
}
