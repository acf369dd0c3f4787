/*
 * Takes requests along one path: load() answers from the cache, merges or queues, checkNext()
 * picks the next waiting request, and doLoad() gives it to a pooled ResLoader. The loader reports
 * to loadComplete(), which frees it, lets endLoad() retry or call the handlers, and calls
 * checkNext() again. _resMap keeps a request from queueing until its complete handlers are due,
 * and merging rests on that.
 */
#include "kit/core/managers/MassLoaderManager.h"

#include <algorithm>

#include "App.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/ResLoader.h"

namespace tw {

MassLoaderManager::MassLoaderManager() = default;

// The completion lambda from doLoad() holds its loader by shared_ptr, so a busy loader keeps
// itself alive until dispose() drops that handler.
MassLoaderManager::~MassLoaderManager() {
    // A load still under way must not report to a manager that is gone.
    for (auto& loader : _busy) loader->dispose();
}

void MassLoaderManager::load(const std::string& url, uint32_t type, uint32_t priority, const Handler& complete,
                             const Handler& progress, const Handler& error, bool isCacheContent) {
    auto info = std::make_shared<ResInfo>();
    info->url = url;
    info->type = type;
    info->completeHandlers.push_back(complete);
    info->progressHandlers.push_back(progress);
    info->errorHandlers.push_back(error);
    info->isCacheContent = isCacheContent;
    rt::Value cached = ResLoader::getResLoaded(url);
    if (!cached.isNullish()) {
        endLoad(info, cached);
        return;
    }
    // Merging adds handlers only; the first request's type, priority and isCacheContent stay in
    // force.
    auto it = _resMap.find(url);
    if (it != _resMap.end()) {
        it->second->completeHandlers.push_back(complete);
        it->second->progressHandlers.push_back(progress);
        it->second->errorHandlers.push_back(error);
        return;
    }
    _resMap[url] = info;
    // Clamped to the last queue: priority 9 goes to index 4.
    _resInfos[std::min(priority, _maxPriority - 1)].push_back(info);
    checkNext();
}

// Starts at most one load per call. Cached entries met on the way end without taking a slot, and
// COMPLETE tells that the queues are empty, not that the loads under way are done.
void MassLoaderManager::checkNext() {
    if (_loaderCount >= _maxLoader) return;
    for (auto& queue : _resInfos) {
        while (!queue.empty()) {
            auto info = queue.front();
            queue.pop_front();
            rt::Value cached = ResLoader::getResLoaded(info->url);
            if (!cached.isNullish()) {
                endLoad(info, cached);
                continue;
            }
            doLoad(info);
            return;
        }
    }
    if (hasEventListener(rt::Event::COMPLETE)) dispatchEvent(rt::Event::COMPLETE);
}

void MassLoaderManager::doLoad(const std::shared_ptr<ResInfo>& info) {
    // The count and _busy are updated before load() because a load can end inside that call, as
    // when an asset address is refused, and loadComplete() then undoes both.
    _loaderCount += 1;
    std::shared_ptr<ResLoader> loader;
    if (_resLoaders.empty()) {
        loader = std::make_shared<ResLoader>();
    } else {
        loader = _resLoaders.back();
        _resLoaders.pop_back();
    }
    _busy.push_back(loader);
    auto done = rt::Handler::fn(
        [this, loader, info](rt::Value content) { loadComplete(loader, info, content); });
    auto step = rt::Handler::fn([this, info](double fraction) { loadProgress(info, fraction); });
    loader->load(info->url, info->type, Handler(done), Handler(step), info->isCacheContent);
}

void MassLoaderManager::loadProgress(const std::shared_ptr<ResInfo>& info, double fraction) {
    // A copy, because a handler that requests the same url again is merged and appends to the list
    // being walked.
    auto handlers = info->progressHandlers;
    for (const Handler& h : handlers)
        if (h.method) h.executeWith({rt::Value(fraction)});
}

void MassLoaderManager::loadComplete(const std::shared_ptr<ResLoader>& loader, const std::shared_ptr<ResInfo>& info,
                                     const rt::Value& content) {
    // The loader returns to the pool before the handlers run, but the count falls after them: at 3
    // of 3, a load() made by a handler just queues, and checkNext() below serves the queues.
    _busy.erase(std::remove(_busy.begin(), _busy.end(), loader), _busy.end());
    _resLoaders.push_back(loader);
    endLoad(info, content);
    _loaderCount -= 1;
    checkNext();
}

// Null content means failure. A retry keeps the _resMap entry, so new requests still merge, and
// runs no handler. A final failure runs the error handlers with the url and then the complete
// handlers with null, so those must expect null.
void MassLoaderManager::endLoad(const std::shared_ptr<ResInfo>& info, const rt::Value& content) {
    if (content.isNullish()) {
        if (retryFailedUrl(_failRes, info->url, _retryNum)) {
            _resInfos[_maxPriority - 1].push_back(info);
            return;
        }
        if (App::log) App::log->warn("mass load error:", info->url);
        auto errors = info->errorHandlers;
        for (const Handler& h : errors)
            if (h.method) h.executeWith({rt::Value(info->url)});
    }
    // Removed before the complete handlers run, so a load() of the same url from one of them is a
    // new request. The identity test spares another request's entry when a cache hit from load()
    // ends here, since that info was never in the map.
    auto it = _resMap.find(info->url);
    if (it != _resMap.end() && it->second == info) _resMap.erase(it);
    auto completes = info->completeHandlers;
    for (const Handler& h : completes)
        if (h.method) h.executeWith({content});
}

void MassLoaderManager::loadSWF(const std::string& u, uint32_t p, const Handler& c, const Handler& g,
                                const Handler& e, bool k) {
    load(u, ResLoader::SWF, p, c, g, e, k);
}
void MassLoaderManager::loadBMD(const std::string& u, uint32_t p, const Handler& c, const Handler& g,
                                const Handler& e, bool k) {
    load(u, ResLoader::BMD, p, c, g, e, k);
}
void MassLoaderManager::loadAMF(const std::string& u, uint32_t p, const Handler& c, const Handler& g,
                                const Handler& e, bool k) {
    load(u, ResLoader::AMF, p, c, g, e, k);
}
void MassLoaderManager::loadTXT(const std::string& u, uint32_t p, const Handler& c, const Handler& g,
                                const Handler& e, bool k) {
    load(u, ResLoader::TXT, p, c, g, e, k);
}
void MassLoaderManager::loadDB(const std::string& u, uint32_t p, const Handler& c, const Handler& g,
                               const Handler& e, bool k) {
    load(u, ResLoader::DB, p, c, g, e, k);
}
void MassLoaderManager::loadBYTE(const std::string& u, uint32_t p, const Handler& c, const Handler& g,
                                 const Handler& e, bool k) {
    load(u, ResLoader::BYTE, p, c, g, e, k);
}

// Each item is an ordinary load(). The handlers share the state and the fractions by shared_ptr,
// so both outlive this call.
std::shared_ptr<const AssetsLoadState> MassLoaderManager::loadAssets(const rt::ValueArray& arr,
                                                                     const Handler& complete, const Handler& progress,
                                                                     const Handler& error, bool isCacheContent) {
    auto state = std::make_shared<AssetsLoadState>();
    state->complete = complete;
    state->progress = progress;
    state->error = error;
    // Set before the loop because a cached item reports itemDone() inside it.
    state->itemCount = static_cast<int>(arr.size());
    // Each item's current fraction, for the combined progress.
    auto fractions = std::make_shared<std::vector<std::pair<int, double>>>();
    fractions->reserve(arr.size());
    size_t index = 0;
    for (const rt::Value& value : arr) {
        AssetsLoadState::Item item = AssetsLoadState::readItem(value);
        fractions->push_back({item.size, 0.0});
        state->totalSize += item.size;
        auto done = rt::Handler::fn([state, fractions, index, item](rt::Value content) {
            (*fractions)[index].second = content.isNullish() ? 0 : 1;
            state->itemDone(item, content);
        });
        auto step = rt::Handler::fn([state, fractions, index](double fraction) {
            if (!state->progress.method) return;
            (*fractions)[index].second = fraction;
            double sum = 0;
            // Weighted by size: with items of size 1 and 3, the first done and the second at 0.5,
            // the result is (1 + 1.5) / 4 = 0.625.
            for (const auto& [sz, f] : *fractions) sum += sz * f;
            state->progress.executeWith({rt::Value(sum / state->totalSize)});
        });
        load(item.url, item.type, item.priority, Handler(done), Handler(step), error, isCacheContent);
        ++index;
    }
    return state;
}

rt::Value MassLoaderManager::getResLoaded(const std::string& url) const { return ResLoader::getResLoaded(url); }

void MassLoaderManager::clearResLoaded(const std::string& url) { ResLoader::clearResLoaded(url); }

}  // namespace tw
