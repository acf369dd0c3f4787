// The advertising networks' identifiers. A document fetched from the
// advertising-configuration server is stored, entry by entry and scrambled,
// in the settings store; the records are built from what is stored at the
// next start, so a fetch takes effect one launch later. Until one is stored,
// the shipped entries (settings) name the local stand-in network.
//
// Only the networks the game reads are stored, under their own key prefix
// and bounded in size: the settings store also holds the agreement, age and
// login keys, which a reply must not be able to set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mod/mob/CMobConfig.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class AdConfig {
public:
    AdConfig() = delete;

    // Document key → record name, in the order the records are built.
    static constexpr const char* NETWORKS[3][2] = {{"Admob", "admob"}, {"Gdt", "gdt"}, {"Csj", "csj"}};
    // Settings-store keys of the stored entries are this prefix + the
    // document key.
    static constexpr const char* KEY_PREFIX = "adcfg.";
    // The largest stored entry (serialised bytes); larger ones are skipped.
    static constexpr size_t MAX_ENTRY_BYTES = 4096;
    // Until a fetched entry is stored, a network's entry is the setting of
    // this prefix + the record name (JSON; empty for none).
    static constexpr const char* DEFAULT_PREFIX = "ads_default_";

    static void init();
    static void loadFromNet();
    static std::shared_ptr<CMobConfig> getCfg(const std::string& name);
    static void quickInitMob(const std::string& name, const rt::Value& entry);
    static void _save(const std::string& key, const rt::Value& value);
    static rt::Value _load(const std::string& key);
    // The shipped entry of a network (record name), or null.
    static rt::Value shippedEntry(const std::string& name);

    // The keyless, self-inverse scramble of stored entries.
    static void scramble(std::vector<uint8_t>& b);
    static std::vector<uint8_t> unscramble(const std::vector<uint8_t>& src);

    static void resetAll() { _cfg.clear(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static inline std::map<std::string, std::shared_ptr<CMobConfig>> _cfg;
    static void onLoaded(const rt::Value& content);
};

}  // namespace tw
