-- Raw server data backup: a copy of the server's port and call activity.
-- This layout is a file format that users keep and exchange; change nothing here.
-- Date-times are UTC text, yyyy-MM-dd HH:mm:ss.
CREATE TABLE tbl_PortActivity (
    CallGUID TEXT,
    CallType INTEGER,
    CreatedDateTime TEXT,
    PhoneNumber TEXT,
    PortID TEXT,
    PortsAvailableToTakeCalls INTEGER,
    PortsInUse INTEGER
);
CREATE INDEX ix_PortActivity_CallGUID ON tbl_PortActivity (CallGUID);
CREATE INDEX ix_PortActivity_CreatedDateTime ON tbl_PortActivity (CreatedDateTime);

CREATE TABLE tbl_CallActivity (
    CallGUID TEXT,
    CallDuration INTEGER,
    CreatedDateTime TEXT
);

CREATE TABLE tbl_MediaPort (
    DisplayName TEXT
);
