<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>已于 %1 保存布局（%n 个窗口）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored at %1 (windows moved: %n)</source>
        <translation>
            <numerusform>已于 %1 恢复（移动了 %n 个窗口）</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place (%1)</source>
        <translation>一切都已在原位（%1）</translation>
    </message>
    <message numerus="yes">
        <source>%1; windows that stayed where they were: %n</source>
        <translation>
            <numerusform>%1（%n 个窗口停留在原处）</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing saved for these displays yet. Arrange your windows and Kelvane will remember them.</source>
        <translation>尚未为这些显示器保存任何内容。排列好你的窗口，Kelvane 会记住它们。</translation>
    </message>
    <message>
        <source>Displays are still settling. Try again in a moment.</source>
        <translation>显示器仍在调整中。请稍后再试。</translation>
    </message>
    <message>
        <source>Couldn’t read any windows.</source>
        <translation>无法读取任何窗口。</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check Login Items in System Settings.</source>
        <translation>无法更改登录项。请在“系统设置”中检查“登录项”。</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check that your autostart folder (~/.config/autostart) can be written.</source>
        <translation>无法更改登录时启动设置。请检查自动启动文件夹（~/.config/autostart）是否可写。</translation>
    </message>
    <message>
        <source>Allow Kelvane under Login Items in System Settings.</source>
        <translation>请在“系统设置”的“登录项”中允许 Kelvane。</translation>
    </message>
    <message>
        <source>Grant Accessibility Access…</source>
        <translation>授予辅助功能权限…</translation>
    </message>
    <message>
        <source>Set Up Window Access…</source>
        <translation>设置窗口访问…</translation>
    </message>
    <message>
        <source>Save Layout Now</source>
        <translation>立即保存布局</translation>
    </message>
    <message>
        <source>Restore Layout Now</source>
        <translation>立即恢复布局</translation>
    </message>
    <message>
        <source>Restore Automatically</source>
        <translation>自动恢复</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>排除的应用</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>登录时打开</translation>
    </message>
    <message>
        <source>How Kelvane Works</source>
        <translation>Kelvane 的工作方式</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Quit Kelvane</source>
        <translation>退出 Kelvane</translation>
    </message>
    <message>
        <source>Kelvane</source>
        <translation>Kelvane</translation>
    </message>
    <message>
        <source>Kelvane needs Accessibility access</source>
        <translation>Kelvane 需要辅助功能权限</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 window manager</source>
        <translation>Kelvane 需要 X11 窗口管理器</translation>
    </message>
    <message>
        <source>Welcome to Kelvane</source>
        <translation>欢迎使用 Kelvane</translation>
    </message>
    <message>
        <source>Windows go back where you left them.</source>
        <translation>窗口会回到你离开时的位置。</translation>
    </message>
    <message>
        <source>After your Mac wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>当你的 Mac 从睡眠中唤醒或重新连接显示器时，Kelvane 会把窗口移回原处。无需任何设置。</translation>
    </message>
    <message>
        <source>After your computer wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>当你的电脑从睡眠中唤醒或重新连接显示器时，Kelvane 会把窗口移回原处。无需任何设置。</translation>
    </message>
    <message>
        <source>One permission</source>
        <translation>只需一项权限</translation>
    </message>
    <message>
        <source>One requirement</source>
        <translation>只需一个条件</translation>
    </message>
    <message>
        <source>macOS only lets apps move other apps’ windows with Accessibility access. Kelvane uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>macOS 只允许拥有辅助功能权限的应用移动其他应用的窗口。Kelvane 用它来读取窗口的位置和名称，并把窗口移回原处。</translation>
    </message>
    <message>
        <source>Kelvane works through your X11 window manager, so it needs an X11 session with a window manager that follows the EWMH standard. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Kelvane 通过 X11 窗口管理器工作，因此需要 X11 会话，且其中的窗口管理器须遵循 EWMH 标准。它借此读取窗口的位置和名称，并把窗口移回原处。</translation>
    </message>
    <message>
        <source>Nothing leaves your Mac</source>
        <translation>任何数据都不会离开你的 Mac</translation>
    </message>
    <message>
        <source>Nothing leaves your computer</source>
        <translation>任何数据都不会离开你的电脑</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in Library/Application Support/Kelvane. Window titles are never stored.</source>
        <translation>无需账户，没有网络连接，没有分析。窗口位置保存在 Library/Application Support/Kelvane 中。窗口标题从不保存。</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in %1. Window titles are never stored.</source>
        <translation>无需账户，没有网络连接，没有分析。窗口位置保存在 %1 中。窗口标题从不保存。</translation>
    </message>
    <message>
        <source>Then forget about it</source>
        <translation>然后就可以忘掉它</translation>
    </message>
    <message>
        <source>Each set of displays gets its own layout, saved every few seconds as you work and again just before sleep. Minimized and full-screen windows are left alone.</source>
        <translation>每组显示器都有自己的布局，工作时每隔几秒保存一次，进入睡眠前再保存一次。最小化和全屏的窗口不受影响。</translation>
    </message>
    <message>
        <source>Move Kelvane to your Applications folder and open it from there. Otherwise macOS may forget the permission, and Kelvane can’t open at login.</source>
        <translation>请将 Kelvane 移到“应用程序”文件夹并从那里打开。否则 macOS 可能会忘记此权限，Kelvane 也无法在登录时打开。</translation>
    </message>
    <message>
        <source>Install Kelvane (for example under /usr/local or ~/.local) and open it from there. Otherwise Kelvane can’t open at login.</source>
        <translation>请安装 Kelvane（例如安装到 /usr/local 或 ~/.local）并从那里打开。否则 Kelvane 无法在登录时打开。</translation>
    </message>
    <message>
        <source>Open Kelvane when I log in (recommended — it can only help while it’s running)</source>
        <translation>登录时打开 Kelvane（推荐——它只有在运行时才能发挥作用）</translation>
    </message>
    <message>
        <source>Accessibility access granted</source>
        <translation>已获得辅助功能权限</translation>
    </message>
    <message>
        <source>Connected to the window manager</source>
        <translation>已连接到窗口管理器</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>If Kelvane is already switched on in the list but still waiting here, remove it from the list with the minus button and add it again.</source>
        <translation>如果 Kelvane 已在列表中打开，但这里仍在等待，请用减号按钮将它从列表中移除，然后重新添加。</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session with a running window manager. In a Wayland session, log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Kelvane 需要一个正在运行窗口管理器的 X11 会话。如果是 Wayland 会话，请注销，在登录界面选择 X11（Xorg）会话，然后重新打开 Kelvane。</translation>
    </message>
    <message>
        <source>Waiting for Accessibility access</source>
        <translation>正在等待辅助功能权限</translation>
    </message>
    <message>
        <source>Waiting for an X11 window manager</source>
        <translation>正在等待 X11 窗口管理器</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>打开系统设置</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>授予权限…</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>再次检查</translation>
    </message>
    <message>
        <source>Unknown command “%1”. See Kelvane --help.</source>
        <translation>未知命令“%1”。请参阅 Kelvane --help。</translation>
    </message>
    <message>
        <source>Usage: Kelvane %1</source>
        <translation>用法：Kelvane %1</translation>
    </message>
    <message>
        <source>Kelvane isn’t running.</source>
        <translation>Kelvane 未在运行。</translation>
    </message>
    <message>
        <source>Kelvane isn’t running; these are the snapshots on disk.</source>
        <translation>Kelvane 未在运行；以下是磁盘上的快照。</translation>
    </message>
    <message>
        <source>Kelvane is already running but doesn’t answer.</source>
        <translation>Kelvane 已在运行，但没有响应。</translation>
    </message>
    <message>
        <source>Kelvane didn’t answer the command.</source>
        <translation>Kelvane 没有响应该命令。</translation>
    </message>
    <message>
        <source>Accessibility access: granted</source>
        <translation>辅助功能权限：已授予</translation>
    </message>
    <message>
        <source>Accessibility access: not granted</source>
        <translation>辅助功能权限：未授予</translation>
    </message>
    <message>
        <source>Window manager: connected</source>
        <translation>窗口管理器：已连接</translation>
    </message>
    <message>
        <source>Window manager: not connected</source>
        <translation>窗口管理器：未连接</translation>
    </message>
    <message>
        <source>Nothing to report yet.</source>
        <translation>暂无可报告的内容。</translation>
    </message>
    <message>
        <source>There is no private runtime folder (XDG_RUNTIME_DIR is not set).</source>
        <translation>没有私有的运行时文件夹（未设置 XDG_RUNTIME_DIR）。</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 不是文件夹。</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 属于另一个用户。</translation>
    </message>
    <message>
        <source>%1 can be reached by other users (mode %2 instead of 0700).</source>
        <translation>其他用户可以访问 %1（模式为 %2，而不是 0700）。</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: %1</source>
        <translation>Kelvane 不接受命令：%1</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: the control socket could not be opened (%1).</source>
        <translation>Kelvane 不接受命令：无法打开控制套接字（%1）。</translation>
    </message>
    <message>
        <source>The request is too long.</source>
        <translation>请求过长。</translation>
    </message>
    <message>
        <source>The request was not complete in time.</source>
        <translation>请求未能及时完整送达。</translation>
    </message>
    <message>
        <source>The request is not well formed.</source>
        <translation>请求格式不正确。</translation>
    </message>
    <message>
        <source>The request is for another version of Kelvane (this one speaks version %1).</source>
        <translation>该请求适用于其他版本的 Kelvane（此版本使用协议版本 %1）。</translation>
    </message>
    <message>
        <source>The request names no known command.</source>
        <translation>请求中没有已知的命令。</translation>
    </message>
    <message>
        <source>Kelvane has no Accessibility access yet.</source>
        <translation>Kelvane 尚未获得辅助功能权限。</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to an X11 window manager.</source>
        <translation>Kelvane 未连接到 X11 窗口管理器。</translation>
    </message>
    <message>
        <source>Kelvane is already running.</source>
        <translation>Kelvane 已在运行。</translation>
    </message>
    <message>
        <source>A snapshot needs a name.</source>
        <translation>快照需要一个名称。</translation>
    </message>
    <message>
        <source>Snapshot names can’t contain control characters.</source>
        <translation>快照名称不能包含控制字符。</translation>
    </message>
    <message numerus="yes">
        <source>Saved “%1” at %2 (windows: %n)</source>
        <translation>
            <numerusform>已于 %2 保存“%1”（%n 个窗口）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored “%1” at %2 (windows moved: %n)</source>
        <translation>
            <numerusform>已于 %2 恢复“%1”（移动了 %n 个窗口）</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place for “%1” (%2)</source>
        <translation>“%1”的一切都已在原位（%2）</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>已删除“%1”</translation>
    </message>
    <message>
        <source>There is no snapshot named “%1”.</source>
        <translation>没有名为“%1”的快照。</translation>
    </message>
    <message>
        <source>Couldn’t write the snapshot “%1”.</source>
        <translation>无法写入快照“%1”。</translation>
    </message>
    <message>
        <source>Couldn’t delete the snapshot “%1”.</source>
        <translation>无法删除快照“%1”。</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>快照</translation>
    </message>
    <message>
        <source>Save Snapshot…</source>
        <translation>保存快照…</translation>
    </message>
    <message>
        <source>Delete Snapshot</source>
        <translation>删除快照</translation>
    </message>
    <message>
        <source>Save Snapshot</source>
        <translation>保存快照</translation>
    </message>
    <message>
        <source>Name of the snapshot:</source>
        <translation>快照名称：</translation>
    </message>
    <message>
        <source>A snapshot named “%1” already exists. Replace it with the current arrangement?</source>
        <translation>名为“%1”的快照已存在。要用当前排列替换它吗？</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Delete the snapshot “%1”?</source>
        <translation>要删除快照“%1”吗？</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is full.</source>
        <translation>无法保存布局：磁盘已满。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is read-only.</source>
        <translation>无法保存布局：磁盘为只读。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.</source>
        <translation>无法保存布局：Kelvane 无权写入其文件夹。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder.</source>
        <translation>无法保存布局：Kelvane 的文件夹中已有同名的其他文件或文件夹。</translation>
    </message>
    <message>
        <source>Couldn’t save the layout.</source>
        <translation>无法保存布局。</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to KWin yet.</source>
        <translation>Kelvane 尚未连接到 KWin。</translation>
    </message>
    <message>
        <source>Kelvane can’t move windows in this Wayland session; it needs an X11 session.</source>
        <translation>Kelvane 无法在此 Wayland 会话中移动窗口；它需要 X11 会话。</translation>
    </message>
    <message>
        <source>Kelvane is waiting for KWin</source>
        <translation>Kelvane 正在等待 KWin</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session</source>
        <translation>Kelvane 需要 X11 会话</translation>
    </message>
    <message>
        <source>On Plasma with Wayland, only KWin may move other apps’ windows, so Kelvane loads a small script into KWin each time it starts. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>在使用 Wayland 的 Plasma 中，只有 KWin 能移动其他应用的窗口，因此 Kelvane 每次启动时都会向 KWin 加载一个小脚本。它借此读取窗口的位置和名称，并把窗口移回原处。</translation>
    </message>
    <message>
        <source>In a Wayland session, only the desktop itself may move other apps’ windows, and Kelvane can’t work with this one yet. In an X11 session it works through the window manager to read where windows are and to move them back.</source>
        <translation>在 Wayland 会话中，只有桌面本身能移动其他应用的窗口，Kelvane 暂时无法配合此桌面工作。在 X11 会话中，它通过窗口管理器读取窗口的位置并把窗口移回原处。</translation>
    </message>
    <message>
        <source>Connected to KWin</source>
        <translation>已连接到 KWin</translation>
    </message>
    <message>
        <source>KWin hasn’t answered Kelvane’s script yet. Kelvane keeps trying by itself while KWin runs. If it keeps waiting, log out, log back in to Plasma and open Kelvane again.</source>
        <translation>KWin 尚未响应 Kelvane 的脚本。只要 KWin 在运行，Kelvane 就会自动重试。如果一直在等待，请注销，重新登录 Plasma，然后重新打开 Kelvane。</translation>
    </message>
    <message>
        <source>This Wayland desktop isn’t supported yet. Log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>暂不支持此 Wayland 桌面。请注销，在登录界面选择 X11（Xorg）会话，然后重新打开 Kelvane。</translation>
    </message>
    <message>
        <source>Waiting for KWin</source>
        <translation>正在等待 KWin</translation>
    </message>
    <message>
        <source>Waiting for an X11 session</source>
        <translation>正在等待 X11 会话</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to GNOME Shell yet. Open Kelvane to set up its GNOME Shell extension.</source>
        <translation>Kelvane 尚未连接到 GNOME Shell。请打开 Kelvane 设置它的 GNOME Shell 扩展。</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed, and extensions switched on again in GNOME Shell’s settings — log out and back in to start it.</source>
        <translation>已安装 GNOME Shell 扩展，并在 GNOME Shell 的设置中重新打开了扩展——请注销并重新登录以启动它。</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed — log out and back in to start it.</source>
        <translation>已安装 GNOME Shell 扩展——请注销并重新登录以启动它。</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s version couldn’t be read.</source>
        <translation>无法安装 GNOME Shell 扩展：无法读取 GNOME Shell 的版本。</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: it needs GNOME Shell %1 or later.</source>
        <translation>无法安装 GNOME Shell 扩展：它需要 GNOME Shell %1 或更高版本。</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s settings (%1) aren’t installed.</source>
        <translation>无法安装 GNOME Shell 扩展：未安装 GNOME Shell 的设置（%1）。</translation>
    </message>
    <message>
        <source>Couldn’t write the GNOME Shell extension (%1).</source>
        <translation>无法写入 GNOME Shell 扩展（%1）。</translation>
    </message>
    <message>
        <source>The GNOME Shell extension is installed, but GNOME Shell’s settings couldn’t be changed to switch it on.</source>
        <translation>GNOME Shell 扩展已安装，但无法更改 GNOME Shell 的设置来打开它。</translation>
    </message>
    <message>
        <source>Kelvane is waiting for GNOME Shell</source>
        <translation>Kelvane 正在等待 GNOME Shell</translation>
    </message>
    <message>
        <source>On GNOME with Wayland, only GNOME Shell may move other apps’ windows, so Kelvane works through a small GNOME Shell extension that you install once. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>在使用 Wayland 的 GNOME 上，只有 GNOME Shell 可以移动其他应用的窗口，因此 Kelvane 通过一个只需安装一次的小型 GNOME Shell 扩展工作。它用这个扩展读取窗口的位置和名称，并把窗口移回原处。</translation>
    </message>
    <message>
        <source>Connected to GNOME Shell</source>
        <translation>已连接到 GNOME Shell</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed. Log out and back in to start it.</source>
        <translation>Kelvane 的 GNOME Shell 扩展已安装。请注销并重新登录以启动它。</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed, but GNOME Shell isn’t running it. Switch on “Kelvane” in the Extensions app. If it’s already on, log out and back in.</source>
        <translation>Kelvane 的 GNOME Shell 扩展已安装，但 GNOME Shell 没有运行它。请在“扩展”应用中打开“Kelvane”。如果已经打开，请注销并重新登录。</translation>
    </message>
    <message>
        <source>GNOME Shell runs Kelvane’s extension, but it hasn’t reached Kelvane yet. If this keeps waiting, log out and back in.</source>
        <translation>GNOME Shell 正在运行 Kelvane 的扩展，但它尚未连接到 Kelvane。如果一直在等待，请注销并重新登录。</translation>
    </message>
    <message>
        <source>Install Kelvane’s GNOME Shell extension with the button below. GNOME Shell starts a new extension only when you log in, so log out and back in afterwards.</source>
        <translation>请用下面的按钮安装 Kelvane 的 GNOME Shell 扩展。GNOME Shell 只在登录时启动新扩展，所以安装后请注销并重新登录。</translation>
    </message>
    <message>
        <source>Waiting for GNOME Shell</source>
        <translation>正在等待 GNOME Shell</translation>
    </message>
    <message>
        <source>Install GNOME Shell Extension</source>
        <translation>安装 GNOME Shell 扩展</translation>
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
        <translation>在显示器接入或断开时，让窗口保持在你放置的位置。
不带命令时启动 Kelvane（若已在运行，则显示正在运行的实例）。

命令：
  save                    立即保存当前显示器的布局
  restore                 立即把窗口移回已保存的布局
  status                  显示状态行以及 Kelvane 是否有权限
  snapshot save NAME      将当前排列保存为 NAME
  snapshot restore NAME   把窗口移到以 NAME 保存的排列
  snapshot list           列出快照，每行一个名称
  snapshot delete NAME    删除快照 NAME

退出状态：0 完成，1 失败，2 用法错误，3 Kelvane 未在运行，
4 无权访问窗口，5 没有可保存的窗口，6 没有该快照，
7 显示器仍在调整，8 尚未为这些显示器保存任何内容，
9 没有图形会话（不带命令的 Kelvane）。</translation>
    </message>
    <message>
        <source>Unknown option “%1”. See Kelvane --help.</source>
        <translation>未知选项“%1”。请参阅 Kelvane --help。</translation>
    </message>
    <message>
        <source>Kelvane needs a graphical session, and none could be opened.</source>
        <translation>Kelvane 需要图形会话，但无法打开任何图形会话。</translation>
    </message>
    <message>
        <source>There were no windows to save.</source>
        <translation>没有可保存的窗口。</translation>
    </message>
    <message>
        <source>Install Again</source>
        <translation>重新安装</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>显示此帮助。</translation>
    </message>
    <message>
        <source>Lets Kelvane read where windows are and move them back after displays come and go.</source>
        <translation>让 Kelvane 读取窗口的位置，并在显示器接入或断开后把窗口移回原处。</translation>
    </message>
    <message>
        <source>Snapshot names are at most %1 characters long, counted after Unicode normalisation.</source>
        <translation>快照名称最多 %1 个字符（按 Unicode 规范化后计数）。</translation>
    </message>
    <message>
        <source>&lt;command&gt;</source>
        <extracomment>The usage line&apos;s word for what comes after the options, as the help&apos;s list of commands calls it.</extracomment>
        <translation>&lt;命令&gt;</translation>
    </message>
</context>
</TS>
