// Kelvane's agent inside GNOME Shell, shared by every flavour of the extension (the frame around
// it brings Gio, GLib, Meta, Shell and Main into scope). It talks only to the connection that
// owns Kelvane's bus name and runs the Kelvane program recorded in peer.json next to this file;
// it pushes outputs and windows to it and applies the moves Kelvane answers to its standing
// request for commands. It offers nothing on the bus: it only ever calls out.
const kelvaneName = "io.kelvane.Kelvane";
const kelvanePath = "/io/kelvane/Agent";
const kelvaneInterface = "io.kelvane.Agent1";
const protocolVersion = 1;
const pushDelay = 30; // ms: changes come in bursts, one push after the burst
const commandsTimeout = 25000; // ms: Kelvane answers an idle request within 20 s

class KelvaneAgent {
    constructor(folder, shellVersion) {
        this._folder = folder;
        this._agentName = "gnome-shell " + shellVersion;
        this._peer = null;
        this._candidate = null; // the owner being checked
        this._cancellable = null;
        this._signals = [];
        this._windowSignals = new Map();
        this._connectors = []; // [connector, vendor, product, serial] of the active monitors
        this._monitorReads = 0; // reads of the display configuration under way
        this._pendingEvents = new Set();
        this._pushSource = 0;
        this._retrySource = 0;
        this._later = 0; // the order waiting for the shell to settle its workspaces
        this._queuedCommands = []; // answers that came meanwhile, applied after it in turn
        this._monitorsSource = 0; // the next read of the display configuration after a failed one
        this._monitorsRetries = 0;
    }

    enable() {
        this._cancellable = new Gio.Cancellable();
        this._monitorReads = 0;
        this._listen(global.display, "window-created", (display, w) => {
            this._watchWindow(w);
            this._schedulePush("windowAdded");
        });
        this._listen(global.workspace_manager, "active-workspace-changed",
            () => this._schedulePush("desktop"));
        this._listen(global.display, "workareas-changed", () => this._schedulePush(null));
        this._listen(global.display, "restacked", () => this._schedulePush(null));
        this._listen(Main.layoutManager, "monitors-changed", () => this._readMonitors("outputs"));
        for (const actor of global.get_window_actors()) {
            this._watchWindow(actor.get_meta_window());
        }
        this._readMonitors(null);
        this._watch = Gio.bus_watch_name(Gio.BusType.SESSION, kelvaneName,
            Gio.BusNameWatcherFlags.NONE, (connection, name, owner) => this._appeared(owner),
            () => this._vanished());
    }

    disable() {
        if (this._watch) {
            Gio.bus_unwatch_name(this._watch);
            this._watch = 0;
        }
        this._cancellable.cancel();
        for (const [object, id] of this._signals) {
            object.disconnect(id);
        }
        this._signals = [];
        for (const [w, ids] of this._windowSignals) {
            for (const id of ids) {
                w.disconnect(id);
            }
        }
        this._windowSignals.clear();
        for (const source of [this._pushSource, this._retrySource, this._monitorsSource]) {
            if (source) {
                GLib.source_remove(source);
            }
        }
        this._pushSource = this._retrySource = this._monitorsSource = 0;
        if (this._later) {
            removeLater(this._later);
            this._later = 0;
        }
        this._queuedCommands = [];
        this._peer = null;
    }

    _listen(object, signal, callback) {
        this._signals.push([object, object.connect(signal, callback)]);
    }

    _watchWindow(w) {
        if (!w || this._windowSignals.has(w)) {
            return;
        }
        const changed = () => this._schedulePush(null);
        const ids = ["position-changed", "size-changed", "workspace-changed", "notify::title",
            "notify::minimized", "notify::fullscreen", "notify::maximized-horizontally",
            "notify::maximized-vertically", "notify::skip-taskbar", "notify::on-all-workspaces",
            "notify::window-type", "notify::transient-for"]
            .map(signal => w.connect(signal, changed));
        ids.push(w.connect("unmanaged", () => {
            for (const id of this._windowSignals.get(w) || []) {
                w.disconnect(id);
            }
            this._windowSignals.delete(w);
            this._schedulePush("windowRemoved");
        }));
        this._windowSignals.set(w, ids);
    }

    // The peer is whoever owns Kelvane's name, trusted only once it is seen to be the running
    // Kelvane: the bus's own credentials for that connection (not what it says of itself) name
    // a process of this user that runs the recorded program and holds the instance lock, which
    // a command-line client of the same program never does. Every new owner is checked afresh;
    // a unique name is never handed to another connection, so the check holds for as long as
    // that connection lives.
    _appeared(owner) {
        this._peer = null;
        this._candidate = owner;
        const cancellable = this._cancellable;
        Gio.DBus.session.call_with_unix_fd_list("org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "GetConnectionCredentials", new GLib.Variant("(s)", [owner]),
            new GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 2000, null, cancellable,
            (connection, result) => {
                let trusted = false;
                try {
                    const [reply, fds] = connection.call_with_unix_fd_list_finish(result);
                    trusted = this._isKelvane(reply.deepUnpack()[0], fds);
                } catch (e) {
                    trusted = false;
                }
                if (cancellable.is_cancelled() || this._candidate !== owner) {
                    return; // gone, or another owner came meanwhile and is checked on its own
                }
                if (!trusted) {
                    console.warn(`Kelvane agent: ${owner} is not Kelvane; not talking to it`);
                    return;
                }
                this._peer = owner;
                this._push();
                this._poll(owner);
            });
    }

    _vanished() {
        this._peer = null;
        this._candidate = null;
    }

    // `credentials` as the bus gives them; ProcessFD, where the bus offers it, pins the process
    // so that a pid reused meanwhile cannot pass for it.
    _isKelvane(credentials, fds) {
        const value = key => credentials[key] === undefined ? undefined :
            credentials[key].deepUnpack();
        if (value("UnixUserID") !== new Gio.Credentials().get_unix_user()) {
            return false;
        }
        let pidfd = -1;
        try {
            let pid = value("ProcessID");
            const handle = value("ProcessFD");
            if (handle !== undefined && fds !== null) {
                pidfd = fds.get(handle);
                pid = this._pidOf(pidfd);
            }
            if (typeof pid !== "number" || pid <= 0 || !this._runsKelvane(pid)) {
                return false;
            }
            return pidfd < 0 || this._pidOf(pidfd) === pid;
        } finally {
            if (pidfd >= 0) {
                GLib.close(pidfd);
            }
        }
    }

    // The process a pidfd refers to, or -1 once it has ended.
    _pidOf(pidfd) {
        const [ok, bytes] = GLib.file_get_contents("/proc/self/fdinfo/" + pidfd);
        const match = ok ? /^Pid:\s*(-?\d+)/m.exec(new TextDecoder().decode(bytes)) : null;
        return match ? Number(match[1]) : -1;
    }

    _runsKelvane(pid) {
        try {
            const [ok, bytes] = GLib.file_get_contents(this._folder + "/peer.json");
            const peer = ok ? JSON.parse(new TextDecoder().decode(bytes)) : {};
            const recorded = peer.executable;
            return typeof recorded === "string" && recorded.length > 0 &&
                GLib.file_read_link("/proc/" + pid + "/exe") === recorded &&
                this._holdsLock(pid, peer.instanceLock);
        } catch (e) {
            return false;
        }
    }

    // Whether `pid` holds the exclusive lock on the file at `path`, as /proc/locks tells. Only
    // the inode is compared: on btrfs stat's device is the subvolume's, not the one /proc/locks
    // prints, and a Kelvane process locks no file but its own lock files.
    _holdsLock(pid, path) {
        if (typeof path !== "string" || path.length === 0) {
            return false;
        }
        const info = Gio.File.new_for_path(path).query_info("unix::inode",
            Gio.FileQueryInfoFlags.NOFOLLOW_SYMLINKS, null);
        const inode = String(info.get_attribute_uint64("unix::inode"));
        const [ok, bytes] = GLib.file_get_contents("/proc/locks");
        if (!ok) {
            return false;
        }
        return new TextDecoder().decode(bytes).split("\n").some(line => {
            const f = line.trim().split(/\s+/);
            // "1: FLOCK  ADVISORY  WRITE 1234 00:2f:5678 0 EOF"; a waiting one is marked "->".
            return f.length >= 6 && f[1] === "FLOCK" && f[3] === "WRITE" &&
                Number(f[4]) === pid && f[5].split(":")[2] === inode;
        });
    }

    // An asynchronous call on the session bus; `done` gets the reply, or null when it failed.
    _call(destination, path, iface, method, parameters, replyType, timeout, done) {
        const cancellable = this._cancellable;
        Gio.DBus.session.call(destination, path, iface, method, parameters,
            replyType ? new GLib.VariantType(replyType) : null, Gio.DBusCallFlags.NONE, timeout,
            cancellable, (connection, result) => {
                let reply = null;
                try {
                    reply = connection.call_finish(result);
                } catch (e) {
                    reply = null;
                }
                if (!cancellable.is_cancelled()) {
                    done(reply);
                }
            });
    }

    // Connector names and identities come from the display configuration; which monitor index
    // each connector is, from the monitor manager.
    _readMonitors(event) {
        if (event) {
            this._pendingEvents.add(event);
        }
        ++this._monitorReads;
        this._call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
            "org.gnome.Mutter.DisplayConfig", "GetCurrentState", null, null, 2000, reply => {
                --this._monitorReads;
                // At the shell's start the display configuration may not answer yet: read it
                // again in a second, a few times, rather than name the outputs by index for good.
                if (reply === null && this._monitorsRetries < 30 && this._monitorsSource === 0) {
                    ++this._monitorsRetries;
                    this._monitorsSource = GLib.timeout_add(GLib.PRIORITY_DEFAULT, 1000, () => {
                        this._monitorsSource = 0;
                        this._readMonitors(null);
                        return GLib.SOURCE_REMOVE;
                    });
                } else if (reply !== null) {
                    this._monitorsRetries = 0;
                }
                this._connectors = [];
                // deepUnpack already unpacks the tuples inside the array (GJS of GNOME 43 and
                // 48 alike); each monitor is [[connector, vendor, product, serial], modes, ...].
                if (reply !== null) {
                    for (const monitor of reply.deepUnpack()[1]) {
                        this._connectors.push(monitor[0]);
                    }
                }
                this._schedulePush(null);
            });
    }

    _outputs() {
        const manager = global.backend.get_monitor_manager();
        const named = new Map();
        for (const [connector, vendor, product, serial] of this._connectors) {
            const index = manager.get_monitor_for_connector(connector);
            if (index >= 0 && !named.has(index)) {
                named.set(index, { name: connector, manufacturer: vendor, model: product,
                    serial: serial });
            }
        }
        const outputs = [];
        for (let i = 0; i < global.display.get_n_monitors(); ++i) {
            const output = named.get(i) || { name: "monitor-" + i };
            output.geometry = rectOf(global.display.get_monitor_geometry(i));
            output.maximizeArea = rectOf(Main.layoutManager.getWorkAreaForMonitor(i));
            outputs.push(output);
        }
        return outputs;
    }

    _describe(w) {
        const horizontally = w.maximized_horizontally === true;
        const vertically = w.maximized_vertically === true;
        const app = Shell.WindowTracker.get_default().get_window_app(w);
        const appID = app ? String(app.get_id() || "") : "";
        const workspace = w.get_workspace();
        return {
            id: String(w.get_id()),
            caption: String(w.get_title() || ""),
            resourceClass: String(w.get_wm_class() || ""),
            // The shell names windows it cannot tie to an application "window:N".
            desktopFileName: appID.endsWith(".desktop") ? appID.slice(0, -8) : "",
            pid: w.get_pid(),
            frame: rectOf(w.get_frame_rect()),
            normal: standsAlone(w),
            minimized: w.minimized === true,
            fullScreen: w.is_fullscreen(),
            skipTaskbar: w.is_skip_taskbar(),
            onCurrentDesktop: w.is_on_all_workspaces() || (workspace !== null &&
                workspace === global.workspace_manager.get_active_workspace()),
            maximized: horizontally && vertically ? "both"
                : horizontally ? "horizontal" : vertically ? "vertical" : null,
            desktop: w.is_on_all_workspaces() ? "all" : workspace !== null ? workspace.index() : null
        };
    }

    _schedulePush(event) {
        if (event) {
            this._pendingEvents.add(event);
        }
        if (this._pushSource === 0) {
            this._pushSource = GLib.timeout_add(GLib.PRIORITY_DEFAULT, pushDelay, () => {
                this._pushSource = 0;
                this._push();
                return GLib.SOURCE_REMOVE;
            });
        }
    }

    _push() {
        if (this._peer === null) {
            return; // what is pending is told in the first push to the next peer
        }
        if (this._monitorReads > 0) {
            // The outputs would go out under the names they had before the change (a window
            // the change moved pushes first): the read's end pushes them with their new names.
            return;
        }
        const windows = global.display.sort_windows_by_stacking(
            global.get_window_actors().map(actor => actor.get_meta_window())
                .filter(w => w !== null));
        const message = JSON.stringify({
            protocol: protocolVersion,
            agent: this._agentName,
            outputs: this._outputs(),
            // Sorted by stacking, the lowest first, so each one's place is its index.
            windows: windows.map((w, place) => Object.assign(this._describe(w), { stacking: place })),
            events: [...this._pendingEvents]
        });
        this._pendingEvents.clear();
        this._call(this._peer, kelvanePath, kelvaneInterface, "Push",
            new GLib.Variant("(s)", [message]), null, 5000, () => {});
    }

    _poll(peer) {
        if (this._peer !== peer) {
            return;
        }
        this._call(peer, kelvanePath, kelvaneInterface, "Commands", null, "(s)", commandsTimeout,
            reply => {
                if (reply === null) {
                    // Refused or timed out: ask again in a moment, not in a tight loop.
                    if (this._retrySource) {
                        GLib.source_remove(this._retrySource);
                    }
                    this._retrySource = GLib.timeout_add(GLib.PRIORITY_DEFAULT, 1000, () => {
                        this._retrySource = 0;
                        this._poll(peer);
                        return GLib.SOURCE_REMOVE;
                    });
                    return;
                }
                let message = null;
                try {
                    message = JSON.parse(reply.deepUnpack()[0]);
                } catch (e) {
                    message = null;
                }
                if (message !== null && typeof message === "object" &&
                    message.protocol === protocolVersion && Array.isArray(message.moves)) {
                    this._applyCommands(message);
                }
                this._poll(peer);
            });
    }

    // Desktops first, then places, then the order, as Kelvane asks. A window sent to another
    // workspace leaves this one only when the shell next settles which windows show; if it had
    // the focus, the shell then focuses and raises another here, which would undo an order given
    // before. So the order, and every answer that comes meanwhile, waits until the shell settled.
    _applyCommands(message) {
        if (this._later) {
            this._queuedCommands.push(message);
            return;
        }
        let sentAway = false;
        for (const command of Array.isArray(message.desktops) ? message.desktops : []) {
            sentAway = this._sendToWorkspace(command) || sentAway;
        }
        for (const move of message.moves) {
            this._apply(move);
        }
        const restacks = Array.isArray(message.restacks) ? message.restacks : [];
        if (!sentAway) {
            restacks.forEach(ids => this._restack(ids));
            return;
        }
        this._later = addLater(() => {
            this._later = 0;
            restacks.forEach(ids => this._restack(ids));
            while (this._later === 0 && this._queuedCommands.length > 0) {
                this._applyCommands(this._queuedCommands.shift());
            }
            return GLib.SOURCE_REMOVE;
        });
    }

    _windowWithID(id) {
        return global.get_window_actors().map(actor => actor.get_meta_window())
            .find(w => w !== null && String(w.get_id()) === id);
    }

    // Whether it sent a window to another workspace.
    _sendToWorkspace(command) {
        if (typeof command !== "object" || command === null || typeof command.window !== "string") {
            return false;
        }
        const w = this._windowWithID(command.window);
        if (!w) {
            return false;
        }
        if (command.desktop === "all") {
            // With workspaces on the primary display only, GNOME puts every window of the other
            // displays on all of them itself, and takes them off when they come back.
            if (!Meta.prefs_get_workspaces_only_on_primary()) {
                w.stick();
            }
            return false;
        }
        const index = command.desktop;
        const workspaces = global.workspace_manager;
        if (!Number.isInteger(index) || index < 0 || index >= workspaces.get_n_workspaces()) {
            return false;
        }
        if (w.is_on_all_workspaces()) {
            w.unstick();
        }
        w.change_workspace_by_index(index, false);
        return true;
    }

    // Raising never gives the focus; the last raised ends on top.
    _restack(ids) {
        if (!Array.isArray(ids)) {
            return;
        }
        for (const id of ids) {
            const w = typeof id === "string" ? this._windowWithID(id) : null;
            if (w) {
                w.raise();
            }
        }
    }

    _apply(move) {
        if (typeof move !== "object" || move === null || typeof move.window !== "string" ||
            typeof move.frame !== "object" || move.frame === null ||
            ![move.frame.x, move.frame.y, move.frame.width, move.frame.height].every(
                v => typeof v === "number" && isFinite(v)) ||
            move.frame.width <= 0 || move.frame.height <= 0) {
            return;
        }
        const w = global.get_window_actors().map(actor => actor.get_meta_window())
            .find(w => w !== null && String(w.get_id()) === move.window);
        if (!w || !w.allows_move()) {
            return;
        }
        // A maximised window stays where the shell holds it: it is released, moved, and
        // maximised again where Kelvane says so.
        if (w.maximized_horizontally || w.maximized_vertically) {
            unmaximize(w);
        }
        // A new size waits for the client to draw it, and the position with it; the position
        // alone is the shell's to set, so a slow or hung application still gets there.
        const x = Math.round(move.frame.x);
        const y = Math.round(move.frame.y);
        w.move_frame(true, x, y);
        w.move_resize_frame(true, x, y, Math.round(move.frame.width),
            Math.round(move.frame.height));
        if (["both", "horizontal", "vertical"].includes(move.maximize)) {
            maximize(w, move.maximize);
        }
    }
}

// Up to GNOME 48 maximising takes the directions; later shells maximise both ways and say the
// directions apart.
function flagsAPI(w) {
    return typeof w.get_maximized === "function" && Meta.MaximizeFlags !== undefined;
}

function maximize(w, ways) {
    if (!flagsAPI(w)) {
        if (ways !== "both" && typeof w.set_maximize_flags === "function") {
            w.set_maximize_flags(ways === "horizontal" ? Meta.MaximizeFlags.HORIZONTAL
                : Meta.MaximizeFlags.VERTICAL);
        } else {
            w.maximize();
        }
        return;
    }
    w.maximize(ways === "both" ? Meta.MaximizeFlags.BOTH
        : ways === "horizontal" ? Meta.MaximizeFlags.HORIZONTAL : Meta.MaximizeFlags.VERTICAL);
}

function unmaximize(w) {
    if (flagsAPI(w)) {
        w.unmaximize(Meta.MaximizeFlags.BOTH);
    } else {
        w.unmaximize();
    }
}

// Runs `callback` once the shell has settled which windows show, before it next draws; the shell
// keeps its laters on the compositor from GNOME 44.
function addLater(callback) {
    const laters = typeof global.compositor?.get_laters === "function"
        ? global.compositor.get_laters() : null;
    return laters ? laters.add(Meta.LaterType.BEFORE_REDRAW, callback)
        : Meta.later_add(Meta.LaterType.BEFORE_REDRAW, callback);
}

function removeLater(id) {
    const laters = typeof global.compositor?.get_laters === "function"
        ? global.compositor.get_laters() : null;
    if (laters) {
        laters.remove(id);
    } else {
        Meta.later_remove(id);
    }
}

// Whether the window is one of its own, as the user sees it: an ordinary one, or a Wayland
// client's modal dialog of no other window. The shell types a toplevel a modal dialog as soon as
// its client marks it modal (GTK 4 marks every zenity dialog so), parent or none; without one
// the mark means nothing, and the window stands in the overview and the switcher as any other.
// An X11 client names a dialog by its type, and a dialog it stays.
function standsAlone(w) {
    const type = w.get_window_type();
    return type === Meta.WindowType.NORMAL || (type === Meta.WindowType.MODAL_DIALOG &&
        w.get_transient_for() === null &&
        w.get_client_type() === Meta.WindowClientType.WAYLAND);
}

function rectOf(r) {
    return { x: r.x, y: r.y, width: r.width, height: r.height };
}
