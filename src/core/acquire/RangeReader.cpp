#include "core/acquire/RangeReader.h"

#include "core/acquire/BackupCallReader.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/CallPairing.h"
#include "core/acquire/ServerEventReader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace tarvelin {

namespace {

/** Pairs a day whose rows are all added, and makes its records as a load of that day alone
    would. */
RangeDay countDay(QDate day, qint64 rows, std::unique_ptr<CallPairer> pairer,
                  UtcToLocalConverter& toLocal, const std::function<void(RangeDay&)>& prepare) {
    pairer->pair();
    RangeDay done;
    done.day = day;
    done.rowsRead = rows;
    done.raw.reserve(pairer->calls().size());
    for (const PairedCall& call : pairer->calls()) {
        if (const CallRecord made = callRecordOf(call, toLocal); made.record) {
            done.counters.count(made.record->callType);
            done.raw.push_back(*made.record);
        }
    }
    pairer.reset();  // its memory goes back before the next day's
    if (prepare) {
        prepare(done);
    }
    return done;
}

/** Rows of one day as the scan read them, their keys copied: the source's own bytes are
    gone once it reads on. */
struct RowBatch {
    static constexpr size_t kRows = 8192;

    struct Row {
        ActivityEvent event;  // its keys are set again from \c bytes where it is used
        std::uint32_t guidAt = 0;
        std::uint32_t portAt = 0;
    };

    void add(const ActivityEvent& e) {
        Row row{e, 0, 0};
        if (e.guid) {
            row.guidAt = std::uint32_t(bytes.size());
            bytes.append(*e.guid);
        }
        if (e.port) {
            row.portAt = std::uint32_t(bytes.size());
            bytes.append(*e.port);
        }
        rows.push_back(row);
    }

    ActivityEvent event(const Row& row) const {
        ActivityEvent e = row.event;
        if (e.guid) {
            e.guid = std::string_view(bytes.data() + row.guidAt, e.guid->size());
        }
        if (e.port) {
            e.port = std::string_view(bytes.data() + row.portAt, e.port->size());
        }
        return e;
    }

    void clear() {
        rows.clear();
        bytes.clear();
        endsDay = false;
        dayRows = 0;
    }

    QDate day;
    UtcWindow window;
    std::vector<Row> rows;
    std::string bytes;
    /** The last rows of the day: it is counted after them. */
    bool endsDay = false;
    qint64 dayRows = 0;
};

/**
 * Pairs and counts the days on a thread of its own while the scan reads on. The scan hands
 * over the rows in batches; a few may wait, so the rows held stay within about two days'.
 */
class DayCounter {
public:
    DayCounter(const LocalZone& zone, const std::function<void(RangeDay&)>& prepare)
        : m_zone(zone), m_prepare(prepare), m_thread([this] { run(); }) {}

    ~DayCounter() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    /** A batch to fill: an emptied one when there is one. */
    std::unique_ptr<RowBatch> emptyBatch() {
        std::lock_guard lock(m_mutex);
        if (m_spare.empty()) {
            auto batch = std::make_unique<RowBatch>();
            batch->rows.reserve(RowBatch::kRows);
            return batch;
        }
        std::unique_ptr<RowBatch> batch = std::move(m_spare.back());
        m_spare.pop_back();
        return batch;
    }

    /** Hands over a batch; while too many wait, hands out the days counted meanwhile. */
    bool put(std::unique_ptr<RowBatch> batch, const std::function<bool(RangeDay&&)>& onDay) {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!handOut(lock, onDay)) {
                return false;
            }
            if (m_waiting.size() < kMaxWaiting) {
                break;
            }
            m_changed.wait(lock, [this] {
                return !m_counted.empty() || m_waiting.size() < kMaxWaiting || m_failure;
            });
        }
        m_waiting.push_back(std::move(batch));
        m_changed.notify_all();
        return true;
    }

    /** Hands out the days counted so far. */
    bool poll(const std::function<bool(RangeDay&&)>& onDay) {
        std::unique_lock lock(m_mutex);
        return handOut(lock, onDay);
    }

    /** Waits for every batch handed over and hands out the days. */
    bool finish(const std::function<bool(RangeDay&&)>& onDay) {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!handOut(lock, onDay)) {
                return false;
            }
            if (m_waiting.empty() && !m_busy) {
                return true;
            }
            m_changed.wait(lock, [this] {
                return !m_counted.empty() || (m_waiting.empty() && !m_busy) || m_failure;
            });
        }
    }

    /** What went wrong on the counting thread, to be thrown again on the caller's. */
    std::exception_ptr failure() {
        std::lock_guard lock(m_mutex);
        return m_failure;
    }

private:
    static constexpr size_t kMaxWaiting = 4;

    /** Calls \a onDay for the counted days with the lock let go; false when it said stop
        or the counting failed. */
    bool handOut(std::unique_lock<std::mutex>& lock, const std::function<bool(RangeDay&&)>& onDay) {
        while (!m_counted.empty()) {
            RangeDay day = std::move(m_counted.front());
            m_counted.pop_front();
            lock.unlock();
            const bool more = onDay(std::move(day));
            lock.lock();
            if (!more) {
                return false;
            }
        }
        return !m_failure;
    }

    void run() {
        UtcToLocalConverter toLocal(m_zone);
        std::unique_ptr<CallPairer> pairer;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
            if (m_stop || m_failure) {
                return;
            }
            std::unique_ptr<RowBatch> batch = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_busy = true;
            lock.unlock();
            m_changed.notify_all();  // room for the next batch
            std::optional<RangeDay> counted;
            std::exception_ptr failed;
            try {
                if (!pairer) {
                    pairer = std::make_unique<CallPairer>(batch->window);
                }
                for (const RowBatch::Row& row : batch->rows) {
                    pairer->add(batch->event(row));
                }
                if (batch->endsDay) {
                    counted =
                        countDay(batch->day, batch->dayRows, std::move(pairer), toLocal, m_prepare);
                }
                batch->clear();
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            m_busy = false;
            if (failed) {
                m_failure = failed;
            } else {
                if (counted) {
                    m_counted.push_back(std::move(*counted));
                }
                m_spare.push_back(std::move(batch));
            }
            m_changed.notify_all();
        }
    }

    LocalZone m_zone;  // a copy of its own for this thread
    const std::function<void(RangeDay&)>& m_prepare;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<RowBatch>> m_waiting;
    std::vector<std::unique_ptr<RowBatch>> m_spare;
    std::deque<RangeDay> m_counted;
    bool m_busy = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;  // last: started once the rest is made
};

}  // namespace

RangeReadOutcome readCallRange(QSqlDatabase source, const LocalZone& zone, QDate first, QDate last,
                               const std::function<bool(RangeDay&&)>& onDay,
                               const std::function<bool(double done)>& keepGoing,
                               const std::function<void(RangeDay&)>& prepare,
                               RangeThreads threads) {
    RangeReadOutcome outcome;
    if (!first.isValid() || !last.isValid() || last < first) {
        return outcome;
    }
    const UtcWindow whole{zone.dayWindow(first).start, zone.dayWindow(last).end};
    const double span = double(std::max<WallSeconds>(whole.end - whole.start, 1));
    UtcToLocalConverter toLocal(zone);
    // Two threads: this one reads and hands the rows over, the counter pairs and counts.
    std::unique_ptr<DayCounter> counter;
    if (threads == RangeThreads::Two) {
        counter = std::make_unique<DayCounter>(zone, prepare);
    }

    QDate day = first;
    UtcWindow window = zone.dayWindow(day);
    std::unique_ptr<CallPairer> pairer;
    std::unique_ptr<RowBatch> batch;
    auto startDay = [&]() {
        window = zone.dayWindow(day);
        if (counter) {
            batch = counter->emptyBatch();
            batch->day = day;
            batch->window = window;
        } else {
            pairer = std::make_unique<CallPairer>(window);
        }
    };
    startDay();
    qint64 dayRows = 0;
    bool stopped = false;

    // Hands the day read over to be counted; the days without rows, too.
    auto finishDay = [&]() {
        bool more = true;
        if (counter) {
            batch->endsDay = true;
            batch->dayRows = dayRows;
            more = counter->put(std::move(batch), onDay);
        } else {
            more = onDay(countDay(day, dayRows, std::move(pairer), toLocal, prepare));
        }
        if (!more) {
            stopped = true;
            return;
        }
        day = day.addDays(1);
        dayRows = 0;
        startDay();
    };

    // How far the read has come: rows read a day at a time come in any order within it.
    bool byDay = false;
    auto readUpTo = [&](const ActivityEvent& e) {
        return byDay || !e.time ? window.start : std::clamp(*e.time, window.start, window.end);
    };

    // Adds a row of the day being read; false stops the read.
    auto add = [&](const ActivityEvent& e) {
        if (counter) {
            batch->add(e);
            if (batch->rows.size() >= RowBatch::kRows) {
                if (!counter->put(std::move(batch), onDay)) {
                    stopped = true;
                    return false;
                }
                batch = counter->emptyBatch();
                batch->day = day;
                batch->window = window;
            }
        } else {
            pairer->add(e);
        }
        if ((outcome.rowsRead & 0xFFF) == 0) {
            if ((counter && !counter->poll(onDay)) ||
                (keepGoing && !keepGoing(double(readUpTo(e) - whole.start) / span))) {
                stopped = true;
                return false;
            }
        }
        return true;
    };

    auto take = [&](const ActivityEvent& e) {
        // Rows come in time order; an unreadable time stays with the day being read, where
        // it only counts as set aside.
        while (e.time && *e.time >= window.end && day <= last) {
            finishDay();
            if (stopped) {
                return false;
            }
        }
        if (day > last) {
            return false;
        }
        ++outcome.rowsRead;
        ++dayRows;
        return add(e);
    };

    // Stopped or failed, the rows still waiting are dropped; the days handed out stay.
    auto settle = [&]() {
        if (counter) {
            if (!stopped && !counter->finish(onDay)) {
                stopped = true;
            }
            std::exception_ptr failed = counter->failure();
            counter.reset();
            if (failed) {
                std::rethrow_exception(failed);
            }
        }
    };

    // A backup with an index on the time is read a day at a time, each day the cheapest
    // way; its rows then always belong to the day read.
    auto takeOfDay = [&](const ActivityEvent& e) {
        ++outcome.rowsRead;
        ++dayRows;
        return add(e);
    };

    QString why;
    bool ok = true;
    if (sqlite3* handle = BackupCallReader::handleOf(source)) {
        BackupCallReader reader(handle);
        const std::optional<bool> indexed = reader.timeIndexed();
        if (indexed && *indexed) {
            byDay = true;
            while (ok && !stopped && day <= last) {
                ok = reader.readDay(window, takeOfDay) == BackupCallReader::Result::Ok;
                if (ok && !stopped) {
                    finishDay();
                }
            }
        } else {
            ok = reader.readEvents(whole, BackupCallReader::Order::Ascending, take) ==
                 BackupCallReader::Result::Ok;
        }
        if (!ok) {
            why = reader.lastError();
        }
    } else {
        ok = readServerActivity(source, whole, BackupCallReader::Order::Ascending, take, &why);
    }
    if (!ok) {
        stopped = true;
        settle();
        outcome.error = why;
        return outcome;
    }
    while (!stopped && day <= last) {
        finishDay();
        if (!stopped && day <= last && keepGoing &&
            !keepGoing(double(window.start - whole.start) / span)) {
            stopped = true;
        }
    }
    settle();
    outcome.cancelled = stopped;
    return outcome;
}

}  // namespace tarvelin
