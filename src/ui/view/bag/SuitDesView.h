// Screen 30: the forge series with their grade requirement, materials and
// the suits a forge may give (a suit's name shows its effects); a row's
// "合成" hands the player's fitting pieces to the equipment picker, whose
// choice opens the forge preview. Opened as a temporary screen from the
// home screen's help menu.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/ui/SuitUI.h"

namespace tw {

class Equip;

class SuitDesView : public SuitUI {
public:
    // The series codes of the rows, in order.
    static constexpr std::array<int32_t, 13> LIST = {10501, 10502, 10503, 10101, 10102, 10301, 10302,
                                                     10401, 10402, 10601, 10602, 10701, 10702};

    std::string className() const override { return "SuitDesView"; }
    void initialize() override;

    void listRender(const rt::Value& cell, int index);
    void onClick(rt::Event& e);
    void onForgeClick(rt::Event& e);

    // The group whose forge paths list the series code; none when no path
    // lists it.
    static std::optional<int32_t> groupKey(int32_t code);
    // The unlocked bag pieces that may be forged into the series, in bag order.
    static std::vector<std::shared_ptr<Equip>> fittingPieces(int32_t code);
    // What the dojo tower's start does: the tower, then the battle screen.
    static void startTower();
};

}  // namespace tw
