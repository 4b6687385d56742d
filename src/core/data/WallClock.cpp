/*
 * Handles clock readings as WallSeconds: seconds since 1970 counted as if the reading were UTC,
 * with no zone attached. Parsing and formatting use the text form yyyy-MM-dd HH:mm:ss through
 * std::chrono calendar types, and small accessors split a reading into a QDate, a QTime or a
 * minute of day. LocalZone converts between such readings and UTC instants in one QTimeZone.
 * UtcToLocalConverter caches the offset between two transitions, so it repeats zone lookups only
 * when an instant leaves that span.
 */
#include "core/data/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tarvelin {

namespace {

namespace chr = std::chrono;

/** The calendar day of a clock reading and the seconds since its midnight. */
struct DayAndTime {
    chr::sys_days day;
    chr::hh_mm_ss<chr::seconds> time;
};

// floor, not truncation, keeps the time within 0..86399 for readings before 1970: -1 splits into
// 1969-12-31 and 23:59:59.
DayAndTime splitWall(WallSeconds wall) {
    const chr::sys_seconds at{chr::seconds{wall}};
    const chr::sys_days day = chr::floor<chr::days>(at);
    return {day, chr::hh_mm_ss<chr::seconds>{at - day}};
}

WallSeconds wallSeconds(chr::sys_days day, chr::seconds sinceMidnight) {
    return (chr::sys_seconds{day} + sinceMidnight).time_since_epoch().count();
}

// Widens a char or a UTF-16 unit to unsigned so both parsing paths compare against ASCII in the
// same way.
template <typename Char>
unsigned unit(Char c) {
    if constexpr (sizeof(Char) == 1) {
        return static_cast<unsigned char>(c);
    } else {
        return static_cast<unsigned>(c);
    }
}

// Reads count decimal digits starting at position at into out; any other character fails the whole
// field.
template <typename Char>
bool digits(const Char* s, qsizetype at, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned c = unit(s[at + i]);
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + static_cast<int>(c - '0');
    }
    return true;
}

// yyyy-MM-dd HH:mm:ss (19 characters), optionally followed by a fraction; already trimmed.
template <typename Char>
std::optional<WallSeconds> parseTrimmed(const Char* s, qsizetype size) {
    auto at = [&](qsizetype i) { return unit(s[i]); };
    // The positions are fixed: separators at 4, 7, 10, 13 and 16 with digits between them. The
    // date-time separator may be a space or 'T'.
    if (size < 19 || at(4) != '-' || at(7) != '-' || (at(10) != ' ' && at(10) != 'T') ||
        at(13) != ':' || at(16) != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, se;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) ||
        !digits(s, 11, 2, h) || !digits(s, 14, 2, mi) || !digits(s, 17, 2, se)) {
        return std::nullopt;
    }
    // A fraction after '.' must be all digits and is then dropped, so "2024-03-01 08:15:30.75"
    // reads as 08:15:30.
    if (size > 19) {
        if (at(19) != '.') {
            return std::nullopt;
        }
        for (qsizetype i = 20; i < size; ++i) {
            if (at(i) < '0' || at(i) > '9') {
                return std::nullopt;
            }
        }
    }
    // year_month_day::ok() rejects days the month lacks, such as 2023-02-29. The time fields are
    // range-checked separately, so 24:00:00 and a second of 60 both fail.
    const chr::year_month_day date{chr::year{y}, chr::month{static_cast<unsigned>(mo)},
                                   chr::day{static_cast<unsigned>(d)}};
    // Year 0 does not exist in the calendar that QDate follows.
    if (y == 0 || !date.ok() || h > 23 || mi > 59 || se > 59) {
        return std::nullopt;
    }
    return wallSeconds(chr::sys_days{date}, chr::hours{h} + chr::minutes{mi} + chr::seconds{se});
}

}  // namespace

std::optional<WallSeconds> parseWallClock(QStringView text) {
    const QStringView s = text.trimmed();
    return parseTrimmed(s.utf16(), s.size());
}

// Any byte above 0x7F rejects the whole text, so only ASCII is parsed here.
std::optional<WallSeconds> parseWallClock(QLatin1String text) {
    const char* s = text.data();
    qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            return std::nullopt;
        }
    }
    // The blanks that QStringView::trimmed() drops, within ASCII: tab to carriage return, space.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (size > 0 && blank(*s)) {
        ++s;
        --size;
    }
    while (size > 0 && blank(s[size - 1])) {
        --size;
    }
    return parseTrimmed(s, size);
}

// Writes exactly 19 characters with no terminator into the caller's buffer. Wall 0 gives
// "1970-01-01 00:00:00".
void formatWallClock(WallSeconds wall, char* out) {
    const auto [day, time] = splitWall(wall);
    const chr::year_month_day date{day};
    const int y = static_cast<int>(date.year());
    const int m = static_cast<int>(static_cast<unsigned>(date.month()));
    const int d = static_cast<int>(static_cast<unsigned>(date.day()));
    const int hour = static_cast<int>(time.hours().count());
    const int minute = static_cast<int>(time.minutes().count());
    const int second = static_cast<int>(time.seconds().count());
    if (y < 0 || y > 9999) {  // outside the text form's four digits: as snprintf spells it
        char buf[48];
        const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hour,
                                    minute, second);
        // An out-of-range year spells more than 19 characters, and only the first 19 are copied.
        std::memcpy(out, buf, static_cast<size_t>(std::clamp(n, 0, 19)));
        return;
    }
    // put() writes digits right to left and then advances out through its captured reference, so
    // each separator lands after its field.
    auto put = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    put(y, 4);
    *out++ = '-';
    put(m, 2);
    *out++ = '-';
    put(d, 2);
    *out++ = ' ';
    put(hour, 2);
    *out++ = ':';
    put(minute, 2);
    *out++ = ':';
    put(second, 2);
}

QString formatWallClock(WallSeconds wall) {
    const auto [day, time] = splitWall(wall);
    const chr::year_month_day date{day};
    const int y = static_cast<int>(date.year());
    // Unlike the buffer form, an out-of-range year keeps the full snprintf text, so year 10000
    // gives 20 characters.
    if (y >= 0 && y <= 9999) {
        char buf[19];
        formatWallClock(wall, buf);
        return QString::fromLatin1(buf, 19);
    }
    char buf[48];
    const int n = std::snprintf(
        buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y,
        static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return QString::fromLatin1(buf, n);
}

WallSeconds toWallSeconds(QDate date, QTime time) {
    const chr::year_month_day day{chr::year{date.year()},
                                  chr::month{static_cast<unsigned>(date.month())},
                                  chr::day{static_cast<unsigned>(date.day())}};
    return wallSeconds(chr::sys_days{day}, chr::hours{time.hour()} + chr::minutes{time.minute()} +
                                               chr::seconds{time.second()});
}

QDate wallDate(WallSeconds wall) {
    const chr::year_month_day day{splitWall(wall).day};
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

QTime wallTime(WallSeconds wall) {
    const auto time = splitWall(wall).time;
    return QTime(static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                 static_cast<int>(time.seconds().count()));
}

// 13:45:59 gives 825; the seconds are dropped.
int minuteOfDay(WallSeconds wall) {
    const auto time = splitWall(wall).time;
    return static_cast<int>(time.hours().count() * 60 + time.minutes().count());
}

// --- LocalZone ----------------------------------------------------------------------------

LocalZone::LocalZone(QTimeZone zone)
    : m_zone(zone.isValid() ? std::move(zone) : QTimeZone::utc()) {}

namespace {
QDateTime utcDateTime(WallSeconds utc) {
    return QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc());
}
}  // namespace

// Adds the offset in force at that UTC instant: in a UTC+02:00 zone, 10:00 UTC reads 12:00.
WallSeconds LocalZone::utcToLocal(WallSeconds utc) const {
    return utc + m_zone.offsetFromUtc(utcDateTime(utc));
}

// Example: a zone changes from UTC-05:00 to UTC-04:00 at 02:00 local time. For 02:30, trying
// -05:00 gives 07:30 UTC, where -04:00 holds, and trying -04:00 gives 06:30 UTC, where -05:00
// holds. Both fail, so the result is 07:30 UTC, which reads 03:30. When clocks go back, 01:30
// tries the earlier offset first and keeps it. The probes 18 hours away see only a change that
// lies between them.
WallSeconds LocalZone::localToUtc(WallSeconds local) const {
    // The offsets in force well before and well after the reading; a local time is valid
    // under an offset when converting back gives that same offset.
    const int before = m_zone.offsetFromUtc(utcDateTime(local - 18 * 3600));
    const int after = m_zone.offsetFromUtc(utcDateTime(local + 18 * 3600));
    for (const int offset : {before, after}) {
        const WallSeconds utc = local - offset;
        if (m_zone.offsetFromUtc(utcDateTime(utc)) == offset) {
            return utc;  // the repeated hour takes the earlier reading: the offset before
        }
    }
    return local - before;  // inside a gap: the offset in force before the change
}

// The UTC span from this day's local midnight to the next one; on a day with a change it lasts 23
// or 25 hours.
UtcWindow LocalZone::dayWindow(QDate day) const {
    return {localToUtc(toWallSeconds(day, QTime(0, 0))),
            localToUtc(toWallSeconds(day.addDays(1), QTime(0, 0)))};
}

// --- UtcToLocalConverter -------------------------------------------------------------------

UtcToLocalConverter::UtcToLocalConverter(const LocalZone& zone) : m_zone(zone) {}

WallSeconds UtcToLocalConverter::operator()(WallSeconds utc) {
    // m_from and m_to bound the span whose offset m_offset holds; only an instant outside that
    // span triggers zone lookups.
    if (utc < m_from || utc >= m_to) {
        const QTimeZone& z = m_zone.zone();
        const QDateTime at = utcDateTime(utc);
        m_offset = z.offsetFromUtc(at);
        // Searching from one second later makes a transition exactly at utc count as the start of
        // the span, not its end.
        const QTimeZone::OffsetData prev = z.previousTransition(at.addSecs(1));
        const QTimeZone::OffsetData next = z.nextTransition(at);
        // A missing transition on either side leaves that end open, so a zone with no transitions
        // caches one offset for every instant.
        m_from = prev.atUtc.isValid() ? prev.atUtc.toSecsSinceEpoch()
                                      : std::numeric_limits<qint64>::min();
        m_to = next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch()
                                    : std::numeric_limits<qint64>::max();
        // When the transitions found do not enclose utc, the cache covers only this second, so the
        // next different instant looks up again.
        if (utc < m_from || utc >= m_to) {  // zone without transition data
            m_from = utc;
            m_to = utc + 1;
        }
    }
    return utc + m_offset;
}

}  // namespace tarvelin
