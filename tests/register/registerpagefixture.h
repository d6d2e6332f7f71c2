#pragma once
// A register page document as the shipped register template lays it out:
// title, subtitle and table sections; the first question page with the
// twelve columns (every third one off); the period, the record selection and
// the supplementary switch in the settings root header. The column captions
// carry a prefix so that the register template and an extract can be told
// apart.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QJsonDocument>
#include <QTime>

#include "model/shell.h"
#include "model/shelljson.h"
#include "model/templateroot.h"
#include "platform/oledate.h"
#include "document/tervikdoc.h"

namespace regpage {

inline double DayNumber(const QDate& day, const QTime& time = QTime(0, 0))
{
    return OleDateFromDateTime(QDateTime(day, time)).value_or(0.0);
}

inline void FillRegisterPage(CTervikDoc& doc, const QString& prefix, DocumentKind kind = DocKindRegister)
{
    doc.documentKind = kind;
    CPun& root = doc.body.settingsTree.header;
    SetStoredKind(doc.body, kind);
    root.real1 = DayNumber(QDate(2024, 1, 1));
    root.real2 = DayNumber(QDate(2024, 12, 31), QTime(18, 30));
    root.val1 = 1;
    root.val2 = 1;
    CShell& body = doc.body.bodyTree;
    body.sections.RemoveAll();
    const char* const texts[3][2] = {{"Заголовок", "РЕЕСТР ДОКУМЕНТОВ"},
                                     {"Подзаголовок, набранный ранее", "{ПЕРИОДЖУРНАЛА}"},
                                     {"Таблица", "{ТАБЛИЦАЖУРНАЛА}"}};
    for (const auto& text : texts) {
        CRaz* section = body.sections.Add();
        section->header.text1 = QString::fromUtf8(text[0]);
        section->header.text2 = QString::fromUtf8(text[1]);
    }
    body.sections[0].header.number = 3;
    body.sections[2].header.kind = 1;
    CShell& dialogs = doc.body.dialogTree;
    dialogs.sections.RemoveAll();
    CRaz* page = dialogs.sections.Add();
    page->header.text1 = QString::fromUtf8("Столбцы реестра");
    for (int i = 0; i < 12; ++i) {
        CPar* column = page->paragraphs.Add();
        column->header.text1 = prefix + QString::number(i);
        column->header.text3 = QStringLiteral("name%1").arg(i);
        column->header.flag = i % 3 == 0 ? 0 : 1;
    }
}

// The whole body as JSON text, to see that nothing changed.
inline QByteArray BodyText(const CTervikDoc& doc) { return QJsonDocument(BodyToJson(doc.body)).toJson(); }

inline CPun& Column(CTervikDoc& doc, int paragraph)
{
    return doc.body.dialogTree.sections[0].paragraphs[paragraph].header;
}
inline CPun& Section(CTervikDoc& doc, int section) { return doc.body.bodyTree.sections[section].header; }

} // namespace regpage
