// A keyed generator of a byte stream, as Random drives it.
#pragma once

#include <cstdint>
#include <string>

namespace rt {
class ByteArray;
}

namespace tw::vessik {

class IPRNG {
public:
    virtual ~IPRNG() = default;
    virtual uint32_t getPoolSize() = 0;
    virtual void init(const rt::ByteArray& key) = 0;
    virtual uint32_t next() = 0;
    virtual void dispose() = 0;
    virtual std::string toString() = 0;
};

}  // namespace tw::vessik
