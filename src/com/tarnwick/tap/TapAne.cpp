/*
 * Opens the extension context when the wrapper is constructed, forwards calls to it and re-sends
 * its status events. Listening starts in initTap and ends in dispose, which the destructor and
 * resetInst both use.
 */
#include "com/tarnwick/tap/TapAne.h"

#include "TapSDK/DeviceLog.h"
#include "rt/core/Error.h"
#include "rt/platform/Extension.h"

namespace tw {

namespace {
std::shared_ptr<TapAne>& tapAneInstance() {
    static std::shared_ptr<TapAne> inst;
    return inst;
}
}  // namespace

std::shared_ptr<TapAne> TapAne::create() {
    auto& inst = tapAneInstance();
    if (!inst) inst = std::make_shared<TapAne>();
    return inst;
}

// Disposes explicitly because other holders may keep the wrapper alive; theirs turns inert, and
// the next create builds a new one.
void TapAne::resetInst() {
    auto& inst = tapAneInstance();
    if (inst) inst->dispose();
    inst.reset();
}

TapAne::TapAne() {
    // Without the extension the wrapper stays inert.
    try {
        _context = rt::ExtensionContext::createExtensionContext(EXTENSION_ID, "");
        if (_context) {
            std::weak_ptr<rt::ExtensionContext> ctx = _context;
            _call = [ctx](const std::string& name, const rt::Args& args) {
                auto c = ctx.lock();
                return c ? c->call(name, args) : rt::Value();
            };
        }
    } catch (const rt::Error&) {
        _context.reset();
    }
}

TapAne::~TapAne() { dispose(); }

void TapAne::dispose() {
    if (!_context) return;
    _context->removeEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &TapAne::onStatus));
    _context->dispose();
    _context.reset();
}

void TapAne::initTap(const std::string& pClientID) {
    if (!_context) return;
    _context->call("tapInit", {rt::Value(pClientID)});
    _context->addEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &TapAne::onStatus));
}

// Needs initTap first: the native "tapAuth" starts no check until "tapInit" has made its delegate.
// The answer comes back as a status event, so code 500 arrives as "onTapTapResultEvent" with level
// "500".
void TapAne::auth(const std::string& pUserId) {
    if (_context) _context->call("tapAuth", {rt::Value(pUserId)});
}

void TapAne::onStatus(rt::StatusEvent& e) {
    dispatchEvent(e.clone());
    nativeDeviceLog(e.code + "," + e.level);
}

}  // namespace tw
