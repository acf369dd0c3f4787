/*
 * Looks up libcurl's functions at run time; names and slots come from the same macro list, so
 * their order matches, and load() must succeed before fn() is used.
 */
#include "rt/net/CurlLibrary.h"

#include "rt/core/LibraryLoader.h"

namespace rt::net::curl {

namespace {

const char* const kCurlFunctionNames[] = {
#define TW_CURL_NAME(name) #name,
    TW_CURL_FUNCTIONS(TW_CURL_NAME)
#undef TW_CURL_NAME
};

OnDemandLibrary<Functions>& library() {
    static OnDemandLibrary<Functions> lib(TW_CURL_SONAME, kCurlFunctionNames);
    return lib;
}

}  // namespace

const Functions* load(std::string* error) { return library().load(error); }

const Functions& fn() { return library().fn(); }

}  // namespace rt::net::curl
