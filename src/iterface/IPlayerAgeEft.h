// An effect that depends on the player's rebirth count and a requirement.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class IPlayerAgeEft {
public:
    virtual ~IPlayerAgeEft() = default;
    // Adds (up) or withdraws the effect; true when it did so.
    virtual bool applyAgeEft(bool up) = 0;
    virtual std::string des() const = 0;
    virtual std::string getReqTypeStr() = 0;
    virtual std::string getReqVStr() = 0;
    virtual std::string getEftDes() = 0;
    virtual int32_t getReqType() = 0;
    virtual int32_t getReqValue() = 0;
    virtual bool getActived() = 0;
    virtual std::string name() const = 0;
    virtual int32_t lvl() const = 0;
};

}  // namespace tw
