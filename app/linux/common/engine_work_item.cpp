/*
 * Runs the work at once on the calling thread, adding nothing.
 */
#include "model/engine_work_item.hpp"

namespace kelvane {

void runEngineWorkItem(const std::function<void()>& work) {
    work();
}

} // namespace kelvane
