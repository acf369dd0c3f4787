// HTTP requests and URL loads of the app runtime, on libcurl's multi
// interface, advanced by rt::net::pollAll() once per frame; every event
// comes from there, never from load() itself.
//
// URLLoader: GET or POST (form fields or a raw body), the answer as text or
// as a ByteArray. Events: "progress" (ProgressEvent), "httpStatus"
// (HTTPStatusEvent), then "complete" with `data` set; or "ioError"
// (IOErrorEvent, #2032) when the transfer fails, the status is 400 or more,
// the answer is larger than maxBytes, or no byte moved for the request's
// timeoutMs (measured on rt::getTimer()). Only http and https are fetched
// from the network (also after redirects). Other addresses are local files:
// "app:/x" and relative paths below the application directory,
// "app-storage:/x" below the data directory, "file:///x" and absolute
// paths as they are.
//
// FileUpload: a multipart POST of a local file under a field name, after the
// request's form fields. Events: "progress", "httpStatus", "complete",
// then "uploadCompleteData" (DataEvent) with the answer text; or "ioError".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/Value.h"

namespace rt {

class File;

struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(std::string u) : url(std::move(u)) {}

    std::string url;
    std::string method = "GET";  // "GET" or "POST"
    // Form fields in order: appended to the query of a GET, the
    // url-encoded body of a POST (ignored when `data` is set).
    std::vector<std::pair<std::string, std::string>> variables;
    // A raw body for POST, sent with contentType.
    bool hasData = false;
    std::string data;
    std::string contentType = "application/x-www-form-urlencoded";
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    // The deadline: the transfer fails when no byte moved for this long.
    int timeoutMs = 30000;

    void setData(std::string body) {
        data = std::move(body);
        hasData = true;
    }
};

// The time an HTTP date names (a "Date" field: "Sun, 06 Nov 1994 08:49:37
// GMT"), in milliseconds since 1970; NaN when the text is no such date.
double httpDateMs(std::string_view text);

// Query/form encoding of the fields ("a=1&b=x%20y").
std::string encodeVariables(const std::vector<std::pair<std::string, std::string>>& vars);

namespace net::detail {
class Transfer;
}

class URLLoader : public EventDispatcher {
public:
    static constexpr uint32_t kDefaultMaxBytes = 64u * 1024u * 1024u;

    URLLoader();
    ~URLLoader() override;
    static std::shared_ptr<URLLoader> make() { return std::make_shared<URLLoader>(); }
    std::string className() const override { return "URLLoader"; }

    // "text" (data is a string) or "binary" (data is a ByteArray).
    std::string dataFormat = "text";
    Value data;
    double bytesLoaded = 0;
    double bytesTotal = 0;
    uint32_t maxBytes = kDefaultMaxBytes;

    // Starts a load; one under way in this loader is dropped silently.
    void load(const URLRequest& request);
    // Drops the load under way; no event follows.
    void close();
    bool loading() const;

private:
    friend class net::detail::Transfer;
    std::shared_ptr<net::detail::Transfer> transfer_;
};

class FileUpload : public EventDispatcher {
public:
    FileUpload();
    ~FileUpload() override;
    static std::shared_ptr<FileUpload> make() { return std::make_shared<FileUpload>(); }
    std::string className() const override { return "FileUpload"; }

    // Reads the file now (IOError when it cannot be read) and starts the
    // POST to an http or https address (ArgumentError for another one).
    void upload(const File& file, const URLRequest& request, const std::string& fieldName = "Filedata");
    void cancel();
    bool uploading() const;

private:
    std::shared_ptr<net::detail::Transfer> transfer_;
};

// How the opener program ended: `shown` when it exited with status 0;
// otherwise `why` says how it ended (an opener with no browser behind it
// exits with a status of its own). Told on the main thread by
// rt::net::pollAll(), some frames after the call: the opener is never
// waited for.
using OpenerOutcome = std::function<void(bool shown, const std::string& why)>;

// Opens an http or https address in the user's browser with the opener
// program (xdg-open by default), started with an argument vector, never
// through a shell. Any other address raises ArgumentError (it could start
// arbitrary handlers); a missing opener raises IOError. `outcome`, when
// given, learns how the opener ended.
void navigateToURL(const std::string& url, OpenerOutcome outcome = nullptr);
void navigateToURL(const URLRequest& request, OpenerOutcome outcome = nullptr);
// The opener program and its leading arguments; the address is appended.
// An empty vector is xdg-open again; either way pages are tried again.
void setBrowserCommand(std::vector<std::string> argv);
// No page can be shown (a run without a window): navigateToURL raises
// IOError saying `why` and starts nothing, until setBrowserCommand.
void setNoBrowser(const std::string& why);

}  // namespace rt
