#pragma once

#include <cstddef>
#include <string_view>

namespace platform::services {

// Hears one long-lived response read line by line. Non-owning; the stream
// never calls it after the stream is closed or destroyed.
class LineStreamDelegate {
 public:
  // The server answered with a success status; lines follow.
  virtual void streamOpened() = 0;
  virtual void lineReceived(std::string_view line) = 0;
  // Every line of what one read brought has been handed over: work that
  // need not be done per line (storing a position, handing messages on) can
  // be done once here.
  virtual void linesDelivered() {}
  // A line longer than the stream's limit was read past and dropped; the
  // stream goes on with the next line.
  virtual void lineDropped(std::size_t limit) = 0;
  // The exchange is over: no answer, a failure status, a broken connection
  // or the end of the response. Called once per open(); the stream is then
  // closed and may be opened again from inside this call.
  virtual void streamEnded(std::string_view reason) = 0;

 protected:
  ~LineStreamDelegate() = default;
};

}  // namespace platform::services
