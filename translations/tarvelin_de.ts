<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BackupCallReader</name>
    <message>
        <source>reading the port activity: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>Lesen der Portaktivität: %1</translation>
    </message>
</context>
<context>
    <name>CallDataLoad</name>
    <message>
        <source>Inbound Calls=%1, MWI Dialouts=%2, Notification Dialouts=%3, TRAP Dialouts=%4</source>
        <extracomment>the counts of a load; each %n is a number with a blank before it when not negative</extracomment>
        <translation>Eingehende Anrufe=%1, MWI-Wählvorgänge=%2, Benachrichtigungs-Wählvorgänge=%3, TRAP-Wählvorgänge=%4</translation>
    </message>
    <message>
        <source>No call data found for %1</source>
        <translation>Keine Anrufdaten für %1 gefunden</translation>
    </message>
    <message>
        <source>No port usage data found in the logs parsed for %1<byte value="xd"/>
This could mean simply that there was no call activity for the time(s) selected or that the logs you are pointing at were generated with a version of Halcyra Ostrelle earlier than 1.1.</source>
        <translation>In den für %1 ausgewerteten Protokollen wurden keine Portnutzungsdaten gefunden.<byte value="xd"/>
Das kann einfach bedeuten, dass im gewählten Zeitraum keine Anrufaktivität stattfand oder dass die verwendeten Protokolle von einer Version von Halcyra Ostrelle vor 1.1 erzeugt wurden.</translation>
    </message>
    <message>
        <source>%1 row(s) of call data could not be read (a time, call type or port count was missing, not a whole number, negative or too large)</source>
        <translation>%1 Zeile(n) mit Anrufdaten konnten nicht gelesen werden (eine Zeit, ein Anruftyp oder eine Portanzahl fehlte, war keine ganze Zahl, negativ oder zu groß)</translation>
    </message>
    <message>
        <source>%1 call(s) ended before they started</source>
        <translation>%1 Anruf(e) endeten vor ihrem Beginn</translation>
    </message>
    <message>
        <source>%1 duplicate start row(s) of a call were counted once</source>
        <translation>%1 doppelte Startzeile(n) eines Anrufs wurden nur einmal gezählt</translation>
    </message>
    <message>
        <source>%1 call(s) crossed midnight, so they belong to neither day</source>
        <translation>%1 Anruf(e) reichten über Mitternacht und gehören daher zu keinem der beiden Tage</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>joins two items of a list of what a load left out, not the last two</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>joins the last item to a list of what a load left out</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1; these were left out of this load. The other calls were loaded; check the source if the counts look low.</source>
        <extracomment>%1 is the list of what a load left out</extracomment>
        <translation>%1; diese wurden bei diesem Ladevorgang ausgelassen. Die übrigen Anrufe wurden geladen; prüfen Sie die Quelle, falls die Zahlen zu niedrig erscheinen.</translation>
    </message>
    <message>
        <source>Invalid empty PortName value passed into iGetPortIDFromName function: %1 call(s) had an empty port name. They are counted, and stored with port number -1, so they appear in no per-port report.</source>
        <translation>Ungültiger leerer PortName-Wert an die Funktion iGetPortIDFromName übergeben: %1 Anruf(e) hatten einen leeren Portnamen. Sie werden mitgezählt und mit der Portnummer -1 gespeichert, erscheinen also in keinem Bericht je Port.</translation>
    </message>
    <message>
        <source>No call data source is open. Connect to a server (Connect...) or open a backup (Debug &gt; Load raw server data from backup), then load the day again.</source>
        <translation>Keine Anrufdatenquelle geöffnet. Verbinden Sie sich mit einem Server (Verbinden...) oder öffnen Sie eine Sicherung (Debug &gt; Server-Rohdaten aus Sicherung laden) und laden Sie den Tag dann erneut.</translation>
    </message>
    <message>
        <source>The call data of %1 could not be read from the source: %2. %3</source>
        <translation>Die Anrufdaten von %1 konnten nicht aus der Quelle gelesen werden: %2. %3</translation>
    </message>
    <message>
        <source>Check that the backup file is still in place and readable, then load the day again.</source>
        <translation>Prüfen Sie, ob die Sicherungsdatei noch vorhanden und lesbar ist, und laden Sie den Tag dann erneut.</translation>
    </message>
    <message>
        <source>Check that the server is running and can be reached, then load the day again.</source>
        <translation>Prüfen Sie, ob der Server läuft und erreichbar ist, und laden Sie den Tag dann erneut.</translation>
    </message>
    <message>
        <source>Reading report database...</source>
        <translation>Berichtsdatenbank wird gelesen...</translation>
    </message>
    <message>
        <source>The local analysis database could not be written: %1</source>
        <translation>Die lokale Analysedatenbank konnte nicht geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>Capacity</name>
    <message>
        <source>Peak %1 of %2 ports busy at %3.</source>
        <extracomment>%3 is a clock time</extracomment>
        <translation>Spitze um %3: %1 von %2 Ports belegt.</translation>
    </message>
    <message>
        <source>No port was busy on this day.</source>
        <translation>An diesem Tag war kein Port belegt.</translation>
    </message>
    <message>
        <source>Busy hour %1–%2 carried %3 erlangs.</source>
        <extracomment>%1 and %2 are clock times, %3 a number of erlangs</extracomment>
        <translation>In der Hauptverkehrsstunde %1–%2 wurden %3 Erlang abgewickelt.</translation>
    </message>
    <message>
        <source>Every port busy for %1 s.</source>
        <extracomment>%1 is a number of seconds</extracomment>
        <translation>Alle Ports %1 s lang belegt.</translation>
    </message>
    <message>
        <source>At the busy hour&apos;s %1 erlangs, %2 ports block %3 of calls; %4 ports are the fewest for %5.</source>
        <extracomment>%3 and %5 are percentages; %4 is the smallest number of ports blocking at most %5</extracomment>
        <translation>Bei den %1 Erlang der Hauptverkehrsstunde blockieren %2 Ports %3 der Anrufe; mindestens %4 Ports sind für %5 nötig.</translation>
    </message>
    <message>
        <source>No traffic was carried, so no port is needed.</source>
        <translation>Es wurde kein Verkehr getragen, daher wird kein Port benötigt.</translation>
    </message>
    <message>
        <source>set by hand; the port list has %1</source>
        <extracomment>the Ports control was set by hand; %1 is the number of ports in the server&apos;s port list</extracomment>
        <translation>von Hand gesetzt; die Portliste hat %1</translation>
    </message>
    <message>
        <source>Port count %1: %2.</source>
        <extracomment>%1 is a number of ports, %2 says where it came from</extracomment>
        <translation>Portanzahl %1: %2.</translation>
    </message>
    <message>
        <source>less than %1</source>
        <extracomment>a blocking share too small to write; %1 is the smallest share written, with its %</extracomment>
        <translation>weniger als %1</translation>
    </message>
    <message>
        <source>No moment with every port busy.</source>
        <translation>Kein Zeitpunkt, an dem alle Ports belegt waren.</translation>
        <source>Busy hour from %1, still running, carried %2 erlangs so far.</source>
        <extracomment>a busy hour that has not ended yet (live); %1 is a clock time, %2 erlangs</extracomment>
        <translation>Die Hauptverkehrsstunde ab %1 läuft noch; bisher wurden %2 Erlang abgewickelt.</translation>
    </message>
</context>
<context>
    <name>ChartModel</name>
    <message>
        <source>From %1 to %2</source>
        <extracomment>second header line of the per-port charts; %1 and %2 are clock times</extracomment>
        <translation>Von %1 bis %2</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Ports busy (calls in progress)</source>
        <translation>Belegte Ports (laufende Anrufe)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Ports Available Or In Use</source>
        <translation>Freie oder belegte Ports</translation>
    </message>
    <message>
        <source>Each column represents 1 minute</source>
        <translation>Jede Säule entspricht 1 Minute</translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation>Derzeit belegte Ports</translation>
    </message>
    <message>
        <source>Port Availability Report for %1</source>
        <translation>Portverfügbarkeitsbericht für %1</translation>
    </message>
    <message>
        <source>Peak: %1 ports busy at %2</source>
        <extracomment>%2 is a clock time</extracomment>
        <translation>Spitze: %1 Ports belegt um %2</translation>
    </message>
    <message>
        <source>Number of Calls</source>
        <translation>Anzahl Anrufe</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP-Wählvorgänge</translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>Benachrichtigungs-Wählvorgänge</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI-Wählvorgänge</translation>
    </message>
    <message>
        <source>Call Traffic Report for %1</source>
        <translation>Anrufverkehrsbericht für %1</translation>
    </message>
    <message>
        <source>Peak: %1 call started at %2</source>
        <extracomment>%2 is a clock time</extracomment>
        <translation>Spitze: %1 Anruf begann um %2</translation>
    </message>
    <message>
        <source>Peak: %1 calls started at %2</source>
        <translation>Spitze: %1 Anrufe begannen um %2</translation>
    </message>
    <message>
        <source>Call Distribution Report for %1</source>
        <translation>Anrufverteilungsbericht für %1</translation>
    </message>
    <message>
        <source>Ports busy</source>
        <translation>Belegte Ports</translation>
    </message>
    <message>
        <source>Each column shows the most ports busy in that minute</source>
        <translation>Jede Säule zeigt die Höchstzahl belegter Ports in dieser Minute</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>Max. belegte Ports</translation>
    </message>
    <message>
        <source>Port count (%1)</source>
        <translation>Portanzahl (%1)</translation>
    </message>
    <message>
        <source>Mean busy ports per hour</source>
        <translation>Mittel belegter Ports je Stunde</translation>
    </message>
    <message>
        <source>Capacity Report for %1</source>
        <translation>Kapazitätsbericht für %1</translation>
    </message>
    <message>
        <source>Peak: %1 of %2 ports busy at %3</source>
        <extracomment>%3 is a clock time</extracomment>
        <translation>Spitze: %1 von %2 Ports belegt um %3</translation>
    </message>
    <message>
        <source>Busy hour %1–%2</source>
        <extracomment>shaded stretch in the legend; %1 and %2 are clock times</extracomment>
        <translation>Hauptverkehrsstunde %1–%2</translation>
    </message>
    <message>
        <source>Time (seconds)</source>
        <translation>Zeit (Sekunden)</translation>
    </message>
    <message>
        <source>No data for this day</source>
        <translation>Keine Daten für diesen Tag</translation>
    </message>
    <message>
        <source>Data from %1 to %2 only</source>
        <extracomment>on a day the records cover only in part; %1 and %2 are clock times</extracomment>
        <translation>Daten nur von %1 bis %2</translation>
    </message>
    <message>
        <source>Port count %1: %2</source>
        <extracomment>%1 is a number of ports, %2 says it was set by hand and how many the port list has</extracomment>
        <translation>Portanzahl %1: %2</translation>
    </message>
    <message>
        <source>Ports available to take calls</source>
        <translation>Für Anrufe freie Ports</translation>
    </message>
    <message numerus="yes">
        <source>Live: up to %1, %n call(s) in progress</source>
        <extracomment>today read up to %1 (a clock time); %n calls had no hang-up yet then</extracomment>
        <translation>
            <numerusform>Live: bis %1, %n Anruf läuft</numerusform>
            <numerusform>Live: bis %1, %n Anrufe laufen</numerusform>
        </translation>
    </message>
    <message>
        <source>Port Time Use Report for %1</source>
        <translation>Port-Zeitnutzungsbericht für %1</translation>
        <source>Busy hour from %1 so far</source>
        <extracomment>shaded stretch in the legend: a busy hour that has not ended yet (live); %1 is a clock time</extracomment>
        <translation>Hauptverkehrsstunde ab %1 (bisher)</translation>
    </message>
</context>
<context>
    <name>ChartPainter</name>
    <message>
        <source>Peak at %1, before this view</source>
        <translation>Spitze um %1, vor diesem Ausschnitt</translation>
    </message>
    <message>
        <source>Peak at %1, after this view</source>
        <translation>Spitze um %1, nach diesem Ausschnitt</translation>
    </message>
    <message>
        <source>%1, before this view</source>
        <translation>%1, vor diesem Ausschnitt</translation>
    </message>
    <message>
        <source>%1, after this view</source>
        <translation>%1, nach diesem Ausschnitt</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Keine Daten</translation>
    </message>
    <message>
        <source>Not yet</source>
        <translation>Noch nicht</translation>
    </message>
</context>
<context>
    <name>DataSource</name>
    <message>
        <source>The file %1 holds no port activity (tbl_PortActivity).</source>
        <translation>Die Datei %1 enthält keine Portaktivität (tbl_PortActivity).</translation>
    </message>
    <message>
        <source>The file %1 has a table tbl_PortActivity without the column %2.</source>
        <extracomment>%1 is the file, %2 a column name</extracomment>
        <translation>Die Datei %1 hat eine Tabelle tbl_PortActivity ohne die Spalte %2.</translation>
    </message>
    <message>
        <source>Could not open MDB file of raw port output data</source>
        <translation>MDB-Datei mit Port-Rohdaten konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Choose a file made by Debug &gt; Fetch raw server report data. The data source, the day and the report windows are unchanged.</source>
        <translation>Wählen Sie eine mit Debug &gt; Rohdaten vom Server abrufen erstellte Datei. Datenquelle, Tag und Berichtsfenster bleiben unverändert.</translation>
    </message>
    <message>
        <source>The file %1 is not a SQLite database, so it is no raw data backup. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>Die Datei %1 ist keine SQLite-Datenbank und damit keine Rohdaten-Sicherung. (%2)</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its database cannot be read. Use another copy of it. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>Die Datei %1 ist beschädigt: Ihre Datenbank kann nicht gelesen werden. Verwenden Sie eine andere Kopie. (%2)</translation>
    </message>
    <message>
        <source>The ODBC driver manager cannot be used.</source>
        <translation>Der ODBC-Treibermanager kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The file %1 has a view tbl_PortActivity that cannot be read: %2. Use another copy of the backup, or one made by Debug &gt; Fetch raw server report data.</source>
        <extracomment>%1 is the file, %2 the database&apos;s own error text (naming what is missing)</extracomment>
        <translation>Die Datei %1 hat eine Sicht tbl_PortActivity, die sich nicht lesen lässt: %2. Verwenden Sie eine andere Kopie der Sicherung oder eine, die mit Debug &gt; Rohdaten vom Server abrufen angelegt wurde.</translation>
        <translation>Die Datei %1 enthält eine Sicht tbl_PortActivity, die nicht gelesen werden kann: %2. Verwenden Sie eine andere Kopie der Sicherung oder eine mit Debug &gt; Rohdaten vom Server abrufen erstellte.</translation>
    </message>
    <message>
        <source>The file %1 is no longer there.</source>
        <extracomment>%1 is the backup file</extracomment>
        <translation>Die Datei %1 ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>%1 is no longer a file.</source>
        <extracomment>%1 is the backup file</extracomment>
        <translation>%1 ist keine Datei mehr.</translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message>
        <source>Port Availability</source>
        <translation>Portverfügbarkeit</translation>
    </message>
    <message>
        <source>Ports free to take calls and ports busy, minute by minute: the server&apos;s counts at each call start, and the ports busy with calls in progress.</source>
        <translation>Für Anrufe freie und belegte Ports, Minute für Minute: die Zählwerte des Servers bei jedem Anrufbeginn und die durch laufende Anrufe belegten Ports.</translation>
    </message>
    <message>
        <source>Call Traffic</source>
        <translation>Anrufverkehr</translation>
    </message>
    <message>
        <source>Calls of each type started in each minute.</source>
        <translation>Begonnene Anrufe jedes Typs in jeder Minute.</translation>
    </message>
    <message>
        <source>Call Distribution</source>
        <translation>Anrufverteilung</translation>
    </message>
    <message>
        <source>Calls of each type carried by each port.</source>
        <translation>Anrufe jedes Typs je Port.</translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation>Port-Zeitnutzung</translation>
    </message>
    <message>
        <source>Seconds each port spent on each call type.</source>
        <translation>Sekunden, die jeder Port mit jedem Anruftyp belegt war.</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>The most ports busy in each minute against the port count, the mean of each hour and the busy hour (shaded).</source>
        <translation>Die Höchstzahl belegter Ports jeder Minute im Vergleich zur Portanzahl, der Mittelwert jeder Stunde und die Hauptverkehrsstunde (schattiert).</translation>
    </message>
    <message>
        <source>Port usage report · %1</source>
        <extracomment>the heading of every page; %1 is the day</extracomment>
        <translation>Portnutzungsbericht · %1</translation>
    </message>
    <message>
        <source>%1 · made %2</source>
        <extracomment>the foot of every page; %1 is the program and its version, %2 a date and time</extracomment>
        <translation>%1 · erstellt %2</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Port usage report</source>
        <translation>Portnutzungsbericht</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Made</source>
        <extracomment>when the document was made</extracomment>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>The day in figures</source>
        <translation>Der Tag in Zahlen</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>page %1</source>
        <extracomment>where a report starts, in the list of contents</extracomment>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <extracomment>a table&apos;s caption on the pages it goes on over</extracomment>
        <translation>%1 (Fortsetzung)</translation>
    </message>
    <message>
        <source>Backup file %1</source>
        <extracomment>%1 is a file name</extracomment>
        <translation>Sicherungsdatei %1</translation>
    </message>
    <message>
        <source>Server %1</source>
        <extracomment>%1 is a server&apos;s name</extracomment>
        <translation>Server %1</translation>
    </message>
    <message>
        <source>Port usage report for %1</source>
        <translation>Portnutzungsbericht für %1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>a range of days; %1 and %2 are dates</extracomment>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Range report</source>
        <translation>Zeitraumbericht</translation>
    </message>
    <message>
        <source>Range report · %1</source>
        <extracomment>the heading of every page of a range report; %1 is the range of days</extracomment>
        <translation>Zeitraumbericht · %1</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>The sizing in words</source>
        <translation>Die Dimensionierung in Worten</translation>
    </message>
    <message>
        <source>Range report for %1</source>
        <translation>Zeitraumbericht für %1</translation>
    </message>
    <message>
        <source>Sizing</source>
        <translation>Dimensionierung</translation>
    </message>
    <message>
        <source>The weekly high values (the mean of each week&apos;s three busiest daily busy hours) with the growth line, its 90 % band and the traffic the port count carries at the target; the weeks ahead are shaded. The rules:</source>
        <translation>Die Wochenhöchstwerte (der Mittelwert der drei verkehrsreichsten täglichen Hauptverkehrsstunden jeder Woche) mit der Wachstumsgeraden, ihrem 90-%-Band und dem Verkehr, den die Portanzahl beim Blockierungsziel abwickelt; die kommenden Wochen sind schattiert. Die Regeln:</translation>
    </message>
    <message>
        <source>Sizing figures</source>
        <translation>Dimensionierungswerte</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>%1; needs %2</source>
        <translation>%1; benötigt %2</translation>
    </message>
    <message>
        <source>Daily Peaks</source>
        <translation>Tagesspitzen</translation>
    </message>
    <message>
        <source>Each day&apos;s peak of busy ports and its busy-hour traffic in erlangs, against the port count.</source>
        <translation>Die Spitze belegter Ports jedes Tages und der Verkehr seiner Hauptverkehrsstunde in Erlang, im Vergleich zur Portanzahl.</translation>
    </message>
    <message>
        <source>Calls per Day</source>
        <translation>Anrufe pro Tag</translation>
    </message>
    <message>
        <source>The calls of each type on each day.</source>
        <translation>Die Anrufe jedes Typs an jedem Tag.</translation>
    </message>
    <message>
        <source>Heat Map</source>
        <translation>Heatmap</translation>
    </message>
    <message>
        <source>The highest busy ports by hour and day (by weekday, averaged over the complete days, beyond five weeks); the busiest hour of each row is outlined.</source>
        <translation>Die meisten belegten Ports nach Stunde und Tag (bei mehr als fünf Wochen nach Wochentag, gemittelt über die vollständigen Tage); die verkehrsreichste Stunde jeder Zeile ist umrandet.</translation>
    </message>
    <message>
        <source>Each day of the range; a partial day is starred, and only complete days are sized.</source>
        <translation>Jeder Tag des Zeitraums; ein Teiltag ist mit einem Stern markiert, und nur vollständige Tage zählen für die Dimensionierung.</translation>
    </message>
    <message>
        <source>The day was read up to %1, as it is still being written; the rest of it is not counted. </source>
        <extracomment>a day still being written; %1 is the clock time it was read up to</extracomment>
        <translation>Der Tag wurde bis %1 gelesen, da er noch geschrieben wird; der Rest des Tages ist nicht mitgezählt. </translation>
    </message>
    <message>
        <source>The source holds no record of this day. </source>
        <translation>Die Quelle enthält keinen Datensatz dieses Tages. </translation>
    </message>
    <message>
        <source>The source&apos;s records cover this day from %1 to %2 only; the time outside is not counted. </source>
        <extracomment>%1 and %2 are clock times; the hours they fall in are marked partial in the summaries</extracomment>
        <translation>Die Datensätze der Quelle umfassen diesen Tag nur von %1 bis %2; die Zeit außerhalb ist nicht mitgezählt. </translation>
    </message>
</context>
<context>
    <name>DialogPrompt</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin für Ostrelle</translation>
    </message>
</context>
<context>
    <name>DrawingFile</name>
    <message>
        <source>the PDF could not be started</source>
        <translation>das PDF konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>FileSave</name>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>BMP images (*.bmp)</source>
        <translation>BMP-Bilder (*.bmp)</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <extracomment>%1 is a file path</extracomment>
        <translation>%1 ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>The file %1 could not be saved: %2. Any earlier file of that name was left unchanged. Choose another folder or file name and save again.</source>
        <extracomment>%1 is a file path, %2 what went wrong</extracomment>
        <translation>Die Datei %1 konnte nicht gespeichert werden: %2. Eine frühere Datei dieses Namens blieb unverändert. Wählen Sie einen anderen Ordner oder Dateinamen und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>Summary information saved</source>
        <extracomment>a brief notice after a summary&apos;s CSV file was saved</extracomment>
        <translation>Übersichtsdaten gespeichert</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <extracomment>a brief notice after a save; %1 is the file&apos;s name</extracomment>
        <translation>%1 gespeichert</translation>
    </message>
</context>
<context>
    <name>HeatMapPainter</name>
    <message>
        <source>%1, %2: no such hour</source>
        <extracomment>a heat map cell of an hour the day did not have; %1 is the row, %2 the hour</extracomment>
        <translation>%1, %2: diese Stunde gab es nicht</translation>
    </message>
    <message>
        <source>%1, %2
%3: %4</source>
        <extracomment>a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its value</extracomment>
        <translation>%1, %2
%3: %4</translation>
    </message>
    <message>
        <source>Busiest hour of the row</source>
        <translation>Verkehrsreichste Stunde der Zeile</translation>
    </message>
    <message>
        <source>%1, %2: no complete day</source>
        <extracomment>a heat map cell of a weekday without a complete day; %1 is the row, %2 the hour</extracomment>
        <translation>%1, %2: kein vollständiger Tag</translation>
    </message>
    <message>
        <source>%1, %2: no data</source>
        <extracomment>a heat map cell outside the data; %1 is the row, %2 the hour</extracomment>
        <translation>%1, %2: keine Daten</translation>
    </message>
    <message>
        <source>%1, %2
%3: %4 (mean of %5 days)</source>
        <extracomment>a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its mean value, %5 how many complete days the mean is of</extracomment>
        <translation>%1, %2
%3: %4 (Mittelwert aus %5 Tagen)</translation>
    </message>
</context>
<context>
    <name>KeptResults</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The kept results could not be prepared: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>Die gespeicherten Ergebnisse konnten nicht vorbereitet werden: %1</translation>
    </message>
    <message>
        <source>The kept results could not be read: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>Die gespeicherten Ergebnisse konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The kept results could not be written: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>Die gespeicherten Ergebnisse konnten nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The kept results could not be cleared: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>Die gespeicherten Ergebnisse konnten nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>The kept results %1 could not be used (%2); the file was set aside as %3 and the kept results start anew.</source>
        <extracomment>%1 is the file, %2 what is wrong with it, %3 the name it was moved to</extracomment>
        <translation>Die gespeicherten Ergebnisse %1 konnten nicht verwendet werden (%2); die Datei wurde als %3 beiseitegelegt, und die gespeicherten Ergebnisse beginnen neu.</translation>
    </message>
</context>
<context>
    <name>LiveFlow</name>
    <message>
        <source>Live · paused, updated %1</source>
        <extracomment>%1 is the clock time the day was last read up to</extracomment>
        <translation>Live · angehalten, aktualisiert %1</translation>
    </message>
    <message>
        <source>Live · updated %1 · the source could not be read</source>
        <extracomment>the last refresh could not read the source; the next one tries again</extracomment>
        <translation>Live · aktualisiert %1 · die Quelle konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Live · updated %1</source>
        <translation>Live · aktualisiert %1</translation>
    </message>
    <message>
        <source>&amp;Pause live updates</source>
        <translation>Live-Aktualisierung &amp;anhalten</translation>
    </message>
</context>
<context>
    <name>LocalDatabase</name>
    <message>
        <source>Error in form load routine: %1</source>
        <extracomment>%1 is what went wrong</extracomment>
        <translation>Fehler in der Routine zum Laden des Formulars: %1</translation>
    </message>
    <message>
        <source>Some other application or another copy of Tarvelin has the local DB file held open: %1<byte value="xd"/>
Please close all other applications that may have this file open and try again.</source>
        <extracomment>%1 is the path of the local database file</extracomment>
        <translation>Eine andere Anwendung oder eine weitere Instanz von Tarvelin hält die lokale Datenbankdatei geöffnet: %1<byte value="xd"/>
Bitte schließen Sie alle anderen Anwendungen, die diese Datei geöffnet haben könnten, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Error! Could not find PortData_clean.mdb file in Tarvelin install folder.  Try installing the application again to restore the file.</source>
        <translation>Fehler! Die Datei PortData_clean.mdb wurde im Installationsordner von Tarvelin nicht gefunden.  Installieren Sie die Anwendung erneut, um die Datei wiederherzustellen.</translation>
    </message>
    <message>
        <source>Error in form load routine: could not copy %1 to %2.</source>
        <translation>Fehler in der Routine zum Laden des Formulars: %1 konnte nicht nach %2 kopiert werden.</translation>
    </message>
    <message>
        <source>Error in ClearDatabases: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>Fehler in ClearDatabases: %1</translation>
    </message>
    <message>
        <source>The local database is not an open SQLite database.</source>
        <translation>Die lokale Datenbank ist keine geöffnete SQLite-Datenbank.</translation>
    </message>
    <message>
        <source>No rows can be added: the append was not begun.</source>
        <translation>Es können keine Zeilen hinzugefügt werden: Das Anfügen wurde nicht begonnen.</translation>
    </message>
</context>
<context>
    <name>Localize</name>
    <message>
        <source> %1.%2 Build %3</source>
        <translation> %1.%2 Build %3</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>the one long form of a day (a Qt date format): &quot;Saturday, 12 December 2026&quot;</extracomment>
        <translation>dddd, d. MMMM yyyy</translation>
    </message>
    <message>
        <source>ddd d MMM yyyy</source>
        <extracomment>the one short form of a day (a Qt date format): &quot;Sat 12 Dec 2026&quot;</extracomment>
        <translation>ddd d. MMM yyyy</translation>
    </message>
    <message>
        <source>ddd d MMM</source>
        <extracomment>the short form without the year (a Qt date format): &quot;Sat 12 Dec&quot;; keep it short, charts write one under each day</extracomment>
        <translation>ddd d. MMM</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <extracomment>a day without its weekday (a Qt date format): &quot;12 Dec 2026&quot;</extracomment>
        <translation>d. MMM yyyy</translation>
    </message>
</context>
<context>
    <name>OdbcConnection</name>
    <message>
        <source>Login to remote Ostrelle server via ODBC failed</source>
        <translation>Anmeldung am entfernten Ostrelle-Server über ODBC fehlgeschlagen</translation>
    </message>
    <message>
        <source>Error number=%1</source>
        <extracomment>%1 is a number, with a blank before it when not negative</extracomment>
        <translation>Fehlernummer=%1</translation>
    </message>
    <message>
        <source>System error -908 This usually means the server is not found or that the ODBC Proxy is not enabled or cannot be reached on port 20532.  Make sure that port is not being blocked, that the database proxy service is currently active and running and that the server name can be resolved properly from this Windows machine.</source>
        <translation>Systemfehler -908 Dies bedeutet meist, dass der Server nicht gefunden wird oder dass der ODBC-Proxy nicht aktiviert oder auf Port 20532 nicht erreichbar ist.  Stellen Sie sicher, dass dieser Port nicht blockiert wird, dass der Datenbank-Proxydienst aktiv ist und läuft und dass der Servername von diesem Windows-Rechner aus korrekt aufgelöst werden kann.</translation>
    </message>
    <message>
        <source>System error -930 This usually means the server is not found.  Make sure that the server name can be resolved properly from this Windows machine.</source>
        <translation>Systemfehler -930 Dies bedeutet meist, dass der Server nicht gefunden wird.  Stellen Sie sicher, dass der Servername von diesem Windows-Rechner aus korrekt aufgelöst werden kann.</translation>
    </message>
    <message>
        <source>System error -11048 This usually means the ODBC driver is not installed properly or it can sometimes mean the PATH environment variable is too long - try moving the INFORMIXDIR/bin reference to the beginning of the PATH.</source>
        <translation>Systemfehler -11048 Dies bedeutet meist, dass der ODBC-Treiber nicht richtig installiert ist, manchmal auch, dass die Umgebungsvariable PATH zu lang ist – verschieben Sie in diesem Fall den Eintrag INFORMIXDIR/bin an den Anfang von PATH.</translation>
    </message>
    <message>
        <source>System error -27001 This usually means the user name or password are wrong or that they correspond to a user that does not have the Remote Database Access role assigned to them or that the user&apos;s password has expired or is set to require a reset at next login or the account has been locked.</source>
        <translation>Systemfehler -27001 Dies bedeutet meist, dass Benutzername oder Passwort falsch sind, dass dem Benutzer die Rolle „Remote Database Access“ nicht zugewiesen ist, dass sein Passwort abgelaufen ist oder bei der nächsten Anmeldung zurückgesetzt werden muss oder dass das Konto gesperrt ist.</translation>
    </message>
    <message>
        <source>System error %1 %2</source>
        <extracomment>%1 is the driver&apos;s error number, with a blank before it when not negative; %2 is the driver&apos;s own description</extracomment>
        <translation>Systemfehler %1 %2</translation>
    </message>
    <message>
        <source>Please review the help file for configuration and troubleshooting assistance.</source>
        <translation>Hinweise zu Konfiguration und Fehlerbehebung finden Sie in der Hilfedatei.</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <extracomment>%1 is the ODBC driver&apos;s own error text</extracomment>
        <translation>Meldung des Treibers: %1</translation>
    </message>
    <message>
        <source>The driver said: %1 (SQLSTATE %2)</source>
        <extracomment>%1 is the ODBC driver&apos;s own error text, %2 its five-character SQLSTATE code</extracomment>
        <translation>Meldung des Treibers: %1 (SQLSTATE %2)</translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>The password was not saved: no keyring service is available on this computer. Type it again at the next login.</source>
        <translation>Das Passwort wurde nicht gespeichert: Auf diesem Computer ist kein Schlüsselbunddienst verfügbar. Geben Sie es bei der nächsten Anmeldung erneut ein.</translation>
    </message>
    <message>
        <source>The password was not saved in the keyring (%1). Type it again at the next login.</source>
        <extracomment>%1 is the keyring&apos;s own error text</extracomment>
        <translation>Das Passwort wurde nicht im Schlüsselbund gespeichert (%1). Geben Sie es bei der nächsten Anmeldung erneut ein.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>PortAxisReportWindow</name>
    <message>
        <source>Inbound Calls</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI-Wählvorgänge</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>Benachrichtigungs-Wählvorgänge</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP-Wählvorgänge</translation>
    </message>
</context>
<context>
    <name>PortDictionary</name>
    <message>
        <source>Error %1 (%2) in procedure ConstructPortDictionary of Module modMain</source>
        <extracomment>%1 is an error number, %2 its description</extracomment>
        <translation>Fehler %1 (%2) in Prozedur ConstructPortDictionary des Moduls modMain</translation>
    </message>
    <message>
        <source>Error 457 (This key is already associated with an element of this collection) in procedure ConstructPortDictionary of Module modMain</source>
        <translation>Fehler 457 (Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet) in Prozedur ConstructPortDictionary des Moduls modMain</translation>
    </message>
    <message>
        <source>Error - could not find any ports defined on the local system.  Program is exiting.</source>
        <translation>Fehler – auf dem lokalen System sind keine Ports definiert.  Das Programm wird beendet.</translation>
    </message>
</context>
<context>
    <name>RawDataBackup</name>
    <message>
        <source>The empty copy could not be made at %1.</source>
        <translation>Die leere Kopie konnte nicht unter %1 angelegt werden.</translation>
    </message>
    <message>
        <source>Connection to remote server not active - exiting</source>
        <translation>Verbindung zum entfernten Server nicht aktiv – Vorgang wird abgebrochen</translation>
    </message>
    <message>
        <source>Empty server data MDB file not found in local install folder - try reinstalling the application into a new directory and trying again.</source>
        <translation>Leere MDB-Datei für Serverdaten im lokalen Installationsordner nicht gefunden – installieren Sie die Anwendung in ein neues Verzeichnis und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Error in mnuFetchRawData:%1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>Fehler in mnuFetchRawData:%1</translation>
    </message>
    <message>
        <source>No port activity data found on the remote server - make sure the data harvester service is running and that call activity has taken place on this server.</source>
        <translation>Auf dem entfernten Server wurden keine Portaktivitätsdaten gefunden – stellen Sie sicher, dass der Datensammeldienst läuft und auf diesem Server Anrufaktivität stattgefunden hat.</translation>
    </message>
    <message>
        <source>Could not open local MDB file for writing.  Exiting function (%1)</source>
        <extracomment>%1 is the reason</extracomment>
        <translation>Lokale MDB-Datei konnte nicht zum Schreiben geöffnet werden.  Funktion wird beendet (%1)</translation>
    </message>
    <message>
        <source>Error in mnuFetchRawData:%1<byte value="xd"/>
The previous backup was left unchanged.</source>
        <extracomment>%1 is the reason</extracomment>
        <translation>Fehler in mnuFetchRawData:%1<byte value="xd"/>
Die vorherige Sicherung blieb unverändert.</translation>
    </message>
    <message>
        <source>vw_PortActivity lacks one of the columns CallGUID, CallType, CreatedDateTime, PortID, PortsAvailableToTakeCalls, PortsInUse.</source>
        <translation>In vw_PortActivity fehlt eine der Spalten CallGUID, CallType, CreatedDateTime, PortID, PortsAvailableToTakeCalls, PortsInUse.</translation>
    </message>
    <message>
        <source>Data collection done</source>
        <translation>Datenerfassung abgeschlossen</translation>
    </message>
    <message>
        <source>Data collection done. The server holds no call activity rows: only the port activity was copied.</source>
        <translation>Datenerfassung abgeschlossen. Der Server enthält keine Zeilen mit Anrufaktivität: Nur die Portaktivität wurde kopiert.</translation>
    </message>
</context>
<context>
    <name>RemoteConnection</name>
    <message>
        <source>Unable to create the registry key</source>
        <translation>Der Registrierungsschlüssel konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure %3 of Form frmRemoteConnection</source>
        <extracomment>%1 is an error number, %2 its description, %3 the name of a routine</extracomment>
        <translation>Fehler %1 (%2) in Prozedur %3 des Formulars frmRemoteConnection</translation>
    </message>
    <message>
        <source>You must provide a login name to connect to the remote database</source>
        <translation>Sie müssen einen Anmeldenamen angeben, um sich mit der entfernten Datenbank zu verbinden</translation>
    </message>
    <message>
        <source>You must provide a password to connect to the remote database</source>
        <translation>Sie müssen ein Passwort angeben, um sich mit der entfernten Datenbank zu verbinden</translation>
    </message>
    <message>
        <source>You must supply a port to connect to the remote database</source>
        <translation>Sie müssen einen Port angeben, um sich mit der entfernten Datenbank zu verbinden</translation>
    </message>
    <message>
        <source>You must provide the name or IP address of the remote server</source>
        <translation>Sie müssen den Namen oder die IP-Adresse des entfernten Servers angeben</translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure ConstructPortDictionary of Module modMain</source>
        <extracomment>%1 is an error number, %2 its description</extracomment>
        <translation>Fehler %1 (%2) in Prozedur ConstructPortDictionary des Moduls modMain</translation>
    </message>
    <message>
        <source>Only digits allow for port number</source>
        <translation>Für die Portnummer sind nur Ziffern zulässig</translation>
    </message>
</context>
<context>
    <name>ReportEngine</name>
    <message>
        <source>Crunching database...</source>
        <translation>Datenbank wird ausgewertet...</translation>
    </message>
</context>
<context>
    <name>ReportMenus</name>
    <message>
        <source>Show Summary &amp;Information</source>
        <translation>Übersicht &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;No Zoom</source>
        <translation>&amp;Kein Zoom</translation>
    </message>
    <message>
        <source>Show 1&amp;2 Hours</source>
        <translation>1&amp;2 Stunden anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;4 Hours</source>
        <translation>&amp;4 Stunden anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;1 Hour</source>
        <translation>&amp;1 Stunde anzeigen</translation>
    </message>
    <message>
        <source>&amp;Save Chart to Bitmap</source>
        <translation>Diagramm als Bitmap &amp;speichern</translation>
    </message>
    <message>
        <source>Show &amp;24 Ports</source>
        <translation>&amp;24 Ports anzeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Print Chart</source>
        <translation>Diagramm &amp;drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Druck&amp;vorschau…</translation>
    </message>
    <message>
        <source>&amp;Compare with day…</source>
        <translation>Mit &amp;Tag vergleichen…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Go to Peak</source>
        <translation>Zur &amp;Spitze</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>Diagramm als Bitmap speichern</translation>
    </message>
    <message>
        <source>&amp;Save As CSV File</source>
        <translation>Als CSV-Datei &amp;speichern</translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>No calls are loaded, so this report is empty. Choose a day and press &quot;Load Data&quot; in the main window, then open the report again.</source>
        <translation>Es sind keine Anrufe geladen, daher ist dieser Bericht leer. Wählen Sie im Hauptfenster einen Tag, klicken Sie auf „Daten laden“ und öffnen Sie den Bericht dann erneut.</translation>
    </message>
</context>
<context>
    <name>SaveFlow</name>
    <message>
        <source>the PDF could not be made</source>
        <translation>das PDF konnte nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>SavedServers</name>
    <message>
        <source>Could not copy %1 to %2.</source>
        <translation>%1 konnte nicht nach %2 kopiert werden.</translation>
    </message>
    <message>
        <source>Could not create %1.</source>
        <translation>%1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Error in %1:%2</source>
        <extracomment>%1 is the name of a routine, %2 what went wrong</extracomment>
        <translation>Fehler in %1:%2</translation>
    </message>
    <message>
        <source>ServerInfo_Clean.MDB file not found in the install folder - try reinstalling TREVIK.</source>
        <translation>Die Datei ServerInfo_Clean.MDB wurde im Installationsordner nicht gefunden – installieren Sie TREVIK erneut.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Could not delete the outdated file %1.</source>
        <translation>Die veraltete Datei %1 konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The template %1 has an outdated layout - try reinstalling the program.</source>
        <translation>Die Vorlage %1 hat ein veraltetes Layout – installieren Sie das Programm erneut.</translation>
    </message>
</context>
<context>
    <name>SizingReport</name>
    <message>
        <source>%1 erlangs</source>
        <extracomment>traffic in erlangs</extracomment>
        <translation>%1 Erlang</translation>
    </message>
    <message>
        <source>1 port</source>
        <translation>1 Port</translation>
    </message>
    <message>
        <source>%1 ports</source>
        <translation>%1 Ports</translation>
    </message>
    <message>
        <source>The mean DBH of the busiest day</source>
        <translation>Die DBH des verkehrsreichsten Tages</translation>
    </message>
    <message>
        <source>The mean DBH of the %1 busiest days</source>
        <translation>Der Mittelwert der DBH der %1 verkehrsreichsten Tage</translation>
    </message>
    <message>
        <source>Not enough weeks for a forecast: %1 of the 6 needed have at least 4 counted days.</source>
        <extracomment>%1 is the number of weeks with at least 4 counted days</extracomment>
        <translation>Zu wenige Wochen für eine Prognose: %1 der 6 nötigen Wochen haben mindestens 4 gezählte Tage.</translation>
    </message>
    <message>
        <source>The traffic is not growing: the %1 are enough on the line.</source>
        <translation>Der Verkehr wächst nicht: Laut der Geraden reichen die %1 aus.</translation>
    </message>
    <message>
        <source>The %1 are enough on the line for at least 2 years.</source>
        <translation>Laut der Geraden reichen die %1 noch mindestens 2 Jahre aus.</translation>
    </message>
    <message>
        <source>The %1 run out in the week of %2.</source>
        <translation>Die %1 reichen in der Woche vom %2 nicht mehr aus.</translation>
    </message>
    <message>
        <source>With 90 % confidence between the weeks of %1 and %2.</source>
        <extracomment>%1 and %2 are weeks</extracomment>
        <translation>Mit 90 % Sicherheit zwischen den Wochen vom %1 und vom %2.</translation>
    </message>
    <message>
        <source>With 90 % confidence not before the week of %1.</source>
        <translation>Mit 90 % Sicherheit nicht vor der Woche vom %1.</translation>
    </message>
    <message>
        <source>Busiest day</source>
        <translation>Verkehrsreichster Tag</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 am %2</translation>
    </message>
    <message>
        <source>The highest daily busy hour (DBH) of the counted days (%1): 60 minutes on whole minutes, the earliest of equals</source>
        <extracomment>%1 is the number of counted days</extracomment>
        <translation>Die höchste tägliche Hauptverkehrsstunde (DBH) der gezählten Tage (%1): 60 Minuten auf ganzen Minuten, bei Gleichstand die früheste</translation>
    </message>
    <message>
        <source>Time-consistent busy hour</source>
        <translation>Zeitkonsistente Hauptverkehrsstunde</translation>
    </message>
    <message>
        <source>%1 from %2 to %3</source>
        <translation>%1 von %2 bis %3</translation>
    </message>
    <message>
        <source>The clock hour starting on a quarter hour whose traffic averaged over the counted days is highest (TCBH)</source>
        <translation>Die zur Viertelstunde beginnende Stunde, deren Verkehr im Mittel über die gezählten Tage am höchsten ist (TCBH)</translation>
    </message>
    <message>
        <source>Normal load</source>
        <translation>Normallast</translation>
    </message>
    <message>
        <source>High load</source>
        <translation>Hochlast</translation>
    </message>
    <message>
        <source>size on it and the growth until the next change</source>
        <translation>darauf und auf das Wachstum bis zur nächsten Erweiterung dimensionieren</translation>
    </message>
    <message>
        <source>As carried: %1</source>
        <translation>Wie abgewickelt: %1</translation>
    </message>
    <message>
        <source>%1 offered, %2 carried</source>
        <translation>%1 angeboten, %2 abgewickelt</translation>
    </message>
    <message>
        <source>Saturated: the %1 carried all they could</source>
        <translation>Ausgelastet: Die %1 wickelten ab, so viel sie konnten</translation>
    </message>
    <message>
        <source>Offered traffic</source>
        <translation>Angebotener Verkehr</translation>
    </message>
    <message>
        <source>Lost calls cleared: the A with A (1 - B(N, A)) equal to the carried high load on N = %1 ports; none when the high load reaches N</source>
        <translation>Verlustsystem: das A, bei dem A (1 - B(N, A)) der abgewickelten Hochlast auf N = %1 Ports gleicht; keines, wenn die Hochlast N erreicht</translation>
    </message>
    <message>
        <source>Not enough weeks (%1 of 6)</source>
        <translation>Zu wenige Wochen (%1 von 6)</translation>
    </message>
    <message>
        <source>%1 erlangs a week (90 %: %2 to %3)</source>
        <extracomment>%1 is the slope, %2 and %3 its 90 % interval, all in erlangs a week</extracomment>
        <translation>%1 Erlang pro Woche (90 %: %2 bis %3)</translation>
    </message>
    <message>
        <source>Growth</source>
        <translation>Wachstum</translation>
    </message>
    <message>
        <source>A least-squares line through each week&apos;s high value (the mean of its 3 busiest DBH; weeks with at least 4 counted days, 6 weeks at least), with the 90 % interval of its slope (Student t)</source>
        <translation>Eine Ausgleichsgerade (kleinste Quadrate) durch den Höchstwert jeder Woche (der Mittelwert ihrer 3 höchsten DBH; Wochen mit mindestens 4 gezählten Tagen, mindestens 6 Wochen), mit dem 90-%-Intervall ihrer Steigung (Student-t)</translation>
    </message>
    <message>
        <source>Ports run out</source>
        <translation>Ports reichen nicht mehr</translation>
    </message>
    <message>
        <source>The first week after the last counted one whose value on the line needs more than %1 at %2 blocking</source>
        <translation>Die erste Woche nach der letzten gezählten, deren Wert auf der Geraden bei %2 Blockierung mehr als %1 benötigt</translation>
    </message>
    <message>
        <source>Not enough weeks</source>
        <translation>Zu wenige Wochen</translation>
    </message>
    <message>
        <source>Not growing</source>
        <translation>Kein Wachstum</translation>
    </message>
    <message>
        <source>Not within 2 years</source>
        <translation>Nicht innerhalb von 2 Jahren</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <extracomment>%1 is the Monday of a week</extracomment>
        <translation>Woche vom %1</translation>
    </message>
    <message>
        <source>(90 %: %1 to %2)</source>
        <extracomment>%1 and %2 are the weeks of the 90 % interval; %2 may be &quot;later&quot;</extracomment>
        <translation>(90 %: %1 bis %2)</translation>
    </message>
    <message>
        <source>later</source>
        <translation>später</translation>
    </message>
    <message>
        <source>No complete day in the range: nothing to size.</source>
        <translation>Kein vollständiger Tag im Zeitraum: nichts zu dimensionieren.</translation>
    </message>
    <message>
        <source>needs %1 at %2</source>
        <extracomment>%1 is a number of ports, %2 the blocking target</extracomment>
        <translation>benötigt %1 bei %2</translation>
    </message>
    <message>
        <source>Week (Monday)</source>
        <translation>Woche (Montag)</translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation>Erlang</translation>
    </message>
    <message>
        <source>Sizing: weekly high values and growth</source>
        <translation>Dimensionierung: Wochenhöchstwerte und Wachstum</translation>
    </message>
    <message>
        <source>No week with at least 4 counted days</source>
        <translation>Keine Woche mit mindestens 4 gezählten Tagen</translation>
    </message>
    <message>
        <source>Week&apos;s high value</source>
        <translation>Höchstwert der Woche</translation>
    </message>
    <message>
        <source>Growth line</source>
        <translation>Wachstumsgerade</translation>
    </message>
    <message>
        <source>90 % band, lower</source>
        <translation>90-%-Band, unten</translation>
    </message>
    <message>
        <source>90 % band, upper</source>
        <translation>90-%-Band, oben</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 bei %2</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Prognose</translation>
    </message>
    <message>
        <source>None: no traffic carried</source>
        <translation>Entfällt: kein Verkehr getragen</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>1 stretch of whole days without any record (%1), possibly an outage: %2</source>
        <extracomment>%1 is the number of days (&quot;3 days&quot;), %2 the days</extracomment>
        <translation>1 Zeitraum ganzer Tage ohne jeden Eintrag (%1), möglicherweise ein Ausfall: %2</translation>
    </message>
    <message>
        <source>%1 stretches of whole days without any record (%2), possibly outages: %3</source>
        <extracomment>%1 is the number of stretches, %2 their days in all (&quot;21 days&quot;), %3 the stretches</extracomment>
        <translation>%1 Zeiträume ganzer Tage ohne jeden Eintrag (%2), möglicherweise Ausfälle: %3</translation>
    </message>
    <message>
        <source>The busiest hour of the busiest day</source>
        <translation>Die verkehrsreichste Stunde des verkehrsreichsten Tages</translation>
    </message>
    <message>
        <source>The busiest hour, averaged over the %1 busiest days</source>
        <translation>Die verkehrsreichste Stunde, gemittelt über die %1 verkehrsreichsten Tage</translation>
    </message>
    <message>
        <source>The busiest hour of the busiest of the %1 days counted</source>
        <extracomment>%1 is the number of counted days</extracomment>
        <translation>Die verkehrsreichste Stunde des verkehrsreichsten der %1 gezählten Tage</translation>
    </message>
    <message>
        <source>The hour of the clock that is busiest on the average day</source>
        <translation>Die Uhrzeitstunde, die am durchschnittlichen Tag am meisten Verkehr hat</translation>
    </message>
    <message>
        <source>the load to size the ports on</source>
        <translation>die Last, nach der die Ports bemessen werden</translation>
    </message>
    <message>
        <source>The high load with the calls turned away while every port was busy</source>
        <translation>Die Hochlast samt den Anrufen, die abgewiesen wurden, weil alle Ports belegt waren</translation>
    </message>
    <message>
        <source>How much the busiest hours grow from one week to the next</source>
        <translation>Wie stark die verkehrsreichsten Stunden von Woche zu Woche wachsen</translation>
    </message>
    <message>
        <source>When the growing traffic needs more than the %1 at %2 blocking</source>
        <extracomment>%1 is a number of ports (&quot;48 ports&quot;), %2 the blocking target</extracomment>
        <translation>Wann der wachsende Verkehr bei %2 Blockierung mehr als die %1 braucht</translation>
    </message>
</context>
<context>
    <name>SqlHelpers</name>
    <message>
        <source>%1 has an unfinished change (the journal file %1-journal left by a program that stopped while writing it). It is rolled back only when the file is opened with write access, and backups are opened read-only to keep them unchanged. Open it once with a SQLite tool that may write to it and its folder (for example: sqlite3 FILE &quot;PRAGMA quick_check&quot;), which rolls the change back, then open it here again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>%1 enthält eine unvollständige Änderung (die Journaldatei %1-journal, hinterlassen von einem Programm, das beim Schreiben beendet wurde). Sie wird nur zurückgerollt, wenn die Datei mit Schreibzugriff geöffnet wird, und Sicherungen werden schreibgeschützt geöffnet, damit sie unverändert bleiben. Öffnen Sie die Datei einmal mit einem SQLite-Werkzeug, das in sie und ihren Ordner schreiben darf (zum Beispiel: sqlite3 DATEI &quot;PRAGMA quick_check&quot;); dadurch wird die Änderung zurückgerollt. Öffnen Sie sie dann hier erneut. (%2)</translation>
    </message>
    <message>
        <source>%1 has an unfinished change (the journal file %1-journal left by a program that stopped while writing it). It is rolled back only when the file is opened with write access. Open it once with a SQLite tool that may write to it and its folder (for example: sqlite3 FILE &quot;PRAGMA quick_check&quot;), which rolls the change back, then open it here again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>%1 enthält eine unvollständige Änderung (die Journaldatei %1-journal, hinterlassen von einem Programm, das beim Schreiben beendet wurde). Sie wird nur zurückgerollt, wenn die Datei mit Schreibzugriff geöffnet wird. Öffnen Sie die Datei einmal mit einem SQLite-Werkzeug, das in sie und ihren Ordner schreiben darf (zum Beispiel: sqlite3 DATEI &quot;PRAGMA quick_check&quot;); dadurch wird die Änderung zurückgerollt. Öffnen Sie sie dann hier erneut. (%2)</translation>
    </message>
    <message>
        <source>%1 has a write-ahead log (%1-wal) and its folder %2 cannot be written, so the log cannot be read with it. Copy the file together with its -wal and -shm files to a folder you can write to and open the copy. (%3)</source>
        <extracomment>%1 is the file, %2 its folder, %3 the driver&apos;s own error text</extracomment>
        <translation>%1 hat ein Write-Ahead-Log (%1-wal), und in ihren Ordner %2 kann nicht geschrieben werden, daher kann das Log nicht mitgelesen werden. Kopieren Sie die Datei zusammen mit ihren -wal- und -shm-Dateien in einen Ordner, in den Sie schreiben dürfen, und öffnen Sie die Kopie. (%3)</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Die Datei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file: choose a file.</source>
        <translation>%1 ist ein Ordner, keine Datenbankdatei: Wählen Sie eine Datei.</translation>
    </message>
    <message>
        <source>%1 is not a regular file (it is a FIFO, device or socket), so it cannot be read as a database: choose a database file.</source>
        <translation>%1 ist keine reguläre Datei (sondern ein FIFO, ein Gerät oder ein Socket) und kann daher nicht als Datenbank gelesen werden: Wählen Sie eine Datenbankdatei.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: you have no permission to read it. Ask its owner for read access, or use a copy.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: Sie haben keine Leseberechtigung. Bitten Sie den Eigentümer um Lesezugriff oder verwenden Sie eine Kopie.</translation>
    </message>
    <message>
        <source>%1 is busy: another program is writing to it and holds its write lock, and it did not let go within 5 seconds. Wait until that program has finished (a backup being copied, a server writing its data), then open it again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>%1 ist belegt: Ein anderes Programm schreibt hinein und hält seine Schreibsperre, und es hat sie nicht innerhalb von 5 Sekunden freigegeben. Warten Sie, bis dieses Programm fertig ist (eine Sicherung, die kopiert wird, ein Server, der seine Daten schreibt), und öffnen Sie die Datei dann erneut. (%2)</translation>
        <translation>%1 ist belegt: Ein anderes Programm schreibt gerade hinein und hält die Schreibsperre, die es nicht innerhalb von 5 Sekunden freigegeben hat. Warten Sie, bis dieses Programm fertig ist (eine Sicherung, die kopiert wird, ein Server, der seine Daten schreibt), und öffnen Sie die Datei dann erneut. (%2)</translation>
    </message>
</context>
<context>
    <name>Summaries</name>
    <message>
        <source>Inbound Calls</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI-Wählvorgänge</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>Benachrichtigungs-Wählvorgänge</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP-Wählvorgänge</translation>
    </message>
    <message>
        <source>Port Availability Summary Information</source>
        <translation>Übersicht Portverfügbarkeit</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Maximum Ports In Use</source>
        <translation>Max. belegte Ports</translation>
    </message>
    <message>
        <source>Min Ports Available To Take Calls</source>
        <translation>Min. für Anrufe freie Ports</translation>
    </message>
    <message>
        <source>Call Traffic Summary</source>
        <translation>Übersicht Anrufverkehr</translation>
    </message>
    <message>
        <source>Call Distribution Summary</source>
        <translation>Übersicht Anrufverteilung</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Inbound Call Seconds</source>
        <translation>Sekunden eingehende Anrufe</translation>
    </message>
    <message>
        <source>MWI Dialout Seconds</source>
        <translation>Sekunden MWI-Wählvorgänge</translation>
    </message>
    <message>
        <source>Notification Dialout Seconds</source>
        <translation>Sekunden Benachrichtigungs-Wählvorgänge</translation>
    </message>
    <message>
        <source>TRAP Dialout Seconds</source>
        <translation>Sekunden TRAP-Wählvorgänge</translation>
    </message>
    <message>
        <source>Capacity Summary</source>
        <translation>Übersicht Kapazität</translation>
    </message>
    <message>
        <source>Highest Busy Ports</source>
        <translation>Max. belegte Ports</translation>
    </message>
    <message>
        <source>Carried Erlangs</source>
        <translation>Abgewickelt (Erlang)</translation>
    </message>
    <message>
        <source>Inbound Erlangs</source>
        <translation>Eingehend (Erlang)</translation>
    </message>
    <message>
        <source>Dial-out Erlangs</source>
        <translation>Wählvorgänge (Erlang)</translation>
    </message>
    <message>
        <source>Calls Started</source>
        <translation>Begonnene Anrufe</translation>
    </message>
    <message>
        <source>Seconds With Every Port Busy</source>
        <translation>Sekunden mit allen Ports belegt</translation>
    </message>
    <message>
        <source>Day</source>
        <extracomment>first cell of the line under a summary grid</extracomment>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Error, could not find port #%1 in the %2 database.</source>
        <extracomment>%1 is a port number, %2 the name of a result table</extracomment>
        <translation>Fehler: Port Nr. %1 wurde in der Datenbank %2 nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 (partial)</source>
        <extracomment>an hour of a summary that the day&apos;s records cover only in part</extracomment>
        <translation>%1 (teilweise)</translation>
    </message>
    <message>
        <source>Port Time Use Summary</source>
        <translation>Übersicht Port-Zeitnutzung</translation>
    </message>
</context>
<context>
    <name>TrendsChart</name>
    <message>
        <source>%1 to %2</source>
        <extracomment>a range of days; %1 and %2 are dates</extracomment>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Ports busy / erlangs</source>
        <translation>Belegte Ports / Erlang</translation>
    </message>
    <message>
        <source>Daily Peaks for %1</source>
        <extracomment>%1 is a day or a range of days</extracomment>
        <translation>Tagesspitzen für %1</translation>
    </message>
    <message>
        <source>Peak busy ports</source>
        <translation>Spitze belegter Ports</translation>
    </message>
    <message>
        <source>Busy-hour traffic (erlangs)</source>
        <translation>Verkehr der Hauptverkehrsstunde (Erlang)</translation>
    </message>
    <message>
        <source>Port count (%1)</source>
        <translation>Portanzahl (%1)</translation>
    </message>
    <message>
        <source>Highest: %1 of %2 ports busy on %3</source>
        <extracomment>%3 is a day</extracomment>
        <translation>Höchstwert: %1 von %2 Ports belegt am %3</translation>
    </message>
    <message>
        <source>Number of Calls</source>
        <translation>Anzahl Anrufe</translation>
    </message>
    <message>
        <source>Calls per Day for %1</source>
        <extracomment>%1 is a day or a range of days</extracomment>
        <translation>Anrufe pro Tag für %1</translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI-Wählvorgänge</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>Benachrichtigungs-Wählvorgänge</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP-Wählvorgänge</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>Max. belegte Ports</translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation>Erlang</translation>
    </message>
    <message>
        <source>%1 by Hour and Weekday for %2</source>
        <extracomment>heat map title; %1 is what the cells show, %2 a day or a range of days</extracomment>
        <translation>%1 nach Stunde und Wochentag für %2</translation>
    </message>
    <message>
        <source>%1 by Hour for %2</source>
        <translation>%1 nach Stunde für %2</translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation>Derzeit belegte Ports</translation>
    </message>
    <message>
        <source>All calls</source>
        <translation>Alle Anrufe</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>a series of a compared chart in the legend; %1 is the series, %2 its day</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Compared with %1</source>
        <extracomment>%1 is a date</extracomment>
        <translation>Verglichen mit %1</translation>
    </message>
    <message>
        <source>* Partial day: the data covers only part of it</source>
        <translation>* Teiltag: Die Daten decken nur einen Teil davon ab</translation>
    </message>
    <message>
        <source>Partial day: data from %1 to %2 only; left out of the averages</source>
        <extracomment>a partial day in the trends; %1 and %2 are clock times</extracomment>
        <translation>Teiltag: Daten nur von %1 bis %2; bei den Mittelwerten nicht berücksichtigt</translation>
    </message>
    <message>
        <source>No data: the source holds no record of this day</source>
        <translation>Keine Daten: Die Quelle enthält keinen Eintrag für diesen Tag</translation>
    </message>
    <message>
        <source>complete</source>
        <extracomment>a day&apos;s coverage in the trends window&apos;s days grid; the CSV file keeps the English word</extracomment>
        <translation>vollständig</translation>
    </message>
    <message>
        <source>partial</source>
        <translation>teilweise</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Total Calls</source>
        <translation>Anrufe gesamt</translation>
    </message>
    <message>
        <source>Peak time</source>
        <translation>Spitzenzeit</translation>
    </message>
    <message>
        <source>Busy hour from</source>
        <translation>Hauptverkehrsstunde ab</translation>
    </message>
    <message>
        <source>Seconds all ports busy</source>
        <translation>Sekunden alle Ports belegt</translation>
    </message>
    <message>
        <source>Port count</source>
        <translation>Portanzahl</translation>
    </message>
    <message>
        <source>Blocking target</source>
        <translation>Blockierungsziel</translation>
    </message>
    <message>
        <source>Ports needed</source>
        <translation>Benötigte Ports</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Abdeckung</translation>
    </message>
    <message>
        <source>Seconds covered</source>
        <translation>Abgedeckte Sekunden</translation>
    </message>
    <message>
        <source>Compared with %1 (data from %2 to %3 only)</source>
        <extracomment>%1 is a date the records cover only in part, %2 and %3 clock times</extracomment>
        <translation>Verglichen mit %1 (Daten nur von %2 bis %3)</translation>
    </message>
    <message>
        <source>Compared with %1 (no data for that day)</source>
        <extracomment>%1 is a date without any record</extracomment>
        <translation>Verglichen mit %1 (keine Daten für diesen Tag)</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Unable to contact application home page to check for version.  You can access the home page and check for updated versions of all Brevand Halcyra tools by going to %1</source>
        <extracomment>%1 is the address of the tools site</extracomment>
        <translation>Die Homepage der Anwendung konnte nicht erreicht werden, um die Version zu prüfen.  Sie können die Homepage selbst aufrufen und dort nach neuen Versionen aller Brevand-Halcyra-Werkzeuge suchen: %1</translation>
    </message>
    <message>
        <source>An updated version of this tool is available on %1.  Click OK to open the application home page now</source>
        <extracomment>%1 is the address of the tools site</extracomment>
        <translation>Eine neuere Version dieses Werkzeugs ist auf %1 verfügbar.  Klicken Sie auf OK, um die Homepage der Anwendung jetzt zu öffnen</translation>
    </message>
    <message>
        <source>Updated version is available</source>
        <translation>Neuere Version verfügbar</translation>
    </message>
    <message>
        <source>You have the most up to date version of this tool installed</source>
        <translation>Sie haben bereits die neueste Version dieses Werkzeugs installiert</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>The end time must be greater than the start time for a report to be generated!</source>
        <translation>Die Endzeit muss nach der Startzeit liegen, damit ein Bericht erstellt werden kann!</translation>
    </message>
    <message>
        <source>Fetching call data from remote database. This may take a few moments...</source>
        <translation>Anrufdaten werden aus der entfernten Datenbank abgerufen. Dies kann einen Moment dauern...</translation>
    </message>
</context>
<context>
    <name>tarvelin::AboutDialog</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin für Ostrelle</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Port and call activity analysis for Halcyra Ostrelle voice-messaging servers.</source>
        <translation>Analyse der Port- und Anrufaktivität für Halcyra-Ostrelle-Sprachnachrichtenserver.</translation>
    </message>
    <message>
        <source>Copyright © 2026 Brevand. All rights reserved.
Halcyra and Ostrelle are trademarks of Brevand.</source>
        <translation>Copyright © 2026 Brevand. Alle Rechte vorbehalten.
Halcyra und Ostrelle sind Marken von Brevand.</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>Sprache ändern</translation>
    </message>
    <message>
        <source>Select Language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No languages loaded</source>
        <translation>Keine Sprachen geladen</translation>
    </message>
    <message>
        <source>The translation into %1 could not be read. Reinstall the program to repair its language files.</source>
        <translation>Die Übersetzung „%1“ konnte nicht gelesen werden. Installieren Sie das Programm erneut, um seine Sprachdateien zu reparieren.</translation>
    </message>
</context>
<context>
    <name>tarvelin::CallDistributionWindow</name>
    <message>
        <source>Call Distribution Report</source>
        <translation>Anrufverteilungsbericht</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>Daten im Diagramm:</translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmCallDistribution form: </source>
        <translation>Fehler in der Load-Prozedur des Formulars frmCallDistribution: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>Bericht wird erstellt...</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>Diagramm als Bitmap speichern</translation>
    </message>
</context>
<context>
    <name>tarvelin::CallTrafficWindow</name>
    <message>
        <source>Call Traffic</source>
        <translation>Anrufverkehr</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>Daten im Diagramm:</translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmCallTraffic form: </source>
        <translation>Fehler in der Load-Prozedur des Formulars frmCallTraffic: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>Bericht wird erstellt...</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP-Wählvorgänge</translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>Benachrichtigungs-Wählvorgänge</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI-Wählvorgänge</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>Diagramm als Bitmap speichern</translation>
    </message>
</context>
<context>
    <name>tarvelin::CapacityWindow</name>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>Daten im Diagramm:</translation>
    </message>
    <message>
        <source>The capacity report could not be made: </source>
        <translation>Der Kapazitätsbericht konnte nicht erstellt werden: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>Bericht wird erstellt...</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>Max. belegte Ports</translation>
    </message>
    <message>
        <source>Port count</source>
        <translation>Portanzahl</translation>
    </message>
    <message>
        <source>Mean busy ports per hour</source>
        <translation>Mittel belegter Ports je Stunde</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>Diagramm als Bitmap speichern</translation>
    </message>
</context>
<context>
    <name>tarvelin::HelpWindow</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin für Ostrelle</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help page not found&lt;/h2&gt;&lt;p&gt;The help page &lt;b&gt;Tarvelin.htm&lt;/b&gt; was not found in the program folder:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%1&lt;/tt&gt;&lt;/p&gt;&lt;p&gt;Reinstall Tarvelin to restore it.&lt;/p&gt;</source>
        <extracomment>%1 is the program folder</extracomment>
        <translation>&lt;h2&gt;Hilfeseite nicht gefunden&lt;/h2&gt;&lt;p&gt;Die Hilfeseite &lt;b&gt;Tarvelin.htm&lt;/b&gt; wurde im Programmordner nicht gefunden:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%1&lt;/tt&gt;&lt;/p&gt;&lt;p&gt;Installieren Sie Tarvelin erneut, um sie wiederherzustellen.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>tarvelin::LoginDialog</name>
    <message>
        <source>Brevand Halcyra Ostrelle Remote Login</source>
        <translation>Brevand Halcyra Ostrelle – Remote-Anmeldung</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Login:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>tarvelin::MainWindow</name>
    <message>
        <source>No languages loaded</source>
        <translation>Keine Sprachen geladen</translation>
    </message>
    <message>
        <source>The translation into %1 could not be read. Reinstall the program to repair its language files.</source>
        <translation>Die Übersetzung „%1“ konnte nicht gelesen werden. Installieren Sie das Programm erneut, um seine Sprachdateien zu reparieren.</translation>
    </message>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin für Ostrelle</translation>
    </message>
    <message>
        <source>Generate Report From:</source>
        <translation>Bericht erstellen aus:</translation>
    </message>
    <message>
        <source>Ostrelle Server:</source>
        <translation>Ostrelle-Server:</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>Verbinden...</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>Zeitzone:</translation>
    </message>
    <message>
        <source>Select day:</source>
        <translation>Tag wählen:</translation>
    </message>
    <message>
        <source>Load Data</source>
        <translation>Daten laden</translation>
    </message>
    <message>
        <source>Port Availability</source>
        <translation>Portverfügbarkeit</translation>
    </message>
    <message>
        <source>Call Distribution</source>
        <translation>Anrufverteilung</translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation>Port-Zeitnutzung</translation>
    </message>
    <message>
        <source>Call Traffic</source>
        <translation>Anrufverkehr</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Shows how many ports are available to take calls over the course of the day.  Useful for finding out if you&apos;re running low on ports configured to answer calls at any point in the day.  This report is always run over the entire day, however you can zoom  or out from 1 hour to a full 24 hour scope on the resulting graph so you should be able to get the detail you need.</source>
        <translation>Zeigt, wie viele Ports im Lauf des Tages für Anrufe frei sind.  Hilfreich, um festzustellen, ob die für die Anrufannahme konfigurierten Ports zu irgendeinem Zeitpunkt des Tages knapp werden.  Dieser Bericht wird immer über den ganzen Tag erstellt; Sie können im Diagramm jedoch zwischen 1 Stunde und vollen 24 Stunden hinein- oder herauszoomen und so die benötigten Details sehen.</translation>
    </message>
    <message>
        <source>The  X axis shows the time of day, the Y axis shows the minimum number of ports available to take calls and/or the maximum number of ports busy for each minute of the day.  Remember, some ports may be dedicated to do only dialout operations so the number of ports busy does not reflect how many ports are available to take calls directly in all cases.</source>
        <translation>Die X-Achse zeigt die Tageszeit, die Y-Achse die minimale Anzahl der für Anrufe freien Ports und/oder die maximale Anzahl belegter Ports in jeder Minute des Tages.  Beachten Sie, dass manche Ports ausschließlich für Wählvorgänge vorgesehen sein können; die Anzahl belegter Ports zeigt also nicht in jedem Fall direkt, wie viele Ports für Anrufe frei sind.</translation>
    </message>
    <message>
        <source>Shows the counts for which types of calls hit each port totaled up over the time period specified.  Inbound calls, MWI dialouts, Notification dialouts and TRAP dialouts are totaled for each port.</source>
        <translation>Zeigt für jeden Port, wie viele Anrufe jedes Typs im angegebenen Zeitraum auf ihm eingingen oder von ihm ausgingen.  Eingehende Anrufe, MWI-Wählvorgänge, Benachrichtigungs-Wählvorgänge und TRAP-Wählvorgänge werden je Port summiert.</translation>
    </message>
    <message>
        <source>The X axis shows the port numbers, the Y axis shows the number of each type of call that came into or originated from that port over the time period specified.  You can select which types of calls are shown on the graph dynamically.</source>
        <translation>Die X-Achse zeigt die Portnummern, die Y-Achse die Anzahl der Anrufe jedes Typs, die im angegebenen Zeitraum auf diesem Port eingingen oder von ihm ausgingen.  Welche Anruftypen im Diagramm erscheinen, können Sie jederzeit auswählen.</translation>
    </message>
    <message>
        <source>This report totals up the number of seconds each port spent servicing the different types of calls.  Call types can include inbound calls, notification dialouts, MWI dialouts or TRAP dialouts.</source>
        <translation>Dieser Bericht summiert die Sekunden, die jeder Port mit den verschiedenen Anruftypen belegt war.  Anruftypen sind eingehende Anrufe, Benachrichtigungs-Wählvorgänge, MWI-Wählvorgänge und TRAP-Wählvorgänge.</translation>
    </message>
    <message>
        <source>The X axis shows the port numbers and the Y axis shows the number of seconds used for each of the call types for that port over the time period specified.  You can select which call types are shown in the graph dynamically.</source>
        <translation>Die X-Achse zeigt die Portnummern, die Y-Achse die Sekunden, die jeder Anruftyp diesen Port im angegebenen Zeitraum belegt hat.  Welche Anruftypen im Diagramm erscheinen, können Sie jederzeit auswählen.</translation>
    </message>
    <message>
        <source>Shows how many calls of each type came in or went out for each minute of the day over the time specified.  Gives a graphical view of what kinds of calls are hitting the system or being generated by the system over the course of the day.  This report is always run over the full day&apos;s worth of data, however you can choose to zoom to show as little as 1 hour of data at a time on the chart so you should be able to see what you need to.</source>
        <translation>Zeigt für jede Minute des Tages im angegebenen Zeitraum, wie viele Anrufe jedes Typs eingingen oder ausgingen.  Gibt einen grafischen Überblick darüber, welche Arten von Anrufen im Lauf des Tages beim System eingehen oder vom System erzeugt werden.  Dieser Bericht wird immer über die Daten des ganzen Tages erstellt; Sie können im Diagramm jedoch bis auf 1 Stunde hineinzoomen und so das Gewünschte sehen.</translation>
    </message>
    <message>
        <source>The X axis shows the time, the Y axis shows the total number of calls of each type that came into or originated from the entire system across all ports for each minute of the day.  You can select which types of calls are shown in the graph dynamically.</source>
        <translation>Die X-Achse zeigt die Zeit, die Y-Achse die Gesamtzahl der Anrufe jedes Typs, die im ganzen System über alle Ports in jeder Minute des Tages eingingen oder ausgingen.  Welche Anruftypen im Diagramm erscheinen, können Sie jederzeit auswählen.</translation>
    </message>
    <message>
        <source>Shows how many ports were busy at every second of the day, counted from the exact start and end of every call, against the number of ports.  Finds the day&apos;s peak, the busiest hour and its traffic in erlangs, how long every port was busy, and how many ports that traffic needs for the blocking target you choose (Erlang B).</source>
        <translation>Zeigt, wie viele Ports in jeder Sekunde des Tages belegt waren – gezählt aus dem genauen Beginn und Ende jedes Anrufs – im Vergleich zur Anzahl der Ports.  Ermittelt die Tagesspitze, die Hauptverkehrsstunde und ihren Verkehr in Erlang, wie lange alle Ports gleichzeitig belegt waren und wie viele Ports dieser Verkehr für das gewählte Blockierungsziel benötigt (Erlang B).</translation>
    </message>
    <message>
        <source>The X axis shows the time, the Y axis the most ports busy in each minute.  The busy hour is shaded; the port count and the mean busy ports of each hour are drawn as lines.  The day&apos;s figures are written beneath the chart.</source>
        <translation>Die X-Achse zeigt die Zeit, die Y-Achse die Höchstzahl belegter Ports in jeder Minute.  Die Hauptverkehrsstunde ist schattiert; die Portanzahl und der Mittelwert belegter Ports jeder Stunde sind als Linien eingezeichnet.  Die Kennzahlen des Tages stehen unter dem Diagramm.</translation>
    </message>
    <message>
        <source>Run Report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <source>Run report for calls that started between these times:</source>
        <translation>Bericht für Anrufe erstellen, die in dieser Zeit begannen:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>through</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Measure against</source>
        <translation>Gemessen an</translation>
    </message>
    <message>
        <source>&amp;Ports:</source>
        <translation>&amp;Ports:</translation>
    </message>
    <message>
        <source>&amp;Blocking target:</source>
        <translation>&amp;Blockierungsziel:</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Trends over days...</source>
        <translation>&amp;Trends über Tage...</translation>
    </message>
    <message>
        <source>Save day report as &amp;PDF…</source>
        <translation>Tagesbericht als &amp;PDF speichern…</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Verbindung trennen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>&amp;Debug</translation>
    </message>
    <message>
        <source>&amp;Fetch raw server report data</source>
        <translation>Rohdaten vom Server &amp;abrufen</translation>
    </message>
    <message>
        <source>&amp;Load raw server data from backup</source>
        <translation>Server-Rohdaten aus &amp;Sicherung laden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Check for updated version</source>
        <translation>Nach neuer &amp;Version suchen</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>This will gather all the port and call related report data off the remote server - it may take a while, are you sure you want to continue?</source>
        <translation>Damit werden alle port- und anrufbezogenen Berichtsdaten vom entfernten Server abgerufen – das kann eine Weile dauern. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Connection to remote server not active - exiting</source>
        <translation>Verbindung zum entfernten Server nicht aktiv – Vorgang wird abgebrochen</translation>
    </message>
    <message>
        <source>Copying raw server data to the backup file...</source>
        <translation>Server-Rohdaten werden in die Sicherungsdatei kopiert...</translation>
    </message>
    <message>
        <source>Load raw server data from backup</source>
        <translation>Server-Rohdaten aus Sicherung laden</translation>
    </message>
    <message>
        <source>MDB Data Files (*.mdb *.MDB)</source>
        <translation>MDB-Datendateien (*.mdb *.MDB)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save day report as PDF</source>
        <translation>Tagesbericht als PDF speichern</translation>
    </message>
    <message>
        <source>[local MDB file]</source>
        <translation>[lokale MDB-Datei]</translation>
    </message>
    <message>
        <source>No call data in this source, %1</source>
        <translation>Keine Anrufdaten in dieser Quelle, %1</translation>
    </message>
    <message>
        <source>Data from %1 to %2, %3</source>
        <translation>Daten von %1 bis %2, %3</translation>
    </message>
    <message>
        <source>Partial day: the data covers %1 to %2 only</source>
        <translation>Unvollständiger Tag: Die Daten reichen nur von %1 bis %2</translation>
    </message>
    <message>
        <source>No call data on this day</source>
        <translation>Keine Anrufdaten an diesem Tag</translation>
    </message>
    <message>
        <source>No call data was recorded on %1: the data runs from %2 to %3.</source>
        <translation>Am %1 wurden keine Anrufdaten aufgezeichnet: Die Daten reichen von %2 bis %3.</translation>
    </message>
    <message>
        <source>as in the port list (%1)</source>
        <extracomment>the Ports control&apos;s value 0; %1 is the number of ports in the port list</extracomment>
        <translation>wie in der Portliste (%1)</translation>
    </message>
    <message>
        <source>set by hand; the port list has %1</source>
        <extracomment>beside a port count typed in by hand</extracomment>
        <translation>von Hand gesetzt; die Portliste hat %1</translation>
    </message>
    <message>
        <source>Use port list</source>
        <translation>Portliste verwenden</translation>
    </message>
    <message>
        <source>Measure against the %1 ports of the port list again</source>
        <translation>Wieder an den %1 Ports der Portliste messen</translation>
    </message>
    <message>
        <source>Day loaded: %1</source>
        <extracomment>the first line of the load&apos;s summary; %1 is the day, written out</extracomment>
        <translation>Geladener Tag: %1</translation>
    </message>
    <message>
        <source>No day is loaded yet: choose a day, or press Load Data.</source>
        <translation>Noch kein Tag geladen: Wählen Sie einen Tag oder klicken Sie auf Daten laden.</translation>
    </message>
    <message>
        <source>Reports on %1, the day loaded.</source>
        <extracomment>%1 is the loaded day, written out</extracomment>
        <translation>Berichtet über %1, den geladenen Tag.</translation>
    </message>
    <message>
        <source>Wait until the work in progress has ended.</source>
        <translation>Warten Sie, bis die laufende Arbeit beendet ist.</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>the main window&apos;s title with a day loaded; %1 is the program, %2 the day</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>a day and a clock time in the main window&apos;s span of the data; %1 is the day, %2 the time</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Open backup</source>
        <translation>Sicherung öffnen</translation>
    </message>
    <message>
        <source>No backups opened yet</source>
        <translation>Noch keine Sicherung geöffnet</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Open a data source first: File &gt; Open backup… (Ctrl+O), or Connect... to a server.</source>
        <translation>Öffnen Sie zuerst eine Datenquelle: Datei &gt; Sicherung öffnen… (Strg+O) oder Verbinden... mit einem Server.</translation>
    </message>
    <message>
        <source>No data source is open yet. Open a backup file with File &gt; Open backup… (Ctrl+O) or File &gt; Open recent, or log in to a server with the Connect... button.<byte value="xd"/>
Its latest day with calls is then loaded, and each report runs from its tab.</source>
        <translation>Noch ist keine Datenquelle geöffnet. Öffnen Sie eine Sicherungsdatei mit Datei &gt; Sicherung öffnen… (Strg+O) oder Datei &gt; Zuletzt geöffnet, oder melden Sie sich mit der Schaltfläche Verbinden... an einem Server an.<byte value="xd"/>
Danach wird ihr letzter Tag mit Anrufen geladen, und jeder Bericht wird auf seiner Registerkarte erstellt.</translation>
    </message>
    <message>
        <source>&amp;Open backup…</source>
        <translation>Sicherung ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
</context>
<context>
    <name>tarvelin::PortAvailabilityWindow</name>
    <message>
        <source>Port Availability Report</source>
        <translation>Portverfügbarkeitsbericht</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>Diagramm als Bitmap speichern</translation>
    </message>
    <message>
        <source>Error in frmPortAvailability form Load routine: </source>
        <translation>Fehler in der Load-Routine des Formulars frmPortAvailability: </translation>
    </message>
    <message>
        <source>Generating report, please wait...</source>
        <translation>Bericht wird erstellt, bitte warten...</translation>
    </message>
    <message>
        <source>Ports available to take calls</source>
        <translation>Für Anrufe freie Ports</translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation>Derzeit belegte Ports</translation>
    </message>
    <message>
        <source>Ports busy (calls in progress)</source>
        <translation>Belegte Ports (laufende Anrufe)</translation>
    </message>
    <message>
        <source>No call activity found in log!</source>
        <translation>Im Protokoll wurde keine Anrufaktivität gefunden!</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>Daten im Diagramm:</translation>
    </message>
</context>
<context>
    <name>tarvelin::PortAxisReportWindow</name>
    <message>
        <source>&amp;Order of ports:</source>
        <translation>&amp;Reihenfolge der Ports:</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>Nach Name</translation>
    </message>
    <message>
        <source>Busiest first</source>
        <translation>Meistbelegte zuerst</translation>
    </message>
</context>
<context>
    <name>tarvelin::PortTimeUseWindow</name>
    <message>
        <source>Included data in chart:</source>
        <translation>Daten im Diagramm:</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>Diagramm als Bitmap speichern</translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmPortTimeUse form: </source>
        <translation>Fehler in der Load-Prozedur des Formulars frmPortTimeUse: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>Bericht wird erstellt...</translation>
    </message>
    <message>
        <source>Set Y Axis Scale to &amp;Total Time</source>
        <translation>Y-Achse auf &amp;Gesamtzeit skalieren</translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation>Port-Zeitnutzung</translation>
    </message>
</context>
<context>
    <name>tarvelin::ReportChart</name>
    <message>
        <source>the printer could not start the print job</source>
        <translation>der Drucker konnte den Druckauftrag nicht starten</translation>
    </message>
    <message>
        <source>the print job could not be finished</source>
        <translation>der Druckauftrag konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>the printer reported an error</source>
        <translation>der Drucker hat einen Fehler gemeldet</translation>
    </message>
</context>
<context>
    <name>tarvelin::ReportWindow</name>
    <message>
        <source>%1 – %2 and %3</source>
        <extracomment>title of a report compared with another day; %1 is the report, %2 and %3 are days</extracomment>
        <translation>%1 – %2 und %3</translation>
    </message>
    <message>
        <source>Compare with day</source>
        <translation>Mit Tag vergleichen</translation>
    </message>
    <message>
        <source>No comparison</source>
        <translation>Kein Vergleich</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen...</translation>
    </message>
    <message>
        <source>The day %1 could not be read from the source: %2. Check that the source is still open and try again.</source>
        <translation>Der Tag %1 konnte nicht aus der Quelle gelesen werden: %2. Prüfen Sie, ob die Quelle noch geöffnet ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Error in PrintChart routine: %1</source>
        <translation>Fehler in der Routine PrintChart: %1</translation>
    </message>
    <message>
        <source>Day to draw over %1:</source>
        <extracomment>label of the day picker; %1 is the loaded day</extracomment>
        <translation>Tag zum Einblenden über %1:</translation>
    </message>
    <message numerus="yes">
        <source>, %n ports</source>
        <extracomment>appended to a compared capacity window&apos;s title; %n is the port count set by hand</extracomment>
        <translation>
            <numerusform>, %n Port</numerusform>
            <numerusform>, %n Ports</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>title of a report window; %1 is the report, %2 its day</extracomment>
        <translation>%1 – %2</translation>
    </message>
</context>
<context>
    <name>tarvelin::SavedNotice</name>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <extracomment>the tooltip of the notice after a save; %1 is the file&apos;s whole path</extracomment>
        <translation>Gespeichert als %1</translation>
    </message>
</context>
<context>
    <name>tarvelin::SiteZoneBox</name>
    <message>
        <source>Type part of a zone name</source>
        <translation>Teil eines Zonennamens eingeben</translation>
    </message>
    <message>
        <source>The time zone of the site whose calls are loaded: days start at its midnight and all times are shown in it. Remembered for each server and backup file.</source>
        <translation>Die Zeitzone des Standorts, dessen Anrufe geladen werden: Die Tage beginnen um Mitternacht in dieser Zone, und alle Zeiten werden in ihr angezeigt. Wird für jeden Server und jede Sicherungsdatei gespeichert.</translation>
    </message>
</context>
<context>
    <name>tarvelin::SizingPane</name>
    <message>
        <source>Normal load over the busiest days:</source>
        <extracomment>before a number: normal load over [30] busiest days</extracomment>
        <translation>Normallast über die verkehrsreichsten Tage:</translation>
    </message>
    <message>
        <source>High load over the busiest days:</source>
        <translation>Hochlast über die verkehrsreichsten Tage:</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Ports needed</source>
        <translation>Benötigte Ports</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Regel</translation>
    </message>
    <message>
        <source>No complete day in the range: show a range with whole days of data to size the ports.</source>
        <translation>Kein vollständiger Tag im Zeitraum: Zeigen Sie einen Zeitraum mit ganzen Tagen an Daten an, um die Ports zu dimensionieren.</translation>
    </message>
</context>
<context>
    <name>tarvelin::SummaryWindow</name>
    <message>
        <source>Clock hour</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Error in LoadForm routine: %1</source>
        <translation>Fehler in der Routine LoadForm: %1</translation>
    </message>
    <message>
        <source>Select file for CSV output</source>
        <translation>Datei für die CSV-Ausgabe wählen</translation>
    </message>
    <message>
        <source>%1 – %2%3</source>
        <extracomment>title of a summary window; %1 is the summary, %2 its day, %3 the site&apos;s zone or nothing</extracomment>
        <translation>%1 – %2%3</translation>
    </message>
</context>
<context>
    <name>tarvelin::TrendsWindow</name>
    <message>
        <source>Trends</source>
        <translation>Trends</translation>
    </message>
    <message>
        <source>From</source>
        <extracomment>the range of days: From [day] to [day]</extracomment>
        <translation>Von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>Heatmap</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Colour by</source>
        <translation>Färben nach</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>Max. belegte Ports</translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation>Erlang</translation>
    </message>
    <message>
        <source>Save days as &amp;CSV...</source>
        <translation>Tage als &amp;CSV speichern...</translation>
    </message>
    <message>
        <source>Clear &amp;kept results</source>
        <translation>Gespeicherte &amp;Ergebnisse löschen</translation>
    </message>
    <message>
        <source>The last day lies before the first. Choose a first day on or before the last day.</source>
        <translation>Der letzte Tag liegt vor dem ersten. Wählen Sie einen ersten Tag, der am oder vor dem letzten Tag liegt.</translation>
    </message>
    <message>
        <source>%1 days were chosen; at most %2 can be shown at once. Choose a shorter range.</source>
        <translation>%1 Tage wurden gewählt; höchstens %2 können gleichzeitig angezeigt werden. Wählen Sie einen kürzeren Zeitraum.</translation>
    </message>
    <message>
        <source>No call data source is open. Connect to a server or open a backup, then show the days again.</source>
        <translation>Keine Anrufdatenquelle geöffnet. Verbinden Sie sich mit einem Server oder öffnen Sie eine Sicherung und zeigen Sie die Tage dann erneut an.</translation>
    </message>
    <message>
        <source>Reading %1 to %2...</source>
        <translation>%1 bis %2 wird gelesen...</translation>
    </message>
    <message>
        <source>Cancelled: %1 of the days were finished and are shown.</source>
        <translation>Abgebrochen: %1 der Tage wurden fertiggestellt und werden angezeigt.</translation>
    </message>
    <message>
        <source>%1 days: %2 kept from earlier, %3 rows of call data read.</source>
        <translation>%1 Tage: %2 aus früheren Läufen gespeichert, %3 Zeilen Anrufdaten gelesen.</translation>
    </message>
    <message>
        <source>%1 The days shown are right; they will be counted again next time.</source>
        <extracomment>%1 says why the days could not be kept</extracomment>
        <translation>%1 Die angezeigten Tage sind korrekt; sie werden beim nächsten Mal neu berechnet.</translation>
    </message>
    <message>
        <source>The call data could not be read from the source: %1. The days finished before the failure are shown; check the source and show the days again.</source>
        <translation>Die Anrufdaten konnten nicht aus der Quelle gelesen werden: %1. Die vor dem Fehler fertiggestellten Tage werden angezeigt; prüfen Sie die Quelle und zeigen Sie die Tage erneut an.</translation>
    </message>
    <message>
        <source>Save days as CSV</source>
        <translation>Tage als CSV speichern</translation>
    </message>
    <message>
        <source>The printer could not be started. Check the printer and try again.</source>
        <translation>Der Drucker konnte nicht gestartet werden. Prüfen Sie den Drucker und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Clear every kept day? The next trends of any source count their days from the call data again.</source>
        <translation>Alle gespeicherten Tage löschen? Die nächsten Trends jeder Quelle berechnen ihre Tage dann erneut aus den Anrufdaten.</translation>
    </message>
    <message>
        <source>The kept results could not be cleared: %1. Close other Tarvelin windows and commands that may be using them and try again.</source>
        <translation>Die gespeicherten Ergebnisse konnten nicht gelöscht werden: %1. Schließen Sie andere Tarvelin-Fenster und -Befehle, die sie verwenden könnten, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Kept results cleared.</source>
        <translation>Gespeicherte Ergebnisse gelöscht.</translation>
    </message>
    <message>
        <source>Sizing</source>
        <translation>Dimensionierung</translation>
    </message>
    <message>
        <source>Save &amp;range report as PDF...</source>
        <translation>&amp;Zeitraumbericht als PDF speichern...</translation>
    </message>
    <message>
        <source>Save range report as PDF</source>
        <translation>Zeitraumbericht als PDF speichern</translation>
    </message>
    <message>
        <source>Choose the first and last day and press Show.</source>
        <translation>Wählen Sie den ersten und letzten Tag und klicken Sie auf „Anzeigen“.</translation>
    </message>
</context>
</TS>
