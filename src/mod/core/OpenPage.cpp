#include "mod/core/OpenPage.h"

#include <exception>

#include "mod/log/Pop.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/net/URLLoader.h"

namespace tw {

namespace {

void pageNotShown(std::exception_ptr why) {
    rt::recordHandledError("opening a web page", why);
    Pop::pop(TEXT_OPEN_PAGE_FAILED);
}

}  // namespace

bool openPage(const std::string& url) {
    try {
        // The opener's end is learned some frames later: one that found no
        // browser to show the page exits with a status of its own.
        rt::navigateToURL(url, [](bool shown, const std::string& why) {
            if (!shown) pageNotShown(std::make_exception_ptr(rt::IOError(why, 2032)));
        });
        return true;
    } catch (const std::exception&) {
        pageNotShown(std::current_exception());
        return false;
    }
}

}  // namespace tw
