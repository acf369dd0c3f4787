// The general toast for code that must not see the toolkit: the storage
// (db/) shows its messages through these, which are Pop::pop and
// Pop::pop_long without Pop's component headers, so no chain of includes
// leads from the storage to the toolkit (docs/architecture.md, "Layers").
// Code of the logic and above includes mod/log/Pop.h as before.
//
// The text is HTML: text from players, saves or servers must be escaped
// (rt::escapeMarkup) by the caller.
#pragma once

#include <string>

namespace tw::toast {

// A short toast (Pop::pop).
void pop(const std::string& text);
// A long toast that waits to be tapped (Pop::pop_long).
void pop_long(const std::string& text);
// A message the game's own toasts must not hide (Pop::pop_aside): what the
// storage tells at a start, among the start's toasts.
void pop_aside(const std::string& text);

}  // namespace tw::toast
