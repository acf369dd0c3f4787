// One row of the species table: the immutable description of a pet or
// monster species. Its IValue is the species id.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "iterface/IValue.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class CMstObj final : public IValue {
public:
    explicit CMstObj(int32_t mid) : _mid(mid) {}
    CMstObj(const CMstObj&) = delete;
    CMstObj& operator=(const CMstObj&) = delete;

    // The species id.
    int32_t v() const override { return _mid.v(); }

    // Attribute values per level. Rows built without values (picture rows)
    // have no holders and read 0.
    int32_t atk() const { return _hasValues ? _atk.v() : 0; }
    int32_t def() const { return _hasValues ? _def.v() : 0; }
    int32_t dex() const { return _hasValues ? _dex.v() : 0; }
    int32_t hp() const { return _hasValues ? _hp.v() : 0; }
    bool hasValues() const { return _hasValues; }

    // Soul points: earth, water, fire, wind; null for some picture rows.
    std::optional<std::array<int32_t, 4>> soul;
    // Display name; null for the nameless picture rows.
    std::optional<std::string> nickname;
    // Picture name; null when the picture is named by the id.
    std::optional<std::string> url;
    // Extra attribute values, attribute key -> constant holder.
    using Ext = std::vector<std::pair<std::string, const ValueHelpConst*>>;
    std::optional<Ext> ext;
    // The table map the row was registered in.
    const std::map<int32_t, const CMstObj*>* group = nullptr;

    // Used by the table's builder only.
    void setValues(int32_t hp, int32_t atk, int32_t def, int32_t dex) {
        _atk = ValueHelpConst(atk);
        _def = ValueHelpConst(def);
        _dex = ValueHelpConst(dex);
        _hp = ValueHelpConst(hp);
        _hasValues = true;
    }

private:
    ValueHelpConst _mid;
    ValueHelpConst _atk{0};
    ValueHelpConst _def{0};
    ValueHelpConst _dex{0};
    ValueHelpConst _hp{0};
    bool _hasValues = false;
};

}  // namespace tw
