#pragma once

#include <QByteArray>
#include <QTimeZone>

#include <optional>

namespace tarvelin {

/**
 * With TZ unset, the C library checks /etc/localtime again at every local-time conversion
 * (one stat() per call, two per row in some ODBC drivers). Setting TZ to that same file
 * once, before anything converts a time, keeps the zone and drops those checks. A TZ the
 * user set is kept, in a form Qt reads too: a zone file's path (":/usr/share/zoneinfo/
 * Asia/Tokyo", with or without the colon) or ":Asia/Tokyo" becomes the zone's name, which
 * Qt would otherwise not know and take for UTC. Call at the very start of main().
 */
void pinProcessTimeZone();

/** The zone name a TZ value stands for ("Asia/Tokyo" for ":/usr/share/zoneinfo/Asia/Tokyo");
    empty when \a tz is none of those forms (a POSIX rule such as "JST-9" stays as it is). */
QByteArray zoneNameOfTz(const QByteArray& tz);

/** The zone of \a name when the zone database knows it, links and the Etc zones included
    ("Etc/UTC", "US/Eastern", "EST5EDT"); none for anything else. */
std::optional<QTimeZone> knownTimeZone(const QByteArray& name);

}  // namespace tarvelin
