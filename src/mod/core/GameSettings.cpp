#include "mod/core/GameSettings.h"

#include <unistd.h>

#include <fstream>
#include <map>

namespace tw {

namespace {

const std::map<std::string, std::string>& defaults() {
    static const std::map<std::string, std::string> d = {
        // Key of the crash-report client (32 hexadecimal digits).
        {"crash_report_key", "6a1f0c9e3b7d48e2a5c4f1b09d8e7a63"},
        // The advertising configuration server (fetched, never opened as a
        // page); a host under .invalid resolves nowhere until set.
        {"ads_config_url", "http://ads.tarnwick.invalid:8012/beta?Ap=MorvaneE23&Pl=IOS"},
        // The advertising networks' entries used until a fetched configuration
        // is stored (JSON, as the configuration server sends them): the
        // local stand-in network "gdt", which serves any placement.
        {"ads_default_gdt",
         R"({"Appid":"tw-local","Banner":"tw-local-banner","Interstitial":"tw-local-interstitial",)"
         R"("Video":"tw-local-video","Rate":2})"},
        // The age-verification service's client identifier (18 letters and
        // digits) and the contact note shown after the update request.
        {"tap_client_id", "twtap0client0id001"},
        {"update_contact", "(请联系客服)"},
        // The keys of the save files (16 characters): the current one and the
        // one that older files are opened with once to be re-keyed.
        {"save_key", "7093815K264#5718"},
        {"save_key_old", "8071946203587149"},
        // The game server and its web API: hosts, keys, port, the pages the
        // game opens (the cloud backup's registration, the gift codes, the
        // forum, the platform page, the chat group, the update page) and the
        // ridden pet's name that opens the gift-code entry (values from
        // cmake/server-defaults.conf).
#include "ServerDefaults.inc"
    };
    return d;
}

// Each user of a computer has a local server of their own: the built-in
// local ports (the web API's, which every built-in page address shares, and
// the game server's) move up by userPortShift(), and the launchers start
// that user's server there (scripts/game-settings.sh reads them the same
// way). A settings.conf that names other ports keeps them.
const std::map<std::string, std::string>& userDefaults() {
    static const std::map<std::string, std::string> d = [] {
        auto m = defaults();
        const int shift = GameSettings::userPortShift();
        const std::string local = "http://127.0.0.1:";
        for (auto& [key, value] : m) {
            if (value.rfind(local, 0) != 0) continue;
            size_t end = value.find_first_not_of("0123456789", local.size());
            std::string digits = value.substr(local.size(), end == std::string::npos ? end : end - local.size());
            if (digits.empty() || digits.size() > 5) continue;
            std::string rest = end == std::string::npos ? std::string() : value.substr(end);
            value = local + std::to_string(std::stoi(digits) + shift) + rest;
        }
        if (m["game_server_host"] == "127.0.0.1") {
            const std::string& port = m["game_server_port"];
            if (!port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos)
                m["game_server_port"] = std::to_string(std::stoi(port) + shift);
        }
        return m;
    }();
    return d;
}

std::map<std::string, std::string>& current() {
    static std::map<std::string, std::string> c = userDefaults();
    return c;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string GameSettings::get(const std::string& key) {
    auto it = current().find(key);
    return it == current().end() ? std::string() : it->second;
}

void GameSettings::set(const std::string& key, const std::string& value) { current()[key] = value; }

bool GameSettings::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        set(trim(t.substr(0, eq)), trim(t.substr(eq + 1)));
    }
    return true;
}

void GameSettings::reset() { current() = userDefaults(); }

int GameSettings::userPortShift() { return 2 * static_cast<int>(::getuid() % 4096); }

}  // namespace tw
