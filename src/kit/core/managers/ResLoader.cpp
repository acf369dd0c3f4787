/*
 * Fetches one url at a time and turns the answer into a value by its type. load() answers from a
 * map shared by all loaders or starts the transfer with a watchdog timer; success passes through
 * onComplete() and decode(), failure through onError(), failLoad() or checkLoad(). These end in
 * endLoad(), which hands the content, or null for a failure, to the complete handler. dispose()
 * and a new load() instead abandon the running load without calling its handler.
 */
#include "kit/core/managers/ResLoader.h"

#include <unordered_map>

#include "App.h"
#include "kit/core/managers/AssetPack.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/utils/ObjectUtils.h"
#include "rt/core/Error.h"
#include "rt/display/BitmapData.h"
#include "rt/io/Amf.h"
#include "rt/io/ByteArray.h"
#include "rt/net/NetEvents.h"
#include "rt/net/URLLoader.h"

namespace tw {

namespace {

std::unordered_map<std::string, rt::Value>& loadedMap() {
    static std::unordered_map<std::string, rt::Value> m;
    return m;
}

// Asset files come only from the program's own files: a plain path, or the
// application directory's "app:/" scheme. Anything with another scheme
// (web, storage, file addresses) is refused.
bool isLocalAssetAddress(const std::string& address) {
    size_t colon = address.find(':');
    size_t slash = address.find('/');
    if (colon == std::string::npos || (slash != std::string::npos && slash < colon)) return true;
    return address.compare(0, 5, "app:/") == 0 && address.find("://") == std::string::npos;
}

std::string eventText(const rt::Event& e) {
    std::string text;
    if (auto* io = dynamic_cast<const rt::IOErrorEvent*>(&e)) text = io->text;
    return "[" + e.className() + " type=\"" + e.type() + "\" text=\"" + text + "\"]";
}

}  // namespace

ResLoader::ResLoader() : _urlLoader(std::make_shared<rt::URLLoader>()) {
    _urlLoader->addEventListener(rt::ProgressEvent::PROGRESS, rt::Handler(this, &ResLoader::onProgress));
    _urlLoader->addEventListener(rt::Event::COMPLETE, rt::Handler(this, &ResLoader::onComplete));
    _urlLoader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Handler(this, &ResLoader::onError));
    _urlLoader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, rt::Handler(this, &ResLoader::onStatus));
    _urlLoader->addEventListener("securityError", rt::Handler(this, &ResLoader::onError));
}

// The timer is cleared with an equal handler, so that it does not call a loader that is gone.
ResLoader::~ResLoader() {
    _urlLoader->close();
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &ResLoader::checkLoad));
}

void ResLoader::load(const std::string& url, uint32_t type, const Handler& complete, const Handler& progress,
                     bool isCache, uint32_t maxBytes) {
    if (_isLoading) {
        if (App::log) App::log->warn("Loader is try to close.", _url);
        tryToCloseLoad();
    }
    _url = url;
    _type = type;
    _complete = complete;
    _progress = progress;
    _isCache = isCache;
    _maxBytes = maxBytes;
    rt::Value cached = getResLoaded(url);
    if (cached.isNullish()) {
        _loaded = 0;
        _lastLoaded = 0;
        // Started before doLoad(), which can fail at once: endLoad() then clears the timer. In the
        // other order it would keep running after the load had ended.
        if (App::timer) App::timer->doLoop(kWatchdogMs, rt::Handler(this, &ResLoader::checkLoad));
        doLoad();
    } else {
        endLoad(cached);
    }
}

void ResLoader::doLoad() {
    _isLoading = true;
    std::string address = App::getResPath(_url);
    switch (_type) {
        case SWF:
            // Both the given url and the address that getResPath() makes of it have to pass.
            if (!isLocalAssetAddress(_url) || !isLocalAssetAddress(address)) {
                failLoad("asset files are read only from the local asset directory: " + _url);
                return;
            }
            address = AssetPack::storedName(address);
            [[fallthrough]];
        case BMD:
        case AMF:
        case DB:
        case BYTE:
            _urlLoader->dataFormat = "binary";
            break;
        case TXT:
            _urlLoader->dataFormat = "text";
            break;
        default:
            return;  // nothing is requested; the watchdog ends the load
    }
    // Zero means no limit of its own, and the URLLoader default applies.
    _urlLoader->maxBytes = _maxBytes > 0 ? _maxBytes : rt::URLLoader::kDefaultMaxBytes;
    _urlLoader->load(rt::URLRequest(address));
}

void ResLoader::onStatus(rt::Event&) {}

void ResLoader::onError(rt::Event& e) {
    if (App::log) App::log->error("Load Error:", eventText(e));
    endLoad(rt::Value(nullptr));
}

void ResLoader::failLoad(const std::string& why) {
    if (App::log) App::log->error("Load Error:", why);
    endLoad(rt::Value(nullptr));
}

void ResLoader::onProgress(rt::Event& e) {
    auto* p = dynamic_cast<rt::ProgressEvent*>(&e);
    if (!p) return;
    if (_progress.method) _progress.executeWith({rt::Value(p->bytesTotal > 0 ? p->bytesLoaded / p->bytesTotal : 0.0)});
    _loaded = p->bytesLoaded;
}

// Throws for a damaged pack or picture, which onComplete() turns into a load error. An answer of
// the wrong kind, such as no bytes for DB, gives null, which goes on as the content.
rt::Value ResLoader::decode() {
    // Taken, not copied: a text answer is held once.
    rt::Value data = std::move(_urlLoader->data);
    _urlLoader->data = rt::Value(nullptr);
    auto bytes = data.native<rt::ByteArray>();
    switch (_type) {
        case SWF: {
            std::vector<AssetPackEntry> entries;
            std::string why;
            if (!bytes || !AssetPack::read(*bytes, entries, why)) throw rt::IOError("Error #2124: " + why, 2124);
            ImageDomain::current().definePack(entries);
            // The entries now live in ImageDomain; the 1 is a non-null mark, so the url counts as
            // loaded in the cache and for the handlers.
            return rt::Value(1);
        }
        case BMD: {
            auto bmd = bytes ? rt::BitmapData::fromPng(bytes->data(), bytes->length()) : nullptr;
            if (!bmd) throw rt::IOError("Error #2124: " + _url + " is not a PNG picture", 2124);
            return rt::Value(bmd);
        }
        case AMF:
            return ObjectUtils::readAMF(bytes.get());
        case TXT:
            if (!data.isString()) return rt::Value(nullptr);
            return data;
        case DB: {
            if (!bytes) return rt::Value(nullptr);
            bytes->uncompress("zlib");
            bytes->setPosition(0);
            return rt::amf::read(*bytes);
        }
        case BYTE:
            return bytes ? data : rt::Value(nullptr);
        default:
            return rt::Value(nullptr);
    }
}

void ResLoader::onComplete(rt::Event&) {
    rt::Value content;
    try {
        content = decode();
    } catch (const std::exception& e) {
        // A damaged file is a load error like a failed transfer.
        failLoad(std::string("[") + _url + "] " + e.what());
        return;
    }
    // Stored before endLoad(), so the complete handler already finds the url in the cache. A null
    // is stored too, but load() treats it as a miss.
    if (_isCache) loadedMap()[_url] = content;
    endLoad(std::move(content));
}

// The state is reset and the handler moved out before it runs, because it may lead to load() on
// this same loader: MassLoaderManager puts it back in its pool first. Nothing may touch the
// members after that call.
void ResLoader::endLoad(rt::Value content) {
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &ResLoader::checkLoad));
    _isLoading = false;
    _progress = Handler();
    if (_complete.method) {
        Handler complete = std::move(_complete);
        _complete = Handler();
        // Moved along: the handlers down the line read this one value.
        rt::Args result;
        result.push_back(std::move(content));
        complete.executeWith(std::move(result));
    }
}

// Judges the gain since the last run, not the total time: from 4000 to 9000 the gain is 5000, and
// if that reaches kMinProgress, 9000 is the next base. A slow but steady load goes on.
void ResLoader::checkLoad() {
    if (_loaded - _lastLoaded < kMinProgress) {
        if (App::log) App::log->warn("load time out:" + _url);
        tryToCloseLoad();
        endLoad(rt::Value(nullptr));
    } else {
        _lastLoaded = _loaded;
    }
}

// Leaves the handlers alone: load() replaces them, checkLoad() reports null through endLoad(), and
// dispose() clears them.
void ResLoader::tryToCloseLoad() {
    _urlLoader->close();
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &ResLoader::checkLoad));
    _isLoading = false;
}

void ResLoader::dispose() {
    tryToCloseLoad();
    _complete = Handler();
    _progress = Handler();
}

rt::Value ResLoader::getResLoaded(const std::string& url) {
    auto it = loadedMap().find(url);
    return it == loadedMap().end() ? rt::Value() : it->second;
}

void ResLoader::setResLoaded(const std::string& url, const rt::Value& content) { loadedMap()[url] = content; }

// Only the map entry goes; what an asset pack gave to ImageDomain is not touched.
void ResLoader::clearResLoaded(const std::string& url) { loadedMap().erase(url); }

void ResLoader::clearAllResLoaded() { loadedMap().clear(); }

}  // namespace tw
