// The fuzz targets: one function per reader of data from outside the
// program (files, saves, settings, servers). Each takes any bytes, must
// neither crash nor hang nor leak, and returns 0. libFuzzer drives them in
// `make fuzz`; the normal test suite replays the inputs kept under
// tests/fuzz/inputs/<name>/ through the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;
    Target run;
};

int json(const uint8_t* data, size_t size);
int xml(const uint8_t* data, size_t size);
int layout(const uint8_t* data, size_t size);
int amf(const uint8_t* data, size_t size);
int settingsStore(const uint8_t* data, size_t size);
int credential(const uint8_t* data, size_t size);
int saveCodec(const uint8_t* data, size_t size);
int rawImage(const uint8_t* data, size_t size);
int inflate(const uint8_t* data, size_t size);
int assetPack(const uint8_t* data, size_t size);
int inputScript(const uint8_t* data, size_t size);

// Every target by the name its folder of inputs and its executable use.
const std::vector<NamedTarget>& allTargets();

}  // namespace tw::fuzz
