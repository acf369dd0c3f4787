// The pool of rewards that the hill award exchange offers for hill points:
// (cumulative weight, award) pairs in registration order. The exchange
// draws r = floor(random x MAX_RAND) and takes the first pair whose weight
// is not below r.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mod/conf/CItem.h"
#include "rt/core/Reset.h"
#include "utl/ValueHelp.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class CPvphillAward {
public:
    CPvphillAward() = delete;
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    // One award.
    class vo {
    public:
        vo(RewardKind t, const IValue* id, int32_t p, int32_t c) : type(t), _id(id), _price(p), _count(c) {}
        vo(RewardKind t, int32_t id, int32_t p, int32_t c);
        vo(const vo&) = delete;
        vo& operator=(const vo&) = delete;

        RewardKind type;
        const IValue* id() const { return _id; }
        int32_t price() const { return _price.v(); }
        int32_t count() const { return _count.v(); }
        int32_t vo_count() const { return _vo_count.v(); }
        void vo_count(int32_t n) { _vo_count.v(n); }
        // The reward's name, with "x" and the count when it is 2 or more.
        std::string name() const;

    private:
        const IValue* _id;
        std::unique_ptr<ValueHelpConst> _ownId;  // gold amounts and pet-row arguments
        ValueHelpConst _price;
        ValueHelpConst _count;
        ValueHelp _vo_count{0};
    };

    using Pair = std::pair<int32_t, vo*>;
    static const std::vector<Pair>& low();
    static int32_t MAX_RAND();
    // The award of a draw r: the first pair whose weight is not below r.
    static vo* pick(int32_t r);
};

}  // namespace tw
