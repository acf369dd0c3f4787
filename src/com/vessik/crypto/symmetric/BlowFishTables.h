// The published Blowfish initial P-array and S-boxes (digits of pi).
#pragma once

#include <cstdint>

namespace tw::vessik::blowfish {

extern const uint32_t KP[18];
extern const uint32_t KS0[256];
extern const uint32_t KS1[256];
extern const uint32_t KS2[256];
extern const uint32_t KS3[256];

}  // namespace tw::vessik::blowfish
