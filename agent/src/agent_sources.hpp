// The agents' JavaScript, compiled in so the installed program needs no data file.
#pragma once

namespace kelvane::agent {

extern const char* const kwinScriptSource; // kwin/kelvane_agent.js
extern const char* const gnomeAgentSource; // gnome/kelvane_agent.js, inside one of the frames
// gnome/frame_imports.js (GNOME Shell 43 and 44) and gnome/frame_module.js (45 and later); each
// holds @KELVANE_AGENT@ where the agent goes.
extern const char* const gnomeImportsFrame;
extern const char* const gnomeModuleFrame;

} // namespace kelvane::agent
