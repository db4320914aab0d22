<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>Anordnung um %1 gespeichert (%n Fenster)</numerusform>
            <numerusform>Anordnung um %1 gespeichert (%n Fenster)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored at %1 (windows moved: %n)</source>
        <translation>
            <numerusform>Um %1 wiederhergestellt (%n Fenster verschoben)</numerusform>
            <numerusform>Um %1 wiederhergestellt (%n Fenster verschoben)</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place (%1)</source>
        <translation>Alles war schon an seinem Platz (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%1; windows that stayed where they were: %n</source>
        <translation>
            <numerusform>%1; %n Fenster blieb, wo es war</numerusform>
            <numerusform>%1; %n Fenster blieben, wo sie waren</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing saved for these displays yet. Arrange your windows and Kelvane will remember them.</source>
        <translation>Für diese Bildschirme ist noch nichts gespeichert. Ordne deine Fenster an, Kelvane merkt sie sich.</translation>
    </message>
    <message>
        <source>Displays are still settling. Try again in a moment.</source>
        <translation>Die Bildschirme ändern sich noch. Versuche es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Couldn’t read any windows.</source>
        <translation>Es konnten keine Fenster gelesen werden.</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check Login Items in System Settings.</source>
        <translation>Das Anmeldeobjekt konnte nicht geändert werden. Prüfe die Anmeldeobjekte in den Systemeinstellungen.</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check that your autostart folder (~/.config/autostart) can be written.</source>
        <translation>Das Anmeldeobjekt konnte nicht geändert werden. Prüfe, ob dein Autostart-Ordner (~/.config/autostart) beschreibbar ist.</translation>
    </message>
    <message>
        <source>Allow Kelvane under Login Items in System Settings.</source>
        <translation>Erlaube Kelvane unter „Anmeldeobjekte“ in den Systemeinstellungen.</translation>
    </message>
    <message>
        <source>Grant Accessibility Access…</source>
        <translation>Zugriff auf Bedienungshilfen erlauben …</translation>
    </message>
    <message>
        <source>Set Up Window Access…</source>
        <translation>Fensterzugriff einrichten …</translation>
    </message>
    <message>
        <source>Save Layout Now</source>
        <translation>Anordnung jetzt speichern</translation>
    </message>
    <message>
        <source>Restore Layout Now</source>
        <translation>Anordnung jetzt wiederherstellen</translation>
    </message>
    <message>
        <source>Restore Automatically</source>
        <translation>Automatisch wiederherstellen</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Ausgenommene Apps</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>How Kelvane Works</source>
        <translation>So funktioniert Kelvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Quit Kelvane</source>
        <translation>Kelvane beenden</translation>
    </message>
    <message>
        <source>Kelvane</source>
        <translation>Kelvane</translation>
    </message>
    <message>
        <source>Kelvane needs Accessibility access</source>
        <translation>Kelvane braucht Zugriff auf Bedienungshilfen</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 window manager</source>
        <translation>Kelvane braucht einen X11-Fenstermanager</translation>
    </message>
    <message>
        <source>Welcome to Kelvane</source>
        <translation>Willkommen bei Kelvane</translation>
    </message>
    <message>
        <source>Windows go back where you left them.</source>
        <translation>Fenster kommen dorthin zurück, wo du sie gelassen hast.</translation>
    </message>
    <message>
        <source>After your Mac wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>Wenn dein Mac aufwacht oder ein Bildschirm wieder angeschlossen wird, bringt Kelvane deine Fenster zurück. Du musst dafür nichts tun.</translation>
    </message>
    <message>
        <source>After your computer wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>Wenn dein Computer aufwacht oder ein Bildschirm wieder angeschlossen wird, bringt Kelvane deine Fenster zurück. Du musst dafür nichts tun.</translation>
    </message>
    <message>
        <source>One permission</source>
        <translation>Eine Berechtigung</translation>
    </message>
    <message>
        <source>One requirement</source>
        <translation>Eine Voraussetzung</translation>
    </message>
    <message>
        <source>macOS only lets apps move other apps’ windows with Accessibility access. Kelvane uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>macOS erlaubt Apps nur mit Zugriff auf Bedienungshilfen, die Fenster anderer Apps zu bewegen. Kelvane nutzt ihn, um zu lesen, wo Fenster sind und wie sie heißen, und um sie zurückzubewegen.</translation>
    </message>
    <message>
        <source>Kelvane works through your X11 window manager, so it needs an X11 session with a window manager that follows the EWMH standard. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Kelvane arbeitet über deinen X11-Fenstermanager und braucht daher eine X11-Sitzung mit einem Fenstermanager, der dem EWMH-Standard folgt. Darüber liest es, wo Fenster sind und wie sie heißen, und bewegt sie zurück.</translation>
    </message>
    <message>
        <source>Nothing leaves your Mac</source>
        <translation>Nichts verlässt deinen Mac</translation>
    </message>
    <message>
        <source>Nothing leaves your computer</source>
        <translation>Nichts verlässt deinen Computer</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in Library/Application Support/Kelvane. Window titles are never stored.</source>
        <translation>Kein Konto, keine Netzwerkverbindung, keine Analysen. Fensterpositionen werden in Library/Application Support/Kelvane aufbewahrt. Fenstertitel werden nie gespeichert.</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in %1. Window titles are never stored.</source>
        <translation>Kein Konto, keine Netzwerkverbindung, keine Analysen. Fensterpositionen werden in %1 aufbewahrt. Fenstertitel werden nie gespeichert.</translation>
    </message>
    <message>
        <source>Then forget about it</source>
        <translation>Danach musst du nicht mehr daran denken</translation>
    </message>
    <message>
        <source>Each set of displays gets its own layout, saved every few seconds as you work and again just before sleep. Minimized and full-screen windows are left alone.</source>
        <translation>Jede Bildschirmkombination bekommt ihre eigene Anordnung. Sie wird während der Arbeit alle paar Sekunden gespeichert und noch einmal direkt vor dem Ruhezustand. Minimierte Fenster und Fenster im Vollbild bleiben unberührt.</translation>
    </message>
    <message>
        <source>Move Kelvane to your Applications folder and open it from there. Otherwise macOS may forget the permission, and Kelvane can’t open at login.</source>
        <translation>Bewege Kelvane in deinen Ordner „Programme“ und öffne es von dort. Sonst vergisst macOS womöglich die Berechtigung, und Kelvane kann nicht bei der Anmeldung starten.</translation>
    </message>
    <message>
        <source>Install Kelvane (for example under /usr/local or ~/.local) and open it from there. Otherwise Kelvane can’t open at login.</source>
        <translation>Installiere Kelvane (zum Beispiel unter /usr/local oder ~/.local) und öffne es von dort. Sonst kann Kelvane nicht bei der Anmeldung starten.</translation>
    </message>
    <message>
        <source>Open Kelvane when I log in (recommended — it can only help while it’s running)</source>
        <translation>Kelvane bei der Anmeldung starten (empfohlen – es hilft nur, solange es läuft)</translation>
    </message>
    <message>
        <source>Accessibility access granted</source>
        <translation>Zugriff auf Bedienungshilfen erlaubt</translation>
    </message>
    <message>
        <source>Connected to the window manager</source>
        <translation>Mit dem Fenstermanager verbunden</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>If Kelvane is already switched on in the list but still waiting here, remove it from the list with the minus button and add it again.</source>
        <translation>Wenn Kelvane in der Liste schon eingeschaltet ist, hier aber noch wartet, entferne es mit der Minustaste aus der Liste und füge es erneut hinzu.</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session with a running window manager. In a Wayland session, log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Kelvane braucht eine X11-Sitzung mit einem laufenden Fenstermanager. In einer Wayland-Sitzung melde dich ab, wähle im Anmeldebildschirm eine X11-Sitzung (Xorg) und öffne Kelvane erneut.</translation>
    </message>
    <message>
        <source>Waiting for Accessibility access</source>
        <translation>Warten auf den Zugriff auf Bedienungshilfen</translation>
    </message>
    <message>
        <source>Waiting for an X11 window manager</source>
        <translation>Warten auf einen X11-Fenstermanager</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Systemeinstellungen öffnen</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>Zugriff erlauben …</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <source>Unknown command “%1”. See Kelvane --help.</source>
        <translation>Unbekannter Befehl „%1“. Siehe Kelvane --help.</translation>
    </message>
    <message>
        <source>Usage: Kelvane %1</source>
        <translation>Aufruf: Kelvane %1</translation>
    </message>
    <message>
        <source>Kelvane isn’t running.</source>
        <translation>Kelvane läuft nicht.</translation>
    </message>
    <message>
        <source>Kelvane isn’t running; these are the snapshots on disk.</source>
        <translation>Kelvane läuft nicht; das sind die Schnappschüsse auf der Festplatte.</translation>
    </message>
    <message>
        <source>Kelvane is already running but doesn’t answer.</source>
        <translation>Kelvane läuft bereits, antwortet aber nicht.</translation>
    </message>
    <message>
        <source>Kelvane didn’t answer the command.</source>
        <translation>Kelvane hat auf den Befehl nicht geantwortet.</translation>
    </message>
    <message>
        <source>Accessibility access: granted</source>
        <translation>Zugriff auf Bedienungshilfen: erlaubt</translation>
    </message>
    <message>
        <source>Accessibility access: not granted</source>
        <translation>Zugriff auf Bedienungshilfen: nicht erlaubt</translation>
    </message>
    <message>
        <source>Window manager: connected</source>
        <translation>Fenstermanager: verbunden</translation>
    </message>
    <message>
        <source>Window manager: not connected</source>
        <translation>Fenstermanager: nicht verbunden</translation>
    </message>
    <message>
        <source>Nothing to report yet.</source>
        <translation>Noch nichts zu melden.</translation>
    </message>
    <message>
        <source>There is no private runtime folder (XDG_RUNTIME_DIR is not set).</source>
        <translation>Es gibt keinen privaten Laufzeitordner (XDG_RUNTIME_DIR ist nicht gesetzt).</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>%1 can be reached by other users (mode %2 instead of 0700).</source>
        <translation>%1 ist für andere Benutzer erreichbar (Modus %2 statt 0700).</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: %1</source>
        <translation>Kelvane nimmt keine Befehle an: %1</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: the control socket could not be opened (%1).</source>
        <translation>Kelvane nimmt keine Befehle an: Der Steuer-Socket konnte nicht geöffnet werden (%1).</translation>
    </message>
    <message>
        <source>The request is too long.</source>
        <translation>Die Anfrage ist zu lang.</translation>
    </message>
    <message>
        <source>The request was not complete in time.</source>
        <translation>Die Anfrage war nicht rechtzeitig vollständig.</translation>
    </message>
    <message>
        <source>The request is not well formed.</source>
        <translation>Die Anfrage ist nicht wohlgeformt.</translation>
    </message>
    <message>
        <source>The request is for another version of Kelvane (this one speaks version %1).</source>
        <translation>Die Anfrage ist für eine andere Version von Kelvane (diese spricht Protokollversion %1).</translation>
    </message>
    <message>
        <source>The request names no known command.</source>
        <translation>Die Anfrage nennt keinen bekannten Befehl.</translation>
    </message>
    <message>
        <source>Kelvane has no Accessibility access yet.</source>
        <translation>Kelvane hat noch keinen Zugriff auf Bedienungshilfen.</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to an X11 window manager.</source>
        <translation>Kelvane ist mit keinem X11-Fenstermanager verbunden.</translation>
    </message>
    <message>
        <source>Kelvane is already running.</source>
        <translation>Kelvane läuft bereits.</translation>
    </message>
    <message>
        <source>A snapshot needs a name.</source>
        <translation>Ein Schnappschuss braucht einen Namen.</translation>
    </message>
    <message>
        <source>Snapshot names can’t contain control characters.</source>
        <translation>Namen von Schnappschüssen dürfen keine Steuerzeichen enthalten.</translation>
    </message>
    <message numerus="yes">
        <source>Saved “%1” at %2 (windows: %n)</source>
        <translation>
            <numerusform>„%1“ um %2 gespeichert (%n Fenster)</numerusform>
            <numerusform>„%1“ um %2 gespeichert (%n Fenster)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored “%1” at %2 (windows moved: %n)</source>
        <translation>
            <numerusform>„%1“ um %2 wiederhergestellt (%n Fenster verschoben)</numerusform>
            <numerusform>„%1“ um %2 wiederhergestellt (%n Fenster verschoben)</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place for “%1” (%2)</source>
        <translation>Für „%1“ war alles schon an seinem Platz (%2)</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>„%1“ gelöscht</translation>
    </message>
    <message>
        <source>There is no snapshot named “%1”.</source>
        <translation>Es gibt keinen Schnappschuss namens „%1“.</translation>
    </message>
    <message>
        <source>Couldn’t write the snapshot “%1”.</source>
        <translation>Der Schnappschuss „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Couldn’t delete the snapshot “%1”.</source>
        <translation>Der Schnappschuss „%1“ konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Schnappschüsse</translation>
    </message>
    <message>
        <source>Save Snapshot…</source>
        <translation>Schnappschuss speichern …</translation>
    </message>
    <message>
        <source>Delete Snapshot</source>
        <translation>Schnappschuss löschen</translation>
    </message>
    <message>
        <source>Save Snapshot</source>
        <translation>Schnappschuss speichern</translation>
    </message>
    <message>
        <source>Name of the snapshot:</source>
        <translation>Name des Schnappschusses:</translation>
    </message>
    <message>
        <source>A snapshot named “%1” already exists. Replace it with the current arrangement?</source>
        <translation>Ein Schnappschuss namens „%1“ existiert bereits. Durch die aktuelle Anordnung ersetzen?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Delete the snapshot “%1”?</source>
        <translation>Den Schnappschuss „%1“ löschen?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is full.</source>
        <translation>Die Anordnung konnte nicht gespeichert werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is read-only.</source>
        <translation>Die Anordnung konnte nicht gespeichert werden: Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.</source>
        <translation>Die Anordnung konnte nicht gespeichert werden: Kelvane darf nicht in seinen Ordner schreiben.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder.</source>
        <translation>Die Anordnung konnte nicht gespeichert werden: Im Ordner von Kelvane steht eine andere Datei oder ein anderer Ordner im Weg.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout.</source>
        <translation>Die Anordnung konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to KWin yet.</source>
        <translation>Kelvane ist noch nicht mit KWin verbunden.</translation>
    </message>
    <message>
        <source>Kelvane can’t move windows in this Wayland session; it needs an X11 session.</source>
        <translation>Kelvane kann in dieser Wayland-Sitzung keine Fenster bewegen; es braucht eine X11-Sitzung.</translation>
    </message>
    <message>
        <source>Kelvane is waiting for KWin</source>
        <translation>Kelvane wartet auf KWin</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session</source>
        <translation>Kelvane braucht eine X11-Sitzung</translation>
    </message>
    <message>
        <source>On Plasma with Wayland, only KWin may move other apps’ windows, so Kelvane loads a small script into KWin each time it starts. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Unter Plasma mit Wayland darf nur KWin die Fenster anderer Apps bewegen. Deshalb lädt Kelvane bei jedem Start ein kleines Skript in KWin. Darüber liest es, wo Fenster sind und wie sie heißen, und bewegt sie zurück.</translation>
    </message>
    <message>
        <source>In a Wayland session, only the desktop itself may move other apps’ windows, and Kelvane can’t work with this one yet. In an X11 session it works through the window manager to read where windows are and to move them back.</source>
        <translation>In einer Wayland-Sitzung darf nur die Arbeitsumgebung selbst die Fenster anderer Apps bewegen, und mit dieser kann Kelvane noch nicht arbeiten. In einer X11-Sitzung liest es über den Fenstermanager, wo Fenster sind, und bewegt sie zurück.</translation>
    </message>
    <message>
        <source>Connected to KWin</source>
        <translation>Mit KWin verbunden</translation>
    </message>
    <message>
        <source>KWin hasn’t answered Kelvane’s script yet. Kelvane keeps trying by itself while KWin runs. If it keeps waiting, log out, log back in to Plasma and open Kelvane again.</source>
        <translation>KWin hat noch nicht auf das Skript von Kelvane geantwortet. Kelvane versucht es von selbst weiter, solange KWin läuft. Wenn es weiter wartet, melde dich ab, wieder bei Plasma an und öffne Kelvane erneut.</translation>
    </message>
    <message>
        <source>This Wayland desktop isn’t supported yet. Log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Diese Wayland-Arbeitsumgebung wird noch nicht unterstützt. Melde dich ab, wähle im Anmeldebildschirm eine X11-Sitzung (Xorg) und öffne Kelvane erneut.</translation>
    </message>
    <message>
        <source>Waiting for KWin</source>
        <translation>Warten auf KWin</translation>
    </message>
    <message>
        <source>Waiting for an X11 session</source>
        <translation>Warten auf eine X11-Sitzung</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to GNOME Shell yet. Open Kelvane to set up its GNOME Shell extension.</source>
        <translation>Kelvane ist noch nicht mit GNOME Shell verbunden. Öffne Kelvane, um seine GNOME-Shell-Erweiterung einzurichten.</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed, and extensions switched on again in GNOME Shell’s settings — log out and back in to start it.</source>
        <translation>GNOME-Shell-Erweiterung installiert, und Erweiterungen in den Einstellungen von GNOME Shell wieder eingeschaltet – melde dich ab und wieder an, um sie zu starten.</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed — log out and back in to start it.</source>
        <translation>GNOME-Shell-Erweiterung installiert – melde dich ab und wieder an, um sie zu starten.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s version couldn’t be read.</source>
        <translation>Die GNOME-Shell-Erweiterung konnte nicht installiert werden: Die Version von GNOME Shell ließ sich nicht lesen.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: it needs GNOME Shell %1 or later.</source>
        <translation>Die GNOME-Shell-Erweiterung konnte nicht installiert werden: Sie braucht GNOME Shell %1 oder neuer.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s settings (%1) aren’t installed.</source>
        <translation>Die GNOME-Shell-Erweiterung konnte nicht installiert werden: Die Einstellungen von GNOME Shell (%1) sind nicht installiert.</translation>
    </message>
    <message>
        <source>Couldn’t write the GNOME Shell extension (%1).</source>
        <translation>Die GNOME-Shell-Erweiterung konnte nicht geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>The GNOME Shell extension is installed, but GNOME Shell’s settings couldn’t be changed to switch it on.</source>
        <translation>Die GNOME-Shell-Erweiterung ist installiert, aber die Einstellungen von GNOME Shell ließen sich nicht ändern, um sie einzuschalten.</translation>
    </message>
    <message>
        <source>Kelvane is waiting for GNOME Shell</source>
        <translation>Kelvane wartet auf GNOME Shell</translation>
    </message>
    <message>
        <source>On GNOME with Wayland, only GNOME Shell may move other apps’ windows, so Kelvane works through a small GNOME Shell extension that you install once. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Unter GNOME mit Wayland darf nur GNOME Shell die Fenster anderer Apps bewegen. Deshalb arbeitet Kelvane über eine kleine GNOME-Shell-Erweiterung, die du einmal installierst. Darüber liest es, wo Fenster sind und wie sie heißen, und bewegt sie zurück.</translation>
    </message>
    <message>
        <source>Connected to GNOME Shell</source>
        <translation>Mit GNOME Shell verbunden</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed. Log out and back in to start it.</source>
        <translation>Die GNOME-Shell-Erweiterung von Kelvane ist installiert. Melde dich ab und wieder an, um sie zu starten.</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed, but GNOME Shell isn’t running it. Switch on “Kelvane” in the Extensions app. If it’s already on, log out and back in.</source>
        <translation>Die GNOME-Shell-Erweiterung von Kelvane ist installiert, aber GNOME Shell führt sie nicht aus. Schalte „Kelvane“ in der App „Erweiterungen“ ein. Ist sie schon eingeschaltet, melde dich ab und wieder an.</translation>
    </message>
    <message>
        <source>GNOME Shell runs Kelvane’s extension, but it hasn’t reached Kelvane yet. If this keeps waiting, log out and back in.</source>
        <translation>GNOME Shell führt die Erweiterung von Kelvane aus, aber sie hat Kelvane noch nicht erreicht. Wenn es weiter wartet, melde dich ab und wieder an.</translation>
    </message>
    <message>
        <source>Install Kelvane’s GNOME Shell extension with the button below. GNOME Shell starts a new extension only when you log in, so log out and back in afterwards.</source>
        <translation>Installiere die GNOME-Shell-Erweiterung von Kelvane mit der Schaltfläche unten. GNOME Shell startet eine neue Erweiterung erst bei der Anmeldung, melde dich danach also ab und wieder an.</translation>
    </message>
    <message>
        <source>Waiting for GNOME Shell</source>
        <translation>Warten auf GNOME Shell</translation>
    </message>
    <message>
        <source>Install GNOME Shell Extension</source>
        <translation>GNOME-Shell-Erweiterung installieren</translation>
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
        <translation>Hält deine Fenster an ihrem Platz, wenn Bildschirme kommen und gehen.
Ohne Befehl startet Kelvane (oder zeigt das laufende Kelvane).

Befehle:
  save                    Anordnung der aktuellen Bildschirme jetzt speichern
  restore                 Fenster jetzt wieder wie gespeichert anordnen
  status                  Statuszeile zeigen und ob Kelvane Zugriff hat
  snapshot save NAME      Aktuelle Anordnung unter NAME speichern
  snapshot restore NAME   Fenster wie unter NAME gespeichert anordnen
  snapshot list           Schnappschüsse auflisten, ein Name pro Zeile
  snapshot delete NAME    Schnappschuss NAME löschen

Exit-Status: 0 erledigt, 1 fehlgeschlagen, 2 falscher Aufruf,
3 Kelvane läuft nicht, 4 kein Zugriff auf die Fenster,
5 keine Fenster zum Speichern, 6 kein solcher Schnappschuss,
7 Bildschirme ändern sich noch, 8 für diese Bildschirme nichts gespeichert,
9 keine grafische Sitzung (Kelvane ohne Befehl).</translation>
    </message>
    <message>
        <source>Unknown option “%1”. See Kelvane --help.</source>
        <translation>Unbekannte Option „%1“. Siehe Kelvane --help.</translation>
    </message>
    <message>
        <source>Kelvane needs a graphical session, and none could be opened.</source>
        <translation>Kelvane braucht eine grafische Sitzung, aber es ließ sich keine öffnen.</translation>
    </message>
    <message>
        <source>There were no windows to save.</source>
        <translation>Es gab keine Fenster zum Speichern.</translation>
    </message>
    <message>
        <source>Install Again</source>
        <translation>Erneut installieren</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Lets Kelvane read where windows are and move them back after displays come and go.</source>
        <translation>Lässt Kelvane lesen, wo Fenster sind, und sie zurückbewegen, wenn Bildschirme kommen und gehen.</translation>
    </message>
    <message>
        <source>Snapshot names are at most %1 characters long, counted after Unicode normalisation.</source>
        <translation>Namen von Schnappschüssen sind höchstens %1 Zeichen lang, gezählt nach der Unicode-Normalisierung.</translation>
    </message>
    <message>
        <source>&lt;command&gt;</source>
        <extracomment>The usage line&apos;s word for what comes after the options, as the help&apos;s list of commands calls it.</extracomment>
        <translation>&lt;Befehl&gt;</translation>
    </message>
</context>
</TS>
