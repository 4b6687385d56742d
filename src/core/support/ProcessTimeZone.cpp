#include "core/support/ProcessTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace tarvelin {

void pinProcessTimeZone() {
    if (std::getenv("TZ") != nullptr) {
        return;
    }
    // The C library reads this file when TZ is unset, and Qt reads the form ":/etc/localtime"
    // as "the system's zone", so both keep the zone they had.
    ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

}  // namespace tarvelin
