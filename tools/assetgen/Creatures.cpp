// Creature pictures: one figure per species icon, its colour from the
// species' strongest soul element and its build from the icon name, with
// the feet 90 % of the way down (the images anchor there).
#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "rt/display/BitmapData.h"

namespace assetgen {

namespace {

constexpr double kCreaturePi = 3.14159265358979323846;
constexpr int kSize = 100;

uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kCreaturePi);
    cairo_restore(cr);
}

void fillStroke(cairo_t* cr, uint32_t rgb) {
    setColor(cr, rgb);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(rgb, -0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void eyes(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * gap, cy, r, r * 1.2);
        setColor(cr, 0xFFFFFF);
        cairo_fill(cr);
        ellipse(cr, cx + s * gap + r * 0.25, cy + r * 0.2, r * 0.5, r * 0.6);
        setColor(cr, 0x1B1B1B);
        cairo_fill(cr);
    }
}

}  // namespace

std::shared_ptr<rt::BitmapData> drawCreature(int id, const std::string& iconName, int soulElement) {
    Canvas c(kSize, kSize);
    paintCreature(c.cr, id, iconName, soulElement);
    return c.finish();
}

void paintCreature(cairo_t* cr, int id, const std::string& iconName, int soulElement) {
    static const uint32_t kSoul[4] = {0xA0703A, 0x3C8DD0, 0xE0533D, 0x3DBB6B};
    uint32_t h = hashOf(iconName);
    uint32_t body = soulElement >= 0 ? kSoul[soulElement] : lighten(0x7F6FA8, ((h >> 4) % 5) * 0.08);
    body = lighten(body, (static_cast<int>(h % 7) - 3) * 0.07);
    const double foot = kSize * 0.9, cx = kSize / 2.0;

    // Shadow under the feet.
    ellipse(cr, cx, foot, 30, 5);
    setColor(cr, 0x000000, 0.25);
    cairo_fill(cr);

    const char first = iconName.empty() ? '0' : iconName[0];
    int kind;
    if (iconName == "000") {
        // The player's own look (appearance 0, the face "小黑"), which also
        // stands for a species without a record: a person in black.
        kind = 4;
        body = 0x2E2E3A;
    } else if (iconName == "-1")
        kind = 7;  // unknown species: a question mark
    else if (iconName.find("egg") != std::string::npos)
        kind = 6;
    else if (first == 's' || (id >= 201 && id <= 221))
        kind = 5;  // stones
    else if (first == 'r' || first == 'm')
        kind = 4;  // trainers and people
    else
        kind = static_cast<int>((h >> 8) % 4);

    switch (kind) {
        case 0: {  // round beast with ears
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx + s * 14, 34);
                cairo_line_to(cr, cx + s * 30, 12);
                cairo_line_to(cr, cx + s * 32, 38);
                cairo_close_path(cr);
                fillStroke(cr, lighten(body, -0.15));
            }
            ellipse(cr, cx, 58, 32, 30);
            fillStroke(cr, body);
            ellipse(cr, cx, 68, 18, 14);
            setColor(cr, lighten(body, 0.45));
            cairo_fill(cr);
            eyes(cr, cx, 50, 11, 6);
            break;
        }
        case 1: {  // shelled: turtle or pangolin
            ellipse(cr, cx + 28, 70, 10, 8);
            fillStroke(cr, lighten(body, 0.3));
            ellipse(cr, cx - 4, 64, 32, 22);
            fillStroke(cr, lighten(body, -0.2));
            for (int i = -1; i <= 1; ++i) {
                ellipse(cr, cx - 4 + i * 16, 60, 7, 6);
                setColor(cr, lighten(body, 0.25));
                cairo_fill(cr);
            }
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, cx - 4 + s * 20, foot - 4, 7, 5);
                fillStroke(cr, lighten(body, 0.3));
            }
            eyes(cr, cx + 31, 67, 0.1, 3);
            break;
        }
        case 2: {  // winged: birds and flying dragons
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx + s * 10, 50);
                cairo_line_to(cr, cx + s * 46, 26);
                cairo_line_to(cr, cx + s * 36, 62);
                cairo_close_path(cr);
                fillStroke(cr, lighten(body, 0.2));
            }
            ellipse(cr, cx, 58, 22, 28);
            fillStroke(cr, body);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 5, 46);
            cairo_line_to(cr, cx + 5, 46);
            cairo_line_to(cr, cx, 56);
            cairo_close_path(cr);
            setColor(cr, 0xF5B041);
            cairo_fill(cr);
            eyes(cr, cx, 38, 8, 5);
            for (int s = -1; s <= 1; s += 2) {
                setColor(cr, 0xF5B041);
                cairo_rectangle(cr, cx + s * 8 - 2, 82, 4, foot - 82);
                cairo_fill(cr);
            }
            break;
        }
        case 3: {  // horned, with a tail: dragons, tigers, mammoths
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 24, 70);
            cairo_curve_to(cr, cx - 46, 70, cx - 46, 44, cx - 36, 40);
            setColor(cr, lighten(body, -0.55));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            ellipse(cr, cx, 64, 28, 24);
            fillStroke(cr, body);
            ellipse(cr, cx + 8, 36, 18, 16);
            fillStroke(cr, lighten(body, 0.1));
            for (int s = -1; s <= 1; s += 2) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx + 8 + s * 8, 24);
                cairo_line_to(cr, cx + 8 + s * 14, 6);
                cairo_line_to(cr, cx + 8 + s * 2, 22);
                cairo_close_path(cr);
                fillStroke(cr, 0xF7F1E1);
                setColor(cr, lighten(body, -0.3));
                cairo_rectangle(cr, cx + s * 14 - 4, 80, 8, foot - 80);
                cairo_fill(cr);
            }
            eyes(cr, cx + 8, 36, 7, 4);
            break;
        }
        case 4: {  // a person: trainers, thieves, the old tree
            ellipse(cr, cx, 28, 13, 14);
            fillStroke(cr, 0xF5CBA7);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 24, foot);
            cairo_line_to(cr, cx - 14, 44);
            cairo_line_to(cr, cx + 14, 44);
            cairo_line_to(cr, cx + 24, foot);
            cairo_close_path(cr);
            fillStroke(cr, body);
            setColor(cr, lighten(body, 0.5));
            cairo_rectangle(cr, cx - 16, 62, 32, 5);
            cairo_fill(cr);
            eyes(cr, cx, 27, 5, 3);
            break;
        }
        case 5: {  // a stone with a glowing core
            cairo_new_path(cr);
            const double pts[][2] = {{-30, 0}, {-22, -34}, {4, -46}, {28, -30}, {32, -2}, {20, 2}, {-18, 2}};
            for (auto& p : pts) cairo_line_to(cr, cx + p[0], foot + p[1] - 2);
            cairo_close_path(cr);
            fillStroke(cr, lighten(body, -0.1));
            star(cr, cx, foot - 22, 12, 5, 4);
            setColor(cr, lighten(body, 0.6));
            cairo_fill(cr);
            break;
        }
        case 6: {  // an egg-shaped stone
            ellipse(cr, cx, 56, 24, 32);
            fillStroke(cr, lighten(body, 0.35));
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, cx - 10 + i * 10, 46 + (i % 2) * 14, 4, 5);
                setColor(cr, lighten(body, -0.2));
                cairo_fill(cr);
            }
            break;
        }
        default: {  // unknown
            ellipse(cr, cx, 56, 30, 32);
            fillStroke(cr, 0x95A5A6);
            text(cr, "?", 0, 24, kSize, 64, 40, 0xFFFFFF);
            break;
        }
    }
}

}  // namespace assetgen
