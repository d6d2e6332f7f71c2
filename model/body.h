#pragma once
// The content of one template: its three trees and the version tag under which
// they were read, plus the calculated variables that calculation fields assign
// while a page is composed (never stored).
//
// The template file (".adf") is an archive stream: the version tag as an archive
// string, then the settings tree, the body tree and the dialog tree, each as a
// stored CShell. Storing always writes the tag "ADF4.0". Loading reads the trees
// under "ADF4.0" and "ADF4.5" (same layout; the tag member keeps what was read
// until the next store).
//
// A refused tag ("ADF3.0", "ADF5.0" or any other) is reported to the user by its
// message box, and then the load FAILS: CBody::Serialize raises
// CTemplateVersionException (a CArchiveException with the cause badSchema), so a
// caller never sees a completed load of a template it cannot read. The message
// has already been shown when it is raised; callers must not report it again.
// The trees then keep what they held before the call; the tag member holds the
// tag that was read. A truncated or damaged file raises CArchiveException as the
// trees are read; the trees then hold what was read so far.
#include <QDate>
#include <QString>

#include "model/shell.h"
#include "platform/archive.h"

// The screen's scale factor: the vertical resolution of the screen's font metrics
// in pixels per inch plus 4, divided by 100 (1.0 at 96 pixels per inch). Program
// A's main window sets it while it is created; 0 until then. A reference into
// the application context.
extern float& g_screenScale;

class CTemplateVersionException : public CArchiveException {
public:
    explicit CTemplateVersionException(const QString& tag)
        : CArchiveException(CArchiveException::badSchema, QStringLiteral("template format \"%1\"").arg(tag)),
          tag(tag)
    {
    }
    QString tag;
};

class CBody {
public:
    CBody();
    ~CBody();
    CBody(CBody&&) noexcept;
    CBody& operator=(CBody&&) noexcept;

    // Stores or loads the ".adf" content (see above for the refused tags).
    void Serialize(CArchive& ar);
    // Whether the trees stored under the version tag are read ("ADF4.0", "ADF4.5").
    static bool ReadsVersionTag(const QString& tag);
    // Whether the text read where the tag stands is a template's version tag
    // at all ("ADF" and a version: "ADF3.0", "ADF5.0" too): otherwise the file
    // is no template, and its bytes are no tag to show anyone.
    static bool IsVersionTag(const QString& tag);
    // What the user is told of a template whose version tag is not read:
    // an older or unknown format (with the tag when it is one), or a newer
    // program needed; naming the file when `path` is given.
    static QString VersionRefusalText(const QString& tag, const QString& path);
    // Runs Serialize of the settings tree, the body tree and the dialog tree.
    void SerializeTrees(CArchive& ar);

    // The calculated variable at the index; raises std::invalid_argument for an
    // index outside 0 to count−1.
    CPun& GetCalcVariable(int index) const;
    int GetCalcVariableCount() const { return calcVariables.GetCount(); }

    // Index of the first section of the body tree whose kind is 1 (the section of
    // clause groups); 0 when there is none.
    int FindClauseSection() const;

    // Fills the body with the defaults of a new template of the kind (a
    // DocumentKind value) for the current program, with the period of the year
    // of `today`. Whatever the body held before is dropped first.
    void InitNewTemplate(int kind, const QDate& today = QDate::currentDate());

    QString versionTag;
    CShell settingsTree; // page set-up, header/footer, document-level settings
    CShell bodyTree;     // sections, clause groups and clauses
    CShell dialogTree;   // question pages and their variables
    CPar calcVariables;  // one item per assigned value: text1 the name, text2 the value
};
