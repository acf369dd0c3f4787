#include "mod/core/OpenPage.h"

#include <exception>

#include "mod/log/Pop.h"
#include "rt/core/Uncaught.h"
#include "rt/net/URLLoader.h"

namespace tw {

bool openPage(const std::string& url) {
    try {
        rt::navigateToURL(url);
        return true;
    } catch (const std::exception&) {
        rt::recordHandledError("opening a web page", std::current_exception());
        Pop::pop(TEXT_OPEN_PAGE_FAILED);
        return false;
    }
}

}  // namespace tw
