// The records of an opened save that the load sequence cannot do without,
// checked before any module reads them: the equipment rows (a piece whose
// place, part or values cannot be read would load wrong or not at all, and
// a place no module selects leaves the piece nowhere), the manor rows (the
// manor levels), the joined manor (the membership, bought with 30 tickets,
// and its running task), the stone blueprints' colours (one slot each colour
// step), the goblin's records (its level, its requests, the contracts'
// effects and the forge's proficiency) and the pet trainers' levels and
// experience. These hold what the player owns or has earned and nothing
// else holds again (read as none, the next change would write over them), so
// a record that cannot be read leaves the save unopened and unchanged, and
// the player is told which record it was.
//
// Records the load can go without (a task row, the training under way) are
// checked where they load: those are skipped with a line in the crash log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw {

class SaveCheck {
public:
    SaveCheck() = delete;

    // What cannot be read in the open save (the first record found), in the
    // player's words; nullopt when every checked record reads.
    static std::optional<std::string> unreadable();

    // A save whose player is not the one the slot was labelled with (a save
    // copied from another slot, or settings lost and a new name typed) opens
    // as the save it is; the slot takes its player's name and the player is
    // told with this text.
    static std::string slotPlayerText(int32_t slot, const std::string& name);

    // The parts of it, for tests.
    static std::optional<std::string> equipment();
    static std::optional<std::string> manors();
    static std::optional<std::string> joinedManor();
    static std::optional<std::string> blueprints();
    static std::optional<std::string> goblin();
    static std::optional<std::string> riderTrainers();
};

}  // namespace tw
