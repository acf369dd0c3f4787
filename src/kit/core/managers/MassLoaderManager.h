// The concurrent loader (App.mloader): up to maxLoader loads at once, five
// priority queues (0 served first), and requests for a url that is already
// waiting or loading merged into that one load. Failed urls are retried
// once at the lowest priority.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/LoaderManager.h"
#include "rt/core/Event.h"
#include "rt/core/Value.h"

namespace tw {

class ResLoader;

// Contents are cached in ResLoader's static map, which managers share; the queues, the merging and
// the loader pool belong to one manager.
class MassLoaderManager : public rt::EventDispatcher {
public:
    // One merged request.
    class ResInfo : public rt::NativeObject {
    public:
        std::string className() const override { return "MassLoaderManager.ResInfo"; }
        std::string url;
        uint32_t type = 0;
        // Parallel lists with one entry per merged request; an omitted handler is stored as an
        // empty one and skipped when its turn comes.
        std::vector<Handler> completeHandlers, progressHandlers, errorHandlers;
        bool isCacheContent = true;
    };

    MassLoaderManager();
    ~MassLoaderManager() override;

    // With a cached url, complete runs before this call returns and progress is not called, so the
    // caller must be ready for complete beforehand.
    void load(const std::string& url, uint32_t type, uint32_t priority = 1, const Handler& complete = {},
              const Handler& progress = {}, const Handler& error = {}, bool isCacheContent = true);
    void loadSWF(const std::string& url, uint32_t priority = 1, const Handler& complete = {},
                 const Handler& progress = {}, const Handler& error = {}, bool isCacheContent = true);
    void loadBMD(const std::string& url, uint32_t priority = 1, const Handler& complete = {},
                 const Handler& progress = {}, const Handler& error = {}, bool isCacheContent = true);
    void loadAMF(const std::string& url, uint32_t priority = 1, const Handler& complete = {},
                 const Handler& progress = {}, const Handler& error = {}, bool isCacheContent = true);
    void loadTXT(const std::string& url, uint32_t priority = 1, const Handler& complete = {},
                 const Handler& progress = {}, const Handler& error = {}, bool isCacheContent = true);
    void loadDB(const std::string& url, uint32_t priority = 1, const Handler& complete = {},
                const Handler& progress = {}, const Handler& error = {}, bool isCacheContent = true);
    void loadBYTE(const std::string& url, uint32_t priority = 1, const Handler& complete = {},
                  const Handler& progress = {}, const Handler& error = {}, bool isCacheContent = true);
    // Items: a url text (an asset file of size 1, priority 1) or an object
    // with url, type, size and priority.
    std::shared_ptr<const AssetsLoadState> loadAssets(const rt::ValueArray& arr, const Handler& complete = {},
                                                      const Handler& progress = {}, const Handler& error = {},
                                                      bool isCacheContent = true);

    int maxLoader() const { return _maxLoader; }
    // Read by the next checkNext(): raising it starts nothing by itself, and lowering it stops no
    // load under way.
    void setMaxLoader(int v) { _maxLoader = v; }
    rt::Value getResLoaded(const std::string& url) const;
    void clearResLoaded(const std::string& url);
    int retryNum() const { return _retryNum; }
    // Read at each failure, so a change also counts for requests already queued.
    void setRetryNum(int v) { _retryNum = v; }

    // Called after each newly queued request and each finished load; it may run handlers itself
    // when a queued url has been cached meanwhile.
    void checkNext();
    // Loads under way (inspection).
    int loaderCount() const { return _loaderCount; }

private:
    void doLoad(const std::shared_ptr<ResInfo>& info);
    void loadProgress(const std::shared_ptr<ResInfo>& info, double fraction);
    // Runs for success and failure alike, so the loader and its slot are given back in both cases.
    void loadComplete(const std::shared_ptr<ResLoader>& loader, const std::shared_ptr<ResInfo>& info,
                      const rt::Value& content);
    void endLoad(const std::shared_ptr<ResInfo>& info, const rt::Value& content);

    // Idle loaders for reuse; a loader is here or in _busy, not in both.
    std::vector<std::shared_ptr<ResLoader>> _resLoaders;
    std::vector<std::shared_ptr<ResLoader>> _busy;  // loads under way
    int _maxLoader = 3;
    // Can exceed _busy.size() while the handlers of a finished load run.
    int _loaderCount = 0;
    static constexpr uint32_t _maxPriority = 5;
    // The index is the priority; each queue is served first in, first out.
    std::deque<std::shared_ptr<ResInfo>> _resInfos[_maxPriority];
    // Requests waiting, under way or due for a retry, by url.
    std::unordered_map<std::string, std::shared_ptr<ResInfo>> _resMap;
    // Keyed by url and owned by the manager, so a record can outlast the ResInfo that failed.
    std::unordered_map<std::string, int> _failRes;
    int _retryNum = 1;
};

}  // namespace tw
