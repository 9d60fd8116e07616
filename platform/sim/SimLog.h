#pragma once

#include "platform/Log.h"
#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/AppLines.h"

namespace platform::sim {

// Standard output as `out "TEXT"`, the system log as `log "TEXT"`.
class SimLog : public Log {
 public:
  explicit SimLog(SimWorld& world) : world_(world) {}
  void printLine(std::string_view line) override { world_.write(trace::out(line)); }
  void systemLog(std::string_view line) override { world_.write(trace::log(line)); }

 private:
  SimWorld& world_;
};

}  // namespace platform::sim
