// The second-generation save-value codec, kept to read saves of table-structure
// numbers 9 to 11 (and the game clock's stamp of structure 11).
#pragma once

#include "utl/SaltedCodec.h"

namespace tw {

class X2DBValueHelp : public SaltedCodec<2> {};

}  // namespace tw
