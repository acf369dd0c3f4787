// Libraries opened when first needed: a sound library gives its functions;
// a missing library or function is refused with a message naming it.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "rt/core/LibraryLoader.h"

namespace {

struct ZlibTable {
    decltype(&::zlibVersion) zlibVersion;
    decltype(&::crc32) crc32;
};

TEST(LibraryLoader, FillsTheTableOrNamesWhatIsMissing) {
    ZlibTable z{};
    std::string err;
    const char* const names[] = {"zlibVersion", "crc32"};
    ASSERT_TRUE(rt::loadLibraryTable("libz.so.1", names, z, &err)) << err;
    EXPECT_EQ(z.zlibVersion()[0], ZLIB_VERSION[0]);
    EXPECT_EQ(z.crc32(0, reinterpret_cast<const Bytef*>("abc"), 3), 0x352441C2u);

    const char* const missingFunction[] = {"zlibVersion", "no_such_function_here"};
    EXPECT_FALSE(rt::loadLibraryTable("libz.so.1", missingFunction, z, &err));
    EXPECT_NE(err.find("libz.so.1"), std::string::npos) << err;
    EXPECT_NE(err.find("no_such_function_here"), std::string::npos) << err;

    EXPECT_FALSE(rt::loadLibraryTable("libtarnwick-absent.so.9", names, z, &err));
    EXPECT_NE(err.find("cannot load libtarnwick-absent.so.9"), std::string::npos) << err;
}

}  // namespace
