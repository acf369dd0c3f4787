// The player's profession choice: restores the profession at load, changes
// it (refused while the profession's tower task runs), draws the job
// agency's random offers, labels the choice buttons and opens the profession
// skills. It has no state: the profession is the player's `profession`.
#pragma once

#include <cstdint>

namespace tw {

class BaseUserRole;
class Button;

class PlayerProfession {
public:
    PlayerProfession() = delete;

    static constexpr const char* TEXT_TASK_RUNNING = "放弃或完成任务才可以更换职业\n";
    static constexpr const char* TEXT_NO_PROFESSION = "你还没有转职\n每次转生后可以免费更换职业";
    static constexpr const char* TEXT_NONE = "无职业";
    // The task family and kind that hold the profession (its tower task).
    static constexpr int32_t TASK_FAMILY = 107;
    static constexpr int32_t TASK_KIND = 2022;

    // The character's profession from its saved kind and remaining
    // experience (a kind outside 1 to 6: none).
    static void init(BaseUserRole* role, int32_t type, int32_t exp);
    // Changes the player's profession to `type` (0: none); false (with the
    // long toast naming the task) while the profession's task runs.
    static bool start(int32_t type);
    // The long toast of a running profession task; false when none runs.
    static bool refusedByTask();
    // The profession-skill screen, or the hint when there is no profession.
    static void showSkill();
    // The button's tag is the type and its label the profession's name
    // ("无职业" for 0).
    static void flushBtn(Button& btn, int32_t type);
    // One random offer: 6 (a fifth of the time, for a holder of its item),
    // else 0 to 4, or 0 to 5 from 80 rebirths on.
    static int32_t getRandProfessionType();
};

}  // namespace tw
