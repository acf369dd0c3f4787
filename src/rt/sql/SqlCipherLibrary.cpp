/*
 * Hands out SQLCipher's functions through one shared loader, constructed on first use.
 */
#include "rt/sql/SqlCipherLibrary.h"

#include "rt/core/LibraryLoader.h"

namespace rt::sqlcipher {

namespace {

// Expanded from the same list as the slots of Functions, so names and slots keep one order.
const char* const kSqlCipherFunctionNames[] = {
#define TW_SQLCIPHER_NAME(name) #name,
    TW_SQLCIPHER_FUNCTIONS(TW_SQLCIPHER_NAME)
#undef TW_SQLCIPHER_NAME
};

OnDemandLibrary<Functions>& library() {
    static OnDemandLibrary<Functions> lib(TW_SQLCIPHER_SONAME, kSqlCipherFunctionNames);
    return lib;
}

}  // namespace

const Functions* load(std::string* error) { return library().load(error); }

const Functions& fn() { return library().fn(); }

}  // namespace rt::sqlcipher
