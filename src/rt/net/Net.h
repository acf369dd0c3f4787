// The network's per-frame work. The frame loop calls rt::pollServices()
// (rt/platform/Services.h), which calls pollAll(): sockets connect, read and
// write, HTTP transfers and URL loads advance, and their events are sent,
// all on the calling thread. Nothing in it blocks.
#pragma once

namespace rt::net {

void pollAll();

// Waits until a socket or transfer has something to do, at most maxMs
// (for headless runs and tests that wait on real peers; never called from
// a frame). Returns at once when work is already waiting.
void waitForActivity(int maxMs);

// True while any socket, transfer or load is under way (tests).
bool busy();

}  // namespace rt::net
