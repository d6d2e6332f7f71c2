#pragma once
// The settings store: one value at a time under the program's settings key.
//
// Each program keeps its settings in one INI file below the user's configuration
// folder ("Halvorn/<program key>.conf"). A plain name lives in the program's
// "Settings" group. A name with a backslash is a key path and a value name: the
// key path becomes a group path ("\" → "/"); a key path below the program's own
// key ("Software\Halvorn\<program key>\…") is kept relative to it, so both forms
// of one setting meet. A missing text is created empty, a missing number is
// created as 1 (callers read 1 as "never stored"). Texts have no length limit.
#include <QString>
#include <cstdint>

enum class SettingsRoot { CurrentUser };

class CSettingsStore {
public:
    CSettingsStore() = default;

    QString GetString(const QString& name, SettingsRoot root = SettingsRoot::CurrentUser);
    // The default has no effect: a missing number is always created as 1.
    uint32_t GetNumber(const QString& name, uint32_t defaultValue = 1,
                       SettingsRoot root = SettingsRoot::CurrentUser);
    void SetString(const QString& name, const QString& text, SettingsRoot root = SettingsRoot::CurrentUser);
    void SetNumber(const QString& name, uint32_t number, SettingsRoot root = SettingsRoot::CurrentUser);

    bool WriteRegString(const QString& keyPath, const QString& valueName, const QString& text,
                        SettingsRoot root = SettingsRoot::CurrentUser);
    bool WriteRegNumber(const QString& keyPath, const QString& valueName, uint32_t number,
                        SettingsRoot root = SettingsRoot::CurrentUser);
    bool ReadRegString(const QString& keyPath, const QString& valueName, QString& text,
                       SettingsRoot root = SettingsRoot::CurrentUser);
    bool ReadRegNumber(const QString& keyPath, const QString& valueName, uint32_t& number,
                       SettingsRoot root = SettingsRoot::CurrentUser);

    // The program's own settings key path ("SOFTWARE\Halvorn\<key>\Settings").
    static QString SettingsKeyPath();
    // The file that holds the current program's settings.
    static QString SettingsFilePath();
    // Tests and tools may put the settings files elsewhere ("" restores the default).
    static void SetSettingsFolder(const QString& folder);

private:
    static void Resolve(const QString& name, QString& keyPath, QString& valueName);
};
