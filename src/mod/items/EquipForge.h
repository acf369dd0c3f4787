// Suit forging: turns a piece into a suit piece, or moves a suit piece up its
// suit line. A forge spends one or two materials, draws a suit for the
// piece, may raise its quality and boost its extra attributes, and on the
// first grade of a suit gives it the suit's base attributes. One object for
// the run, holding no state.
//
// What the forge asks of the screens are its own hooks, installed by the
// shell: the button menu of the forge choices and the forge preview
// pop-up. Without them the menu and the preview show nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "rt/core/Value.h"

namespace tw {

class Equip;
class ItemObject;

class EquipForge {
public:
    static EquipForge& getInst();

    static constexpr const char* TEXT_NO_SUIT = "Err. no suit";
    static constexpr const char* TEXT_GRADE_LOW = "装备阶数不足";
    static constexpr const char* TEXT_FAILED = "合成失败";
    static constexpr const char* TEXT_NOTHING = "装备阶数太低，没什么可以合成的";
    static constexpr const char* TEXT_REFORGE = "重铸";
    static constexpr const char* TEXT_DONE = "成功合成装备:{0}\n附加属性第{1}~{2}条属性提高20%";

    // ---- what the forge asks of the screens (installed by the shell) -------
    // Shows the shared button menu; a press calls the entry's cb with data
    // and the entry's "dy".
    static inline std::function<void(const rt::Value& entries, const rt::Value& data)> openButtons;
    // Opens the forge preview pop-up with its parameter.
    static inline std::function<void(const rt::Value& param)> openForgeView;

    // The menu of the groups the piece may be forged into (and "重铸" for a
    // suit piece), or the toast when there is none.
    void tryShowForge(const std::shared_ptr<Equip>& piece);
    // The preview of forging the piece into the group `code`: the pop-up's
    // ten entries (piece, title, the two main attribute ids or null, the two
    // material ids or null, type, grade, {v: boost percent} or null, code).
    void popForgeView(const std::shared_ptr<Equip>& piece, int32_t code);
    rt::Value forgeViewParam(const std::shared_ptr<Equip>& piece, int32_t code) const;
    // One forging into series g at grade u.
    void forgeSuit(const std::shared_ptr<Equip>& piece, int32_t g, int32_t u);
    // Material k (1 or 2) of the group of series g at grade u; null for none.
    const ItemObject* getForgeMaterial(int32_t g, int32_t u, int32_t k) const;
    // Draws the piece's suit from the group; false when the draw gave none.
    bool createSuitSubtype(Equip& piece, int32_t g, int32_t u);
    // The suit's two base attributes for the piece's part, anew.
    void recalculateBaseAttr(Equip& piece, int32_t g);
    // The quality draw of a forge (0 to 6).
    int32_t getForgeColor(int32_t g, int32_t u) const;

    // The menu's callback: the piece and the chosen group.
    void onForgeMenu(const rt::Value& piece, int32_t code);
};

}  // namespace tw
