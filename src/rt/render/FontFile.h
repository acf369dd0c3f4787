// Font faces read from their files instead of mapping them.
//
// FreeType maps a font file whole and reads it through the mapping; each
// first touch of a page makes the kernel map the pages around it too (64 KB
// and more), so the CJK fonts, whose glyphs lie scattered over 20 MB files,
// took 7-10 MB of the program's resident memory for a few hundred glyphs.
// The renderer (TextLayout.cpp, in every program that lays out text)
// defines FreeType's `FT_New_Face`, through which Cairo opens every face it
// draws with, so the program's own definition is the one Cairo binds to: it opens the same face on a stream that reads the bytes asked
// for with pread(). The face, its glyphs and so every pixel are the same;
// a face keeps the few tables FreeType copies at opening (about 1.3 MB for a
// CJK face) instead of the pages it touched.
#pragma once

#include <cstdint>

namespace rt::render {

// How many faces were opened reading their files (for tests).
uint64_t fontFacesOpenedByReading();

// How many pages the faces' small reads have read from their files (for
// tests).
uint64_t fontPagesRead();

}  // namespace rt::render
