// The game's species table against the generated creature pictures: every
// species has its picture (the toolkit's tests run without the game, so this
// one has its own binary).
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "kit/core/utils/RawImage.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "rt/display/BitmapData.h"
#include "rt/io/ByteArray.h"

using assettest::creatureFile;
using assettest::readAll;

TEST(SpeciesPictures, EverySpeciesHasACreaturePicture) {
    tw::CMst::classInit();
    int found = 0;
    for (const auto& [id, row] : tw::CMst::_npc_mst_list()) {
        std::string name = row->url && !row->url->empty() ? *row->url : std::to_string(id);
        std::string path = creatureFile(name);
        auto bmd = tw::RawImage::decode(rt::ByteArray::fromString(readAll(path)));
        ASSERT_NE(bmd, nullptr) << path;
        EXPECT_EQ(bmd->width(), 100);
        // The feet stand 90 % down: the figure's shadow is drawn there.
        EXPECT_GT(bmd->getPixel32(50, 90) >> 24, 0u) << path;
        ++found;
    }
    EXPECT_EQ(found, 153);
    EXPECT_NE(tw::RawImage::decode(rt::ByteArray::fromString(readAll(creatureFile("000")))),
              nullptr);
}


// The player's default look (appearance 0) has no species record, so its
// picture is "mst/000.K6", on the battle screen's first card among others:
// a person, not the grey question mark it used to be.
TEST(SpeciesPictures, ThePlayersDefaultLookIsAPerson) {
    tw::CMst::classInit();
    ASSERT_EQ(tw::CIcon::genIcon(0), "mst/000.K6");
    auto load = [](const std::string& name) {
        return tw::RawImage::decode(rt::ByteArray::fromString(readAll(creatureFile(name))));
    };
    auto look = load("000");
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->width(), 100);
    // A face where a person's head is, as on the people of the table (the
    // looks of the other faces), and no grey ball in the middle.
    auto face = load("r11");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(look->getPixel32(50, 28) & 0xFFFFFF, face->getPixel32(50, 28) & 0xFFFFFF);
    EXPECT_NE(look->getPixel32(50, 56) & 0xFFFFFF, 0x95A5A6u);
}

namespace {

// The creature pictures by their owner: a picture shown by several species
// is drawn for the first of them by id (the player's look "000" first).
struct Picture {
    std::string icon;
    int ownerId = 0;
    std::string ownerName;
    std::shared_ptr<rt::BitmapData> bmd;
};

std::string iconOf(int id, const tw::CMstObj& row) {
    return row.url && !row.url->empty() ? *row.url : std::to_string(id);
}

std::map<std::string, Picture>& pictures() {
    static std::map<std::string, Picture> all = [] {
        tw::CMst::classInit();
        std::map<std::string, Picture> m;
        m["000"] = {"000", 0, "", nullptr};
        for (const auto& [id, row] : tw::CMst::_npc_mst_list())
            m.emplace(iconOf(id, *row), Picture{iconOf(id, *row), id, row->nickname.value_or(""), nullptr});
        for (auto& [icon, p] : m)
            p.bmd = tw::RawImage::decode(rt::ByteArray::fromString(readAll(creatureFile(icon))));
        return m;
    }();
    return all;
}

struct Hsl {
    double h, s, l;
};

Hsl hslOf(uint32_t rgb) {
    double r = ((rgb >> 16) & 255) / 255.0, g = ((rgb >> 8) & 255) / 255.0, b = (rgb & 255) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn, l = (mx + mn) / 2;
    double s = d == 0 ? 0 : d / (1 - std::fabs(2 * l - 1));
    double h = 0;
    if (d > 0) {
        if (mx == r) h = 60 * std::fmod((g - b) / d + 6, 6);
        else if (mx == g) h = 60 * ((b - r) / d + 2);
        else h = 60 * ((r - g) / d + 4);
    }
    return {h, s, l};
}

// The most common colour of the body: opaque pixels whose four neighbours
// are opaque too (the outer outline left out).
uint32_t mainColour(const rt::BitmapData& bmd) {
    std::map<uint32_t, int> count;
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < bmd.width() && y < bmd.height() && (bmd.getPixel32(x, y) >> 24) == 255;
    };
    for (int y = 0; y < bmd.height(); ++y)
        for (int x = 0; x < bmd.width(); ++x)
            if (opaque(x, y) && opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1))
                ++count[bmd.getPixel32(x, y) & 0xFFFFFF];
    uint32_t best = 0;
    int most = -1;
    for (const auto& [rgb, n] : count)
        if (n > most) best = rgb, most = n;
    return best;
}

// The colour words of names, as a player reads them, and what each allows.
struct ColourRange {
    const char* word;
    bool (*fits)(const Hsl&);
};
bool hueIn(const Hsl& c, double from, double to) {
    return c.s > 0.35 && (from <= to ? c.h >= from && c.h <= to : c.h >= from || c.h <= to);
}
const ColourRange kColourRanges[] = {
    {"红", [](const Hsl& c) { return hueIn(c, 345, 15); }},
    {"赤", [](const Hsl& c) { return hueIn(c, 345, 15); }},
    {"火", [](const Hsl& c) { return hueIn(c, 345, 15); }},
    {"橙", [](const Hsl& c) { return hueIn(c, 18, 40) && c.l > 0.45; }},
    {"金", [](const Hsl& c) { return hueIn(c, 38, 62); }},
    {"黄", [](const Hsl& c) { return hueIn(c, 40, 64); }},
    {"绿", [](const Hsl& c) { return hueIn(c, 90, 160); }},
    {"风", [](const Hsl& c) { return hueIn(c, 90, 160); }},
    {"青", [](const Hsl& c) { return hueIn(c, 170, 200); }},
    {"蓝", [](const Hsl& c) { return hueIn(c, 200, 245); }},
    {"水", [](const Hsl& c) { return hueIn(c, 200, 245); }},
    {"紫", [](const Hsl& c) { return hueIn(c, 260, 300); }},
    {"褐", [](const Hsl& c) { return hueIn(c, 15, 40) && c.l < 0.5; }},
    {"地", [](const Hsl& c) { return hueIn(c, 15, 40) && c.l < 0.5; }},
    {"灰", [](const Hsl& c) { return c.s < 0.15 && c.l > 0.35 && c.l < 0.65; }},
    {"银", [](const Hsl& c) { return c.s < 0.2 && c.l >= 0.65 && c.l < 0.9; }},
    {"白", [](const Hsl& c) { return c.l >= 0.9; }},
    {"黑", [](const Hsl& c) { return c.l < 0.25; }},
    {"机械", [](const Hsl& c) { return c.s < 0.25 && c.l > 0.35 && c.l < 0.75; }},
};

// The first colour word of a name, or null.
const ColourRange* colourWordOf(const std::string& name) {
    const ColourRange* first = nullptr;
    size_t at = std::string::npos;
    for (const ColourRange& r : kColourRanges) {
        size_t p = name.find(r.word);
        if (p < at) at = p, first = &r;
    }
    return first;
}

// The pictures of each family, as the names say them; the people among
// the monsters share one, the stones another (the picture names starting
// with "s" and the stone pets), the eggs a third.
const std::vector<std::pair<std::string, std::vector<std::string>>> kFamilies = {
    {"凯比", {"凯比"}}, {"乌奇", {"乌奇"}}, {"多利", {"多利"}}, {"龟", {"龟"}}, {"鸡", {"鸡"}},
    {"蛙", {"蛙"}}, {"人龙", {"人龙"}}, {"虎", {"虎"}}, {"猛犸", {"猛犸"}}, {"飞龙", {"飞龙"}},
    {"暴龙", {"暴龙"}}, {"雷龙", {"雷龙"}}, {"年兽", {"年兽"}}, {"穿山甲", {"穿山甲"}}, {"乌力", {"乌力"}},
    {"海蛇", {"海蛇", "波兹"}}, {"威威", {"威威", "威克尔"}}, {"精灵", {"精灵"}}, {"猪", {"猪"}}, {"鲨", {"鲨"}},
    {"people", {"海霸王", "守卫", "曜森君", "苦修者"}},
};

std::map<std::string, std::vector<const Picture*>> familyMembers() {
    std::map<std::string, std::vector<const Picture*>> members;
    for (const auto& [icon, p] : pictures()) {
        if (!p.bmd) continue;
        std::string family;
        if (icon.find("egg") != std::string::npos) family = "egg";
        else if (icon[0] == 's' || (p.ownerId >= 201 && p.ownerId <= 221)) family = "stone";
        else if (icon == "000") family = "people";
        for (const auto& [f, words] : kFamilies)
            for (const std::string& w : words)
                if (family.empty() && p.ownerName.find(w) != std::string::npos) family = f;
        if (!family.empty()) members[family].push_back(&p);
    }
    return members;
}

}  // namespace

// 红 蛙 is red, 白虎 white, 机械暴龙 metal: every species whose name carries a
// colour word shows it as its body's main colour, unless the table gives it
// another species' picture.
TEST(SpeciesPictures, AColourWordInTheNameIsTheBodysColour) {
    std::map<std::string, std::string> coloured;  // icon -> owner name, checked
    std::vector<int> shownByAnother;
    for (const auto& [id, row] : tw::CMst::_npc_mst_list()) {
        std::string name = row->nickname.value_or("");
        const ColourRange* word = colourWordOf(name);
        if (!word) continue;
        const Picture& p = pictures().at(iconOf(id, *row));
        if (p.ownerId != id) {
            if (colourWordOf(p.ownerName) != word) shownByAnother.push_back(id);
            continue;
        }
        ASSERT_NE(p.bmd, nullptr) << p.icon;
        uint32_t rgb = mainColour(*p.bmd);
        Hsl c = hslOf(rgb);
        EXPECT_TRUE(word->fits(c)) << name << " (" << p.icon << ") shows " << std::hex << rgb << std::dec << ": hue "
                                   << c.h << ", saturation " << c.s << ", lightness " << c.l;
        coloured[p.icon] = name;
    }
    EXPECT_GE(coloured.size(), 70u);
    // The table itself gives 黑穿山甲 红穿山甲's picture and 图腾红猪 蓝乌力坦's.
    EXPECT_EQ(shownByAnother, (std::vector<int>{144, 20112}));
}

// A turtle, a frog and a chicken are told apart by their outline: the
// opaque areas of any two pictures of different families overlap by less
// than 80 % of their union, and no two pictures are the same.
TEST(SpeciesPictures, FamiliesHaveFiguresOfTheirOwnAndNoTwoPicturesAreAlike) {
    for (const auto& [icon, p] : pictures()) ASSERT_NE(p.bmd, nullptr) << icon;
    const auto members = familyMembers();
    const auto& families = kFamilies;
    EXPECT_EQ(members.size(), families.size() + 2);
    for (const char* f : {"龟", "鸡", "蛙", "虎", "暴龙", "stone"}) EXPECT_GE(members.at(f).size(), 4u) << f;

    // The shadow under the feet is no part of the figure.
    std::map<const Picture*, std::bitset<100 * 100>> masks;
    for (const auto& [f, list] : members)
        for (const Picture* p : list) {
            ASSERT_EQ(p->bmd->width() * p->bmd->height(), 100 * 100) << p->icon;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) masks[p][y * 100 + x] = (p->bmd->getPixel32(x, y) >> 24) > 160;
        }
    for (auto a = members.begin(); a != members.end(); ++a)
        for (auto b = std::next(a); b != members.end(); ++b)
            for (const Picture* pa : a->second)
                for (const Picture* pb : b->second) {
                    size_t both = (masks[pa] & masks[pb]).count(), either = (masks[pa] | masks[pb]).count();
                    EXPECT_LT(both, either * 0.8) << a->first << " " << pa->icon << " against " << b->first << " "
                                                  << pb->icon << ": " << both << " of " << either;
                }

    std::map<std::string, std::string> seen;  // pixels -> icon
    for (const auto& [icon, p] : pictures()) {
        std::string pixels;
        for (int y = 0; y < p.bmd->height(); ++y)
            for (int x = 0; x < p.bmd->width(); ++x) {
                uint32_t v = p.bmd->getPixel32(x, y);
                pixels.append(reinterpret_cast<const char*>(&v), sizeof v);
            }
        auto [it, added] = seen.emplace(pixels, icon);
        EXPECT_TRUE(added) << icon << " is the same picture as " << it->second;
    }
}

namespace {

// The bag shows a pet's picture in a cell of 68 x 68 (its smallest on the
// pet screens); the battle's cards show it at about 60 and are read at
// the bag's size too.
constexpr int kIconSize = 68;

// A picture at icon size over the bag's dark cell: the average of 4 x 4
// samples of the source under each pixel, drawn over mid grey.
std::vector<uint32_t> atIconSize(const rt::BitmapData& bmd) {
    std::vector<uint32_t> out(kIconSize * kIconSize);
    const double k = static_cast<double>(bmd.width()) / kIconSize;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const uint32_t p = bmd.getPixel32(static_cast<int>((x + (i + 0.5) / 4) * k),
                                                      static_cast<int>((y + (j + 0.5) / 4) * k));
                    const double a = (p >> 24) / 255.0;
                    sum[0] += a;
                    for (int c = 0; c < 3; ++c) sum[c + 1] += a * ((p >> (16 - 8 * c)) & 255) + (1 - a) * 128;
                }
            uint32_t v = static_cast<uint32_t>(sum[0] / 16 * 255) << 24;
            for (int c = 0; c < 3; ++c) v |= static_cast<uint32_t>(sum[c + 1] / 16) << (16 - 8 * c);
            out[y * kIconSize + x] = v;
        }
    return out;
}

// The share of the two figures' pixels (either one's, opaque) that differ
// plainly at icon size: by more than 40 in a channel.
double iconDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int either = 0, differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if ((a[i] >> 24) < 128 && (b[i] >> 24) < 128) continue;
        ++either;
        for (int s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int>((a[i] >> s) & 255) - static_cast<int>((b[i] >> s) & 255)) > 40) {
                ++differ;
                break;
            }
    }
    return either == 0 ? 0 : static_cast<double>(differ) / either;
}

}  // namespace

// 憨鸡 and 呆鸡 are both brown hens, 海蛇波兹 and 海蛇噗兹 both blue coils: the
// words that tell kin apart by name (憨, 呆, 波, 噗, a colour …) give each
// its own look, so that at the bag's icon size every picture differs from
// every other of its family in at least a tenth of their figures' pixels.
TEST(SpeciesPictures, KinAreToldApartAtIconSize) {
    const auto members = familyMembers();
    std::map<const Picture*, std::vector<uint32_t>> small;
    for (const auto& [f, list] : members)
        for (const Picture* p : list) small[p] = atIconSize(*p->bmd);
    int pairs = 0;
    for (const auto& [f, list] : members)
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                const double d = iconDifference(small[list[i]], small[list[j]]);
                EXPECT_GE(d, 0.10) << f << ": " << list[i]->ownerName << " (" << list[i]->icon << ") and "
                                   << list[j]->ownerName << " (" << list[j]->icon << ") differ in "
                                   << d * 100 << " % of their pixels";
                ++pairs;
            }
    EXPECT_GT(pairs, 100);
}
