// One advertising network's identifiers for this game, with its weight in
// the advertisement manager's choice.
#pragma once

#include <string>

#include "rt/core/Value.h"

namespace tw {

struct CMobConfig {
    CMobConfig(rt::Value appId, rt::Value bannerId, rt::Value interstitialId, rt::Value videoId, int rate,
               rt::Value other = rt::Value(nullptr))
        : AppId(std::move(appId)),
          BannerId(std::move(bannerId)),
          InterstitialId(std::move(interstitialId)),
          VideoId(std::move(videoId)),
          Rate(rate),
          Other(std::move(other)) {}
    // Texts, or null where the document had none.
    rt::Value AppId;
    rt::Value BannerId;
    rt::Value InterstitialId;
    rt::Value VideoId;
    int Rate;
    rt::Value Other;
};

}  // namespace tw
