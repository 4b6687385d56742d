<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>BackupCallReader</name>
    <message>
        <source>reading the port activity: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallDataLoad</name>
    <message>
        <source>Inbound Calls=%1, MWI Dialouts=%2, Notification Dialouts=%3, TRAP Dialouts=%4</source>
        <extracomment>the counts of a load; each %n is a number with a blank before it when not negative</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No call data found for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No port usage data found in the logs parsed for %1<byte value="xd"/>
This could mean simply that there was no call activity for the time(s) selected or that the logs you are pointing at were generated with a version of Halcyra Ostrelle earlier than 1.1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 row(s) of call data could not be read (a time, call type or port count was missing, not a whole number, negative or too large)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 call(s) ended before they started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 duplicate start row(s) of a call were counted once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 call(s) crossed midnight, so they belong to neither day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>joins two items of a list of what a load left out, not the last two</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>joins the last item to a list of what a load left out</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; these were left out of this load. The other calls were loaded; check the source if the counts look low.</source>
        <extracomment>%1 is the list of what a load left out</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid empty PortName value passed into iGetPortIDFromName function: %1 call(s) had an empty port name. They are counted, and stored with port number -1, so they appear in no per-port report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No call data source is open. Connect to a server (Connect...) or open a backup (Debug &gt; Load raw server data from backup), then load the day again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call data of %1 could not be read from the source: %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the backup file is still in place and readable, then load the day again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the server is running and can be reached, then load the day again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading report database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local analysis database could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Capacity</name>
    <message>
        <source>less than 0.000001%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak %1 of %2 ports busy at %3.</source>
        <extracomment>%3 is a clock time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No port was busy on this day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy hour %1–%2 carried %3 erlangs.</source>
        <extracomment>%1 and %2 are clock times, %3 a number of erlangs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every port busy for %1 s.</source>
        <extracomment>%1 is a number of seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At %1 erlangs, %2 ports give a blocking probability of %3; %4 ports would give %5.</source>
        <extracomment>%3 and %5 are percentages; %4 ports would bring the blocking down to %5</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChartModel</name>
    <message>
        <source>From %1 to %2</source>
        <extracomment>second header line of the per-port charts; %1 and %2 are clock times</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports busy (calls in progress)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports Available Or In Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each column represents 1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines available to take calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Availability Report for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak: %1 ports busy at %2</source>
        <extracomment>%2 is a clock time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Traffic Report for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak: %1 call started at %2</source>
        <extracomment>%2 is a clock time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak: %1 calls started at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Distribution Report for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each column shows the most ports busy in that minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port count (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean busy ports per hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity Report for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak: %1 of %2 ports busy at %3</source>
        <extracomment>%3 is a clock time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy hour %1–%2</source>
        <extracomment>shaded stretch in the legend; %1 and %2 are clock times</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Time Usage Report for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time (seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataSource</name>
    <message>
        <source>The file %1 holds no port activity (tbl_PortActivity).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message>
        <source>Port Availability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports free to take calls and ports busy, minute by minute: the server&apos;s counts at each call start, and the ports busy with calls in progress.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Traffic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls of each type started in each minute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls of each type carried by each port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds each port spent on each call type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The most ports busy in each minute against the port count, the mean of each hour and the busy hour (shaded).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port usage report · %1</source>
        <extracomment>the heading of every page; %1 is the day</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · made %2</source>
        <extracomment>the foot of every page; %1 is the program and its version, %2 a date and time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port usage report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made</source>
        <extracomment>when the document was made</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day in figures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1</source>
        <extracomment>where a report starts, in the list of contents</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <extracomment>a table&apos;s caption on the pages it goes on over</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup file %1</source>
        <extracomment>%1 is a file name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server %1</source>
        <extracomment>%1 is a server&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port usage report for %1</source>
        <extracomment>the document&apos;s title, shown by PDF readers; %1 is the day</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PDF could not be made</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPrompt</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DrawingFile</name>
    <message>
        <source>the PDF could not be started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeatMapPainter</name>
    <message>
        <source>%1, %2: no such hour</source>
        <extracomment>a heat map cell of an hour the day did not have; %1 is the row, %2 the hour</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2
%3: %4 (mean)</source>
        <extracomment>a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its mean value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2
%3: %4</source>
        <extracomment>a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busiest hour of the row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeptResults</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept results could not be opened: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept results could not be prepared: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept results could not be read: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept results could not be written: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept results could not be cleared: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalDatabase</name>
    <message>
        <source>Error in form load routine: %1</source>
        <extracomment>%1 is what went wrong</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some other application or another copy of Tarvelin has the local DB file held open: %1<byte value="xd"/>
Please close all other applications that may have this file open and try again.</source>
        <extracomment>%1 is the path of the local database file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error! Could not find PortData_clean.mdb file in Tarvelin install folder.  Try installing the application again to restore the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in form load routine: could not copy %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in ClearDatabases: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local database is not an open SQLite database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No rows can be added: the append was not begun.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Localize</name>
    <message>
        <source> %1.%2 Build %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OdbcConnection</name>
    <message>
        <source>Login to remote Ostrelle server via ODBC failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error number=%1</source>
        <extracomment>%1 is a number, with a blank before it when not negative</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System error -908 This usually means the server is not found or that the ODBC Proxy is not enabled or cannot be reached on port 20532.  Make sure that port is not being blocked, that the database proxy service is currently active and running and that the server name can be resolved properly from this Windows machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System error -930 This usually means the server is not found.  Make sure that the server name can be resolved properly from this Windows machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System error -11048 This usually means the ODBC driver is not installed properly or it can sometimes mean the PATH environment variable is too long - try moving the INFORMIXDIR/bin reference to the beginning of the PATH.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System error -27001 This usually means the user name or password are wrong or that they correspond to a user that does not have the Remote Database Access role assigned to them or that the user&apos;s password has expired or is set to require a reset at next login or the account has been locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System error %1 %2</source>
        <extracomment>%1 is the driver&apos;s error number, with a blank before it when not negative; %2 is the driver&apos;s own description</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please review the help file for configuration and troubleshooting assistance.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>The password was not saved: no keyring service is available on this computer. Type it again at the next login.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password was not saved in the keyring (%1). Type it again at the next login.</source>
        <extracomment>%1 is the keyring&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortDictionary</name>
    <message>
        <source>Error %1 (%2) in procedure ConstructPortDictionary of Module modMain</source>
        <extracomment>%1 is an error number, %2 its description</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error 457 (This key is already associated with an element of this collection) in procedure ConstructPortDictionary of Module modMain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - could not find any ports defined on the local system.  Program is exiting.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RawDataBackup</name>
    <message>
        <source>The empty copy could not be made at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to remote server not active - exiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty server data MDB file not found in local install folder - try reinstalling the application into a new directory and trying again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in mnuFetchRawData:%1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No port activity data found on the remote server - make sure the data harvester service is running and that call activity has taken place on this server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open local MDB file for writing.  Exiting function (%1)</source>
        <extracomment>%1 is the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in mnuFetchRawData:%1<byte value="xd"/>
The previous backup was left unchanged.</source>
        <extracomment>%1 is the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vw_PortActivity lacks one of the columns CallGUID, CallType, CreatedDateTime, PortID, PortsAvailableToTakeCalls, PortsInUse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data collection done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data collection done. The server holds no call activity rows: only the port activity was copied.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistryAPI</name>
    <message>
        <source>Unable to create the registry key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported value type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteConnection</name>
    <message>
        <source>Error %1 (%2) in procedure %3 of Form frmRemoteConnection</source>
        <extracomment>%1 is an error number, %2 its description, %3 the name of a routine</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must provide a login name to connect to the remote database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must provide a password to connect to the remote database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must supply a port to connect to the remote database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must provide the name or IP address of the remote server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure ConstructPortDictionary of Module modMain</source>
        <extracomment>%1 is an error number, %2 its description</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only digits allow for port number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportEngine</name>
    <message>
        <source>Crunching database...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>No calls are loaded, so this report is empty. Choose a day and press &quot;Load Data&quot; in the main window, then open the report again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SavedServers</name>
    <message>
        <source>Could not copy %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in %1:%2</source>
        <extracomment>%1 is the name of a routine, %2 what went wrong</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ServerInfo_Clean.MDB file not found in the install folder - try reinstalling TREVIK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not delete the outdated file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template %1 has an outdated layout - try reinstalling the program.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqlHelpers</name>
    <message>
        <source>%1 has an unfinished change (the journal file %1-journal left by a program that stopped while writing it). It is rolled back only when the file is opened with write access, and backups are opened read-only to keep them unchanged. Open it once with a SQLite tool that may write to it and its folder (for example: sqlite3 FILE &quot;PRAGMA quick_check&quot;), which rolls the change back, then open it here again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has an unfinished change (the journal file %1-journal left by a program that stopped while writing it). It is rolled back only when the file is opened with write access. Open it once with a SQLite tool that may write to it and its folder (for example: sqlite3 FILE &quot;PRAGMA quick_check&quot;), which rolls the change back, then open it here again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a write-ahead log (%1-wal) and its folder %2 cannot be written, so the log cannot be read with it. Copy the file together with its -wal and -shm files to a folder you can write to and open the copy. (%3)</source>
        <extracomment>%1 is the file, %2 its folder, %3 the driver&apos;s own error text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file: choose a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file (it is a FIFO, device or socket), so it cannot be read as a database: choose a database file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be read: you have no permission to read it. Ask its owner for read access, or use a copy.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Summaries</name>
    <message>
        <source>Inbound Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Availability Summary Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Ports In Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min Ports Available To Take Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Traffic Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Distribution Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound Call Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MWI Dialout Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Dialout Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRAP Dialout Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Time Usage Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Busy Ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carried Erlangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound Erlangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dial-out Erlangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds With Every Port Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <extracomment>first cell of the line under a summary grid</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error, could not find port #%1 in the %2 database.</source>
        <extracomment>%1 is a port number, %2 the name of a result table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The summary could not be saved to %1: %2. Any earlier file of that name was left unchanged. Choose another file name or folder and save again.</source>
        <extracomment>%1 is a file path, %2 the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrendsChart</name>
    <message>
        <source>%1 to %2</source>
        <extracomment>a range of days; %1 and %2 are dates</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports busy / erlangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily Peaks for %1</source>
        <extracomment>%1 is a day or a range of days</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak busy ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy-hour traffic (erlangs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port count (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest: %1 of %2 ports busy on %3</source>
        <extracomment>%3 is a day</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls per Day for %1</source>
        <extracomment>%1 is a day or a range of days</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>day</source>
        <extracomment>column of the trends window&apos;s days grid; the CSV file keeps the English name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inbound_calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mwi_dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notification_dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trap_dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total_calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>peak_busy_ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>peak_time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>busy_hour_start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>busy_hour_erlangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all_busy_seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>port_count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blocking_target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ports_needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 by Hour and Weekday for %2</source>
        <extracomment>heat map title; %1 is what the cells show, %2 a day or a range of days</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 by Hour for %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>a series of a compared chart in the legend; %1 is the series, %2 its day</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compared with %1</source>
        <extracomment>%1 is a date</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Unable to contact application home page to check for version.  You can access the home page and check for updated versions of all Brevand Halcyra tools by going to %1</source>
        <extracomment>%1 is the address of the tools site</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An updated version of this tool is available on %1.  Click OK to open the application home page now</source>
        <extracomment>%1 is the address of the tools site</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated version is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the most up to date version of this tool installed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>The end time must be greater than the start time for a report to be generated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching call data from remote database. This may take a few moments...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::PortAxisReportWindow</name>
    <message>
        <source>&amp;Order of ports:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busiest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Zoom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::ReportChart</name>
    <message>
        <source>the printer could not start the print job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the print job could not be finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer reported an error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::ReportWindow</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Compare with day…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 – %2 and %3</source>
        <extracomment>title of a report compared with another day; %1 is the report, %2 and %3 are days</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare with day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw over %1 the day</source>
        <extracomment>label of the day picker; %1 is the loaded day</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day %1 could not be read from the source: %2. Check that the source is still open and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in PrintChart routine: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Files (*.png);;BMP Files (*.bmp);;PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chart could not be saved to %1: %2. Choose another folder or file name and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::SiteZoneBox</name>
    <message>
        <source>Type part of a zone name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time zone of the site whose calls are loaded: days start at its midnight and all times are shown in it. Remembered for each server and backup file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::SummaryWindow</name>
    <message>
        <source>Save As CSV File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as CSV File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in LoadForm routine: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file for CSV output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary information saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmAbout</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port and call activity analysis for Halcyra Ostrelle voice-messaging servers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © 2026 Brevand. All rights reserved.
Halcyra and Ostrelle are trademarks of Brevand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No languages loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation into %1 could not be read. Reinstall the program to repair its language files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmCallDistribution</name>
    <message>
        <source>Call Distribution Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save chart to bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmCallDistribution form: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save chart to bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Summary &amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;24 Ports</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmCallTraffic</name>
    <message>
        <source>Call Traffic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmCallTraffic form: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show summary &amp;information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show 1&amp;2 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;4 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;1 Hour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmCapacity</name>
    <message>
        <source>Capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The capacity report could not be made: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean busy ports per hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Summary &amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show 1&amp;2 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;4 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;1 Hour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmHelp</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help page not found&lt;/h2&gt;&lt;p&gt;The help page &lt;b&gt;Tarvelin.htm&lt;/b&gt; was not found in the program folder:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%1&lt;/tt&gt;&lt;/p&gt;&lt;p&gt;Reinstall Tarvelin to restore it.&lt;/p&gt;</source>
        <extracomment>%1 is the program folder</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmMain</name>
    <message>
        <source>No languages loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation into %1 could not be read. Reinstall the program to repair its language files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Report From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ostrelle Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select day:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Availability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Traffic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows how many ports are available to take calls over the course of the day.  Useful for finding out if you&apos;re running low on ports configured to answer calls at any point in the day.  This report is always run over the entire day, however you can zoom  or out from 1 hour to a full 24 hour scope on the resulting graph so you should be able to get the detail you need.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The  X axis shows the time of day, the Y axis shows the minimum number of ports available to take calls and/or the maximum number of ports busy for each minute of the day.  Remember, some ports may be dedicated to do only dialout operations so the number of ports busy does not reflect how many ports are available to take calls directly in all cases.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the counts for which types of calls hit each port totaled up over the time period specified.  Inbound calls, MWI dialouts, Notification dialouts and TRAP dialouts are totaled for each port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X axis shows the port numbers, the Y axis shows the number of each type of call that came into or originated from that port over the time period specified.  You can select which types of calls are shown on the graph dynamically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This report totals up the number of seconds each port spent servicing the different types of calls.  Call types can include inbound calls, notification dialouts, MWI dialouts or TRAP dialouts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X axis shows the port numbers and the Y axis shows the number of seconds used for each of the call types for that port over the time period specified.  You can select which call types are shown in the graph dynamically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows how many calls of each type came in or went out for each minute of the day over the time specified.  Gives a graphical view of what kinds of calls are hitting the system or being generated by the system over the course of the day.  This report is always run over the full day&apos;s worth of data, however you can choose to zoom to show as little as 1 hour of data at a time on the chart so you should be able to see what you need to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X axis shows the time, the Y axis shows the total number of calls of each type that came into or originated from the entire system across all ports for each minute of the day.  You can select which types of calls are shown in the graph dynamically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows how many ports were busy at every second of the day, counted from the exact start and end of every call, against the number of ports.  Finds the day&apos;s peak, the busiest hour and its traffic in erlangs, how long every port was busy, and how many ports that traffic needs for the blocking target you choose (Erlang B).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X axis shows the time, the Y axis the most ports busy in each minute.  The busy hour is shaded; the port count and the mean busy ports of each hour are drawn as lines.  The day&apos;s figures are written beneath the chart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run report for calls that started between these times:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>through</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure against</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ports:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as in the port list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Blocking target:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Trends over days...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save day report as &amp;PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fetch raw server report data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load raw server data from backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check for updated version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will gather all the port and call related report data off the remote server - it may take a while, are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to remote server not active - exiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying raw server data to the backup file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load raw server data from backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDB Data Files (*.mdb *.MDB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open MDB file of raw port output data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save day report as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day report could not be saved to %1: %2. Choose another folder or file name and try again.</source>
        <extracomment>%1 is the file, %2 what went wrong</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmPortAvailability</name>
    <message>
        <source>Port Availability Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Data In Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in frmPortAvailability form Load routine: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating report, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports available to take calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ports busy (calls in progress)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Summary &amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;no Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show 1&amp;2 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;4 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;1 Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No call activity found in log!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmPortTimeUse</name>
    <message>
        <source>Port Time Usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmPortTimeUse form: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Chart to Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Summary &amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;24 Ports </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Y Axis Scale to &amp;Total Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmRemoteConnection</name>
    <message>
        <source>Brevand Halcyra Ostrelle Remote Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelin::frmTrends</name>
    <message>
        <source>Trends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <extracomment>the range of days: From [day] to [day]</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save days as &amp;CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save chart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print chart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear &amp;kept results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last day lies before the first. Choose a first day on or before the last day.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days were chosen; at most %2 can be shown at once. Choose a shorter range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No call data source is open. Connect to a server or open a backup, then show the days again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1 to %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled: %1 of the days were finished and are shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days: %2 kept from earlier, %3 rows of call data read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 The days shown are right; they will be counted again next time.</source>
        <extracomment>%1 says why the days could not be kept</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call data could not be read from the source: %1. The days finished before the failure are shown; check the source and show the days again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save days as CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The days could not be saved to %1: %2. Any earlier file of that name was left unchanged. Choose another file name or folder and save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG (*.png);;BMP (*.bmp);;PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chart could not be saved to %1: %2. Choose another file name or folder and save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer could not be started. Check the printer and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear every kept day? The next trends of any source count their days from the call data again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kept results could not be cleared: %1. Close other Tarvelin windows and commands that may be using them and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept results cleared.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
