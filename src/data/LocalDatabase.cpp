#include "data/LocalDatabase.h"
