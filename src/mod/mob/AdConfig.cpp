/*
 * Moves ad entries between the settings store and the in-memory records. init reads each network's
 * entry through _load, falls back to shippedEntry, and hands the result to quickInitMob, which
 * fills the _cfg map that getCfg reads. loadFromNet works the other way: its reply goes through
 * onLoaded to _save and touches only the store, never _cfg. _save and _load must stay mirror
 * images, since one scrambles what the other has to unscramble.
 */
#include "mod/mob/AdConfig.h"

#include "App.h"
#include "dragon/core/DgCache.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/LoaderManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameSettings.h"
#include "rt/core/Handler.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Json.h"

namespace tw {

// A network with neither a stored nor a shipped entry gets no record, because quickInitMob ignores
// null; getCfg then returns null for it.
void AdConfig::init() {
    for (const auto& net : NETWORKS) {
        rt::Value entry = _load(std::string(KEY_PREFIX) + net[0]);
        if (entry.isNullish()) entry = shippedEntry(net[1]);
        quickInitMob(net[1], entry);
    }
}

rt::Value AdConfig::shippedEntry(const std::string& name) {
    const std::string text = GameSettings::get(std::string(DEFAULT_PREFIX) + name);
    if (text.empty()) return rt::Value(nullptr);
    try {
        return rt::json::parse(text);
    } catch (const std::exception&) {
        // A setting that is not JSON configures nothing.
        return rt::Value(nullptr);
    }
}

void AdConfig::quickInitMob(const std::string& name, const rt::Value& entry) {
    if (entry.isNullish()) return;
    try {
        auto text = [&](const char* k) -> rt::Value {
            if (!entry.isObject() || !entry.has(k)) return rt::Value(nullptr);
            const rt::Value v = entry[k];
            return v.isNullish() ? rt::Value(nullptr) : rt::Value(v.toString());
        };
        // A Rate that is missing, null or 0 becomes 2. A negative one is kept, and the driver then
        // leaves the network out, since it asks for a rate above 0.
        int rate = 2;
        if (entry.isObject() && entry.has("Rate")) {
            const rt::Value r = entry["Rate"];
            if (!r.isNullish() && r.toNumber() != 0) rate = r.toInt32();
        }
        _cfg[name] = std::make_shared<CMobConfig>(text("Appid"), text("Banner"), text("Interstitial"), text("Video"),
                                                  rate, rt::Value(nullptr));
    } catch (const std::exception&) {
        // A damaged entry leaves the records as they were.
    }
}

std::shared_ptr<CMobConfig> AdConfig::getCfg(const std::string& name) {
    auto it = _cfg.find(name);
    return it == _cfg.end() ? nullptr : it->second;
}

void AdConfig::loadFromNet() {
    if (!App::loader) return;
    // Failures are quiet: the entries of earlier launches stay in use.
    App::loader->loadTXT(PlayerSet::ads_config_url(), Handler(rt::Handler(&AdConfig::onLoaded)), Handler(), Handler(),
                         true);
}

void AdConfig::onLoaded(const rt::Value& content) {
    // Entries are saved one at a time, so if a later one throws, those before it are already
    // stored. A network the document does not name keeps its old entry.
    if (!content.isString()) return;
    try {
        const rt::Value doc = rt::json::parse(content.toString());
        if (!doc.isObject()) return;
        for (const auto& net : NETWORKS)
            if (doc.has(net[0])) _save(std::string(KEY_PREFIX) + net[0], doc[net[0]]);
    } catch (const std::exception&) {
        // Not JSON, or a value that cannot be stored: what was stored stays.
    }
}

void AdConfig::scramble(std::vector<uint8_t>& b) {
    const size_t len = b.size();
    if (len < 2) return;
    // Walks back from the last byte in steps of three: 8 bytes change positions 7, 4 and 1. Each
    // is mixed with the byte before it, which is itself never changed, so a second pass restores
    // the data. The test for 3 stops the unsigned index from wrapping below zero.
    for (size_t i = len - 1; i > 0; i = i >= 3 ? i - 3 : 0) b[i] ^= b[i - 1];
}

std::vector<uint8_t> AdConfig::unscramble(const std::vector<uint8_t>& src) {
    std::vector<uint8_t> out(src);
    const size_t len = src.size();
    if (len < 2) return out;
    // Picks the same positions as scramble by remainder: for 8 bytes r is 1, giving 1, 4 and 7.
    // For 7 bytes r is 0, giving 3 and 6; position 0 has no predecessor and is skipped in both.
    const size_t r = (len - 1) % 3;
    for (size_t i = 1; i < len; ++i)
        if (i % 3 == r) out[i] = src[i] ^ src[i - 1];
    return out;
}

void AdConfig::_save(const std::string& key, const rt::Value& value) {
    auto b = std::make_shared<rt::ByteArray>();
    b->writeObject(value);
    if (b->length() > MAX_ENTRY_BYTES) return;
    scramble(b->mutableBytes());
    b->setPosition(0);
    DgCache::cSetData(key, rt::Value(b));
}

rt::Value AdConfig::_load(const std::string& key) {
    try {
        const rt::Value v = DgCache::cGetData(key);
        auto src = v.native<rt::ByteArray>();
        if (!src) return rt::Value(nullptr);
        // unscramble returns a copy, so the stored bytes stay scrambled and the entry can be
        // loaded again.
        auto out = std::make_shared<rt::ByteArray>(unscramble(src->bytes()));
        out->setPosition(0);
        return out->readObject();
    } catch (const std::exception&) {
        return rt::Value(nullptr);
    }
}

}  // namespace tw
