// The records of an opened save that hold what the player owns or has
// earned, checked before any module reads them: the equipment rows, the
// manor rows, the joined manor and its running task, the stone blueprints'
// colours, the goblin's records (its level, requests, contracts and the
// forge's proficiency) and the pet trainers' levels and experience.
//
// A record that cannot be read is read the way the load reads it, as none
// or as its default (a value that is no code as 0, a list or an object
// that cannot be read as empty, an entry that cannot be read left out, a
// number the game never gives as the nearest it gives), with one line in
// the crash log for it, and the save opens: what was unreadable is lost
// either way, and the rest of the save is played. A slot is refused only
// where playing would hide or lose what the player has:
// - an equipment piece whose id, place or part cannot be read (no list
//   would show it, or it would be written under another piece's id);
// - a value in a coded field that is no code but a plain number the game
//   could have stored there (a level, a manor, a contract): the load reads
//   it as 0 and the next write of the record would put the 0 over it.
// Then the save is closed unchanged and the player is told which record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

class SaveCheck {
public:
    SaveCheck() = delete;
    // Crash-log lines, one for each record read as none or as its default.
    using Notes = std::vector<std::string>;

    // What keeps the open save closed (the first record found), in the
    // player's words; nullopt when it opens. When it opens, the records read
    // as none or as their default are named in the crash log.
    static std::optional<std::string> unreadable();

    // A save whose player is not the one the slot was labelled with (a save
    // copied from another slot, or settings lost and a new name typed) opens
    // as the save it is; the slot takes its player's name and the player is
    // told with this text.
    static std::string slotPlayerText(int32_t slot, const std::string& name);

    // The parts of it, for tests: the refusal, and the notes of the
    // records read as none or as their default.
    static std::optional<std::string> equipment(Notes& notes);
    static std::optional<std::string> manors(Notes& notes);
    static std::optional<std::string> joinedManor(Notes& notes);
    static std::optional<std::string> blueprints(Notes& notes);
    static std::optional<std::string> goblin(Notes& notes);
    static std::optional<std::string> riderTrainers(Notes& notes);
};

}  // namespace tw
