/*
 * Checks the look-up that drops the digits at the end of a name before it asks an open database
 * for the table. One database with the tables "юрлицо" and "1" serves all the cases and is closed
 * only for the last check.
 */
#include "model/dbutils.h"

#include <gtest/gtest.h>

#include "common/testenv.h"
#include "platform/database.h"

namespace {

TEST(DatabaseHasTable, AsksForTheNameWithoutItsTrailingDigits)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("tables")) + QStringLiteral("tables.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    const QList<CDaoFieldInfo> fields = {{QStringLiteral("uuid"), dbLong, 0, dbAutoIncrField},
                                         {QStringLiteral("название записи"), dbText, 255, 0}};
    ASSERT_TRUE(db.CreateTable(QStringLiteral("юрлицо"), fields));
    ASSERT_TRUE(db.CreateTable(QStringLiteral("1"), fields));

    struct Case { QString name; bool has; };
    // "ЮРЛИЦО12" shows that letter case does not count, and "юрлицо2  " that spaces after the
    // digits are dropped first.
    const std::vector<Case> cases = {
        {QStringLiteral("юрлицо"), true},
        {QStringLiteral("юрлицо2"), true},
        {QStringLiteral("ЮРЛИЦО12"), true},
        {QStringLiteral("юрлицо2  "), true},
        {QStringLiteral("юрлицо 2"), false}, // "юрлицо " is no table
        {QStringLiteral("физлицо1"), false},
        {QStringLiteral("12"), true},        // the first character stays: "1"
        {QStringLiteral("2"), false},
        {QString(), false},
        {QStringLiteral("юрлицо\"; DROP TABLE юрлицо; --"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseHasTable(&db, c.name), c.has) << c.name.toStdString();
    // The name with DROP TABLE in it was only looked up: the table is still there.
    EXPECT_TRUE(db.HasTable(QStringLiteral("юрлицо")));

    EXPECT_FALSE(DatabaseHasTable(nullptr, QStringLiteral("юрлицо")));
    db.Close();
    EXPECT_FALSE(DatabaseHasTable(&db, QStringLiteral("юрлицо")));
}

} // namespace
