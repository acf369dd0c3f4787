// The game's species table against the generated creature pictures: every
// species has its picture (the toolkit's tests run without the game, so this
// one has its own binary).
#include <gtest/gtest.h>

#include <string>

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
