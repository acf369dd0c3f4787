// libFuzzer's entry for one target, chosen at build time (TW_FUZZ_TARGET).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return tw::fuzz::TW_FUZZ_TARGET(data, size); }
