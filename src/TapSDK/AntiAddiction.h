// Local stand-in for the publishing platform's age-verification library,
// which does not exist on this system. It keeps the library's call shape:
// initWithConfig hands it a configuration and the delegate that gets the
// results; startupWithUserID starts the check for a user and the delegate is
// answered with a result code (500: may play). What answers is the service
// behind it: without one every check passes, a test installs one with the
// code it needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/core/Reset.h"

namespace tw {

struct AntiAddictionConfig {
    std::string clientID;
};

// The interface the library calls back.
class AntiAddictionDelegate {
public:
    virtual ~AntiAddictionDelegate() = default;
    virtual void antiAddictionCallbackWithCode(int64_t code, const std::string& extra) = 0;
};

class AntiAddiction {
public:
    AntiAddiction() = delete;

    // Every call starts the library again with this configuration; the
    // delegate is held weakly, as the platform's library holds its delegate.
    static void initWithConfig(std::shared_ptr<const AntiAddictionConfig> config,
                               const std::shared_ptr<AntiAddictionDelegate>& delegate);
    // Before initWithConfig (or once its delegate is gone) nothing happens.
    static void startupWithUserID(const std::string& userId);

    // The configuration and delegate of the last initWithConfig.
    static std::shared_ptr<const AntiAddictionConfig> config() { return config_; }
    static std::shared_ptr<AntiAddictionDelegate> delegate() { return delegate_.lock(); }

    // What decides the result of a check.
    class Service {
    public:
        virtual ~Service() = default;
        virtual void init(const std::string& clientId) { (void)clientId; }
        virtual int64_t authorise(const std::string& userId) {
            (void)userId;
            return 500;
        }
    };
    static inline std::shared_ptr<Service> service;

    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static inline std::shared_ptr<const AntiAddictionConfig> config_;
    static inline std::weak_ptr<AntiAddictionDelegate> delegate_;
};

}  // namespace tw
