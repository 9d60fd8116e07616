#pragma once

#include "platform/Log.h"
#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"

namespace platform::sim {

// Standard output as `out "TEXT"`, the system log as `log "TEXT"`.
class SimLog : public Log {
 public:
  explicit SimLog(SimWorld& world) : world_(world) {}
  void printLine(std::string_view line) override { world_.write("out " + quote(line)); }
  void systemLog(std::string_view line) override { world_.write("log " + quote(line)); }

 private:
  SimWorld& world_;
};

}  // namespace platform::sim
