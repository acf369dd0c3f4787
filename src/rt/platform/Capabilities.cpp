/*
 * Answers queries about the system, language and screen from one process-wide state that the
 * setters and overrides change. A pinned system or language text wins; otherwise each call asks
 * the kernel or the environment again, as nothing derived is stored. The combined description is
 * built through the same getters, so it reflects pins too.
 */
#include "rt/platform/Capabilities.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace rt {

namespace {

// An empty os or language means not pinned.
struct State {
    std::string os;
    std::string language;
    int screenW = 640;
    int screenH = 960;
};

State& state() {
    static State s;
    return s;
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string languageFromLocale(const std::string& locale) {
    std::string name = locale;
    // Drop ".codeset" and "@modifier".
    if (auto p = name.find_first_of(".@"); p != std::string::npos) name.resize(p);
    // No locale, or the C locale of a bare system: no language is named.
    if (name.empty() || name == "C" || name == "POSIX") return "";
    std::string lang = name, region;
    // Only the first separator splits: "pt_BR" gives "pt" and "BR", and the region then matters
    // for "zh" alone.
    if (auto p = name.find_first_of("_-"); p != std::string::npos) {
        lang = name.substr(0, p);
        region = name.substr(p + 1);
    }
    lang = lower(lang);
    for (auto& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lang.size() < 2 || lang.size() > 3) return "";
    for (char c : lang) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    }
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT") return "zh-TW";
        return "zh-CN";
    }
    return lang;
}

std::string Capabilities::os() {
    if (!state().os.empty()) return state().os;
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string Capabilities::language() {
    if (!state().language.empty()) return state().language;
    // The first variable that is set and not empty decides, even when it names no language:
    // LC_ALL=C gives "" although LANG is "fr_FR".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return languageFromLocale(v);
    }
    return "";
}

int Capabilities::screenResolutionX() { return state().screenW; }
int Capabilities::screenResolutionY() { return state().screenH; }

void Capabilities::setScreenResolution(int width, int height) {
    // Both sizes must be positive, or the earlier pair stays whole.
    if (width > 0 && height > 0) {
        state().screenW = width;
        state().screenH = height;
    }
}

std::string Capabilities::serverString() {
    std::string s = "OS=" + os() + "&L=" + language() + "&R=" + std::to_string(screenResolutionX()) + "x" +
                    std::to_string(screenResolutionY());
    std::string out;
    // Only spaces are escaped: "Linux 6.1" becomes "Linux%206.1".
    for (char c : s) out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

void Capabilities::overrideOs(const std::string& os) { state().os = os; }
void Capabilities::overrideLanguage(const std::string& language) { state().language = language; }

}  // namespace rt
