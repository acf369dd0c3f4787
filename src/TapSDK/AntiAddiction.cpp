/*
 * Keeps the last configuration and a weak delegate in statics, and answers a check synchronously,
 * so the delegate runs before startupWithUserID returns.
 */
#include "TapSDK/AntiAddiction.h"

namespace tw {

void AntiAddiction::initWithConfig(std::shared_ptr<const AntiAddictionConfig> config,
                                   const std::shared_ptr<AntiAddictionDelegate>& delegate) {
    config_ = std::move(config);
    delegate_ = delegate;
    if (service) service->init(config_ ? config_->clientID : std::string());
}

void AntiAddiction::startupWithUserID(const std::string& userId) {
    // The lock keeps the delegate alive through the service call too.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    int64_t code = service ? service->authorise(userId) : 500;
    delegate->antiAddictionCallbackWithCode(code, std::string());
}

void AntiAddiction::resetAll() {
    service.reset();
    config_.reset();
    delegate_.reset();
}

}  // namespace tw
