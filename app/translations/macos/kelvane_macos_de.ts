<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Kelvane</name>
    <message numerus="yes">
        <source>Layout saved at %1 (windows: %n)</source>
        <translation>
            <numerusform>Anordnung um %1 gesichert (%n Fenster)</numerusform>
            <numerusform>Anordnung um %1 gesichert (%n Fenster)</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing saved for these displays yet. Arrange your windows and Kelvane will remember them.</source>
        <translation>Für diese Bildschirme ist noch nichts gesichert. Ordne deine Fenster an, Kelvane merkt sie sich.</translation>
    </message>
    <message>
        <source>Save Layout Now</source>
        <translation>Anordnung jetzt sichern</translation>
    </message>
    <message>
        <source>Each set of displays gets its own layout, saved every few seconds as you work and again just before sleep. Minimized and full-screen windows are left alone.</source>
        <translation>Jede Bildschirmkombination bekommt ihre eigene Anordnung. Sie wird während der Arbeit alle paar Sekunden gesichert und noch einmal direkt vor dem Ruhezustand. Minimierte Fenster und Fenster im Vollbild bleiben unberührt.</translation>
    </message>
    <message numerus="yes">
        <source>Saved “%1” at %2 (windows: %n)</source>
        <translation>
            <numerusform>„%1“ um %2 gesichert (%n Fenster)</numerusform>
            <numerusform>„%1“ um %2 gesichert (%n Fenster)</numerusform>
        </translation>
    </message>
    <message>
        <source>Save Snapshot…</source>
        <translation>Schnappschuss sichern …</translation>
    </message>
    <message>
        <source>Save Snapshot</source>
        <translation>Schnappschuss sichern</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is full.</source>
        <translation>Die Anordnung konnte nicht gesichert werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: the disk is read-only.</source>
        <translation>Die Anordnung konnte nicht gesichert werden: Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: Kelvane isn’t allowed to write to its folder.</source>
        <translation>Die Anordnung konnte nicht gesichert werden: Kelvane darf nicht in seinen Ordner schreiben.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout: another file or folder is in the way in Kelvane’s folder.</source>
        <translation>Die Anordnung konnte nicht gesichert werden: Im Ordner von Kelvane steht eine andere Datei oder ein anderer Ordner im Weg.</translation>
    </message>
    <message>
        <source>Couldn’t save the layout.</source>
        <translation>Die Anordnung konnte nicht gesichert werden.</translation>
    </message>
    <message>
        <source>There were no windows to save.</source>
        <translation>Es gab keine Fenster zum Sichern.</translation>
    </message>
</context>
</TS>
