// Devouring: a main pet eats an idle pet of its own species. The main pet's
// growth rises towards the eaten pet's (never above its own cap), it takes
// the higher colour and the eaten pet's experience, and it may gain a level-cap
// raise; failed raises fill a blessing saved with the pet that in the end
// forces one. One object without state of its own (getInst); the devour
// screen lists the candidates, shows the predicted texts and calls sure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw {

class Pet;

class PetForge {
public:
    using PetPtr = std::shared_ptr<Pet>;

    static constexpr const char* TEXT_NOT_FORGE = "改名或者非空闲状态宠物不能吞噬\n被吞噬的宠物设置为休息, 改名-还原";
    static constexpr const char* TEXT_COST = "消耗: {0}石币";
    // The growth attributes a devour changes, in the order it changes them.
    static constexpr const char* GROWTH_NAMES[4] = {"atk", "def", "dex", "hp"};
    // A blessing this high forces the next cap raise.
    static constexpr int32_t BONUS_FULL = 1000;

    static PetForge& getInst();

    // The bag's pets that may be devoured into main, in bag order; none
    // without main.
    std::optional<std::vector<PetPtr>> getList(const Pet* main) const;
    // Starts a devour: checks, the price question, and on acceptance the
    // devour itself; done(main) runs after it.
    void sure(const PetPtr& main, const PetPtr& eaten, std::function<void(const PetPtr&)> done);
    // The experience a pet gives when devoured (bounded to the int range).
    int32_t getExp(const Pet* pet) const;
    int32_t getGrowthAttr(const Pet* pet, const std::string& name) const;
    int32_t getMaxGrowthAttr(const Pet* main, const Pet* eaten, const std::string& name, int32_t color) const;
    // The devour screen's text of one attribute (markup).
    std::string getTargetAttrString(const Pet* main, const Pet* eaten, const std::string& name) const;
    // The level-cap raise try of a devour of a colour-c pet of level band b.
    void randLvlMax(const PetPtr& main, const Pet* eaten, int32_t c, int32_t b);
    // The stone coins a devour of colours 0 to 3 costs.
    static int32_t price(const Pet* main, const Pet* eaten);

private:
    PetForge() = default;
    void confirm(const PetPtr& main, const PetPtr& eaten, const std::function<void(const PetPtr&)>& done);
    // Whether a question asked for these pets may still be answered: both
    // there, the eaten one still in the bag and still devourable.
    static bool stillOffered(const PetPtr& main, const PetPtr& eaten);
};

}  // namespace tw
