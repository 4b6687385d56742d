#include "acquire/RawDataBackup.h"
