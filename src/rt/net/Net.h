// The network's per-frame work. The frame loop calls rt::pollServices()
// (rt/platform/Services.h), which calls pollAll(): sockets connect, read and
// write, HTTP transfers and URL loads advance, and their events are sent,
// all on the calling thread. Nothing in it blocks.
#pragma once

#include <functional>

namespace rt::net {

void pollAll();

// Waits until a socket or transfer has something to do, at most maxMs
// (for headless runs and tests that wait on real peers; never called from
// a frame). Returns at once when work is already waiting.
void waitForActivity(int maxMs);

// True while any socket, transfer or load is under way (tests).
bool busy();

// True while the program waits on a peer: a transfer to a web address is
// under way, a socket looks up its host or connects, or a connected socket's
// owner waits for an answer on it (Socket::setAnswerOwed). An open socket
// with nothing owed and a load of a local file are not waiting.
bool awaitingPeer();

// For headless runs and tests, between two frames: polls the network in real
// time (its events are sent as in a frame, at the clock's current time)
// until nothing is awaited from a peer any more or `stop` holds, and then
// returns true; false when patienceMs of real time passed first. However
// slowly a peer answers, its answer then arrives before the next frame and
// the hand-stepped clock does not run past the game's time-outs meanwhile.
bool awaitPeers(int patienceMs, const std::function<bool()>& stop = nullptr);

}  // namespace rt::net
