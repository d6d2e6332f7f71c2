/*
 * Runs CSettingsStore on an INI file in a temporary folder and reads that file back through a
 * separate QSettings, so both the returned values and the stored keys are checked. The settings
 * folder and the current program are shared by the whole process, so the fixture resets them after
 * each test.
 */
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = testenv::MakeTempFolder(QStringLiteral("settings"));
        CSettingsStore::SetSettingsFolder(m_folder);
    }
    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
    }
    // Keys take the group first, as in "Settings/Zoom"; an absent key gives an invalid QVariant,
    // which tells it from one stored empty.
    QVariant RawValue(const QString& key) const
    {
        QSettings s(CSettingsStore::SettingsFilePath(), QSettings::IniFormat);
        return s.value(key);
    }
    QString m_folder;
};

TEST_F(SettingsStoreTest, MissingNumberIsCreatedAsOneWhateverTheDefault)
{
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("Zoom"), 0), 1u);
    EXPECT_EQ(RawValue(QStringLiteral("Settings/Zoom")).toUInt(), 1u);
    // The read above already stored 1, so the default 7 has no effect.
    EXPECT_EQ(store.GetNumber(QStringLiteral("Zoom"), 7), 1u);
    store.SetNumber(QStringLiteral("Zoom"), 150);
    EXPECT_EQ(store.GetNumber(QStringLiteral("Zoom")), 150u);
}

TEST_F(SettingsStoreTest, MissingTextIsCreatedEmpty)
{
    CSettingsStore store;
    EXPECT_EQ(store.GetString(QStringLiteral("Владелец")), QString());
    // GetString cannot show this, since a null and an empty QString compare equal.
    EXPECT_TRUE(RawValue(QStringLiteral("Settings/Владелец")).isValid());
    store.SetString(QStringLiteral("Владелец"), QStringLiteral("Иванов"));
    EXPECT_EQ(store.GetString(QStringLiteral("Владелец")), QStringLiteral("Иванов"));
}

TEST_F(SettingsStoreTest, LongTextsAreKeptWhole)
{
    CSettingsStore store;
    for (int length : {511, 512, 5000}) {
        const QString text(length, QChar(u'ж'));
        store.SetString(QStringLiteral("Long"), text);
        EXPECT_EQ(store.GetString(QStringLiteral("Long")), text) << length;
    }
}

TEST_F(SettingsStoreTest, NameWithBackslashesIsAKeyPathBelowTheRoot)
{
    CSettingsStore store;
    store.SetString(QStringLiteral("Software\\Microsoft\\Internet Explorer\\PageSetup\\header"), QStringLiteral("&w"));
    // Backslashes become group separators under HKCU, outside the Settings group that plain names
    // use.
    EXPECT_EQ(RawValue(QStringLiteral("HKCU/Software/Microsoft/Internet Explorer/PageSetup/header")).toString(),
              QStringLiteral("&w"));
    EXPECT_FALSE(RawValue(QStringLiteral("Settings/header")).isValid());
    // The program's own key written as a path meets the plain name.
    store.SetNumber(CSettingsStore::SettingsKeyPath() + QStringLiteral("\\Mode"), 3);
    EXPECT_EQ(store.GetNumber(QStringLiteral("Mode")), 3u);
}

TEST_F(SettingsStoreTest, EachProgramHasItsOwnFile)
{
    CSettingsStore store;
    store.SetNumber(QStringLiteral("Shared"), 5);
    SetCurrentProgram(ProgramId::B);
    // Program B's file has no such key, so this is a first read giving 1, not A's 5.
    EXPECT_EQ(store.GetNumber(QStringLiteral("Shared")), 1u);
    EXPECT_TRUE(CSettingsStore::SettingsFilePath().endsWith(QStringLiteral("Tervik Document Rus.conf")));
}

} // namespace
