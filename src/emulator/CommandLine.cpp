#include "emulator/CommandLine.h"

namespace CommandLine {

QString completa(const QString &emulador, const QString &rom)
{
    return emulador + QStringLiteral(" \"") + rom + u'"';
}

QString corta(const QString &emulador, const QString &copia, bool entreComillas)
{
    return entreComillas ? completa(emulador, copia) : emulador + u' ' + copia;
}

bool usaCorta(Modo modo, const QString &completa)
{
    return modo == Modo::SiempreActivo || (modo == Modo::AutoActivar && completa.size() > LimiteAuto);
}

} // namespace CommandLine
