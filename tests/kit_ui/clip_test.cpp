#include "UiFixture.h"
