#include "platform/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// Qt 6 names the file system's types under "QAbstractFileIconProvider"; the
// Russian catalogue that Debian ships with Qt 6.4 has no text under that
// context, so the file dialog's type column says "Folder".
struct SupplementText {
    const char* context;
    const char* source;
    const char16_t* russian;
};
const SupplementText kSupplement[] = {
    {"QAbstractFileIconProvider", "Folder", u"Папка"},
    {"QAbstractFileIconProvider", "File Folder", u"Папка"},
    {"QAbstractFileIconProvider", "Drive", u"Диск"},
    {"QAbstractFileIconProvider", "Unknown", u"Неизвестно"},
};

// Our Russian text for Qt's (context, source); empty when there is none.
QString QtTextSupplement(const char* context, const char* source)
{
    if (!context || !source)
        return QString();
    for (const SupplementText& text : kSupplement)
        if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
            return QString::fromUtf16(text.russian);
    return QString();
}

class CQtTextSupplement : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QtTextSupplement(context, source);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool InstallQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    if (!QCoreApplication::instance())
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt" gathers the modules' catalogues; "qtbase" alone serves where it is missing.
    if (!translator->load(russian, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        !translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    // The supplement first, so that Qt's catalogue (installed last, asked
    // first) keeps every text it has.
    QCoreApplication::installTranslator(new CQtTextSupplement(QCoreApplication::instance()));
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
