// Player faces: each face's appearance and unlock steps (a task each, with
// the effects that hold while the face is worn at that step), the permanent
// effects of some faces, the face states and the first faces of the list.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mod/conf/CProTalent.h"
#include "rt/core/Reset.h"

namespace tw {

class CPlayerFace {
public:
    CPlayerFace() = delete;
    // Builds the table (start-up order).
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    static constexpr int32_t MAX_FACE_TASK = 1;
    static constexpr int32_t STATE_NONE = 0;
    static constexpr int32_t STATE_LOCK = 1;
    static constexpr int32_t STATE_TASK = 2;
    static constexpr int32_t STATE_UNLOCK = 3;
    static constexpr int32_t STATE_EQUIPED = 4;

    struct Step {
        int32_t lock;                               // unlock task (type 106)
        std::optional<std::vector<AttrEft>> eft;    // absent on a placeholder step
    };
    struct Face {
        std::string name;
        int32_t st;
        int32_t mid;
        std::optional<std::vector<Step>> efts;
    };
    // The faces in table order (15).
    static const std::vector<std::pair<int32_t, Face>>& data();
    // The face of an id; null for an id not in the table.
    static const Face* getFace(int32_t id);
    // The permanent effect lists of a face, by step (null element: none);
    // null for a face without any.
    static const std::vector<std::optional<std::vector<AttrEft>>>* solid_data(int32_t id);
    // The first faces of the face list; the face house appends the others.
    static std::vector<int32_t>& showlist();
};

}  // namespace tw
