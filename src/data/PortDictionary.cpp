#include "data/PortDictionary.h"
