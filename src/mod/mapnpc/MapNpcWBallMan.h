// The wood-bead crafter "woodball": three grades of wooden beads from wood and
// the grade below, one shell coin per bead, and an automatic chain
// ("自动合木珠3", 50,000 stone coins more) that first makes the lower grades
// it lacks. The menu stays open, so repeated presses craft repeatedly.
#pragma once

#include <cstdint>
#include <optional>

#include "iterface/IMapNpc.h"
#include "rt/core/Value.h"

namespace tw {

class ItemObject;

class MapNpcWBallMan : public IMapNpc {
public:
    static constexpr int32_t DIALOGUE_OFFER = 16;
    static constexpr int32_t AUTO_FEE = 50000;
    static constexpr int32_t SHELL_FEE = 1;
    static constexpr int32_t RECIPE_BALL1 = 2;
    static constexpr int32_t RECIPE_BALL2 = 3;
    static constexpr int32_t RECIPE_BALL3 = 4;
    static constexpr int32_t RECIPE_AUTO = 5;
    static constexpr const char* TEXT_AUTO_FEE = "额外消耗5W石币";

    // One recipe: e x n and d x c make one product.
    struct Recipe {
        const ItemObject* e;
        int32_t n;
        const ItemObject* d;
        int32_t c;
        const ItemObject* product;
    };
    // The recipe of code 2 to 4; none for other codes.
    static std::optional<Recipe> recipe(int32_t dy);

    MapNpcWBallMan();

    // The offer's dialogue, then the menu; obj is not read.
    void start(const rt::Value& obj) override;
    void forgeShell();
    // One bead of recipe dy (5: recipe 4 in the automatic chain); true when
    // this call made a bead.
    bool _forge(const rt::Value& obj, int32_t dy, bool autoMode = false);

    const rt::Value& extConfig() const { return _ext_config; }

private:
    rt::Value _ext_config;
};

}  // namespace tw
