#include "rt/backend/StartCore.h"

#include <dirent.h>
#include <sched.h>

#include <cstdlib>

namespace rt::startcore {

namespace {

constexpr int kFramesHeld = 2;

cpu_set_t started;  // the cores the program started with
bool holding = false;
int framesDrawn = 0;

}  // namespace

void hold() {
    if (holding) return;
    if (sched_getaffinity(0, sizeof started, &started) != 0 || CPU_COUNT(&started) < 2) return;
    int cpu = sched_getcpu();
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &started)) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    holding = sched_setaffinity(0, sizeof one, &one) == 0;
    framesDrawn = 0;
}

void release() {
    if (!holding) return;
    holding = false;
    // Threads started while held (Pango's, a window library's) took the one
    // core with them: every thread of the process gets the cores back.
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* e = readdir(tasks)) {
            char* end = nullptr;
            long tid = std::strtol(e->d_name, &end, 10);
            if (end == e->d_name || *end != '\0' || tid <= 0) continue;
            sched_setaffinity(static_cast<pid_t>(tid), sizeof started, &started);
        }
        closedir(tasks);
    }
    sched_setaffinity(0, sizeof started, &started);
}

void frameDrawn() {
    if (holding && ++framesDrawn >= kFramesHeld) release();
}

bool held() { return holding; }

}  // namespace rt::startcore
