/*
 * Declares a defaults store whose lookups see just what was registered through it.
 */
#pragma once

#include <map>
#include <string>

#include "platform/Defaults.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// Registered defaults: in memory, for the running process only.
class ProcessDefaults final : public Defaults {
 public:
  explicit ProcessDefaults(TraceSink& trace) : trace_(trace) {}

  void registerDefaults(const std::map<std::string, std::string>& defaults) override;
  std::optional<std::string> stringForKey(std::string_view key) const override;

 private:
  // Held by reference, so the sink must outlive this object.
  TraceSink& trace_;
  // std::less<> lets find() take a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform::gtk
