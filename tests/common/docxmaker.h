#pragma once
// Small ".docx" packages made by the tests: a zip (written with libzip) of XML
// parts given as text. Word's namespace is declared by the helpers that wrap a
// body or styles in their root element.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>
#include <vector>
#include <zip.h>

namespace docxmaker {

using Parts = std::vector<std::pair<QString, QByteArray>>;

inline const char* WordNamespace() { return "http://schemas.openxmlformats.org/wordprocessingml/2006/main"; }

// word/document.xml around the body content.
inline QByteArray Document(const QByteArray& body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"") +
           WordNamespace() + "\"><w:body>" + body + "</w:body></w:document>";
}

// word/styles.xml or word/numbering.xml around the content.
inline QByteArray Styles(const QByteArray& content)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles xmlns:w=\"") + WordNamespace() + "\">" +
           content + "</w:styles>";
}
inline QByteArray Numbering(const QByteArray& content)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:numbering xmlns:w=\"") + WordNamespace() +
           "\">" + content + "</w:numbering>";
}

// A paragraph of one plain run.
inline QByteArray Para(const QByteArray& text, const QByteArray& props = QByteArray())
{
    return "<w:p>" + (props.isEmpty() ? QByteArray() : "<w:pPr>" + props + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" +
           text + "</w:t></w:r></w:p>";
}

// Writes the parts as a zip package at the path; false when it cannot.
inline bool WritePackage(const QString& path, const Parts& parts)
{
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    std::vector<QByteArray> keep; // the buffers live until the archive is closed
    keep.reserve(parts.size());
    for (const auto& [name, data] : parts) {
        keep.push_back(data);
        zip_source_t* source = zip_source_buffer(archive, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        if (source == nullptr || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// A package of the document with the optional styles and numbering.
inline bool WriteDocx(const QString& path, const QByteArray& body, const QByteArray& styles = QByteArray(),
                      const QByteArray& numbering = QByteArray())
{
    Parts parts = {{QStringLiteral("[Content_Types].xml"),
                    QByteArray("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>")},
                   {QStringLiteral("word/document.xml"), Document(body)}};
    if (!styles.isEmpty())
        parts.emplace_back(QStringLiteral("word/styles.xml"), Styles(styles));
    if (!numbering.isEmpty())
        parts.emplace_back(QStringLiteral("word/numbering.xml"), Numbering(numbering));
    return WritePackage(path, parts);
}

} // namespace docxmaker
