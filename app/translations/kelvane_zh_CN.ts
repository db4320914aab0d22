<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>已于 %1 保存布局（窗口：%n 个）</numerusform>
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
        <translation>当你的 Mac 从睡眠中唤醒或重新连接显示器时，Kelvane 会把窗口移回原处。无需学习。</translation>
    </message>
    <message>
        <source>After your computer wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>当你的电脑从睡眠中唤醒或重新连接显示器时，Kelvane 会把窗口移回原处。无需学习。</translation>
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
        <translation>Kelvane 通过 X11 窗口管理器工作，因此需要一个运行着遵循 EWMH 标准的窗口管理器的 X11 会话。它借此读取窗口的位置和名称，并把窗口移回原处。</translation>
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
</context>
</TS>
