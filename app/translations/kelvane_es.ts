<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>Disposición guardada (%1, %n ventana)</numerusform>
            <numerusform>Disposición guardada (%1, %n ventanas)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored at %1 (windows moved: %n)</source>
        <translation>
            <numerusform>Disposición restaurada (%1, %n ventana movida)</numerusform>
            <numerusform>Disposición restaurada (%1, %n ventanas movidas)</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place (%1)</source>
        <translation>Todo estaba ya en su sitio (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%1; windows that stayed where they were: %n</source>
        <translation>
            <numerusform>%1; %n ventana se quedó donde estaba</numerusform>
            <numerusform>%1; %n ventanas se quedaron donde estaban</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing saved for these displays yet. Arrange your windows and Kelvane will remember them.</source>
        <translation>Aún no hay nada guardado para estas pantallas. Organiza tus ventanas y Kelvane las recordará.</translation>
    </message>
    <message>
        <source>Displays are still settling. Try again in a moment.</source>
        <translation>Las pantallas aún se están estabilizando. Inténtalo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>Couldn’t read any windows.</source>
        <translation>No se ha podido leer ninguna ventana.</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check Login Items in System Settings.</source>
        <translation>No se ha podido cambiar el ítem de inicio. Revisa los ítems de inicio en Ajustes del Sistema.</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check that your autostart folder (~/.config/autostart) can be written.</source>
        <translation>No se ha podido cambiar el inicio automático. Comprueba que se puede escribir en tu carpeta de inicio automático (~/.config/autostart).</translation>
    </message>
    <message>
        <source>Allow Kelvane under Login Items in System Settings.</source>
        <translation>Permite Kelvane en los ítems de inicio de Ajustes del Sistema.</translation>
    </message>
    <message>
        <source>Grant Accessibility Access…</source>
        <translation>Conceder permiso de Accesibilidad…</translation>
    </message>
    <message>
        <source>Set Up Window Access…</source>
        <translation>Configurar el acceso a las ventanas…</translation>
    </message>
    <message>
        <source>Save Layout Now</source>
        <translation>Guardar disposición ahora</translation>
    </message>
    <message>
        <source>Restore Layout Now</source>
        <translation>Restaurar disposición ahora</translation>
    </message>
    <message>
        <source>Restore Automatically</source>
        <translation>Restaurar automáticamente</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Apps excluidas</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>How Kelvane Works</source>
        <translation>Cómo funciona Kelvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Quit Kelvane</source>
        <translation>Salir de Kelvane</translation>
    </message>
    <message>
        <source>Kelvane</source>
        <translation>Kelvane</translation>
    </message>
    <message>
        <source>Kelvane needs Accessibility access</source>
        <translation>Kelvane necesita permiso de Accesibilidad</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 window manager</source>
        <translation>Kelvane necesita un gestor de ventanas X11</translation>
    </message>
    <message>
        <source>Welcome to Kelvane</source>
        <translation>Te damos la bienvenida a Kelvane</translation>
    </message>
    <message>
        <source>Windows go back where you left them.</source>
        <translation>Las ventanas vuelven a donde las dejaste.</translation>
    </message>
    <message>
        <source>After your Mac wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>Cuando tu Mac sale del reposo o se vuelve a conectar una pantalla, Kelvane devuelve tus ventanas a su sitio. Nada que aprender.</translation>
    </message>
    <message>
        <source>After your computer wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>Cuando tu ordenador sale del reposo o se vuelve a conectar una pantalla, Kelvane devuelve tus ventanas a su sitio. Nada que aprender.</translation>
    </message>
    <message>
        <source>One permission</source>
        <translation>Un solo permiso</translation>
    </message>
    <message>
        <source>One requirement</source>
        <translation>Un solo requisito</translation>
    </message>
    <message>
        <source>macOS only lets apps move other apps’ windows with Accessibility access. Kelvane uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>macOS solo permite que una app mueva las ventanas de otras apps si tiene permiso de Accesibilidad. Kelvane lo usa para saber dónde están las ventanas y cómo se llaman, y para devolverlas a su sitio.</translation>
    </message>
    <message>
        <source>Kelvane works through your X11 window manager, so it needs an X11 session with a window manager that follows the EWMH standard. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Kelvane funciona a través de tu gestor de ventanas X11, así que necesita una sesión X11 con un gestor de ventanas que siga el estándar EWMH. Lo usa para saber dónde están las ventanas y cómo se llaman, y para devolverlas a su sitio.</translation>
    </message>
    <message>
        <source>Nothing leaves your Mac</source>
        <translation>Nada sale de tu Mac</translation>
    </message>
    <message>
        <source>Nothing leaves your computer</source>
        <translation>Nada sale de tu ordenador</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in Library/Application Support/Kelvane. Window titles are never stored.</source>
        <translation>Sin cuenta, sin conexión de red, sin análisis. Las posiciones de las ventanas se guardan en Library/Application Support/Kelvane. Los títulos de las ventanas nunca se almacenan.</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in %1. Window titles are never stored.</source>
        <translation>Sin cuenta, sin conexión de red, sin análisis. Las posiciones de las ventanas se guardan en %1. Los títulos de las ventanas nunca se almacenan.</translation>
    </message>
    <message>
        <source>Then forget about it</source>
        <translation>Y luego olvídate</translation>
    </message>
    <message>
        <source>Each set of displays gets its own layout, saved every few seconds as you work and again just before sleep. Minimized and full-screen windows are left alone.</source>
        <translation>Cada conjunto de pantallas tiene su propia disposición, que se guarda cada pocos segundos mientras trabajas y otra vez justo antes del reposo. Las ventanas minimizadas y a pantalla completa no se tocan.</translation>
    </message>
    <message>
        <source>Move Kelvane to your Applications folder and open it from there. Otherwise macOS may forget the permission, and Kelvane can’t open at login.</source>
        <translation>Mueve Kelvane a tu carpeta Aplicaciones y ábrelo desde allí. De lo contrario, macOS podría olvidar el permiso y Kelvane no podrá abrirse al iniciar sesión.</translation>
    </message>
    <message>
        <source>Install Kelvane (for example under /usr/local or ~/.local) and open it from there. Otherwise Kelvane can’t open at login.</source>
        <translation>Instala Kelvane (por ejemplo en /usr/local o ~/.local) y ábrelo desde allí. De lo contrario, Kelvane no podrá abrirse al iniciar sesión.</translation>
    </message>
    <message>
        <source>Open Kelvane when I log in (recommended — it can only help while it’s running)</source>
        <translation>Abrir Kelvane al iniciar sesión (recomendado: solo puede ayudar mientras se está ejecutando)</translation>
    </message>
    <message>
        <source>Accessibility access granted</source>
        <translation>Permiso de Accesibilidad concedido</translation>
    </message>
    <message>
        <source>Connected to the window manager</source>
        <translation>Conectado al gestor de ventanas</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>If Kelvane is already switched on in the list but still waiting here, remove it from the list with the minus button and add it again.</source>
        <translation>Si Kelvane ya está activado en la lista pero sigue esperando aquí, quítalo de la lista con el botón menos y vuelve a añadirlo.</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session with a running window manager. In a Wayland session, log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Kelvane necesita una sesión X11 con un gestor de ventanas en ejecución. En una sesión Wayland, cierra la sesión, elige una sesión X11 (Xorg) en la pantalla de inicio de sesión y vuelve a abrir Kelvane.</translation>
    </message>
    <message>
        <source>Waiting for Accessibility access</source>
        <translation>Esperando permiso de Accesibilidad</translation>
    </message>
    <message>
        <source>Waiting for an X11 window manager</source>
        <translation>Esperando un gestor de ventanas X11</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Abrir Ajustes del Sistema</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>Conceder acceso…</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Volver a comprobar</translation>
    </message>
    <message>
        <source>Unknown command “%1”. See Kelvane --help.</source>
        <translation>Comando desconocido «%1». Consulta Kelvane --help.</translation>
    </message>
    <message>
        <source>Usage: Kelvane %1</source>
        <translation>Uso: Kelvane %1</translation>
    </message>
    <message>
        <source>Kelvane isn’t running.</source>
        <translation>Kelvane no se está ejecutando.</translation>
    </message>
    <message>
        <source>Kelvane isn’t running; these are the snapshots on disk.</source>
        <translation>Kelvane no se está ejecutando; estas son las instantáneas guardadas en el disco.</translation>
    </message>
    <message>
        <source>Kelvane is already running but doesn’t answer.</source>
        <translation>Kelvane ya se está ejecutando, pero no responde.</translation>
    </message>
    <message>
        <source>Kelvane didn’t answer the command.</source>
        <translation>Kelvane no ha respondido al comando.</translation>
    </message>
    <message>
        <source>Accessibility access: granted</source>
        <translation>Permiso de Accesibilidad: concedido</translation>
    </message>
    <message>
        <source>Accessibility access: not granted</source>
        <translation>Permiso de Accesibilidad: no concedido</translation>
    </message>
    <message>
        <source>Window manager: connected</source>
        <translation>Gestor de ventanas: conectado</translation>
    </message>
    <message>
        <source>Window manager: not connected</source>
        <translation>Gestor de ventanas: no conectado</translation>
    </message>
    <message>
        <source>Nothing to report yet.</source>
        <translation>Nada que informar todavía.</translation>
    </message>
    <message>
        <source>There is no private runtime folder (XDG_RUNTIME_DIR is not set).</source>
        <translation>No hay carpeta de ejecución privada (XDG_RUNTIME_DIR no está definida).</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 no es una carpeta.</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 pertenece a otro usuario.</translation>
    </message>
    <message>
        <source>%1 can be reached by other users (mode %2 instead of 0700).</source>
        <translation>%1 es accesible para otros usuarios (modo %2 en lugar de 0700).</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: %1</source>
        <translation>Kelvane no acepta comandos: %1</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: the control socket could not be opened (%1).</source>
        <translation>Kelvane no acepta comandos: no se ha podido abrir el socket de control (%1).</translation>
    </message>
    <message>
        <source>The request is too long.</source>
        <translation>La solicitud es demasiado larga.</translation>
    </message>
    <message>
        <source>The request was not complete in time.</source>
        <translation>La solicitud no se completó a tiempo.</translation>
    </message>
    <message>
        <source>The request is not well formed.</source>
        <translation>La solicitud no está bien formada.</translation>
    </message>
    <message>
        <source>The request is for another version of Kelvane (this one speaks version %1).</source>
        <translation>La solicitud es para otra versión de Kelvane (esta usa la versión %1 del protocolo).</translation>
    </message>
    <message>
        <source>The request names no known command.</source>
        <translation>La solicitud no indica ningún comando conocido.</translation>
    </message>
    <message>
        <source>Kelvane has no Accessibility access yet.</source>
        <translation>Kelvane aún no tiene permiso de Accesibilidad.</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to an X11 window manager.</source>
        <translation>Kelvane no está conectado a ningún gestor de ventanas X11.</translation>
    </message>
    <message>
        <source>Kelvane is already running.</source>
        <translation>Kelvane ya se está ejecutando.</translation>
    </message>
    <message>
        <source>A snapshot needs a name.</source>
        <translation>Una instantánea necesita un nombre.</translation>
    </message>
    <message>
        <source>Snapshot names can’t contain control characters.</source>
        <translation>Los nombres de las instantáneas no pueden contener caracteres de control.</translation>
    </message>
    <message numerus="yes">
        <source>Saved “%1” at %2 (windows: %n)</source>
        <translation>
            <numerusform>«%1» guardada (%2, %n ventana)</numerusform>
            <numerusform>«%1» guardada (%2, %n ventanas)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored “%1” at %2 (windows moved: %n)</source>
        <translation>
            <numerusform>«%1» restaurada (%2, %n ventana movida)</numerusform>
            <numerusform>«%1» restaurada (%2, %n ventanas movidas)</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place for “%1” (%2)</source>
        <translation>Todo estaba ya en su sitio para «%1» (%2)</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>«%1» eliminada</translation>
    </message>
    <message>
        <source>There is no snapshot named “%1”.</source>
        <translation>No hay ninguna instantánea llamada «%1».</translation>
    </message>
    <message>
        <source>Couldn’t write the snapshot “%1”.</source>
        <translation>No se ha podido escribir la instantánea «%1».</translation>
    </message>
    <message>
        <source>Couldn’t delete the snapshot “%1”.</source>
        <translation>No se ha podido eliminar la instantánea «%1».</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Instantáneas</translation>
    </message>
    <message>
        <source>Save Snapshot…</source>
        <translation>Guardar instantánea…</translation>
    </message>
    <message>
        <source>Delete Snapshot</source>
        <translation>Eliminar instantánea</translation>
    </message>
    <message>
        <source>Save Snapshot</source>
        <translation>Guardar instantánea</translation>
    </message>
    <message>
        <source>Name of the snapshot:</source>
        <translation>Nombre de la instantánea:</translation>
    </message>
    <message>
        <source>A snapshot named “%1” already exists. Replace it with the current arrangement?</source>
        <translation>Ya existe una instantánea llamada «%1». ¿Reemplazarla por la disposición actual?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Delete the snapshot “%1”?</source>
        <translation>¿Eliminar la instantánea «%1»?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is full.</source>
        <translation>No se ha podido guardar la disposición: el disco está lleno.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is read-only.</source>
        <translation>No se ha podido guardar la disposición: el disco es de solo lectura.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.</source>
        <translation>No se ha podido guardar la disposición: Kelvane no tiene permiso para escribir en su carpeta.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder.</source>
        <translation>No se ha podido guardar la disposición: en la carpeta de Kelvane hay otro archivo o carpeta que ocupa su lugar.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout.</source>
        <translation>No se ha podido guardar la disposición.</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to KWin yet.</source>
        <translation>Kelvane aún no está conectado a KWin.</translation>
    </message>
    <message>
        <source>Kelvane can’t move windows in this Wayland session; it needs an X11 session.</source>
        <translation>Kelvane no puede mover ventanas en esta sesión Wayland; necesita una sesión X11.</translation>
    </message>
    <message>
        <source>Kelvane is waiting for KWin</source>
        <translation>Kelvane está esperando a KWin</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session</source>
        <translation>Kelvane necesita una sesión X11</translation>
    </message>
    <message>
        <source>On Plasma with Wayland, only KWin may move other apps’ windows, so Kelvane loads a small script into KWin each time it starts. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>En Plasma con Wayland, solo KWin puede mover las ventanas de otras apps, así que Kelvane carga un pequeño script en KWin cada vez que se inicia. Lo usa para saber dónde están las ventanas y cómo se llaman, y para devolverlas a su sitio.</translation>
    </message>
    <message>
        <source>In a Wayland session, only the desktop itself may move other apps’ windows, and Kelvane can’t work with this one yet. In an X11 session it works through the window manager to read where windows are and to move them back.</source>
        <translation>En una sesión Wayland, solo el propio escritorio puede mover las ventanas de otras apps, y Kelvane aún no puede funcionar con este. En una sesión X11 trabaja a través del gestor de ventanas para saber dónde están las ventanas y devolverlas a su sitio.</translation>
    </message>
    <message>
        <source>Connected to KWin</source>
        <translation>Conectado a KWin</translation>
    </message>
    <message>
        <source>KWin hasn’t answered Kelvane’s script yet. Kelvane keeps trying by itself while KWin runs. If it keeps waiting, log out, log back in to Plasma and open Kelvane again.</source>
        <translation>KWin aún no ha respondido al script de Kelvane. Kelvane sigue intentándolo por sí solo mientras KWin esté en marcha. Si sigue esperando, cierra la sesión, vuelve a entrar en Plasma y abre Kelvane de nuevo.</translation>
    </message>
    <message>
        <source>This Wayland desktop isn’t supported yet. Log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Este escritorio Wayland aún no es compatible. Cierra la sesión, elige una sesión X11 (Xorg) en la pantalla de inicio de sesión y vuelve a abrir Kelvane.</translation>
    </message>
    <message>
        <source>Waiting for KWin</source>
        <translation>Esperando a KWin</translation>
    </message>
    <message>
        <source>Waiting for an X11 session</source>
        <translation>Esperando una sesión X11</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to GNOME Shell yet. Open Kelvane to set up its GNOME Shell extension.</source>
        <translation>Kelvane aún no está conectado a GNOME Shell. Abre Kelvane para configurar su extensión de GNOME Shell.</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed, and extensions switched on again in GNOME Shell’s settings — log out and back in to start it.</source>
        <translation>Extensión de GNOME Shell instalada y extensiones activadas de nuevo en los ajustes de GNOME Shell: cierra la sesión y vuelve a entrar para iniciarla.</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed — log out and back in to start it.</source>
        <translation>Extensión de GNOME Shell instalada: cierra la sesión y vuelve a entrar para iniciarla.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s version couldn’t be read.</source>
        <translation>No se ha podido instalar la extensión de GNOME Shell: no se ha podido leer la versión de GNOME Shell.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: it needs GNOME Shell %1 or later.</source>
        <translation>No se ha podido instalar la extensión de GNOME Shell: necesita GNOME Shell %1 o posterior.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s settings (%1) aren’t installed.</source>
        <translation>No se ha podido instalar la extensión de GNOME Shell: los ajustes de GNOME Shell (%1) no están instalados.</translation>
    </message>
    <message>
        <source>Couldn’t write the GNOME Shell extension (%1).</source>
        <translation>No se ha podido escribir la extensión de GNOME Shell (%1).</translation>
    </message>
    <message>
        <source>The GNOME Shell extension is installed, but GNOME Shell’s settings couldn’t be changed to switch it on.</source>
        <translation>La extensión de GNOME Shell está instalada, pero no se han podido cambiar los ajustes de GNOME Shell para activarla.</translation>
    </message>
    <message>
        <source>Kelvane is waiting for GNOME Shell</source>
        <translation>Kelvane está esperando a GNOME Shell</translation>
    </message>
    <message>
        <source>On GNOME with Wayland, only GNOME Shell may move other apps’ windows, so Kelvane works through a small GNOME Shell extension that you install once. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>En GNOME con Wayland, solo GNOME Shell puede mover las ventanas de otras apps, así que Kelvane funciona mediante una pequeña extensión de GNOME Shell que instalas una vez. La usa para leer dónde están las ventanas y cómo se llaman, y para devolverlas a su sitio.</translation>
    </message>
    <message>
        <source>Connected to GNOME Shell</source>
        <translation>Conectado a GNOME Shell</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed. Log out and back in to start it.</source>
        <translation>La extensión de GNOME Shell de Kelvane está instalada. Cierra la sesión y vuelve a entrar para iniciarla.</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed, but GNOME Shell isn’t running it. Switch on “Kelvane” in the Extensions app. If it’s already on, log out and back in.</source>
        <translation>La extensión de GNOME Shell de Kelvane está instalada, pero GNOME Shell no la está ejecutando. Activa «Kelvane» en la app Extensiones. Si ya está activada, cierra la sesión y vuelve a entrar.</translation>
    </message>
    <message>
        <source>GNOME Shell runs Kelvane’s extension, but it hasn’t reached Kelvane yet. If this keeps waiting, log out and back in.</source>
        <translation>GNOME Shell ejecuta la extensión de Kelvane, pero aún no ha llegado a Kelvane. Si sigue esperando, cierra la sesión y vuelve a entrar.</translation>
    </message>
    <message>
        <source>Install Kelvane’s GNOME Shell extension with the button below. GNOME Shell starts a new extension only when you log in, so log out and back in afterwards.</source>
        <translation>Instala la extensión de GNOME Shell de Kelvane con el botón de abajo. GNOME Shell solo inicia una extensión nueva al iniciar sesión, así que después cierra la sesión y vuelve a entrar.</translation>
    </message>
    <message>
        <source>Waiting for GNOME Shell</source>
        <translation>Esperando a GNOME Shell</translation>
    </message>
    <message>
        <source>Install GNOME Shell Extension</source>
        <translation>Instalar extensión de GNOME Shell</translation>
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
        <translation>Mantiene tus ventanas donde las pusiste cuando las pantallas van y vienen.
Sin comando, inicia Kelvane (o muestra el que ya se está ejecutando).

Comandos:
  save                    Guardar ahora la disposición de estas pantallas
  restore                 Devolver ahora las ventanas a la disposición guardada
  status                  Mostrar el estado y si Kelvane tiene acceso
  snapshot save NAME      Guardar la disposición actual con el nombre NAME
  snapshot restore NAME   Llevar las ventanas a la disposición NAME
  snapshot list           Listar las instantáneas, un nombre por línea
  snapshot delete NAME    Eliminar la instantánea NAME

Estado de salida: 0 hecho, 1 error, 2 uso incorrecto,
3 Kelvane no se está ejecutando, 4 sin acceso a las ventanas,
5 no hay ventanas que guardar, 6 no existe esa instantánea,
7 las pantallas aún se están estabilizando,
8 no hay nada guardado para estas pantallas,
9 sin sesión gráfica (Kelvane sin comando).</translation>
    </message>
    <message>
        <source>Unknown option “%1”. See Kelvane --help.</source>
        <translation>Opción desconocida «%1». Consulta Kelvane --help.</translation>
    </message>
    <message>
        <source>Kelvane needs a graphical session, and none could be opened.</source>
        <translation>Kelvane necesita una sesión gráfica y no se ha podido abrir ninguna.</translation>
    </message>
    <message>
        <source>There were no windows to save.</source>
        <translation>No había ventanas que guardar.</translation>
    </message>
    <message>
        <source>Install Again</source>
        <translation>Volver a instalar</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Muestra esta ayuda.</translation>
    </message>
    <message>
        <source>Lets Kelvane read where windows are and move them back after displays come and go.</source>
        <translation>Permite a Kelvane saber dónde están las ventanas y devolverlas a su sitio cuando las pantallas van y vienen.</translation>
    </message>
    <message>
        <source>Snapshot names are at most %1 characters long, counted after Unicode normalisation.</source>
        <translation>Los nombres de las instantáneas tienen como máximo %1 caracteres, contados tras la normalización Unicode.</translation>
    </message>
    <message>
        <source>&lt;command&gt;</source>
        <extracomment>The usage line&apos;s word for what comes after the options, as the help&apos;s list of commands calls it.</extracomment>
        <translation>&lt;comando&gt;</translation>
    </message>
</context>
</TS>
