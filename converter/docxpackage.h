#pragma once
// The parts of a ".docx" file (a zip package), read with libzip.
//
// A part is read whole into memory, but never more than kDocxPartLimit bytes
// of it: a package whose part unpacks to more (a zip bomb, or a document far
// beyond any template) is refused rather than read.
#include <QByteArray>
#include <QString>

constexpr qint64 kDocxPartLimit = qint64(64) * 1024 * 1024;

class CDocxPackage {
public:
    CDocxPackage() = default;
    ~CDocxPackage();
    CDocxPackage(const CDocxPackage&) = delete;
    CDocxPackage& operator=(const CDocxPackage&) = delete;

    // Opens the package read-only. False, with the reason in `why`, when the
    // file is missing, unreadable or no zip archive.
    bool Open(const QString& path, QString* why);

    // Reads the part with the name (as stored in the zip, e.g.
    // "word/document.xml"). A missing part gives true with `present` false and
    // `data` empty; a part that cannot be read whole, or is larger than
    // `limit`, gives false with the reason in `why`.
    bool ReadPart(const QString& name, QByteArray& data, bool& present, QString* why,
                  qint64 limit = kDocxPartLimit) const;

private:
    struct zip* m_zip = nullptr;
};
