/*
 * Keeps a process-wide table of extensions by id, builds contexts from it and carries status
 * events from native code to listeners through one shared queue. Creating a context runs the
 * extension's initializers and fills the function table that calls are looked up in; disposal
 * empties that table and then runs the finalizer. Queue entries hold their target weakly, so a
 * waiting event does not keep a context alive. Queuing and disposal take the same mutex, which is
 * what keeps a disposed context out of the queue.
 */
#include "rt/platform/Extension.h"

#include <cmath>
#include <map>
#include <mutex>

#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"

namespace rt {

namespace {

struct Registered {
    NativeExtension ext;
    bool initialized = false;
};

std::map<std::string, Registered>& extensions() {
    static std::map<std::string, Registered> m;
    return m;
}

struct Pending {
    std::weak_ptr<ExtensionContext> target;
    std::string code;
    std::string level;
};

std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}

std::vector<Pending>& queue() {
    static std::vector<Pending> q;
    return q;
}

}  // namespace

void NativeExtensionContext::dispatchStatusEventAsync(const std::string& code, const std::string& level) {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back({owner_, code, level});
}

// Replacing an entry also clears its initialized flag, so the next context of the id runs the new
// initializer.
void registerExtension(const std::string& id, NativeExtension extension) {
    extensions()[id] = Registered{std::move(extension), false};
}

void unregisterExtension(const std::string& id) { extensions().erase(id); }

bool readText(const Args& args, size_t index, std::string& out) {
    if (index >= args.size() || !args[index].isString()) return false;
    out = args[index].asString();
    return true;
}

bool readUint(const Args& args, size_t index, uint32_t& out) {
    if (index >= args.size() || !args[index].isNumber()) return false;
    double d = args[index].asNumber();
    // NaN and the infinities are refused before the conversion, leaving out untouched.
    if (!std::isfinite(d)) return false;
    out = args[index].toUint32();
    return true;
}

ExtensionContext::ExtensionContext(std::string id, std::string contextType)
    : id_(std::move(id)), native_(std::make_unique<NativeExtensionContext>(std::move(contextType))) {}

ExtensionContext::~ExtensionContext() {
    try {
        dispose();
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionID,
                                                                           const std::string& contextType) {
    auto it = extensions().find(extensionID);
    if (it == extensions().end()) return nullptr;
    Registered& reg = it->second;
    if (!reg.initialized) {
        // Set before the call, so an initializer that creates a context of its own id does not run
        // itself again.
        reg.initialized = true;
        if (reg.ext.initializer) reg.ext.initializer();
    }
    auto ctx = std::make_shared<ExtensionContext>(extensionID, contextType);
    // The weak link needs the shared pointer, so it cannot be set in the constructor. It must
    // precede the context initializer, or an event sent from there would have no target.
    ctx->native_->owner_ = ctx;
    ctx->finalizer_ = reg.ext.contextFinalizer;
    if (reg.ext.contextInitializer) ctx->functions_ = reg.ext.contextInitializer(contextType, *ctx->native_);
    return ctx;
}

Value ExtensionContext::call(const std::string& functionName, const Args& args) {
    if (disposed_) throw IllegalOperationError("Error #3501: the extension context is disposed.", 3501);
    for (auto& [name, fn] : functions_) {
        if (name == functionName) return fn ? fn(*native_, args) : Value();
    }
    throw ArgumentError("Error #3500: The extension context does not have a method with the name " + functionName +
                            ".",
                        3500);
}

void ExtensionContext::dispose() {
    if (disposed_) return;
    disposed_ = true;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // Cleared under the queue lock: a dispatch on another thread either queued before this and
        // is erased below, or finds no owner and its event is dropped at delivery.
        native_->owner_.reset();
        auto& q = queue();
        std::erase_if(q, [this](const Pending& p) {
            auto t = p.target.lock();
            return !t || t.get() == this;
        });
    }
    functions_.clear();
    auto fin = std::move(finalizer_);
    finalizer_ = nullptr;
    if (fin) fin(*native_);
}

void deliverExtensionEvents() {
    std::vector<Pending> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // Taking the whole batch lets listeners run without the mutex held, so they can queue
        // events or dispose contexts without deadlock.
        batch.swap(queue());
    }
    for (auto& p : batch) {
        auto target = p.target.lock();
        // A listener earlier in this batch may have disposed the target, and dispose() can only
        // erase from the queue, not from the batch.
        if (!target || target->disposed()) continue;
        try {
            target->dispatchEvent(std::make_shared<StatusEvent>(p.code, p.level));
        } catch (...) {
            reportUncaughtError(std::current_exception());
        }
    }
}

size_t pendingExtensionEvents() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return queue().size();
}

}  // namespace rt
