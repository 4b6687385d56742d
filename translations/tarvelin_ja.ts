<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>BackupCallReader</name>
    <message>
        <source>reading the port activity: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>ポートアクティビティの読み取り: %1</translation>
    </message>
</context>
<context>
    <name>CallDataLoad</name>
    <message>
        <source>Inbound Calls=%1, MWI Dialouts=%2, Notification Dialouts=%3, TRAP Dialouts=%4</source>
        <extracomment>the counts of a load; each %n is a number with a blank before it when not negative</extracomment>
        <translation>着信=%1、MWI 発信=%2、通知発信=%3、TRAP 発信=%4</translation>
    </message>
    <message>
        <source>No call data found for %1</source>
        <translation>%1 の通話データが見つかりません</translation>
    </message>
    <message>
        <source>No port usage data found in the logs parsed for %1<byte value="xd"/>
This could mean simply that there was no call activity for the time(s) selected or that the logs you are pointing at were generated with a version of Halcyra Ostrelle earlier than 1.1.</source>
        <translation>%1 について解析したログにポート使用データが見つかりませんでした<byte value="xd"/>
選択した時間帯に通話がなかったか、参照しているログが Halcyra Ostrelle 1.1 より前のバージョンで生成された可能性があります。</translation>
    </message>
    <message>
        <source>%1 row(s) of call data could not be read (a time, call type or port count was missing, not a whole number, negative or too large)</source>
        <translation>読み取れなかった通話データ %1 行 (時刻、通話種別またはポート数が欠落しているか、整数でないか、負の値か、大きすぎる値)</translation>
    </message>
    <message>
        <source>%1 call(s) ended before they started</source>
        <translation>開始前に終了した通話 %1 件</translation>
    </message>
    <message>
        <source>%1 duplicate start row(s) of a call were counted once</source>
        <translation>1 回として集計した、通話の重複した開始行 %1 行</translation>
    </message>
    <message>
        <source>%1 call(s) crossed midnight, so they belong to neither day</source>
        <translation>日付をまたいだため、どちらの日にも属さない通話 %1 件</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>joins two items of a list of what a load left out, not the last two</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>joins the last item to a list of what a load left out</extracomment>
        <translation>%1 および %2</translation>
    </message>
    <message>
        <source>%1; these were left out of this load. The other calls were loaded; check the source if the counts look low.</source>
        <extracomment>%1 is the list of what a load left out</extracomment>
        <translation>%1。これらは今回の読み込みから除外されました。その他の通話は読み込まれています。件数が少なく見える場合はデータ元を確認してください。</translation>
    </message>
    <message>
        <source>Invalid empty PortName value passed into iGetPortIDFromName function: %1 call(s) had an empty port name. They are counted, and stored with port number -1, so they appear in no per-port report.</source>
        <translation>iGetPortIDFromName 関数に無効な空の PortName 値が渡されました: ポート名が空の通話が %1 件ありました。これらは集計に含まれ、ポート番号 -1 として保存されるため、ポート別のレポートには表示されません。</translation>
    </message>
    <message>
        <source>No call data source is open. Connect to a server (Connect...) or open a backup (Debug &gt; Load raw server data from backup), then load the day again.</source>
        <translation>通話データのデータ元が開かれていません。サーバーに接続する (接続...) か、バックアップを開いて (デバッグ &gt; バックアップからサーバーの生データを読み込む) から、もう一度日を読み込んでください。</translation>
    </message>
    <message>
        <source>The call data of %1 could not be read from the source: %2. %3</source>
        <translation>%1 の通話データをデータ元から読み取れませんでした: %2。%3</translation>
    </message>
    <message>
        <source>Check that the backup file is still in place and readable, then load the day again.</source>
        <translation>バックアップファイルが元の場所にあり読み取り可能であることを確認してから、もう一度日を読み込んでください。</translation>
    </message>
    <message>
        <source>Check that the server is running and can be reached, then load the day again.</source>
        <translation>サーバーが稼働していて接続できることを確認してから、もう一度日を読み込んでください。</translation>
    </message>
    <message>
        <source>Reading report database...</source>
        <translation>レポートデータベースを読み込んでいます...</translation>
    </message>
    <message>
        <source>The local analysis database could not be written: %1</source>
        <translation>ローカルの分析データベースに書き込めませんでした: %1</translation>
    </message>
</context>
<context>
    <name>Capacity</name>
    <message>
        <source>Peak %1 of %2 ports busy at %3.</source>
        <extracomment>%3 is a clock time</extracomment>
        <translation>ピーク: %3 に %2 ポート中 %1 ポートが使用中でした。</translation>
    </message>
    <message>
        <source>No port was busy on this day.</source>
        <translation>この日に使用中になったポートはありません。</translation>
    </message>
    <message>
        <source>Busy hour %1–%2 carried %3 erlangs.</source>
        <extracomment>%1 and %2 are clock times, %3 a number of erlangs</extracomment>
        <translation>最繁時 %1–%2 の呼量は %3 アーランでした。</translation>
    </message>
    <message>
        <source>Every port busy for %1 s.</source>
        <extracomment>%1 is a number of seconds</extracomment>
        <translation>全ポートが使用中だった時間: %1 秒。</translation>
    </message>
    <message>
        <source>At the busy hour&apos;s %1 erlangs, %2 ports block %3 of calls; %4 ports are the fewest for %5.</source>
        <extracomment>%3 and %5 are percentages; %4 is the smallest number of ports blocking at most %5</extracomment>
        <translation>最繁時の %1 アーランでは、%2 ポートで呼の %3 が損失します。%5 以下にするには最少 %4 ポートが必要です。</translation>
    </message>
    <message>
        <source>No traffic was carried, so no port is needed.</source>
        <translation>トラフィックがなかったため、必要なポートはありません。</translation>
    </message>
    <message>
        <source>set by hand; the port list has %1</source>
        <extracomment>the Ports control was set by hand; %1 is the number of ports in the server&apos;s port list</extracomment>
        <translation>手動で設定（ポート一覧は %1）</translation>
    </message>
    <message>
        <source>Port count %1: %2.</source>
        <extracomment>%1 is a number of ports, %2 says where it came from</extracomment>
        <translation>ポート数 %1：%2。</translation>
    </message>
    <message>
        <source>less than %1</source>
        <extracomment>a blocking share too small to write; %1 is the smallest share written, with its %</extracomment>
        <translation>%1 未満</translation>
    </message>
    <message>
        <source>No moment with every port busy.</source>
        <translation>全ポートが同時に使用中になった時点はありません。</translation>
        <source>Busy hour from %1, still running, carried %2 erlangs so far.</source>
        <extracomment>a busy hour that has not ended yet (live); %1 is a clock time, %2 erlangs</extracomment>
        <translation>最繁時 %1 から（継続中）、これまでの呼量は %2 アーランです。</translation>
    </message>
</context>
<context>
    <name>ChartModel</name>
    <message>
        <source>From %1 to %2</source>
        <extracomment>second header line of the per-port charts; %1 and %2 are clock times</extracomment>
        <translation>%1 から %2 まで</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Ports busy (calls in progress)</source>
        <translation>使用中ポート (通話中)</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Ports Available Or In Use</source>
        <translation>空きポートまたは使用中ポート</translation>
    </message>
    <message>
        <source>Each column represents 1 minute</source>
        <translation>各列は 1 分を表します</translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation>現在使用中のポート</translation>
    </message>
    <message>
        <source>Port Availability Report for %1</source>
        <translation>%1 のポート空き状況レポート</translation>
    </message>
    <message>
        <source>Peak: %1 ports busy at %2</source>
        <extracomment>%2 is a clock time</extracomment>
        <translation>ピーク: %2 に %1 ポート使用中</translation>
    </message>
    <message>
        <source>Number of Calls</source>
        <translation>通話数</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP 発信</translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation>着信</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>通知発信</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI 発信</translation>
    </message>
    <message>
        <source>Call Traffic Report for %1</source>
        <translation>%1 の通話トラフィックレポート</translation>
    </message>
    <message>
        <source>Peak: %1 call started at %2</source>
        <extracomment>%2 is a clock time</extracomment>
        <translation>ピーク: %2 に %1 件の通話を開始</translation>
    </message>
    <message>
        <source>Peak: %1 calls started at %2</source>
        <translation>ピーク: %2 に %1 件の通話を開始</translation>
    </message>
    <message>
        <source>Call Distribution Report for %1</source>
        <translation>%1 の通話分布レポート</translation>
    </message>
    <message>
        <source>Ports busy</source>
        <translation>使用中ポート</translation>
    </message>
    <message>
        <source>Each column shows the most ports busy in that minute</source>
        <translation>各列はその 1 分間の最大使用中ポート数を示します</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>最大使用中ポート数</translation>
    </message>
    <message>
        <source>Port count (%1)</source>
        <translation>ポート数 (%1)</translation>
    </message>
    <message>
        <source>Mean busy ports per hour</source>
        <translation>1 時間ごとの平均使用中ポート数</translation>
    </message>
    <message>
        <source>Capacity Report for %1</source>
        <translation>%1 の容量レポート</translation>
    </message>
    <message>
        <source>Peak: %1 of %2 ports busy at %3</source>
        <extracomment>%3 is a clock time</extracomment>
        <translation>ピーク: %3 に %2 ポート中 %1 ポート使用中</translation>
    </message>
    <message>
        <source>Busy hour %1–%2</source>
        <extracomment>shaded stretch in the legend; %1 and %2 are clock times</extracomment>
        <translation>最繁時 %1–%2</translation>
    </message>
    <message>
        <source>Time (seconds)</source>
        <translation>時間 (秒)</translation>
    </message>
    <message>
        <source>No data for this day</source>
        <translation>この日のデータはありません</translation>
    </message>
    <message>
        <source>Data from %1 to %2 only</source>
        <extracomment>on a day the records cover only in part; %1 and %2 are clock times</extracomment>
        <translation>データは %1 から %2 までのみ</translation>
    </message>
    <message>
        <source>Port count %1: %2</source>
        <extracomment>%1 is a number of ports, %2 says it was set by hand and how many the port list has</extracomment>
        <translation>ポート数 %1：%2</translation>
    </message>
    <message>
        <source>Ports available to take calls</source>
        <translation>着信可能なポート</translation>
    </message>
    <message numerus="yes">
        <source>Live: up to %1, %n call(s) in progress</source>
        <extracomment>today read up to %1 (a clock time); %n calls had no hang-up yet then</extracomment>
        <translation>
            <numerusform>ライブ: %1 まで、通話中 %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Port Time Use Report for %1</source>
        <translation>%1 のポート使用時間レポート</translation>
        <source>Busy hour from %1 so far</source>
        <extracomment>shaded stretch in the legend: a busy hour that has not ended yet (live); %1 is a clock time</extracomment>
        <translation>最繁時 %1 から（これまで）</translation>
    </message>
</context>
<context>
    <name>ChartPainter</name>
    <message>
        <source>Peak at %1, before this view</source>
        <translation>ピークは %1（この表示範囲より前）</translation>
    </message>
    <message>
        <source>Peak at %1, after this view</source>
        <translation>ピークは %1（この表示範囲より後）</translation>
    </message>
    <message>
        <source>%1, before this view</source>
        <translation>%1（この表示範囲より前）</translation>
    </message>
    <message>
        <source>%1, after this view</source>
        <translation>%1（この表示範囲より後）</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>データなし</translation>
    </message>
    <message>
        <source>Not yet</source>
        <translation>未到来</translation>
    </message>
</context>
<context>
    <name>DataSource</name>
    <message>
        <source>The file %1 holds no port activity (tbl_PortActivity).</source>
        <translation>ファイル %1 にはポートアクティビティ (tbl_PortActivity) がありません。</translation>
    </message>
    <message>
        <source>The file %1 has a table tbl_PortActivity without the column %2.</source>
        <extracomment>%1 is the file, %2 a column name</extracomment>
        <translation>ファイル %1 のテーブル tbl_PortActivity に列 %2 がありません。</translation>
    </message>
    <message>
        <source>Could not open MDB file of raw port output data</source>
        <translation>ポートの生出力データの MDB ファイルを開けませんでした</translation>
    </message>
    <message>
        <source>Choose a file made by Debug &gt; Fetch raw server report data. The data source, the day and the report windows are unchanged.</source>
        <translation>デバッグ &gt; サーバーの生レポートデータを取得 で作成したファイルを選んでください。データソース、日付、レポートウィンドウは変更されていません。</translation>
    </message>
    <message>
        <source>The file %1 is not a SQLite database, so it is no raw data backup. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>ファイル %1 は SQLite データベースではないため、生データのバックアップではありません。(%2)</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its database cannot be read. Use another copy of it. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>ファイル %1 は破損しています。データベースを読み取れません。別のコピーを使ってください。(%2)</translation>
    </message>
    <message>
        <source>The ODBC driver manager cannot be used.</source>
        <translation>ODBC ドライバーマネージャーを使用できません。</translation>
    </message>
    <message>
        <source>The file %1 has a view tbl_PortActivity that cannot be read: %2. Use another copy of the backup, or one made by Debug &gt; Fetch raw server report data.</source>
        <extracomment>%1 is the file, %2 the database&apos;s own error text (naming what is missing)</extracomment>
        <translation>ファイル %1 にあるビュー tbl_PortActivity を読み取れません: %2。バックアップの別のコピーか、デバッグ &gt; サーバーの生レポートデータを取得 で作成したものを使用してください。</translation>
        <translation>ファイル %1 のビュー tbl_PortActivity を読み取れません: %2。バックアップの別のコピーか、デバッグ &gt; サーバーの生レポートデータを取得 で作成したファイルを使ってください。</translation>
    </message>
    <message>
        <source>The file %1 is no longer there.</source>
        <extracomment>%1 is the backup file</extracomment>
        <translation>ファイル %1 はもうありません。</translation>
    </message>
    <message>
        <source>%1 is no longer a file.</source>
        <extracomment>%1 is the backup file</extracomment>
        <translation>%1 はもうファイルではありません。</translation>
    </message>
</context>
<context>
    <name>DayReport</name>
    <message>
        <source>Port Availability</source>
        <translation>ポート空き状況</translation>
    </message>
    <message>
        <source>Ports free to take calls and ports busy, minute by minute: the server&apos;s counts at each call start, and the ports busy with calls in progress.</source>
        <translation>着信可能な空きポートと使用中ポートを 1 分ごとに示します: 各通話開始時のサーバーの集計値と、通話中で使用中のポート数です。</translation>
    </message>
    <message>
        <source>Call Traffic</source>
        <translation>通話トラフィック</translation>
    </message>
    <message>
        <source>Calls of each type started in each minute.</source>
        <translation>1 分ごとに開始された通話数を種別ごとに示します。</translation>
    </message>
    <message>
        <source>Call Distribution</source>
        <translation>通話分布</translation>
    </message>
    <message>
        <source>Calls of each type carried by each port.</source>
        <translation>各ポートが処理した通話数を種別ごとに示します。</translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation>ポート使用時間</translation>
    </message>
    <message>
        <source>Seconds each port spent on each call type.</source>
        <translation>各ポートが通話種別ごとに費やした秒数を示します。</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>容量</translation>
    </message>
    <message>
        <source>The most ports busy in each minute against the port count, the mean of each hour and the busy hour (shaded).</source>
        <translation>1 分ごとの最大使用中ポート数をポート数と比較し、各時間の平均と最繁時 (網掛け) を示します。</translation>
    </message>
    <message>
        <source>Port usage report · %1</source>
        <extracomment>the heading of every page; %1 is the day</extracomment>
        <translation>ポート使用状況レポート · %1</translation>
    </message>
    <message>
        <source>%1 · made %2</source>
        <extracomment>the foot of every page; %1 is the program and its version, %2 a date and time</extracomment>
        <translation>%1 · %2 作成</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message>
        <source>Port usage report</source>
        <translation>ポート使用状況レポート</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>データ元</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>タイムゾーン</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>ポート数</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>プログラム</translation>
    </message>
    <message>
        <source>Made</source>
        <extracomment>when the document was made</extracomment>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>The day in figures</source>
        <translation>この日の数値</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>目次</translation>
    </message>
    <message>
        <source>page %1</source>
        <extracomment>where a report starts, in the list of contents</extracomment>
        <translation>%1 ページ</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <extracomment>a table&apos;s caption on the pages it goes on over</extracomment>
        <translation>%1 (続き)</translation>
    </message>
    <message>
        <source>Backup file %1</source>
        <extracomment>%1 is a file name</extracomment>
        <translation>バックアップファイル %1</translation>
    </message>
    <message>
        <source>Server %1</source>
        <extracomment>%1 is a server&apos;s name</extracomment>
        <translation>サーバー %1</translation>
    </message>
    <message>
        <source>Port usage report for %1</source>
        <translation>%1 のポート使用状況レポート</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>a range of days; %1 and %2 are dates</extracomment>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>Range report</source>
        <translation>期間レポート</translation>
    </message>
    <message>
        <source>Range report · %1</source>
        <extracomment>the heading of every page of a range report; %1 is the range of days</extracomment>
        <translation>期間レポート · %1</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>日別</translation>
    </message>
    <message>
        <source>The sizing in words</source>
        <translation>規模算定の概要</translation>
    </message>
    <message>
        <source>Range report for %1</source>
        <translation>%1 の期間レポート</translation>
    </message>
    <message>
        <source>Sizing</source>
        <translation>規模算定</translation>
    </message>
    <message>
        <source>The weekly high values (the mean of each week&apos;s three busiest daily busy hours) with the growth line, its 90 % band and the traffic the port count carries at the target; the weeks ahead are shaded. The rules:</source>
        <translation>週ごとの最高値 (各週で最も大きい 3 つの日最繁時呼量の平均) と増加直線、その 90 % 帯、目標呼損率でポート数が運べる呼量を示します。今後の週は網掛けで示します。規則:</translation>
    </message>
    <message>
        <source>Sizing figures</source>
        <translation>規模算定の数値</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>%1; needs %2</source>
        <translation>%1、必要数 %2</translation>
    </message>
    <message>
        <source>Daily Peaks</source>
        <translation>日別ピーク</translation>
    </message>
    <message>
        <source>Each day&apos;s peak of busy ports and its busy-hour traffic in erlangs, against the port count.</source>
        <translation>各日の使用中ポート数のピークと最繁時呼量 (アーラン) をポート数と比較して示します。</translation>
    </message>
    <message>
        <source>Calls per Day</source>
        <translation>日別通話数</translation>
    </message>
    <message>
        <source>The calls of each type on each day.</source>
        <translation>各日の種別ごとの通話数です。</translation>
    </message>
    <message>
        <source>Heat Map</source>
        <translation>ヒートマップ</translation>
    </message>
    <message>
        <source>The highest busy ports by hour and day (by weekday, averaged over the complete days, beyond five weeks); the busiest hour of each row is outlined.</source>
        <translation>時間と日ごとの最大使用中ポート数です (5 週間を超える場合は曜日ごとに、完全な日で平均)。各行で最も繁忙な時間を枠で囲んで示します。</translation>
    </message>
    <message>
        <source>Each day of the range; a partial day is starred, and only complete days are sized.</source>
        <translation>期間の各日です。一部のみの日には星印を付けています。規模算定には完全な日だけを使います。</translation>
    </message>
    <message>
        <source>The day was read up to %1, as it is still being written; the rest of it is not counted. </source>
        <extracomment>a day still being written; %1 is the clock time it was read up to</extracomment>
        <translation>この日はまだ書き込み中のため %1 まで読み込みました。それ以降は集計に含まれていません。</translation>
    </message>
    <message>
        <source>The source holds no record of this day. </source>
        <translation>データ元にはこの日のレコードがありません。</translation>
    </message>
    <message>
        <source>The source&apos;s records cover this day from %1 to %2 only; the time outside is not counted. </source>
        <extracomment>%1 and %2 are clock times; the hours they fall in are marked partial in the summaries</extracomment>
        <translation>データ元のレコードはこの日の %1 から %2 までのみです。その範囲外の時間は集計に含まれていません。</translation>
    </message>
</context>
<context>
    <name>DialogPrompt</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin for Ostrelle</translation>
    </message>
</context>
<context>
    <name>DrawingFile</name>
    <message>
        <source>the PDF could not be started</source>
        <translation>PDF の作成を開始できませんでした</translation>
    </message>
</context>
<context>
    <name>FileSave</name>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>BMP images (*.bmp)</source>
        <translation>BMP 画像 (*.bmp)</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF 文書 (*.pdf)</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <extracomment>%1 is a file path</extracomment>
        <translation>%1 は既に存在します。置き換えますか?</translation>
    </message>
    <message>
        <source>The file %1 could not be saved: %2. Any earlier file of that name was left unchanged. Choose another folder or file name and save again.</source>
        <extracomment>%1 is a file path, %2 what went wrong</extracomment>
        <translation>ファイル %1 を保存できませんでした: %2。同じ名前の既存ファイルは変更されていません。別のフォルダーまたはファイル名を選んで、もう一度保存してください。</translation>
    </message>
    <message>
        <source>Summary information saved</source>
        <extracomment>a brief notice after a summary&apos;s CSV file was saved</extracomment>
        <translation>概要情報を保存しました</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <extracomment>a brief notice after a save; %1 is the file&apos;s name</extracomment>
        <translation>%1 を保存しました</translation>
    </message>
</context>
<context>
    <name>HeatMapPainter</name>
    <message>
        <source>%1, %2: no such hour</source>
        <extracomment>a heat map cell of an hour the day did not have; %1 is the row, %2 the hour</extracomment>
        <translation>%1、%2: この時刻は存在しません</translation>
    </message>
    <message>
        <source>%1, %2
%3: %4</source>
        <extracomment>a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its value</extracomment>
        <translation>%1、%2
%3: %4</translation>
    </message>
    <message>
        <source>Busiest hour of the row</source>
        <translation>その行で最も混雑した時間帯</translation>
    </message>
    <message>
        <source>%1, %2: no complete day</source>
        <extracomment>a heat map cell of a weekday without a complete day; %1 is the row, %2 the hour</extracomment>
        <translation>%1、%2: 完全な日がありません</translation>
    </message>
    <message>
        <source>%1, %2: no data</source>
        <extracomment>a heat map cell outside the data; %1 is the row, %2 the hour</extracomment>
        <translation>%1、%2: データなし</translation>
    </message>
    <message>
        <source>%1, %2
%3: %4 (mean of %5 days)</source>
        <extracomment>a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its mean value, %5 how many complete days the mean is of</extracomment>
        <translation>%1、%2
%3: %4（%5 日間の平均）</translation>
    </message>
</context>
<context>
    <name>KeptResults</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>The kept results could not be prepared: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>保持済みの結果を準備できませんでした: %1</translation>
    </message>
    <message>
        <source>The kept results could not be read: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>保持済みの結果を読み取れませんでした: %1</translation>
    </message>
    <message>
        <source>The kept results could not be written: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>保持済みの結果を書き込めませんでした: %1</translation>
    </message>
    <message>
        <source>The kept results could not be cleared: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>保持済みの結果を消去できませんでした: %1</translation>
    </message>
    <message>
        <source>The kept results %1 could not be used (%2); the file was set aside as %3 and the kept results start anew.</source>
        <extracomment>%1 is the file, %2 what is wrong with it, %3 the name it was moved to</extracomment>
        <translation>保持済みの結果 %1 は使用できませんでした (%2)。ファイルは %3 として退避し、保持済みの結果を新しく作り直します。</translation>
    </message>
</context>
<context>
    <name>LiveFlow</name>
    <message>
        <source>Live · paused, updated %1</source>
        <extracomment>%1 is the clock time the day was last read up to</extracomment>
        <translation>ライブ · 一時停止中、%1 に更新</translation>
    </message>
    <message>
        <source>Live · updated %1 · the source could not be read</source>
        <extracomment>the last refresh could not read the source; the next one tries again</extracomment>
        <translation>ライブ · %1 に更新 · ソースを読み取れませんでした</translation>
    </message>
    <message>
        <source>Live · updated %1</source>
        <translation>ライブ · %1 に更新</translation>
    </message>
    <message>
        <source>&amp;Pause live updates</source>
        <translation>ライブ更新を一時停止(&amp;P)</translation>
    </message>
</context>
<context>
    <name>LocalDatabase</name>
    <message>
        <source>Error in form load routine: %1</source>
        <extracomment>%1 is what went wrong</extracomment>
        <translation>フォーム読み込みルーチンでエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>Some other application or another copy of Tarvelin has the local DB file held open: %1<byte value="xd"/>
Please close all other applications that may have this file open and try again.</source>
        <extracomment>%1 is the path of the local database file</extracomment>
        <translation>他のアプリケーションまたは別の Tarvelin がローカル DB ファイルを開いたままにしています: %1<byte value="xd"/>
このファイルを開いている可能性のある他のアプリケーションをすべて閉じてから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Error! Could not find PortData_clean.mdb file in Tarvelin install folder.  Try installing the application again to restore the file.</source>
        <translation>エラー: Tarvelin のインストールフォルダーに PortData_clean.mdb ファイルが見つかりません。アプリケーションを再インストールしてファイルを復元してください。</translation>
    </message>
    <message>
        <source>Error in form load routine: could not copy %1 to %2.</source>
        <translation>フォーム読み込みルーチンでエラーが発生しました: %1 を %2 にコピーできませんでした。</translation>
    </message>
    <message>
        <source>Error in ClearDatabases: %1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>ClearDatabases でエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>The local database is not an open SQLite database.</source>
        <translation>ローカルデータベースが開いている SQLite データベースではありません。</translation>
    </message>
    <message>
        <source>No rows can be added: the append was not begun.</source>
        <translation>行を追加できません: 追加処理が開始されていません。</translation>
    </message>
</context>
<context>
    <name>Localize</name>
    <message>
        <source> %1.%2 Build %3</source>
        <translation> %1.%2 ビルド %3</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <extracomment>the one long form of a day (a Qt date format): &quot;Saturday, 12 December 2026&quot;</extracomment>
        <translation>yyyy年M月d日dddd</translation>
    </message>
    <message>
        <source>ddd d MMM yyyy</source>
        <extracomment>the one short form of a day (a Qt date format): &quot;Sat 12 Dec 2026&quot;</extracomment>
        <translation>yyyy/M/d(ddd)</translation>
    </message>
    <message>
        <source>ddd d MMM</source>
        <extracomment>the short form without the year (a Qt date format): &quot;Sat 12 Dec&quot;; keep it short, charts write one under each day</extracomment>
        <translation>M/d(ddd)</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <extracomment>a day without its weekday (a Qt date format): &quot;12 Dec 2026&quot;</extracomment>
        <translation>yyyy/M/d</translation>
    </message>
</context>
<context>
    <name>OdbcConnection</name>
    <message>
        <source>Login to remote Ostrelle server via ODBC failed</source>
        <translation>ODBC 経由でのリモート Ostrelle サーバーへのログインに失敗しました</translation>
    </message>
    <message>
        <source>Error number=%1</source>
        <extracomment>%1 is a number, with a blank before it when not negative</extracomment>
        <translation>エラー番号=%1</translation>
    </message>
    <message>
        <source>System error -908 This usually means the server is not found or that the ODBC Proxy is not enabled or cannot be reached on port 20532.  Make sure that port is not being blocked, that the database proxy service is currently active and running and that the server name can be resolved properly from this Windows machine.</source>
        <translation>システムエラー -908: 通常、サーバーが見つからないか、ODBC プロキシが有効になっていないか、ポート 20532 で到達できないことを示します。このポートがブロックされていないこと、データベースプロキシサービスが有効で稼働中であること、およびこの Windows マシンからサーバー名を正しく解決できることを確認してください。</translation>
    </message>
    <message>
        <source>System error -930 This usually means the server is not found.  Make sure that the server name can be resolved properly from this Windows machine.</source>
        <translation>システムエラー -930: 通常、サーバーが見つからないことを示します。この Windows マシンからサーバー名を正しく解決できることを確認してください。</translation>
    </message>
    <message>
        <source>System error -11048 This usually means the ODBC driver is not installed properly or it can sometimes mean the PATH environment variable is too long - try moving the INFORMIXDIR/bin reference to the beginning of the PATH.</source>
        <translation>システムエラー -11048: 通常、ODBC ドライバーが正しくインストールされていないことを示します。PATH 環境変数が長すぎることが原因の場合もあります。INFORMIXDIR/bin への参照を PATH の先頭に移動してみてください。</translation>
    </message>
    <message>
        <source>System error -27001 This usually means the user name or password are wrong or that they correspond to a user that does not have the Remote Database Access role assigned to them or that the user&apos;s password has expired or is set to require a reset at next login or the account has been locked.</source>
        <translation>システムエラー -27001: 通常、ユーザー名またはパスワードが間違っているか、そのユーザーに Remote Database Access ロールが割り当てられていないか、ユーザーのパスワードが期限切れであるか次回ログイン時にリセットが必要な設定になっているか、アカウントがロックされていることを示します。</translation>
    </message>
    <message>
        <source>System error %1 %2</source>
        <extracomment>%1 is the driver&apos;s error number, with a blank before it when not negative; %2 is the driver&apos;s own description</extracomment>
        <translation>システムエラー %1 %2</translation>
    </message>
    <message>
        <source>Please review the help file for configuration and troubleshooting assistance.</source>
        <translation>設定とトラブルシューティングについては、ヘルプファイルを参照してください。</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <extracomment>%1 is the ODBC driver&apos;s own error text</extracomment>
        <translation>ドライバーのメッセージ: %1</translation>
    </message>
    <message>
        <source>The driver said: %1 (SQLSTATE %2)</source>
        <extracomment>%1 is the ODBC driver&apos;s own error text, %2 its five-character SQLSTATE code</extracomment>
        <translation>ドライバーのメッセージ: %1 (SQLSTATE %2)</translation>
    </message>
</context>
<context>
    <name>PasswordKeyring</name>
    <message>
        <source>The password was not saved: no keyring service is available on this computer. Type it again at the next login.</source>
        <translation>パスワードは保存されませんでした: このコンピューターではキーリングサービスを利用できません。次回のログイン時にもう一度入力してください。</translation>
    </message>
    <message>
        <source>The password was not saved in the keyring (%1). Type it again at the next login.</source>
        <extracomment>%1 is the keyring&apos;s own error text</extracomment>
        <translation>パスワードはキーリングに保存されませんでした (%1)。次回のログイン時にもう一度入力してください。</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>不明なエラー</translation>
    </message>
</context>
<context>
    <name>PortAxisReportWindow</name>
    <message>
        <source>Inbound Calls</source>
        <translation>着信</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI 発信</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>通知発信</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP 発信</translation>
    </message>
</context>
<context>
    <name>PortDictionary</name>
    <message>
        <source>Error %1 (%2) in procedure ConstructPortDictionary of Module modMain</source>
        <extracomment>%1 is an error number, %2 its description</extracomment>
        <translation>モジュール modMain のプロシージャ ConstructPortDictionary でエラー %1 (%2) が発生しました</translation>
    </message>
    <message>
        <source>Error 457 (This key is already associated with an element of this collection) in procedure ConstructPortDictionary of Module modMain</source>
        <translation>モジュール modMain のプロシージャ ConstructPortDictionary でエラー 457 (このキーは既にこのコレクションの要素に割り当てられています) が発生しました</translation>
    </message>
    <message>
        <source>Error - could not find any ports defined on the local system.  Program is exiting.</source>
        <translation>エラー: ローカルシステムに定義されたポートが見つかりません。プログラムを終了します。</translation>
    </message>
</context>
<context>
    <name>RawDataBackup</name>
    <message>
        <source>The empty copy could not be made at %1.</source>
        <translation>%1 に空のコピーを作成できませんでした。</translation>
    </message>
    <message>
        <source>Connection to remote server not active - exiting</source>
        <translation>リモートサーバーへの接続が有効ではありません - 終了します</translation>
    </message>
    <message>
        <source>Empty server data MDB file not found in local install folder - try reinstalling the application into a new directory and trying again.</source>
        <translation>空のサーバーデータ MDB ファイルがローカルのインストールフォルダーに見つかりません - 新しいディレクトリにアプリケーションを再インストールして、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Error in mnuFetchRawData:%1</source>
        <extracomment>%1 is the database&apos;s own error text</extracomment>
        <translation>mnuFetchRawData でエラーが発生しました:%1</translation>
    </message>
    <message>
        <source>No port activity data found on the remote server - make sure the data harvester service is running and that call activity has taken place on this server.</source>
        <translation>リモートサーバーにポートアクティビティデータが見つかりません - データ収集サービスが稼働していること、およびこのサーバーで通話が行われたことを確認してください。</translation>
    </message>
    <message>
        <source>Could not open local MDB file for writing.  Exiting function (%1)</source>
        <extracomment>%1 is the reason</extracomment>
        <translation>ローカルの MDB ファイルを書き込み用に開けませんでした。処理を終了します (%1)</translation>
    </message>
    <message>
        <source>Error in mnuFetchRawData:%1<byte value="xd"/>
The previous backup was left unchanged.</source>
        <extracomment>%1 is the reason</extracomment>
        <translation>mnuFetchRawData でエラーが発生しました:%1<byte value="xd"/>
以前のバックアップは変更されていません。</translation>
    </message>
    <message>
        <source>vw_PortActivity lacks one of the columns CallGUID, CallType, CreatedDateTime, PortID, PortsAvailableToTakeCalls, PortsInUse.</source>
        <translation>vw_PortActivity に次のいずれかの列がありません: CallGUID, CallType, CreatedDateTime, PortID, PortsAvailableToTakeCalls, PortsInUse。</translation>
    </message>
    <message>
        <source>Data collection done</source>
        <translation>データ収集が完了しました</translation>
    </message>
    <message>
        <source>Data collection done. The server holds no call activity rows: only the port activity was copied.</source>
        <translation>データ収集が完了しました。サーバーに通話アクティビティの行がないため、ポートアクティビティのみをコピーしました。</translation>
    </message>
</context>
<context>
    <name>RemoteConnection</name>
    <message>
        <source>Unable to create the registry key</source>
        <translation>レジストリキーを作成できません</translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure %3 of Form frmRemoteConnection</source>
        <extracomment>%1 is an error number, %2 its description, %3 the name of a routine</extracomment>
        <translation>フォーム frmRemoteConnection のプロシージャ %3 でエラー %1 (%2) が発生しました</translation>
    </message>
    <message>
        <source>You must provide a login name to connect to the remote database</source>
        <translation>リモートデータベースに接続するには、ログイン名を入力する必要があります</translation>
    </message>
    <message>
        <source>You must provide a password to connect to the remote database</source>
        <translation>リモートデータベースに接続するには、パスワードを入力する必要があります</translation>
    </message>
    <message>
        <source>You must supply a port to connect to the remote database</source>
        <translation>リモートデータベースに接続するには、ポートを指定する必要があります</translation>
    </message>
    <message>
        <source>You must provide the name or IP address of the remote server</source>
        <translation>リモートサーバーの名前または IP アドレスを入力してください</translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure ConstructPortDictionary of Module modMain</source>
        <extracomment>%1 is an error number, %2 its description</extracomment>
        <translation>モジュール modMain のプロシージャ ConstructPortDictionary でエラー %1 (%2) が発生しました</translation>
    </message>
    <message>
        <source>Only digits allow for port number</source>
        <translation>ポート番号には数字のみ入力できます</translation>
    </message>
</context>
<context>
    <name>ReportEngine</name>
    <message>
        <source>Crunching database...</source>
        <translation>データベースを集計しています...</translation>
    </message>
</context>
<context>
    <name>ReportMenus</name>
    <message>
        <source>Show Summary &amp;Information</source>
        <translation>概要情報を表示(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;No Zoom</source>
        <translation>ズームなし(&amp;N)</translation>
    </message>
    <message>
        <source>Show 1&amp;2 Hours</source>
        <translation>12 時間表示(&amp;2)</translation>
    </message>
    <message>
        <source>Show &amp;4 Hours</source>
        <translation>4 時間表示(&amp;4)</translation>
    </message>
    <message>
        <source>Show &amp;1 Hour</source>
        <translation>1 時間表示(&amp;1)</translation>
    </message>
    <message>
        <source>&amp;Save Chart to Bitmap</source>
        <translation>グラフをビットマップで保存(&amp;S)</translation>
    </message>
    <message>
        <source>Show &amp;24 Ports</source>
        <translation>24 ポートずつ表示(&amp;2)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Print Chart</source>
        <translation>グラフを印刷(&amp;P)</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>印刷プレビュー(&amp;V)…</translation>
    </message>
    <message>
        <source>&amp;Compare with day…</source>
        <translation>他の日と比較(&amp;C)…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>ズーム(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Go to Peak</source>
        <translation>ピークへ移動(&amp;G)</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>グラフをビットマップで保存</translation>
    </message>
    <message>
        <source>&amp;Save As CSV File</source>
        <translation>CSV ファイルとして保存(&amp;S)</translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>No calls are loaded, so this report is empty. Choose a day and press &quot;Load Data&quot; in the main window, then open the report again.</source>
        <translation>通話が読み込まれていないため、このレポートは空です。メインウィンドウで日を選んで「データの読み込み」を押してから、もう一度レポートを開いてください。</translation>
    </message>
</context>
<context>
    <name>SaveFlow</name>
    <message>
        <source>the PDF could not be made</source>
        <translation>PDF を作成できませんでした</translation>
    </message>
</context>
<context>
    <name>SavedServers</name>
    <message>
        <source>Could not copy %1 to %2.</source>
        <translation>%1 を %2 にコピーできませんでした。</translation>
    </message>
    <message>
        <source>Could not create %1.</source>
        <translation>%1 を作成できませんでした。</translation>
    </message>
    <message>
        <source>Error in %1:%2</source>
        <extracomment>%1 is the name of a routine, %2 what went wrong</extracomment>
        <translation>%1 でエラーが発生しました:%2</translation>
    </message>
    <message>
        <source>ServerInfo_Clean.MDB file not found in the install folder - try reinstalling TREVIK.</source>
        <translation>インストールフォルダーに ServerInfo_Clean.MDB ファイルが見つかりません - TREVIK を再インストールしてください。</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>フォルダー %1 を作成できませんでした。</translation>
    </message>
    <message>
        <source>Could not delete the outdated file %1.</source>
        <translation>古いファイル %1 を削除できませんでした。</translation>
    </message>
    <message>
        <source>The template %1 has an outdated layout - try reinstalling the program.</source>
        <translation>テンプレート %1 のレイアウトが古くなっています - プログラムを再インストールしてください。</translation>
    </message>
</context>
<context>
    <name>SizingReport</name>
    <message>
        <source>%1 erlangs</source>
        <extracomment>traffic in erlangs</extracomment>
        <translation>%1 アーラン</translation>
    </message>
    <message>
        <source>1 port</source>
        <translation>1 ポート</translation>
    </message>
    <message>
        <source>%1 ports</source>
        <translation>%1 ポート</translation>
    </message>
    <message>
        <source>The mean DBH of the busiest day</source>
        <translation>最も繁忙な日の DBH</translation>
    </message>
    <message>
        <source>The mean DBH of the %1 busiest days</source>
        <translation>最も繁忙な %1 日の DBH の平均</translation>
    </message>
    <message>
        <source>Not enough weeks for a forecast: %1 of the 6 needed have at least 4 counted days.</source>
        <extracomment>%1 is the number of weeks with at least 4 counted days</extracomment>
        <translation>予測には週が足りません: 集計日が 4 日以上ある週は、必要な 6 週のうち %1 週です。</translation>
    </message>
    <message>
        <source>The traffic is not growing: the %1 are enough on the line.</source>
        <translation>呼量は増えていません: 直線上では %1 で足ります。</translation>
    </message>
    <message>
        <source>The %1 are enough on the line for at least 2 years.</source>
        <translation>直線上では少なくとも 2 年間は %1 で足ります。</translation>
    </message>
    <message>
        <source>The %1 run out in the week of %2.</source>
        <translation>%2 の週に %1 では足りなくなります。</translation>
    </message>
    <message>
        <source>With 90 % confidence between the weeks of %1 and %2.</source>
        <extracomment>%1 and %2 are weeks</extracomment>
        <translation>90 % の信頼度で %1 の週から %2 の週の間です。</translation>
    </message>
    <message>
        <source>With 90 % confidence not before the week of %1.</source>
        <translation>90 % の信頼度で %1 の週より前ではありません。</translation>
    </message>
    <message>
        <source>Busiest day</source>
        <translation>最も繁忙な日</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%2 に %1</translation>
    </message>
    <message>
        <source>The highest daily busy hour (DBH) of the counted days (%1): 60 minutes on whole minutes, the earliest of equals</source>
        <extracomment>%1 is the number of counted days</extracomment>
        <translation>集計日 (%1 日) の日最繁時 (DBH) の最大値: 分単位で区切った 60 分間、同値なら最も早いもの</translation>
    </message>
    <message>
        <source>Time-consistent busy hour</source>
        <translation>時刻一定最繁時</translation>
    </message>
    <message>
        <source>%1 from %2 to %3</source>
        <translation>%2～%3 に %1</translation>
    </message>
    <message>
        <source>The clock hour starting on a quarter hour whose traffic averaged over the counted days is highest (TCBH)</source>
        <translation>15 分単位の時刻に始まる 1 時間のうち、集計日で平均した呼量が最も大きいもの (TCBH)</translation>
    </message>
    <message>
        <source>Normal load</source>
        <translation>通常負荷</translation>
    </message>
    <message>
        <source>High load</source>
        <translation>高負荷</translation>
    </message>
    <message>
        <source>size on it and the growth until the next change</source>
        <translation>この値と次の増設までの増加分で規模を決めます</translation>
    </message>
    <message>
        <source>As carried: %1</source>
        <translation>運ばれた呼量と同じ: %1</translation>
    </message>
    <message>
        <source>%1 offered, %2 carried</source>
        <translation>加わった呼量 %1、運ばれた呼量 %2</translation>
    </message>
    <message>
        <source>Saturated: the %1 carried all they could</source>
        <translation>飽和: %1 は運べる限りを運びました</translation>
    </message>
    <message>
        <source>Offered traffic</source>
        <translation>加わった呼量</translation>
    </message>
    <message>
        <source>Lost calls cleared: the A with A (1 - B(N, A)) equal to the carried high load on N = %1 ports; none when the high load reaches N</source>
        <translation>即時式 (損失呼は消滅): N = %1 ポートで A (1 - B(N, A)) が運ばれた高負荷と等しくなる A。高負荷が N に達した場合はなし</translation>
    </message>
    <message>
        <source>Not enough weeks (%1 of 6)</source>
        <translation>週が足りません (6 週中 %1 週)</translation>
    </message>
    <message>
        <source>%1 erlangs a week (90 %: %2 to %3)</source>
        <extracomment>%1 is the slope, %2 and %3 its 90 % interval, all in erlangs a week</extracomment>
        <translation>週あたり %1 アーラン (90 %: %2～%3)</translation>
    </message>
    <message>
        <source>Growth</source>
        <translation>増加</translation>
    </message>
    <message>
        <source>A least-squares line through each week&apos;s high value (the mean of its 3 busiest DBH; weeks with at least 4 counted days, 6 weeks at least), with the 90 % interval of its slope (Student t)</source>
        <translation>各週の最高値 (その週で最も大きい 3 つの DBH の平均。集計日が 4 日以上の週を 6 週以上) を通る最小二乗直線と、その傾きの 90 % 区間 (スチューデントの t 分布)</translation>
    </message>
    <message>
        <source>Ports run out</source>
        <translation>ポート不足</translation>
    </message>
    <message>
        <source>The first week after the last counted one whose value on the line needs more than %1 at %2 blocking</source>
        <translation>最後に集計した週より後で、直線上の値が呼損率 %2 で %1 を超えるポートを必要とする最初の週</translation>
    </message>
    <message>
        <source>Not enough weeks</source>
        <translation>週が不足</translation>
    </message>
    <message>
        <source>Not growing</source>
        <translation>増加なし</translation>
    </message>
    <message>
        <source>Not within 2 years</source>
        <translation>2 年以内にはなし</translation>
    </message>
    <message>
        <source>Week of %1</source>
        <extracomment>%1 is the Monday of a week</extracomment>
        <translation>%1 の週</translation>
    </message>
    <message>
        <source>(90 %: %1 to %2)</source>
        <extracomment>%1 and %2 are the weeks of the 90 % interval; %2 may be &quot;later&quot;</extracomment>
        <translation>(90 %: %1～%2)</translation>
    </message>
    <message>
        <source>later</source>
        <translation>それ以降</translation>
    </message>
    <message>
        <source>No complete day in the range: nothing to size.</source>
        <translation>期間に完全な日がないため、規模算定できません。</translation>
    </message>
    <message>
        <source>needs %1 at %2</source>
        <extracomment>%1 is a number of ports, %2 the blocking target</extracomment>
        <translation>%2 で %1 が必要</translation>
    </message>
    <message>
        <source>Week (Monday)</source>
        <translation>週 (月曜日)</translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation>アーラン</translation>
    </message>
    <message>
        <source>Sizing: weekly high values and growth</source>
        <translation>規模算定: 週ごとの最高値と増加</translation>
    </message>
    <message>
        <source>No week with at least 4 counted days</source>
        <translation>集計日が 4 日以上の週がありません</translation>
    </message>
    <message>
        <source>Week&apos;s high value</source>
        <translation>週の最高値</translation>
    </message>
    <message>
        <source>Growth line</source>
        <translation>増加直線</translation>
    </message>
    <message>
        <source>90 % band, lower</source>
        <translation>90 % 帯 (下限)</translation>
    </message>
    <message>
        <source>90 % band, upper</source>
        <translation>90 % 帯 (上限)</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%2 での %1</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>予測</translation>
    </message>
    <message>
        <source>None: no traffic carried</source>
        <translation>なし: トラフィックがありません</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 日</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 日</translation>
    </message>
    <message>
        <source>1 stretch of whole days without any record (%1), possibly an outage: %2</source>
        <extracomment>%1 is the number of days (&quot;3 days&quot;), %2 the days</extracomment>
        <translation>記録がまったくない丸一日の連続期間が 1 件 (%1)、停止の可能性があります: %2</translation>
    </message>
    <message>
        <source>%1 stretches of whole days without any record (%2), possibly outages: %3</source>
        <extracomment>%1 is the number of stretches, %2 their days in all (&quot;21 days&quot;), %3 the stretches</extracomment>
        <translation>記録がまったくない丸一日の連続期間が %1 件 (%2)、停止の可能性があります: %3</translation>
    </message>
    <message>
        <source>The busiest hour of the busiest day</source>
        <translation>最も繁忙な日の最も混んだ 1 時間</translation>
    </message>
    <message>
        <source>The busiest hour, averaged over the %1 busiest days</source>
        <translation>最も繁忙な %1 日の、最も混んだ 1 時間の平均</translation>
    </message>
    <message>
        <source>The busiest hour of the busiest of the %1 days counted</source>
        <extracomment>%1 is the number of counted days</extracomment>
        <translation>数えた %1 日のうち最も繁忙な日の、最も混んだ 1 時間</translation>
    </message>
    <message>
        <source>The hour of the clock that is busiest on the average day</source>
        <translation>平均的な日に最も混む時計上の 1 時間</translation>
    </message>
    <message>
        <source>the load to size the ports on</source>
        <translation>ポート数を決める基準の負荷</translation>
    </message>
    <message>
        <source>The high load with the calls turned away while every port was busy</source>
        <translation>全ポート使用中で断られた呼を含めた高負荷</translation>
    </message>
    <message>
        <source>How much the busiest hours grow from one week to the next</source>
        <translation>最も混んだ時間の呼量が週ごとにどれだけ増えるか</translation>
    </message>
    <message>
        <source>When the growing traffic needs more than the %1 at %2 blocking</source>
        <extracomment>%1 is a number of ports (&quot;48 ports&quot;), %2 the blocking target</extracomment>
        <translation>増える呼量が、呼損率 %2 で %1 を超えて必要とする時期</translation>
    </message>
</context>
<context>
    <name>SqlHelpers</name>
    <message>
        <source>%1 has an unfinished change (the journal file %1-journal left by a program that stopped while writing it). It is rolled back only when the file is opened with write access, and backups are opened read-only to keep them unchanged. Open it once with a SQLite tool that may write to it and its folder (for example: sqlite3 FILE &quot;PRAGMA quick_check&quot;), which rolls the change back, then open it here again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>%1 には完了していない変更があります (書き込み中に停止したプログラムが残したジャーナルファイル %1-journal)。この変更は、ファイルを書き込み可能で開いたときにだけロールバックされますが、バックアップは変更しないよう読み取り専用で開かれます。ファイルとそのフォルダーに書き込める SQLite ツールで一度開いて (例: sqlite3 FILE &quot;PRAGMA quick_check&quot;) 変更をロールバックしてから、もう一度ここで開いてください。(%2)</translation>
    </message>
    <message>
        <source>%1 has an unfinished change (the journal file %1-journal left by a program that stopped while writing it). It is rolled back only when the file is opened with write access. Open it once with a SQLite tool that may write to it and its folder (for example: sqlite3 FILE &quot;PRAGMA quick_check&quot;), which rolls the change back, then open it here again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>%1 には完了していない変更があります (書き込み中に停止したプログラムが残したジャーナルファイル %1-journal)。この変更は、ファイルを書き込み可能で開いたときにだけロールバックされます。ファイルとそのフォルダーに書き込める SQLite ツールで一度開いて (例: sqlite3 FILE &quot;PRAGMA quick_check&quot;) 変更をロールバックしてから、もう一度ここで開いてください。(%2)</translation>
    </message>
    <message>
        <source>%1 has a write-ahead log (%1-wal) and its folder %2 cannot be written, so the log cannot be read with it. Copy the file together with its -wal and -shm files to a folder you can write to and open the copy. (%3)</source>
        <extracomment>%1 is the file, %2 its folder, %3 the driver&apos;s own error text</extracomment>
        <translation>%1 には先行書き込みログ (%1-wal) があり、フォルダー %2 に書き込めないため、このログを一緒に読み取ることができません。ファイルをその -wal ファイルおよび -shm ファイルと一緒に書き込み可能なフォルダーにコピーし、そのコピーを開いてください。(%3)</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>ファイル %1 が存在しません。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file: choose a file.</source>
        <translation>%1 はフォルダーであり、データベースファイルではありません: ファイルを選択してください。</translation>
    </message>
    <message>
        <source>%1 is not a regular file (it is a FIFO, device or socket), so it cannot be read as a database: choose a database file.</source>
        <translation>%1 は通常のファイルではない (FIFO、デバイスまたはソケット) ため、データベースとして読み取れません: データベースファイルを選択してください。</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: you have no permission to read it. Ask its owner for read access, or use a copy.</source>
        <translation>ファイル %1 を読み取れません: 読み取り権限がありません。所有者に読み取り権限を依頼するか、コピーを使用してください。</translation>
    </message>
    <message>
        <source>%1 is busy: another program is writing to it and holds its write lock, and it did not let go within 5 seconds. Wait until that program has finished (a backup being copied, a server writing its data), then open it again. (%2)</source>
        <extracomment>%1 is the file, %2 the driver&apos;s own error text</extracomment>
        <translation>%1 は使用中です: 別のプログラムが書き込み中で書き込みロックを保持しており、5 秒以内に解放されませんでした。そのプログラム (コピー中のバックアップ、データを書き込み中のサーバーなど) が終わるのを待ってから、もう一度開いてください。(%2)</translation>
        <translation>%1 は使用中です。別のプログラムが書き込み中で書き込みロックを保持しており、5 秒以内に解放されませんでした。そのプログラムの処理（バックアップのコピーやサーバーによるデータの書き込み）が終わるまで待ってから、もう一度開いてください。(%2)</translation>
    </message>
</context>
<context>
    <name>Summaries</name>
    <message>
        <source>Inbound Calls</source>
        <translation>着信</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI 発信</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>通知発信</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP 発信</translation>
    </message>
    <message>
        <source>Port Availability Summary Information</source>
        <translation>ポート空き状況の概要情報</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Maximum Ports In Use</source>
        <translation>最大使用中ポート数</translation>
    </message>
    <message>
        <source>Min Ports Available To Take Calls</source>
        <translation>最小着信可能ポート数</translation>
    </message>
    <message>
        <source>Call Traffic Summary</source>
        <translation>通話トラフィックの概要</translation>
    </message>
    <message>
        <source>Call Distribution Summary</source>
        <translation>通話分布の概要</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Inbound Call Seconds</source>
        <translation>着信秒数</translation>
    </message>
    <message>
        <source>MWI Dialout Seconds</source>
        <translation>MWI 発信秒数</translation>
    </message>
    <message>
        <source>Notification Dialout Seconds</source>
        <translation>通知発信秒数</translation>
    </message>
    <message>
        <source>TRAP Dialout Seconds</source>
        <translation>TRAP 発信秒数</translation>
    </message>
    <message>
        <source>Capacity Summary</source>
        <translation>容量の概要</translation>
    </message>
    <message>
        <source>Highest Busy Ports</source>
        <translation>最大使用中ポート数</translation>
    </message>
    <message>
        <source>Carried Erlangs</source>
        <translation>呼量 (アーラン)</translation>
    </message>
    <message>
        <source>Inbound Erlangs</source>
        <translation>着信呼量 (アーラン)</translation>
    </message>
    <message>
        <source>Dial-out Erlangs</source>
        <translation>発信呼量 (アーラン)</translation>
    </message>
    <message>
        <source>Calls Started</source>
        <translation>通話開始数</translation>
    </message>
    <message>
        <source>Seconds With Every Port Busy</source>
        <translation>全ポート使用中の秒数</translation>
    </message>
    <message>
        <source>Day</source>
        <extracomment>first cell of the line under a summary grid</extracomment>
        <translation>終日</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>Error, could not find port #%1 in the %2 database.</source>
        <extracomment>%1 is a port number, %2 the name of a result table</extracomment>
        <translation>エラー: %2 データベースにポート #%1 が見つかりませんでした。</translation>
    </message>
    <message>
        <source>%1 (partial)</source>
        <extracomment>an hour of a summary that the day&apos;s records cover only in part</extracomment>
        <translation>%1（一部）</translation>
    </message>
    <message>
        <source>Port Time Use Summary</source>
        <translation>ポート使用時間の概要</translation>
    </message>
</context>
<context>
    <name>TrendsChart</name>
    <message>
        <source>%1 to %2</source>
        <extracomment>a range of days; %1 and %2 are dates</extracomment>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Ports busy / erlangs</source>
        <translation>使用中ポート数 / アーラン</translation>
    </message>
    <message>
        <source>Daily Peaks for %1</source>
        <extracomment>%1 is a day or a range of days</extracomment>
        <translation>%1 の日別ピーク</translation>
    </message>
    <message>
        <source>Peak busy ports</source>
        <translation>ピーク使用中ポート数</translation>
    </message>
    <message>
        <source>Busy-hour traffic (erlangs)</source>
        <translation>最繁時呼量 (アーラン)</translation>
    </message>
    <message>
        <source>Port count (%1)</source>
        <translation>ポート数 (%1)</translation>
    </message>
    <message>
        <source>Highest: %1 of %2 ports busy on %3</source>
        <extracomment>%3 is a day</extracomment>
        <translation>最大: %3 に %2 ポート中 %1 ポート使用中</translation>
    </message>
    <message>
        <source>Number of Calls</source>
        <translation>通話数</translation>
    </message>
    <message>
        <source>Calls per Day for %1</source>
        <extracomment>%1 is a day or a range of days</extracomment>
        <translation>%1 の日別通話数</translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation>着信</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI 発信</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>通知発信</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP 発信</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>最大使用中ポート数</translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation>アーラン</translation>
    </message>
    <message>
        <source>%1 by Hour and Weekday for %2</source>
        <extracomment>heat map title; %1 is what the cells show, %2 a day or a range of days</extracomment>
        <translation>%2 の曜日・時間帯別%1</translation>
    </message>
    <message>
        <source>%1 by Hour for %2</source>
        <translation>%2 の時間帯別%1</translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation>現在使用中のポート</translation>
    </message>
    <message>
        <source>All calls</source>
        <translation>全通話</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>a series of a compared chart in the legend; %1 is the series, %2 its day</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>Compared with %1</source>
        <extracomment>%1 is a date</extracomment>
        <translation>%1 と比較</translation>
    </message>
    <message>
        <source>* Partial day: the data covers only part of it</source>
        <translation>* 一部のみの日: データはその日の一部だけを含みます</translation>
    </message>
    <message>
        <source>Partial day: data from %1 to %2 only; left out of the averages</source>
        <extracomment>a partial day in the trends; %1 and %2 are clock times</extracomment>
        <translation>一部のみの日: データは %1 から %2 まで。平均には含まれません</translation>
    </message>
    <message>
        <source>No data: the source holds no record of this day</source>
        <translation>データなし: ソースにこの日の記録がありません</translation>
    </message>
    <message>
        <source>complete</source>
        <extracomment>a day&apos;s coverage in the trends window&apos;s days grid; the CSV file keeps the English word</extracomment>
        <translation>完全</translation>
    </message>
    <message>
        <source>partial</source>
        <translation>一部</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Total Calls</source>
        <translation>通話合計</translation>
    </message>
    <message>
        <source>Peak time</source>
        <translation>ピーク時刻</translation>
    </message>
    <message>
        <source>Busy hour from</source>
        <translation>最繁時の開始</translation>
    </message>
    <message>
        <source>Seconds all ports busy</source>
        <translation>全ポート使用中の秒数</translation>
    </message>
    <message>
        <source>Port count</source>
        <translation>ポート数</translation>
    </message>
    <message>
        <source>Blocking target</source>
        <translation>目標呼損率</translation>
    </message>
    <message>
        <source>Ports needed</source>
        <translation>必要ポート数</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>カバー範囲</translation>
    </message>
    <message>
        <source>Seconds covered</source>
        <translation>カバー秒数</translation>
    </message>
    <message>
        <source>Compared with %1 (data from %2 to %3 only)</source>
        <extracomment>%1 is a date the records cover only in part, %2 and %3 clock times</extracomment>
        <translation>%1 と比較（データは %2 から %3 までのみ）</translation>
    </message>
    <message>
        <source>Compared with %1 (no data for that day)</source>
        <extracomment>%1 is a date without any record</extracomment>
        <translation>%1 と比較（この日のデータはありません）</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Unable to contact application home page to check for version.  You can access the home page and check for updated versions of all Brevand Halcyra tools by going to %1</source>
        <extracomment>%1 is the address of the tools site</extracomment>
        <translation>アプリケーションのホームページに接続してバージョンを確認できませんでした。Brevand Halcyra の全ツールの更新版は、ホームページ %1 で確認できます</translation>
    </message>
    <message>
        <source>An updated version of this tool is available on %1.  Click OK to open the application home page now</source>
        <extracomment>%1 is the address of the tools site</extracomment>
        <translation>このツールの更新版が %1 で公開されています。[OK] をクリックすると、アプリケーションのホームページを開きます</translation>
    </message>
    <message>
        <source>Updated version is available</source>
        <translation>更新版があります</translation>
    </message>
    <message>
        <source>You have the most up to date version of this tool installed</source>
        <translation>このツールは最新バージョンです</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>The end time must be greater than the start time for a report to be generated!</source>
        <translation>レポートを作成するには、終了時刻を開始時刻より後にする必要があります。</translation>
    </message>
    <message>
        <source>Fetching call data from remote database. This may take a few moments...</source>
        <translation>リモートデータベースから通話データを取得しています。しばらくお待ちください...</translation>
    </message>
</context>
<context>
    <name>tarvelin::AboutDialog</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin for Ostrelle</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>バージョン:</translation>
    </message>
    <message>
        <source>Port and call activity analysis for Halcyra Ostrelle voice-messaging servers.</source>
        <translation>Halcyra Ostrelle ボイスメッセージングサーバーのポートと通話のアクティビティを分析します。</translation>
    </message>
    <message>
        <source>Copyright © 2026 Brevand. All rights reserved.
Halcyra and Ostrelle are trademarks of Brevand.</source>
        <translation>Copyright © 2026 Brevand. All rights reserved.
Halcyra および Ostrelle は Brevand の商標です。</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>言語の変更</translation>
    </message>
    <message>
        <source>Select Language</source>
        <translation>言語の選択</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No languages loaded</source>
        <translation>言語が読み込まれていません</translation>
    </message>
    <message>
        <source>The translation into %1 could not be read. Reinstall the program to repair its language files.</source>
        <translation>%1 の翻訳を読み込めませんでした。プログラムを再インストールして言語ファイルを修復してください。</translation>
    </message>
</context>
<context>
    <name>tarvelin::CallDistributionWindow</name>
    <message>
        <source>Call Distribution Report</source>
        <translation>通話分布レポート</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>グラフに含めるデータ:</translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmCallDistribution form: </source>
        <translation>frmCallDistribution フォームの Load プロシージャでエラーが発生しました: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>レポートを作成しています...</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>グラフをビットマップで保存</translation>
    </message>
</context>
<context>
    <name>tarvelin::CallTrafficWindow</name>
    <message>
        <source>Call Traffic</source>
        <translation>通話トラフィック</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>グラフに含めるデータ:</translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmCallTraffic form: </source>
        <translation>frmCallTraffic フォームの Load プロシージャでエラーが発生しました: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>レポートを作成しています...</translation>
    </message>
    <message>
        <source>TRAP Dialouts</source>
        <translation>TRAP 発信</translation>
    </message>
    <message>
        <source>Inbound Calls</source>
        <translation>着信</translation>
    </message>
    <message>
        <source>Notification Dialouts</source>
        <translation>通知発信</translation>
    </message>
    <message>
        <source>MWI Dialouts</source>
        <translation>MWI 発信</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>グラフをビットマップで保存</translation>
    </message>
</context>
<context>
    <name>tarvelin::CapacityWindow</name>
    <message>
        <source>Capacity</source>
        <translation>容量</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>グラフに含めるデータ:</translation>
    </message>
    <message>
        <source>The capacity report could not be made: </source>
        <translation>容量レポートを作成できませんでした: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>レポートを作成しています...</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>最大使用中ポート数</translation>
    </message>
    <message>
        <source>Port count</source>
        <translation>ポート数</translation>
    </message>
    <message>
        <source>Mean busy ports per hour</source>
        <translation>1 時間ごとの平均使用中ポート数</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>グラフをビットマップで保存</translation>
    </message>
</context>
<context>
    <name>tarvelin::HelpWindow</name>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin for Ostrelle</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help page not found&lt;/h2&gt;&lt;p&gt;The help page &lt;b&gt;Tarvelin.htm&lt;/b&gt; was not found in the program folder:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%1&lt;/tt&gt;&lt;/p&gt;&lt;p&gt;Reinstall Tarvelin to restore it.&lt;/p&gt;</source>
        <extracomment>%1 is the program folder</extracomment>
        <translation>&lt;h2&gt;ヘルプページが見つかりません&lt;/h2&gt;&lt;p&gt;ヘルプページ &lt;b&gt;Tarvelin.htm&lt;/b&gt; がプログラムフォルダーに見つかりませんでした:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%1&lt;/tt&gt;&lt;/p&gt;&lt;p&gt;Tarvelin を再インストールして復元してください。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>tarvelin::LoginDialog</name>
    <message>
        <source>Brevand Halcyra Ostrelle Remote Login</source>
        <translation>Brevand Halcyra Ostrelle リモートログイン</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>サーバー:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>ポート:</translation>
    </message>
    <message>
        <source>Login:</source>
        <translation>ログイン名:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
</context>
<context>
    <name>tarvelin::MainWindow</name>
    <message>
        <source>No languages loaded</source>
        <translation>言語が読み込まれていません</translation>
    </message>
    <message>
        <source>The translation into %1 could not be read. Reinstall the program to repair its language files.</source>
        <translation>%1 の翻訳を読み込めませんでした。プログラムを再インストールして言語ファイルを修復してください。</translation>
    </message>
    <message>
        <source>Tarvelin for Ostrelle</source>
        <translation>Tarvelin for Ostrelle</translation>
    </message>
    <message>
        <source>Generate Report From:</source>
        <translation>レポートの作成元:</translation>
    </message>
    <message>
        <source>Ostrelle Server:</source>
        <translation>Ostrelle サーバー:</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>接続...</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>タイムゾーン:</translation>
    </message>
    <message>
        <source>Select day:</source>
        <translation>対象日:</translation>
    </message>
    <message>
        <source>Load Data</source>
        <translation>データの読み込み</translation>
    </message>
    <message>
        <source>Port Availability</source>
        <translation>ポート空き状況</translation>
    </message>
    <message>
        <source>Call Distribution</source>
        <translation>通話分布</translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation>ポート使用時間</translation>
    </message>
    <message>
        <source>Call Traffic</source>
        <translation>通話トラフィック</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>容量</translation>
    </message>
    <message>
        <source>Shows how many ports are available to take calls over the course of the day.  Useful for finding out if you&apos;re running low on ports configured to answer calls at any point in the day.  This report is always run over the entire day, however you can zoom  or out from 1 hour to a full 24 hour scope on the resulting graph so you should be able to get the detail you need.</source>
        <translation>1 日を通して、着信可能なポートの数を示します。1 日のうち、着信に応答するよう設定されたポートが不足しそうな時間帯がないかを調べるのに役立ちます。このレポートは常に 1 日全体を対象に作成されますが、作成されたグラフは 1 時間から 24 時間全体までズームイン・ズームアウトできるので、必要な詳細を確認できます。</translation>
    </message>
    <message>
        <source>The  X axis shows the time of day, the Y axis shows the minimum number of ports available to take calls and/or the maximum number of ports busy for each minute of the day.  Remember, some ports may be dedicated to do only dialout operations so the number of ports busy does not reflect how many ports are available to take calls directly in all cases.</source>
        <translation>X 軸は時刻、Y 軸は 1 日の各分における着信可能ポートの最小数または使用中ポートの最大数を示します。一部のポートは発信専用に割り当てられている場合があるため、使用中ポートの数が、直接着信できるポートの数を常に反映するとは限らないことに注意してください。</translation>
    </message>
    <message>
        <source>Shows the counts for which types of calls hit each port totaled up over the time period specified.  Inbound calls, MWI dialouts, Notification dialouts and TRAP dialouts are totaled for each port.</source>
        <translation>指定した期間に各ポートで処理された通話の件数を種別ごとに集計して示します。着信、MWI 発信、通知発信、TRAP 発信がポートごとに集計されます。</translation>
    </message>
    <message>
        <source>The X axis shows the port numbers, the Y axis shows the number of each type of call that came into or originated from that port over the time period specified.  You can select which types of calls are shown on the graph dynamically.</source>
        <translation>X 軸はポート番号、Y 軸は指定した期間にそのポートで着信または発信した通話の件数を種別ごとに示します。グラフに表示する通話種別はその場で選択できます。</translation>
    </message>
    <message>
        <source>This report totals up the number of seconds each port spent servicing the different types of calls.  Call types can include inbound calls, notification dialouts, MWI dialouts or TRAP dialouts.</source>
        <translation>このレポートは、各ポートが種別ごとの通話の処理に費やした秒数を集計します。通話種別には、着信、通知発信、MWI 発信、TRAP 発信があります。</translation>
    </message>
    <message>
        <source>The X axis shows the port numbers and the Y axis shows the number of seconds used for each of the call types for that port over the time period specified.  You can select which call types are shown in the graph dynamically.</source>
        <translation>X 軸はポート番号、Y 軸は指定した期間にそのポートで各通話種別に使用された秒数を示します。グラフに表示する通話種別はその場で選択できます。</translation>
    </message>
    <message>
        <source>Shows how many calls of each type came in or went out for each minute of the day over the time specified.  Gives a graphical view of what kinds of calls are hitting the system or being generated by the system over the course of the day.  This report is always run over the full day&apos;s worth of data, however you can choose to zoom to show as little as 1 hour of data at a time on the chart so you should be able to see what you need to.</source>
        <translation>指定した時間について、1 日の各分に種別ごとに何件の通話が着信または発信されたかを示します。1 日を通して、どのような通話がシステムに着信し、またシステムから発信されているかをグラフで確認できます。このレポートは常に 1 日分のデータ全体を対象に作成されますが、グラフを最小 1 時間分までズームして表示できるので、必要な情報を確認できます。</translation>
    </message>
    <message>
        <source>The X axis shows the time, the Y axis shows the total number of calls of each type that came into or originated from the entire system across all ports for each minute of the day.  You can select which types of calls are shown in the graph dynamically.</source>
        <translation>X 軸は時刻、Y 軸は 1 日の各分に全ポートを通じてシステム全体に着信した、またはシステム全体から発信された通話の総数を種別ごとに示します。グラフに表示する通話種別はその場で選択できます。</translation>
    </message>
    <message>
        <source>Shows how many ports were busy at every second of the day, counted from the exact start and end of every call, against the number of ports.  Finds the day&apos;s peak, the busiest hour and its traffic in erlangs, how long every port was busy, and how many ports that traffic needs for the blocking target you choose (Erlang B).</source>
        <translation>各通話の正確な開始時刻と終了時刻から、1 日の各秒に使用中だったポートの数を数え、ポート数と比較して示します。その日のピーク、最繁時とそのアーラン単位の呼量、全ポートが使用中だった時間、および選択した目標呼損率を満たすのに必要なポート数 (Erlang B) を求めます。</translation>
    </message>
    <message>
        <source>The X axis shows the time, the Y axis the most ports busy in each minute.  The busy hour is shaded; the port count and the mean busy ports of each hour are drawn as lines.  The day&apos;s figures are written beneath the chart.</source>
        <translation>X 軸は時刻、Y 軸は各分の最大使用中ポート数を示します。最繁時は網掛けで示し、ポート数と各時間の平均使用中ポート数は線で描きます。その日の数値はグラフの下に表示されます。</translation>
    </message>
    <message>
        <source>Run Report</source>
        <translation>レポート作成</translation>
    </message>
    <message>
        <source>Run report for calls that started between these times:</source>
        <translation>次の時刻の間に開始した通話を対象にレポートを作成:</translation>
    </message>
    <message>
        <source>From</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>through</source>
        <translation>～</translation>
    </message>
    <message>
        <source>Measure against</source>
        <translation>比較の基準</translation>
    </message>
    <message>
        <source>&amp;Ports:</source>
        <translation>ポート数(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Blocking target:</source>
        <translation>目標呼損率(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Trends over days...</source>
        <translation>日ごとの傾向(&amp;T)...</translation>
    </message>
    <message>
        <source>Save day report as &amp;PDF…</source>
        <translation>日次レポートを PDF で保存(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>切断(&amp;D)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>デバッグ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Fetch raw server report data</source>
        <translation>サーバーの生レポートデータを取得(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Load raw server data from backup</source>
        <translation>バックアップからサーバーの生データを読み込む(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Check for updated version</source>
        <translation>更新版の確認(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>This will gather all the port and call related report data off the remote server - it may take a while, are you sure you want to continue?</source>
        <translation>リモートサーバーからポートと通話に関するすべてのレポートデータを収集します。時間がかかる場合があります。続行しますか?</translation>
    </message>
    <message>
        <source>Connection to remote server not active - exiting</source>
        <translation>リモートサーバーへの接続が有効ではありません - 終了します</translation>
    </message>
    <message>
        <source>Copying raw server data to the backup file...</source>
        <translation>サーバーの生データをバックアップファイルにコピーしています...</translation>
    </message>
    <message>
        <source>Load raw server data from backup</source>
        <translation>バックアップからサーバーの生データを読み込む</translation>
    </message>
    <message>
        <source>MDB Data Files (*.mdb *.MDB)</source>
        <translation>MDB データファイル (*.mdb *.MDB)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Save day report as PDF</source>
        <translation>日次レポートを PDF で保存</translation>
    </message>
    <message>
        <source>[local MDB file]</source>
        <translation>[ローカル MDB ファイル]</translation>
    </message>
    <message>
        <source>No call data in this source, %1</source>
        <translation>このソースには通話データがありません（%1）</translation>
    </message>
    <message>
        <source>Data from %1 to %2, %3</source>
        <translation>データ: %1 ～ %2（%3）</translation>
    </message>
    <message>
        <source>Partial day: the data covers %1 to %2 only</source>
        <translation>一部のみの日: データは %1 ～ %2 のみです</translation>
    </message>
    <message>
        <source>No call data on this day</source>
        <translation>この日の通話データはありません</translation>
    </message>
    <message>
        <source>No call data was recorded on %1: the data runs from %2 to %3.</source>
        <translation>%1 の通話データは記録されていません: データは %2 ～ %3 の範囲です。</translation>
    </message>
    <message>
        <source>as in the port list (%1)</source>
        <extracomment>the Ports control&apos;s value 0; %1 is the number of ports in the port list</extracomment>
        <translation>ポート一覧のとおり（%1）</translation>
    </message>
    <message>
        <source>set by hand; the port list has %1</source>
        <extracomment>beside a port count typed in by hand</extracomment>
        <translation>手動で設定（ポート一覧は %1）</translation>
    </message>
    <message>
        <source>Use port list</source>
        <translation>ポート一覧を使用</translation>
    </message>
    <message>
        <source>Measure against the %1 ports of the port list again</source>
        <translation>ポート一覧の %1 ポートで再び測定します</translation>
    </message>
    <message>
        <source>Day loaded: %1</source>
        <extracomment>the first line of the load&apos;s summary; %1 is the day, written out</extracomment>
        <translation>読み込んだ日: %1</translation>
    </message>
    <message>
        <source>No day is loaded yet: choose a day, or press Load Data.</source>
        <translation>まだ日付が読み込まれていません。日付を選ぶか、データの読み込み を押してください。</translation>
    </message>
    <message>
        <source>Reports on %1, the day loaded.</source>
        <extracomment>%1 is the loaded day, written out</extracomment>
        <translation>読み込んだ日 %1 のレポートを作成します。</translation>
    </message>
    <message>
        <source>Wait until the work in progress has ended.</source>
        <translation>実行中の処理が終わるまでお待ちください。</translation>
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
        <translation>バックアップを開く</translation>
    </message>
    <message>
        <source>No backups opened yet</source>
        <translation>まだバックアップを開いていません</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>一覧を消去(&amp;C)</translation>
    </message>
    <message>
        <source>Open a data source first: File &gt; Open backup… (Ctrl+O), or Connect... to a server.</source>
        <translation>先にデータソースを開いてください: ファイル &gt; バックアップを開く… (Ctrl+O)、またはサーバーに 接続...。</translation>
    </message>
    <message>
        <source>No data source is open yet. Open a backup file with File &gt; Open backup… (Ctrl+O) or File &gt; Open recent, or log in to a server with the Connect... button.<byte value="xd"/>
Its latest day with calls is then loaded, and each report runs from its tab.</source>
        <translation>データソースがまだ開かれていません。ファイル &gt; バックアップを開く… (Ctrl+O) または ファイル &gt; 最近使ったバックアップ でバックアップファイルを開くか、接続... ボタンでサーバーにログインしてください。<byte value="xd"/>
通話のある最新の日が読み込まれ、各レポートはそのタブから作成できます。</translation>
    </message>
    <message>
        <source>&amp;Open backup…</source>
        <translation>バックアップを開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>最近使ったバックアップ(&amp;R)</translation>
    </message>
</context>
<context>
    <name>tarvelin::PortAvailabilityWindow</name>
    <message>
        <source>Port Availability Report</source>
        <translation>ポート空き状況レポート</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>グラフをビットマップで保存</translation>
    </message>
    <message>
        <source>Error in frmPortAvailability form Load routine: </source>
        <translation>frmPortAvailability フォームの Load ルーチンでエラーが発生しました: </translation>
    </message>
    <message>
        <source>Generating report, please wait...</source>
        <translation>レポートを作成しています。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Ports available to take calls</source>
        <translation>着信可能なポート</translation>
    </message>
    <message>
        <source>Ports currently busy</source>
        <translation>現在使用中のポート</translation>
    </message>
    <message>
        <source>Ports busy (calls in progress)</source>
        <translation>使用中ポート (通話中)</translation>
    </message>
    <message>
        <source>No call activity found in log!</source>
        <translation>ログに通話アクティビティが見つかりません。</translation>
    </message>
    <message>
        <source>Included data in chart:</source>
        <translation>グラフに含めるデータ:</translation>
    </message>
</context>
<context>
    <name>tarvelin::PortAxisReportWindow</name>
    <message>
        <source>&amp;Order of ports:</source>
        <translation>ポートの順序(&amp;O):</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>名前順</translation>
    </message>
    <message>
        <source>Busiest first</source>
        <translation>使用の多い順</translation>
    </message>
</context>
<context>
    <name>tarvelin::PortTimeUseWindow</name>
    <message>
        <source>Included data in chart:</source>
        <translation>グラフに含めるデータ:</translation>
    </message>
    <message>
        <source>Save Chart to Bitmap</source>
        <translation>グラフをビットマップで保存</translation>
    </message>
    <message>
        <source>Error in form Load procedure for frmPortTimeUse form: </source>
        <translation>frmPortTimeUse フォームの Load プロシージャでエラーが発生しました: </translation>
    </message>
    <message>
        <source>Generating report...</source>
        <translation>レポートを作成しています...</translation>
    </message>
    <message>
        <source>Set Y Axis Scale to &amp;Total Time</source>
        <translation>Y 軸の目盛りを合計時間に合わせる(&amp;T)</translation>
    </message>
    <message>
        <source>Port Time Use</source>
        <translation>ポート使用時間</translation>
    </message>
</context>
<context>
    <name>tarvelin::ReportChart</name>
    <message>
        <source>the printer could not start the print job</source>
        <translation>プリンターが印刷ジョブを開始できませんでした</translation>
    </message>
    <message>
        <source>the print job could not be finished</source>
        <translation>印刷ジョブを完了できませんでした</translation>
    </message>
    <message>
        <source>the printer reported an error</source>
        <translation>プリンターがエラーを報告しました</translation>
    </message>
</context>
<context>
    <name>tarvelin::ReportWindow</name>
    <message>
        <source>%1 – %2 and %3</source>
        <extracomment>title of a report compared with another day; %1 is the report, %2 and %3 are days</extracomment>
        <translation>%1 – %2 と %3</translation>
    </message>
    <message>
        <source>Compare with day</source>
        <translation>他の日と比較</translation>
    </message>
    <message>
        <source>No comparison</source>
        <translation>比較しない</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 を読み込んでいます...</translation>
    </message>
    <message>
        <source>The day %1 could not be read from the source: %2. Check that the source is still open and try again.</source>
        <translation>%1 の日をデータ元から読み取れませんでした: %2。データ元がまだ開いていることを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Error in PrintChart routine: %1</source>
        <translation>PrintChart ルーチンでエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>Day to draw over %1:</source>
        <extracomment>label of the day picker; %1 is the loaded day</extracomment>
        <translation>%1 に重ねる日：</translation>
    </message>
    <message numerus="yes">
        <source>, %n ports</source>
        <extracomment>appended to a compared capacity window&apos;s title; %n is the port count set by hand</extracomment>
        <translation>
            <numerusform>、%n ポート</numerusform>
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
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <extracomment>the tooltip of the notice after a save; %1 is the file&apos;s whole path</extracomment>
        <translation>%1 として保存しました</translation>
    </message>
</context>
<context>
    <name>tarvelin::SiteZoneBox</name>
    <message>
        <source>Type part of a zone name</source>
        <translation>タイムゾーン名の一部を入力</translation>
    </message>
    <message>
        <source>The time zone of the site whose calls are loaded: days start at its midnight and all times are shown in it. Remembered for each server and backup file.</source>
        <translation>読み込む通話のサイトのタイムゾーンです。日はこのタイムゾーンの午前 0 時に始まり、すべての時刻はこのタイムゾーンで表示されます。サーバーとバックアップファイルごとに記憶されます。</translation>
    </message>
</context>
<context>
    <name>tarvelin::SizingPane</name>
    <message>
        <source>Normal load over the busiest days:</source>
        <extracomment>before a number: normal load over [30] busiest days</extracomment>
        <translation>通常負荷に使う最繁日の数:</translation>
    </message>
    <message>
        <source>High load over the busiest days:</source>
        <translation>高負荷に使う最繁日の数:</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Ports needed</source>
        <translation>必要ポート数</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>No complete day in the range: show a range with whole days of data to size the ports.</source>
        <translation>期間に完全な日がありません。ポートの規模を算定するには、丸一日分のデータがある期間を表示してください。</translation>
    </message>
</context>
<context>
    <name>tarvelin::SummaryWindow</name>
    <message>
        <source>Clock hour</source>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>Error in LoadForm routine: %1</source>
        <translation>LoadForm ルーチンでエラーが発生しました: %1</translation>
    </message>
    <message>
        <source>Select file for CSV output</source>
        <translation>CSV の出力先ファイルを選択</translation>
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
        <translation>傾向</translation>
    </message>
    <message>
        <source>From</source>
        <extracomment>the range of days: From [day] to [day]</extracomment>
        <translation>期間</translation>
    </message>
    <message>
        <source>to</source>
        <translation>～</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>過去 7 日間</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>過去 30 日間</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>今月</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Heat map</source>
        <translation>ヒートマップ</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>日別</translation>
    </message>
    <message>
        <source>Colour by</source>
        <translation>色分けの基準</translation>
    </message>
    <message>
        <source>Highest busy ports</source>
        <translation>最大使用中ポート数</translation>
    </message>
    <message>
        <source>Erlangs</source>
        <translation>アーラン</translation>
    </message>
    <message>
        <source>Save days as &amp;CSV...</source>
        <translation>日別データを CSV で保存(&amp;C)...</translation>
    </message>
    <message>
        <source>Clear &amp;kept results</source>
        <translation>保持済みの結果を消去(&amp;K)</translation>
    </message>
    <message>
        <source>The last day lies before the first. Choose a first day on or before the last day.</source>
        <translation>最終日が開始日より前になっています。開始日と同じか、それより後の最終日を選んでください。</translation>
    </message>
    <message>
        <source>%1 days were chosen; at most %2 can be shown at once. Choose a shorter range.</source>
        <translation>%1 日が選択されました。一度に表示できるのは最大 %2 日です。より短い期間を選んでください。</translation>
    </message>
    <message>
        <source>No call data source is open. Connect to a server or open a backup, then show the days again.</source>
        <translation>通話データのデータ元が開かれていません。サーバーに接続するかバックアップを開いてから、もう一度日を表示してください。</translation>
    </message>
    <message>
        <source>Reading %1 to %2...</source>
        <translation>%1～%2 を読み込んでいます...</translation>
    </message>
    <message>
        <source>Cancelled: %1 of the days were finished and are shown.</source>
        <translation>キャンセルしました: 完了した %1 日分を表示しています。</translation>
    </message>
    <message>
        <source>%1 days: %2 kept from earlier, %3 rows of call data read.</source>
        <translation>%1 日: %2 日は以前の保持済み結果を使用、通話データ %3 行を読み込みました。</translation>
    </message>
    <message>
        <source>%1 The days shown are right; they will be counted again next time.</source>
        <extracomment>%1 says why the days could not be kept</extracomment>
        <translation>%1 表示中の日の数値は正しいものです。次回あらためて集計されます。</translation>
    </message>
    <message>
        <source>The call data could not be read from the source: %1. The days finished before the failure are shown; check the source and show the days again.</source>
        <translation>通話データをデータ元から読み取れませんでした: %1。失敗する前に完了した日を表示しています。データ元を確認して、もう一度日を表示してください。</translation>
    </message>
    <message>
        <source>Save days as CSV</source>
        <translation>日別データを CSV で保存</translation>
    </message>
    <message>
        <source>The printer could not be started. Check the printer and try again.</source>
        <translation>プリンターを起動できませんでした。プリンターを確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Clear every kept day? The next trends of any source count their days from the call data again.</source>
        <translation>保持済みの日をすべて消去しますか? 次回からは、どのデータ元の傾向も、日を通話データから集計し直します。</translation>
    </message>
    <message>
        <source>The kept results could not be cleared: %1. Close other Tarvelin windows and commands that may be using them and try again.</source>
        <translation>保持済みの結果を消去できませんでした: %1。これらを使用している可能性のある他の Tarvelin ウィンドウやコマンドを閉じて、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Kept results cleared.</source>
        <translation>保持済みの結果を消去しました。</translation>
    </message>
    <message>
        <source>Sizing</source>
        <translation>規模算定</translation>
    </message>
    <message>
        <source>Save &amp;range report as PDF...</source>
        <translation>期間レポートを PDF で保存(&amp;R)...</translation>
    </message>
    <message>
        <source>Save range report as PDF</source>
        <translation>期間レポートを PDF で保存</translation>
    </message>
    <message>
        <source>Choose the first and last day and press Show.</source>
        <translation>最初の日と最後の日を選び、「表示」を押してください。</translation>
    </message>
</context>
</TS>
