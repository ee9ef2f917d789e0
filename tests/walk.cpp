#include "tests/walk.h"
