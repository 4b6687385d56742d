#include "data/SqlHelpers.h"
