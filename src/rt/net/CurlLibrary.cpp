#include "rt/net/CurlLibrary.h"

#include "rt/core/Error.h"
#include "rt/core/LibraryLoader.h"

namespace rt::net::curl {

namespace {

const char* const kCurlFunctionNames[] = {
#define TW_CURL_NAME(name) #name,
    TW_CURL_FUNCTIONS(TW_CURL_NAME)
#undef TW_CURL_NAME
};

struct CurlLoadState {
    bool tried = false;
    bool ok = false;
    std::string error;
    Functions functions{};
};

CurlLoadState& curlLoadState() {
    static CurlLoadState s;
    return s;
}

}  // namespace

const Functions* load(std::string* error) {
    CurlLoadState& s = curlLoadState();
    if (!s.tried) {
        s.tried = true;
        s.ok = loadLibraryTable(TW_CURL_SONAME, kCurlFunctionNames, s.functions, &s.error);
    }
    if (!s.ok && error) *error = s.error;
    return s.ok ? &s.functions : nullptr;
}

const Functions& fn() {
    std::string why;
    const Functions* f = load(&why);
    if (!f) throw Error(why);
    return *f;
}

}  // namespace rt::net::curl
