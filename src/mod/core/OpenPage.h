// Opening a web page (the forum, the platform page, the chat group, the
// registration page, a payment page) in the user's browser. Whatever fails
// on the way (an address that is not a web page, no page opener on the
// machine, an opener that ends without showing the page) is told to the
// player as a toast and kept in the log; it never ends the game.
#pragma once

#include <string>

namespace tw {

inline constexpr const char* TEXT_OPEN_PAGE_FAILED = "无法打开网页";

// True when the opener was started (its failure may still come as the
// toast, some frames later).
bool openPage(const std::string& url);

}  // namespace tw
