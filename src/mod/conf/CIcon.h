// The icon file of a creature: "mst/" + the species' icon name + ".K6".
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class BaseRole;

class CIcon {
public:
    CIcon() = delete;
    // By species id: "mst/000.K6" when the species is unknown; the id in
    // decimal when its icon name is empty.
    static std::string genIcon(int32_t mid);
    // By creature: the species shown (the worn stone's look while the
    // SHOW_PET_EGG option is on), else its own species.
    static std::string genIcon(const BaseRole& mst);
};

}  // namespace tw
