/*
 * Converts two constant tables into the face list and the permanent effects, with each amount
 * wrapped in a ValueHelpConst that the data object owns. classInit has to run before any reader,
 * since cfaceData() checks the state but does not build. Worn effects sit inside the steps of a
 * face, while permanent ones are kept apart by face id and indexed by step. The list behind
 * showlist() can be changed by callers; the rest is handed out as const.
 */
#include "mod/conf/CPlayerFace.h"

#include <deque>
#include <memory>

#include "mod/conf/ConfTableState.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

struct CFaceEft {
    int32_t type, id, value;  // type 0: no further effect
};

struct CFaceStepRow {
    // Not unique across faces: 1102 is the first step of both face 10 and face 11.
    int32_t lock;  // 0: no further step
    CFaceEft eft[3];
    // Separates a step with no effect list from one whose list is empty; face 10 is the one that
    // uses it.
    bool placeholder = false;  // a step without an effect list
};

struct CFaceRow {
    int32_t id;
    const char* name;
    int32_t st;
    int32_t mid;
    // Unused places are zero, and their lock of 0 ends the list. Face 7 fills all twelve and has
    // no end mark, so a longer face needs a larger array.
    CFaceStepRow steps[12];
};

constexpr int32_t kFaceNone = CPlayerFace::STATE_NONE;
constexpr int32_t kFaceLock = CPlayerFace::STATE_LOCK;
constexpr int32_t kFaceUnlock = CPlayerFace::STATE_UNLOCK;

constexpr CFaceRow kFaceRows[] = {
    {1, "小黑", kFaceUnlock, 0, {}},
    {2, "豆丁", kFaceLock, 100001, {{1001, {{1, 3, 30}, {1, 4, 30}}}, {1011, {{1, 3, 60}, {1, 4, 60}}}, {1021, {{1, 3, 180}, {1, 4, 180}}}, {1031, {{1, 3, 250}, {1, 4, 250}}}}},
    {3, "阿黛拉", kFaceLock, 100002, {{1002, {{1, 5, 50}, {1, 3, 30}}}, {1012, {{1, 5, 100}, {1, 3, 60}}}, {1022, {{1, 5, 300}, {1, 3, 180}}}}},
    {4, "鲁比克", kFaceLock, 100003, {{1003, {{1, 6, 100}, {5, 22, 8}}}, {1013, {{1, 6, 200}, {5, 22, 10}}}, {1023, {{1, 6, 500}, {5, 22, 14}}}, {1033, {{1, 6, 600}, {5, 22, 18}}}, {1043, {{1, 6, 700}, {5, 22, 18}}}}},
    {5, "莉亚", kFaceLock, 100004, {{1004, {{5, 26, 6}}}, {1014, {{5, 26, 8}}}, {1024, {{5, 26, 10}}}, {1034, {{5, 26, 12}}}, {1044, {{5, 26, 14}}}}},
    {6, "阿蛮", kFaceLock, 100005, {{1005, {{1, 4, 100}, {1, 1, 500}}}, {1015, {{1, 4, 200}, {1, 1, 1000}}}, {1025, {{1, 4, 600}, {1, 1, 3000}}}, {1035, {{1, 4, 600}, {1, 1, 3000}, {3, 319, 1}}}}},
    {7, "百人小黑", kFaceLock, 100006, {{1006, {{1, 8, 100}, {1, 1, 500}}}, {1016, {{1, 8, 200}, {1, 1, 1000}}}, {1026, {{1, 8, 400}, {1, 1, 3000}}}, {1036, {{1, 8, 400}, {1, 1, 3000}}}, {1046, {{1, 8, 400}, {1, 1, 3000}}}, {1056, {{1, 8, 400}, {1, 1, 3000}}}, {1066, {{1, 8, 400}, {1, 1, 3000}}}, {1076, {{1, 8, 400}, {1, 1, 3000}}}, {1077, {{1, 8, 400}, {1, 1, 3000}}}, {1096, {{1, 8, 500}}}, {1106, {{1, 8, 500}}}, {1116, {{1, 8, 600}}}}},
    {8, "菜鸟", kFaceLock, 100007, {{1008, {{5, 34, 1}}}, {1018, {{5, 34, 2}}}, {1028, {{5, 34, 3}}}, {1038, {{5, 34, 4}}}, {1048, {{5, 34, 5}}}, {1058, {{5, 34, 7}}}, {1068, {{5, 34, 9}}}, {1078, {{5, 34, 11}}}, {1088, {{5, 34, 13}}}, {1098, {{5, 34, 15}}}}},
    {9, "百人卢卡斯", kFaceLock, 100009, {{1101, {{5, 517, 3}}}, {1111, {{5, 517, 6}}}, {1121, {{5, 517, 9}}}, {1131, {{5, 517, 12}}}, {1141, {{5, 517, 15}}}, {1151, {{5, 517, 15}}}}},
    {10, "------", kFaceNone, 100010, {{1102, {}, true}}},
    {11, "聪明的绿豆丁", kFaceLock, 100011, {{1102, {{5, 35, 3}}}, {1112, {{5, 35, 6}}}, {1122, {{5, 35, 9}}}, {1132, {{5, 35, 12}}}, {1142, {{5, 35, 15}}}}},
    {12, "见习制图师", kFaceLock, 100012, {{1103, {{5, 36, 3}}}, {1113, {{5, 36, 3}}}, {1123, {{5, 36, 3}}}, {1133, {{5, 36, 4}}}, {1143, {{5, 36, 4}}}, {1153, {{5, 36, 4}}}}},
    {13, "阿泡", kFaceLock, 100013, {{1104, {{5, 518, 8}}}, {1114, {{5, 518, 10}}}, {1124, {{5, 518, 12}}}, {1134, {{5, 518, 14}}}, {1144, {{5, 518, 16}}}}},
    {16, "xx", kFaceNone, 0, {}},
    {0, "-", kFaceNone, 0, {}},
};

// Permanent effects by face: n steps, element i for step i (type 0: none).
struct CFaceSolidRow {
    int32_t id;
    // The length is stated because empty steps are valid here and cannot mark the end. Face 2 has
    // n = 4 with three empty steps, which gives three null elements and then one list.
    int32_t n;
    CFaceEft steps[12][2];
};

constexpr CFaceSolidRow kFaceSolidRows[] = {
    {2, 4, {{}, {}, {}, {{19, 503, 1}}}},
    {4, 5, {{}, {}, {{19, 502, 1}}, {{19, 502, 1}}, {{19, 502, 1}, {5, 507, 10}}}},
    {5, 5, {{}, {}, {}, {}, {{5, 519, 12}}}},
    {7, 12, {{{19, 501, 1}}, {{19, 501, 2}}, {{19, 501, 3}}, {{19, 501, 4}}, {{19, 501, 5}}, {{19, 501, 6}}, {{19, 501, 7}, {19, 505, 1}}, {{19, 501, 8}, {19, 505, 1}}, {{19, 501, 8}, {19, 505, 2}}, {{19, 501, 9}, {19, 505, 2}}, {{19, 501, 9}, {19, 505, 3}}, {{19, 501, 10}, {19, 505, 3}}}},
    {8, 10, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {{1, 6, 500}}}},
    {9, 6, {{}, {}, {}, {}, {}, {{5, 38, 1}}}},
    {12, 6, {{}, {{5, 37, 10}}, {{5, 37, 20}}, {{5, 37, 30}}, {{5, 37, 40}}, {{5, 37, 60}}}},
};

struct CFaceData {
    // Pairs in a vector rather than a map, so that the table order survives; getFace pays with a
    // linear search, which is short.
    std::vector<std::pair<int32_t, CPlayerFace::Face>> faces;
    std::map<int32_t, std::vector<std::optional<std::vector<AttrEft>>>> solid;
    std::vector<int32_t> showlist;
    // Owns the amounts that the AttrEft pointers refer to. Appending to a deque leaves the
    // existing elements in place, so earlier pointers stay valid.
    std::deque<ValueHelpConst> holders;

    // N lets the same code take the three places of a worn step and the two of a permanent one.
    // Places of type 0 are skipped, and every effect gets a holder of its own even when amounts
    // are equal.
    template <size_t N>
    std::vector<AttrEft> effects(const CFaceEft (&list)[N]) {
        std::vector<AttrEft> out;
        for (const CFaceEft& e : list)
            if (e.type != 0) out.push_back(AttrEft{e.type, e.id, &holders.emplace_back(e.value)});
        return out;
    }
};

ConfTableState g_cfaceState("CPlayerFace");
std::unique_ptr<CFaceData> g_cfaceData;

CFaceData& cfaceData() {
    g_cfaceState.require();
    return *g_cfaceData;
}

}  // namespace

void CPlayerFace::classInit() {
    if (g_cfaceState.built()) return;
    auto d = std::make_unique<CFaceData>();
    for (const CFaceSolidRow& r : kFaceSolidRows) {
        auto& list = d->solid[r.id];
        for (int32_t i = 0; i < r.n; ++i) {
            // The first place alone decides whether the step has effects, so a row must fill it
            // before the second.
            if (r.steps[i][0].type == 0)
                list.emplace_back(std::nullopt);
            else
                list.emplace_back(d->effects(r.steps[i]));
        }
    }
    d->showlist = {1, 8, 11};
    for (const CFaceRow& r : kFaceRows) {
        // Faces without steps, such as 1 and 16, keep efts absent rather than holding an empty
        // list, so readers must test it before use.
        Face f{r.name, r.st, r.mid, std::nullopt};
        if (r.steps[0].lock != 0) {
            f.efts.emplace();
            for (const CFaceStepRow& s : r.steps) {
                if (s.lock == 0) break;
                Step step{s.lock, std::nullopt};
                // Without this test a placeholder would get an empty list, and readers could no
                // longer tell it from a real step.
                if (!s.placeholder) step.eft = d->effects(s.eft);
                f.efts->push_back(std::move(step));
            }
        }
        d->faces.emplace_back(r.id, std::move(f));
    }
    g_cfaceData = std::move(d);
    g_cfaceState.markBuilt();
}

// Also discards whatever callers added to the show list; the next build starts again from 1, 8 and
// 11.
void CPlayerFace::classReset() {
    g_cfaceData.reset();
    g_cfaceState.reset();
}

bool CPlayerFace::built() { return g_cfaceState.built(); }

const std::vector<std::pair<int32_t, CPlayerFace::Face>>& CPlayerFace::data() { return cfaceData().faces; }

// Id 0 is a real row of the table, so it returns a face and not null.
const CPlayerFace::Face* CPlayerFace::getFace(int32_t id) {
    for (const auto& [fid, face] : cfaceData().faces)
        if (fid == id) return &face;
    return nullptr;
}

// Two levels of absence: null for a face with no entry, such as 3, and a null element for a step
// that grants nothing. The index counts steps from 0.
const std::vector<std::optional<std::vector<AttrEft>>>* CPlayerFace::solid_data(int32_t id) {
    const auto& solid = cfaceData().solid;
    auto it = solid.find(id);
    return it == solid.end() ? nullptr : &it->second;
}

// A reference to the shared list itself: changes are seen by every later caller and last until
// classReset.
std::vector<int32_t>& CPlayerFace::showlist() { return cfaceData().showlist; }

}  // namespace tw
