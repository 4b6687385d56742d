-- Reporting database of the stand-in server. Times are UTC wall-clock values.
CREATE TABLE tbl_PortActivity (
    callguid text,
    calltype integer,
    createddatetime timestamp without time zone,
    phonenumber text,
    portid text,
    portsavailabletotakecalls integer,
    portsinuse integer
);
CREATE INDEX ix_portactivity_callguid ON tbl_PortActivity (callguid);
CREATE INDEX ix_portactivity_createddatetime ON tbl_PortActivity (createddatetime);

CREATE TABLE tbl_CallActivity (
    callguid text,
    callduration integer,
    createddatetime timestamp without time zone
);

CREATE VIEW vw_PortActivity AS SELECT * FROM tbl_PortActivity;
CREATE VIEW vw_CallActivity AS SELECT * FROM tbl_CallActivity;
