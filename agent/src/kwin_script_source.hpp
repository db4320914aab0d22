// The text of kwin/kelvane_agent.js, compiled in so the installed program needs no data file.
#pragma once

namespace kelvane::agent {

extern const char* const kwinScriptSource;

} // namespace kelvane::agent
