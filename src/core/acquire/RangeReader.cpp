#include "core/acquire/RangeReader.h"

#include "core/acquire/CallDataLoad.h"
#include "core/acquire/CallPairing.h"
#include "core/acquire/CallSource.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace tarvelin {

namespace {

/** Pairs a day whose rows are all added, and makes its records as a load of that day alone
    would. */
RangeDay countDay(QDate day, qint64 rows, std::unique_ptr<CallPairer> pairer, const LocalZone& zone,
                  const std::function<void(RangeDay&)>& prepare) {
    pairer->pair();
    pairer->endSearch();
    RangeDay done;
    done.day = day;
    done.rowsRead = rows;
    done.raw.reserve(pairer->calls().size());
    RecordMaker make(zone, nullptr);
    for (const PairedCall& call : pairer->calls()) {
        if (const std::optional<RawPortRecord> record = make(*pairer, call)) {
            done.counters.count(record->callType);
            done.raw.push_back(*record);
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
                        countDay(batch->day, batch->dayRows, std::move(pairer), m_zone, m_prepare);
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

/**
 * Reads and counts whole days of a backup on two threads, each through a connection of its
 * own, while the calling thread hands the finished days out in order. Each day is read,
 * paired and counted as a load of that day alone would; no row crosses between threads.
 * Each connection reads in a snapshot of its own, taken as it starts: a file written to
 * meanwhile by another program may give the two threads' days from slightly different
 * moments, each day whole.
 */
class DayReaders {
public:
    static constexpr int kThreads = 2;

    DayReaders(SourceAddress address, const LocalZone& zone, QDate first, QDate last,
               const std::function<void(RangeDay&)>& prepare)
        : m_address(std::move(address)),
          m_zone(zone),
          m_last(last),
          m_prepare(prepare),
          m_toClaim(first),
          m_toHand(first),
          m_days(std::max<qint64>(first.daysTo(last) + 1, 1)) {}

    ~DayReaders() {
        cancel();
        for (std::thread& t : m_threads) {
            t.join();
        }
    }

    RangeReadOutcome run(const std::function<bool(RangeDay&&)>& onDay,
                         const std::function<bool(double done)>& keepGoing) {
        for (int i = 0; i < kThreads; ++i) {
            m_threads.emplace_back([this] { work(); });
        }
        RangeReadOutcome outcome;
        qint64 handed = 0;
        std::unique_lock lock(m_mutex);
        while (m_toHand <= m_last) {
            // Woken a few times a second even while a day takes long, so Cancel is answered.
            m_changed.wait_for(lock, kAskEvery, [this] {
                return m_ready.count(m_toHand) || !m_error.isEmpty() || m_failure;
            });
            if (m_failure) {
                std::exception_ptr failed = m_failure;
                lock.unlock();
                cancel();
                std::rethrow_exception(failed);
            }
            if (!m_error.isEmpty()) {
                outcome.error = m_error;
                break;
            }
            std::optional<RangeDay> day;
            if (auto found = m_ready.find(m_toHand); found != m_ready.end()) {
                day = std::move(found->second);
                m_ready.erase(found);
                m_toHand = m_toHand.addDays(1);
                ++handed;
            }
            lock.unlock();
            m_changed.notify_all();  // room for a day further on
            bool more = true;
            if (day) {
                outcome.rowsRead += day->rowsRead;
                more = onDay(std::move(*day));
            }
            if (more && keepGoing) {
                more = keepGoing(double(handed) / double(m_days));
            }
            lock.lock();
            if (!more) {
                outcome.cancelled = true;
                break;
            }
        }
        lock.unlock();
        cancel();
        return outcome;
    }

private:
    static constexpr auto kAskEvery = std::chrono::milliseconds(50);
    /** Days read ahead of the one to hand out next: bounds the days held at once. */
    static constexpr qint64 kAhead = kThreads + 1;

    void cancel() {
        m_stop.store(true, std::memory_order_relaxed);
        m_changed.notify_all();
    }

    void work() {
        try {
            LocalZone zone = m_zone;  // a copy of its own for this thread
            // A source of its own, opened and closed on this thread: connections belong to
            // the thread that made them.
            QString why;
            const std::unique_ptr<CallSource> source = openCallSource(m_address, &why);
            if (!source) {
                std::lock_guard lock(m_mutex);
                m_error = why;
                m_changed.notify_all();
                return;
            }
            for (;;) {
                QDate day;
                {
                    std::unique_lock lock(m_mutex);
                    m_changed.wait(lock, [this] {
                        return m_stop.load(std::memory_order_relaxed) || m_toClaim > m_last ||
                               m_toHand.daysTo(m_toClaim) < kAhead;
                    });
                    if (m_stop.load(std::memory_order_relaxed) || m_toClaim > m_last) {
                        return;
                    }
                    day = m_toClaim;
                    m_toClaim = m_toClaim.addDays(1);
                }
                const UtcWindow window = zone.dayWindow(day);
                auto pairer = std::make_unique<CallPairer>(window);
                qint64 rows = 0;
                bool cut = false;
                const auto result = source->readDay(
                    window,
                    [&](const ActivityEvent& e) {
                        pairer->add(e);
                        if ((++rows & 0xFFF) == 0 && m_stop.load(std::memory_order_relaxed)) {
                            cut = true;
                            return false;
                        }
                        return true;
                    },
                    &why);
                if (result != CallSource::Read::Ok) {
                    std::lock_guard lock(m_mutex);
                    m_error = why;
                    m_changed.notify_all();
                    return;
                }
                if (cut) {
                    return;
                }
                RangeDay done = countDay(day, rows, std::move(pairer), zone, m_prepare);
                std::lock_guard lock(m_mutex);
                m_ready.emplace(day, std::move(done));
                m_changed.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(m_mutex);
            m_failure = std::current_exception();
            m_changed.notify_all();
        }
    }

    const SourceAddress m_address;
    const LocalZone& m_zone;
    const QDate m_last;
    const std::function<void(RangeDay&)>& m_prepare;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QDate m_toClaim;
    QDate m_toHand;
    const qint64 m_days;
    std::map<QDate, RangeDay> m_ready;
    QString m_error;
    std::exception_ptr m_failure;
    std::atomic<bool> m_stop{false};
};

/**
 * Reads a range of days in one pass over its rows, a day at a time where the source reads
 * days apart, else in time order; with a counter, the days are paired and counted on a second
 * thread while this one reads on.
 */
class RangeScan {
public:
    RangeScan(const LocalZone& zone, QDate first, QDate last,
              const std::function<bool(RangeDay&&)>& onDay,
              const std::function<bool(double done)>& keepGoing,
              const std::function<void(RangeDay&)>& prepare, RangeThreads threads)
        : m_zone(zone),
          m_last(last),
          m_onDay(onDay),
          m_keepGoing(keepGoing),
          m_prepare(prepare),
          m_whole{zone.dayWindow(first).start, zone.dayWindow(last).end},
          m_span(double(std::max<WallSeconds>(m_whole.end - m_whole.start, 1))),
          m_day(first) {
        if (threads == RangeThreads::Two) {
            m_counter = std::make_unique<DayCounter>(zone, prepare);
        }
        startDay();
    }

    RangeReadOutcome run(CallSource& source) {
        QString why;
        bool ok = true;
        if (source.readsDaysApart()) {
            // Each day the cheapest way; its rows then always belong to the day read.
            m_byDay = true;
            while (ok && !m_stopped && m_day <= m_last) {
                ok = source.readDay(
                         m_window, [this](const ActivityEvent& e) { return addOfDay(e); }, &why) ==
                     CallSource::Read::Ok;
                if (ok && !m_stopped) {
                    finishDay();
                }
            }
        } else {
            const auto readAll = [&] {
                return source.read(
                    m_whole, RowOrder::Ascending,
                    [this](const ActivityEvent& e) { return take(e); }, &why);
            };
            CallSource::Read read = readAll();
            // Refused before a row was taken: nothing to take back, the source reads row by
            // row now. After, the days handed out cannot be taken back: that is a failure.
            if (read == CallSource::Read::Refused && m_outcome.rowsRead == 0) {
                read = readAll();
            }
            ok = read == CallSource::Read::Ok;
        }
        source.endRead();
        if (!ok) {
            m_stopped = true;
            settle();
            m_outcome.error = why;
            return m_outcome;
        }
        // The days after the last row, handed over without rows.
        while (!m_stopped && m_day <= m_last) {
            finishDay();
            if (!m_stopped && m_day <= m_last && m_keepGoing &&
                !m_keepGoing(double(m_window.start - m_whole.start) / m_span)) {
                m_stopped = true;
            }
        }
        settle();
        m_outcome.cancelled = m_stopped;
        return m_outcome;
    }

private:
    void startDay() {
        m_window = m_zone.dayWindow(m_day);
        if (m_counter) {
            m_batch = m_counter->emptyBatch();
            m_batch->day = m_day;
            m_batch->window = m_window;
        } else {
            m_pairer = std::make_unique<CallPairer>(m_window);
        }
    }

    /** Hands the day read over to be counted; the days without rows, too. */
    void finishDay() {
        bool more = true;
        if (m_counter) {
            m_batch->endsDay = true;
            m_batch->dayRows = m_dayRows;
            more = m_counter->put(std::move(m_batch), m_onDay);
        } else {
            more = m_onDay(countDay(m_day, m_dayRows, std::move(m_pairer), m_zone, m_prepare));
        }
        if (!more) {
            m_stopped = true;
            return;
        }
        m_day = m_day.addDays(1);
        m_dayRows = 0;
        startDay();
    }

    /** How far the read has come: rows read a day at a time come in any order within it. */
    WallSeconds readUpTo(const ActivityEvent& e) const {
        return m_byDay || !e.time ? m_window.start
                                  : std::clamp(*e.time, m_window.start, m_window.end);
    }

    /** Adds a row of the day being read; false stops the read. */
    bool add(const ActivityEvent& e) {
        if (m_counter) {
            m_batch->add(e);
            if (m_batch->rows.size() >= RowBatch::kRows) {
                if (!m_counter->put(std::move(m_batch), m_onDay)) {
                    m_stopped = true;
                    return false;
                }
                m_batch = m_counter->emptyBatch();
                m_batch->day = m_day;
                m_batch->window = m_window;
            }
        } else {
            m_pairer->add(e);
        }
        if ((m_outcome.rowsRead & 0xFFF) == 0) {
            if ((m_counter && !m_counter->poll(m_onDay)) ||
                (m_keepGoing && !m_keepGoing(double(readUpTo(e) - m_whole.start) / m_span))) {
                m_stopped = true;
                return false;
            }
        }
        return true;
    }

    bool addOfDay(const ActivityEvent& e) {
        ++m_outcome.rowsRead;
        ++m_dayRows;
        return add(e);
    }

    /** A row of a read in time order; an unreadable time stays with the day being read,
        where it only counts as set aside. */
    bool take(const ActivityEvent& e) {
        while (e.time && *e.time >= m_window.end && m_day <= m_last) {
            finishDay();
            if (m_stopped) {
                return false;
            }
        }
        if (m_day > m_last) {
            return false;
        }
        return addOfDay(e);
    }

    /** Stopped or failed, the rows still waiting are dropped; the days handed out stay. */
    void settle() {
        if (!m_counter) {
            return;
        }
        if (!m_stopped && !m_counter->finish(m_onDay)) {
            m_stopped = true;
        }
        std::exception_ptr failed = m_counter->failure();
        m_counter.reset();
        if (failed) {
            std::rethrow_exception(failed);
        }
    }

    const LocalZone& m_zone;
    const QDate m_last;
    const std::function<bool(RangeDay&&)>& m_onDay;
    const std::function<bool(double done)>& m_keepGoing;
    const std::function<void(RangeDay&)>& m_prepare;
    const UtcWindow m_whole;
    const double m_span;
    std::unique_ptr<DayCounter> m_counter;
    QDate m_day;
    UtcWindow m_window;
    std::unique_ptr<CallPairer> m_pairer;
    std::unique_ptr<RowBatch> m_batch;
    qint64 m_dayRows = 0;
    bool m_stopped = false;
    bool m_byDay = false;
    RangeReadOutcome m_outcome;
};

}  // namespace

RangeReadOutcome readCallRange(CallSource& source, const LocalZone& zone, QDate first, QDate last,
                               const std::function<bool(RangeDay&&)>& onDay,
                               const std::function<bool(double done)>& keepGoing,
                               const std::function<void(RangeDay&)>& prepare,
                               RangeThreads threads) {
    if (!first.isValid() || !last.isValid() || last < first) {
        return {};
    }
    if (threads == RangeThreads::Two && source.readsDaysApart()) {
        // Days read apart are split between two threads: the reading, the longer part, is
        // shared as well.
        DayReaders readers(source.address(), zone, first, last, prepare);
        return readers.run(onDay, keepGoing);
    }
    return RangeScan(zone, first, last, onDay, keepGoing, prepare, threads).run(source);
}

}  // namespace tarvelin
