#pragma once

#include <QtGlobal>

// What one line of a profile file is, by the Windows rules; the same templates read the bytes of
// an ASCII line and the characters of a decoded one. Shared by the reader and the editor.
namespace ProfileLines {

enum class Kind
{
    Other,
    Comment,
    Section,
    Key
};

// Positions within the line.
struct Shape
{
    Kind kind = Kind::Other;
    qsizetype nameBegin = 0; // section or key name, trimmed
    qsizetype nameEnd = 0;
    qsizetype equalsPos = -1; // the '=' of a key line
};

// Blanks around names and values: space, tab, vertical tab, form feed and Ctrl-Z, as the
// Windows profile functions skip them.
template <class Char> bool isBlankUnit(Char c)
{
    return c == Char(' ') || c == Char('\t') || c == Char('\v') || c == Char('\f') || c == Char('\x1A');
}

template <class Char> void trimRange(const Char *s, qsizetype &begin, qsizetype &end)
{
    while (begin < end && isBlankUnit(s[begin]))
        ++begin;
    while (end > begin && isBlankUnit(s[end - 1]))
        --end;
}

template <class Char> Shape shapeOf(const Char *s, qsizetype size)
{
    Shape shape;
    qsizetype start = 0;
    while (start < size && isBlankUnit(s[start]))
        ++start;
    if (start == size)
        return shape;
    if (s[start] == Char(';')) {
        shape.kind = Kind::Comment;
        return shape;
    }
    if (s[start] == Char('[')) {
        // The name runs to the last ']', so names may hold brackets themselves.
        qsizetype close = size - 1;
        while (close > start && s[close] != Char(']'))
            --close;
        if (close > start) {
            shape.kind = Kind::Section;
            shape.nameBegin = start + 1;
            shape.nameEnd = close;
            trimRange(s, shape.nameBegin, shape.nameEnd);
            return shape;
        }
    }
    qsizetype equals = start;
    while (equals < size && s[equals] != Char('='))
        ++equals;
    if (equals < size) {
        shape.kind = Kind::Key;
        shape.nameBegin = start;
        shape.nameEnd = equals;
        trimRange(s, shape.nameBegin, shape.nameEnd);
        shape.equalsPos = equals;
    }
    return shape;
}

// The value of a key line as a read returns it: up to a NUL, trimmed, then one pair of quotes
// removed; `begin` starts after the '=', both end as positions within the line.
template <class Char> void valueRange(const Char *s, qsizetype size, qsizetype &begin, qsizetype &end)
{
    end = begin;
    while (end < size && s[end] != Char(0))
        ++end;
    trimRange(s, begin, end);
    if (end - begin >= 2 && (s[begin] == Char('"') || s[begin] == Char('\'')) && s[end - 1] == s[begin]) {
        ++begin;
        --end;
    }
}

} // namespace ProfileLines
