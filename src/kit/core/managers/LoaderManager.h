// The sequential loader (App.loader): one load at a time, first come first
// served, over one ResLoader; a failed url is tried again once (retryNum),
// then its error handler gets the url and its complete handler null. Sends
// "complete" when its queue has run empty.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/core/handlers/Handler.h"
#include "rt/core/Event.h"
#include "rt/core/Value.h"

namespace tw {

class ResLoader;

// What one loadAssets call keeps while its items load.
struct AssetsLoadState {
    Handler complete, progress, error;
    int itemCount = 0;
    int finished = 0;
    int totalSize = 0;     // sum of the item sizes (int, as the items' weights)
    double loadedSize = 0;  // sizes of the items delivered
    // Urls that still failed after their retry: they count as finished (the
    // list completes) but not as delivered.
    std::vector<std::string> failed;

    // One item of the list: a url text (an asset file of size 1, priority
    // 1) or an object with url, type, size and priority.
    struct Item {
        std::string url;
        uint32_t type = 0;
        int size = 1;
        uint32_t priority = 1;
    };
    static Item readItem(const rt::Value& item);
    // An item has finished with `content` (null after its last failure);
    // runs the list's complete handler once the last one has.
    void itemDone(const Item& item, const rt::Value& content);
};

// The retry rule of both managers: whether a url that just failed is tried
// again (and counted), given its failures so far.
bool retryFailedUrl(std::unordered_map<std::string, int>& failRes, const std::string& url, int retryNum);

class LoaderManager : public rt::EventDispatcher {
public:
    // One queued request.
    class ResInfo : public rt::NativeObject {
    public:
        std::string className() const override { return "LoaderManager.ResInfo"; }
        std::string url;
        uint32_t type = 0;
        Handler complete, progress, error;
        bool isCacheContent = true;
        // The most bytes the answer may have; 0: the transfer's own limit.
        uint32_t maxBytes = 0;
    };

    LoaderManager();
    ~LoaderManager() override;

    // `maxBytes` (0: the transfer's own limit) bounds the answer: a longer
    // one fails like an unreachable address, before more of it is read.
    void load(const std::string& url, uint32_t type, const Handler& complete = {}, const Handler& progress = {},
              const Handler& error = {}, bool isCacheContent = true, uint32_t maxBytes = 0);
    void loadSWF(const std::string& url, const Handler& complete = {}, const Handler& progress = {},
                 const Handler& error = {}, bool isCacheContent = true);
    void loadBMD(const std::string& url, const Handler& complete = {}, const Handler& progress = {},
                 const Handler& error = {}, bool isCacheContent = true);
    void loadAMF(const std::string& url, const Handler& complete = {}, const Handler& progress = {},
                 const Handler& error = {}, bool isCacheContent = true);
    void loadTXT(const std::string& url, const Handler& complete = {}, const Handler& progress = {},
                 const Handler& error = {}, bool isCacheContent = true, uint32_t maxBytes = 0);
    void loadDB(const std::string& url, const Handler& complete = {}, const Handler& progress = {},
                const Handler& error = {}, bool isCacheContent = true);
    void loadBYTE(const std::string& url, const Handler& complete = {}, const Handler& progress = {},
                  const Handler& error = {}, bool isCacheContent = true);
    // Items: a url text (an asset file of size 1) or an object with url,
    // type and size. `complete` runs once, with no argument, after every
    // item has finished; `progress` gets the combined fraction. Returns the
    // call's state (which urls failed).
    std::shared_ptr<const AssetsLoadState> loadAssets(const rt::ValueArray& arr, const Handler& complete = {},
                                                      const Handler& progress = {}, const Handler& error = {},
                                                      bool isCacheContent = true);

    rt::Value getResLoaded(const std::string& url) const;
    void clearResLoaded(const std::string& url);
    // Abandons the load under way when it is for this url.
    void tryToCloseLoad(const std::string& url);
    int retryNum() const { return _retryNum; }
    void setRetryNum(int v) { _retryNum = v; }

    void checkNext();
    void loadComplete(std::shared_ptr<ResInfo> info, const rt::Value& content);
    // Requests waiting (inspection).
    size_t queued() const { return _resInfos.size(); }

private:
    void endLoad(const std::shared_ptr<ResInfo>& info, const rt::Value& content);

    std::deque<std::shared_ptr<ResInfo>> _resInfos;
    std::shared_ptr<ResLoader> _resLoader;
    bool _isLoading = false;
    std::unordered_map<std::string, int> _failRes;
    int _retryNum = 1;
};

}  // namespace tw
