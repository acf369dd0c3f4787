// Picture files for the eye (screenshots, sheets): written with zlib's
// fastest level and no row filters, which for the stage's pictures is about
// a fourth of the time Cairo's writer takes for a file of about its size.
// The asset files keep Surface::encodePng, whose bytes they are built from.
#pragma once

#include <string>

namespace rt::render {

class Surface;

// 8-bit RGB for an opaque surface, RGBA (unpremultiplied) for a transparent
// one, not interlaced. False when the file cannot be written.
bool writeQuickPng(const Surface& surface, const std::string& path);

}  // namespace rt::render
