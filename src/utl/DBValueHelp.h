// The current save-value codec: every saved integer is a five-character code,
// zero is null, and null or anything that is not a code reads back as 0.
#pragma once

#include "utl/SaltedCodec.h"

namespace tw {

class DBValueHelp : public SaltedCodec<3> {
public:
    DBValueHelp() = delete;
};

}  // namespace tw
