#pragma once
// The application context: everything one running program keeps for the whole
// run (its profile, its settings folder, the data folders, the user settings,
// the switches of the main window, the installed services …) in one object.
//
// Each program builds it in one place at start-up (program A in programa/app/, the
// developer tool in tools/main.cpp, the tests before every test), and `Reset`
// returns all of it to the state of a fresh start in one call.
//
// Each layer keeps its own part of the context in a struct of its own
// (`AppContext().Part<CDataFolders>()`), so that this layer needs to know none
// of them. A part is made on first use and lives until the process ends; `Reset`
// gives it a fresh value in place, so references to a part stay valid. The
// process-wide names that the rest of the code reads (`g_dataFolders`,
// `g_appState` …) are such references. Everything runs on the user-interface thread.
#include <QString>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/programprofile.h"

class CAppContext {
public:
    CAppContext() = default;
    CAppContext(const CAppContext&) = delete;
    CAppContext& operator=(const CAppContext&) = delete;

    // The program this process is, and its table of data.
    ProgramId Program() const { return m_program; }
    const ProgramProfile& Profile() const { return ProfileOf(m_program); }
    void SetProgram(ProgramId program) { m_program = program; }

    // Where the settings file lives; empty: the user's configuration folder.
    const QString& SettingsFolder() const { return m_settingsFolder; }
    void SetSettingsFolder(const QString& folder) { m_settingsFolder = folder; }

    // The part of type T (value-initialised on first use).
    template <class T>
    T& Part()
    {
        const std::type_index type(typeid(T));
        for (auto& [key, slot] : m_parts)
            if (key == type)
                return static_cast<Slot<T>*>(slot.get())->value;
        auto slot = std::make_unique<Slot<T>>();
        T& value = slot->value;
        m_parts.emplace_back(type, std::move(slot));
        return value;
    }

    // Every part back to a fresh value, program A, the user's settings folder.
    void Reset();
    // A fresh context for the given program: what a program's start-up calls once.
    void Start(ProgramId program)
    {
        Reset();
        m_program = program;
    }

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
        virtual void Reset() = 0;
    };
    template <class T>
    struct Slot final : SlotBase {
        T value{};
        void Reset() override
        {
            if constexpr (std::is_move_assignable_v<T>) {
                value = T{};
            } else {
                // A part that cannot be assigned is made again at the same address.
                std::destroy_at(&value);
                std::construct_at(&value);
            }
        }
    };

    ProgramId m_program = ProgramId::A;
    QString m_settingsFolder;
    std::vector<std::pair<std::type_index, std::unique_ptr<SlotBase>>> m_parts;
};

// The context of this process. It is never destroyed, so that objects that end
// after it (the application object, static windows) may still read their parts.
CAppContext& AppContext();
