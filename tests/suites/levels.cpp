// Being written.
#include "tests/check.h"
