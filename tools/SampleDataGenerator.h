#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <vector>

namespace tarvelin::sampledata {

/** The server's call type codes as they appear in tbl_PortActivity.CallType. */
enum ServerCallType : int {
    Hangup = 0,
    Inbound = 1,
    MwiDialout = 3,
    NotificationDialout = 4,
    TrapDialout = 5,
};

/** What to simulate. Same options (seed included) give the same rows. */
struct GeneratorOptions {
    quint64 seed = 1;
    /** Ports "Port 1" .. "Port N". */
    int ports = 48;
    /** The last \c dialoutPorts ports only dial out; the others also answer. */
    int dialoutPorts = 4;
    /** First local day and number of days. */
    QDate firstDay;
    int days = 1;
    /** Calls offered on a weekday (about; days vary a little, weekends are quieter). */
    int callsPerDay = 6000;
    /** One day (inside the range) that gets exactly \c busyCalls calls offered. */
    QDate busyDay;
    int busyCalls = 0;
    QTimeZone timeZone = QTimeZone::systemTimeZone();
    /** Leave out a few hang-up rows and force calls across every local midnight. */
    bool oddities = false;
};

/** Largest port count accepted: port numbers stay far below 16-bit limits. */
inline constexpr int kMaxPorts = 9999;
inline constexpr int kMaxDays = 3660;
inline constexpr int kMaxCallsPerDay = 5'000'000;

/** Empty when the options can be simulated, else a message saying what to change. */
QString validateOptions(const GeneratorOptions& options);

/** One call that found a port. Times are UTC seconds since 1970-01-01. */
struct SimulatedCall {
    qint64 startUtc = 0;
    qint64 endUtc = 0;
    quint64 guidRandom = 0;
    quint64 phoneDigits = 0;
    quint32 guidDay = 0;
    quint32 guidIndex = 0;
    quint16 guidRandom2 = 0;
    /** 0-based port index: its display name is "Port " + (port + 1). */
    qint32 port = 0;
    ServerCallType type = Inbound;
    /** Digits in the phone number; 0 means no number (an empty PhoneNumber). */
    quint8 phoneLength = 0;
    /** Oddity: the server never logged this call's hang-up. */
    bool missingHangup = false;
};

/** One tbl_PortActivity row, in the order the server logged them. */
struct PortEvent {
    qint64 utc = 0;
    quint32 call = 0;  // index into SampleData::calls
    bool hangup = false;
    qint32 portsInUse = 0;
    qint32 portsAvailableToTakeCalls = 0;
};

struct GeneratorStats {
    qint64 offeredCalls = 0;
    qint64 droppedCalls = 0;
    qint64 missingHangups = 0;
    /** Recorded calls by server code (index = code). */
    std::array<qint64, 6> callsByType{};
    /** Smallest factor applied to call lengths so that a very busy day fits the ports. */
    double durationScale = 1.0;
};

struct SampleData {
    QStringList portNames;
    std::vector<SimulatedCall> calls;  // in start order
    std::vector<PortEvent> events;     // in log order: by time, hang-ups first at a tie
    GeneratorStats stats;
};

/** Runs the simulation. The options must have passed validateOptions. */
SampleData generateSampleData(const GeneratorOptions& options);

/** "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", unique per call. */
QString callGuidText(const SimulatedCall& call);
/** The digits of the phone number, or an empty text. */
QString phoneNumberText(const SimulatedCall& call);
/** "Port " + (index + 1). */
QString portName(int portIndex);
/** UTC seconds as "yyyy-MM-dd HH:mm:ss". */
QString formatUtc(qint64 utcSeconds);
/** Same, appended to \a out as Latin-1 bytes (fast path for the writers). */
void appendUtc(QByteArray& out, qint64 utcSeconds);

}  // namespace tarvelin::sampledata
