/*
 * Holds the constant table of png.comp pictures and exposes it as a read-only span, which
 * ImageCatalogue copies into its combined component list. The size in a row covers the whole
 * picture, so a frame's size comes from dividing by the frame counts: "png.comp.button" is 75 x 69
 * in 1 x 3 frames, each 75 x 23, and "png.comp.clip_num" is 240 x 27 in 10 x 1 frames, each 24 x
 * 27. Heights need not divide evenly: "png.comp.tab" has 106 pixels for three frames. An empty
 * grid string means that no nine-grid is recorded, and several grids in one string are
 * alternatives for the same picture.
 */
#include "png/comp/CompImages.h"

namespace tw {

namespace {

// Button skins hold three state frames stacked (normal, hover, pressed);
// selection clips two (off, on).
const ImageInfo kCompImages[] = {
    // Component skins.
    {"png.comp.button", 75, 69, 1, 3, ""},
    {"png.comp.checkbox", 45, 135, 1, 3, ""},
    {"png.comp.radio", 14, 42, 1, 3, ""},
    {"png.comp.radiogroup", 45, 135, 1, 3, ""},
    {"png.comp.tab", 90, 106, 1, 3, ""},
    {"png.comp.combobox", 91, 69, 1, 3, ""},
    {"png.comp.textinput", 91, 23, 1, 1, ""},
    {"png.comp.textarea", 91, 23, 1, 1, ""},
    {"png.comp.label", 120, 18, 1, 1, ""},
    {"png.comp.linkbutton", 120, 18, 1, 1, ""},
    {"png.comp.image", 112, 48, 1, 1, ""},
    {"png.comp.vscroll", 5, 14, 1, 1, ""},
    {"png.comp.vscroll$up", 5, 21, 1, 3, ""},
    {"png.comp.vscroll$down", 5, 21, 1, 3, ""},
    {"png.comp.vscroll$bar", 22, 27, 1, 3, ""},
    {"png.comp.hscroll", 33, 17, 1, 1, ""},
    {"png.comp.hscroll$up", 17, 51, 1, 3, ""},
    {"png.comp.hscroll$down", 17, 51, 1, 3, ""},
    {"png.comp.hscroll$bar", 21, 51, 1, 3, ""},
    {"png.comp.vslider", 6, 100, 1, 1, ""},
    {"png.comp.vslider$bar", 14, 42, 1, 3, ""},
    {"png.comp.hslider", 100, 6, 1, 1, ""},
    {"png.comp.hslider$bar", 14, 42, 1, 3, ""},
    {"png.comp.progress", 50, 14, 1, 1, ""},
    {"png.comp.progress$bar", 50, 14, 1, 1, ""},
    // Buttons.
    {"png.comp.btn_a1", 140, 200, 1, 3, "20,2,20,2;20,20,20,20;15,15,15,15;9,9,9,9"},
    {"png.comp.btn_2", 70, 213, 1, 3, "15,15,15,15;20,20,20,20"},
    {"png.comp.btn_3", 47, 102, 1, 3, "18,10,28,18;10,15,40,15"},
    {"png.comp.btn_close", 88, 258, 1, 3, ""},
    {"png.comp.btn_up", 34, 91, 1, 3, ""},
    {"png.comp.btn_down", 34, 91, 1, 3, ""},
    {"png.comp.btn_tab", 70, 78, 1, 3, ""},
    // Panels and backgrounds.
    {"png.comp.bg", 10, 10, 1, 1, ""},
    {"png.comp.bg-b", 10, 10, 1, 1, ""},
    {"png.comp.bg-w", 10, 10, 1, 1, ""},
    {"png.comp.bg-ww", 10, 10, 1, 1, ""},
    {"png.comp.blank", 10, 10, 1, 1, ""},
    {"png.comp.bg2", 70, 14, 1, 1, "5,5,5,5"},
    {"png.comp.bg3", 641, 961, 1, 1, ""},
    {"png.comp.bg4", 93, 93, 1, 1, "40,40,40,40;20,20,20,20"},
    {"png.comp.bg5", 116, 109, 1, 1, "30,30,30,30"},
    {"png.comp.bg6", 47, 33, 1, 1, ""},
    {"png.comp.bg7", 114, 79, 1, 1, "20,20,20,20;30,30,30,30;40,40,40,40"},
    {"png.comp.bg8", 60, 35, 1, 1, "20,20,20,20;10,10,10,10"},
    {"png.comp.bg_bottom", 288, 93, 1, 1, "20,20,20,20"},
    {"png.comp.bgb", 648, 86, 1, 1, ""},
    {"png.comp.banner", 590, 100, 1, 1, ""},
    {"png.comp.abg1", 70, 68, 1, 1, ""},
    {"png.comp.bar", 90, 16, 1, 1, ""},
    {"png.comp.sgrid1", 240, 36, 1, 1, ""},
    {"png.comp.sgrid2", 270, 80, 1, 1, "50,50,50,50"},
    {"png.comp.sgrid4", 450, 90, 1, 1, "30,40,30,40"},
    {"png.comp.sgrid5", 300, 60, 1, 1, "20,20,20,20"},
    {"png.comp.sgrid6", 310, 567, 1, 1, ""},
    {"png.comp.sgrid7", 200, 80, 1, 1, ""},
    {"png.comp.sgrid8", 588, 140, 1, 1, "50,50,50,50"},
    {"png.comp.sgrid9", 620, 680, 1, 1, "15,15,15,20"},
    {"png.comp.sgrid_260_140", 260, 140, 1, 1, ""},
    // Bars.
    {"png.comp.hp1", 180, 14, 1, 1, ""},
    {"png.comp.hp2", 180, 14, 1, 1, ""},
    {"png.comp.mp1", 180, 11, 1, 1, "15,3,15,3"},
    {"png.comp.mp2", 180, 11, 1, 1, "15,3,15,3"},
    // Icons and marks.
    {"png.comp.diamond", 50, 44, 1, 1, ""},
    {"png.comp.diamond2", 130, 100, 1, 1, ""},
    {"png.comp.diamond3", 130, 100, 1, 1, ""},
    {"png.comp.diamond4", 130, 100, 1, 1, ""},
    {"png.comp.diamond5", 130, 100, 1, 1, ""},
    {"png.comp.img01", 156, 138, 1, 1, ""},
    {"png.comp.img02", 116, 116, 1, 1, ""},
    {"png.comp.img03", 116, 116, 1, 1, ""},
    {"png.comp.img04", 116, 115, 1, 1, ""},
    {"png.comp.img05", 116, 116, 1, 1, ""},
    {"png.comp.i1", 39, 49, 1, 1, ""},
    {"png.comp.i2", 43, 52, 1, 1, ""},
    {"png.comp.i3", 47, 36, 1, 1, ""},
    {"png.comp.i4", 47, 48, 1, 1, ""},
    {"png.comp.i5", 44, 55, 1, 1, ""},
    {"png.comp.i6", 43, 51, 1, 1, ""},
    {"png.comp.i19", 30, 30, 1, 1, ""},
    {"png.comp.img_checked", 78, 78, 1, 1, ""},
    {"png.comp.jia", 57, 57, 1, 1, ""},
    {"png.comp.jia2", 70, 27, 1, 1, ""},
    {"png.comp.pet_loc", 61, 41, 1, 1, ""},
    {"png.comp.bi1", 55, 52, 1, 1, ""},
    {"png.comp.bi2", 56, 52, 1, 1, ""},
    {"png.comp.bi3", 55, 52, 1, 1, ""},
    {"png.comp.bi4", 56, 52, 1, 1, ""},
    // Frame strips.
    {"png.comp.sgrid3", 270, 160, 1, 2, ""},
    {"png.comp.clip_selectBox", 100, 40, 1, 2, ""},
    {"png.comp.clip_2", 61, 71, 1, 2, ""},
    {"png.comp.clip_num", 240, 27, 10, 1, ""},
};

}  // namespace

// The array converts to a span that takes its length from the array itself, so a new row needs no
// count changed here. The table has static storage, so the span and pointers to its rows stay
// valid for the whole run. Row order matters only for duplicates: ImageCatalogue::find() returns
// the first exact match, so a repeated name would hide the later row. Names need the full
// "png.comp." prefix, and a further dot in the picture's part would change what packageOf()
// returns. As an example of a grid, "5,5,5,5" on the 70 x 14 "png.comp.bg2" leaves a middle of 60
// x 4.
std::span<const ImageInfo> CompImages::list() { return kCompImages; }

}  // namespace tw
