// The durable write alone in a process, for the test that traces its system
// calls (storage_test.cpp):
//   durable_write_probe replace TARGET        writeDurably by a fresh temporary
//   durable_write_probe named TARGET TMP      writeDurably by the temporary TMP
//   durable_write_probe inplace TARGET        writeDurably in place
//   durable_write_probe rename TARGET FROM    renameDurably FROM over TARGET
// The bytes are probeBytes(). Exit status 0 when done; 1, with the error on
// stderr, when the write raised; 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "DurableWriteProbe.h"
#include "rt/core/Error.h"
#include "rt/io/File.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1];
    const std::string target = argv[2];
    const std::string other = argc > 3 ? argv[3] : "";
    try {
        if (mode == "replace") {
            rt::writeDurably(target, tw::test::probeBytes());
        } else if (mode == "named" && !other.empty()) {
            rt::writeDurably(target, tw::test::probeBytes(), rt::DurableWrite{other, false});
        } else if (mode == "inplace") {
            rt::writeDurably(target, tw::test::probeBytes(), rt::DurableWrite{{}, true});
        } else if (mode == "rename" && !other.empty()) {
            rt::renameDurably(other, target);
        } else {
            return 2;
        }
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
