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
// The game server's byte stream as the client reads it (frames, envelopes,
// digests), over a real socket on 127.0.0.1.
int gameFrames(const uint8_t* data, size_t size);
// A save of an older structure (a plain SQLite file, encrypted with the save
// key here) opened and upgraded as the game opens a slot.
int oldSave(const uint8_t* data, size_t size);
// Verified replies of the game server (JSON bodies) handed to the game's
// handlers in a running game: gift codes, the diamond shop, the hill with
// its opponent snapshots.
int giftReply(const uint8_t* data, size_t size);
int rshopReply(const uint8_t* data, size_t size);
int hillReply(const uint8_t* data, size_t size);
// Replies that carry a server clock or a balance, handed to the requests of
// a running game as they are made (the request layer answers in-process):
// the manor training's verification (its 302 reply), the rider training's
// diamond finish and a catalogue purchase (their 402 replies).
int manorClock(const uint8_t* data, size_t size);
int riderFinish(const uint8_t* data, size_t size);
int purchaseBalance(const uint8_t* data, size_t size);
// The Date header of an answer: no date, or one that reads back as itself.
int httpDate(const uint8_t* data, size_t size);

// Every target by the name its folder of inputs and its executable use.
const std::vector<NamedTarget>& allTargets();

}  // namespace tw::fuzz
