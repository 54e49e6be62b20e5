/*
 * Holds each fixed text the program shows outside the message table as a pair of UTF-16 literals,
 * one Spanish and one English. ProgramText::in picks one at run time. The texts are constexpr
 * aggregates, so they need no start-up work and can be copied freely. Texts with %1 or %2 are
 * filled with QString::arg after in() has picked the language.
 */
#pragma once

#include <QString>

// A text this program shows beyond the message table, in both languages.
struct ProgramText
{
    // Both pointers refer to string literals with static storage, so a ProgramText can be copied
    // and kept, as in Captions' list of text setters, without owning its text.
    const char16_t *spanish;
    const char16_t *english;

    // fromUtf16 with no length reads up to the literal's terminating null. For example,
    // LinkFailed.in(true) gives the English text, still holding %1 for arg.
    QString in(bool english) const { return QString::fromUtf16(english ? this->english : spanish); }
};

// Every such text, in one place. Placeholders are %1, %2... (QString::arg).
namespace ProgramTexts {

inline constexpr ProgramText TrashQuestion{u"¿Enviar \"%1\" a la papelera?", u"Move \"%1\" to the trash?"};
inline constexpr ProgramText TrashFailed{u"No se pudo enviar \"%1\" a la papelera; el archivo sigue en su sitio.",
    u"\"%1\" could not be moved to the trash; the file is still in its place."};
inline constexpr ProgramText InvalidName{u"ERROR - \"%1\" no es un nombre válido", u"ERROR - \"%1\" is not a valid name"};
inline constexpr ProgramText RenameFailed{
    u"No se pudo cambiar el nombre de \"%1\".", u"\"%1\" could not be renamed."};
inline constexpr ProgramText AboutBody{
    u"Interfaz para el emulador de Game Boy Tovy.", u"Front end for the Game Boy emulator Tovy."};
// Each filter is a description followed by patterns in parentheses, the form Qt file dialogs parse
// into name filters; this first filter reads the same in both languages.
inline constexpr ProgramText EmulatorFilter{u"Tovy (tovy.exe tovy)", u"Tovy (tovy.exe tovy)"};
inline constexpr ProgramText ExecutablesFilter{u"Ejecutables (*.exe)", u"Executables (*.exe)"};
inline constexpr ProgramText AllFilesFilter{u"Todos los archivos (*)", u"All files (*)"};
inline constexpr ProgramText EmptyListHint{
    u"No hay juegos en esta carpeta.\n\nElija la carpeta de ROMs con «Buscar Roms» (Ctrl+R) y el emulador con «Buscar Tovy» (Ctrl+D).",
    u"No games in this folder.\n\nChoose the ROM folder with \"Find Roms\" (Ctrl+R) and the emulator with \"Find Tovy\" (Ctrl+D)."};
inline constexpr ProgramText FindCommand{u"Buscar…", u"Find…"};
inline constexpr ProgramText FindHint{u"Nombre o título", u"Name or title"};
inline constexpr ProgramText ShowTitlesCommand{u"Mostrar títulos", u"Show titles"};
inline constexpr ProgramText PropertiesCommand{u"Propiedades", u"Properties"};
inline constexpr ProgramText PropertiesTitle{u"Propiedades de %1", u"Properties of %1"};
inline constexpr ProgramText CloseButton{u"Cerrar", u"Close"};
inline constexpr ProgramText NotOneRom{u"El archivo %1 no contiene una sola Rom.", u"The file %1 does not hold exactly one Rom."};
inline constexpr ProgramText ArchiveUnreadable{u"No se pudo leer el archivo %1: %2", u"The file %1 could not be read: %2"};
// Has no placeholder and ends in a colon and a space, so whatever follows is joined by
// concatenation rather than by arg.
inline constexpr ProgramText LineBreakInPath{
    u"El nombre del fichero tiene un salto de línea y no se puede usar como fondo: ",
    u"The file name holds a line break and cannot be used as the background: "};
inline constexpr ProgramText LinkFailed{
    u"No se pudo abrir \"%1\".", u"\"%1\" could not be opened."};

} // namespace ProgramTexts
