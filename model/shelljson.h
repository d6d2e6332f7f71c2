#pragma once
// The JSON form of the object tree and of a template, as tervik-tool reads and
// writes it:
//   tree      {"header": P, "sections": [section…]}
//   section   {"header": P, "paragraphs": [paragraph…]}
//   paragraph {"header": P, "items": [P…], "shell": tree}
//   record P  {"kind", "flag", "number", "text1", "text2", "text3", "val0" … "val5",
//              "real1", "real2", "text4", "text5"}
//   template  {"tag": text, "trees": [settings tree, body tree, dialog tree]}
// Reading, a missing key reads as 0 or the empty text. The 16-bit fields take
// whole numbers from 0 to 65,535; real1 and real2 take numbers, and also the
// texts "NaN", "Infinity", "-Infinity" and "-0", which is how values that JSON
// numbers cannot carry are written. Anything else is an error.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

class CPun;
class CShell;
class CRaz;
class CPar;
class CBody;

QJsonObject PunToJson(const CPun& pun);
QJsonObject ParToJson(const CPar& par);
QJsonObject RazToJson(const CRaz& raz);
QJsonObject ShellToJson(const CShell& shell);
// {"tag": the body's version tag, "trees": the three trees}.
QJsonObject BodyToJson(const CBody& body);

// The same JSON text as QJsonDocument(ShellToJson(…) or BodyToJson(…))
// .toJson(QJsonDocument::Indented), handed to `sink` piece by piece as the
// tree is walked: a large tree is never held as JSON values, and the text is
// never held whole.
using JsonSink = std::function<void(const QByteArray&)>;
void WriteShellJson(const CShell& shell, const JsonSink& sink);
void WriteBodyJson(const CBody& body, const JsonSink& sink);

// Fill a freshly constructed target from JSON. On failure they return false
// with the reason (and the place in the JSON) in `error`; the target then holds
// what was read so far.
bool PunFromJson(const QJsonObject& json, CPun& pun, QString* error = nullptr);
bool ParFromJson(const QJsonObject& json, CPar& par, QString* error = nullptr);
bool RazFromJson(const QJsonObject& json, CRaz& raz, QString* error = nullptr);
bool ShellFromJson(const QJsonObject& json, CShell& shell, QString* error = nullptr);
// Takes "tag" (missing: empty) and exactly three "trees".
bool BodyFromJson(const QJsonObject& json, CBody& body, QString* error = nullptr);

// Whether a JSON object is the template form (it has "trees") or a lone tree.
bool IsTemplateJson(const QJsonObject& json);
