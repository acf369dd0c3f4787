/*
 * Queues load requests and feeds them one by one to a single ResLoader. A request goes from load
 * through checkNext to the ResLoader, returns through loadComplete and ends in endLoad, which
 * delivers it or queues it again. _isLoading is the gate for all of this: while it is set, new
 * requests only join the queue. loadAssets builds a list on top of load, with a shared state that
 * counts its items.
 */
#include "kit/core/managers/LoaderManager.h"

#include "App.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/ResLoader.h"

namespace tw {

LoaderManager::LoaderManager() : _resLoader(std::make_shared<ResLoader>()) {}

LoaderManager::~LoaderManager() = default;

void LoaderManager::load(const std::string& url, uint32_t type, const Handler& complete, const Handler& progress,
                         const Handler& error, bool isCacheContent, uint32_t maxBytes) {
    auto info = std::make_shared<ResInfo>();
    info->maxBytes = maxBytes;
    info->url = url;
    info->type = type;
    info->complete = complete;
    info->progress = progress;
    info->error = error;
    info->isCacheContent = isCacheContent;
    // Content already loaded bypasses the queue: the complete handler runs before load returns, so
    // callers must be ready for it.
    rt::Value cached = ResLoader::getResLoaded(url);
    if (!cached.isNullish()) {
        endLoad(info, cached);
        return;
    }
    _resInfos.push_back(info);
    checkNext();
}

void LoaderManager::checkNext() {
    if (_isLoading) return;
    // Set before the loop because endLoad may run handlers that call load again; their requests
    // are then queued and picked up by this loop instead of starting a nested one.
    _isLoading = true;
    while (!_resInfos.empty()) {
        auto info = _resInfos.front();
        _resInfos.pop_front();
        // Looked up again because the content may have arrived since queueing, for instance when
        // the same url was queued twice.
        rt::Value cached = ResLoader::getResLoaded(info->url);
        if (!cached.isNullish()) {
            endLoad(info, cached);
            continue;
        }
        _resLoader->load(info->url, info->type,
                         Handler(rt::Handler(this, &LoaderManager::loadComplete), {rt::Value(info)}), info->progress,
                         info->isCacheContent, info->maxBytes);
        // Leaves _isLoading set; loadComplete or tryToCloseLoad clears it.
        return;
    }
    // Cleared before the event goes out, so a listener that calls load starts its request at once.
    _isLoading = false;
    if (hasEventListener(rt::Event::COMPLETE)) dispatchEvent(rt::Event::COMPLETE);
}

void LoaderManager::loadComplete(std::shared_ptr<ResInfo> info, const rt::Value& content) {
    // Runs while _isLoading is still set, so loads requested by the handlers wait behind those
    // already queued.
    endLoad(info, content);
    _isLoading = false;
    checkNext();
}

void LoaderManager::endLoad(const std::shared_ptr<ResInfo>& info, const rt::Value& content) {
    if (content.isNullish()) {
        if (retryFailedUrl(_failRes, info->url, _retryNum)) {
            // A retry goes to the back of the queue and runs no handler yet; error and complete
            // handlers run only after the last failure.
            _resInfos.push_back(info);
            return;
        }
        if (App::log) App::log->warn("load error:", info->url);
        if (info->error.method) info->error.executeWith({rt::Value(info->url)});
    }
    if (info->complete.method) info->complete.executeWith({content});
}

void LoaderManager::loadSWF(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::SWF, c, p, e, k);
}
void LoaderManager::loadBMD(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::BMD, c, p, e, k);
}
void LoaderManager::loadAMF(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::AMF, c, p, e, k);
}
void LoaderManager::loadTXT(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k,
                            uint32_t maxBytes) {
    load(url, ResLoader::TXT, c, p, e, k, maxBytes);
}
void LoaderManager::loadDB(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::DB, c, p, e, k);
}
void LoaderManager::loadBYTE(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::BYTE, c, p, e, k);
}

// The callbacks capture the state by shared pointer, which keeps it alive until the last item is
// done, even if the caller drops the result. With cached items the complete handler may run before
// this returns; for an empty list no item finishes, so it does not run.
std::shared_ptr<const AssetsLoadState> LoaderManager::loadAssets(const rt::ValueArray& arr, const Handler& complete,
                                                                 const Handler& progress, const Handler& error,
                                                                 bool isCacheContent) {
    auto state = std::make_shared<AssetsLoadState>();
    state->complete = complete;
    state->progress = progress;
    state->error = error;
    // Must be set before the loop, since cached items finish inside load and would otherwise be
    // compared with a count of 0.
    state->itemCount = static_cast<int>(arr.size());
    for (const rt::Value& value : arr) {
        AssetsLoadState::Item item = AssetsLoadState::readItem(value);
        state->totalSize += item.size;
        auto done = rt::Handler::fn([state, item](rt::Value content) { state->itemDone(item, content); });
        auto step = rt::Handler::fn([state, size = item.size](double fraction) {
            if (!state->progress.method) return;
            // With sizes 1 and 3, the first item loaded and the second half way, this is (3 * 0.5
            // + 1) / 4 = 0.625.
            state->progress.executeWith({rt::Value((size * fraction + state->loadedSize) / state->totalSize)});
        });
        load(item.url, item.type, Handler(done), Handler(step), error, isCacheContent);
    }
    return state;
}

AssetsLoadState::Item AssetsLoadState::readItem(const rt::Value& value) {
    Item item;
    // A plain url keeps the defaults of Item, whereas an object sets all four fields.
    if (value.isString()) {
        item.url = value.toString();
    } else {
        item.url = value["url"].toString();
        item.type = value["type"].toUint32();
        item.size = value["size"].toInt32();
        item.priority = value["priority"].toUint32();
    }
    return item;
}

void AssetsLoadState::itemDone(const Item& item, const rt::Value& content) {
    finished += 1;
    // A failed item does not add to loadedSize, so the combined fraction can stay below 1 although
    // the list completes.
    if (content.isNullish())
        failed.push_back(item.url);
    else
        loadedSize += item.size;
    if (finished == itemCount && complete.method) complete.execute();
}

// The count belongs to the url, not to one request. With retryNum 1 the first failure finds 0,
// stores 1 and returns true; the second finds 1 and returns false, as do later failures of that
// url.
bool retryFailedUrl(std::unordered_map<std::string, int>& failRes, const std::string& url, int retryNum) {
    int& n = failRes[url];
    if (n >= retryNum) return false;
    n += 1;
    return true;
}

rt::Value LoaderManager::getResLoaded(const std::string& url) const { return ResLoader::getResLoaded(url); }

void LoaderManager::clearResLoaded(const std::string& url) { ResLoader::clearResLoaded(url); }

void LoaderManager::tryToCloseLoad(const std::string& url) {
    // Only the load under way can be abandoned; waiting requests for the same url stay queued.
    if (_resLoader->url() != url || !_resLoader->isLoading()) return;
    _resLoader->tryToCloseLoad();
    if (App::log) App::log->warn("Try to close load:", url);
    // checkNext returns at once while this is set, so it has to be cleared for the queue to move
    // on.
    _isLoading = false;
    checkNext();
}

}  // namespace tw
