// DBValueHelp is SaltedCodec<3>; its code lives in SaltedCodec.cpp.
#include "utl/DBValueHelp.h"
