/*
 * Puts the calling thread, and no other, in the utility class.
 */
#include "model/engine_thread_quality.hpp"

#include <pthread/qos.h>

namespace kelvane {

void applyEngineThreadQuality() {
    pthread_set_qos_class_self_np(QOS_CLASS_UTILITY, 0);
}

} // namespace kelvane
