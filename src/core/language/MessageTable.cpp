/*
 * Holds the built-in message table: 126 Spanish rows indexed by row number, 0 to 102 for captions
 * and 103 to 125 for messages. Captions starts from this table, and a language file replaces it.
 * The static_asserts at the end tie the row names in MessageRow to the counts in MessageTable, so
 * adding or removing a row without updating both fails to compile.
 */
#include "core/language/MessageTable.h"

#include "core/language/MessageRow.h"

using namespace Qt::StringLiterals;

namespace MessageTable {

const QStringList &builtinRows()
{
    // Built once on first call and shared by reference. A row's place in the list is its row
    // number, as each trailing comment gives. Rows 30 to 39 repeat menu items for the list's
    // context menu. Message rows such as 103 and 104 are a prefix and suffix meant to sit around a
    // name. Spaces inside and at the ends of entries, as in 52 or 58, are part of the text, since
    // rows are shown as they stand.
    static const QStringList rows{
        u"Archivo"_s, // 0
        u"Jugar"_s, // 1
        u"Buscar Roms"_s, // 2
        u"Buscar Tovy"_s, // 3
        u"Importar nombre a GGcodes.ini"_s, // 4
        u"Generar lista de Títulos (A Todo)"_s, // 5
        u"Extraer Título a juego seleccionado"_s, // 6
        u"Comprimir"_s, // 7
        u"Descomprimir"_s, // 8
        u"Eliminar"_s, // 9
        u"Cambiar Nombre"_s, // 10
        u"Cambiar Título"_s, // 11
        u"Salir"_s, // 12
        u"Ver"_s, // 13
        u"Gameboy Roms"_s, // 14
        u"Gameboy Color Roms"_s, // 15
        u"Roms formato ZIP"_s, // 16
        u"Todas las Roms"_s, // 17
        u"Actualizar"_s, // 18
        u"Configuración"_s, // 19
        u"Teclado"_s, // 20
        u"Controles"_s, // 21
        u"Otras Configuraciones"_s, // 22
        u"Usar menos caracteres"_s, // 23
        u"Auto Activar"_s, // 24
        u"Siempre Activo"_s, // 25
        u"No usar"_s, // 26
        u".Ayuda"_s, // 27
        u"Léeme"_s, // 28
        u"Acerca de.."_s, // 29
        u"Jugar"_s, // 30
        u"Comprimir"_s, // 31
        u"Descomprimir"_s, // 32
        u"Importar nombre a ggcodes.ini"_s, // 33
        u"Extraer Título"_s, // 34
        u"Eliminar"_s, // 35
        u"Cambiar nombre"_s, // 36
        u"Cambiar Título"_s, // 37
        u"Actualizar"_s, // 38
        u"Salir"_s, // 39
        u"Usar Códigos Game Genie"_s, // 40
        u"Editar Códigos"_s, // 41
        u"Buscar Roms"_s, // 42
        u"Aceptar"_s, // 43
        u"Cancelar"_s, // 44
        u"Configuracion     Audio / Video"_s, // 45
        u"Activar Sonido"_s, // 46
        u"Grabar sonido"_s, // 47
        u"Volumen"_s, // 48
        u"Nombre"_s, // 49
        u"Opciones para Gameboy Normal"_s, // 50
        u"Brillo ="_s, // 51
        u"Resolucion = "_s, // 52
        u"Aceptar"_s, // 53
        u"Configuración de Teclado"_s, // 54
        u"Izquierda"_s, // 55
        u"Derecha"_s, // 56
        u"Arriba"_s, // 57
        u"Abajo "_s, // 58
        u"Aceptar"_s, // 59
        u"Cancelar"_s, // 60
        u"Otras configuraciones"_s, // 61
        u"Usar Fondo Seleccionado"_s, // 62
        u"Gameboy Modos"_s, // 63
        u"Autodetectar"_s, // 64
        u"Forzar Gameboy Color"_s, // 65
        u"Forzar Gameboy Normal"_s, // 66
        u"Forzar Super Gameboy"_s, // 67
        u"Opciones de Compresión"_s, // 68
        u"Nivel de Compresión"_s, // 69
        u"Borrar Rom despues de Comprimir"_s, // 70
        u"No incluir directorios"_s, // 71
        u"Preguntar por nombre del Fichero ZIP"_s, // 72
        u"Aceptar"_s, // 73
        u"Configurar Joystick"_s, // 74
        u"Tipo de Joystick"_s, // 75
        u"Aceptar"_s, // 76
        u"Configuración de Controles"_s, // 77
        u"Usar Joystick"_s, // 78
        u"Configurar Player 1 y 2"_s, // 79
        u"Player 1Teclado / Player 2 Joystick"_s, // 80
        u"Player 1 Joystick / Player 2 Teclado"_s, // 81
        u"Aceptar"_s, // 82
        u"Códigos Game Genie"_s, // 83
        u"Activar"_s, // 84
        u"Código"_s, // 85
        u"Descripción"_s, // 86
        u"Nombre del Juego : "_s, // 87
        u"Cambiar"_s, // 88
        u"Guardar Todo"_s, // 89
        u"Limpiar Todo"_s, // 90
        u"Cargar Códigos"_s, // 91
        u"Nombre del Archivo"_s, // 92
        u"Aceptar"_s, // 93
        u"Escriba nombre del archivo a comprimir"_s, // 94
        u"Aceptar"_s, // 95
        u"Cancelar"_s, // 96
        u"Cambiar Título"_s, // 97
        u"Cambiar Título"_s, // 98
        u"Cancelar"_s, // 99
        u"Por el equipo de Palvoreen"_s, // 100
        u"Aceptar"_s, // 101
        u"Idioma"_s, // 102
        u"El directorio \""_s, // 103
        u"\" no Existe"_s, // 104
        u"No se encuentra el archivo Léeme.txt..debe colocarlo en el directorio del Palvoreen"_s, // 105
        u"Imposible encontrar nombre  ,"_s, // 106
        u"  no es un juego"_s, // 107
        u"Imposible encontrar nombre, el archivo "_s, // 108
        u" contiene más de una Rom"_s, // 109
        u"Lista Generada Exitosamente"_s, // 110
        u"No se encuentran Juegos para generar la Lista"_s, // 111
        u"Imposible crear tovy.cfg, el directorio \""_s, // 112
        u"\" no existe"_s, // 113
        u"No se encuentra Tovy.exe...Use el menú para localizarlo, (Crtl+D)"_s, // 114
        u"Imposible encontrar nombre  , "_s, // 115
        u"  no es un juego"_s, // 116
        u"Imposible encontrar nombre, el archivo "_s, // 117
        u" contiene más de una Rom"_s, // 118
        u"El archivo, "_s, // 119
        u"  no contiene Roms"_s, // 120
        u"El archivo "_s, // 121
        u" contiene "_s, // 122
        u" Roms"_s, // 123
        u"Nº de Juegos = "_s, // 124
        u"Título no encontrado"_s, // 125
    };
    // The same list object is returned on every call.
    return rows;
}

} // namespace MessageTable

// The last message name must be the last row: TitleNotFound is 125, and RowCount 126 minus 1 is
// 125.
static_assert(MessageRow::TitleNotFound == MessageTable::RowCount - 1);
// The caption rows end with the language menu: LanguageMenu is 102, and CaptionRows 103 minus 1 is
// 102.
static_assert(MessageRow::LanguageMenu == MessageTable::CaptionRows - 1);
// The message numbering must reach MessageCount: messageNumber(125) is 125 minus 102, which is 23.
static_assert(MessageRow::messageNumber(MessageRow::TitleNotFound) == MessageTable::MessageCount);
