<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>%1 にレイアウトを保存しました（ウインドウ %n 個）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored at %1 (windows moved: %n)</source>
        <translation>
            <numerusform>%1 に復元しました（%n 個のウインドウを移動）</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing saved for these displays yet. Arrange your windows and Kelvane will remember them.</source>
        <translation>このディスプレイ構成ではまだ何も保存されていません。ウインドウを配置すると、Kelvane が記憶します。</translation>
    </message>
    <message>
        <source>Couldn’t read any windows.</source>
        <translation>ウインドウを読み取れませんでした。</translation>
    </message>
    <message>
        <source>Windows go back where you left them.</source>
        <translation>ウインドウは元の場所に戻ります。</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in %1. Window titles are never stored.</source>
        <translation>アカウントもネットワーク接続も分析もありません。ウインドウの位置は %1 に保存されます。ウインドウのタイトルは保存されません。</translation>
    </message>
    <message>
        <source>Each set of displays gets its own layout, saved every few seconds as you work and again just before sleep. Minimized and full-screen windows are left alone.</source>
        <translation>ディスプレイの組み合わせごとにレイアウトがあり、作業中は数秒ごとに、スリープの直前にももう一度保存されます。最小化したウインドウとフルスクリーンのウインドウはそのままです。</translation>
    </message>
    <message>
        <source>Window manager: connected</source>
        <translation>ウインドウマネージャー：接続済み</translation>
    </message>
    <message>
        <source>Window manager: not connected</source>
        <translation>ウインドウマネージャー：未接続</translation>
    </message>
    <message numerus="yes">
        <source>Saved “%1” at %2 (windows: %n)</source>
        <translation>
            <numerusform>%2 に「%1」を保存しました（ウインドウ %n 個）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored “%1” at %2 (windows moved: %n)</source>
        <translation>
            <numerusform>%2 に「%1」を復元しました（%n 個のウインドウを移動）</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.</source>
        <translation>レイアウトを保存できませんでした：Kelvane には自分のフォルダへの書き込みが許可されていません。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder.</source>
        <translation>レイアウトを保存できませんでした：Kelvane のフォルダに、保存先と同じ名前の別のファイルまたはフォルダがあります。</translation>
    </message>
    <message>
        <source>Keeps your windows where you put them when displays come and go.
Without a command, starts Kelvane (or shows the running one).

Commands:
  save                    Save the layout of the current displays now
  restore                 Move the windows back to the saved layout now
  status                  Show the status line and whether Kelvane has access
  snapshot save NAME      Keep the current arrangement under NAME
  snapshot restore NAME   Move the windows to the arrangement kept under NAME
  snapshot list           List the snapshots, one name per line
  snapshot delete NAME    Delete the snapshot NAME

Exit status: 0 done, 1 failed, 2 wrong usage, 3 Kelvane is not running,
4 no access to the windows, 5 no windows to save, 6 no such snapshot,
7 displays still settling, 8 nothing saved for these displays,
9 no graphical session (Kelvane without a command).</source>
        <translation>ディスプレイの接続や切断があっても、ウインドウを置いた場所に保ちます。
コマンドなしでは Kelvane を起動します（起動中ならそれを表示します）。

コマンド：
  save                    今のディスプレイ構成のレイアウトをすぐ保存
  restore                 ウインドウを保存したレイアウトにすぐ戻す
  status                  ステータス行と、Kelvane にアクセス権があるかを表示
  snapshot save NAME      今の配置を NAME という名前で保存
  snapshot restore NAME   NAME で保存した配置にウインドウを移動
  snapshot list           スナップショットの名前を 1 行に 1 つずつ表示
  snapshot delete NAME    スナップショット NAME を削除

終了ステータス：0 完了、1 失敗、2 使い方の誤り、
3 Kelvane が起動していない、4 ウインドウへのアクセスがない、
5 保存するウインドウがない、6 そのスナップショットがない、
7 ディスプレイ構成が安定していない、8 このディスプレイ構成では未保存、
9 グラフィカルセッションがない（コマンドなしの Kelvane）。</translation>
    </message>
    <message>
        <source>There were no windows to save.</source>
        <translation>保存するウインドウがありませんでした。</translation>
    </message>
    <message>
        <source>Lets Kelvane read where windows are and move them back after displays come and go.</source>
        <translation>ディスプレイの接続や切断のあとに、Kelvane がウインドウの位置を読み取って元の場所に戻せるようにします。</translation>
    </message>
</context>
</TS>
