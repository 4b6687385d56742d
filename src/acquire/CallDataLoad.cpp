#include "acquire/CallDataLoad.h"
