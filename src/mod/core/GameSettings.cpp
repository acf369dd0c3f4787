#include "mod/core/GameSettings.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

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

std::optional<unsigned>& portUser() {
    static std::optional<unsigned> uid;
    return uid;
}

bool& localServerNamedFlag() {
    static bool named = false;
    return named;
}

const std::string kLocalOrigin = "http://127.0.0.1:";

// Each user of a computer has a local server of their own: the built-in
// local ports (the web API's, which every built-in page address shares, and
// the game server's) move up by userPortShift(), and the launchers start
// that user's server there (scripts/game-settings.sh reads them the same
// way). A settings.conf that names other ports keeps them.
std::map<std::string, std::string> userDefaults() {
    auto m = defaults();
    const int shift = GameSettings::userPortShift();
    for (auto& [key, value] : m) {
        if (value.rfind(kLocalOrigin, 0) != 0) continue;
        size_t end = value.find_first_not_of("0123456789", kLocalOrigin.size());
        std::string digits =
            value.substr(kLocalOrigin.size(), end == std::string::npos ? end : end - kLocalOrigin.size());
        if (digits.empty() || digits.size() > 5) continue;
        std::string rest = end == std::string::npos ? std::string() : value.substr(end);
        value = kLocalOrigin + std::to_string(std::stoi(digits) + shift) + rest;
    }
    if (m["game_server_host"] == "127.0.0.1") {
        const std::string& port = m["game_server_port"];
        if (!port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos)
            m["game_server_port"] = std::to_string(std::stoi(port) + shift);
    }
    return m;
}

std::map<std::string, std::string>& current() {
    static std::map<std::string, std::string> c = userDefaults();
    return c;
}

// "http://127.0.0.1:PORT" or "http://localhost:PORT" at the start of an
// address (the origin, without what follows the port), else empty.
std::string localOrigin(const std::string& url) {
    for (const char* start : {"http://127.0.0.1:", "http://localhost:"}) {
        const size_t n = std::char_traits<char>::length(start);
        if (url.compare(0, n, start) != 0) continue;
        size_t end = url.find_first_not_of("0123456789", n);
        if (end == n) return {};
        if (end == std::string::npos) return url;
        return url[end] == '/' || url[end] == '?' ? url.substr(0, end) : std::string();
    }
    return {};
}

// A port in decimal digits from 1 to 65535, else 0.
int portNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 || text[0] == '0' ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int p = std::stoi(text);
    return p <= 65535 ? p : 0;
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

void GameSettings::reset() {
    current() = userDefaults();
    localServerNamedFlag() = false;
}

int GameSettings::userPortShift() {
    const unsigned uid = portUser() ? *portUser() : static_cast<unsigned>(::getuid());
    return 2 * static_cast<int>(uid % 4096);
}

void GameSettings::setPortUser(std::optional<unsigned> uid) {
    const auto before = userDefaults();
    portUser() = uid;
    const auto after = userDefaults();
    for (auto& [key, value] : current()) {
        auto was = before.find(key);
        if (was != before.end() && was->second == value) value = after.at(key);
    }
}

std::string GameSettings::applyLocalServer(const char* value) {
    if (!value) return {};
    std::string problem;
    int web = 0, game = 0;
    const std::string text = value;
    if (text != "none") {
        // "web=PORT game=PORT", as the server's ready line names them.
        const size_t gap = text.find(' ');
        if (gap != std::string::npos && text.compare(0, 4, "web=") == 0 && text.compare(gap + 1, 5, "game=") == 0) {
            web = portNumber(text.substr(4, gap - 4));
            game = portNumber(text.substr(gap + 6));
        }
        if (web == 0 || game == 0) {
            web = game = 0;
            problem = std::string(kLocalServerVariable) + "=" + text +
                      " is neither \"web=PORT game=PORT\" nor \"none\"; the game plays without a local server";
        }
    }
    // What was on the local web API's address (the one the settings name,
    // and this user's built-in one) moves with it: its pages.
    const std::string to = kLocalOrigin + std::to_string(web);
    std::string from[] = {localOrigin(get("web_api_host")), localOrigin(userDefaults().at("web_api_host"))};
    for (auto& [key, v] : current()) {
        for (const std::string& origin : from) {
            if (origin.empty() || v.compare(0, origin.size(), origin) != 0) continue;
            v = to + v.substr(origin.size());
            break;
        }
    }
    set("web_api_host", localOrigin(get("web_api_host")) == to ? get("web_api_host") : to);
    set("game_server_host", "127.0.0.1");
    set("game_server_port", std::to_string(game));
    localServerNamedFlag() = true;
    return problem;
}

bool GameSettings::localServerNamed() { return localServerNamedFlag(); }

}  // namespace tw
