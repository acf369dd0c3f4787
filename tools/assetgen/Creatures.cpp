// Creature pictures: one figure per family of species, chosen from the
// words of the species name (a turtle for 龟, a frog for 蛙 …), in the
// colour a colour word of the name gives, else in the colour of the
// species' strongest soul element; members of a family differ in colour and
// small marks. The feet stand 90 % of the way down (the images anchor there).
// Every body is one flat colour, the largest area of the picture, so the
// picture's main colour is the one its name promises.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Art.h"
#include "rt/display/BitmapData.h"

namespace assetgen {

namespace {

constexpr double kCreaturePi = 3.14159265358979323846;
constexpr int kSize = 100;
constexpr double kFoot = kSize * 0.9, kMid = kSize / 2.0;
// The soul elements' colours: earth, water, fire, wind.
constexpr uint32_t kSoul[4] = {0xA0703A, 0x3C8DD0, 0xE0533D, 0x3DBB6B};

uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// --- the tables ------------------------------------------------------------

// The first of these words in a name gives the picture's colour.
struct ColourWord {
    const char* word;
    uint32_t rgb;
};
constexpr ColourWord kColourWords[] = {
    {"红", 0xD8392B}, {"赤", 0xB82A22}, {"橙", 0xF07A1E}, {"金", 0xE2B22C}, {"黄", 0xF2D43A},
    {"绿", 0x3E9E45}, {"青", 0x25B5BE}, {"蓝", 0x2F66D0}, {"紫", 0x8A48C0}, {"褐", 0x875A30},
    {"灰", 0x8E8E8E}, {"黑", 0x2C2C33}, {"银", 0xC9CDD4}, {"白", 0xF4F4EF}, {"机械", 0x8A96A3},
    {"火", kSoul[2]}, {"水", kSoul[1]}, {"地", kSoul[0]}, {"风", kSoul[3]},
};

// The colour of the first colour word of the name; false when it has none.
bool nameColour(const std::string& name, uint32_t* rgb) {
    size_t best = std::string::npos;
    for (const ColourWord& w : kColourWords) {
        size_t at = name.find(w.word);
        if (at < best) best = at, *rgb = w.rgb;
    }
    return best != std::string::npos;
}

enum class Family {
    Kaibi, Wuqi, Duoli, Pig, Shark, Turtle, Chicken, Frog, Dragonman, Tiger, Mammoth, Wyvern, Tyrannosaur,
    Brontosaur, Nian, Pangolin, Wuli, SeaSerpent, Weiwei, Spirit, SeaKing, ForestLord, Guard,
    Stone, Egg, Person, Unknown, Fallback,
};

// Name words and the family they name, tried in this order (暴龙 before
// 龙-less words, 穿山甲 before 甲, 守卫 before the rest).
struct FamilyWord {
    const char* word;
    Family family;
};
constexpr FamilyWord kFamilyWords[] = {
    {"凯比", Family::Kaibi},     {"乌奇", Family::Wuqi},         {"多利", Family::Duoli},
    {"龟", Family::Turtle},      {"鸡", Family::Chicken},        {"蛙", Family::Frog},
    {"人龙", Family::Dragonman}, {"虎", Family::Tiger},          {"猛犸", Family::Mammoth},
    {"飞龙", Family::Wyvern},    {"暴龙", Family::Tyrannosaur},  {"雷龙", Family::Brontosaur},
    {"年兽", Family::Nian},      {"穿山甲", Family::Pangolin},   {"乌力", Family::Wuli},
    {"海蛇", Family::SeaSerpent}, {"波兹", Family::SeaSerpent},  {"威威", Family::Weiwei},
    {"威克尔", Family::Weiwei},  {"精灵", Family::Spirit},       {"海霸王", Family::SeaKing},
    {"守卫", Family::Guard},     {"曜森君", Family::ForestLord},  {"猪", Family::Pig},
    {"鲨", Family::Shark},
};

// The family of a picture: the roles the game gives some picture names
// first (the player's look, eggs, stones, people), then the name's words.
Family familyOf(const CreatureInfo& c) {
    const std::string& icon = c.icon;
    if (icon == "000") return Family::Person;
    if (icon == "-1") return Family::Unknown;
    if (has(icon, "egg")) return Family::Egg;
    if ((!icon.empty() && icon[0] == 's') || (c.id >= 201 && c.id <= 221)) return Family::Stone;
    // The trainers and the player's other looks (nameless picture rows).
    if (!icon.empty() && (icon[0] == 'r' || icon[0] == 'm')) return Family::Person;
    if (c.name.empty()) return Family::Person;
    for (const FamilyWord& w : kFamilyWords)
        if (has(c.name, w.word)) return w.family;
    return Family::Fallback;
}

// --- drawing helpers -------------------------------------------------------

using Pt = std::pair<double, double>;

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kCreaturePi);
    cairo_restore(cr);
}

void poly(cairo_t* cr, std::initializer_list<Pt> pts) {
    cairo_new_sub_path(cr);
    for (const Pt& p : pts) cairo_line_to(cr, p.first, p.second);
    cairo_close_path(cr);
}

double lightness(uint32_t rgb) {
    int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return (std::max({r, g, b}) + std::min({r, g, b})) / 510.0;
}

// The outline: darker than the body, lighter on a black body so its shape
// still shows on dark backgrounds (the player's near-black look, lighter than
// that, keeps its dark line).
uint32_t inkOf(uint32_t rgb) { return lightness(rgb) < 0.2 ? lighten(rgb, 0.45) : lighten(rgb, -0.55); }

void fillStroke(cairo_t* cr, uint32_t rgb, double width = 2) {
    setColor(cr, rgb);
    cairo_fill_preserve(cr);
    setColor(cr, inkOf(rgb));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillShape(cairo_t* cr, uint32_t rgb, double alpha = 1) {
    setColor(cr, rgb, alpha);
    cairo_fill(cr);
}

void line(cairo_t* cr, std::initializer_list<Pt> pts, uint32_t rgb, double width) {
    cairo_new_path(cr);
    for (const Pt& p : pts) cairo_line_to(cr, p.first, p.second);
    setColor(cr, rgb);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A thick outlined tube along a curve (necks, tails, trunks, coils).
void tube(cairo_t* cr, Pt a, Pt c1, Pt c2, Pt b, double width, uint32_t rgb) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, a.first, a.second);
        cairo_curve_to(cr, c1.first, c1.second, c2.first, c2.second, b.first, b.second);
        setColor(cr, pass == 0 ? inkOf(rgb) : rgb);
        cairo_set_line_width(cr, pass == 0 ? width + 4 : width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// A side-view eye looking right.
void eye(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r, r * 1.1);
    fillShape(cr, 0xFFFFFF);
    ellipse(cr, x + r * 0.3, y + r * 0.1, r * 0.55, r * 0.65);
    fillShape(cr, 0x1B1B1B);
    ellipse(cr, x + r * 0.45, y - r * 0.25, r * 0.2, r * 0.2);
    fillShape(cr, 0xFFFFFF);
}

void eyes(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * gap, cy, r, r * 1.2);
        fillShape(cr, 0xFFFFFF);
        ellipse(cr, cx + s * gap + r * 0.25, cy + r * 0.2, r * 0.5, r * 0.6);
        fillShape(cr, 0x1B1B1B);
    }
}

// A straight leg from `top` to the ground, with a rounded foot.
void leg(cairo_t* cr, double x, double top, double w, uint32_t rgb) {
    cairo_new_path(cr);
    roundRect(cr, x - w / 2, top, w, kFoot - top, std::min(w / 2, 4.0));
    fillStroke(cr, rgb);
}

void flame(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.9, y - s * 0.2, x + s * 0.6, y + s * 0.7, x, y + s * 0.7);
    cairo_curve_to(cr, x - s * 0.6, y + s * 0.7, x - s * 0.9, y - s * 0.2, x, y - s);
    fillShape(cr, 0xFFB300);
    ellipse(cr, x, y + s * 0.25, s * 0.3, s * 0.4);
    fillShape(cr, 0xFFF3C4);
}

// Small sparkles around a figure (an illusion, a blessing).
void sparkles(cairo_t* cr, uint32_t rgb) {
    const Pt at[] = {{12, 18}, {88, 30}, {16, 56}, {86, 70}};
    for (const Pt& p : at) {
        star(cr, p.first, p.second, 6, 2, 4);
        fillShape(cr, rgb);
    }
}

// --- the families ----------------------------------------------------------

struct Look {
    uint32_t body;  // the main colour
    int variant;    // a small number from the picture name: spot counts and the like
    std::string name;
    uint32_t seed;  // the picture name's hash
};

// 凯比: a fox-like little beast, big pointed ears and a bushy raised tail.
void kaibi(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, pale = lighten(b, 0.55);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 72);
    cairo_curve_to(cr, 8, 70, 4, 40, 18, 26);
    cairo_curve_to(cr, 22, 42, 30, 52, 40, 60);
    cairo_close_path(cr);
    fillStroke(cr, b);
    ellipse(cr, 16, 30, 5, 5);
    fillShape(cr, pale);
    for (double x : {34.0, 44.0, 56.0, 64.0}) leg(cr, x, 74, 7, b);
    ellipse(cr, 48, 70, 22, 14);
    fillStroke(cr, b);
    ellipse(cr, 50, 76, 12, 6);
    fillShape(cr, pale);
    poly(cr, {{58, 40}, {54, 14}, {70, 34}});
    fillStroke(cr, b);
    poly(cr, {{70, 36}, {80, 12}, {82, 40}});
    fillStroke(cr, b);
    poly(cr, {{73, 34}, {79, 20}, {80, 37}});
    fillShape(cr, pale);
    ellipse(cr, 68, 50, 16, 14);
    fillStroke(cr, b);
    ellipse(cr, 78, 56, 8, 6);
    fillShape(cr, pale);
    ellipse(cr, 86, 54, 2.5, 2);
    fillShape(cr, 0x1B1B1B);
    eye(cr, 72, 46, 4.5);
    if (has(k.name, "微")) {  // 凯比微: a little star on the brow
        star(cr, 62, 42, 5, 2, 5);
        fillShape(cr, 0xFFE066);
    }
}

// 乌奇: a plump upright mole with a long snout, round ears and big feet.
void wuqi(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, pale = lighten(b, 0.5);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 13, kFoot - 3, 11, 5);
        fillStroke(cr, lighten(b, -0.25));
        ellipse(cr, kMid + s * 22, 30, 7, 7);
        fillStroke(cr, b);
    }
    ellipse(cr, kMid, 58, 26, 30);
    fillStroke(cr, b);
    ellipse(cr, kMid, 68, 15, 16);
    fillShape(cr, pale);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 24, 62, 6, 10);
        fillStroke(cr, b);
    }
    ellipse(cr, kMid, 50, 10, 7);
    fillStroke(cr, lighten(b, 0.25));
    ellipse(cr, kMid, 46, 4, 3);
    fillShape(cr, 0x3A2020);
    eyes(cr, kMid, 38, 9, 3.5);
    if (has(k.name, "料理")) {  // the cook: a chef's hat and a ladle
        ellipse(cr, kMid, 18, 14, 9);
        fillStroke(cr, 0xFFFFFF);
        cairo_new_path(cr);
        cairo_rectangle(cr, kMid - 10, 20, 20, 9);
        fillStroke(cr, 0xFFFFFF);
        line(cr, {{76, 66}, {86, 40}}, 0x7A5230, 3);
        ellipse(cr, 87, 37, 5, 4);
        fillStroke(cr, 0xB0B0B0);
    }
    if (has(k.name, "祝福")) sparkles(cr, 0xFFE066);
}

// 多利…斯: a drop-shaped elemental sprite with a face and little arms.
void duoli(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 10, kFoot - 3, 8, 4);
        fillStroke(cr, lighten(b, -0.25));
        line(cr, {{kMid + s * 20, 60}, {kMid + s * 32, 52}}, inkOf(b), 6);
        line(cr, {{kMid + s * 20, 60}, {kMid + s * 32, 52}}, b, 3);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kMid + 4, 8);
    cairo_curve_to(cr, kMid + 12, 30, kMid + 28, 44, kMid + 26, 64);
    cairo_curve_to(cr, kMid + 24, 86, kMid - 24, 86, kMid - 26, 64);
    cairo_curve_to(cr, kMid - 28, 44, kMid - 6, 32, kMid + 4, 8);
    cairo_close_path(cr);
    fillStroke(cr, b);
    ellipse(cr, kMid - 10, 56, 5, 9);
    fillShape(cr, 0xFFFFFF, 0.35);
    eyes(cr, kMid, 58, 9, 5);
    // The element it is made of, on its tip or its body.
    if (has(k.name, "火")) {
        flame(cr, kMid + 4, 14, 8);
    } else if (has(k.name, "地")) {
        line(cr, {{kMid + 4, 12}, {kMid + 4, 7}}, 0x2E7D32, 2);
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, kMid + 4 + s * 6, 8, 6, 3);
            fillShape(cr, 0x43A047);
        }
    } else if (has(k.name, "风")) {
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, kMid - 4 + i * 10, 40 + i * 4, 5, kCreaturePi, 2.4 * kCreaturePi);
            setColor(cr, 0xFFFFFF, 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    cairo_new_path(cr);
    cairo_arc(cr, kMid, 68, 6, 0.15 * kCreaturePi, 0.85 * kCreaturePi);
    setColor(cr, inkOf(b));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// 龟: a domed, plated shell over four stubby legs; head and tail out.
void turtle(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, skin = lighten(b, 0.45);
    poly(cr, {{18, 76}, {8, 82}, {20, 82}});
    fillStroke(cr, skin);
    for (double x : {32.0, 62.0}) leg(cr, x, 72, 9, lighten(skin, -0.15));
    for (double x : {22.0, 72.0}) leg(cr, x, 72, 11, skin);
    // Shell and head stand a little high, so the legs show under the rim.
    cairo_save(cr);
    cairo_translate(cr, 0, -5);
    ellipse(cr, 84, 64, 10, 8);
    fillStroke(cr, skin);
    eye(cr, 87, 61, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 78);
    cairo_curve_to(cr, 14, 34, 80, 34, 80, 78);
    cairo_close_path(cr);
    fillStroke(cr, b);
    // The plates: a middle hexagon and halves around it.
    uint32_t plate = lighten(b, -0.25);
    setColor(cr, plate);
    cairo_set_line_width(cr, 2);
    poly(cr, {{38, 56}, {56, 56}, {62, 66}, {56, 76}, {38, 76}, {32, 66}});
    cairo_stroke(cr);
    line(cr, {{38, 56}, {32, 44}}, plate, 2);
    line(cr, {{56, 56}, {62, 44}}, plate, 2);
    line(cr, {{32, 66}, {16, 66}}, plate, 2);
    line(cr, {{62, 66}, {78, 66}}, plate, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, 12, 76, 70, 5);
    fillStroke(cr, lighten(b, 0.25), 1.5);
    if (has(k.name, "石")) {  // stone plates grown on the shell
        poly(cr, {{40, 44}, {48, 38}, {56, 44}, {52, 52}, {42, 52}});
        fillStroke(cr, 0x9A9A96);
        poly(cr, {{22, 62}, {28, 54}, {32, 62}, {28, 68}});
        fillStroke(cr, 0x9A9A96);
    }
    if (has(k.name, "火")) {
        flame(cr, 47, 44, 8);
        flame(cr, 30, 52, 5);
    }
    if (has(k.name, "盾")) {  // a shield over the middle of the shell
        poly(cr, {{33, 50}, {61, 50}, {61, 64}, {47, 78}, {33, 64}});
        fillStroke(cr, 0xE8C547);
        poly(cr, {{41, 56}, {53, 56}, {53, 63}, {47, 70}, {41, 63}});
        fillShape(cr, 0xB8322A);
    }
    cairo_restore(cr);
}

// 鸡: a hen seen from the side: comb, beak, wattle, wing and two thin legs.
void chicken(cairo_t* cr, const Look& k) {
    // A red comb; a gold one on a red hen.
    uint32_t b = k.body;
    bool red = ((b >> 16) & 255) > 150 && ((b >> 8) & 255) < 100 && (b & 255) < 100;
    uint32_t comb = red ? 0xFFD23F : 0xD62D20;
    for (double x : {42.0, 54.0}) {
        line(cr, {{x, 74}, {x, kFoot}}, 0xE08A1E, 3);
        line(cr, {{x - 5, kFoot}, {x + 6, kFoot}}, 0xE08A1E, 3);
    }
    poly(cr, {{30, 58}, {10, 34}, {20, 56}});
    fillStroke(cr, lighten(b, -0.2));
    poly(cr, {{30, 62}, {6, 48}, {18, 66}});
    fillStroke(cr, lighten(b, -0.1));
    // 憨, the simple one: a plump round body with a pale front.
    const bool plump = has(k.name, "憨");
    ellipse(cr, 48, plump ? 60 : 62, plump ? 30 : 24, plump ? 22 : 18);
    fillStroke(cr, b);
    if (plump) {
        ellipse(cr, 58, 66, 16, 14);
        fillShape(cr, lighten(b, 0.55));
    }
    ellipse(cr, 66, 40, 12, 13);
    fillStroke(cr, b);
    // Comb on the head, wattle under the beak.
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 60 + i * 6, 27 - (i == 1 ? 2 : 0), 4, 5);
        fillStroke(cr, comb, 1.5);
    }
    ellipse(cr, 76, 50, 3, 5);
    fillStroke(cr, comb, 1.5);
    poly(cr, {{76, 36}, {90, 41}, {76, 45}});
    fillStroke(cr, 0xF5B32F, 1.5);
    eye(cr, 69, 37, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 58);
    cairo_curve_to(cr, 40, 50, 58, 52, 58, 64);
    cairo_curve_to(cr, 50, 74, 38, 70, 34, 58);
    cairo_close_path(cr);
    fillStroke(cr, lighten(b, b == 0xF4F4EF ? -0.08 : 0.2), 1.5);
    if (has(k.name, "火")) flame(cr, 16, 40, 7);
    if (plump) {  // rosy cheeks
        ellipse(cr, 62, 45, 4, 3);
        fillShape(cr, 0xF28CA8);
    }
    if (has(k.name, "呆")) {  // the dazed one: a big spiral over its head, a grey bib
        ellipse(cr, 46, 66, 14, 9);
        fillShape(cr, 0x9A9A9A);
        cairo_new_path(cr);
        for (int i = 0; i < 40; ++i) {
            double a = i * 0.45, r = 1 + i * 0.3;
            cairo_line_to(cr, 40 + r * std::cos(a), 18 + r * std::sin(a));
        }
        setColor(cr, 0x3A3A3A);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// 蛙: a squat frog from the front: bulging eyes, a wide mouth, folded legs.
void frog(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, belly = lighten(b, 0.5);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 30, 78, 14, 11);
        fillStroke(cr, b);
        ellipse(cr, kMid + s * 36, kFoot - 2, 10, 3.5);
        fillStroke(cr, lighten(b, -0.2));
    }
    ellipse(cr, kMid, 66, 32, 22);
    fillStroke(cr, b);
    ellipse(cr, kMid, 74, 18, 12);
    fillShape(cr, belly);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 12, kFoot - 2, 6, 3);
        fillStroke(cr, lighten(b, -0.2));
        ellipse(cr, kMid + s * 16, 44, 10, 10);
        fillStroke(cr, b);
        ellipse(cr, kMid + s * 16, 43, 6, 6);
        fillShape(cr, 0xFFFFFF);
        ellipse(cr, kMid + s * 16, 44, 3, 4);
        fillShape(cr, 0x1B1B1B);
    }
    // The wide mouth from cheek to cheek.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 24, 60);
    cairo_curve_to(cr, kMid - 12, 70, kMid + 12, 70, kMid + 24, 60);
    setColor(cr, inkOf(b));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 2 + k.variant % 3; ++i) {
        ellipse(cr, kMid - 20 + i * 13, 54 + (i % 2) * 5, 2.5, 2);
        fillShape(cr, lighten(b, -0.3));
    }
}

// 人龙: an upright dragon-man: snouted head with horns, arms, tail, belly plates.
void dragonman(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, belly = lighten(b, 0.5);
    tube(cr, {40, 78}, {24, 82}, {14, 80}, {10, 68}, 8, b);
    leg(cr, 42, 68, 9, b);
    leg(cr, 58, 68, 9, b);
    ellipse(cr, kMid, 58, 15, 22);
    fillStroke(cr, b);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, kMid - 7, 46 + i * 7, 14, 5);
        fillShape(cr, belly);
    }
    tube(cr, {38, 50}, {30, 56}, {30, 62}, {32, 66}, 5, b);
    tube(cr, {62, 50}, {70, 54}, {74, 58}, {76, 52}, 5, b);
    for (int s = -1; s <= 1; s += 2) {
        poly(cr, {{kMid + s * 6, 20}, {kMid + s * 12, 6}, {kMid + s * 11, 22}});
        fillStroke(cr, 0xF1E6C8, 1.5);
    }
    ellipse(cr, kMid + 2, 28, 13, 11);
    fillStroke(cr, b);
    ellipse(cr, kMid + 12, 32, 9, 6);
    fillStroke(cr, b);
    ellipse(cr, kMid + 18, 30, 1.5, 1.5);
    fillShape(cr, 0x1B1B1B);
    eye(cr, kMid + 2, 25, 3.5);
}

// 虎: a striped big cat walking right.
void tiger(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, stripe = lightness(b) > 0.85 ? 0x3A3A44 : lighten(b, -0.65);
    uint32_t pale = lightness(b) > 0.85 ? 0xFFFFFF : lighten(b, 0.6);
    tube(cr, {22, 58}, {8, 56}, {6, 40}, {14, 32}, 5, b);
    for (double x : {26.0, 36.0, 56.0, 66.0}) leg(cr, x, 66, 8, b);
    ellipse(cr, 46, 60, 28, 14);
    fillStroke(cr, b);
    for (int i = 0; i < 4; ++i) {
        double x = 30 + i * 10;
        line(cr, {{x, 47}, {x + 3, 54}, {x, 60}}, stripe, 2.5);
    }
    for (int s = 0; s < 2; ++s) {
        ellipse(cr, 68 + s * 14, 36, 5, 5);
        fillStroke(cr, b);
    }
    ellipse(cr, 76, 48, 14, 13);
    fillStroke(cr, b);
    ellipse(cr, 82, 55, 8, 6);
    fillShape(cr, pale);
    ellipse(cr, 88, 52, 2.5, 2);
    fillShape(cr, 0x1B1B1B);
    line(cr, {{70, 38}, {72, 43}}, stripe, 2);
    line(cr, {{76, 36}, {76, 42}}, stripe, 2);
    line(cr, {{64, 48}, {68, 49}}, stripe, 2);
    eye(cr, 78, 45, 3.5);
    for (double x : {26.0, 36.0, 56.0, 66.0}) line(cr, {{x - 3, kFoot - 6}, {x + 3, kFoot - 6}}, stripe, 1.5);
}

// 猛犸: a shaggy mammoth with a trunk and curved tusks.
void mammoth(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, hair = lighten(b, -0.25);
    for (double x : {24.0, 38.0, 56.0, 68.0}) leg(cr, x, 64, 12, b);
    ellipse(cr, 44, 52, 34, 24);
    fillStroke(cr, b);
    // A fringe of hair along the belly.
    cairo_new_path(cr);
    for (int i = 0; i <= 10; ++i) cairo_line_to(cr, 16 + i * 5.4, 68 + (i % 2 ? 7 : 0));
    setColor(cr, hair);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    tube(cr, {82, 54}, {92, 62}, {90, 76}, {84, 84}, 8, b);
    ellipse(cr, 74, 42, 16, 16);
    fillStroke(cr, b);
    ellipse(cr, 64, 46, 8, 12);
    fillStroke(cr, hair);
    tube(cr, {78, 58}, {90, 66}, {98, 56}, {94, 46}, 4, 0xF6EFDC);
    eye(cr, 80, 38, 3);
    ellipse(cr, 30, 34, 6, 3);
    fillShape(cr, hair);
}

// 飞龙: a wyvern with spread bat wings, horned head, tail and two legs.
void wyvern(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, wing = b;
    for (int s = -1; s <= 1; s += 2) {
        double x = kMid;
        cairo_new_path(cr);
        cairo_move_to(cr, x + s * 8, 46);
        cairo_line_to(cr, x + s * 44, 12);
        cairo_line_to(cr, x + s * 44, 38);
        cairo_curve_to(cr, x + s * 40, 40, x + s * 36, 44, x + s * 36, 50);
        cairo_curve_to(cr, x + s * 30, 48, x + s * 26, 52, x + s * 24, 58);
        cairo_curve_to(cr, x + s * 18, 56, x + s * 14, 58, x + s * 10, 62);
        cairo_close_path(cr);
        fillStroke(cr, wing);
        line(cr, {{x + s * 10, 46}, {x + s * 36, 50}}, inkOf(b), 1.5);
        line(cr, {{x + s * 10, 48}, {x + s * 24, 58}}, inkOf(b), 1.5);
    }
    tube(cr, {56, 76}, {70, 84}, {82, 82}, {88, 72}, 6, b);
    poly(cr, {{88, 72}, {94, 64}, {92, 76}});
    fillStroke(cr, b);
    leg(cr, 44, 72, 7, b);
    leg(cr, 56, 72, 7, b);
    ellipse(cr, kMid, 60, 13, 18);
    fillStroke(cr, b);
    ellipse(cr, kMid, 64, 7, 11);
    fillShape(cr, lighten(b, 0.55));
    for (int s = -1; s <= 1; s += 2) {
        poly(cr, {{kMid + s * 5, 26}, {kMid + s * 12, 12}, {kMid + s * 10, 28}});
        fillStroke(cr, 0xF1E6C8, 1.5);
    }
    ellipse(cr, kMid, 34, 11, 10);
    fillStroke(cr, b);
    ellipse(cr, kMid, 40, 6, 4);
    fillShape(cr, lighten(b, 0.4));
    eyes(cr, kMid, 31, 5, 3);
}

// 暴龙: a tyrannosaur: a big toothy head, thick tail, strong legs, tiny arms.
void tyrannosaur(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    bool metal = has(k.name, "机械");
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 50);
    cairo_curve_to(cr, 20, 56, 10, 70, 4, 80);
    cairo_curve_to(cr, 16, 78, 28, 72, 40, 68);
    cairo_close_path(cr);
    fillStroke(cr, b);
    leg(cr, 36, 64, 10, lighten(b, -0.1));
    leg(cr, 52, 64, 12, b);
    ellipse(cr, 46, 58, 18, 16);
    fillStroke(cr, b);
    line(cr, {{60, 58}, {66, 62}, {68, 60}}, inkOf(b), 4);
    line(cr, {{60, 58}, {66, 62}, {68, 60}}, b, 2);
    // The head: a long box with an open jaw and teeth.
    cairo_new_path(cr);
    roundRect(cr, 54, 18, 40, 18, 7);
    fillStroke(cr, b);
    cairo_new_path(cr);
    roundRect(cr, 58, 38, 32, 8, 4);
    fillStroke(cr, b);
    for (int i = 0; i < 5; ++i) {
        poly(cr, {{64 + i * 6, 36}, {67 + i * 6, 41}, {70 + i * 6, 36}});
        fillShape(cr, 0xFFFFFF);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 54, 30);
    cairo_line_to(cr, 40, 48);
    cairo_line_to(cr, 56, 54);
    cairo_line_to(cr, 62, 40);
    cairo_close_path(cr);
    fillStroke(cr, b);
    eye(cr, 66, 24, 3.5);
    if (metal) {  // rivets, a seam and a red lamp of an eye
        for (int i = 0; i < 4; ++i) {
            ellipse(cr, 38 + i * 6, 54 + (i % 2) * 6, 1.6, 1.6);
            fillShape(cr, 0x4A525A);
        }
        line(cr, {{54, 30}, {94, 30}}, 0x4A525A, 1.5);
        ellipse(cr, 66, 24, 3.5, 3.5);
        fillShape(cr, 0xFF3030);
    }
    if (has(k.name, "幻")) sparkles(cr, 0xC9A8FF);
}

// 雷龙: a brontosaur: a long neck up to a small head, long tail, pillar legs.
void brontosaur(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    tube(cr, {26, 70}, {18, 76}, {12, 82}, {7, 86}, 7, b);
    tube(cr, {58, 62}, {70, 54}, {70, 26}, {80, 18}, 9, b);
    for (double x : {24.0, 34.0, 48.0, 58.0}) leg(cr, x, 68, 9, b);
    ellipse(cr, 42, 66, 24, 15);
    fillStroke(cr, b);
    ellipse(cr, 84, 16, 10, 7);
    fillStroke(cr, b);
    eye(cr, 86, 13, 2.5);
    for (int i = 0; i < 3 + k.variant % 2; ++i) {
        ellipse(cr, 30 + i * 9, 60 - (i % 2) * 3, 3, 2.5);
        fillShape(cr, lighten(b, -0.3));
    }
}

// 年兽: the new-year beast from the front: a spiky mane, a horn, fangs.
void nian(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, mane = lighten(b, -0.3);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 14, kFoot - 4, 9, 6);
        fillStroke(cr, b);
    }
    ellipse(cr, kMid, 74, 20, 14);
    fillStroke(cr, b);
    star(cr, kMid, 44, 28, 22, 12);
    fillStroke(cr, mane);
    poly(cr, {{kMid - 4, 26}, {kMid, 8}, {kMid + 4, 26}});
    fillStroke(cr, 0xF2D16B, 1.5);
    ellipse(cr, kMid, 46, 20, 18);
    fillStroke(cr, b);
    eyes(cr, kMid, 40, 8, 4.5);
    ellipse(cr, kMid, 54, 10, 5);
    fillShape(cr, 0x7A1010);
    for (int s = -1; s <= 1; s += 2) {
        poly(cr, {{kMid + s * 7, 52}, {kMid + s * 4, 60}, {kMid + s * 2, 52}});
        fillShape(cr, 0xFFFFFF);
    }
    // A red ribbon knot on the chest.
    poly(cr, {{kMid - 8, 64}, {kMid, 68}, {kMid - 8, 72}});
    fillShape(cr, 0xE8412E);
    poly(cr, {{kMid + 8, 64}, {kMid, 68}, {kMid + 8, 72}});
    fillShape(cr, 0xE8412E);
}

// 穿山甲: a pangolin: an arched body of overlapping scales, pointed snout.
void pangolin(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, scale = lighten(b, -0.35);
    for (double x : {30.0, 42.0, 60.0, 70.0}) leg(cr, x, 76, 7, lighten(b, -0.15));
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 80);
    cairo_curve_to(cr, 80, 40, 30, 36, 20, 70);
    cairo_curve_to(cr, 14, 80, 6, 84, 2, 88);
    cairo_curve_to(cr, 20, 88, 40, 84, 82, 80);
    cairo_close_path(cr);
    fillStroke(cr, b);
    // Rows of scales: small arcs over the back.
    setColor(cr, scale);
    cairo_set_line_width(cr, 1.8);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5 - row; ++i) {
            double x = 30 + row * 6 + i * 10, y = 56 + row * 8 - (i == 1 || i == 2 ? 4 : 0);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 5, 0, kCreaturePi);
            cairo_stroke(cr);
        }
    poly(cr, {{78, 66}, {96, 80}, {80, 82}});
    fillStroke(cr, lighten(b, 0.4));
    eye(cr, 83, 72, 2.5);
}

// 乌力: a stout boar-man standing up: flat snout, tusks, big arms.
void wuli(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    leg(cr, 40, 72, 11, lighten(b, -0.2));
    leg(cr, 60, 72, 11, lighten(b, -0.2));
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 28, 60, 8, 16);
        fillStroke(cr, b);
        ellipse(cr, kMid + s * 30, 76, 7, 6);
        fillStroke(cr, lighten(b, -0.2));
    }
    ellipse(cr, kMid, 60, 24, 20);
    fillStroke(cr, b);
    cairo_new_path(cr);
    cairo_rectangle(cr, kMid - 22, 66, 44, 6);
    fillShape(cr, 0x6B4A2A);
    for (int s = -1; s <= 1; s += 2) {
        poly(cr, {{kMid + s * 10, 24}, {kMid + s * 20, 14}, {kMid + s * 18, 30}});
        fillStroke(cr, b);
    }
    ellipse(cr, kMid, 34, 16, 14);
    fillStroke(cr, b);
    ellipse(cr, kMid, 40, 8, 6);
    fillStroke(cr, lighten(b, 0.35));
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 3, 40, 1.6, 2.2);
        fillShape(cr, 0x3A2020);
        poly(cr, {{kMid + s * 9, 44}, {kMid + s * 12, 34}, {kMid + s * 13, 45}});
        fillStroke(cr, 0xFFF8E6, 1);
    }
    eyes(cr, kMid, 29, 7, 3);
}

// 猪: a pig from the side: a round snout, floppy ears, a curly tail.
void pig(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
        double a = i * 0.45, r = 6 - i * 0.2;
        cairo_line_to(cr, 16 + r * std::cos(a), 56 + r * std::sin(a));
    }
    setColor(cr, inkOf(b));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double x : {28.0, 38.0, 56.0, 66.0}) leg(cr, x, 70, 8, x == 38.0 || x == 66.0 ? b : lighten(b, -0.15));
    ellipse(cr, 46, 62, 28, 17);
    fillStroke(cr, b);
    ellipse(cr, 74, 52, 14, 13);
    fillStroke(cr, b);
    poly(cr, {{66, 42}, {64, 30}, {76, 38}});
    fillStroke(cr, lighten(b, -0.15));
    ellipse(cr, 88, 56, 6, 7);
    fillStroke(cr, lighten(b, 0.3));
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, 88, 56 + s * 2.5, 1.3, 1.6);
        fillShape(cr, 0x3A2020);
    }
    eye(cr, 76, 48, 3.2);
}

// 鲨: a shark resting on its belly: fins, a toothy grin, a pale belly.
void shark(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    poly(cr, {{20, 62}, {4, 44}, {10, 64}, {4, 84}});
    fillStroke(cr, b);
    poly(cr, {{44, 48}, {56, 26}, {62, 48}});
    fillStroke(cr, b);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 64);
    cairo_curve_to(cr, 30, 40, 80, 40, 94, 64);
    cairo_curve_to(cr, 80, 86, 30, 86, 14, 64);
    cairo_close_path(cr);
    fillStroke(cr, b);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 70);
    cairo_curve_to(cr, 44, 80, 74, 80, 90, 68);
    cairo_curve_to(cr, 70, 84, 40, 84, 24, 70);
    cairo_close_path(cr);
    fillShape(cr, lighten(b, 0.6));
    poly(cr, {{48, 74}, {40, kFoot - 2}, {58, 76}});
    fillStroke(cr, lighten(b, -0.15));
    line(cr, {{72, 66}, {90, 66}}, inkOf(b), 2);
    for (int i = 0; i < 4; ++i) {
        poly(cr, {{74 + i * 4, 66}, {76 + i * 4, 70}, {78 + i * 4, 66}});
        fillShape(cr, 0xFFFFFF);
    }
    for (int i = 0; i < 3; ++i) line(cr, {{62 + i * 3, 54}, {60 + i * 3, 62}}, inkOf(b), 1.5);
    eye(cr, 80, 56, 3);
}

// 海蛇: a sea serpent: coils on the ground, a raised neck, a finned head.
void seaSerpent(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    for (int i = 0; i < 2; ++i) {
        double y = 82 - i * 11, rx = 28 - i * 7;
        ellipse(cr, kMid - 4, y, rx, 6);
        setColor(cr, inkOf(b));
        cairo_set_line_width(cr, 14);
        cairo_stroke_preserve(cr);
        setColor(cr, b);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    tube(cr, {64, 70}, {76, 60}, {70, 40}, {60, 30}, 10, b);
    poly(cr, {{62, 20}, {50, 8}, {56, 22}, {46, 16}, {54, 28}});
    fillStroke(cr, lighten(b, 0.4), 1.5);
    ellipse(cr, 66, 26, 13, 9);
    fillStroke(cr, b);
    eye(cr, 68, 23, 3.2);
    line(cr, {{70, 31}, {78, 30}}, inkOf(b), 1.5);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 72 - i * 2, 44 + i * 8, 2.2, 2.2);
        fillShape(cr, lighten(b, 0.5));
    }
    if (k.variant % 2) {  // a second crest down the neck
        poly(cr, {{62, 40}, {56, 44}, {64, 48}});
        fillStroke(cr, lighten(b, 0.4), 1);
    }
    // 波, a wave: white crests along the coils, one band for each 波 of the
    // name (波波 has them up the neck too).
    size_t waves = 0;
    for (size_t at = k.name.find("波"); at != std::string::npos; at = k.name.find("波", at + 1)) ++waves;
    if (waves > 0)
        for (int i = 0; i < 2; ++i) {
            double y = 82 - i * 11, rx = 28 - i * 7;
            cairo_new_path(cr);
            for (int j = 0; j <= 16; ++j) {
                double x = kMid - 4 - rx + j * rx / 8;
                cairo_line_to(cr, x, y - 1 + ((j % 2) ? -2.5 : 2.5));
            }
            setColor(cr, 0xFFFFFF);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    if (waves > 1) {  // bands across the neck, and a white crest
        const Pt bands[] = {{66, 36}, {72, 45}, {74, 54}, {71, 63}};
        for (const Pt& c : bands) line(cr, {{c.first - 6, c.second + 2}, {c.first + 6, c.second - 2}}, 0xFFFFFF, 4);
        poly(cr, {{62, 20}, {50, 8}, {56, 22}, {46, 16}, {54, 28}});
        fillStroke(cr, 0xFFFFFF, 1.5);
    }
    if (has(k.name, "噗")) {  // 噗, a puff: bubbles blown from its mouth
        const double bubbles[][3] = {{84, 24, 5}, {92, 14, 6.5}, {82, 8, 4}, {94, 30, 3.5}};
        for (const auto& q : bubbles) {
            ellipse(cr, q[0], q[1], q[2], q[2]);
            setColor(cr, 0xDFF4FF);
            cairo_fill_preserve(cr);
            setColor(cr, inkOf(b));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

// 威威 and 威克尔: a round-headed axolotl with feathery gills and a smile.
void weiwei(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, gill = 0xF28CA8;
    tube(cr, {60, 80}, {74, 84}, {84, 80}, {90, 70}, 6, b);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 12, kFoot - 3, 7, 4);
        fillStroke(cr, lighten(b, -0.2));
    }
    ellipse(cr, kMid, 74, 18, 13);
    fillStroke(cr, b);
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 3; ++i) {
            double a = (-0.35 + i * 0.3) * kCreaturePi;
            double x0 = kMid + s * 22, y0 = 44, x1 = x0 + s * 14 * std::cos(a), y1 = y0 + 14 * std::sin(a);
            line(cr, {{x0, y0}, {x1, y1}}, lighten(gill, -0.3), 4);
            ellipse(cr, x1, y1, 4, 4);
            fillShape(cr, gill);
        }
    ellipse(cr, kMid, 46, 24, 20);
    fillStroke(cr, b);
    ellipse(cr, kMid, 54, 12, 6);
    fillShape(cr, lighten(b, 0.45));
    eyes(cr, kMid, 42, 11, 3.5);
    cairo_new_path(cr);
    cairo_arc(cr, kMid, 50, 8, 0.2 * kCreaturePi, 0.8 * kCreaturePi);
    setColor(cr, inkOf(b));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (has(k.name, "克尔")) {  // 威克尔: a crest down its head
        poly(cr, {{kMid - 8, 28}, {kMid, 18}, {kMid + 8, 28}});
        fillStroke(cr, lighten(b, -0.25), 1.5);
    }
}

// 精灵: a floating spirit: a wisp-tailed body, moth wings, glowing eyes.
void spirit(cairo_t* cr, const Look& k) {
    uint32_t b = k.body, wing = lighten(b, 0.35);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 22, 36, 18, 12);
        fillStroke(cr, wing);
        ellipse(cr, kMid + s * 18, 54, 12, 8);
        fillStroke(cr, wing);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 16, 40);
    cairo_curve_to(cr, kMid - 16, 14, kMid + 16, 14, kMid + 16, 40);
    cairo_curve_to(cr, kMid + 16, 60, kMid + 4, 70, kMid + 10, 84);
    cairo_curve_to(cr, kMid - 6, 78, kMid - 16, 60, kMid - 16, 40);
    cairo_close_path(cr);
    fillStroke(cr, b);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, kMid + s * 6, 34, 4, 3);
        fillShape(cr, 0xD7A6FF);
    }
    line(cr, {{kMid - 4, 20}, {kMid - 10, 8}}, inkOf(b), 1.5);
    line(cr, {{kMid + 4, 20}, {kMid + 10, 8}}, inkOf(b), 1.5);
}

// The people among the monsters share a standing body; each has its own
// head-gear and holds its own thing.
void standing(cairo_t* cr, uint32_t robe) {
    ellipse(cr, kMid, 28, 13, 14);
    fillStroke(cr, 0xF5CBA7);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 24, kFoot);
    cairo_line_to(cr, kMid - 14, 44);
    cairo_line_to(cr, kMid + 14, 44);
    cairo_line_to(cr, kMid + 24, kFoot);
    cairo_close_path(cr);
    fillStroke(cr, robe);
    eyes(cr, kMid, 27, 5, 3);
}

// 海霸王: a sea king: crown, beard and trident, scales on the robe.
void seaKing(cairo_t* cr, const Look& k) {
    line(cr, {{82, kFoot}, {82, 22}}, 0x9C7A2E, 3);
    line(cr, {{74, 22}, {74, 30}, {90, 30}, {90, 22}}, 0xD4AF37, 3);
    line(cr, {{82, 16}, {82, 30}}, 0xD4AF37, 3);
    standing(cr, k.body);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, kMid - 8 + i * 8, 64, 4, 0, kCreaturePi);
        setColor(cr, lighten(k.body, 0.4));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    poly(cr, {{kMid - 10, 36}, {kMid, 50}, {kMid + 10, 36}});
    fillStroke(cr, 0xE8E8E8, 1.5);
    poly(cr, {{kMid - 12, 20}, {kMid - 12, 8}, {kMid - 6, 14}, {kMid, 6}, {kMid + 6, 14}, {kMid + 12, 8},
              {kMid + 12, 20}});
    fillStroke(cr, 0xF2C94C, 1.5);
}

// 曜森君: the forest lord: a crown of branches and leaves, a staff.
void forestLord(cairo_t* cr, const Look& k) {
    line(cr, {{20, kFoot}, {20, 30}, {16, 22}}, 0x7A5230, 4);
    ellipse(cr, 18, 20, 6, 5);
    fillShape(cr, 0xFFE066);
    standing(cr, k.body);
    cairo_new_path(cr);
    cairo_rectangle(cr, kMid - 16, 62, 32, 5);
    fillShape(cr, 0x3E9E45);
    for (int s = -1; s <= 1; s += 2) {
        line(cr, {{kMid + s * 8, 20}, {kMid + s * 16, 9}}, 0x7A5230, 3);
        line(cr, {{kMid + s * 12, 15}, {kMid + s * 22, 13}}, 0x7A5230, 2.5);
        ellipse(cr, kMid + s * 22, 13, 4, 3);
        fillShape(cr, 0x3E9E45);
        ellipse(cr, kMid + s * 16, 9, 4, 3);
        fillShape(cr, 0x3E9E45);
    }
}

// 守卫: a guard in a helmet with a spear and a round shield.
void guard(cairo_t* cr, const Look& k) {
    line(cr, {{80, kFoot}, {80, 14}}, 0x7A5230, 3);
    poly(cr, {{76, 18}, {80, 7}, {84, 18}});
    fillStroke(cr, 0xC8CCD4, 1.5);
    standing(cr, k.body);
    cairo_new_path(cr);
    cairo_arc(cr, kMid, 24, 14, kCreaturePi, 2 * kCreaturePi);
    cairo_close_path(cr);
    fillStroke(cr, 0xA8B0B8);
    ellipse(cr, 30, 66, 13, 13);
    fillStroke(cr, lighten(k.body, 0.3));
    ellipse(cr, 30, 66, 4, 4);
    fillShape(cr, 0xE8C547);
}

// A stone with a glowing core; crystals grow from the 晶 stones, and the
// living stones (乌鲁哈斯, 乌鲁多斯) have eyes.
void stone(cairo_t* cr, const Look& k) {
    uint32_t b = k.body;
    const bool crystal = has(k.name, "晶");
    // The rock's outline and its core's place by the picture name, so that
    // stones of one colour differ at a glance: a boulder, a tall one, a flat
    // one, a leaning one.
    static const std::vector<Pt> kOutlines[] = {
        {{-30, 0}, {-22, -34}, {4, -46}, {28, -30}, {32, -2}, {20, 2}, {-18, 2}},
        {{-34, 0}, {-30, -28}, {-18, -52}, {-4, -40}, {10, -60}, {26, -38}, {34, 2}},
        {{-40, 0}, {-34, -22}, {-10, -32}, {22, -30}, {40, -14}, {40, 2}},
        {{-28, 0}, {-30, -24}, {-18, -40}, {16, -52}, {34, -40}, {28, 2}},
    };
    const uint32_t pick = k.seed * 2654435761u;  // the name's bits mixed
    const int shape = crystal ? 0 : static_cast<int>(pick >> 30);
    cairo_new_path(cr);
    for (const Pt& p : kOutlines[shape]) cairo_line_to(cr, kMid + p.first, kFoot + p.second - 2);
    cairo_close_path(cr);
    fillStroke(cr, lighten(b, -0.1));
    if (has(k.name, "晶")) {
        const double tips[][3] = {{-14, 30, 7}, {2, 44, 9}, {18, 30, 7}};
        for (const auto& t : tips) {
            double x = kMid + t[0], top = kFoot - 10 - t[1], w = t[2];
            poly(cr, {{x - w, kFoot - 12}, {x - w, top + w}, {x, top}, {x + w, top + w}, {x + w, kFoot - 12}});
            // Lava-lit crystals glow orange.
            fillStroke(cr, has(k.name, "熔岩") ? 0xF07A1E : lighten(b, 0.15), 1.5);
            line(cr, {{x, top + 2}, {x, kFoot - 14}}, lighten(b, 0.6), 1.5);
        }
        if (has(k.name, "熔岩")) {  // lava glowing at the foot
            flame(cr, kMid - 22, kFoot - 10, 6);
            flame(cr, kMid + 24, kFoot - 8, 5);
        }
        if (has(k.name, "微光")) sparkles(cr, 0xFFF3B0);
        return;
    }
    // The glowing core: a star, a ring or a band, left, middle or right.
    const double coreX = kMid + (static_cast<int>((pick >> 26) % 3) - 1) * 12, coreY = kFoot - 20;
    switch ((pick >> 22) % 3) {
        case 0:
            star(cr, coreX, coreY, 12, 5, 4 + k.variant % 3);
            fillShape(cr, lighten(b, 0.6));
            break;
        case 1:
            ellipse(cr, coreX, coreY, 10, 10);
            setColor(cr, lighten(b, 0.6));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        default:
            cairo_new_path(cr);
            roundRect(cr, kMid - 24, coreY - 5, 48, 10, 5);
            fillShape(cr, lighten(b, 0.6));
            break;
    }
    // Specks placed by the picture name: no two stones alike.
    for (int i = 0; i < 3; ++i) {
        uint32_t bits = k.seed >> (i * 10);
        ellipse(cr, kMid - 22 + (bits & 31) * 1.4, kFoot - 36 + ((bits >> 5) & 31) * 0.9, 2.5, 2);
        fillShape(cr, lighten(b, -0.35));
    }
    if (has(k.name, "哈斯") || has(k.name, "多斯")) {
        eyes(cr, kMid, kFoot - 34, 9, 4);
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, kMid + s * 34, kFoot - 18, 6, 8);
            fillStroke(cr, lighten(b, -0.2));
        }
    }
}

// --- the fall-backs and roles ------------------------------------------

// A species no family knows: one of four plain builds by its name's hash.
void fallback(cairo_t* cr, uint32_t body, uint32_t h) {
    const double cx = kMid, foot = kFoot;
    switch ((h >> 8) % 4) {
        case 0: {  // round beast with ears
            for (int s = -1; s <= 1; s += 2) {
                poly(cr, {{cx + s * 14, 34}, {cx + s * 30, 12}, {cx + s * 32, 38}});
                fillStroke(cr, lighten(body, -0.15));
            }
            ellipse(cr, cx, 58, 32, 30);
            fillStroke(cr, body);
            ellipse(cr, cx, 68, 18, 14);
            fillShape(cr, lighten(body, 0.45));
            eyes(cr, cx, 50, 11, 6);
            break;
        }
        case 1: {  // shelled
            ellipse(cr, cx + 28, 70, 10, 8);
            fillStroke(cr, lighten(body, 0.3));
            ellipse(cr, cx - 4, 64, 32, 22);
            fillStroke(cr, lighten(body, -0.2));
            for (int i = -1; i <= 1; ++i) {
                ellipse(cr, cx - 4 + i * 16, 60, 7, 6);
                fillShape(cr, lighten(body, 0.25));
            }
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, cx - 4 + s * 20, foot - 4, 7, 5);
                fillStroke(cr, lighten(body, 0.3));
            }
            eyes(cr, cx + 31, 67, 0.1, 3);
            break;
        }
        case 2: {  // winged
            for (int s = -1; s <= 1; s += 2) {
                poly(cr, {{cx + s * 10, 50}, {cx + s * 46, 26}, {cx + s * 36, 62}});
                fillStroke(cr, lighten(body, 0.2));
            }
            ellipse(cr, cx, 58, 22, 28);
            fillStroke(cr, body);
            poly(cr, {{cx - 5, 46}, {cx + 5, 46}, {cx, 56}});
            fillShape(cr, 0xF5B041);
            eyes(cr, cx, 38, 8, 5);
            for (int s = -1; s <= 1; s += 2) {
                cairo_rectangle(cr, cx + s * 8 - 2, 82, 4, foot - 82);
                fillShape(cr, 0xF5B041);
            }
            break;
        }
        default: {  // horned, with a tail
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
                poly(cr, {{cx + 8 + s * 8, 24}, {cx + 8 + s * 14, 6}, {cx + 8 + s * 2, 22}});
                fillStroke(cr, 0xF7F1E1);
                cairo_rectangle(cr, cx + s * 14 - 4, 80, 8, foot - 80);
                fillShape(cr, lighten(body, -0.3));
            }
            eyes(cr, cx + 8, 36, 7, 4);
            break;
        }
    }
}

// A person: trainers, thieves, the old tree and the player's own look.
void person(cairo_t* cr, uint32_t body, uint32_t h, bool player) {
    standing(cr, body);
    cairo_new_path(cr);
    cairo_rectangle(cr, kMid - 16, 62, 32, 5);
    fillShape(cr, lighten(body, 0.5));
    if (player) return;
    // Hair of a colour and shade from the picture name, so that people in
    // robes of one colour still differ.
    static const uint32_t kHair[] = {0x2B1B10, 0x6B3E1E, 0xB8862E, 0x3A3A3A, 0x8A2A1A, 0xD9D2C0};
    cairo_new_path(cr);
    cairo_arc(cr, kMid, 26, 13.5, kCreaturePi * 1.05, kCreaturePi * 1.95);
    cairo_close_path(cr);
    fillShape(cr, lighten(kHair[(h >> 12) % 6], ((h >> 20) % 16) * 0.025));
}

// An egg; a species named by colour shows it in that colour, and the
// black-faced one (黑脸乌力) peeks out of its crack.
void egg(cairo_t* cr, const Look& k, bool named) {
    uint32_t shell = named ? k.body : lighten(k.body, 0.35);
    ellipse(cr, kMid, 56, 24, 32);
    fillStroke(cr, shell);
    if (has(k.name, "脸")) {
        ellipse(cr, kMid, 46, 14, 10);
        fillShape(cr, 0x101014);
        eyes(cr, kMid, 45, 6, 3);
        line(cr, {{kMid - 22, 58}, {kMid - 12, 52}, {kMid - 4, 60}, {kMid + 6, 52}, {kMid + 14, 60}, {kMid + 22, 54}},
             lighten(shell, 0.5), 2);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, kMid - 10 + i * 10, 46 + (i % 2) * 14, 4, 5);
        fillShape(cr, lighten(shell, -0.2));
    }
    if (has(k.name, "图纸")) {  // the blueprint of one: ruled lines over it
        for (int i = 0; i < 4; ++i) line(cr, {{kMid - 16, 38 + i * 10}, {kMid + 16, 38 + i * 10}}, 0x2F66D0, 1.5);
    } else if (has(k.name, "成品")) {
        sparkles(cr, 0xFFE066);
    }
}

}  // namespace

std::shared_ptr<rt::BitmapData> drawCreature(const CreatureInfo& info) {
    Canvas c(kSize, kSize);
    paintCreature(c.cr, info);
    return c.finish();
}

void paintCreature(cairo_t* cr, const CreatureInfo& info) {
    uint32_t h = hashOf(info.icon);
    Family family = familyOf(info);
    uint32_t body;
    bool named = nameColour(info.name, &body);
    if (!named) {
        body = info.soulElement >= 0 ? kSoul[info.soulElement] : lighten(0x7F6FA8, ((h >> 4) % 5) * 0.08);
        // Kin of one colour apart: a shade of their own.
        body = lighten(body, (static_cast<int>(h % 7) - 3) * 0.07);
    }
    if (info.icon == "000") body = 0x2E2E3A;  // the player's own look: a person in black

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow under the feet.
    ellipse(cr, kMid, kFoot, 30, 5);
    fillShape(cr, 0x000000, 0.25);

    Look look{body, static_cast<int>((h >> 16) % 7), info.name, h};
    switch (family) {
        case Family::Kaibi: kaibi(cr, look); break;
        case Family::Wuqi: wuqi(cr, look); break;
        case Family::Duoli: duoli(cr, look); break;
        case Family::Pig: pig(cr, look); break;
        case Family::Shark: shark(cr, look); break;
        case Family::Turtle: turtle(cr, look); break;
        case Family::Chicken: chicken(cr, look); break;
        case Family::Frog: frog(cr, look); break;
        case Family::Dragonman: dragonman(cr, look); break;
        case Family::Tiger: tiger(cr, look); break;
        case Family::Mammoth: mammoth(cr, look); break;
        case Family::Wyvern: wyvern(cr, look); break;
        case Family::Tyrannosaur: tyrannosaur(cr, look); break;
        case Family::Brontosaur: brontosaur(cr, look); break;
        case Family::Nian: nian(cr, look); break;
        case Family::Pangolin: pangolin(cr, look); break;
        case Family::Wuli: wuli(cr, look); break;
        case Family::SeaSerpent: seaSerpent(cr, look); break;
        case Family::Weiwei: weiwei(cr, look); break;
        case Family::Spirit: spirit(cr, look); break;
        case Family::SeaKing: seaKing(cr, look); break;
        case Family::ForestLord: forestLord(cr, look); break;
        case Family::Guard: guard(cr, look); break;
        case Family::Stone: stone(cr, look); break;
        case Family::Egg: egg(cr, look, named); break;
        case Family::Person: person(cr, body, h, info.icon == "000"); break;
        case Family::Fallback: fallback(cr, body, h); break;
        case Family::Unknown:
            ellipse(cr, kMid, 56, 30, 32);
            fillStroke(cr, 0x95A5A6);
            text(cr, "?", 0, 24, kSize, 64, 40, 0xFFFFFF);
            break;
    }
}

}  // namespace assetgen
