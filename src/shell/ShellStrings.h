#pragma once
// Numbered strings as the shell loads them: string n of the language at offset intLanguage.

#include <QString>

namespace fluvo::state {
struct Session;
}

namespace fluvo::shell {

//! Numbered string `number` + `language`; the number itself as text when the table has no such
//! string (a menu then shows its number, as a window whose string is missing does).
QString numbered(int number, int language);
//! The same with the session's language offset.
QString numbered(const state::Session& session, int number);

} // namespace fluvo::shell
