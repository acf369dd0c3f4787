#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "rt/render/Surface.h"

// Golden pictures: skins drawn with vector graphics (so a picture does not
// depend on the generated asset files) and the comparison of a frame with
// the picture kept in tests/kit_ui/golden (a copy of each run's frame goes
// to the build folder).

// A picture drawn with vector graphics.
inline std::shared_ptr<rt::BitmapData> drawn(int w, int h, const std::function<void(rt::Graphics&)>& paint) {
    auto shape = std::make_shared<rt::Shape>();
    paint(shape->graphics());
    auto b = std::make_shared<rt::BitmapData>(w, h, true, 0);
    b->draw(*shape);
    return b;
}

inline void roundBox(rt::Graphics& g, double x, double y, double w, double h, double r, uint32_t fill, uint32_t line,
                     double thickness) {
    g.lineStyle(thickness, line);
    g.beginFill(fill);
    g.drawRoundRect(x, y, w, h, r, r);
    g.endFill();
}

// The share of pixels whose channels differ by more than `tolerance`.
inline double differingShare(const rt::render::Surface& a, const rt::render::Surface& b, int tolerance) {
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    long bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int s = 0; s < 32; s += 8) {
                int d = static_cast<int>((p >> s) & 0xFF) - static_cast<int>((q >> s) & 0xFF);
                if (std::abs(d) > tolerance) {
                    ++bad;
                    break;
                }
            }
        }
    return static_cast<double>(bad) / (a.width() * a.height());
}

// Where a run's frame is written (`folder` below tests/, in the build tree).
inline std::string goldenOutPath(const std::string& name, const std::string& folder = "kit_ui") {
    std::filesystem::create_directories(std::string(TW_BINARY_DIR) + "/tests/" + folder);
    return std::string(TW_BINARY_DIR) + "/tests/" + folder + "/" + name;
}

// Writes the frame to the build folder and compares it with the golden
// picture of the same name in tests/<folder>/golden: small differences of
// antialiasing are allowed (at most 0.2 % of pixels off by more than 24 a
// channel); a moved or missing part is not.
inline void expectGolden(const rt::render::Surface& frame, const std::string& name,
                         const std::string& folder = "kit_ui") {
    std::string out = goldenOutPath(name, folder);
    ASSERT_TRUE(frame.writePng(out));
    std::string goldenPath = std::string(TW_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name;
    std::ifstream in(goldenPath, std::ios::binary);
    ASSERT_TRUE(in) << "no golden picture; the frame is in " << out;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto golden = rt::render::Surface::decodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(golden);
    EXPECT_LT(differingShare(frame, *golden, 24), 0.002) << "compare " << out << " with " << goldenPath;
}
