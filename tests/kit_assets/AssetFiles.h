// Reading the generated asset files in tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace assettest {

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The generated creature picture of a name. Built by appending in place: a
// chain of string additions here drew GCC 12's false -Warray-bounds.
inline std::string creatureFile(const std::string& name) {
    std::string path = TW_RES_DIR "/mst/";
    path += name;
    path += ".K6";
    return path;
}

}  // namespace assettest
