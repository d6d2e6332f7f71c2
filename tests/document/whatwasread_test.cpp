// What a document's work is made on is what it read: the bytes its opening
// loaded, never the file read again after it. Another program's save just
// after the opening read the file is that program's save: a crash copy of
// this document's work is never put back over it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "common/testenv.h"
#include "document/tervikdoc.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "platform/wholefile.h"

namespace whatwasread_test {

QString AnswerIn(const QString& file)
{
    CTervikDoc doc;
    if (!doc.LoadFile(file))
        return QStringLiteral("<unreadable>");
    return doc.body.dialogTree.sections[0].paragraphs[0].header.text2;
}

// Takes the hook away however the test ends.
struct ReadHook {
    explicit ReadHook(std::function<void(const QString&)> hook) { CTervikDoc::SetFileReadHook(std::move(hook)); }
    ~ReadHook() { CTervikDoc::SetFileReadHook({}); }
};

TEST(WhatWasRead, AnotherProgramsSaveJustAfterTheOpeningReadTheFileStays)
{
    SetCurrentProgram(ProgramId::A);
    g_dataFolders.program = ProgramId::A;
    CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
    const QString folder = testenv::MakeTempFolder(QStringLiteral("read"));
    const QString path = folder + QStringLiteral("Договор.adf");
    {
        CTervikDoc maker;
        ASSERT_TRUE(maker.CreateTemplateFile(DocKindTemplate, path));
    }
    // The other program's save: the template with its answer.
    QByteArray othersSave;
    {
        CTervikDoc other;
        ASSERT_TRUE(other.LoadFile(path));
        other.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("сохранено другой программой");
        const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("other")) + QStringLiteral("Договор.adf");
        ASSERT_TRUE(other.SaveFile(elsewhere));
        othersSave = testenv::ReadFileBytes(elsewhere);
    }
    {
        int saves = 0;
        const ReadHook hook([&](const QString& read) {
            if (read == path && saves++ == 0)
                EXPECT_TRUE(WriteFileWhole(path, othersSave));
        });
        CTervikDoc doc;
        ASSERT_TRUE(doc.SerializeFile(path, 1, true));
        ASSERT_EQ(saves, 1);
        // The document holds what it read; its work is made on that.
        EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2, QString());
        doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("работа этой программы");
        doc.m_bEditBufferChanged = 1;
        ASSERT_TRUE(doc.AutoSave());
        // The program ends without closing the document.
    }
    // The next opening keeps the other program's save and sets this work
    // aside, saying where.
    MessageRecorder messages;
    CTervikDoc reopened;
    ASSERT_TRUE(reopened.SerializeFile(path, 1, true));
    EXPECT_EQ(testenv::ReadFileBytes(path), othersSave) << "the other program's save was written over";
    EXPECT_EQ(reopened.body.dialogTree.sections[0].paragraphs[0].header.text2,
              QStringLiteral("сохранено другой программой"));
    const QString aside = folder + QStringLiteral("Договор (несохранённая копия автосохранения).adf");
    EXPECT_EQ(AnswerIn(aside), QStringLiteral("работа этой программы"));
    EXPECT_EQ(messages.Texts().size(), 1) << messages.Texts().join(u'|').toStdString();
    EXPECT_TRUE(reopened.OnCloseDocument());
    CSettingsStore::SetSettingsFolder(QString());
}

} // namespace whatwasread_test
