// The game's species table against the generated creature pictures: every
// species has its picture (the toolkit's tests run without the game, so this
// one has its own binary).
#include <gtest/gtest.h>

#include <string>

#include "AssetFiles.h"
#include "kit/core/utils/RawImage.h"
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

