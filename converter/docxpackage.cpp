/*
 * Reads parts of a zip package through one libzip handle, which Open sets, ReadPart uses and the
 * destructor discards. Open has to succeed before ReadPart can deliver anything, and opening again
 * replaces the archive. An absent part is a successful read with `present` false; real failures
 * return false, with a reason if the caller passed somewhere to put it.
 */
#include "converter/docxpackage.h"

#include <QFile>
#include <zip.h>

CDocxPackage::~CDocxPackage()
{
    if (m_zip != nullptr)
        zip_discard(m_zip);
}

bool CDocxPackage::Open(const QString& path, QString* why)
{
    // The earlier archive goes first. If the new one then fails to open, the object is left with
    // none and ReadPart reports that.
    if (m_zip != nullptr) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    int error = 0;
    const QByteArray name = QFile::encodeName(path);
    m_zip = zip_open(name.constData(), ZIP_RDONLY, &error);
    if (m_zip == nullptr) {
        if (why != nullptr) {
            zip_error_t reason;
            zip_error_init_with_code(&reason, error);
            *why = QStringLiteral("файл не читается как документ .docx (архив zip): %1").arg(QString::fromUtf8(zip_error_strerror(&reason)));
            // The message belongs to `reason`, so it is converted to a QString before this call.
            zip_error_fini(&reason);
        }
        return false;
    }
    return true;
}

bool CDocxPackage::ReadPart(const QString& name, QByteArray& data, bool& present, QString* why, qint64 limit) const
{
    data.clear();
    present = false;
    if (m_zip == nullptr) {
        if (why != nullptr)
            *why = QStringLiteral("документ не открыт");
        return false;
    }
    const QByteArray entry = name.toUtf8();
    const zip_int64_t index = zip_name_locate(m_zip, entry.constData(), 0);
    if (index < 0)
        return true;
    present = true;

    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (file == nullptr) {
        if (why != nullptr)
            *why = QStringLiteral("не удалось прочитать часть %1: %2").arg(name, QString::fromUtf8(zip_strerror(m_zip)));
        return false;
    }
    // The size the directory states is not trusted: reading stops at the
    // limit whatever it says.
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            if (why != nullptr)
                *why = QStringLiteral("не удалось прочитать часть %1: %2")
                           .arg(name, QString::fromUtf8(zip_error_strerror(zip_file_get_error(file))));
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // Tested before appending, so `data` stays within the limit; a part of exactly `limit`
        // bytes is accepted.
        if (data.size() + got > limit) {
            if (why != nullptr)
                *why = QStringLiteral("часть %1 распаковывается больше чем в %2 байт").arg(name).arg(limit);
            ok = false;
            break;
        }
        data.append(buffer, qsizetype(got));
    }
    zip_fclose(file);
    // A failed read leaves no partial content behind, though `present` stays true.
    if (!ok)
        data.clear();
    return ok;
}
