#pragma once
// SPDX-License-Identifier: MIT
// The program's menus, dialogs, icons and bitmaps, compiled from qwell.rc at
// build time.

#include "platform/resource_types.h"

namespace qwell {

const platform::ResourceTable& qwellResources();

}  // namespace qwell
