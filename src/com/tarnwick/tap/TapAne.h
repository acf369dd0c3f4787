// The game side of the age-verification extension: one process-wide
// dispatcher over the native extension "com.xtap.Anti" that calls "tapInit"
// and "tapAuth" and re-sends every status event of the extension as its own
// ("logmsg" too: listeners filter on the code). Without the extension every
// call does nothing and no event ever comes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rt/core/Event.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

namespace tw {

class TapAne : public rt::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.xtap.Anti";

    // The one wrapper (made on first use).
    static std::shared_ptr<TapAne> create();
    // Forgets the wrapper (tests).
    static void resetInst();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetInst};

    TapAne();
    ~TapAne() override;
    std::string className() const override { return "TapAne"; }

    using CallFunction = std::function<rt::Value(const std::string&, const rt::Args&)>;
    // The context's call operation, taken when the context was opened.
    const CallFunction& call() const { return _call; }
    const std::shared_ptr<rt::ExtensionContext>& context() const { return _context; }
    void dispose();
    // "tapInit" with the client identifier; then listens for status events.
    void initTap(const std::string& pClientID);
    // "tapAuth" with the user id.
    void auth(const std::string& pUserId);
    void onStatus(rt::StatusEvent& e);

private:
    std::shared_ptr<rt::ExtensionContext> _context;
    CallFunction _call;
};

}  // namespace tw
