// STAND-IN for the profession base of the battle engine: only what the
// profession table and the player use (type, name, the player's saved state
// hook and the experience share). Replaced when the professions are built.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class BaseProfession {
public:
    virtual ~BaseProfession() = default;

    int32_t type = 0;
    std::string name;

    // Loads the player's saved state of this profession.
    virtual void initPlayerPro(int32_t lvl) { _lvl = lvl; }
    // The profession gains exp experience.
    virtual void acquireExp(int32_t exp) { _exp += exp; }

    int32_t lvl() const { return _lvl; }
    int64_t gainedExp() const { return _exp; }

private:
    int32_t _lvl = 0;
    int64_t _exp = 0;
};

}  // namespace tw
