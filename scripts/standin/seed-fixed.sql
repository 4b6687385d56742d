-- A small fixed data set for the stand-in server, used until the sample-data generator is
-- part of the build. Twelve ports named "Port 1" .. "Port 12" (so a text sort puts
-- "Port 10" before "Port 2"), three UTC days from 2026-03-07 (the New York change to
-- daylight saving time falls on 2026-03-08 07:00 UTC). Deterministic: no random values.
-- Call types: 1 inbound, 3 MWI, 4 notification, 5 TRAP; each call has a start row and a
-- hang-up row (type 0) with the same callguid and portid.

\connect HalcyraDirDB
INSERT INTO tbl_MediaPort (displayname)
SELECT 'Port ' || p FROM generate_series(1, 12) AS p;

\connect HalcyraRptDB
CREATE TEMP TABLE seed_calls AS
SELECT format('%s-%s-%s', d, h, p) AS callguid,
       (ARRAY[1, 3, 4, 5])[((d + h + p) % 4) + 1] AS calltype,
       timestamp '2026-03-07 00:00:00' + make_interval(days => d, hours => h, mins => p * 3,
                                                       secs => p) AS started,
       40 + ((d * 7 + h * 5 + p * 11) % 200) AS duration,
       '555' || lpad((d * 1000 + h * 40 + p)::text, 4, '0') AS phonenumber,
       'Port ' || p AS portid,
       1 + ((h + p) % 5) AS inuse
FROM generate_series(0, 2) AS d,
     generate_series(0, 23) AS h,
     generate_series(1, 12) AS p
WHERE (h + p + d) % 3 = 0;

INSERT INTO tbl_PortActivity (callguid, calltype, createddatetime, phonenumber, portid,
                              portsavailabletotakecalls, portsinuse)
SELECT callguid, calltype, started, phonenumber, portid, 12 - inuse, inuse FROM seed_calls
UNION ALL
SELECT callguid, 0, started + make_interval(secs => duration), phonenumber, portid,
       12 - inuse + 1, inuse - 1 FROM seed_calls;

INSERT INTO tbl_CallActivity (callguid, callduration, createddatetime)
SELECT callguid, duration, started FROM seed_calls;
