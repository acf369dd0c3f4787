// The CTest entries of one shared test program and their sources (written by
// cmake/Helpers.cmake into the build tree for each program).
#pragma once

namespace tw::test {

struct TestProgram {
    const char* name;
    // Paths relative to the source tree, ending in a null.
    const char* const* sources;
};

// The program's own name; under it every test runs.
extern const char* const kProgramName;
// Ends with a null name.
extern const TestProgram kTestPrograms[];

}  // namespace tw::test
