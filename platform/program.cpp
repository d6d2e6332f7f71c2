#include "platform/program.h"

namespace {
ProgramId g_program = ProgramId::A;
}

ProgramId CurrentProgram() { return g_program; }
void SetCurrentProgram(ProgramId program) { g_program = program; }

QString ApplicationTitle(ProgramId program)
{
    return program == ProgramId::A ? QStringLiteral("ТЕРВИК Договор") : QStringLiteral("ТЕРВИК Документ");
}

QString ApplicationTitle() { return ApplicationTitle(g_program); }

QString ProgramSettingsKey(ProgramId program)
{
    return program == ProgramId::A ? QStringLiteral("ТЕРВИК Договор") : QStringLiteral("Tervik Document Rus");
}
