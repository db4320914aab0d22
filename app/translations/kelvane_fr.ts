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
        <translation>Kelvane passe par votre gestionnaire de fenêtres X11 : il lui faut donc une session X11 avec un gestionnaire de fenêtres conforme à la norme EWMH. Il s’en sert pour savoir où sont les fenêtres et comment elles s’appellent, et pour les remettre en place.</translation>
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
        <translation>Chaque ensemble d’écrans a sa propre disposition, enregistrée toutes les quelques secondes pendant que vous travaillez, puis juste avant la veille. Les fenêtres réduites et en plein écran ne sont pas touchées.</translation>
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
        <translation>Ouvrir Kelvane à la connexion (recommandé : il n’agit que lorsqu’il est ouvert)</translation>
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
</context>
</TS>
