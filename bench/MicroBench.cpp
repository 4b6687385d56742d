// tarvelin-microbench: the parts of a busy day that matter, one by one. Google Benchmark;
// run with --benchmark_filter=REGEX to pick some, --benchmark_repetitions=N for medians.
// Set TARVELIN_BENCH_CALLS to change the calls of the generated day (default 100,000).

#include "BenchSupport.h"

#include "core/acquire/BackupCallReader.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/data/PortDictionary.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/Capacity.h"
#include "core/reports/DayResults.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"

#include "SampleDataGenerator.h"
#include "SampleDataWriter.h"

#include "chart/ChartPainter.h"
#include "core/reports/ChartModel.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/CallTrafficWindow.h"
#include "ui/windows/TrendsWindow.h"

#include <algorithm>

#include <QApplication>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

using namespace tarvelin;

namespace {

constexpr int kPorts = 250;
const QDate kDay(2024, 3, 5);

/** A generated backup with one busy day, and a prepared local database: made once. */
struct World {
    QTemporaryDir dir;
    bench::StderrPrompt prompt;
    std::unique_ptr<LocalDatabase> localDb;
    std::unique_ptr<Session> session;
    QString backup;
    int calls = 100000;

    World() {
        if (const char* env = std::getenv("TARVELIN_BENCH_CALLS")) {
            calls = std::max(1000, std::atoi(env));
        }
        sampledata::GeneratorOptions o;
        o.seed = 20240305;
        o.ports = kPorts;
        o.firstDay = kDay;
        o.days = 1;
        o.busyDay = kDay;
        o.busyCalls = calls;
        o.timeZone = QTimeZone("Europe/Berlin");
        backup = QDir(dir.path()).filePath(QStringLiteral("busy.mdb"));
        const auto written =
            sampledata::writeBackupFile(sampledata::generateSampleData(o), backup, QString());
        if (!written.ok) {
            qFatal("cannot write the backup: %s", qPrintable(written.error));
        }
        const QString data = QDir(dir.path()).filePath(QStringLiteral("data"));
        localDb = std::make_unique<LocalDatabase>(QCoreApplication::applicationDirPath(), data);
        if (!localDb->prepare(prompt)) {
            qFatal("cannot prepare the local database");
        }
        session = std::make_unique<Session>(QCoreApplication::applicationDirPath(), data, *localDb,
                                            prompt, LocalZone(o.timeZone));
        QString error;
        if (!session->source.openBackup(backup, &error)) {
            qFatal("cannot open the backup: %s", qPrintable(error));
        }
        buildPortDictionaryFromBackup(session->ports, session->source.database());
        session->sourceText = localFileSourceText();
        load();
    }

    void load() {
        NullProgress progress;
        if (session->loadDay(kDay, progress).status != LoadStatus::Loaded) {
            qFatal("the busy day did not load");
        }
    }
};

World& world() {
    static World w;
    return w;
}

/** Records like a busy day's, without a backup: a fixed seed, calls in start order. */
std::vector<RawPortRecord> syntheticDay(int count) {
    std::mt19937 rng(7);
    std::vector<RawPortRecord> rows(static_cast<size_t>(count));
    const WallSeconds midnight = toWallSeconds(kDay, QTime(0, 0));
    for (int i = 0; i < count; ++i) {
        RawPortRecord& r = rows[static_cast<size_t>(i)];
        r.port = static_cast<int>(rng() % kPorts) + 1;
        r.callType = static_cast<int>(rng() % 4) + 1;
        r.startTime = midnight + static_cast<qint64>(i) * 86000 / count;
        r.startUtc = r.startTime;  // the synthetic day is a UTC day
        r.seconds = static_cast<qint64>(rng() % 300);
        r.endTime = r.startTime + r.seconds;
        r.startMinute = minuteOfDay(r.startTime);
        r.endMinute = minuteOfDay(r.endTime);
        r.linesInUse = static_cast<int>(rng() % kPorts);
        r.linesAvailableToTakeCalls = kPorts - r.linesInUse;
    }
    return rows;
}

const std::vector<RawPortRecord>& raw500k() {
    static const std::vector<RawPortRecord> rows = syntheticDay(500000);
    return rows;
}

PortDictionary& ports250() {
    static PortDictionary dict = [] {
        PortDictionary d;
        for (int p = 1; p <= kPorts; ++p) {
            d.insert(QStringLiteral("Port %1").arg(p), p);
        }
        return d;
    }();
    return dict;
}

// --- the record builder, per row -------------------------------------------------------------

void BM_ParseUtcText(benchmark::State& state) {
    const QByteArray text("2024-03-05 13:47:09");
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseWallClock(QLatin1String(text)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseUtcText);

// What the server path still pays: the value as a QString through the QStringView parser.
void BM_ParseUtcQString(benchmark::State& state) {
    const QString text = QStringLiteral("2024-03-05 13:47:09");
    for (auto _ : state) {
        benchmark::DoNotOptimize(wallClockFromSql(QVariant(text)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseUtcQString);

void BM_UtcToLocal(benchmark::State& state) {
    const LocalZone zone(QTimeZone("Europe/Berlin"));
    UtcToLocalConverter toLocal(zone);
    WallSeconds t = toWallSeconds(kDay, QTime(0, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(toLocal(t));
        t += 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UtcToLocal);

void BM_PortDictionaryLookup(benchmark::State& state) {
    PortDictionary& ports = ports250();
    QStringList names;
    for (int p = 1; p <= kPorts; ++p) {
        names.append(QStringLiteral("Port %1").arg(p));
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ports.portIdOf(names[i]));
        i = (i + 1) % kPorts;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PortDictionaryLookup);

void BM_FormatLocalText(benchmark::State& state) {
    char buf[19];
    WallSeconds t = toWallSeconds(kDay, QTime(0, 0));
    for (auto _ : state) {
        formatWallClock(t++, buf);
        benchmark::DoNotOptimize(buf);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatLocalText);

// The whole load of the generated day; items are calls stored.
void BM_LoadDay(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        w.load();
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<int64_t>(w.session->day().records.size()));
    state.counters["calls"] = static_cast<double>(w.session->day().records.size());
}
BENCHMARK(BM_LoadDay)->Unit(benchmark::kMillisecond);

// The backup read alone: the day's rows, handed to nothing.
void BM_BackupRead(benchmark::State& state) {
    World& w = world();
    const UtcWindow window = w.session->zone.dayWindow(kDay);
    int64_t rows = 0;
    for (auto _ : state) {
        BackupCallReader reader(BackupCallReader::handleOf(w.session->source.database()));
        reader.readEvents(window, BackupCallReader::Order::Stored, [&](const ActivityEvent&) {
            ++rows;
            return true;
        });
    }
    state.SetItemsProcessed(rows);
}
BENCHMARK(BM_BackupRead)->Unit(benchmark::kMillisecond);

// --- the scratch table -----------------------------------------------------------------------

void BM_AppendRawPortData(benchmark::State& state) {
    World& w = world();
    const auto& rows = raw500k();
    const size_t count = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        auto appender = std::make_unique<RawPortDataAppender>(w.localDb->database());
        appender->begin();
        for (size_t i = 0; i < count; ++i) {
            appender->append(rows[i]);
        }
        state.PauseTiming();
        appender.reset();  // never committed: rolled back, so every round starts equal
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendRawPortData)->Arg(100000)->Unit(benchmark::kMillisecond);

// --- the computations, over 500,000 calls ----------------------------------------------------

void BM_ComputePortAvailability(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(computePortAvailability(raw500k(), kPorts));
    }
    state.SetItemsProcessed(state.iterations() * 500000);
}
BENCHMARK(BM_ComputePortAvailability)->Unit(benchmark::kMillisecond);

void BM_ComputeCallTraffic(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeCallTraffic(raw500k()));
    }
    state.SetItemsProcessed(state.iterations() * 500000);
}
BENCHMARK(BM_ComputeCallTraffic)->Unit(benchmark::kMillisecond);

void BM_ComputeCallDistribution(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeCallDistribution(raw500k(), {}, kPorts, ports250()));
    }
    state.SetItemsProcessed(state.iterations() * 500000);
}
BENCHMARK(BM_ComputeCallDistribution)->Unit(benchmark::kMillisecond);

void BM_ComputePortTimeUsage(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(computePortTimeUsage(raw500k(), {}, kPorts, ports250()));
    }
    state.SetItemsProcessed(state.iterations() * 500000);
}
BENCHMARK(BM_ComputePortTimeUsage)->Unit(benchmark::kMillisecond);

void BM_ComputeCapacity(benchmark::State& state) {
    const LocalZone utc(QTimeZone::utc());
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeCapacity(raw500k(), utc, kDay, kPorts, 0.01));
    }
    state.SetItemsProcessed(state.iterations() * 500000);
}
BENCHMARK(BM_ComputeCapacity)->Unit(benchmark::kMillisecond);

// --- the result tables -----------------------------------------------------------------------

void BM_WriteResultTables(benchmark::State& state) {
    QSqlDatabase db = world().localDb->database();
    const auto availability = computePortAvailability(raw500k(), kPorts);
    const auto traffic = computeCallTraffic(raw500k());
    const auto distribution = computeCallDistribution(raw500k(), {}, kPorts, ports250());
    const auto usage = computePortTimeUsage(raw500k(), {}, kPorts, ports250());
    for (auto _ : state) {
        writePortAvailability(db, availability);
        writeCallTraffic(db, traffic);
        writeCallDistribution(db, distribution);
        writePortTimeUsage(db, usage);
    }
}
BENCHMARK(BM_WriteResultTables)->Unit(benchmark::kMillisecond);

// Reopening a per-minute report whose table is kept: the row count that says so, then the
// 1440 rows read back.
void BM_ReopenKeptPortAvailability(benchmark::State& state) {
    QSqlDatabase db = world().localDb->database();
    writePortAvailability(db, computePortAvailability(raw500k(), kPorts));
    for (auto _ : state) {
        if (tableRowCount(db, QStringLiteral("PortAvailability")) < 2) {
            state.SkipWithError("the table is not kept");
            break;
        }
        benchmark::DoNotOptimize(readPortAvailability(db));
    }
}
BENCHMARK(BM_ReopenKeptPortAvailability)->Unit(benchmark::kMillisecond);

void BM_ReopenKeptCallTraffic(benchmark::State& state) {
    QSqlDatabase db = world().localDb->database();
    writeCallTraffic(db, computeCallTraffic(raw500k()));
    for (auto _ : state) {
        if (tableRowCount(db, QStringLiteral("CallTraffic")) < 2) {
            state.SkipWithError("the table is not kept");
            break;
        }
        benchmark::DoNotOptimize(readCallTraffic(db));
    }
}
BENCHMARK(BM_ReopenKeptCallTraffic)->Unit(benchmark::kMillisecond);

// A full redraw of the call traffic chart (four series over 1440 minutes) at 1280 x 800,
// unzoomed, from the same chart model the window draws.
void BM_ChartReplot4x1440(benchmark::State& state) {
    World& w = world();
    ChartContext context;
    context.day = w.session->day().day;
    const ChartModel model =
        callTrafficChart(computeCallTraffic(w.session->day().records), context);
    const ChartView view = ChartView::whole(model);
    // To look at what is measured: TARVELIN_BENCH_CHART_PNG=/tmp/chart.png
    if (const QString png = qEnvironmentVariable("TARVELIN_BENCH_CHART_PNG"); !png.isEmpty()) {
        renderChartImage(model, view, QSize(1280, 800)).save(png);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderChartImage(model, view, QSize(1280, 800)));
    }
}
BENCHMARK(BM_ChartReplot4x1440)->Unit(benchmark::kMillisecond);

// Reopening the call traffic window while its table is kept, as the user does: the window
// made, its table read back, the chart built and drawn.
void BM_ReopenKeptCallTrafficWindow(benchmark::State& state) {
    World& w = world();
    QSqlDatabase db = w.localDb->database();
    writeCallTraffic(db, computeCallTraffic(w.session->day().records));
    NullProgress progress;
    for (auto _ : state) {
        CallTrafficWindow window(*w.session, progress, nullptr);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.load();
        window.show();
        benchmark::DoNotOptimize(window.chart()->image());
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReopenKeptCallTrafficWindow)->Unit(benchmark::kMillisecond);

// One frame of the call traffic window's chart (4 x 1,440 minutes) at 1280 x 800 as the user
// changes the view: range(0) 0 switches zoom (whole day, 12 hours, 1 hour in turn), 1 scrolls
// a 6-hour view by a tenth. A frame is the new range set and the chart drawn offscreen; the
// target is 16 ms.
void BM_ChartViewFrame(benchmark::State& state) {
    World& w = world();
    QSqlDatabase db = w.localDb->database();
    writeCallTraffic(db, computeCallTraffic(w.session->day().records));
    NullProgress progress;
    CallTrafficWindow window(*w.session, progress, nullptr);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.load();
    window.resize(1280, 800);
    window.show();
    ReportChart* chart = window.chart();
    const bool scrolling = state.range(0) == 1;
    int step = 0;
    for (auto _ : state) {
        if (scrolling) {
            const double first = (step++ % 30) * 36.0;
            chart->setXRange(first, first + 360);
        } else {
            const double spans[] = {1440, 720, 60};
            const double span = spans[step++ % 3];
            const double first = std::max(0.0, 600 - span / 2);
            chart->setXRange(first, first + span);
        }
        benchmark::DoNotOptimize(chart->image(QSize(1280, 800)));
    }
    state.SetLabel(scrolling ? "scroll" : "zoom");
}
BENCHMARK(BM_ChartViewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Cancel of a range's first run: the time from the cancel (the progress callback answering
// false, as the Trends window's Cancel makes it) to the run's return, at a random moment of
// an 8-day range of the day's size (UTC). range(0) 1: the days counted on a second thread,
// 0: on one. Target: 0.2 s.
struct RangeWorld {
    QTemporaryDir dir;
    QString backup;
    std::unique_ptr<LocalDatabase> localDb;
    std::unique_ptr<Session> session;
    const QDate first;
    const QDate last;

    RangeWorld(QDate from, QDate to, int callsPerDay) : first(from), last(to) {
        sampledata::GeneratorOptions o;
        o.seed = 20240305;
        o.ports = kPorts;
        o.firstDay = first;
        o.days = int(first.daysTo(last)) + 1;
        o.callsPerDay = callsPerDay;
        o.timeZone = QTimeZone::utc();
        backup = QDir(dir.path()).filePath(QStringLiteral("range.mdb"));
        if (!sampledata::writeBackupFile(sampledata::generateSampleData(o), backup, QString()).ok) {
            qFatal("cannot write the range's backup");
        }
        const QString data = QDir(dir.path()).filePath(QStringLiteral("data"));
        bench::StderrPrompt prompt;
        localDb = std::make_unique<LocalDatabase>(QCoreApplication::applicationDirPath(), data);
        if (!localDb->prepare(prompt)) {
            qFatal("cannot prepare the local database");
        }
        session = std::make_unique<Session>(QCoreApplication::applicationDirPath(), data, *localDb,
                                            prompt, LocalZone(QTimeZone::utc()));
        if (!session->source.openBackup(backup)) {
            qFatal("cannot open the range's backup");
        }
        buildPortDictionaryFromBackup(session->ports, session->source.database());
        session->sourceText = localFileSourceText();
    }
};

void BM_RangeCancel(benchmark::State& state) {
    static RangeWorld w(QDate(2024, 3, 4), QDate(2024, 3, 11), world().calls);
    RangeRequest request;
    request.first = w.first;
    request.last = w.last;
    request.zone = LocalZone(QTimeZone::utc());
    request.portCount = kPorts;
    request.useKept = false;
    request.threads = state.range(0) == 1 ? RangeThreads::Two : RangeThreads::One;
    std::mt19937 rng(11);
    for (auto _ : state) {
        const double at = 0.1 + 0.8 * double(rng() % 1000) / 1000.0;
        bool cancel = false;
        std::int64_t cancelledAt = 0;
        runRange(w.session->source.calls(), request, [&](double done) {
            if (done >= at && !cancel) {
                cancel = true;
                cancelledAt = std::chrono::steady_clock::now().time_since_epoch().count();
            }
            return !cancel;
        });
        const auto end = std::chrono::steady_clock::now().time_since_epoch().count();
        state.SetIterationTime(double(end - cancelledAt) / 1e9);
    }
    state.SetLabel(state.range(0) == 1 ? "two threads" : "one thread");
}
BENCHMARK(BM_RangeCancel)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The Trends window opened on a year whose days are all kept: from the window made to its
// charts drawn at 1280 x 800, the kept days read and the range shown. 366 days of a few
// hundred calls each (the kept results do not grow with the calls). Target: 0.3 s.
void BM_TrendsOpenKept(benchmark::State& state) {
    // The window remembers its range in the settings: Qt's test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    // The year before yesterday: kept days that old are not pruned yet.
    static RangeWorld w(QDate::currentDate().addDays(-367), QDate::currentDate().addDays(-2), 400);
    {
        // Every day kept once, as an earlier look at the year leaves them.
        const RangeRequest year = w.session->rangeRequest(w.first, w.last);
        const RangeOutcome first = runRange(w.session->source.calls(), year);
        const RangeOutcome again = runRange(w.session->source.calls(), year);
        if (!first.error.isEmpty() || first.days.size() != 366 || again.keptDays != 366) {
            state.SkipWithError("the year could not be counted and kept");
            return;
        }
    }
    size_t shown = 0;
    for (auto _ : state) {
        TrendsWindow trends(*w.session, w.last);
        trends.resize(1280, 800);
        trends.show();
        trends.setRange(w.first, w.last);
        // Shown once the job's end has reached the window.
        while (trends.isWorking() || trends.days().empty()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        benchmark::DoNotOptimize(trends.grab());
        shown = trends.days().size();
    }
    state.SetLabel(std::to_string(shown) + " days shown");
}
BENCHMARK(BM_TrendsOpenKept)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The chart is drawn without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
