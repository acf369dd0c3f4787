// The item catalogue: one shared ItemObject per item (206 normal items with a
// catalogue id, 11 special items with a tag instead), their names and
// descriptions, and the reward kinds with the names of reward references.
// Items are handed out by reference and compared by identity.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mod/conf/CCVC.h"
#include "rt/core/Reset.h"

namespace tw {

// Declares the table through which code gets shared item objects and their texts, plus a small
// value type that says which kind of reward a reference means. classInit builds the table by way
// of the two builder functions, and classReset, given to a reset hook, takes it back to unbuilt.
// After the build, callers use the named pointers or the lists, or go from an id to an object with
// getItemById and from an object to its text with getName. For a reward reference, a kind constant
// converts implicitly to RewardKind, which the two by-type lookups take together with an argument.
// The item pointers need classInit first, while the kind constants are fixed at compile time.
class IValue;
class ItemObject;

// The kind of a reward reference: one of the kind objects of CItem (shared
// constant holders of CCVC, compared by identity) or a plain integer code.
// A plain 2 is not TYPE_ITEM_NORMAL although that holder holds 2.
class RewardKind {
public:
    // Not explicit, so a constant such as TYPE_GOLD can be passed wherever a RewardKind is
    // expected. The pointer is stored without being owned or read, and _code stays 0. A null
    // pointer leaves the same state as the plain code 0, so it counts as a code and not as a kind
    // object.
    constexpr RewardKind(const IValue* object) : _object(object) {}
    // Also implicit, so TYPE_PET becomes a kind with _code 11 and a null _object. A literal 0
    // selects this constructor, because int matches exactly while the pointer form would need a
    // conversion.
    constexpr RewardKind(int32_t code) : _code(code) {}

    // Ask this before using code(): a result of 0 there may mean a kind object or a genuine plain
    // 0.
    constexpr bool isObject() const { return _object != nullptr; }
    // Null for a plain code, so check isObject() before reading through the result.
    constexpr const IValue* object() const { return _object; }
    // The integer code; 0 for a kind object.
    constexpr int32_t code() const { return _code; }

    // The right operand may be a bare constant: kind == CItem::TYPE_PET converts 11 to a
    // RewardKind first.
    constexpr bool operator==(const RewardKind& o) const {
        // One kind object on either side is enough to decide by address. A mixed pair compares
        // null with a real address and is unequal, as with plain 101 against TYPE_GOLD. Without
        // this line TYPE_GOLD and TYPE_EXP would be equal, since both carry _code 0.
        if (isObject() || o.isObject()) return _object == o._object;
        return _code == o._code;
    }

private:
    // At most one of the two fields is set by a constructor; the other keeps its default here.
    // Equality and isObject() both depend on _object being null for plain codes.
    const IValue* _object = nullptr;
    int32_t _code = 0;
};

class CItem {
public:
    // All members are static, so an instance would hold nothing; trying to construct one fails to
    // compile.
    CItem() = delete;
    // Builds the catalogue (start-up order, after CCV and CCVC); a later touch
    // builds nothing again.
    static void classInit();
    // Back to unbuilt: the program-wide reset of this table.
    static void classReset();
    // Ties classReset to the Tables phase of the reset. Being inline, this is one object for the
    // whole program however many sources include the header. It must stay below the declaration of
    // classReset, because the initializer of a static member can only name members already
    // declared.
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    // True between a classInit and the next classReset. After a reset, classInit builds again;
    // nothing here promises the same addresses then, so fetch item pointers anew instead of
    // keeping old ones.
    static bool built();

    // ---- reward kinds -------------------------------------------------------
    static constexpr const IValue* TYPE_ITEM_SERVER = &CCVC::V1;
    // A constant address, so comparing against it works even before classInit has run; the
    // comparison never reads the holder's value.
    static constexpr const IValue* TYPE_ITEM_NORMAL = &CCVC::V2;
    static constexpr const IValue* TYPE_GOLD = &CCVC::V101;
    static constexpr const IValue* TYPE_EXP = &CCVC::V102;
    // This kind and the next are objects, although the TYPE2 constants numbered around them are
    // plain integers. A reference carrying a plain 9995 or 9994 therefore does not equal them, and
    // a switch over code() sees both as 0.
    static constexpr const IValue* TYPE2_QUICK_FIGHT = &CCVC::V9995;
    static constexpr const IValue* TYPE2_QUICK_FIGHT_LOCAL = &CCVC::V9994;
    // A plain code, unlike TYPE_GOLD and TYPE_EXP just above, so compare it as an integer kind.
    static constexpr int32_t TYPE_PETEXP = 103;
    // The TYPE_PET codes run without a gap from 11 to 20. A range test on code() leaves out kind
    // objects, which yield 0, and also TYPE_PETEXP, which is 103.
    static constexpr int32_t TYPE_PET = 11;
    static constexpr int32_t TYPE_SUPER_PET = 12;
    static constexpr int32_t TYPE_PET_RAND = 13;
    static constexpr int32_t TYPE_PET_RAND_HIGH = 14;
    static constexpr int32_t TYPE_PET_RIDER = 15;
    static constexpr int32_t TYPE_PET_RIDER2 = 16;
    static constexpr int32_t TYPE_PET_RIDER3 = 17;
    static constexpr int32_t TYPE_PET_SINGLE_TYPE = 18;
    static constexpr int32_t TYPE_PET_LV = 19;
    static constexpr int32_t TYPE_PET_SINGLE = 20;
    // The equipment codes follow directly on the pet codes, 21 to 24, so the pet range cannot grow
    // past 20 without a clash.
    static constexpr int32_t TYPE_EQUIP = 21;
    static constexpr int32_t TYPE_EQUIP_HAND = 22;
    static constexpr int32_t TYPE_EQUIP_SAME5 = 23;
    static constexpr int32_t TYPE_EQUIP_SAME3 = 24;
    static constexpr int32_t TYPE_TAG_EQUIP = 1011;
    static constexpr int32_t TYPE_TAG_TOTEM = 1012;
    static constexpr int32_t TYPE_TAG_PLAYER_LVLMAX = 1013;
    static constexpr int32_t TYPE_TAG_SHELL = 1014;
    static constexpr int32_t TYPE_TAG_SYS = 1015;
    static constexpr int32_t TYPE_TAG_AGE_PIECE = 1016;
    // TYPE_ and TYPE2_ constants share one number space, since RewardKind stores no trace of the
    // prefix. A new code must differ from those of both groups, or the two kinds would compare
    // equal.
    static constexpr int32_t TYPE2_VIP_SERVER = 99;
    static constexpr int32_t TYPE2_DIAMOND_SERVER = 100;
    // An ordinary integer code, not a null pointer: isObject() is false and code() is 9900.
    static constexpr int32_t TYPE2_NULL_OBJ = 9900;
    static constexpr int32_t TYPE2_ACTIVE_PLAYER_FACE = 9901;
    static constexpr int32_t TYPE2_GAMBLE_B = 9902;
    static constexpr int32_t TYPE2_TEST_CLEAR_DEBUG = 9910;
    static constexpr int32_t TYPE2_PLAYER_CHANGE_NAME = 9990;
    static constexpr int32_t TYPE2_CLEAR_DB_DEMAND = 9991;
    static constexpr int32_t TYPE2_SPECIAL_ATTR = 9992;
    static constexpr int32_t TYPE2_GAMBLE_A = 9993;
    static constexpr int32_t TYPE2_PET_LVL_MAX = 9996;
    static constexpr int32_t TYPE2_CLEAR_REBIRTH_DEMAND = 9997;
    static constexpr int32_t TYPE2_CLEAR_FIGHT_TIME = 9998;

    // ---- normal items (in the order they are built) --------------------------
    static const ItemObject* ITEM_PROFESSION_UPGRADE;
    // Only the item is const, not the pointer, so the build can assign it. A copy taken before
    // classInit, for example in another static initializer, does not follow that assignment. Each
    // pointer declared here also needs a definition in one source file.
    static const ItemObject* ITEM_ADS_ENERGY;
    static const ItemObject* ITEM_BAG_NUM;
    static const ItemObject* ITEM_PLAYER_FACE;
    static const ItemObject* ITEM_PET_SKILL_FORGET;
    static const ItemObject* ITEM_PET_FORGE_1;
    static const ItemObject* ITEM_PET_FORGE_2;
    static const ItemObject* ITEM_PET_LOYAL;
    static const ItemObject* ITEM_GAMBLE;
    static const ItemObject* ITEM_GAMBLE2;
    static const ItemObject* ITEM_PET_TRAIN1;
    static const ItemObject* ITEM_PET_TRAIN2;
    static const ItemObject* ITEM_PET_TRAIN3;
    static const ItemObject* ITEM_EGG_UNPACK2;
    static const ItemObject* ITEM_EGG_UNPACK3;
    static const ItemObject* ITEM_STONE_IDENTY_1;
    static const ItemObject* ITEM_EQP_FORGE1;
    static const ItemObject* ITEM_EQP_FORGE2;
    static const ItemObject* ITEM_EQP_FORGE3;
    // Built after its siblings 2 and 3: in ITEMS() those stand at index 13 and 14 and this one at
    // 19. The number in a name therefore gives no position, and inserting an item shifts the index
    // of all later ones.
    static const ItemObject* ITEM_EGG_UNPACK1;
    // This series starts at 2 and ends at 12, so code that derives a position from the number must
    // subtract 2, not 1.
    static const ItemObject* ITEM_SKILL_EQP_2;
    static const ItemObject* ITEM_SKILL_EQP_3;
    static const ItemObject* ITEM_SKILL_EQP_4;
    static const ItemObject* ITEM_SKILL_EQP_5;
    static const ItemObject* ITEM_SKILL_EQP_6;
    static const ItemObject* ITEM_SKILL_EQP_7;
    static const ItemObject* ITEM_SKILL_EQP_8;
    static const ItemObject* ITEM_SKILL_EQP_9;
    static const ItemObject* ITEM_SKILL_EQP_10;
    static const ItemObject* ITEM_SKILL_EQP_11;
    static const ItemObject* ITEM_SKILL_EQP_12;
    static const ItemObject* ITEM_EXP_BEAN1A;
    static const ItemObject* ITEM_EXP_BEAN1B;
    static const ItemObject* ITEM_EXP_BEAN1C;
    static const ItemObject* ITEM_EXP_BEAN1D;
    static const ItemObject* ITEM_EXP_BEAN1E;
    static const ItemObject* ITEM_PVP_ANNOY;
    static const ItemObject* ITEM_EXP_BEAN2;
    static const ItemObject* ITEM_PET_LVL_MAX;
    static const ItemObject* ITEM_WOODTOWN_EXP;
    // This item and the next have mirrored names but are two separate objects; mixing them up
    // compiles without complaint.
    static const ItemObject* ITEM_WASH_DEX_DEF;
    static const ItemObject* ITEM_WASH_DEF_DEX;
    static const ItemObject* TICKET_1;
    static const ItemObject* TICKET_2;
    static const ItemObject* ITEM_PET_SKILL1;
    static const ItemObject* ITEM_PET_SKILL2;
    static const ItemObject* ITEM_PET_SKILL3;
    static const ItemObject* ITEM_PET_SKILL4;
    static const ItemObject* ITEM_PET_SKILL5;
    static const ItemObject* ITEM_PET_SKILL6;
    static const ItemObject* ITEM_PET_SKILL7;
    static const ItemObject* ITEM_PET_SKILL8;
    static const ItemObject* ITEM_PET_SKILL9;
    static const ItemObject* ITEM_PET_SKILL10;
    static const ItemObject* ITEM_PET_SKILL11;
    static const ItemObject* ITEM_JOB1;
    static const ItemObject* ITEM_JOB2;
    static const ItemObject* ITEM_JOB3;
    static const ItemObject* ITEM_JOB4;
    static const ItemObject* ITEM_JOB5;
    static const ItemObject* ITEM_JOB6;
    static const ItemObject* ITEM_JOB_ADV1;
    static const ItemObject* ITEM_JOB_ADV1B;
    static const ItemObject* ITEM_JOB_ADV2;
    static const ItemObject* ITEM_JOB_ADV2B;
    static const ItemObject* ITEM_JOB_ADV3;
    static const ItemObject* ITEM_JOB_ADV3B;
    static const ItemObject* ITEM_JOB_ADV4;
    static const ItemObject* ITEM_JOB_ADV4B;
    static const ItemObject* ITEM_SOUL1;
    static const ItemObject* ITEM_SOUL2;
    static const ItemObject* ITEM_SOUL3;
    static const ItemObject* ITEM_SOUL4;
    static const ItemObject* ITEM_SOUL_DOWN;
    static const ItemObject* ITEM_SOUL_UP;
    // Not part of STONES_LIST(), which begins with ITEM_STONE1.
    static const ItemObject* ITEM_STONE;
    // Index 0 of STONES_LIST(), so ITEM_STONE with number n is at n - 1 and ITEM_STONE9 at index
    // 8. In ITEMS() the same object is at index 76.
    static const ItemObject* ITEM_STONE1;
    static const ItemObject* ITEM_STONE2;
    static const ItemObject* ITEM_STONE3;
    static const ItemObject* ITEM_STONE4;
    static const ItemObject* ITEM_STONE5;
    static const ItemObject* ITEM_STONE6;
    static const ItemObject* ITEM_STONE7;
    static const ItemObject* ITEM_STONE8;
    static const ItemObject* ITEM_STONE9;
    static const ItemObject* ITEM_MAT_SOUL_GROUND1;
    static const ItemObject* ITEM_MAT_SOUL_GROUND2;
    static const ItemObject* ITEM_MAT_SOUL_GROUND3;
    static const ItemObject* ITEM_MAT_SOUL_WATER1;
    static const ItemObject* ITEM_MAT_SOUL_WATER2;
    static const ItemObject* ITEM_MAT_SOUL_WATER3;
    static const ItemObject* ITEM_MAT_SOUL_FIRE1;
    static const ItemObject* ITEM_MAT_SOUL_FIRE2;
    static const ItemObject* ITEM_MAT_SOUL_FIRE3;
    static const ItemObject* ITEM_MAT_SOUL_WIND1;
    static const ItemObject* ITEM_MAT_SOUL_WIND2;
    static const ItemObject* ITEM_MAT_SOUL_WIND3;
    static const ItemObject* ITEM_TALENT1;
    static const ItemObject* ITEM_TALENT2;
    static const ItemObject* ITEM_TALENT3;
    static const ItemObject* ITEM_TALENT4;
    static const ItemObject* ITEM_TALENT5;
    static const ItemObject* ITEM_TALENT6;
    static const ItemObject* ITEM_TALENT7;
    static const ItemObject* ITEM_TALENT8;
    static const ItemObject* ITEM_TALENT9;
    static const ItemObject* ITEM_SHELL1;
    static const ItemObject* ITEM_SHELL2;
    static const ItemObject* ITEM_SHELL3;
    // The numbered wood items have no list of their own, unlike stones and furs, so a loop over
    // them has to name each pointer.
    static const ItemObject* ITEM_WOOD1;
    static const ItemObject* ITEM_WOOD2;
    static const ItemObject* ITEM_WOOD3;
    static const ItemObject* ITEM_WOOD4;
    static const ItemObject* ITEM_WOOD5;
    static const ItemObject* ITEM_WOOD6;
    static const ItemObject* ITEM_WOOD7;
    static const ItemObject* ITEM_FUR1;
    static const ItemObject* ITEM_FUR2;
    static const ItemObject* ITEM_FUR3;
    static const ItemObject* ITEM_FUR4;
    static const ItemObject* ITEM_FUR5;
    static const ItemObject* ITEM_WBALL1;
    static const ItemObject* ITEM_WBALL2;
    static const ItemObject* ITEM_WBALL3;
    static const ItemObject* ITEM_WBALL4;
    static const ItemObject* ITEM_WBALL5;
    static const ItemObject* ITEM_PETTALENT_ATK1;
    static const ItemObject* ITEM_PETTALENT_ATK2;
    static const ItemObject* ITEM_PETTALENT_DEF1;
    static const ItemObject* ITEM_PETTALENT_DEF2;
    static const ItemObject* ITEM_PETTALENT_DEX1;
    static const ItemObject* ITEM_PETTALENT_DEX2;
    static const ItemObject* RTALENT_PPT;
    static const ItemObject* RTALENT_FIT;
    static const ItemObject* RTALENT_MGC;
    static const ItemObject* RTALENT_DEX;
    static const ItemObject* RTALENT_SEAL;
    static const ItemObject* PET_AGE4_1;
    static const ItemObject* PET_AGE4_2;
    static const ItemObject* PET_AGE4_3;
    static const ItemObject* PET_AGE4_4;
    static const ItemObject* EGG_UP1;
    static const ItemObject* TOWN_C1;
    static const ItemObject* TOWN_C2;
    static const ItemObject* TOWN_C3;
    static const ItemObject* TOWN_PETTALENT0;
    static const ItemObject* TOWN_GOLD1;
    static const ItemObject* TOWN_GOLD2;
    static const ItemObject* TOWN_GOLD3;
    static const ItemObject* TOWN_GOLD4;
    static const ItemObject* L5_M1;
    static const ItemObject* L5_M2;
    static const ItemObject* L5_M3;
    static const ItemObject* L5_M4;
    static const ItemObject* L5_M5;
    static const ItemObject* L5_STONE1;
    static const ItemObject* L5_STONE2;
    static const ItemObject* L5_STONE3;
    static const ItemObject* L5_STONE4;
    static const ItemObject* L5_STONE5;
    // The suffix jumps from 5 to 11 here, and later from 13 to 21 and from 22 to 31, so it cannot
    // serve as a running index.
    static const ItemObject* L5_STONE11;
    static const ItemObject* L5_STONE12;
    static const ItemObject* L5_STONE13;
    static const ItemObject* L5_STONE21;
    static const ItemObject* L5_STONE22;
    static const ItemObject* L5_STONE31;
    static const ItemObject* L5_STONE32;
    static const ItemObject* L5_MS1;
    static const ItemObject* L5_MS2;
    static const ItemObject* L5_WSTONE_1;
    static const ItemObject* L5_WSTONE_2;
    static const ItemObject* Poi_Town_1;
    static const ItemObject* ITEM_PoiSKILL_1;
    static const ItemObject* ITEM_PoiSKILL_2;
    static const ItemObject* ITEM_PoiSKILL_3;
    static const ItemObject* Poi_Npc_1;
    static const ItemObject* Poi_Npc_2;
    static const ItemObject* Poi_Npc_3;
    static const ItemObject* Poi_Town_2;
    static const ItemObject* Poi_Age_p1;
    static const ItemObject* Poi_fnpc0;
    static const ItemObject* Poi_fnpc1;
    static const ItemObject* Poi_fnpc2;
    static const ItemObject* Poi_fnpc3;
    static const ItemObject* Poi_fnpc4;
    static const ItemObject* Poi_fnpc5;
    static const ItemObject* Poi_fnpc6;
    static const ItemObject* Poi_fnpc7;
    static const ItemObject* Poi_fnpc8;
    static const ItemObject* TOWN_F3;
    static const ItemObject* TOWN_F1;
    static const ItemObject* TOWN_F2;
    static const ItemObject* TOWN_FPETLVMAX;
    // A normal item, as are PIC2 and PIC4; there is no PIC3. Do not confuse them with the special
    // items TOWN_PETTOTEM11, 12 and 14, which are different objects.
    static const ItemObject* TOWN_PETTOTEM1_PIC1;
    static const ItemObject* TOWN_PETTOTEM1_PIC2;
    static const ItemObject* TOWN_PETTOTEM1_PIC4;
    static const ItemObject* SRS_STONE0;
    static const ItemObject* SRS_STONE1;
    static const ItemObject* SRS_STONE2;
    static const ItemObject* SRS_STONE3;
    static const ItemObject* SRS_STONE4;
    static const ItemObject* LAND1_GOLD;
    static const ItemObject* LAND5_X1;
    static const ItemObject* LAND5_X2;
    static const ItemObject* LAND5_X3;
    // Last of the normal items, at index 205 of ITEMS(). An item added to the build changes the
    // count of 206 given for that list.
    static const ItemObject* LAND5_X4;

    // ---- special items -------------------------------------------------------
    static const ItemObject* TOWN_PETTOTEM11;
    // Special items are absent from ITEMS(), so a loop meant to cover the whole catalogue must
    // also walk _SItems().
    static const ItemObject* TOWN_PETTOTEM12;
    static const ItemObject* TOWN_PETTOTEM14;
    static const ItemObject* ITAG_EQUIP;
    // These five count from 0 to 4, whereas the stones and furs count from 1.
    static const ItemObject* ITAG_EQUIP_TOT_0;
    static const ItemObject* ITAG_EQUIP_TOT_1;
    static const ItemObject* ITAG_EQUIP_TOT_2;
    static const ItemObject* ITAG_EQUIP_TOT_3;
    static const ItemObject* ITAG_EQUIP_TOT_4;
    static const ItemObject* ITAG_SHELL;
    static const ItemObject* ITAG_AGE_PIECE;

    // Quality descriptions of the forge materials, by quality index.
    static constexpr std::array<const char*, 10> _FORGE_MATERIAL_QUALITY = {
        "材质粗糙", "材质一般,看起来不太碍眼", "材质优良,可以用来做点什么", "罕见的精品", "传奇般的品质",
        "未知", "未知", "未知", "未知", "未知"};

    // ITEM_STONE1 .. ITEM_STONE9 and ITEM_FUR1 .. ITEM_FUR5, in order.
    static const std::vector<const ItemObject*>& STONES_LIST();
    // Five entries: ITEM_FUR1 is at index 0 and ITEM_FUR5 at index 4. Like the other lists it is
    // returned by const reference, so callers can read it but not reorder it.
    static const std::vector<const ItemObject*>& FURS_LIST();
    // The normal items (the keys of the catalogue), in build order: 206.
    static const std::vector<const ItemObject*>& ITEMS();
    // The special items, in build order: 11.
    static const std::vector<const ItemObject*>& _SItems();

    // The item's display name; "?????" for an object the catalogue does not hold.
    static std::string getName(const ItemObject* item);
    // The catalogue's own instance for an id, null when there is none.
    static const ItemObject* getItemById(int32_t id);

    // Display name and description of a reward reference (kind, argument); the
    // count is never part of the text.
    static std::string getNameByType(RewardKind kind, const IValue* arg);
    // Both kind forms are accepted through RewardKind's implicit constructors. Pass the named
    // constant and not its number: TYPE_ITEM_NORMAL asks for the kind object, while a literal 2
    // asks for integer code 2, which is a different kind.
    static std::string getDesByType(RewardKind kind, const IValue* arg);

    // The builders of the catalogue (used only while it is built).
    static const ItemObject* _initItem(int32_t id, const char* name, const char* description, int32_t price);
    // Takes a tag where _initItem takes a catalogue id, and has no price parameter. Both numbers
    // are int32_t, so the compiler will not notice a tag passed as an id.
    static const ItemObject* _initSpecialItem(int32_t tag, const char* name, const char* description);
};

}  // namespace tw
