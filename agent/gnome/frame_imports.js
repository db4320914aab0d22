// GNOME Shell 43 and 44, which load an extension as a legacy script with imports.
const { Gio, GLib, Meta, Shell } = imports.gi;
const Main = imports.ui.main;
const Config = imports.misc.config;
const ExtensionUtils = imports.misc.extensionUtils;

@KELVANE_AGENT@

class KelvaneAgentExtension {
    enable() {
        this._agent = new KelvaneAgent(ExtensionUtils.getCurrentExtension().path,
            Config.PACKAGE_VERSION);
        this._agent.enable();
    }

    disable() {
        this._agent.disable();
        this._agent = null;
    }
}

function init() {
    return new KelvaneAgentExtension();
}
