// Fetches one resource at a time from a path or a web address, decodes it by
// its resource type, keeps the result in a cache shared by all loaders and
// reports progress and the result through Handlers. A watchdog gives up on
// a transfer that stalls. Only the loader managers make ResLoaders.
//
// Asset files (type SWF) are data only: their pictures become image classes
// of ImageDomain, no code is taken from them, and they are read only from
// the local asset directory (the program's directory, or Config.resPath);
// a web address is refused. Their files carry the extension ".twpk" in
// place of ".swf"; the url the code asks for stays the cache key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/core/handlers/Handler.h"
#include "rt/core/Value.h"

namespace rt {
class Event;
class URLLoader;
}  // namespace rt

namespace tw {

// Its listeners on the transfer go with it.
class ResLoader : public rt::NativeObject, public rt::ListenerOwner {
public:
    static constexpr uint32_t SWF = 0;   // asset file; delivers 1
    static constexpr uint32_t BMD = 1;   // PNG picture; delivers its BitmapData
    static constexpr uint32_t AMF = 2;   // byte 17 + one AMF 3 value
    static constexpr uint32_t TXT = 3;   // text
    static constexpr uint32_t DB = 4;    // zlib stream of one AMF 3 value
    static constexpr uint32_t BYTE = 5;  // the raw ByteArray

    // Milliseconds between two watchdog checks, and the least progress
    // (bytes) a transfer must make between them.
    static constexpr int kWatchdogMs = 8000;
    static constexpr double kMinProgress = 1024;

    ResLoader();
    ~ResLoader() override;
    std::string className() const override { return "ResLoader"; }

    // Starts a load, abandoning one under way. `complete` runs exactly once
    // per started load with the result (null on failure or time-out); a
    // cached result is delivered before load returns. `maxBytes` (0: the
    // transfer's own limit) bounds the answer; a longer one is a failure.
    void load(const std::string& url, uint32_t type, const Handler& complete, const Handler& progress,
              bool isCache = true, uint32_t maxBytes = 0);
    const std::string& url() const { return _url; }
    bool isLoading() const { return _isLoading; }
    // Abandons the transfer without calling any handler.
    void tryToCloseLoad();
    // Abandons the transfer and drops both handlers (the owner is going).
    void dispose();

    // The shared cache: undefined when nothing is cached.
    static rt::Value getResLoaded(const std::string& url);
    static void setResLoaded(const std::string& url, const rt::Value& content);
    // Drops the url's entry. A cached picture is not disposed: whoever
    // still shows it keeps it, and its pixels go with the last holder.
    static void clearResLoaded(const std::string& url);
    // Empties the whole cache (tests).
    static void clearAllResLoaded();

    // --- runtime event handlers and the watchdog ---
    void onStatus(rt::Event& e);
    void onError(rt::Event& e);
    void onProgress(rt::Event& e);
    void onComplete(rt::Event& e);
    void checkLoad();

private:
    void doLoad();
    void endLoad(rt::Value content);
    void failLoad(const std::string& why);
    rt::Value decode();

    std::shared_ptr<rt::URLLoader> _urlLoader;
    std::string _url;
    uint32_t _type = 0;
    Handler _complete;
    Handler _progress;
    bool _isCache = true;
    uint32_t _maxBytes = 0;
    bool _isLoading = false;
    double _loaded = 0;
    double _lastLoaded = 0;
};

}  // namespace tw
