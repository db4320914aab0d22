// The character set Qt reads and writes text in: UTF-8 even where the environment names a
// locale without it ("C", "POSIX"), switched quietly.
#pragma once

namespace kelvane::control {

// Before the Qt application object: where no LC_ALL overrides it and the environment's locale
// is not UTF-8, sets LC_CTYPE to C.UTF-8, the switch Qt would otherwise make itself with four
// lines of warning on standard error, which a script reading it takes for a problem.
void preferUtf8Locale();

} // namespace kelvane::control
