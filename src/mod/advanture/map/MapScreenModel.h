// The rules of the map screen that are not drawing: which zone map a zone
// shows, what its zone buttons lead to, what a tapped name is, when the
// party marker stands on the map, the statistics line and the quick-entry
// menu. The screen owns no game state; everything here reads the adventure,
// the map logic and the save, or is given its inputs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Value.h"

namespace tw {

class AdvCount;
class MapNpcCenter;

class MapScreenModel {
public:
    MapScreenModel() = delete;

    // The zone maps, by zone.
    static constexpr int32_t ZONE_COUNT = 7;
    static constexpr const char* ZONE_LAYOUTS[ZONE_COUNT] = {"mA1UI", "mA2UI", "mA3UI", "mA4UI",
                                                             "mA5UI", "mX1UI", "mX2UI"};
    // Where the zone map's top-left corner stands on the screen.
    static constexpr double BOX_X = 5;
    static constexpr double BOX_Y = 320;
    // The width of the screen's window onto the zone map.
    static constexpr int32_t VIEW_WIDTH = 600;
    // The zone maps' background pictures are the images named so.
    static constexpr const char* ZONE_PICTURE_PREFIX = "png.nmp.map";
    // The invisible surface reaches this far below the zone map.
    static constexpr double BOX_EXTRA_HEIGHT = 33;

    static constexpr const char* TEXT_FIGHT = "经验: {0} /小时\n胜率：{1}%";
    static constexpr const char* TEXT_MAP_ERR = "map err";
    static constexpr const char* TEXT_QUICK_FEE = "快捷入口每次使用收费2W石币";
    static constexpr int32_t QUICK_FEE = 20000;
    static constexpr int32_t EGG_QUICK_AGE = 20;

    // The zone map shown for a zone: any value outside 0 to 6 shows zone 0's.
    static int32_t layoutZone(int32_t zone);
    static const char* zoneLayout(int32_t zone) { return ZONE_LAYOUTS[layoutZone(zone)]; }

    // The tag the screen gives a zone button of zone c: "b0" c, "b1" c + 2.
    // The zone a tap on it asks for is its tag minus 1.
    static double zoneButtonTag(int32_t zone, bool next) { return next ? zone + 2.0 : zone; }
    // The zone a tapped Button's tag asks for; none for a tag that is unset,
    // 0 or negative.
    static std::optional<int32_t> zoneOfTag(const rt::Value& tag);
    // The map id of a tapped name "m" + id (0 when the rest is no number;
    // no map has it). None for names that do not begin with "m".
    static std::optional<int32_t> spotMapId(const std::string& name);
    // The spot's name for a map id.
    static std::string spotName(int32_t mapId) { return "m" + std::to_string(mapId); }

    // The marker stands on the map only while the map mode runs and the
    // zone shown is the zone of the last map explored.
    static bool markerShown(int32_t advType, int32_t zone, int32_t lastFightZone);
    // The scroll range's end for a zone map of that width (negative for a
    // map narrower than the window: the scroll bar holds at 0).
    static int32_t scrollMax(double boxWidth);

    // The statistics text: experience per hour (with the speed-up's factor)
    // and the win rate; "" without counters.
    static std::string fightSpeedText(const AdvCount* count, int32_t scale);
    // The running adventure's.
    static std::string fightSpeedText();

    // One entry of the quick-entry menu: its label and the NPC id it opens.
    struct QuickEntry {
        std::string lb;
        std::string dy;
        bool operator==(const QuickEntry&) const = default;
    };
    // The entries for a boss step, a rebirth count and the egg tower's
    // floor (none for step 0).
    static std::vector<QuickEntry> quickEntries(int32_t bossStep, int32_t age, int32_t eggLevel);

    // What a tap on the map screen did, tested in this order: an NPC (or the
    // marker), a zone button (a Button with a positive tag) asking the map
    // logic for its zone (the zone boss or the ferry fee is the map logic's;
    // `zoneChanged` runs when the zone really changes), a map spot opening
    // the map choice, a spot of a map the table lacks ("map err").
    enum class Tap { Npc, Zone, MapChoice, MapErr, Ignored };
    static Tap tap(MapNpcCenter& npcs, const std::string& name, bool isButton, const rt::Value& tag,
                   std::function<void()> zoneChanged);
    // A quick entry: the fee first, then the NPC (nothing on a shortage,
    // which the purse reports).
    static void quickEnter(MapNpcCenter& npcs, const std::string& dy);

    // The zone-boss steps passed, as the save was loaded (0 without one).
    static int32_t bossStep();
    // The egg tower's current floor.
    static int32_t eggTowerLevel();
};

}  // namespace tw
