// The species catalogue: every pet and monster species, one row per
// species id (`mid`). Rows are shared and never change once built.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "rt/core/Reset.h"

namespace tw {

// Rows are handled here by pointer only, so this declaration is enough; code that reads a row's
// fields must include CMstObj.h itself.
class CMstObj;
class IValue;

// Everything is static: one process-wide table, built by classInit and then read through the
// lists, the lookups and the M constants. CMstObj cannot be copied, so these hand out pointers to
// shared rows, and callers must not delete what they get.
class CMst {
public:
    CMst() = delete;
    // Builds the whole table (the class initialiser); idempotent.
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    // Must stay below classReset, since a static member's initialiser sees only names already
    // declared in the class. Being inline, it is one object for the whole program, however many
    // files include this header.
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    // These four figures are separate from PET_COLOR_GAP below: atk, def and dex agree at 3, but
    // hp differs and crit_def exists only there. Changing one set leaves the other as it was.
    static constexpr int32_t PET_COLOR_GROWTH_GAP_ATK = 3;
    static constexpr int32_t PET_COLOR_GROWTH_GAP_DEF = 3;
    static constexpr int32_t PET_COLOR_GROWTH_GAP_DEX = 3;
    static constexpr int32_t PET_COLOR_GROWTH_GAP_HP = 20;
    // Bit flags of a monster's special kind.
    static constexpr int32_t SPECIAL_TYPE_HP = 1;
    // The single flags are separate powers of two, so kinds combine with | and are tested with &:
    // 5 & SPECIAL_TYPE_DEF is 4 (set), 5 & SPECIAL_TYPE_ATK is 0 (not set).
    static constexpr int32_t SPECIAL_TYPE_ATK = 2;
    static constexpr int32_t SPECIAL_TYPE_DEF = 4;
    static constexpr int32_t SPECIAL_TYPE_DEX = 8;
    static constexpr int32_t SPECIAL_TYPE_CRIT = 16;
    // 1 | 2 | 4. A bare & against a combined value is true when even one of its flags is set (1 &
    // 7 is 1); to require them all, compare the masked result with the whole value.
    static constexpr int32_t SPECIAL_TYPE_ATK_DEF_HP = 7;
    static constexpr int32_t SPECIAL_TYPE_DEF_HP = 5;
    // 1 | 2 | 4 | 8, which leaves out SPECIAL_TYPE_CRIT; with it the value would be 31.
    static constexpr int32_t SPECIAL_TYPE_FOUR = 15;

    // Quality steps by attribute key (its hp step is 15, not 20).
    struct Gap {
        const char* key;
        int32_t step;
    };
    // The bound is written out: a sixth entry fails to compile, but removing one without lowering
    // the 5 leaves a last entry with a null key, which must not be compared with a std::string.
    static constexpr Gap PET_COLOR_GAP[5] = {
        {"atk", 3}, {"def", 3}, {"dex", 3}, {"hp", 15}, {"crit_def", 2}};
    // The step of one key; 0 for a key without one.
    static int32_t petColorGap(const std::string& key);

    using List = std::map<int32_t, const CMstObj*>;
    // The 78 pet species.
    static const List& _pet_list();
    // All 153 species, pets included.
    static const List& _npc_mst_list();

    static const CMstObj* getMstCfg(int32_t id);
    static const CMstObj* getPetCfg(int32_t id);
    // "---" without a row, "未知" for a row without a name.
    static std::string getName(int32_t id);
    // CMstObj is itself an IValue whose v() is the species id, so a row can be passed here
    // directly.
    static std::string getName2(const IValue& v);
    // Red for ids above 10000, black otherwise.
    static uint32_t getNameColor(int32_t id);

    // One constant per row (M20122 holds the row of id 10122).
    static const CMstObj* M1;
    // Only the row is const; the pointer can be reassigned, so the same names can serve a rebuilt
    // table. Read it at the point of use: a copy kept elsewhere does not follow a rebuild.
    static const CMstObj* M2;
    static const CMstObj* M3;
    static const CMstObj* M4;
    static const CMstObj* M5;
    static const CMstObj* M6;
    static const CMstObj* M11;
    static const CMstObj* M12;
    static const CMstObj* M13;
    static const CMstObj* M14;
    static const CMstObj* M21;
    static const CMstObj* M22;
    static const CMstObj* M23;
    static const CMstObj* M24;
    static const CMstObj* M25;
    static const CMstObj* M31;
    static const CMstObj* M32;
    static const CMstObj* M33;
    static const CMstObj* M34;
    static const CMstObj* M35;
    static const CMstObj* M41;
    static const CMstObj* M42;
    static const CMstObj* M43;
    static const CMstObj* M44;
    static const CMstObj* M45;
    static const CMstObj* M51;
    static const CMstObj* M52;
    static const CMstObj* M53;
    static const CMstObj* M54;
    static const CMstObj* M55;
    static const CMstObj* M61;
    static const CMstObj* M62;
    static const CMstObj* M63;
    static const CMstObj* M64;
    static const CMstObj* M71;
    static const CMstObj* M72;
    static const CMstObj* M73;
    static const CMstObj* M74;
    static const CMstObj* M81;
    static const CMstObj* M82;
    static const CMstObj* M83;
    static const CMstObj* M84;
    static const CMstObj* M91;
    static const CMstObj* M92;
    static const CMstObj* M93;
    static const CMstObj* M96;
    static const CMstObj* M101;
    static const CMstObj* M102;
    static const CMstObj* M103;
    static const CMstObj* M104;
    static const CMstObj* M105;
    static const CMstObj* M121;
    static const CMstObj* M122;
    static const CMstObj* M123;
    static const CMstObj* M124;
    static const CMstObj* M141;
    static const CMstObj* M142;
    static const CMstObj* M143;
    static const CMstObj* M144;
    static const CMstObj* M145;
    static const CMstObj* M1001;
    static const CMstObj* M1002;
    static const CMstObj* M1011;
    static const CMstObj* M1012;
    static const CMstObj* M1013;
    static const CMstObj* M1014;
    // The declarations are not in numeric order: 215 and 217 precede 201, and 66 follows 135. Code
    // that needs id order should walk one of the lists, which are maps and iterate by ascending
    // id.
    static const CMstObj* M215;
    static const CMstObj* M217;
    static const CMstObj* M201;
    static const CMstObj* M211;
    static const CMstObj* M212;
    static const CMstObj* M213;
    static const CMstObj* M216;
    static const CMstObj* M214;
    static const CMstObj* M219;
    static const CMstObj* M218;
    static const CMstObj* M220;
    static const CMstObj* M221;
    static const CMstObj* M131;
    static const CMstObj* M132;
    static const CMstObj* M133;
    static const CMstObj* M134;
    static const CMstObj* M135;
    static const CMstObj* M66;
    static const CMstObj* M9001;
    static const CMstObj* M9002;
    static const CMstObj* M9003;
    static const CMstObj* M19999;
    static const CMstObj* M19998;
    static const CMstObj* M19997;
    static const CMstObj* M10001;
    static const CMstObj* M10002;
    static const CMstObj* M10003;
    static const CMstObj* M10004;
    static const CMstObj* M10005;
    static const CMstObj* M10006;
    static const CMstObj* M10007;
    static const CMstObj* M10008;
    static const CMstObj* M10011;
    static const CMstObj* M10012;
    static const CMstObj* M10021;
    static const CMstObj* M10022;
    static const CMstObj* M10031;
    static const CMstObj* M10032;
    static const CMstObj* M10041;
    static const CMstObj* M10042;
    static const CMstObj* M10051;
    static const CMstObj* M10052;
    static const CMstObj* M10053;
    static const CMstObj* M10054;
    static const CMstObj* M10055;
    static const CMstObj* M10056;
    static const CMstObj* M10057;
    static const CMstObj* M10110;
    static const CMstObj* M10111;
    static const CMstObj* M10112;
    static const CMstObj* M10113;
    static const CMstObj* M10121;
    // As this name and its id differ, take an id from the row's v(), never from a constant's name.
    static const CMstObj* M20122;
    static const CMstObj* M20001;
    static const CMstObj* M20002;
    static const CMstObj* M20003;
    static const CMstObj* M20004;
    static const CMstObj* M20101;
    static const CMstObj* M20102;
    static const CMstObj* M20103;
    static const CMstObj* M20111;
    static const CMstObj* M20112;
    static const CMstObj* M20114;
    static const CMstObj* M20121;
    static const CMstObj* M20131;
    static const CMstObj* M20132;
    static const CMstObj* M30011;
    static const CMstObj* M30012;
    static const CMstObj* M30013;
    static const CMstObj* M30111;
    static const CMstObj* M30112;
    static const CMstObj* M30113;
    static const CMstObj* M30114;
    static const CMstObj* M100000;
    static const CMstObj* M100001;
    static const CMstObj* M100002;
    static const CMstObj* M100003;
    static const CMstObj* M100004;
    static const CMstObj* M100005;
    static const CMstObj* M100006;
    static const CMstObj* M100007;
    static const CMstObj* M100008;
    static const CMstObj* M100009;
    static const CMstObj* M100010;
    static const CMstObj* M100011;
    static const CMstObj* M100012;
    // The declarations number 153, one for each species in _npc_mst_list, so a new species needs a
    // constant here as well as a row.
    static const CMstObj* M100013;
};

}  // namespace tw
