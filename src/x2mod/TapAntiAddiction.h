// The age gate before a save is entered: the player's identity goes through
// the publishing platform's age-verification service (the native extension
// behind TapAne). A pass is remembered ("age18" in the shared settings), so
// later entries go straight in. The service is asked for this installation
// of the game (a stable id kept in the settings), not for a throw-away id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rt/core/Handler.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class StatusEvent;
}

namespace tw {

class TapAne;

// Its listener on the service goes with it.
class TapAntiAddiction : public rt::NativeObject, public rt::ListenerOwner {
public:
    static constexpr int32_t RESULT_PASS = 500;

    // The gate: throttled to one attempt per 5 s; passes at once when passed
    // before; otherwise asks the service and continues with cb on a pass.
    static void check(std::function<void()> cb);
    // The id the service verifies for this installation (made once).
    static std::string installId();

    explicit TapAntiAddiction(std::function<void()> cb) : _cb(std::move(cb)) {}
    ~TapAntiAddiction() override;
    std::string className() const override { return "TapAntiAddiction"; }

    void init();
    void auth(const std::string& id);
    void onStatus(rt::StatusEvent& e);

    // Scheduler time of the last authorisation start (0 before the first).
    static inline int64_t _last_auth_try_time = 0;
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    std::shared_ptr<TapAne> _tap_plug;
    std::function<void()> _cb;
    // The attempt that results go to (a later attempt replaces it).
    static inline std::shared_ptr<TapAntiAddiction> _current;
};

}  // namespace tw
