// The libcurl functions the HTTP client uses, looked up when the first
// transfer starts (`rt::OnDemandLibrary`): a start that fetches nothing
// never maps libcurl and the twenty libraries it brings.
#pragma once

#include <curl/curl.h>

#include <string>

// The one list of the functions looked up: the loader fills its table from
// it, and the package's dependency on libcurl is found from a stub that
// references each of them (packaging/deps-stub.cpp). The answer's header
// fields come from the header callback, which every libcurl has, not from
// curl_easy_nextheader (7.83 and later only).
#define TW_CURL_FUNCTIONS(X)                                                                               \
    X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_strerror)  \
    X(curl_global_init) X(curl_mime_addpart) X(curl_mime_data) X(curl_mime_filename) X(curl_mime_free)     \
    X(curl_mime_init) X(curl_mime_name) X(curl_mime_type) X(curl_multi_add_handle) X(curl_multi_info_read) \
    X(curl_multi_init) X(curl_multi_perform) X(curl_multi_remove_handle) X(curl_multi_wait)                \
    X(curl_slist_append) X(curl_slist_free_all)

namespace rt::net::curl {

struct Functions {
#define TW_CURL_SLOT(name) decltype(&::name) name;
    TW_CURL_FUNCTIONS(TW_CURL_SLOT)
#undef TW_CURL_SLOT
};

// Loads libcurl once; null with `error` set when it cannot be loaded.
const Functions* load(std::string* error = nullptr);
// The loaded functions; only valid after load() succeeded.
const Functions& fn();

}  // namespace rt::net::curl
