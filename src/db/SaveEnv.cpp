#include "db/SaveEnv.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tw {

std::string SaveEnv::storageDir() {
    std::string dir = dataDir;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg && *xdg) {
            dir = std::string(xdg) + "/tarnwick";
        } else {
            const char* home = std::getenv("HOME");
            dir = std::string(home && *home ? home : ".") + "/.local/share/tarnwick";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void SaveEnv::tell(const std::string& text) {
    if (notice) {
        notice(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void SaveEnv::reset() {
    dataDir.clear();
    currentKey = "7093815K264#5718";
    oldKey = "8071946203587149";
    usingIndex = nullptr;
    slotName = nullptr;
    setSlotName = nullptr;
    newPlayerName = nullptr;
    buildDateStamp = nullptr;
    onNewBuild = nullptr;
    startTime = nullptr;
    updateStampByDb = nullptr;
    saveFrequence = nullptr;
    notice = nullptr;
}

}  // namespace tw
