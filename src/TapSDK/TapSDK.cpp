// STAND-IN: see TapSDK.h.
#include "TapSDK/TapSDK.h"

#include <cstdio>
#include <memory>

#include "rt/platform/Extension.h"

namespace tw {

namespace {

// The context of the extension while one is open, and whether the library
// was initialised (the delegate made by the first "tapInit").
rt::NativeExtensionContext* g_tapContext = nullptr;
bool g_tapDelegate = false;

void tapLog(const std::string& line) {
    if (g_tapContext) g_tapContext->dispatchStatusEventAsync("logmsg", line);
}

}  // namespace

void TapSDK::registerExtension() {
    rt::NativeExtension ext;
    ext.initializer = [] {};
    ext.contextInitializer = [](const std::string&, rt::NativeExtensionContext& ctx) {
        g_tapContext = &ctx;
        rt::ExtensionFunctionTable table;
        table.emplace_back("tapInit", [](rt::NativeExtensionContext&, const rt::Args& args) -> rt::Value {
            tapLog("Called FREtapInit");
            std::string clientId;
            rt::readText(args, 0, clientId);
            g_tapDelegate = true;
            if (service) service->init(clientId);
            return rt::Value();
        });
        table.emplace_back("tapAuth", [](rt::NativeExtensionContext& ctx, const rt::Args& args) -> rt::Value {
            tapLog("Called FREtapAuth");
            std::string userId;
            rt::readText(args, 0, userId);
            if (!g_tapDelegate) return rt::Value();
            int64_t code = service ? service->authorise(userId) : 500;
            ctx.dispatchStatusEventAsync("onTapTapResultEvent", std::to_string(code));
            return rt::Value();
        });
        return table;
    };
    ext.contextFinalizer = [](rt::NativeExtensionContext&) {
        g_tapDelegate = false;
        g_tapContext = nullptr;
    };
    rt::registerExtension("com.xtap.Anti", std::move(ext));
}

void TapSDK::unregisterExtension() { rt::unregisterExtension("com.xtap.Anti"); }

void TapSDK::resetAll() { service.reset(); }

}  // namespace tw
