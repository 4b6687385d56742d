#pragma once

namespace tarvelin {

/**
 * With TZ unset, the C library checks /etc/localtime again at every local-time conversion
 * (one stat() per call, two per row in some ODBC drivers). Setting TZ to that same file
 * once, before anything converts a time, keeps the zone and drops those checks. A TZ the
 * user set is left alone. Call at the very start of main().
 */
void pinProcessTimeZone();

}  // namespace tarvelin
