#pragma once

namespace platform::services {

// Hears that the installation's channel list changed. Non-owning; removed
// (set to nullptr) before it is destroyed.
class InstallationObserver {
 public:
  virtual void installationChannelsChanged() = 0;

 protected:
  ~InstallationObserver() = default;
};

}  // namespace platform::services
