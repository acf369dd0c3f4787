/*
 * Turns a constant table of totem bonuses into rows that carry ValueHelpConst pointers, and
 * answers lookups by species. Unlike a table built on demand, this one needs classInit to run
 * first: the readers call require() on the state object and then use the data directly. The state
 * object and the data pointer describe the same thing and are set and cleared together.
 */
#include "mod/conf/CPetTotem.h"

#include <deque>
#include <memory>

#include "mod/conf/CCVC.h"
#include "mod/conf/CItem.h"
#include "mod/conf/ConfTableState.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

struct CPetTotemBonusRow {
    int32_t kind, scope, id, value;
};

struct CPetTotemRow {
    int32_t species;
    CPetTotemBonusRow rows[5];
};

// The position in the inner list is the level less one. Species 3 at level 1 has {1, 2, 3, 6}:
// kind 1 for all pets, attribute 3, amount 6.
constexpr CPetTotemRow kPetTotemRows[] = {
    {3, {{1, 2, 3, 6}, {2, 1, 103, 1}, {4, 2, 3, 25}, {1, 1, 1, 15}, {1, 2, 3, 8}}},
    {13, {{1, 1, 1, 8}, {2, 1, 102, 1}, {4, 2, 1, 30}, {4, 2, 1, 30}, {1, 2, 2, 9}}},
    {21, {{1, 1, 1, 12}, {4, 2, 4, 30}, {2, 1, 103, 1}, {2, 1, 101, 1}, {1, 2, 4, 12}}},
    {34, {{1, 1, 3, 15}, {4, 2, 5, 20}, {4, 2, 5, 20}, {2, 1, 65, 1}, {1, 2, 5, 8}}},
    {41, {{1, 1, 1, 20}, {2, 1, 61, 1}, {1, 2, 1, 8}, {1, 2, 3, 7}, {1, 2, 3, 7}}},
    {53, {{1, 1, 3, 17}, {1, 1, 1, 19}, {2, 1, 61, 1}, {4, 2, 3, 25}, {1, 2, 3, 9}}},
    {62, {{1, 2, 1, 8}, {1, 2, 1, 8}, {2, 1, 103, 1}, {4, 2, 5, 20}, {1, 2, 5, 9}}},
    {71, {{1, 1, 4, 20}, {2, 1, 103, 1}, {4, 2, 4, 27}, {4, 2, 9, 15}, {1, 2, 1, 10}}},
    {81, {{1, 1, 3, 19}, {2, 1, 66, 1}, {4, 2, 5, 25}, {1, 1, 1, 25}, {1, 2, 4, 10}}},
    {93, {{1, 1, 3, 20}, {1, 1, 1, 23}, {4, 2, 7, 20}, {2, 1, 66, 1}, {1, 2, 3, 11}}},
    {1011, {{5, 2, 4, 3500}, {5, 2, 1, 8000}, {11, 1, 5, 900}, {5, 2, 3, 4000}, {2, 1, 1012, 1}}},
    {1012, {{5, 2, 5, 2600}, {1, 2, 4, 10}, {5, 2, 4, 3500}, {2, 1, 1013, 1}, {11, 1, 5, 900}}},
    {1014, {{11, 1, 5, 800}, {5, 2, 10, 3000}, {1, 1, 10, 200}, {1, 2, 4, 10}, {2, 1, 1015, 1}}},
};

struct CPetTotemData {
    std::vector<const ItemObject*> townTotems;
    std::map<int32_t, std::array<CPetTotem::Bonus, 5>> rows;
    // A deque, because the rows keep addresses of its elements and appending at the end does not
    // move those already there. A vector would leave the rows with dangling pointers when it
    // grows.
    std::deque<ValueHelpConst> holders;
};

ConfTableState g_cpetTotemState("CPetTotem");
std::unique_ptr<CPetTotemData> g_cpetTotemData;

const CPetTotemData& cpetTotemData() {
    g_cpetTotemState.require();
    return *g_cpetTotemData;
}

}  // namespace

void CPetTotem::classInit() {
    if (g_cpetTotemState.built()) return;
    CItem::ITEMS();  // the manor totem items are the catalogue's: it must be built
    auto d = std::make_unique<CPetTotemData>();
    d->townTotems = {CItem::TOWN_PETTOTEM11, CItem::TOWN_PETTOTEM12, CItem::TOWN_PETTOTEM14};
    for (const CPetTotemRow& r : kPetTotemRows) {
        std::array<Bonus, 5> rows{};
        for (size_t i = 0; i < 5; ++i) {
            const CPetTotemBonusRow& b = r.rows[i];
            // The constant 1 is the shared holder; the other amounts get their own.
            const ValueHelpConst* v = b.value == 1 ? &CCVC::V1 : &d->holders.emplace_back(b.value);
            rows[i] = Bonus{b.kind, b.scope, b.id, v};
        }
        d->rows.emplace(r.species, rows);
    }
    // The data goes in before the state is marked, so built() never reports true while the pointer
    // is still null.
    g_cpetTotemData = std::move(d);
    g_cpetTotemState.markBuilt();
}

// Clearing the state as well lets the next classInit build again; with the mark left on it would
// return early with no data.
void CPetTotem::classReset() {
    g_cpetTotemData.reset();
    g_cpetTotemState.reset();
}

bool CPetTotem::built() { return g_cpetTotemState.built(); }

const std::array<CPetTotem::Bonus, 5>* CPetTotem::pet_totem_data(int32_t species) {
    const auto& rows = cpetTotemData().rows;
    auto it = rows.find(species);
    return it == rows.end() ? nullptr : &it->second;
}

// The answer depends on the species alone, not on what the player has unlocked, so the caller
// decides whether the hint applies. The first five offered species and unknown ones both give
// nullopt.
std::optional<std::string> CPetTotem::tips(int32_t species) {
    // The texts are fixed, yet the call keeps the same precondition as the other readers.
    g_cpetTotemState.require();
    switch (species) {
        case 53:
        case 62:
        case 71:
        case 81:
        case 93: return "宠物图腾等级之和20级后开放";
        case 1011: return "凯瑟琳庄园商店解锁开放";
        case 1012:
        case 1014: return "尼斯庄园商店解锁开放";
        default: return std::nullopt;
    }
}

const std::vector<const ItemObject*>& CPetTotem::TOWN_PETTOTEMS() { return cpetTotemData().townTotems; }

}  // namespace tw
