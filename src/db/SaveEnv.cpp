#include "db/SaveEnv.h"

#include <cstdio>
#include <filesystem>

#include "rt/io/File.h"

namespace tw {

std::string SaveEnv::storageDir() {
    // Not created here: the folder appears (0700) when a save is first
    // written, so a launch that writes nothing leaves no trace.
    return dataDir.empty() ? rt::dataDirectory() : dataDir;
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
    atExit = nullptr;
    updateStampByDb2 = nullptr;
    notice = nullptr;
}

}  // namespace tw
