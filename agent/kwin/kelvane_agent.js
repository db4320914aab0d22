// Kelvane's agent inside KWin (5.27 and 6). It tells Kelvane, and only the Kelvane connection
// that loaded it (kelvaneService, set on the line above by Kelvane), about outputs and windows,
// and applies the moves Kelvane answers to its standing request for commands. It offers nothing
// to anyone: it only ever calls out.
var kelvanePath = "/io/kelvane/Agent";
var kelvaneInterface = "io.kelvane.Agent1";
var protocolVersion = 1;
var kwin6 = typeof workspace.windowList === "function";
var agentName = kwin6 ? "kwin 6" : "kwin 5";

var maximizedWindows = {}; // internal id -> "horizontal", "vertical", "both" or null, as said
var pendingEvents = {};
var pushTimer = null;
var pollStartedAt = 0;
var pollPending = false;

function allWindows() {
    return kwin6 ? workspace.windowList() : workspace.clientList();
}

function idOf(w) {
    return String(w.internalId);
}

function rectOf(r) {
    return { x: r.x, y: r.y, width: r.width, height: r.height };
}

// KWin 5 names its outputs only in its support information.
function outputNames() {
    var names = [];
    var lines = String(workspace.supportInformation()).split("\n");
    var index = -1;
    for (var i = 0; i < lines.length; ++i) {
        var screen = /^Screen (\d+):/.exec(lines[i]);
        if (screen) {
            index = parseInt(screen[1], 10);
            continue;
        }
        var name = /^Name: (.*)$/.exec(lines[i]);
        if (name && index >= 0 && names[index] === undefined) {
            names[index] = name[1];
        }
    }
    return names;
}

function outputs() {
    var list = [];
    if (kwin6) {
        var screens = workspace.screens;
        for (var i = 0; i < screens.length; ++i) {
            var o = screens[i];
            list.push({
                name: String(o.name),
                manufacturer: String(o.manufacturer || ""),
                model: String(o.model || ""),
                serial: String(o.serialNumber || ""),
                geometry: rectOf(o.geometry),
                maximizeArea: rectOf(workspace.clientArea(KWin.MaximizeArea, o, workspace.currentDesktop))
            });
        }
        return list;
    }
    var names = outputNames();
    for (var s = 0; s < workspace.numScreens; ++s) {
        list.push({
            name: names[s] !== undefined ? names[s] : "screen-" + s,
            geometry: rectOf(workspace.clientArea(KWin.ScreenArea, s, workspace.currentDesktop)),
            maximizeArea: rectOf(workspace.clientArea(KWin.MaximizeArea, s, workspace.currentDesktop))
        });
    }
    return list;
}

function onCurrentDesktop(w) {
    if (w.onAllDesktops) {
        return true;
    }
    if (kwin6) {
        var current = workspace.currentDesktop;
        for (var i = 0; i < w.desktops.length; ++i) {
            if (w.desktops[i].id === current.id) {
                return true;
            }
        }
        return false;
    }
    return w.desktop === workspace.currentDesktop;
}

function sameRect(a, b) {
    return Math.abs(a.x - b.x) < 1 && Math.abs(a.y - b.y) < 1 &&
           Math.abs(a.width - b.width) < 1 && Math.abs(a.height - b.height) < 1;
}

// Which ways the window fills its output: "horizontal", "vertical", "both" or null. KWin 6
// says so itself; KWin 5 only signals changes, and a window maximised before the agent came (or
// released and maximised again in one go) is known by filling its maximise area.
function maximizedText(horizontally, vertically) {
    if (horizontally && vertically) {
        return "both";
    }
    return horizontally ? "horizontal" : vertically ? "vertical" : null;
}

function maximized(w) {
    if (typeof w.maximizeMode === "number") {
        return maximizedText((w.maximizeMode & 2) !== 0, (w.maximizeMode & 1) !== 0);
    }
    var known = maximizedWindows[idOf(w)];
    if (known !== undefined) {
        return known;
    }
    return sameRect(w.frameGeometry, workspace.clientArea(KWin.MaximizeArea, w)) ? "both" : null;
}

// The desktop's index from 0, "all" for a window on every desktop, or null. A window on
// several (but not all) of KWin 6's desktops is told by the first.
function desktopOf(w) {
    if (w.onAllDesktops) {
        return "all";
    }
    if (kwin6) {
        var desktops = workspace.desktops;
        for (var i = 0; w.desktops.length > 0 && i < desktops.length; ++i) {
            if (desktops[i].id === w.desktops[0].id) {
                return i;
            }
        }
        return null;
    }
    return w.desktop >= 1 ? w.desktop - 1 : null;
}

// Each window's place in KWin's stacking order, the lowest 0, by internal id: KWin 6 lists the
// order, KWin 5 tells each window's own place.
function stackingPlaces(list) {
    var places = {};
    var order = workspace.stackingOrder;
    if (order && typeof order.length === "number") {
        for (var i = 0; i < order.length; ++i) {
            places[idOf(order[i])] = i;
        }
        return places;
    }
    for (var j = 0; j < list.length; ++j) {
        if (typeof list[j].stackingOrder === "number" && list[j].stackingOrder >= 0) {
            places[idOf(list[j])] = list[j].stackingOrder;
        }
    }
    return places;
}

function describe(w, places) {
    var place = places[idOf(w)];
    return {
        desktop: desktopOf(w),
        stacking: place === undefined ? null : place,
        id: idOf(w),
        caption: String(w.caption || ""),
        resourceClass: String(w.resourceClass || ""),
        desktopFileName: String(w.desktopFileName || ""),
        pid: w.pid,
        frame: rectOf(w.frameGeometry),
        normal: w.normalWindow === true,
        minimized: w.minimized === true,
        fullScreen: w.fullScreen === true,
        skipTaskbar: w.skipTaskbar === true,
        onCurrentDesktop: onCurrentDesktop(w),
        maximized: maximized(w)
    };
}

function push() {
    var windows = [];
    var list = allWindows();
    var places = stackingPlaces(list);
    for (var i = 0; i < list.length; ++i) {
        if (!list[i].deleted) {
            windows.push(describe(list[i], places));
        }
    }
    var events = Object.keys(pendingEvents);
    pendingEvents = {};
    callDBus(kelvaneService, kelvanePath, kelvaneInterface, "Push", JSON.stringify({
        protocol: protocolVersion,
        agent: agentName,
        outputs: outputs(),
        windows: windows,
        events: events
    }));
    pollIfLost();
}

// KWin drops a call that failed (its callback never runs) and gives up on one unanswered for
// 25 seconds; Kelvane answers within 20. A request older than that was lost and is made again.
function pollIfLost() {
    if (!pollPending || Date.now() - pollStartedAt > 30000) {
        poll();
    }
}

// Changes come in bursts (a window moving, an output going): one push after the burst.
function schedulePush(event) {
    if (event) {
        pendingEvents[event] = true;
    }
    if (typeof QTimer !== "function") {
        push(); // a KWin without timers for scripts: every change is pushed as it comes
        return;
    }
    if (pushTimer === null) {
        pushTimer = new QTimer();
        pushTimer.singleShot = true;
        pushTimer.interval = 30;
        pushTimer.timeout.connect(push);
    }
    if (!pushTimer.active) {
        pushTimer.start();
    }
}

function findWindow(id) {
    var list = allWindows();
    for (var i = 0; i < list.length; ++i) {
        if (idOf(list[i]) === id) {
            return list[i];
        }
    }
    return null;
}

function number(value) {
    return typeof value === "number" && isFinite(value);
}

function apply(move) {
    if (typeof move !== "object" || move === null || typeof move.window !== "string" ||
        typeof move.frame !== "object" || move.frame === null || !number(move.frame.x) ||
        !number(move.frame.y) || !number(move.frame.width) || !number(move.frame.height) ||
        move.frame.width <= 0 || move.frame.height <= 0) {
        return;
    }
    var w = findWindow(move.window);
    if (w === null || w.deleted || !w.moveable) {
        return;
    }
    // A maximised window stays where KWin holds it; it is released (a no-op for any other),
    // moved, and maximised again where Kelvane says so.
    w.setMaximize(false, false);
    // frameGeometry reads back as a reference that writes the window on every field set, and
    // a Wayland window takes its new size only once its client has drawn it: one rectangle of
    // our own (a returned value, not a property) is set whole instead.
    var g = workspace.clientArea(KWin.PlacementArea, w);
    g.x = Math.round(move.frame.x);
    g.y = Math.round(move.frame.y);
    g.width = Math.round(move.frame.width);
    g.height = Math.round(move.frame.height);
    w.frameGeometry = g;
    if (move.maximize === "both" || move.maximize === "vertical" ||
        move.maximize === "horizontal") {
        w.setMaximize(move.maximize !== "horizontal", move.maximize !== "vertical");
    }
}

function sendToDesktop(command) {
    if (typeof command !== "object" || command === null || typeof command.window !== "string") {
        return;
    }
    var w = findWindow(command.window);
    if (w === null || w.deleted) {
        return;
    }
    if (command.desktop === "all") {
        w.onAllDesktops = true;
        return;
    }
    var index = command.desktop;
    if (typeof index !== "number" || index < 0 || Math.floor(index) !== index) {
        return;
    }
    if (kwin6) {
        if (index < workspace.desktops.length) {
            w.desktops = [workspace.desktops[index]];
        }
    } else if (index < workspace.desktops) {
        w.desktop = index + 1; // also takes it off the other desktops
    }
}

// Raises the windows in turn, the lowest first. KWin 6 raises a window as asked; KWin 5 lets a
// script raise only the active window, so there each is made active for a moment, and the one
// that had the focus gets it back when it is none of them (it then lies above them all); when it
// is one of them, the focus stays on the top one, as giving it back would raise it out of order.
function restack(ids) {
    if (!Array.isArray(ids)) {
        return;
    }
    var windows = [];
    for (var i = 0; i < ids.length; ++i) {
        var w = typeof ids[i] === "string" ? findWindow(ids[i]) : null;
        if (w !== null && !w.deleted) {
            windows.push(w);
        }
    }
    if (typeof workspace.raiseWindow === "function") {
        for (var r = 0; r < windows.length; ++r) {
            workspace.raiseWindow(windows[r]);
        }
        return;
    }
    // Activating a window would also show it: one minimised or on another desktop stays put.
    windows = windows.filter(function (w) { return !w.minimized && onCurrentDesktop(w); });
    var focused = kwin6 ? workspace.activeWindow : workspace.activeClient;
    for (var a = 0; a < windows.length; ++a) {
        if (kwin6) {
            workspace.activeWindow = windows[a];
        } else {
            workspace.activeClient = windows[a];
        }
        workspace.slotWindowRaise();
        }
    if (focused && windows.indexOf(focused) < 0) {
        if (kwin6) {
            workspace.activeWindow = focused;
        } else {
            workspace.activeClient = focused;
        }
    }
}

// Desktops first, then places, then the order, as Kelvane asks.
function applyCommands(message) {
    var i;
    if (Array.isArray(message.desktops)) {
        for (i = 0; i < message.desktops.length; ++i) {
            sendToDesktop(message.desktops[i]);
        }
    }
    for (i = 0; i < message.moves.length; ++i) {
        apply(message.moves[i]);
    }
    if (Array.isArray(message.restacks) && message.restacks.length > 0) {
        for (i = 0; i < message.restacks.length; ++i) {
            restack(message.restacks[i]);
        }
        // KWin 5 tells scripts of no change in the stacking order.
        schedulePush(null);
    }
}

function poll() {
    pollPending = true;
    pollStartedAt = Date.now();
    callDBus(kelvaneService, kelvanePath, kelvaneInterface, "Commands", function (reply) {
        pollPending = false;
        var message = null;
        try {
            message = JSON.parse(String(reply));
        } catch (e) {
            message = null;
        }
        if (message !== null && typeof message === "object" &&
            message.protocol === protocolVersion && Array.isArray(message.moves)) {
            applyCommands(message);
        }
        poll();
    });
}

function watch(w) {
    var changed = function () { schedulePush(null); };
    var signals = ["frameGeometryChanged", "minimizedChanged", "fullScreenChanged",
                   "desktopChanged", "desktopsChanged", "captionChanged", "skipTaskbarChanged",
                   "maximizedChanged", "stackingOrderChanged"];
    for (var i = 0; i < signals.length; ++i) {
        if (w[signals[i]] !== undefined && typeof w[signals[i]].connect === "function") {
            w[signals[i]].connect(changed);
        }
    }
}

function windowAdded(w) {
    watch(w);
    schedulePush("windowAdded");
}

function windowRemoved(w) {
    delete maximizedWindows[idOf(w)];
    schedulePush("windowRemoved");
}

function outputsChanged() {
    schedulePush("outputs");
}

if (kwin6) {
    workspace.windowAdded.connect(windowAdded);
    workspace.windowRemoved.connect(windowRemoved);
    workspace.screensChanged.connect(outputsChanged);
} else {
    workspace.clientAdded.connect(windowAdded);
    workspace.clientRemoved.connect(windowRemoved);
    workspace.numberScreensChanged.connect(outputsChanged);
    workspace.screenResized.connect(outputsChanged);
    workspace.clientMaximizeSet.connect(function (w, horizontally, vertically) {
        maximizedWindows[idOf(w)] = maximizedText(horizontally, vertically);
        schedulePush(null);
    });
    workspace.clientMinimized.connect(function () { schedulePush(null); });
    workspace.clientUnminimized.connect(function () { schedulePush(null); });
}
workspace.virtualScreenGeometryChanged.connect(outputsChanged);
workspace.currentDesktopChanged.connect(function () { schedulePush("desktop"); });
// Activating raises, and KWin 5 tells of no other change in the stacking order.
var activated = kwin6 ? workspace.windowActivated : workspace.clientActivated;
if (activated !== undefined) {
    activated.connect(function () { schedulePush(null); });
}
if (workspace.stackingOrderChanged !== undefined) {
    workspace.stackingOrderChanged.connect(function () { schedulePush(null); });
}

if (typeof QTimer === "function") {
    var watchdog = new QTimer();
    watchdog.interval = 30000;
    watchdog.timeout.connect(pollIfLost);
    watchdog.start();
}

var existing = allWindows();
for (var e = 0; e < existing.length; ++e) {
    watch(existing[e]);
}
push();
