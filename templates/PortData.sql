-- Local analysis database: one load of call data and the four report result tables.
-- Date-times are local wall-clock text, yyyy-MM-dd HH:mm:ss.
CREATE TABLE RawPortData (
    Port INTEGER,
    CallType INTEGER,
    StartTime TEXT,
    LinesAvailableToTakeCalls INTEGER,
    LinesInUse INTEGER,
    StartMinute INTEGER,
    EndTime TEXT,
    Seconds INTEGER,
    EndMinute INTEGER
);

CREATE TABLE PortAvailability (
    Minute INTEGER,
    MinLinesAvailableToTakeCalls INTEGER,
    MaxLinesInUse INTEGER,
    LastMinLinesAvailableToTakeCalls INTEGER,
    LastMaxLinesInUse INTEGER
);

CREATE TABLE CallTraffic (
    Minute INTEGER,
    InboundCalls INTEGER,
    MWIDialouts INTEGER,
    NotificationDialouts INTEGER,
    TRAPDialouts INTEGER
);

CREATE TABLE CallDistribution (
    Port INTEGER,
    PortName TEXT,
    InboundCalls INTEGER,
    MWIDialouts INTEGER,
    NotificationDialouts INTEGER,
    TRAPDialouts INTEGER
);

CREATE TABLE PortTimeUsage (
    Port INTEGER,
    PortName TEXT,
    InboundCalls INTEGER,
    InboundCallSeconds REAL,
    MWIDialouts INTEGER,
    MWIDialoutSeconds REAL,
    NotificationDialouts INTEGER,
    NotificationDialoutSeconds REAL,
    TRAPDialouts INTEGER,
    TRAPDialoutSeconds REAL
);
