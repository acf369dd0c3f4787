// The native-extension bridge: an in-process registry of named extensions
// standing in for the runtime's native-extension interface.
//
// Native side: an extension registers under its id with an initializer (run
// once, when the first context of the id is created), a context initializer
// that hands out the table of named functions, and a context finalizer (run
// when the context is disposed). Functions read their arguments with
// readText/readUint (which fail as the app runtime's readers do on a value of
// another type) and may return a value. Results that come later are sent
// with NativeExtensionContext::dispatchStatusEventAsync: the event is queued
// and delivered to the game side by pollServices() on the next frame, never
// inside the call that caused it.
//
// Game side: ExtensionContext::createExtensionContext(id, type) gives a
// context, or null for an id no extension registered (as the app
// runtime does); call(name, args...) runs a function; "status" events
// (StatusEvent with code and level) arrive on the context; dispose() runs
// the finalizer, after which nothing more is delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/Value.h"

namespace rt {

class ExtensionContext;

// The native half's handle of one context.
class NativeExtensionContext {
public:
    explicit NativeExtensionContext(std::string contextType) : contextType_(std::move(contextType)) {}
    const std::string& contextType() const { return contextType_; }
    // Queues a status event for the game side; safe from any thread. After
    // the context is disposed the event is dropped.
    void dispatchStatusEventAsync(const std::string& code, const std::string& level);

private:
    friend class ExtensionContext;
    std::string contextType_;
    std::weak_ptr<ExtensionContext> owner_;
};

using ExtensionFunction = std::function<Value(NativeExtensionContext& ctx, const Args& args)>;
using ExtensionFunctionTable = std::vector<std::pair<std::string, ExtensionFunction>>;

struct NativeExtension {
    // Run once per process, before the first context is initialised.
    std::function<void()> initializer;
    // Hands out the function table of a new context.
    std::function<ExtensionFunctionTable(const std::string& contextType, NativeExtensionContext& ctx)>
        contextInitializer;
    // Run when a context is disposed.
    std::function<void(NativeExtensionContext& ctx)> contextFinalizer;
};

// Registers (or replaces) the extension of an id.
void registerExtension(const std::string& id, NativeExtension extension);
void unregisterExtension(const std::string& id);

// Argument readers of the native side: false (and out untouched) when the
// argument is missing or of another type.
bool readText(const Args& args, size_t index, std::string& out);
bool readUint(const Args& args, size_t index, uint32_t& out);

class StatusEvent : public Event {
public:
    static constexpr const char* STATUS = "status";
    StatusEvent(std::string code, std::string level)
        : Event(STATUS), code(std::move(code)), level(std::move(level)) {}
    std::string className() const override { return "StatusEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<StatusEvent>(*this); }

    std::string code;
    std::string level;
};

class ExtensionContext : public EventDispatcher {
public:
    // Null when no extension has that id.
    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionID,
                                                                    const std::string& contextType);
    std::string className() const override { return "ExtensionContext"; }
    ~ExtensionContext() override;

    // Runs a function of the table. Raises ArgumentError for a name the
    // table does not have and IllegalOperationError after dispose().
    // call("name", {a, b, c}).
    Value call(const std::string& functionName, const Args& args = {});
    // Runs the finalizer once; pending status events are dropped.
    void dispose();
    bool disposed() const { return disposed_; }

    ExtensionContext(std::string id, std::string contextType);

private:
    std::string id_;
    std::unique_ptr<NativeExtensionContext> native_;
    ExtensionFunctionTable functions_;
    std::function<void(NativeExtensionContext&)> finalizer_;
    bool disposed_ = false;
};

using ExtensionContextPtr = std::shared_ptr<ExtensionContext>;

// Delivers the status events queued before this call (pollServices calls
// it each frame). Events queued while delivering wait for the next call.
void deliverExtensionEvents();
// Number of queued events (tests).
size_t pendingExtensionEvents();

}  // namespace rt
