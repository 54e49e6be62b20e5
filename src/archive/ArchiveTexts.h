/*
 * Holds every archive and catalogue message in both languages in one table indexed by the Text
 * enum, and picks the Spanish or English wording from the captions at each call. Messages carry
 * %1, %2 and %3 markers for QString::arg. countedNames builds the count-and-names part that
 * several messages take.
 */
#pragma once

#include "language/Captions.h"

#include <QString>
#include <QStringList>
#include <array>

// The archive and catalogue commands' own messages, in Spanish and in English; the language
// in force is told by the captions.
namespace ArchiveTexts {

// Each value indexes Table, so this order must match the rows of Table; TextCount is the row
// count, not a message.
enum Text
{
    Cancel,
    CatalogProgress,
    CatalogCancelled,
    ExtractProgress,
    ExtractCancelled,
    CompressProgress,
    CompressCancelled,
    CompressFailed,
    AlreadyInArchive,
    NewerInArchive,
    DeleteFailed,
    CannotReadArchive,
    CannotReadRoms,
    BadCrc,
    TooLarge,
    RepeatedNames,
    NotWritten,
    MoreLines,
    TextCount
};

struct Translation
{
    const char16_t *spanish;
    const char16_t *english;
};

// Rows follow the order of Text, Spanish first; a row moved out of place gives another message's
// wording.
inline constexpr std::array<Translation, TextCount> Table{{
    {u"Cancelar", u"Cancel"},
    {u"Generando lista de Títulos", u"Building the title list"},
    {u"Lista de Títulos cancelada: %1 de %2 archivos catalogados",
        u"Title list cancelled: %1 of %2 files catalogued"},
    {u"Extrayendo %1", u"Extracting %1"},
    {u"Extracción cancelada: %1 de %2 Roms extraídas", u"Extraction cancelled: %1 of %2 ROMs extracted"},
    {u"Comprimiendo %1", u"Compressing %1"},
    {u"Compresión cancelada: %1 no ha cambiado", u"Compression cancelled: %1 is unchanged"},
    {u"No se pudo comprimir %1 en %2: %3", u"Could not compress %1 into %2: %3"},
    {u"La Rom ya está en el archivo %1", u"The ROM is already in the archive %1"},
    {u"El archivo %1 ya tiene una copia más reciente de %2: no se ha cambiado",
        u"The archive %1 already holds a newer copy of %2: it was not changed"},
    {u"No se pudo borrar la Rom %1", u"Could not delete the ROM %1"},
    {u"No se puede leer el archivo %1: %2", u"Cannot read the archive %1: %2"},
    {u"Roms de %1 que no se pueden leer: %2", u"ROMs in %1 that cannot be read: %2"},
    {u"Roms descartadas por CRC incorrecto: %1", u"ROMs dropped for a bad CRC: %1"},
    {u"Roms omitidas por pasar de 16 MiB: %1", u"ROMs skipped for being over 16 MiB: %1"},
    {u"Nombres repetidos (la última copia reemplaza a las anteriores): %1",
        u"Repeated names (the last copy replaces the earlier ones): %1"},
    {u"No se pudo escribir: %1", u"Could not write: %1"},
    {u"... y %1 más", u"... and %1 more"},
}};

// Spanish is the default: it is in force whenever the captions do not report English.
inline bool spanishInForce(const Captions &captions)
{
    return !captions.english();
}

inline QString text(const Captions &captions, Text id)
{
    // The id is used as an index without a range check, so TextCount itself is not a valid
    // argument.
    const Translation &t = Table[size_t(id)];
    return QString::fromUtf16(spanishInForce(captions) ? t.spanish : t.english);
}

// A count followed by the names, at most `shown` of them: "3 (a.gb, b.gb, c.gb)".
inline QString countedNames(const QStringList &names, qsizetype shown = 10)
{
    QString list = names.mid(0, shown).join(u", ");
    if (names.size() > shown)
        list += u", ...";
    // With shown = 2 and names a.gb, b.gb, c.gb, the first two join as "a.gb, b.gb" and the size 3
    // exceeds 2, so ", ..." follows, giving "3 (a.gb, b.gb, ...)"; an empty list gives "0 ()".
    return QString::number(names.size()) + QStringLiteral(" (") + list + u')';
}

} // namespace ArchiveTexts
