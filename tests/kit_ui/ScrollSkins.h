#pragma once

#include "UiFixture.h"

// Skins of the value controls with known sizes: a vertical scroll skin
// "t.vs" (track 10 x 100, arrows 10 x 20, thumb 10 x 30), a horizontal one
// "t.hs" (track 100 x 10, arrows 20 x 10, thumb 30 x 10), a slider "t.sl"
// (track 110 x 10, thumb 10 x 10) and a progress bar "t.pb" (200 x 20).
inline void defineScrollSkins() {
    auto def = [](const std::string& name, int w, int h, const std::vector<uint32_t>& c) {
        tw::ImageDomain::current().define(
            std::make_shared<tw::ImageClass>(name, w, h, UiFixtureBands(w, h, c)));
    };
    const std::vector<uint32_t> three{0xFF7A8CA0, 0xFF9AB0C8, 0xFF50647A};
    def("t.vs", 10, 100, {0xFF303840});
    def("t.vs$up", 10, 60, three);
    def("t.vs$down", 10, 60, three);
    def("t.vs$bar", 10, 90, three);
    def("t.hs", 100, 10, {0xFF303840});
    def("t.hs$up", 20, 30, three);
    def("t.hs$down", 20, 30, three);
    def("t.hs$bar", 30, 30, three);
    def("t.sl", 110, 10, {0xFF303840});
    def("t.sl$bar", 10, 30, three);
    def("t.pb", 200, 20, {0xFF202020});
    def("t.pb$bar", 200, 20, {0xFF30C060});
}
