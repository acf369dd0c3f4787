// What the runtime tells the game about the device: the operating system,
// the user's language (from the locale) and the screen size.
#pragma once

#include <string>

namespace rt {

class Capabilities {
public:
    // "Linux" followed by the kernel release, e.g. "Linux 6.1.0-18-amd64".
    static std::string os();
    // The language of the locale (LC_ALL, then LC_MESSAGES, then LANG):
    // "zh-CN" for simplified Chinese (zh_CN, zh_SG), "zh-TW" for traditional
    // (zh_TW, zh_HK, zh_MO), otherwise the two- or three-letter language
    // code ("en", "fr"); empty (unknown) for the C/POSIX locale, none, or a
    // name that gives no language.
    static std::string language();
    // The screen size in pixels; the window backend sets it at start-up
    // (headless runs report the stage design size, 640 x 960).
    static int screenResolutionX();
    static int screenResolutionY();
    static void setScreenResolution(int width, int height);
    // The capability description text the app runtime exposes, built from the
    // values above ("OS=...&L=...&R=WxH").
    static std::string serverString();

    // Lets tests pin the values (empty text: derive again).
    static void overrideOs(const std::string& os);
    static void overrideLanguage(const std::string& language);
};

// Maps a POSIX locale name ("zh_CN.UTF-8", "en_US", "C") to the language
// text of Capabilities::language().
std::string languageFromLocale(const std::string& locale);

}  // namespace rt
