#include "TapSDK/TapSDK.h"

#include <memory>

#include "TapSDK/DeviceLog.h"
#include "rt/platform/Extension.h"

namespace tw {

namespace {

// The context while one is open, and the delegate from the first "tapInit"
// until the context ends. The delegate's holder is never destroyed: a
// context still open at exit is finalized by a static destructor elsewhere
// (the consent check's), which may run after this file's.
rt::NativeExtensionContext* g_tapContext = nullptr;
std::shared_ptr<TapSDK>& tapDelegate() {
    static auto* holder = new std::shared_ptr<TapSDK>();
    return *holder;
}

void tapLog(const std::string& line) {
    if (g_tapContext) g_tapContext->dispatchStatusEventAsync("logmsg", line);
    nativeDeviceLog(line);
}

rt::Value tapSdkInit(rt::NativeExtensionContext&, const rt::Args& args) {
    tapLog("Called FREtapInit");
    std::string clientId;
    rt::readText(args, 0, clientId);
    if (!tapDelegate()) tapDelegate() = std::make_shared<TapSDK>();
    auto config = std::make_shared<AntiAddictionConfig>();
    config->clientID = clientId;
    AntiAddiction::initWithConfig(std::move(config), tapDelegate());
    return rt::Value();
}

rt::Value tapSdkAuth(rt::NativeExtensionContext&, const rt::Args& args) {
    tapLog("Called FREtapAuth");
    std::string userId;
    rt::readText(args, 0, userId);
    if (tapDelegate()) AntiAddiction::startupWithUserID(userId);
    return rt::Value();
}

}  // namespace

// The extra text stays on the native side.
void TapSDK::antiAddictionCallbackWithCode(int64_t code, const std::string&) {
    if (g_tapContext) g_tapContext->dispatchStatusEventAsync("onTapTapResultEvent", std::to_string(code));
}

void TapSDK::registerExtension() {
    rt::NativeExtension ext;
    ext.initializer = [] { tapLog("Extension Initializer"); };
    ext.contextInitializer = [](const std::string&, rt::NativeExtensionContext& ctx) {
        g_tapContext = &ctx;
        rt::ExtensionFunctionTable table;
        table.emplace_back("tapInit", &tapSdkInit);
        table.emplace_back("tapAuth", &tapSdkAuth);
        return table;
    };
    ext.contextFinalizer = [](rt::NativeExtensionContext&) {
        tapLog("Context Finalizer - Cleaning up");
        tapDelegate().reset();
        g_tapContext = nullptr;
    };
    rt::registerExtension("com.xtap.Anti", std::move(ext));
}

void TapSDK::unregisterExtension() {
    rt::unregisterExtension("com.xtap.Anti");
    tapDelegate().reset();
    g_tapContext = nullptr;
}

}  // namespace tw
