// The native half of the advertising extension "com.xads.gdt": seventeen
// functions the game side calls (banners kept under a text tag, one
// interstitial, one rewarded video) over the controllers of GdtControllers.h,
// which drive the network library. Everything that happens later comes back
// as status events; every trace line also goes to the game side as "logmsg".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "rt/core/Reset.h"

namespace rt {
class NativeExtensionContext;
}

namespace tw::gdt {

class GdtBanner;
class GdtInterstitial;
class GdtVideo;

// A controller's handle of the context that made it: sends nothing once
// that context has been finalized.
struct ContextRef {
    rt::NativeExtensionContext* ctx = nullptr;
    std::shared_ptr<bool> alive;
    void send(const std::string& code, const std::string& level) const;
    explicit operator bool() const { return ctx && alive && *alive; }
};

// The extension's process-wide state.
struct GdtState {
    ContextRef extensionContext;
    std::map<std::string, std::shared_ptr<GdtBanner>> storedBanners;
    std::string sharedAppId;
    std::shared_ptr<GdtInterstitial> sharedInterstitial;
    std::shared_ptr<GdtVideo> sharedVideo;
    bool interstitialLoaded = false;
    bool videoLoaded = false;
};
GdtState& gdtState();

void GDTLog(const std::string& message);
void gdtClearInterstitialInstanceCB();
void gdtClearVideoInstanceCB();

class GdtAne {
public:
    GdtAne() = delete;
    static constexpr const char* EXTENSION_ID = "com.xads.gdt";
    // Registers the extension in the runtime's bridge.
    static void registerExtension();
    static void unregisterExtension();
    // Drops every controller and forgets the context.
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw::gdt
