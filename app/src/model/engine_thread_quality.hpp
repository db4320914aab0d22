// Marks the calling thread (the engine queue's) as background utility work, so saving and
// restoring never compete with what the user is doing.
#pragma once

namespace kelvane {

void applyEngineThreadQuality();

} // namespace kelvane
