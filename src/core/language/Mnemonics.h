#pragma once

#include <QStringList>

// Keyboard mnemonics for the items of one menu (or the titles of a menu bar), chosen from the
// captions in force, whatever language they come from. Each caption gets the first free letter
// or digit of its own: a word's first ASCII letter or digit before any other ASCII one, and those
// before any other letter. Two items never share one (letters compare without regard to case);
// an item with no free character gets none. A literal '&' is doubled so that it shows as itself.
namespace Mnemonics {

// The captions with their '&' markers, in the same order.
QStringList marked(const QStringList &captions);

// The caption as marked() shows it: a single '&' removed, a doubled one shown once.
QString shown(const QString &marked);

} // namespace Mnemonics
