<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>Disposition enregistrée à %1 (%n fenêtre)</numerusform>
            <numerusform>Disposition enregistrée à %1 (%n fenêtres)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored at %1 (windows moved: %n)</source>
        <translation>
            <numerusform>Restauré à %1 (%n fenêtre déplacée)</numerusform>
            <numerusform>Restauré à %1 (%n fenêtres déplacées)</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place (%1)</source>
        <translation>Tout était déjà en place (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%1; windows that stayed where they were: %n</source>
        <translation>
            <numerusform>%1&#x202f;; %n fenêtre est restée où elle était</numerusform>
            <numerusform>%1&#x202f;; %n fenêtres sont restées où elles étaient</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing saved for these displays yet. Arrange your windows and Kelvane will remember them.</source>
        <translation>Rien n’est encore enregistré pour ces écrans. Disposez vos fenêtres et Kelvane s’en souviendra.</translation>
    </message>
    <message>
        <source>Displays are still settling. Try again in a moment.</source>
        <translation>Les écrans sont encore en train de se stabiliser. Réessayez dans un instant.</translation>
    </message>
    <message>
        <source>Couldn’t read any windows.</source>
        <translation>Impossible de lire les fenêtres.</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check Login Items in System Settings.</source>
        <translation>Impossible de modifier l’élément d’ouverture. Vérifiez les éléments d’ouverture dans Réglages Système.</translation>
    </message>
    <message>
        <source>Couldn’t change the login item. Check that your autostart folder (~/.config/autostart) can be written.</source>
        <translation>Impossible de modifier le démarrage automatique. Vérifiez que votre dossier de démarrage automatique (~/.config/autostart) est accessible en écriture.</translation>
    </message>
    <message>
        <source>Allow Kelvane under Login Items in System Settings.</source>
        <translation>Autorisez Kelvane dans les éléments d’ouverture de Réglages Système.</translation>
    </message>
    <message>
        <source>Grant Accessibility Access…</source>
        <translation>Autoriser l’accès à l’accessibilité…</translation>
    </message>
    <message>
        <source>Set Up Window Access…</source>
        <translation>Configurer l’accès aux fenêtres…</translation>
    </message>
    <message>
        <source>Save Layout Now</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Restore Layout Now</source>
        <translation>Restaurer la disposition</translation>
    </message>
    <message>
        <source>Restore Automatically</source>
        <translation>Restaurer automatiquement</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Apps exclues</translation>
    </message>
    <message>
        <source>Open at Login</source>
        <translation>Ouvrir à la connexion</translation>
    </message>
    <message>
        <source>How Kelvane Works</source>
        <translation>Fonctionnement de Kelvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Quit Kelvane</source>
        <translation>Quitter Kelvane</translation>
    </message>
    <message>
        <source>Kelvane</source>
        <translation>Kelvane</translation>
    </message>
    <message>
        <source>Kelvane needs Accessibility access</source>
        <translation>Kelvane a besoin de l’accès à l’accessibilité</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 window manager</source>
        <translation>Kelvane a besoin d’un gestionnaire de fenêtres X11</translation>
    </message>
    <message>
        <source>Welcome to Kelvane</source>
        <translation>Bienvenue dans Kelvane</translation>
    </message>
    <message>
        <source>Windows go back where you left them.</source>
        <translation>Les fenêtres retrouvent leur place.</translation>
    </message>
    <message>
        <source>After your Mac wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>Quand votre Mac sort de veille ou qu’un écran est reconnecté, Kelvane remet vos fenêtres en place. Rien à apprendre.</translation>
    </message>
    <message>
        <source>After your computer wakes or a display reconnects, Kelvane moves your windows back. Nothing to learn.</source>
        <translation>Quand votre ordinateur sort de veille ou qu’un écran est reconnecté, Kelvane remet vos fenêtres en place. Rien à apprendre.</translation>
    </message>
    <message>
        <source>One permission</source>
        <translation>Une seule autorisation</translation>
    </message>
    <message>
        <source>One requirement</source>
        <translation>Une seule condition</translation>
    </message>
    <message>
        <source>macOS only lets apps move other apps’ windows with Accessibility access. Kelvane uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>macOS ne permet à une app de déplacer les fenêtres des autres apps qu’avec l’accès à l’accessibilité. Kelvane s’en sert pour savoir où sont les fenêtres et comment elles s’appellent, et pour les remettre en place.</translation>
    </message>
    <message>
        <source>Kelvane works through your X11 window manager, so it needs an X11 session with a window manager that follows the EWMH standard. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Kelvane passe par votre gestionnaire de fenêtres X11&#x202f;: il lui faut donc une session X11 avec un gestionnaire de fenêtres conforme à la norme EWMH. Il s’en sert pour savoir où sont les fenêtres et comment elles s’appellent, et pour les remettre en place.</translation>
    </message>
    <message>
        <source>Nothing leaves your Mac</source>
        <translation>Rien ne quitte votre Mac</translation>
    </message>
    <message>
        <source>Nothing leaves your computer</source>
        <translation>Rien ne quitte votre ordinateur</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in Library/Application Support/Kelvane. Window titles are never stored.</source>
        <translation>Aucun compte, aucune connexion réseau, aucune analyse. Les positions des fenêtres sont conservées dans Library/Application Support/Kelvane. Les titres des fenêtres ne sont jamais enregistrés.</translation>
    </message>
    <message>
        <source>No account, no network connection, no analytics. Window positions are kept in %1. Window titles are never stored.</source>
        <translation>Aucun compte, aucune connexion réseau, aucune analyse. Les positions des fenêtres sont conservées dans %1. Les titres des fenêtres ne sont jamais enregistrés.</translation>
    </message>
    <message>
        <source>Then forget about it</source>
        <translation>Puis n’y pensez plus</translation>
    </message>
    <message>
        <source>Each set of displays gets its own layout, saved every few seconds as you work and again just before sleep. Minimized and full-screen windows are left alone.</source>
        <translation>Chaque ensemble d’écrans a sa propre disposition, enregistrée régulièrement pendant que vous travaillez, puis juste avant la veille. Les fenêtres réduites et en plein écran ne sont pas touchées.</translation>
    </message>
    <message>
        <source>Move Kelvane to your Applications folder and open it from there. Otherwise macOS may forget the permission, and Kelvane can’t open at login.</source>
        <translation>Placez Kelvane dans votre dossier Applications et ouvrez-le depuis cet emplacement. Sinon, macOS risque d’oublier l’autorisation, et Kelvane ne pourra pas s’ouvrir à la connexion.</translation>
    </message>
    <message>
        <source>Install Kelvane (for example under /usr/local or ~/.local) and open it from there. Otherwise Kelvane can’t open at login.</source>
        <translation>Installez Kelvane (par exemple dans /usr/local ou ~/.local) et ouvrez-le depuis cet emplacement. Sinon, Kelvane ne pourra pas s’ouvrir à la connexion.</translation>
    </message>
    <message>
        <source>Open Kelvane when I log in (recommended — it can only help while it’s running)</source>
        <translation>Ouvrir Kelvane à la connexion (recommandé&#x202f;: il n’agit que lorsqu’il est lancé)</translation>
    </message>
    <message>
        <source>Accessibility access granted</source>
        <translation>Accès à l’accessibilité autorisé</translation>
    </message>
    <message>
        <source>Connected to the window manager</source>
        <translation>Connecté au gestionnaire de fenêtres</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>If Kelvane is already switched on in the list but still waiting here, remove it from the list with the minus button and add it again.</source>
        <translation>Si Kelvane est déjà activé dans la liste mais attend toujours ici, retirez-le de la liste avec le bouton moins, puis ajoutez-le de nouveau.</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session with a running window manager. In a Wayland session, log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Kelvane a besoin d’une session X11 avec un gestionnaire de fenêtres en cours d’exécution. Dans une session Wayland, déconnectez-vous, choisissez une session X11 (Xorg) sur l’écran de connexion et rouvrez Kelvane.</translation>
    </message>
    <message>
        <source>Waiting for Accessibility access</source>
        <translation>En attente de l’accès à l’accessibilité</translation>
    </message>
    <message>
        <source>Waiting for an X11 window manager</source>
        <translation>En attente d’un gestionnaire de fenêtres X11</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Ouvrir Réglages Système</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>Autoriser l’accès…</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Vérifier à nouveau</translation>
    </message>
    <message>
        <source>Unknown command “%1”. See Kelvane --help.</source>
        <translation>Commande inconnue «&#x202f;%1&#x202f;». Voir Kelvane --help.</translation>
    </message>
    <message>
        <source>Usage: Kelvane %1</source>
        <translation>Utilisation&#x202f;: Kelvane %1</translation>
    </message>
    <message>
        <source>Kelvane isn’t running.</source>
        <translation>Kelvane n’est pas lancé.</translation>
    </message>
    <message>
        <source>Kelvane isn’t running; these are the snapshots on disk.</source>
        <translation>Kelvane n’est pas lancé&#x202f;; voici les instantanés enregistrés sur le disque.</translation>
    </message>
    <message>
        <source>Kelvane is already running but doesn’t answer.</source>
        <translation>Kelvane est déjà lancé mais ne répond pas.</translation>
    </message>
    <message>
        <source>Kelvane didn’t answer the command.</source>
        <translation>Kelvane n’a pas répondu à la commande.</translation>
    </message>
    <message>
        <source>Accessibility access: granted</source>
        <translation>Accès à l’accessibilité&#x202f;: autorisé</translation>
    </message>
    <message>
        <source>Accessibility access: not granted</source>
        <translation>Accès à l’accessibilité&#x202f;: non autorisé</translation>
    </message>
    <message>
        <source>Window manager: connected</source>
        <translation>Gestionnaire de fenêtres&#x202f;: connecté</translation>
    </message>
    <message>
        <source>Window manager: not connected</source>
        <translation>Gestionnaire de fenêtres&#x202f;: non connecté</translation>
    </message>
    <message>
        <source>Nothing to report yet.</source>
        <translation>Rien à signaler pour l’instant.</translation>
    </message>
    <message>
        <source>There is no private runtime folder (XDG_RUNTIME_DIR is not set).</source>
        <translation>Il n’y a pas de dossier d’exécution privé (XDG_RUNTIME_DIR n’est pas défini).</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n’est pas un dossier.</translation>
    </message>
    <message>
        <source>%1 belongs to another user.</source>
        <translation>%1 appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>%1 can be reached by other users (mode %2 instead of 0700).</source>
        <translation>%1 est accessible aux autres utilisateurs (mode %2 au lieu de 0700).</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: %1</source>
        <translation>Kelvane n’accepte aucune commande&#x202f;: %1</translation>
    </message>
    <message>
        <source>Kelvane takes no commands: the control socket could not be opened (%1).</source>
        <translation>Kelvane n’accepte aucune commande&#x202f;: le socket de contrôle n’a pas pu être ouvert (%1).</translation>
    </message>
    <message>
        <source>The request is too long.</source>
        <translation>La requête est trop longue.</translation>
    </message>
    <message>
        <source>The request was not complete in time.</source>
        <translation>La requête n’a pas été complète à temps.</translation>
    </message>
    <message>
        <source>The request is not well formed.</source>
        <translation>La requête est mal formée.</translation>
    </message>
    <message>
        <source>The request is for another version of Kelvane (this one speaks version %1).</source>
        <translation>La requête est destinée à une autre version de Kelvane (celle-ci utilise la version %1 du protocole).</translation>
    </message>
    <message>
        <source>The request names no known command.</source>
        <translation>La requête ne nomme aucune commande connue.</translation>
    </message>
    <message>
        <source>Kelvane has no Accessibility access yet.</source>
        <translation>Kelvane n’a pas encore l’accès à l’accessibilité.</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to an X11 window manager.</source>
        <translation>Kelvane n’est connecté à aucun gestionnaire de fenêtres X11.</translation>
    </message>
    <message>
        <source>Kelvane is already running.</source>
        <translation>Kelvane est déjà lancé.</translation>
    </message>
    <message>
        <source>A snapshot needs a name.</source>
        <translation>Un instantané doit avoir un nom.</translation>
    </message>
    <message>
        <source>Snapshot names can’t contain control characters.</source>
        <translation>Les noms d’instantanés ne peuvent pas contenir de caractères de contrôle.</translation>
    </message>
    <message numerus="yes">
        <source>Saved “%1” at %2 (windows: %n)</source>
        <translation>
            <numerusform>«&#x202f;%1&#x202f;» enregistré à %2 (%n fenêtre)</numerusform>
            <numerusform>«&#x202f;%1&#x202f;» enregistré à %2 (%n fenêtres)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored “%1” at %2 (windows moved: %n)</source>
        <translation>
            <numerusform>«&#x202f;%1&#x202f;» restauré à %2 (%n fenêtre déplacée)</numerusform>
            <numerusform>«&#x202f;%1&#x202f;» restauré à %2 (%n fenêtres déplacées)</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything was already in place for “%1” (%2)</source>
        <translation>Tout était déjà en place pour «&#x202f;%1&#x202f;» (%2)</translation>
    </message>
    <message>
        <source>Deleted “%1”</source>
        <translation>«&#x202f;%1&#x202f;» supprimé</translation>
    </message>
    <message>
        <source>There is no snapshot named “%1”.</source>
        <translation>Il n’y a pas d’instantané nommé «&#x202f;%1&#x202f;».</translation>
    </message>
    <message>
        <source>Couldn’t write the snapshot “%1”.</source>
        <translation>Impossible d’écrire l’instantané «&#x202f;%1&#x202f;».</translation>
    </message>
    <message>
        <source>Couldn’t delete the snapshot “%1”.</source>
        <translation>Impossible de supprimer l’instantané «&#x202f;%1&#x202f;».</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Instantanés</translation>
    </message>
    <message>
        <source>Save Snapshot…</source>
        <translation>Enregistrer un instantané…</translation>
    </message>
    <message>
        <source>Delete Snapshot</source>
        <translation>Supprimer un instantané</translation>
    </message>
    <message>
        <source>Save Snapshot</source>
        <translation>Enregistrer un instantané</translation>
    </message>
    <message>
        <source>Name of the snapshot:</source>
        <translation>Nom de l’instantané&#x202f;:</translation>
    </message>
    <message>
        <source>A snapshot named “%1” already exists. Replace it with the current arrangement?</source>
        <translation>Un instantané nommé «&#x202f;%1&#x202f;» existe déjà. Le remplacer par la disposition actuelle&#x202f;?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Delete the snapshot “%1”?</source>
        <translation>Supprimer l’instantané «&#x202f;%1&#x202f;»&#x202f;?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is full.</source>
        <translation>Impossible d’enregistrer la disposition&#x202f;: le disque est plein.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is read-only.</source>
        <translation>Impossible d’enregistrer la disposition&#x202f;: le disque est en lecture seule.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.</source>
        <translation>Impossible d’enregistrer la disposition&#x202f;: Kelvane n’a pas le droit d’écrire dans son dossier.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder.</source>
        <translation>Impossible d’enregistrer la disposition&#x202f;: un autre fichier ou dossier gêne dans le dossier de Kelvane.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout.</source>
        <translation>Impossible d’enregistrer la disposition.</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to KWin yet.</source>
        <translation>Kelvane n’est pas encore connecté à KWin.</translation>
    </message>
    <message>
        <source>Kelvane can’t move windows in this Wayland session; it needs an X11 session.</source>
        <translation>Kelvane ne peut pas déplacer de fenêtres dans cette session Wayland&#x202f;; il a besoin d’une session X11.</translation>
    </message>
    <message>
        <source>Kelvane is waiting for KWin</source>
        <translation>Kelvane attend KWin</translation>
    </message>
    <message>
        <source>Kelvane needs an X11 session</source>
        <translation>Kelvane a besoin d’une session X11</translation>
    </message>
    <message>
        <source>On Plasma with Wayland, only KWin may move other apps’ windows, so Kelvane loads a small script into KWin each time it starts. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Sous Plasma avec Wayland, seul KWin peut déplacer les fenêtres des autres apps&#x202f;: Kelvane charge donc un petit script dans KWin à chaque démarrage. Il s’en sert pour savoir où sont les fenêtres et comment elles s’appellent, et pour les remettre en place.</translation>
    </message>
    <message>
        <source>In a Wayland session, only the desktop itself may move other apps’ windows, and Kelvane can’t work with this one yet. In an X11 session it works through the window manager to read where windows are and to move them back.</source>
        <translation>Dans une session Wayland, seul l’environnement de bureau lui-même peut déplacer les fenêtres des autres apps, et Kelvane ne peut pas encore fonctionner avec celui-ci. Dans une session X11, il passe par le gestionnaire de fenêtres pour savoir où sont les fenêtres et les remettre en place.</translation>
    </message>
    <message>
        <source>Connected to KWin</source>
        <translation>Connecté à KWin</translation>
    </message>
    <message>
        <source>KWin hasn’t answered Kelvane’s script yet. Kelvane keeps trying by itself while KWin runs. If it keeps waiting, log out, log back in to Plasma and open Kelvane again.</source>
        <translation>KWin n’a pas encore répondu au script de Kelvane. Kelvane réessaie tout seul tant que KWin tourne. S’il attend toujours, déconnectez-vous, reconnectez-vous à Plasma et rouvrez Kelvane.</translation>
    </message>
    <message>
        <source>This Wayland desktop isn’t supported yet. Log out, choose an X11 (Xorg) session at the login screen and open Kelvane again.</source>
        <translation>Cet environnement Wayland n’est pas encore pris en charge. Déconnectez-vous, choisissez une session X11 (Xorg) sur l’écran de connexion et rouvrez Kelvane.</translation>
    </message>
    <message>
        <source>Waiting for KWin</source>
        <translation>En attente de KWin</translation>
    </message>
    <message>
        <source>Waiting for an X11 session</source>
        <translation>En attente d’une session X11</translation>
    </message>
    <message>
        <source>Kelvane isn’t connected to GNOME Shell yet. Open Kelvane to set up its GNOME Shell extension.</source>
        <translation>Kelvane n’est pas encore connecté à GNOME Shell. Ouvrez Kelvane pour installer son extension GNOME Shell.</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed, and extensions switched on again in GNOME Shell’s settings — log out and back in to start it.</source>
        <translation>Extension GNOME Shell installée, et extensions réactivées dans les réglages de GNOME Shell — déconnectez-vous puis reconnectez-vous pour la démarrer.</translation>
    </message>
    <message>
        <source>GNOME Shell extension installed — log out and back in to start it.</source>
        <translation>Extension GNOME Shell installée — déconnectez-vous puis reconnectez-vous pour la démarrer.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s version couldn’t be read.</source>
        <translation>Impossible d’installer l’extension GNOME Shell&#x202f;: la version de GNOME Shell n’a pas pu être lue.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: it needs GNOME Shell %1 or later.</source>
        <translation>Impossible d’installer l’extension GNOME Shell&#x202f;: elle nécessite GNOME Shell %1 ou plus récent.</translation>
    </message>
    <message>
        <source>Couldn’t install the GNOME Shell extension: GNOME Shell’s settings (%1) aren’t installed.</source>
        <translation>Impossible d’installer l’extension GNOME Shell&#x202f;: les réglages de GNOME Shell (%1) ne sont pas installés.</translation>
    </message>
    <message>
        <source>Couldn’t write the GNOME Shell extension (%1).</source>
        <translation>Impossible d’écrire l’extension GNOME Shell (%1).</translation>
    </message>
    <message>
        <source>The GNOME Shell extension is installed, but GNOME Shell’s settings couldn’t be changed to switch it on.</source>
        <translation>L’extension GNOME Shell est installée, mais les réglages de GNOME Shell n’ont pas pu être modifiés pour l’activer.</translation>
    </message>
    <message>
        <source>Kelvane is waiting for GNOME Shell</source>
        <translation>Kelvane attend GNOME Shell</translation>
    </message>
    <message>
        <source>On GNOME with Wayland, only GNOME Shell may move other apps’ windows, so Kelvane works through a small GNOME Shell extension that you install once. It uses it to read where windows are and what they’re called, and to move them back.</source>
        <translation>Sous GNOME avec Wayland, seul GNOME Shell peut déplacer les fenêtres des autres apps&#x202f;: Kelvane passe donc par une petite extension GNOME Shell que vous installez une fois. Il s’en sert pour savoir où sont les fenêtres et comment elles s’appellent, et pour les remettre en place.</translation>
    </message>
    <message>
        <source>Connected to GNOME Shell</source>
        <translation>Connecté à GNOME Shell</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed. Log out and back in to start it.</source>
        <translation>L’extension GNOME Shell de Kelvane est installée. Déconnectez-vous puis reconnectez-vous pour la démarrer.</translation>
    </message>
    <message>
        <source>Kelvane’s GNOME Shell extension is installed, but GNOME Shell isn’t running it. Switch on “Kelvane” in the Extensions app. If it’s already on, log out and back in.</source>
        <translation>L’extension GNOME Shell de Kelvane est installée, mais GNOME Shell ne l’exécute pas. Activez «&#x202f;Kelvane&#x202f;» dans l’app Extensions. Si elle est déjà activée, déconnectez-vous puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>GNOME Shell runs Kelvane’s extension, but it hasn’t reached Kelvane yet. If this keeps waiting, log out and back in.</source>
        <translation>GNOME Shell exécute l’extension de Kelvane, mais elle n’a pas encore pu contacter Kelvane. Si l’attente se prolonge, déconnectez-vous puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>Install Kelvane’s GNOME Shell extension with the button below. GNOME Shell starts a new extension only when you log in, so log out and back in afterwards.</source>
        <translation>Installez l’extension GNOME Shell de Kelvane avec le bouton ci-dessous. GNOME Shell ne démarre une nouvelle extension qu’à la connexion&#x202f;: déconnectez-vous puis reconnectez-vous ensuite.</translation>
    </message>
    <message>
        <source>Waiting for GNOME Shell</source>
        <translation>En attente de GNOME Shell</translation>
    </message>
    <message>
        <source>Install GNOME Shell Extension</source>
        <translation>Installer l’extension GNOME Shell</translation>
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
        <translation>Garde vos fenêtres à leur place quand des écrans sont branchés ou débranchés.
Sans commande, lance Kelvane (ou affiche celui qui est déjà lancé).

Commandes&#x202f;:
  save                    Enregistrer la disposition des écrans actuels
  restore                 Remettre les fenêtres dans la disposition enregistrée
  status                  Afficher l’état et si Kelvane a accès aux fenêtres
  snapshot save NAME      Garder la disposition actuelle sous le nom NAME
  snapshot restore NAME   Remettre les fenêtres dans la disposition NAME
  snapshot list           Lister les instantanés, un nom par ligne
  snapshot delete NAME    Supprimer l’instantané NAME

Code de sortie&#x202f;: 0 réussi, 1 échec, 2 mauvaise utilisation,
3 Kelvane n’est pas lancé, 4 pas d’accès aux fenêtres,
5 aucune fenêtre à enregistrer, 6 instantané introuvable,
7 écrans pas encore stabilisés, 8 rien d’enregistré pour ces écrans,
9 pas de session graphique (Kelvane sans commande).</translation>
    </message>
    <message>
        <source>Unknown option “%1”. See Kelvane --help.</source>
        <translation>Option inconnue «&#x202f;%1&#x202f;». Voir Kelvane --help.</translation>
    </message>
    <message>
        <source>Kelvane needs a graphical session, and none could be opened.</source>
        <translation>Kelvane a besoin d’une session graphique, et aucune n’a pu être ouverte.</translation>
    </message>
    <message>
        <source>There were no windows to save.</source>
        <translation>Il n’y avait aucune fenêtre à enregistrer.</translation>
    </message>
    <message>
        <source>Install Again</source>
        <translation>Réinstaller</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Afficher cette aide.</translation>
    </message>
    <message>
        <source>Lets Kelvane read where windows are and move them back after displays come and go.</source>
        <translation>Permet à Kelvane de savoir où sont les fenêtres et de les remettre en place quand des écrans sont branchés ou débranchés.</translation>
    </message>
    <message>
        <source>Snapshot names are at most %1 characters long, counted after Unicode normalisation.</source>
        <translation>Les noms d’instantanés comptent au plus %1 caractères, après normalisation Unicode.</translation>
    </message>
    <message>
        <source>&lt;command&gt;</source>
        <extracomment>The usage line&apos;s word for what comes after the options, as the help&apos;s list of commands calls it.</extracomment>
        <translation>&lt;commande&gt;</translation>
    </message>
</context>
</TS>
