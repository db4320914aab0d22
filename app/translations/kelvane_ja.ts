<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>%1 にレイアウトを保存しました（ウィンドウ %n 個）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored at %1 (windows moved: %n)</source>
        <translation>
            <numerusform>%1 に復元しました（%n 個のウィンドウを移動）</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place (%1)</source>
        <translation>すべてすでに元の位置にありました（%1）</translation>
    </message>
    <message numerus="yes">
        <source>%1; windows that stayed where they were: %n</source>
        <translation>
            <numerusform>%1（元の場所から動かなかったウィンドウ %n 個）</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing saved for these displays yet. Arrange your windows and Kelvane will remember them.</source>
        <translation>このディスプレイ構成ではまだ何も保存されていません。ウィンドウを配置すると、Kelvane が記憶します。</translation>
    </message>
    <message>
        <source>Displays are still settling. Try again in a moment.</source>
        <translation>ディスプレイの構成がまだ安定していません。少し待ってからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Couldn’t read any windows.</source>
        <translation>ウィンドウを読み取れませんでした。</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check Login Items in System Settings.</source>
        <translation>ログイン項目を変更できませんでした。システム設定の「ログイン項目」を確認してください。</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check that your autostart folder (~/.config/autostart) can be written.</source>
        <translation>ログイン時の起動設定を変更できませんでした。自動起動フォルダー（~/.config/autostart）に書き込めるか確認してください。</translation>
    </message>
    <message>
        <source>Allow Kelvane under Login Items in System Settings.</source>
        <translation>システム設定の「ログイン項目」で Kelvane を許可してください。</translation>
    </message>
    <message>
        <source>Grant Accessibility Access…</source>
        <translation>アクセシビリティへのアクセスを許可…</translation>
    </message>
    <message>
        <source>Set Up Window Access…</source>
        <translation>ウィンドウへのアクセスを設定…</translation>
    </message>
    <message>
        <source>Save Layout Now</source>
        <translation>今すぐレイアウトを保存</translation>
    </message>
    <message>
        <source>Restore Layout Now</source>
        <translation>今すぐレイアウトを復元</translation>
    </message>
    <message>
        <source>Restore Automatically</source>
        <translation>自動的に復元</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>除外するアプリ</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>ログイン時に開く</translation>
    </message>
    <message>
        <source>How Kelvane Works</source>
        <translation>Kelvane のしくみ</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Quit Kelvane</source>
        <translation>Kelvane を終了</translation>
    </message>
    <message>
        <source>Kelvane</source>
        <translation>Kelvane</translation>
    </message>
    <message>
        <source>Kelvane needs Accessibility access</source>
        <translation>Kelvane にはアクセシビリティへのアクセスが必要です</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 window manager</source>
        <translation>Kelvane には X11 ウィンドウマネージャーが必要です</translation>
    </message>
    <message>
        <source>Welcome to Kelvane</source>
        <translation>Kelvane へようこそ</translation>
    </message>
    <message>
        <source>Windows go back where you left them.</source>
        <translation>ウィンドウは元の場所に戻ります。</translation>
    </message>
    <message>
        <source>After your Mac wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>Mac がスリープから復帰したり、ディスプレイが再接続されたりすると、Kelvane がウインドウを元に戻します。覚えることは何もありません。</translation>
    </message>
    <message>
        <source>After your computer wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>コンピューターがスリープから復帰したり、ディスプレイが再接続されたりすると、Kelvane がウィンドウを元に戻します。覚えることは何もありません。</translation>
    </message>
    <message>
        <source>One permission</source>
        <translation>必要な許可はひとつ</translation>
    </message>
    <message>
        <source>One requirement</source>
        <translation>必要な条件はひとつ</translation>
    </message>
    <message>
        <source>macOS only lets apps move other apps’ windows with Accessibility access. Kelvane uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>macOS では、アクセシビリティへのアクセスがあるアプリだけがほかのアプリのウインドウを移動できます。Kelvane はこれを使って、ウインドウの位置と名前を読み取り、元の位置に戻します。</translation>
    </message>
    <message>
        <source>Kelvane works through your X11 window manager, so it needs an X11 session with a window manager that follows the EWMH standard. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Kelvane は X11 ウィンドウマネージャーを通して動作するため、EWMH 標準に従うウィンドウマネージャーが動いている X11 セッションが必要です。これを使って、ウィンドウの位置と名前を読み取り、元の位置に戻します。</translation>
    </message>
    <message>
        <source>Nothing leaves your Mac</source>
        <translation>Mac の外には何も出ません</translation>
    </message>
    <message>
        <source>Nothing leaves your computer</source>
        <translation>コンピューターの外には何も出ません</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in Library/Application Support/Kelvane. Window titles are never stored.</source>
        <translation>アカウントもネットワーク接続も分析もありません。ウインドウの位置は Library/Application Support/Kelvane に保存されます。ウインドウのタイトルは保存されません。</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in %1. Window titles are never stored.</source>
        <translation>アカウントもネットワーク接続も分析もありません。ウィンドウの位置は %1 に保存されます。ウィンドウのタイトルは保存されません。</translation>
    </message>
    <message>
        <source>Then forget about it</source>
        <translation>あとは忘れて大丈夫</translation>
    </message>
    <message>
        <source>Each set of displays gets its own layout, saved every few seconds as you work and again just before sleep. Minimized and full-screen windows are left alone.</source>
        <translation>ディスプレイの組み合わせごとにレイアウトがあり、作業中は数秒ごとに、スリープの直前にももう一度保存されます。最小化したウィンドウとフルスクリーンのウィンドウはそのままです。</translation>
    </message>
    <message>
        <source>Move Kelvane to your Applications folder and open it from there. Otherwise macOS may forget the permission, and Kelvane can’t open at login.</source>
        <translation>Kelvane を「アプリケーション」フォルダに移動し、そこから開いてください。そうしないと macOS が許可を忘れることがあり、Kelvane はログイン時に開けません。</translation>
    </message>
    <message>
        <source>Install Kelvane (for example under /usr/local or ~/.local) and open it from there. Otherwise Kelvane can’t open at login.</source>
        <translation>Kelvane をインストールし（たとえば /usr/local や ~/.local に）、そこから開いてください。そうしないと Kelvane はログイン時に開けません。</translation>
    </message>
    <message>
        <source>Open Kelvane when I log in (recommended — it can only help while it’s running)</source>
        <translation>ログイン時に Kelvane を開く（推奨。Kelvane は起動中にしか働けません）</translation>
    </message>
    <message>
        <source>Accessibility access granted</source>
        <translation>アクセシビリティへのアクセスが許可されました</translation>
    </message>
    <message>
        <source>Connected to the window manager</source>
        <translation>ウィンドウマネージャーに接続しました</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>If Kelvane is already switched on in the list but still waiting here, remove it from the list with the minus button and add it again.</source>
        <translation>Kelvane がリストですでにオンになっているのにここで待機したままの場合は、マイナスボタンでリストから削除し、もう一度追加してください。</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session with a running window manager. In a Wayland session, log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Kelvane には、ウィンドウマネージャーが動いている X11 セッションが必要です。Wayland セッションの場合は、ログアウトしてログイン画面で X11（Xorg）セッションを選び、Kelvane をもう一度開いてください。</translation>
    </message>
    <message>
        <source>Waiting for Accessibility access</source>
        <translation>アクセシビリティへのアクセスを待っています</translation>
    </message>
    <message>
        <source>Waiting for an X11 window manager</source>
        <translation>X11 ウィンドウマネージャーを待っています</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>システム設定を開く</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>アクセスを許可…</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>もう一度確認</translation>
    </message>
    <message>
        <source>Unknown command “%1”. See Kelvane --help.</source>
        <translation>不明なコマンド「%1」です。Kelvane --help を参照してください。</translation>
    </message>
    <message>
        <source>Usage: Kelvane %1</source>
        <translation>使い方：Kelvane %1</translation>
    </message>
    <message>
        <source>Kelvane isn’t running.</source>
        <translation>Kelvane は起動していません。</translation>
    </message>
    <message>
        <source>Kelvane isn’t running; these are the snapshots on disk.</source>
        <translation>Kelvane は起動していません。ディスク上のスナップショットは次のとおりです。</translation>
    </message>
    <message>
        <source>Kelvane is already running but doesn’t answer.</source>
        <translation>Kelvane はすでに起動していますが、応答しません。</translation>
    </message>
    <message>
        <source>Kelvane didn’t answer the command.</source>
        <translation>Kelvane はコマンドに応答しませんでした。</translation>
    </message>
    <message>
        <source>Accessibility access: granted</source>
        <translation>アクセシビリティへのアクセス：許可済み</translation>
    </message>
    <message>
        <source>Accessibility access: not granted</source>
        <translation>アクセシビリティへのアクセス：未許可</translation>
    </message>
    <message>
        <source>Window manager: connected</source>
        <translation>ウィンドウマネージャー：接続済み</translation>
    </message>
    <message>
        <source>Window manager: not connected</source>
        <translation>ウィンドウマネージャー：未接続</translation>
    </message>
    <message>
        <source>Nothing to report yet.</source>
        <translation>まだ報告することはありません。</translation>
    </message>
    <message>
        <source>There is no private runtime folder (XDG_RUNTIME_DIR is not set).</source>
        <translation>プライベートな実行時フォルダーがありません（XDG_RUNTIME_DIR が設定されていません）。</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 はフォルダーではありません。</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 はほかのユーザーのものです。</translation>
    </message>
    <message>
        <source>%1 can be reached by other users (mode %2 instead of 0700).</source>
        <translation>%1 にほかのユーザーがアクセスできます（モードが 0700 ではなく %2）。</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: %1</source>
        <translation>Kelvane はコマンドを受け付けません：%1</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: the control socket could not be opened (%1).</source>
        <translation>Kelvane はコマンドを受け付けません：制御ソケットを開けませんでした（%1）。</translation>
    </message>
    <message>
        <source>The request is too long.</source>
        <translation>リクエストが長すぎます。</translation>
    </message>
    <message>
        <source>The request was not complete in time.</source>
        <translation>リクエストが時間内にそろいませんでした。</translation>
    </message>
    <message>
        <source>The request is not well formed.</source>
        <translation>リクエストの形式が正しくありません。</translation>
    </message>
    <message>
        <source>The request is for another version of Kelvane (this one speaks version %1).</source>
        <translation>このリクエストは別のバージョンの Kelvane 向けです（こちらのプロトコルはバージョン %1）。</translation>
    </message>
    <message>
        <source>The request names no known command.</source>
        <translation>リクエストに既知のコマンドがありません。</translation>
    </message>
    <message>
        <source>Kelvane has no Accessibility access yet.</source>
        <translation>Kelvane にはまだアクセシビリティへのアクセスがありません。</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to an X11 window manager.</source>
        <translation>Kelvane は X11 ウィンドウマネージャーに接続していません。</translation>
    </message>
    <message>
        <source>Kelvane is already running.</source>
        <translation>Kelvane はすでに起動しています。</translation>
    </message>
    <message>
        <source>A snapshot needs a name.</source>
        <translation>スナップショットには名前が必要です。</translation>
    </message>
    <message>
        <source>Snapshot names can’t contain control characters.</source>
        <translation>スナップショットの名前に制御文字は使えません。</translation>
    </message>
    <message numerus="yes">
        <source>Saved “%1” at %2 (windows: %n)</source>
        <translation>
            <numerusform>%2 に「%1」を保存しました（ウィンドウ %n 個）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored “%1” at %2 (windows moved: %n)</source>
        <translation>
            <numerusform>%2 に「%1」を復元しました（%n 個のウィンドウを移動）</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place for “%1” (%2)</source>
        <translation>「%1」ではすべてすでに元の位置にありました（%2）</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>「%1」を削除しました</translation>
    </message>
    <message>
        <source>There is no snapshot named “%1”.</source>
        <translation>「%1」という名前のスナップショットはありません。</translation>
    </message>
    <message>
        <source>Couldn’t write the snapshot “%1”.</source>
        <translation>スナップショット「%1」を書き込めませんでした。</translation>
    </message>
    <message>
        <source>Couldn’t delete the snapshot “%1”.</source>
        <translation>スナップショット「%1」を削除できませんでした。</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>スナップショット</translation>
    </message>
    <message>
        <source>Save Snapshot…</source>
        <translation>スナップショットを保存…</translation>
    </message>
    <message>
        <source>Delete Snapshot</source>
        <translation>スナップショットを削除</translation>
    </message>
    <message>
        <source>Save Snapshot</source>
        <translation>スナップショットを保存</translation>
    </message>
    <message>
        <source>Name of the snapshot:</source>
        <translation>スナップショットの名前：</translation>
    </message>
    <message>
        <source>A snapshot named “%1” already exists. Replace it with the current arrangement?</source>
        <translation>「%1」という名前のスナップショットはすでにあります。現在の配置で置き換えますか？</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換える</translation>
    </message>
    <message>
        <source>Delete the snapshot “%1”?</source>
        <translation>スナップショット「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is full.</source>
        <translation>レイアウトを保存できませんでした：ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is read-only.</source>
        <translation>レイアウトを保存できませんでした：ディスクは読み取り専用です。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.</source>
        <translation>レイアウトを保存できませんでした：Kelvane には自分のフォルダーへの書き込みが許可されていません。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder.</source>
        <translation>レイアウトを保存できませんでした：Kelvane のフォルダーに、保存先と同じ名前の別のファイルまたはフォルダーがあります。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout.</source>
        <translation>レイアウトを保存できませんでした。</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to KWin yet.</source>
        <translation>Kelvane はまだ KWin に接続されていません。</translation>
    </message>
    <message>
        <source>Kelvane can’t move windows in this Wayland session; it needs an X11 session.</source>
        <translation>この Wayland セッションでは Kelvane はウィンドウを動かせません。X11 セッションが必要です。</translation>
    </message>
    <message>
        <source>Kelvane is waiting for KWin</source>
        <translation>Kelvane は KWin を待っています</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session</source>
        <translation>Kelvane には X11 セッションが必要です</translation>
    </message>
    <message>
        <source>On Plasma with Wayland, only KWin may move other apps’ windows, so Kelvane loads a small script into KWin each time it starts. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Wayland の Plasma では、ほかのアプリのウィンドウを動かせるのは KWin だけです。そのため Kelvane は起動するたびに小さなスクリプトを KWin に読み込みます。これを使って、ウィンドウの位置と名前を読み取り、元の場所に戻します。</translation>
    </message>
    <message>
        <source>In a Wayland session, only the desktop itself may move other apps’ windows, and Kelvane can’t work with this one yet. In an X11 session it works through the window manager to read where windows are and to move them back.</source>
        <translation>Wayland セッションでは、ほかのアプリのウィンドウを動かせるのはデスクトップ自身だけで、Kelvane はまだこのデスクトップでは動作できません。X11 セッションでは、ウィンドウマネージャーを通じてウィンドウの位置を読み取り、元の場所に戻します。</translation>
    </message>
    <message>
        <source>Connected to KWin</source>
        <translation>KWin に接続しました</translation>
    </message>
    <message>
        <source>KWin hasn’t answered Kelvane’s script yet. Kelvane keeps trying by itself while KWin runs. If it keeps waiting, log out, log back in to Plasma and open Kelvane again.</source>
        <translation>KWin がまだ Kelvane のスクリプトに応答していません。KWin が動いている間、Kelvane は自動で試し続けます。待ち続ける場合は、ログアウトして Plasma にログインし直し、Kelvane をもう一度開いてください。</translation>
    </message>
    <message>
        <source>This Wayland desktop isn’t supported yet. Log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>この Wayland デスクトップにはまだ対応していません。ログアウトしてログイン画面で X11（Xorg）セッションを選び、Kelvane をもう一度開いてください。</translation>
    </message>
    <message>
        <source>Waiting for KWin</source>
        <translation>KWin を待っています</translation>
    </message>
    <message>
        <source>Waiting for an X11 session</source>
        <translation>X11 セッションを待っています</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to GNOME Shell yet. Open Kelvane to set up its GNOME Shell extension.</source>
        <translation>Kelvane はまだ GNOME Shell に接続していません。Kelvane を開いて GNOME Shell 拡張機能を設定してください。</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed, and extensions switched on again in GNOME Shell’s settings — log out and back in to start it.</source>
        <translation>GNOME Shell 拡張機能をインストールし、GNOME Shell の設定で拡張機能をもう一度オンにしました。起動するには、ログアウトしてログインし直してください。</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed — log out and back in to start it.</source>
        <translation>GNOME Shell 拡張機能をインストールしました。起動するには、ログアウトしてログインし直してください。</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s version couldn’t be read.</source>
        <translation>GNOME Shell 拡張機能をインストールできませんでした：GNOME Shell のバージョンを読み取れませんでした。</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: it needs GNOME Shell %1 or later.</source>
        <translation>GNOME Shell 拡張機能をインストールできませんでした：GNOME Shell %1 以降が必要です。</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s settings (%1) aren’t installed.</source>
        <translation>GNOME Shell 拡張機能をインストールできませんでした：GNOME Shell の設定（%1） がインストールされていません。</translation>
    </message>
    <message>
        <source>Couldn’t write the GNOME Shell extension (%1).</source>
        <translation>GNOME Shell 拡張機能を書き込めませんでした（%1）。</translation>
    </message>
    <message>
        <source>The GNOME Shell extension is installed, but GNOME Shell’s settings couldn’t be changed to switch it on.</source>
        <translation>GNOME Shell 拡張機能はインストールされましたが、オンにするための GNOME Shell の設定を変更できませんでした。</translation>
    </message>
    <message>
        <source>Kelvane is waiting for GNOME Shell</source>
        <translation>Kelvane は GNOME Shell を待っています</translation>
    </message>
    <message>
        <source>On GNOME with Wayland, only GNOME Shell may move other apps’ windows, so Kelvane works through a small GNOME Shell extension that you install once. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Wayland の GNOME では、ほかのアプリのウィンドウを動かせるのは GNOME Shell だけです。そのため Kelvane は、一度インストールする小さな GNOME Shell 拡張機能を通じて動作します。これを使ってウィンドウの位置と名前を読み取り、元の場所に戻します。</translation>
    </message>
    <message>
        <source>Connected to GNOME Shell</source>
        <translation>GNOME Shell に接続しました</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed. Log out and back in to start it.</source>
        <translation>Kelvane の GNOME Shell 拡張機能はインストール済みです。起動するには、ログアウトしてログインし直してください。</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed, but GNOME Shell isn’t running it. Switch on “Kelvane” in the Extensions app. If it’s already on, log out and back in.</source>
        <translation>Kelvane の GNOME Shell 拡張機能はインストール済みですが、GNOME Shell で動いていません。「拡張機能」アプリで「Kelvane」をオンにしてください。すでにオンの場合は、ログアウトしてログインし直してください。</translation>
    </message>
    <message>
        <source>GNOME Shell runs Kelvane’s extension, but it hasn’t reached Kelvane yet. If this keeps waiting, log out and back in.</source>
        <translation>GNOME Shell は Kelvane の拡張機能を実行していますが、まだ Kelvane に届いていません。待ち続ける場合は、ログアウトしてログインし直してください。</translation>
    </message>
    <message>
        <source>Install Kelvane’s GNOME Shell extension with the button below. GNOME Shell starts a new extension only when you log in, so log out and back in afterwards.</source>
        <translation>下のボタンで Kelvane の GNOME Shell 拡張機能をインストールしてください。GNOME Shell は新しい拡張機能をログイン時にしか起動しないため、その後ログアウトしてログインし直してください。</translation>
    </message>
    <message>
        <source>Waiting for GNOME Shell</source>
        <translation>GNOME Shell を待っています</translation>
    </message>
    <message>
        <source>Install GNOME Shell Extension</source>
        <translation>GNOME Shell 拡張機能をインストール</translation>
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
        <translation>ディスプレイの接続や切断があっても、ウィンドウを置いた場所に保ちます。
コマンドなしでは Kelvane を起動します（起動中ならそれを表示します）。

コマンド：
  save                    今のディスプレイ構成のレイアウトをすぐ保存
  restore                 ウィンドウを保存したレイアウトにすぐ戻す
  status                  ステータス行と、Kelvane にアクセス権があるかを表示
  snapshot save NAME      今の配置を NAME という名前で保存
  snapshot restore NAME   NAME で保存した配置にウィンドウを移動
  snapshot list           スナップショットの名前を 1 行に 1 つずつ表示
  snapshot delete NAME    スナップショット NAME を削除

終了ステータス：0 完了、1 失敗、2 使い方の誤り、
3 Kelvane が起動していない、4 ウィンドウへのアクセスがない、
5 保存するウィンドウがない、6 そのスナップショットがない、
7 ディスプレイ構成が安定していない、8 このディスプレイ構成では未保存、
9 グラフィカルセッションがない（コマンドなしの Kelvane）。</translation>
    </message>
    <message>
        <source>Unknown option “%1”. See Kelvane --help.</source>
        <translation>不明なオプション「%1」です。Kelvane --help を参照してください。</translation>
    </message>
    <message>
        <source>Kelvane needs a graphical session, and none could be opened.</source>
        <translation>Kelvane にはグラフィカルセッションが必要ですが、開けるものがありませんでした。</translation>
    </message>
    <message>
        <source>There were no windows to save.</source>
        <translation>保存するウィンドウがありませんでした。</translation>
    </message>
    <message>
        <source>Install Again</source>
        <translation>再インストール</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>このヘルプを表示する。</translation>
    </message>
    <message>
        <source>Lets Kelvane read where windows are and move them back after displays come and go.</source>
        <translation>ディスプレイの接続や切断のあとに、Kelvane がウィンドウの位置を読み取って元の場所に戻せるようにします。</translation>
    </message>
    <message>
        <source>Snapshot names are at most %1 characters long, counted after Unicode normalisation.</source>
        <translation>スナップショット名は Unicode 正規化後の文字数で %1 文字までです。</translation>
    </message>
    <message>
        <source>&lt;command&gt;</source>
        <extracomment>The usage line&apos;s word for what comes after the options, as the help&apos;s list of commands calls it.</extracomment>
        <translation>&lt;コマンド&gt;</translation>
    </message>
</context>
</TS>
