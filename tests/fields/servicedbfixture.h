/*
 * Isolates tests from each other although the code they run works on process-wide globals: SetUp
 * points the data folders and the settings store into a new temporary folder, and TearDown puts
 * the globals back. The database file is not part of SetUp. A test that needs it calls
 * MakeServiceDatabase, which leaves the case of a missing file open to the others.
 * AbbreviationRows reads through a connection of its own, so it shows what has reached the file
 * and not what the tested object believes.
 */
#pragma once
// A service database ("serv.mdb") of the test's own, with the legal-form table abbr
// and the currency table currencyAll, in a data folder set of its own; settings in
// a folder of their own. The user settings are put back to their defaults.
#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <string>

#include "common/testenv.h"
#include "fields/dateformats.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace servicedb {

inline std::string S(const QString& text) { return text.toStdString(); }

class ServiceDbTest : public ::testing::Test {
protected:
    // All folders are reset before dbFolder is set, so nothing from an earlier test remains. Only
    // the folder is created, because making the file later needs it to exist.
    void SetUp() override
    {
        m_root = testenv::MakeTempFolder(QStringLiteral("serv"));
        CSettingsStore::SetSettingsFolder(m_root + QStringLiteral("conf"));
        g_dataFolders = CDataFolders();
        g_dataFolders.dbFolder = m_root + QStringLiteral("db/");
        QDir().mkpath(g_dataFolders.dbFolder);
        g_userSettings = CUserSettings();
        g_longDateFormat.clear();
        g_shortDateFormat.clear();
    }

    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        // SetUp does not choose a program, so a test that switched to B would pass it on to the
        // next one without this line.
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
        g_userSettings = CUserSettings();
        g_longDateFormat.clear();
        g_shortDateFormat.clear();
    }

    // The path is worked out from g_dataFolders at each call and is the test's own only between
    // SetUp and TearDown.
    QString ServPath() const { return g_dataFolders.GetServDbPath(); }

    // The two tables, with a few rows each.
    void MakeServiceDatabase()
    {
        // A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(CDaoDatabase::CreateNew(ServPath()));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(ServPath()));
        // AbbreviationRows reads these fields by position, so uid has to stay first and name
        // second.
        ASSERT_TRUE(db.CreateTable(QStringLiteral("abbr"), {{QStringLiteral("uid"), dbText, 50},
                                                            {QStringLiteral("name"), dbText, 255}}));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO abbr VALUES (?,?),(?,?)"),
                               {QStringLiteral("ООО"), QStringLiteral("Общество с ограниченной ответственностью"),
                                QStringLiteral("АО"), QStringLiteral("Акционерное общество")}));
        QList<CDaoFieldInfo> fields;
        fields.append({QStringLiteral("id"), dbLong, 4, dbAutoIncrField});
        fields.append({QStringLiteral("lang"), dbLong, 4});
        // The suffixes 1, 5 and 2 are the forms that go with such numbers: рубль, рублей, рубля.
        // With id, lang and place this makes ten fields, one for each placeholder of the insert
        // below.
        for (const char* name : {"abbr", "unit1", "unit5", "unit2", "cent1", "cent5", "cent2"})
            fields.append({QString::fromLatin1(name), dbText, 50});
        fields.append({QStringLiteral("place"), dbLong, 4});
        ASSERT_TRUE(db.CreateTable(QStringLiteral("currencyAll"), fields));
        const QString insert = QStringLiteral("INSERT INTO currencyAll VALUES (?,?,?,?,?,?,?,?,?,?)");
        ASSERT_TRUE(db.Execute(insert, {1, 1, QStringLiteral("руб."), QStringLiteral("рубль"), QStringLiteral("рублей"),
                                        QStringLiteral("рубля"), QStringLiteral("копейка"), QStringLiteral("копеек"),
                                        QStringLiteral("копейки"), 2}));
        ASSERT_TRUE(db.Execute(insert, {2, 1, QStringLiteral("$"), QStringLiteral("доллар"), QStringLiteral("долларов"),
                                        QStringLiteral("доллара"), QStringLiteral("цент"), QStringLiteral("центов"),
                                        QStringLiteral("цента"), 0}));
        // The only row whose lang is not 1; it gives a selection by language something to leave
        // out.
        ASSERT_TRUE(db.Execute(insert, {3, 2, QStringLiteral("EUR"), QStringLiteral("euro"), QStringLiteral("euro"),
                                        QStringLiteral("euro"), QStringLiteral("cent"), QStringLiteral("cents"),
                                        QStringLiteral("cents"), 1}));
        ASSERT_TRUE(db.Execute(insert, {4, 1, QStringLiteral("грн."), QStringLiteral("гривна"), QStringLiteral("гривен"),
                                        QStringLiteral("гривны"), QStringLiteral("копейка"), QStringLiteral("копеек"),
                                        QStringLiteral("копейки"), 2}));
    }

    // The rows of abbr as "uid=name" texts, in stored order.
    QStringList AbbreviationRows()
    {
        QStringList rows;
        CDaoDatabase db;
        // A failed opening gives an empty list, the same as an empty table.
        if (!db.Open(ServPath()))
            return rows;
        CDaoRecordset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT * FROM abbr")))
            return rows;
        // The count is checked first so that MoveFirst is not called on an empty recordset.
        for (bool ok = rs.GetRecordCount() > 0 && rs.MoveFirst(); ok && !rs.IsEOF(); ok = rs.MoveNext())
            rows.append(rs.GetFieldText(0) + QLatin1Char('=') + rs.GetFieldText(1));
        return rows;
    }

    QString m_root;
};

} // namespace servicedb
