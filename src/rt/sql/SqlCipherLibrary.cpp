#include "rt/sql/SqlCipherLibrary.h"

#include "rt/core/Error.h"
#include "rt/core/LibraryLoader.h"

namespace rt::sqlcipher {

namespace {

const char* const kSqlCipherFunctionNames[] = {
#define TW_SQLCIPHER_NAME(name) #name,
    TW_SQLCIPHER_FUNCTIONS(TW_SQLCIPHER_NAME)
#undef TW_SQLCIPHER_NAME
};

struct SqlCipherLoadState {
    bool tried = false;
    bool ok = false;
    std::string error;
    Functions functions{};
};

SqlCipherLoadState& sqlCipherLoadState() {
    static SqlCipherLoadState s;
    return s;
}

}  // namespace

const Functions* load(std::string* error) {
    SqlCipherLoadState& s = sqlCipherLoadState();
    if (!s.tried) {
        s.tried = true;
        s.ok = loadLibraryTable(TW_SQLCIPHER_SONAME, kSqlCipherFunctionNames, s.functions, &s.error);
    }
    if (!s.ok && error) *error = s.error;
    return s.ok ? &s.functions : nullptr;
}

const Functions& fn() {
    std::string why;
    const Functions* f = load(&why);
    if (!f) throw Error(why);
    return *f;
}

}  // namespace rt::sqlcipher
