// Everything the core library offers, in one include.
#pragma once

#include "kelvane/file_layout_store.hpp"
#include "kelvane/geometry.hpp"
#include "kelvane/keys.hpp"
#include "kelvane/layout_json.hpp"
#include "kelvane/layout_store.hpp"
#include "kelvane/memory_layout_store.hpp"
#include "kelvane/records.hpp"
#include "kelvane/scripted_window_system.hpp"
#include "kelvane/time_point.hpp"
#include "kelvane/window_system.hpp"
