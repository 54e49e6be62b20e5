/*
 * Declares the program's two-language texts that lie outside the message table. One X-macro list,
 * made of the group macros below, is expanded twice inside ProgramTexts: first into one inline
 * constexpr ProgramText per name, then into the table All, which pairs each stringized name with
 * that constant. A caller picks the language with ProgramText::in, passing the English flag that
 * Captions keeps; Captions::bind does so at binding time and again at each apply(). Texts with %1,
 * %2 and so on are filled with QString::arg after in(). For example, TrashQuestion with
 * arg("a.gb") gives Move "a.gb" to the trash? in English.
 */
#pragma once

#include <QString>

// A text this program shows beyond the message table, in both languages.
struct ProgramText
{
    // Points at a UTF-16 string literal from the list, so the text has static storage and is never
    // freed.
    const char16_t *spanish;
    // The English counterpart, with the same placeholders as the Spanish text, so one arg() chain
    // fits both languages.
    const char16_t *english;

    // this->english is needed because the bool parameter hides the member of the same name. Each
    // call builds a new QString from the chosen literal, read up to its terminating zero.
    QString in(bool english) const { return QString::fromUtf16(english ? this->english : spanish); }
};

// Every such text, in one list: X(name, Spanish, English). The names below and the table
// `ProgramTexts::All` are both made from this list, so a text cannot exist without being in the
// table. Placeholders are %1, %2... (QString::arg); both languages use the same ones.
//
// Hardware names that read the same in every language (cartridge types, licensees) are data of
// their own tables, not texts.

// clang-format off

// Files: the list (find, titles), delete, rename, links, the about box, file choosers.
#define PALVOREEN_FILE_TEXTS(X) \
    X(TrashQuestion, \
        u"¿Enviar \"%1\" a la papelera?", \
        u"Move \"%1\" to the trash?") \
    X(TrashFailed, \
        u"No se pudo enviar \"%1\" a la papelera; el archivo sigue en su sitio.", \
        u"\"%1\" could not be moved to the trash; the file is still in its place.") \
    X(InvalidName, \
        u"ERROR - \"%1\" no es un nombre válido", \
        u"ERROR - \"%1\" is not a valid name") \
    X(RenameFailed, \
        u"No se pudo cambiar el nombre de \"%1\".", \
        u"\"%1\" could not be renamed.") \
    X(OpenedFileMissing, \
        u"No se encuentra \"%1\"; se muestra la lista de siempre.", \
        u"\"%1\" was not found; the usual list is shown.") \
    X(OpenedFileNotRom, \
        u"\"%1\" no es una Rom de Game Boy (.gb, .gbc) ni un archivo ZIP; se muestra la lista de siempre.", \
        u"\"%1\" is not a Game Boy ROM (.gb, .gbc) nor a ZIP archive; the usual list is shown.") \
    X(AboutBody, \
        u"Interfaz para el emulador de Game Boy Tovy.", \
        u"Front end for the Game Boy emulator Tovy.") \
    X(EmulatorFilter, \
        u"Tovy (tovy.exe tovy)", \
        u"Tovy (tovy.exe tovy)") \
    X(MgbaFilter, \
        u"mGBA (mgba mgba-qt mgba-sdl)", \
        u"mGBA (mgba mgba-qt mgba-sdl)") \
    X(ExecutablesFilter, \
        u"Ejecutables (*.exe)", \
        u"Executables (*.exe)") \
    X(AllFilesFilter, \
        u"Todos los archivos (*)", \
        u"All files (*)") \
    X(EmptyListHint, \
        u"No hay juegos en esta carpeta.\n\nElija la carpeta de ROMs con «Buscar Roms» (Ctrl+R) y el " \
        u"emulador con «Buscar Tovy» (Ctrl+D).", \
        u"No games in this folder.\n\nChoose the ROM folder with \"Find Roms\" (Ctrl+R) and the " \
        u"emulator with \"Find Tovy\" (Ctrl+D).") \
    X(LinkFailed, \
        u"No se pudo abrir \"%1\".", \
        u"\"%1\" could not be opened.") \
    X(FindCommand, \
        u"Buscar…", \
        u"Find…") \
    X(FindHint, \
        u"Nombre o título", \
        u"Name or title") \
    X(ShowTitlesCommand, \
        u"Mostrar títulos", \
        u"Show titles") \
    X(DesktopFontCommand, \
        u"Usar la fuente del escritorio", \
        u"Use the desktop font") \
    X(CloseButton, \
        u"Cerrar", \
        u"Close")

// Launch: Wine, the emulator's start and its early end, the background picture.
#define PALVOREEN_LAUNCH_TEXTS(X) \
    X(WineMissing, \
        u"\"%1\" es un programa de Windows y necesita Wine para funcionar, pero Wine no está " \
        u"instalado. Instálelo (por ejemplo: apt install wine) y vuelva a intentarlo.", \
        u"\"%1\" is a Windows program and needs Wine to run, but Wine is not installed. " \
        u"Install it (for example: apt install wine) and try again.") \
    X(WineCannotReachEmulator, \
        u"Wine no puede llegar a \"%1\": ninguna unidad del prefijo %2 lleva a su carpeta.", \
        u"Wine cannot reach \"%1\": no drive of the prefix %2 leads to its folder.") \
    X(RomNameNotForWindows, \
        u"\"%1\" no puede abrir \"%2\" con Wine: el nombre tiene un carácter que Windows " \
        u"no admite en los nombres (\\ : * ? \" < > |).", \
        u"\"%1\" cannot open \"%2\" under Wine: the name holds a character Windows " \
        u"does not allow in names (\\ : * ? \" < > |).") \
    X(WineCannotReachRom, \
        u"\"%1\" no puede abrir \"%2\" con Wine: ninguna unidad del prefijo %3 lleva a él " \
        u"ni a su unidad C:.", \
        u"\"%1\" cannot open \"%2\" under Wine: no drive of the prefix %3 leads to it, " \
        u"nor to its drive C:.") \
    X(BackgroundUnreachable, \
        u"La imagen de fondo \"%1\" no se puede pasar al emulador de Windows: ninguna unidad " \
        u"del prefijo de Wine %2 lleva a ella, o su nombre tiene un carácter que Windows no " \
        u"admite. El emulador se inicia sin imagen de fondo.", \
        u"The background picture \"%1\" cannot be given to the Windows emulator: no drive of " \
        u"the Wine prefix %2 leads to it, or its name holds a character Windows does not " \
        u"allow. The emulator starts without a background picture.") \
    X(LineBreakInPath, \
        u"El nombre del fichero tiene un salto de línea y no se puede usar como fondo: ", \
        u"The file name holds a line break and cannot be used as the background: ") \
    X(EmulatorStartFailed, \
        u"No se pudo iniciar el emulador \"%1\": %2.", \
        u"Could not start the emulator \"%1\": %2.") \
    X(ProgramNeedsMissingProgram, \
        u"falta el programa que necesita para funcionar (el intérprete que nombra la " \
        u"primera línea de un script, o una biblioteca)", \
        u"the program it needs to run (the interpreter named on a script's first line, " \
        u"or a library) is missing") \
    X(ProgramMissing, \
        u"no existe", \
        u"it does not exist") \
    X(ProgramNotExecutable, \
        u"permiso denegado (¿tiene permiso de ejecución?)", \
        u"permission denied (is it executable?)") \
    X(ProgramFormatUnknown, \
        u"no es un programa que este sistema pueda ejecutar", \
        u"it is not a program this system can run") \
    X(ProgramIsFolder, \
        u"es una carpeta", \
        u"it is a folder") \
    X(PathPartNotFolder, \
        u"no es una carpeta", \
        u"it is not a folder") \
    X(EmulatorEndedBySignal, \
        u"El emulador \"%1\" se cerró nada más empezar: lo terminó la señal %2 (%3).", \
        u"The emulator \"%1\" closed right after starting: it was ended by signal %2 (%3).") \
    X(EmulatorExitedAtOnce, \
        u"El emulador \"%1\" se cerró nada más empezar, con el código de salida %2.", \
        u"The emulator \"%1\" closed right after starting, with exit status %2.") \
    X(EmulatorLastLines, \
        u"\n\nÚltimas líneas de su salida:\n", \
        u"\n\nLast lines of its output:\n") \
    X(EmulatorFullOutput, \
        u"\n\nSalida completa: ", \
        u"\n\nFull output: ")

// Emulators found, option files that cannot be written, names Windows or Tovy.cfg cannot take,
// crashes under Wine.
#define PALVOREEN_EMULATOR_TEXTS(X) \
    X(UseFoundEmulator, \
        u"¿Usar %1 (%2)?", \
        u"Use %1 (%2)?") \
    X(OptionFileNotWritten, \
        u"Las opciones no se pudieron escribir en \"%1\": la carpeta del emulador no es suya o no " \
        u"tiene permiso para escribir en ella. El emulador se inicia sin ellas.", \
        u"The options could not be written to \"%1\": the emulator's folder is not yours or you " \
        u"may not write in it. The emulator starts without them.") \
    X(EmulatorNameNotForWindows, \
        u"Wine no puede iniciar \"%1\": el nombre \"%2\" de su ruta no es texto UTF-8 válido.", \
        u"Wine cannot start \"%1\": the name \"%2\" in its path is not valid UTF-8 text.") \
    X(RomNameReservedForWindows, \
        u"\"%1\" no puede abrir \"%2\" con Wine: %3.", \
        u"\"%1\" cannot open \"%2\" under Wine: %3.") \
    X(ReservedWindowsName, \
        u"Windows no admite el nombre \"%1\" (termina en punto o en espacio, o es un nombre " \
        u"reservado como CON, NUL, PRN, AUX, COM1 o LPT1)", \
        u"Windows does not allow the name \"%1\" (it ends in a dot or a blank, or it is a reserved " \
        u"name such as CON, NUL, PRN, AUX, COM1 or LPT1)") \
    X(ForbiddenWindowsCharacter, \
        u"el nombre \"%1\" tiene un carácter que Windows no admite en los nombres (\\ : * ? \" < > |)", \
        u"the name \"%1\" holds a character Windows does not allow in names (\\ : * ? \" < > |)") \
    X(NoDriveLeadsThere, \
        u"ninguna unidad del prefijo de Wine lleva hasta allí", \
        u"no drive of the Wine prefix leads there") \
    X(NotWindows1252, \
        u"tiene caracteres que Tovy.cfg, escrito en Windows-1252, no puede guardar", \
        u"it holds characters that Tovy.cfg, written in Windows-1252, cannot hold") \
    X(BackgroundLeftOut, \
        u"La imagen de fondo \"%1\" no se puede pasar al emulador de Windows: %2. El emulador se " \
        u"inicia sin imagen de fondo.", \
        u"The background picture \"%1\" cannot be given to the Windows emulator: %2. The emulator " \
        u"starts without a background picture.") \
    X(RecordingLeftOut, \
        u"La grabación \"%1\" no se puede pasar al emulador de Windows: %2. El sonido no se grabará.", \
        u"The recording \"%1\" cannot be given to the Windows emulator: %2. The sound will not be " \
        u"recorded.") \
    X(EmulatorCrashedUnderWine, \
        u"El emulador \"%1\" falló nada más empezar. Wine informa: %2", \
        u"The emulator \"%1\" crashed right after starting. Wine reports: %2") \
    X(WineCrashBox, \
        u"\n\nSi Wine muestra su cuadro \"Program Error\", ciérrelo para terminar el emulador.", \
        u"\n\nIf Wine shows its \"Program Error\" box, close it to end the emulator.") \
    X(EmulatorStarting, \
        u"Iniciando %1…", \
        u"Starting %1…") \
    X(WinePreparingFolder, \
        u"Wine prepara su carpeta: hasta un minuto…", \
        u"Wine prepares its folder: up to a minute…")

// Archives: compressing, extracting and what kept ROMs out.
#define PALVOREEN_ARCHIVE_TEXTS(X) \
    X(ArchiveNameLabel, \
        u"Nombre del archivo ZIP que se creará (sin .zip):", \
        u"Name of the ZIP archive to create (without .zip):") \
    X(CancelButton, \
        u"Cancelar", \
        u"Cancel") \
    X(ExtractProgress, \
        u"Extrayendo %1", \
        u"Extracting %1") \
    X(ExtractCancelled, \
        u"Extracción cancelada: %1 de %2 Roms extraídas", \
        u"Extraction cancelled: %1 of %2 ROMs extracted") \
    X(CompressProgress, \
        u"Comprimiendo %1", \
        u"Compressing %1") \
    X(CompressCancelled, \
        u"Compresión cancelada: %1 no ha cambiado", \
        u"Compression cancelled: %1 is unchanged") \
    X(CompressFailed, \
        u"No se pudo comprimir %1 en %2: %3", \
        u"Could not compress %1 into %2: %3") \
    X(AlreadyInArchive, \
        u"La Rom ya está en el archivo %1", \
        u"The ROM is already in the archive %1") \
    X(NewerInArchive, \
        u"El archivo %1 ya tiene una copia más reciente de %2: no se ha cambiado", \
        u"The archive %1 already holds a newer copy of %2: it was not changed") \
    X(RomDeleteFailed, \
        u"No se pudo borrar la Rom %1", \
        u"Could not delete the ROM %1") \
    X(CannotReadArchive, \
        u"No se puede leer el archivo %1: %2", \
        u"Cannot read the archive %1: %2") \
    X(UnreadableRoms, \
        u"Roms de %1 que no se pueden leer: %2", \
        u"ROMs in %1 that cannot be read: %2") \
    X(BadCrcRoms, \
        u"Roms descartadas por CRC incorrecto: %1", \
        u"ROMs dropped for a bad CRC: %1") \
    X(OversizedRoms, \
        u"Roms omitidas por pasar de 16 MiB: %1", \
        u"ROMs skipped for being over 16 MiB: %1") \
    X(RepeatedRomNames, \
        u"Nombres repetidos (la última copia reemplaza a las anteriores): %1", \
        u"Repeated names (the last copy replaces the earlier ones): %1") \
    X(RomsNotWritten, \
        u"No se pudo escribir: %1", \
        u"Could not write: %1") \
    X(RenamedRoms, \
        u"Roms con caracteres de control en el nombre, extraídas con «_» en su lugar: %1", \
        u"ROMs with control characters in their names, extracted with \"_\" in their place: %1") \
    X(OverlappingMembers, \
        u"No se extrae nada de %1: varios de sus miembros comparten los mismos datos (un archivo dañado o " \
        u"una bomba zip).", \
        u"Nothing was extracted from %1: several of its members share the same data (a damaged archive or " \
        u"a zip bomb).") \
    X(ExtractLimitReached, \
        u"Extracción detenida al pasar de %1 MiB en total, más de lo que cabe de verdad en un archivo de " \
        u"este tamaño; no se extrajo: %2", \
        u"Extraction stopped on going past %1 MiB in all, more than an archive of this size truly holds; " \
        u"not extracted: %2") \
    X(MoreLines, \
        u"... y %1 más", \
        u"... and %1 more")

// Catalogue: building the title list, the properties of one ROM.
#define PALVOREEN_CATALOGUE_TEXTS(X) \
    X(CatalogProgress, \
        u"Generando lista de Títulos", \
        u"Building the title list") \
    X(UnstorableNames, \
        u"Estos nombres llevan un salto de línea y no se pueden guardar en %1: %2", \
        u"These names hold a line break and cannot be stored in %1: %2") \
    X(CatalogCancelled, \
        u"Lista de Títulos cancelada: %1 de %2 archivos catalogados", \
        u"Title list cancelled: %1 of %2 files catalogued") \
    X(PropertiesCommand, \
        u"Propiedades", \
        u"Properties") \
    X(PropertiesTitle, \
        u"Propiedades de %1", \
        u"Properties of %1") \
    X(NotOneRom, \
        u"El archivo %1 no contiene una sola Rom.", \
        u"The file %1 does not hold exactly one Rom.") \
    X(ArchiveUnreadable, \
        u"No se pudo leer el archivo %1: %2", \
        u"The file %1 could not be read: %2")

// Cartridge inspector: the captions of the header fields and the words of their values.
#define PALVOREEN_CARTRIDGE_TEXTS(X) \
    X(StatusCaption, u"Estado", u"Status") \
    X(TitleCaption, u"Título", u"Title") \
    X(TitleBytesCaption, u"Bytes del título", u"Title bytes") \
    X(ManufacturerCodeCaption, u"Código del fabricante", u"Manufacturer code") \
    X(GameBoyColorCaption, u"Game Boy Color", u"Game Boy Color") \
    X(SuperGameBoyCaption, u"Super Game Boy", u"Super Game Boy") \
    X(CartridgeTypeCaption, u"Tipo de cartucho", u"Cartridge type") \
    X(RomSizeCaption, u"Tamaño de ROM", u"ROM size") \
    X(RamSizeCaption, u"Tamaño de RAM", u"RAM size") \
    X(DestinationCaption, u"Destino", u"Destination") \
    X(LicenseeCaption, u"Licenciatario", u"Licensee") \
    X(VersionCaption, u"Versión", u"Version") \
    X(HeaderChecksumCaption, u"Suma del encabezado", u"Header checksum") \
    X(GlobalChecksumCaption, u"Suma global", u"Global checksum") \
    X(BootLogoCaption, u"Logotipo de arranque", u"Boot logo") \
    X(FileSizeCaption, u"Tamaño del archivo", u"File size") \
    X(ShorterThanHeader, \
        u"El archivo es más corto que el encabezado (%1)", \
        u"The file is shorter than the header (%1)") \
    X(UnknownCode, u"desconocido (%1)", u"unknown (%1)") \
    X(ColorEnhanced, u"Mejorado para color", u"Color enhanced") \
    X(ColorOnly, u"Solo color", u"Color only") \
    X(MonochromeOnly, u"Solo monocromo", u"Monochrome only") \
    X(SuperGameBoySupported, u"Compatible", u"Supported") \
    X(SuperGameBoyNotSupported, u"No", u"No") \
    X(NoLicensee, u"ninguno", u"none") \
    X(NoRam, u"ninguna", u"none") \
    X(Japan, u"Japón", u"Japan") \
    X(Overseas, u"Fuera de Japón", u"Overseas") \
    X(ChecksumNotComputed, u"%1 (no calculada)", u"%1 (not computed)") \
    X(ChecksumPending, u"%1 (calculando…)", u"%1 (computing…)") \
    X(ChecksumCorrect, u"%1 (correcta)", u"%1 (correct)") \
    X(ChecksumWrong, u"%1 (incorrecta: calculada %2)", u"%1 (wrong: computed %2)") \
    X(StandardLogo, u"Estándar", u"Standard") \
    X(OtherLogo, u"Distinto del estándar", u"Not the standard logo") \
    X(SizeAsDeclared, \
        u" (el tamaño que declara el encabezado)", \
        u" (the size the header declares)") \
    X(SizeTrimmed, \
        u" (recortado: el encabezado declara %1)", \
        u" (trimmed: the header declares %1)") \
    X(SizeOverdumped, \
        u" (sobredimensionado: el encabezado declara %1)", \
        u" (overdumped: the header declares %1)") \
    X(ByteCount, u"%1 bytes", u"%1 bytes")

// Code decoding: what a Game Genie or GameShark code does, or why it is not valid.
#define PALVOREEN_CODE_TEXTS(X) \
    X(GameGenieEffect, \
        u"dirección $%1 := $%2", \
        u"address $%1 := $%2") \
    X(GameGenieCondition, \
        u" si $%1", \
        u" if $%1") \
    X(GameSharkEffect, \
        u"banco de RAM $%1, dirección $%2 := $%3", \
        u"RAM bank $%1, address $%2 := $%3") \
    X(NoCode, \
        u"Sin código", \
        u"No code") \
    X(CodeWrongLength, \
        u"Código no válido: longitud incorrecta (Game Genie ABC-DEF o ABC-DEF-GHI, GameShark 8 dígitos)", \
        u"Not a valid code: wrong length (Game Genie ABC-DEF or ABC-DEF-GHI, GameShark 8 digits)") \
    X(CodeNotHex, \
        u"Código no válido: «%1» en la posición %2 no es un dígito hexadecimal", \
        u"Not a valid code: \"%1\" at position %2 is not a hexadecimal digit") \
    X(CodeDashMissing, \
        u"Código no válido: falta un guion (ABC-DEF o ABC-DEF-GHI)", \
        u"Not a valid code: a dash is missing (ABC-DEF or ABC-DEF-GHI)") \
    X(CodeDashMisplaced, \
        u"Código no válido: un guion está fuera de lugar (ABC-DEF o ABC-DEF-GHI; los códigos GameShark " \
        u"no llevan guiones)", \
        u"Not a valid code: a dash is out of place (ABC-DEF or ABC-DEF-GHI; GameShark codes have no " \
        u"dashes)") \
    X(CodeOutsideRom, \
        u"Código no válido: la dirección $%1 está fuera del área de ROM ($0000–$7FFF)", \
        u"Not a valid code: address $%1 is outside the ROM area ($0000–$7FFF)")

// Beyond the original: title screens, favourites, recent games and the saves beside a ROM.
#define PALVOREEN_GAMES_TEXTS(X) \
    X(PreviewCommand, \
        u"Vista previa", \
        u"Preview") \
    X(LargePreviewCommand, \
        u"Vista previa doble", \
        u"Double-size preview") \
    X(FavouriteCommand, \
        u"Favorito", \
        u"Favourite") \
    X(FavouritesOnlyCommand, \
        u"Solo favoritos", \
        u"Favourites only") \
    X(RecentMenu, \
        u"Recientes", \
        u"Recent") \
    X(NoRecentGames, \
        u"(ninguno)", \
        u"(none)") \
    X(RecentGameMissing, \
        u"\"%1\" ya no existe; se quitó de la lista de recientes.", \
        u"\"%1\" no longer exists; it was taken off the recent list.") \
    X(SavesStay, \
        u"Sus partidas guardadas (%1) se quedan en la carpeta.", \
        u"Its saves (%1) stay in the folder.") \
    X(RenameClash, \
        u"No se cambió el nombre de \"%1\": ya existe \"%2\" y sus partidas guardadas no pueden seguirle.", \
        u"\"%1\" was not renamed: \"%2\" already exists and its saves could not follow it.") \
    X(SavesCaption, \
        u"Partidas guardadas", \
        u"Saves") \
    X(NoSaves, \
        u"ninguna", \
        u"none") \
    X(SaveFits, \
        u"%1: %2 bytes", \
        u"%1: %2 bytes") \
    X(SaveMisfits, \
        u"%1: %2 bytes (la RAM del encabezado es de %3 bytes)", \
        u"%1: %2 bytes (the header's RAM is %3 bytes)") \
    X(SaveNoRam, \
        u"%1: %2 bytes (el encabezado no declara RAM)", \
        u"%1: %2 bytes (the header declares no RAM)")

// Names a screen reader gives to controls that show no text of their own saying what they are for.
#define PALVOREEN_ACCESSIBLE_TEXTS(X) \
    X(GamesListName, u"Juegos", u"Games") \
    X(FindFieldName, u"Buscar juego", u"Find a game") \
    X(RefillButtonName, u"Volver a leer la carpeta", u"Read the folder again") \
    X(RenameEditName, u"Nuevo nombre del archivo", u"New file name") \
    X(FolderTreeName, u"Carpetas", u"Folders") \
    X(ReadmeTextName, u"Texto del Léeme", u"Readme text") \
    X(ArchiveNameEditName, u"Nombre del archivo ZIP", u"ZIP archive name") \
    X(TitleEditName, u"Nuevo título", u"New title") \
    X(CodeFlagName, u"Activar código %1", u"Enable code %1") \
    X(CodeEditName, u"Código %1", u"Code %1") \
    X(CodeDescriptionName, u"Descripción del código %1", u"Description of code %1") \
    X(AutofireName, u"Autofire del botón %1", u"Autofire of button %1") \
    X(RecordingNameEditName, u"Nombre de la grabación", u"Recording name") \
    X(BackgroundPathEditName, u"Archivo de la imagen de fondo", u"Background picture file")

// The full list is the concatenation of the groups, and this order is the order of All. To add a
// text, add one X(name, Spanish, English) line to a group. Every line except a group's last ends
// with a backslash, and both the constant and its entry in All then follow on their own. Names
// share one namespace, so using a name twice fails to compile as a redefinition.
#define PALVOREEN_PROGRAM_TEXTS(X) \
    PALVOREEN_FILE_TEXTS(X) \
    PALVOREEN_LAUNCH_TEXTS(X) \
    PALVOREEN_EMULATOR_TEXTS(X) \
    PALVOREEN_ARCHIVE_TEXTS(X) \
    PALVOREEN_CATALOGUE_TEXTS(X) \
    PALVOREEN_CARTRIDGE_TEXTS(X) \
    PALVOREEN_CODE_TEXTS(X) \
    PALVOREEN_GAMES_TEXTS(X) \
    PALVOREEN_ACCESSIBLE_TEXTS(X)

// clang-format on

namespace ProgramTexts {

// Each X(name, spanish, english) becomes inline constexpr ProgramText name{spanish, english}.
// Being inline, the header can be included in many files and still define one object per name.
#define PALVOREEN_DEFINE_TEXT(name, spanish, english) inline constexpr ProgramText name{spanish, english};
PALVOREEN_PROGRAM_TEXTS(PALVOREEN_DEFINE_TEXT)
#undef PALVOREEN_DEFINE_TEXT

struct Entry
{
    // Produced by stringizing the identifier, so the entry for TrashQuestion is named
    // "TrashQuestion" and always matches the constant's spelling.
    const char *name;
    // Initialised from the constant of the same name, so it holds the same two literal pointers.
    ProgramText text;
};

// Every text with its name, in the order of the list.
inline constexpr Entry All[] = {
#define PALVOREEN_LIST_TEXT(name, spanish, english) {#name, name},
    PALVOREEN_PROGRAM_TEXTS(PALVOREEN_LIST_TEXT)
#undef PALVOREEN_LIST_TEXT
};

} // namespace ProgramTexts
