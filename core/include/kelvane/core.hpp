// Everything the core library offers, in one include.
#pragma once

#include "kelvane/engine.hpp"
#include "kelvane/engine_event.hpp"
#include "kelvane/engine_settings.hpp"
#include "kelvane/file_layout_store.hpp"
#include "kelvane/geometry.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"
#include "kelvane/layout_store.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/records.hpp"
#include "kelvane/scripted_window_system.hpp"
#include "kelvane/settle_tracker.hpp"
#include "kelvane/time_point.hpp"
#include "kelvane/utf8.hpp"
#include "kelvane/window_matcher.hpp"
#include "kelvane/window_system.hpp"
