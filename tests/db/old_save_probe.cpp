// The start's check of the slot files alone in a process (FileDbHelp: an
// older save converted into place), for the test that traces its system
// calls (storage_test.cpp): old_save_probe DATA_DIR. Exit status 0.
#include "db/FileDbHelp.h"
#include "db/SaveEnv.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    tw::SaveEnv::dataDir = argv[1];
    tw::FileDbHelp::create();
    return 0;
}
