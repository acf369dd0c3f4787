#include "kit/core/managers/LoaderManager.h"

#include "App.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/ResLoader.h"

namespace tw {

LoaderManager::LoaderManager() : _resLoader(std::make_shared<ResLoader>()) {}

LoaderManager::~LoaderManager() = default;

void LoaderManager::load(const std::string& url, uint32_t type, const Handler& complete, const Handler& progress,
                         const Handler& error, bool isCacheContent) {
    auto info = std::make_shared<ResInfo>();
    info->url = url;
    info->type = type;
    info->complete = complete;
    info->progress = progress;
    info->error = error;
    info->isCacheContent = isCacheContent;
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
    _isLoading = true;
    while (!_resInfos.empty()) {
        auto info = _resInfos.front();
        _resInfos.pop_front();
        rt::Value cached = ResLoader::getResLoaded(info->url);
        if (!cached.isNullish()) {
            endLoad(info, cached);
            continue;
        }
        _resLoader->load(info->url, info->type,
                         Handler(rt::Handler(this, &LoaderManager::loadComplete), {rt::Value(info)}), info->progress,
                         info->isCacheContent);
        return;
    }
    _isLoading = false;
    if (hasEventListener(rt::Event::COMPLETE)) dispatchEvent(rt::Event::COMPLETE);
}

void LoaderManager::loadComplete(std::shared_ptr<ResInfo> info, rt::Value content) {
    endLoad(info, content);
    _isLoading = false;
    checkNext();
}

void LoaderManager::endLoad(const std::shared_ptr<ResInfo>& info, const rt::Value& content) {
    if (content.isNullish()) {
        int n = _failRes.count(info->url) ? _failRes[info->url] : 0;
        if (n < _retryNum) {
            _failRes[info->url] = n + 1;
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
void LoaderManager::loadTXT(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::TXT, c, p, e, k);
}
void LoaderManager::loadDB(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::DB, c, p, e, k);
}
void LoaderManager::loadBYTE(const std::string& url, const Handler& c, const Handler& p, const Handler& e, bool k) {
    load(url, ResLoader::BYTE, c, p, e, k);
}

std::shared_ptr<const AssetsLoadState> LoaderManager::loadAssets(const rt::ValueArray& arr, const Handler& complete,
                                                                 const Handler& progress, const Handler& error,
                                                                 bool isCacheContent) {
    auto state = std::make_shared<AssetsLoadState>();
    state->complete = complete;
    state->progress = progress;
    state->error = error;
    state->itemCount = static_cast<int>(arr.size());
    for (const rt::Value& item : arr) {
        std::string url;
        uint32_t type = ResLoader::SWF;
        int size = 1;
        if (item.isString()) {
            url = item.toString();
        } else {
            url = item["url"].toString();
            type = item["type"].toUint32();
            size = item["size"].toInt32();
        }
        state->totalSize += size;
        auto done = rt::Handler::fn([state, size, url](rt::Value content) {
            state->finished += 1;
            if (content.isNullish())
                state->failed.push_back(url);
            else
                state->loadedSize += size;
            if (state->finished == state->itemCount && state->complete.method) state->complete.execute();
        });
        auto step = rt::Handler::fn([state, size](double fraction) {
            if (!state->progress.method) return;
            state->progress.executeWith({rt::Value((size * fraction + state->loadedSize) / state->totalSize)});
        });
        load(url, type, Handler(done), Handler(step), error, isCacheContent);
    }
    return state;
}

rt::Value LoaderManager::getResLoaded(const std::string& url) const { return ResLoader::getResLoaded(url); }

void LoaderManager::clearResLoaded(const std::string& url) { ResLoader::clearResLoaded(url); }

void LoaderManager::tryToCloseLoad(const std::string& url) {
    if (_resLoader->url() != url || !_resLoader->isLoading()) return;
    _resLoader->tryToCloseLoad();
    if (App::log) App::log->warn("Try to close load:", url);
    _isLoading = false;
    checkNext();
}

}  // namespace tw
