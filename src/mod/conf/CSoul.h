// The four soul elements: type codes, coloured labels, the soul item of each
// element and soul descriptions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tw {

class BaseRole;
class ItemObject;

class CSoul {
public:
    CSoul() = delete;

    static constexpr int32_t TYPE_GROUND = 1;
    static constexpr int32_t TYPE_WATER = 2;
    static constexpr int32_t TYPE_FIRE = 3;
    static constexpr int32_t TYPE_WIND = 4;

    // The element's HTML label; empty for an unknown type.
    static std::string getLabel(int32_t type);
    // One element's part of a description: "" for value 0, the label and the
    // value otherwise, nullopt for a non-zero value of an unknown type.
    static std::optional<std::string> getSoulDes_(int32_t type, int32_t value);
    // Description of four element values (earth, water, fire, wind).
    static std::string getSoulDesValues(const std::array<int32_t, 4>& values);
    static std::string getSoulDes(const BaseRole& role);
    // Description of a species' soul; nullopt without a row or soul.
    static std::optional<std::string> getSoulDesByMid(int32_t mid);
    static const ItemObject* getSoulItemIdByType(int32_t type);
};

}  // namespace tw
