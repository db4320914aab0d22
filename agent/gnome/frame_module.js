// GNOME Shell 45 and later, which load an extension as a module.
import Gio from "gi://Gio";
import GLib from "gi://GLib";
import Meta from "gi://Meta";
import Shell from "gi://Shell";
import * as Main from "resource:///org/gnome/shell/ui/main.js";
import * as Config from "resource:///org/gnome/shell/misc/config.js";
import { Extension } from "resource:///org/gnome/shell/extensions/extension.js";

@KELVANE_AGENT@

export default class KelvaneAgentExtension extends Extension {
    enable() {
        this._agent = new KelvaneAgent(this.path, Config.PACKAGE_VERSION);
        this._agent.enable();
    }

    disable() {
        this._agent.disable();
        this._agent = null;
    }
}
