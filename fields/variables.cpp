// Variable lookup: system variables, the questions of the dialog tree, the
// calculated variables and the agreement words, in this order.
#include "fields/parser.h"

#include <QMultiHash>
#include <QStringList>

#include "fields/conditionlanguage.h"
#include "fields/fieldtext.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "document/tervikdoc.h"

namespace {

const QChar kVariableDoubleDagger = QChar(0x2021);

// Whether a stored name equals a name key (upper case, no blanks) once its
// blanks are dropped and it is upper-cased; `skip` is a further character
// dropped from the stored name ("|" of the calculated variables). No text is
// built: this runs for every variable of every lookup.
bool StoredNameEquals(const QString& stored, const QString& key, QChar skip = QLatin1Char(' '))
{
    qsizetype k = 0;
    for (QChar c : stored) {
        if (c == QLatin1Char(' ') || c == skip)
            continue;
        if (k >= key.size())
            return false;
        const QChar wanted = key.at(k);
        if (c != wanted && fieldtext::UpperChar(c) != wanted)
            return false;
        ++k;
    }
    return k == key.size();
}

bool IsChoiceVariable(const CPar& variable)
{
    return variable.header.kind == 6 || variable.header.kind == 7;
}

// The question kind of a number question (VarTypeNumber of the dialogs).
constexpr uint16_t kNumberQuestionKind = 3;

// The key of a variable name: upper case, no blanks.
QString MoneyKey(const QString& name)
{
    QString key;
    for (QChar c : name) {
        if (!c.isSpace())
            key += fieldtext::UpperChar(c);
    }
    return key;
}

// A name alone: letters, digits, blanks, "_" and ".", beginning with a letter.
bool IsPlainName(const QString& text)
{
    if (text.isEmpty() || !text.at(0).isLetter())
        return false;
    for (QChar c : text) {
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('_') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

void CollectPunTexts(const CPun& item, QStringList& texts)
{
    for (const QString* text : {&item.text1, &item.text2, &item.text3, &item.text4, &item.text5}) {
        if (text->contains(QLatin1Char('{')))
            texts.append(*text);
    }
}

// The texts of a tree that hold a field.
void CollectFieldTexts(const CShell& shell, QStringList& texts)
{
    CollectPunTexts(shell.header, texts);
    for (const auto& section : shell.sections) {
        CollectPunTexts(section->header, texts);
        for (const auto& paragraph : section->paragraphs) {
            CollectPunTexts(paragraph->header, texts);
            for (const auto& item : paragraph->items)
                CollectPunTexts(*item, texts);
            CollectFieldTexts(paragraph->shell, texts);
        }
        CollectFieldTexts(section->shell, texts);
    }
}

// The assignments ({x = y}) of a calculation text as CParser::Calculate
// makes them: each part between the separators (FindPartSeparator) whose
// last "=" outside double quotes divides the name from its expression.
void CollectAssignments(const QString& text, QList<QPair<QString, QString>>& assignments)
{
    qsizetype start = 0;
    for (;;) {
        const QStringView rest = QStringView(text).mid(start);
        const int separator = FindPartSeparator(rest);
        const QString part = (separator < 0 ? rest : rest.left(separator)).toString();
        qsizetype equals = -1;
        bool inQuotes = false;
        for (qsizetype i = 0; i < part.size(); ++i) {
            if (part.at(i) == QLatin1Char('"'))
                inQuotes = !inQuotes;
            else if (!inQuotes && part.at(i) == QLatin1Char('='))
                equals = i;
        }
        if (equals > 0)
            assignments.append({part.left(equals), part.mid(equals + 1).trimmed()});
        if (separator < 0)
            return;
        start += separator + 1;
    }
}

// The texts a condition field ({ЕСЛИ: … ТО x=y ИНАЧЕ x=z}) may choose, each
// of which is calculated: what follows ТО, ИНАЧЕ, THEN or ELSE up to the
// next of these words or the next ЕСЛИ, IF.
QStringList ChosenTexts(const QString& field)
{
    static const QStringList opening = {QStringLiteral("ТО"), QStringLiteral("ИНАЧЕ"), QStringLiteral("THEN"),
                                        QStringLiteral("ELSE")};
    static const QStringList closing = {QStringLiteral("ТО"),   QStringLiteral("ИНАЧЕ"), QStringLiteral("THEN"),
                                        QStringLiteral("ELSE"), QStringLiteral("ЕСЛИ"),  QStringLiteral("IF")};
    const auto first = [](const QString& text, const QStringList& words, int* length) {
        int found = -1;
        for (const QString& word : words) {
            const int at = conditionlanguage::FindConditionWord(text, word);
            if (at >= 0 && (found < 0 || at < found)) {
                found = at;
                if (length)
                    *length = int(word.size());
            }
        }
        return found;
    };
    QStringList texts;
    QString rest = field;
    for (;;) {
        int length = 0;
        const int at = first(rest, opening, &length);
        if (at < 0)
            return texts;
        rest = rest.mid(at + length);
        const int end = first(rest, closing, nullptr);
        texts.append(end < 0 ? rest : rest.left(end));
    }
}

} // namespace

QString CParser::GetFieldValue(CMyCommand& command)
{
    QString value = GetSystemVariable(command);
    if (value.isEmpty())
        value = GetDialogVariableValue(command);
    if (value.isEmpty())
        value = GetCalcVariableValue(command.name);
    if (value.isEmpty() && !IsDialogVariable(command))
        value = GetAgreementWord(command);
    return fieldtext::TrimTrailingBlanks(value);
}

QString CParser::GetDialogVariableValue(const CMyCommand& command)
{
    if (document == nullptr)
        return QString();
    return LookUpVariable(document->body.dialogTree, fieldtext::UpperChars(command.name));
}

const CPar* CParser::FindDialogVariable(const QString& key)
{
    if (!m_dialogIndexBuilt) {
        m_dialogIndexBuilt = true;
        for (const auto& page : document->body.dialogTree.sections) {
            for (const auto& variable : page->paragraphs) {
                // The key that StoredNameEquals compares with: blanks dropped,
                // upper case.
                QString stored;
                stored.reserve(variable->header.text1.size());
                for (QChar c : variable->header.text1) {
                    if (c != QLatin1Char(' '))
                        stored += fieldtext::UpperChar(c);
                }
                if (!m_dialogIndex.contains(stored))
                    m_dialogIndex.insert(stored, &*variable);
            }
        }
    }
    return m_dialogIndex.value(key, nullptr);
}

bool CParser::StatesAsMoney(const QString& name)
{
    return document != nullptr && IsMoneyVariable(MoneyKey(name));
}

bool CParser::IsMoneyVariable(const QString& key)
{
    if (!m_moneyVariablesBuilt) {
        m_moneyVariablesBuilt = true;
        QStringList texts;
        CollectFieldTexts(document->body.settingsTree, texts);
        CollectFieldTexts(document->body.bodyTree, texts);
        CollectFieldTexts(document->body.dialogTree, texts);
        // Which variable takes its value from which by name ({x = y}).
        QMultiHash<QString, QString> assignedFrom;
        // The register's price is a sum, however the document sets it.
        QStringList roots{QStringLiteral("ЦЕНА")};
        for (const QString& text : texts) {
            qsizetype open = -1;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text.at(i) == QLatin1Char('{')) {
                    open = i;
                    continue;
                }
                if (text.at(i) != QLatin1Char('}') || open < 0)
                    continue;
                const QString field = text.mid(open + 1, i - open - 1);
                open = -1;
                // Assignments, also several in one field and those of the
                // texts a condition chooses.
                const CMyCommand& command = CachedCommand(field);
                QList<QPair<QString, QString>> assignments;
                if (command.kind == kCmdCondition) {
                    for (const QString& chosen : ChosenTexts(field))
                        CollectAssignments(chosen, assignments);
                } else if (field.contains(QLatin1Char('='))) {
                    CollectAssignments(field, assignments);
                }
                for (const auto& [left, source] : assignments) {
                    if (left.contains(QLatin1Char('"')) || !IsPlainName(source))
                        continue;
                    const QString target = MoneyKey(left);
                    assignedFrom.insert(target, MoneyKey(source));
                    if (target == QStringLiteral("ЦЕНА"))
                        roots.append(MoneyKey(source));
                }
                if (!assignments.isEmpty() || command.kind == kCmdCondition)
                    continue;
                if ((command.format == 12 || command.format == 13 || command.format == 14) && !command.name.isEmpty())
                    roots.append(command.name);
            }
        }
        while (!roots.isEmpty()) {
            const QString name = roots.takeLast();
            if (m_moneyVariables.contains(name))
                continue;
            m_moneyVariables.insert(name);
            roots.append(assignedFrom.values(name));
        }
    }
    return m_moneyVariables.contains(key);
}

QString CParser::LookUpVariable(const CShell& shell, const QString& name)
{
    QString head = name;
    QString subName;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const bool dotted = dot >= 0;
    if (dotted) {
        head = name.left(dot);
        subName = name.mid(dot + 1);
    }

    // The first variable of that name decides.
    const CPar* variable = nullptr;
    if (document != nullptr && &shell == &document->body.dialogTree) {
        variable = FindDialogVariable(head);
    } else {
        for (const auto& page : shell.sections) {
            for (const auto& candidate : page->paragraphs) {
                if (StoredNameEquals(candidate->header.text1, head)) {
                    variable = &*candidate;
                    break;
                }
            }
            if (variable != nullptr)
                break;
        }
    }
    if (variable == nullptr || variable->header.number == 1)
        return QString();
    if (dotted)
        return LookUpVariable(variable->shell, subName);

    QString stored = variable->header.text2;
    // A sum of money is read as its page reads it (a rouble word dropped) and
    // is the kopecks it shows, also one its page would refuse.
    if (variable->header.kind == kNumberQuestionKind && &shell == &document->body.dialogTree && IsMoneyVariable(head)) {
        const QString kept = CParserNumbers::MoneyAnswerText(stored);
        stored = kept != stored ? kept : CParserNumbers::AmountInKopecks(stored);
    }
    if (IsChoiceVariable(*variable)) {
        for (const auto& option : variable->items) {
            if (option->number == 1 && option->text2 == stored)
                return QString();
        }
    }
    QString value = stored;
    value.replace(QLatin1Char('"'), kVariableDoubleDagger);
    // The answer is text; the fields it holds are expanded.
    return ExpandFields(fieldtext::EscapeAnswerText(value));
}

bool CParser::IsDialogVariable(const CMyCommand& command)
{
    if (command.name.contains(QLatin1Char('.')))
        return true;
    if (document == nullptr)
        return false;
    return FindDialogVariable(fieldtext::UpperChars(command.name)) != nullptr;
}

QString CParser::GetCalcVariableValue(const QString& name)
{
    if (document == nullptr)
        return QString();
    const QString key = fieldtext::UpperChars(name);
    const CPar& list = document->body.calcVariables;
    QString value;
    for (const auto& variable : list.items) {
        // Names are stored with "|" for each blank; a name key has no blanks.
        if (StoredNameEquals(variable->text1, key, QLatin1Char('|'))) {
            value = variable->text2;
            break;
        }
    }
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin) == QLatin1Char('"'))
        ++begin;
    while (end > begin && value.at(end - 1) == QLatin1Char('"'))
        --end;
    return fieldtext::TrimBlanks(value.mid(begin, end - begin));
}
