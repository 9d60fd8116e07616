#pragma once

#include "platform/Device.h"
#include "platform/ViewController.h"

namespace platform::gtk {

// What the window's size means to the app: a narrow window is a phone, a
// wider one a tablet, measured across its shorter side so that a phone
// turned on its side stays a phone; taller than wide is portrait. A square
// window counts as portrait, as a phone held upright would.
struct WindowShape {
  // A shorter side narrower than this (logical pixels) is a phone.
  static constexpr int kTabletMinWidth = 600;

  static UserInterfaceIdiom idiomForSize(int width, int height);
  static InterfaceOrientation orientationForSize(int width, int height);
  // Whether going from one size to the other turns the device.
  static bool isRotation(int oldWidth, int oldHeight, int newWidth, int newHeight);
};

}  // namespace platform::gtk
