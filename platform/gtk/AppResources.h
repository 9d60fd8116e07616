#pragma once

namespace platform::gtk {

// Registers the app's compiled resources (layouts, images, style) once; a
// static library's constructor would not be linked in.
void registerAppResources();

}  // namespace platform::gtk
