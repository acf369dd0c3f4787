// The program's start-up on one core.
//
// Pango matches every new font in two short threads of its own and reads the
// font configuration in a third; the start-up starts about twenty of them.
// Woken on other cores, such threads, and the main thread moved between
// cores while it waits for them, cost far more CPU than their work: on the
// machine measured a start on one core took a tenth less CPU, and less
// time. So the program holds itself to the core it started on until its
// first screen is up (the first two frames drawn), then gives every thread
// the cores it had back. A process that may run on one core only, or whose
// cores cannot be read or set, runs as it is.
#pragma once

namespace rt::startcore {

// Holds the calling thread, and the threads it starts from now on, to the
// core it runs on. Called once, first thing in main.
void hold();

// A frame was drawn: after the second, every thread of the process gets back
// the cores the program started with. Cheap once released; does nothing
// when nothing was held.
void frameDrawn();

// Gives the cores back now (what frameDrawn does after the second frame).
void release();

// Whether the start is held to one core now.
bool held();

}  // namespace rt::startcore
