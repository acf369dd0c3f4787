// The PNG files this program writes itself (8-bit RGB or RGBA, not
// interlaced, no transparency chunk: every picture of the asset files) read
// straight into the picture's own pixels. Cairo's reader gave the same
// pixels through a second whole picture (an opaque one then copied into a
// third), which at start-up cost more than the decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt::render {

class Surface;

// The premultiplied ARGB picture, byte for byte what Cairo's reader makes of
// the file (opaque pictures with alpha 255). `handled` false: another kind
// of PNG, for Cairo's reader. Null with `handled` true: the file is damaged
// or the picture too large.
std::unique_ptr<Surface> decodeCommonPng(const uint8_t* data, size_t size, bool& handled);

// The same picture with every row stored unfiltered (8-bit RGB or RGBA, not
// interlaced; any other PNG comes back as it is). Undoing the filters that
// save a little space (Paeth above all) was half the cost of reading the
// asset files' large pictures.
std::vector<uint8_t> pngWithoutFilters(const std::vector<uint8_t>& png);

}  // namespace rt::render
