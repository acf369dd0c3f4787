// The settings store: the device-wide shared object "enavroM" (written at
// once on every change) and one object per save slot ("enavroM" + n, written
// at most once every nine 30-frame ticks, and at once on exit).
//
// The cloud-backup password ("zqvpass") never lives in the shared object: it
// is kept in a credential file readable only by the user, beside the store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

// A named persistent key-value store of typed values.
class DgCacheStore {
public:
    virtual ~DgCacheStore() = default;
    // The store's object of values (a shared reference: changes go straight
    // into the store and are written by flush).
    virtual rt::Value data() = 0;
    // Writes the store now.
    virtual void flush() = 0;
    // Empties the store (and its file).
    virtual void clear() = 0;
    // Number of stored keys.
    virtual size_t size() = 0;
    // True when its file was damaged (and set aside) as it was opened.
    virtual bool damagedAtOpen() { return false; }
};

class DgCache {
public:
    DgCache() = delete;

    using Opener = std::function<std::shared_ptr<DgCacheStore>(const std::string& name)>;

    static inline int32_t using_index = 0;
    static inline bool is_new = false;

    // Shared object.
    static void init();
    // True when the device-wide store's file was damaged and set aside at
    // init (it opened empty, so the player is told once the game can show it).
    static bool sharedStoreDamaged();
    static rt::Value cGetData(const std::string& key);
    static void cSetData(const std::string& key, const rt::Value& value);

    // Save slots. getUid is null for a slot without a name.
    static rt::Value getUid(int32_t index);
    static void setUid(const std::string& name, int32_t index);
    static void changeCacheNickname(const std::string& name, int32_t index);
    static void killUid(int32_t index);

    // Slot object (null or nothing while no slot is chosen).
    static rt::Value getData(const std::string& key);
    static void setData(const std::string& key, const rt::Value& value);
    static void deleteData(const std::string& key);
    static rt::Value getClient();
    static void clear();
    static void flush();
    static void tick();
    static void onExit();

    // Where the stores come from (the runtime's shared objects by default;
    // null restores that) and the folder of the credential file (by default
    // the shared objects' folder in the data directory; an empty text keeps
    // the password in memory only).
    static void setOpener(Opener opener);
    // The default: the runtime's shared object of that name.
    static std::shared_ptr<DgCacheStore> openSharedObject(const std::string& name);
    static void setCredentialDir(std::optional<std::string> dir);
    // Closes everything and forgets the state (a restart in tests).
    static void shutdown();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &shutdown};

    static constexpr const char* STORE_NAME = "enavroM";
    static constexpr const char* CREDENTIAL_KEY = "zqvpass";

private:
    static void writeSlot();
};

}  // namespace tw
