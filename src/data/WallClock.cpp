#include "data/WallClock.h"
