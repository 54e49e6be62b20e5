#pragma once

#include "core/common/ProfileWrite.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

// The text of a profile file read by the Windows rules: its lines parsed into sections and
// keys, and writes applied to those lines while every byte they do not change is kept.
namespace ProfileText {

// A value longer than this (in characters) is taken for damage and not read: a settings or
// catalogue value is a path, a number or a title.
constexpr qsizetype MaxValueLength = 64 * 1024;

// Blanks (space, tab, vertical tab, form feed, Ctrl-Z) cut from both ends.
QStringView trimBlanks(QStringView s);
// Windows drops the trailing spaces of a default it returns (and only those).
QString defaultAsRead(const QString &defaultValue);
// Names compare without regard to the case of ASCII letters; everything else exactly.
QString foldedName(QStringView name);
// The same text when it has no capital ASCII letter, without a copy.
QString foldedName(const QString &name);
// An optional sign and decimal digits, nothing else; out of range counts as not a number.
std::optional<int> parseInteger(QStringView text);

// How the file stores its text, told by its byte-order mark.
enum class Storage
{
    Lines, // each line UTF-8 or Windows-1252 (a UTF-8 mark or none)
    Utf16LE,
    Utf16BE,
    Utf32, // not understood: read as bytes, where no name matches, and never written
};

// Non-ASCII lines decide which encoding a changed line takes.
enum class Encoding
{
    Ascii,
    Utf8,
    Windows1252,
    Utf16
};

struct Line
{
    qsizetype begin = 0; // byte offset in the file
    qsizetype length = 0; // in bytes, without the line break
    qsizetype breakLength = 0; // CR LF, LF, a lone CR, or 0 on a last line without one
    Encoding encoding = Encoding::Ascii;
};

struct Key
{
    qsizetype line = 0;
    // Name and value as a read returns them (Document::name(), Document::value()). On an ASCII
    // line both stay in the file's bytes, as positions within the line, until they are asked
    // for: most keys of a large catalogue never are.
    qint32 nameOffset = 0;
    qint32 nameLength = 0;
    qint32 valueOffset = 0;
    qint32 valueLength = 0;
    qsizetype decoded = -1; // else the index of its name and value in Document::decodedKeys
    // The value is over MaxValueLength: the key reads as missing, and a write replaces its line.
    bool oversized = false;
};

struct DecodedKey
{
    QString name;
    QString value;
};

struct Section
{
    QString name;
    qsizetype anchor = -1; // new keys go after this line: the last key line, else the header
    // Its keys in the document's list: the first key of each name, in file order.
    qsizetype firstKey = 0;
    qsizetype keyCount = 0;
    // Folded name -> key, only for a section with many keys; a small one is searched in order,
    // which spares a table for each of the thousands of sections a catalogue has.
    QHash<QString, qsizetype> keyIndex;
};

// A parsed file. Lines keep their bytes: a write copies every line it does not change.
struct Document
{
    QByteArray bytes;
    Storage storage = Storage::Lines;
    qsizetype bomLength = 0;
    QList<Line> lines;
    // The first section of a name wins; key lines before the first header make up the section
    // with the empty name.
    QList<Section> sections;
    QHash<QString, qsizetype> sectionIndex; // folded name -> sections
    QList<Key> keys; // section by section: a section's keys follow one another
    QList<DecodedKey> decodedKeys; // of the keys on lines that are not ASCII
    qsizetype utf8Lines = 0; // non-ASCII lines that are valid UTF-8
    qsizetype windows1252Lines = 0; // lines that are not
    QStringList oversized; // "[section] key" of the values not read, for a message

    QString name(const Key &key) const;
    QString value(const Key &key) const;
    // A line's text, decoded as it is stored.
    QString lineText(qsizetype line) const;
    // The key of that name (trimmed) in a section, as an index into keys, or -1.
    qsizetype findKey(const Section &section, QStringView name) const;
    // Adds a key to the last section, which has no key of that name yet.
    void addKey(Key key);
};

std::shared_ptr<const Document> parse(QByteArray bytes);
// The first key of that name in the first section of that name, when it can be read; nullptr
// when there is none or its value is over the limit.
const Key *findKey(const Document *doc, const QString &section, const QString &key);
// Whether a write's lines read back as written: no line break in any part, and a key that
// reads as itself, not as a header, a comment or another key.
bool writable(const ProfileWrite &w);
// The file's bytes after the writes, applied one after another as if each were stored at once.
QByteArray applyWrites(const Document &doc, const QList<ProfileWrite> &writes);

} // namespace ProfileText
