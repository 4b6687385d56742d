-- Directory database of the stand-in server.
CREATE TABLE tbl_MediaPort (
    displayname text
);
CREATE VIEW vw_MediaPort AS SELECT * FROM tbl_MediaPort;
