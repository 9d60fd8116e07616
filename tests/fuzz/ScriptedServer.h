#pragma once

#include <libsoup/soup.h>

#include <map>
#include <string>
#include <vector>

namespace fjordpost::fuzz {

// An HTTP server on a free loopback port, served by the default main
// context, that gives each path the answer a test wrote for it: any status
// and any body, well-formed or not. Paths without an answer get 404. It
// records the paths asked for, in order.
class ScriptedServer {
 public:
  ScriptedServer();
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // "http://127.0.0.1:PORT", no slash at the end.
  const std::string& origin() const { return origin_; }

  // The answer to every request whose path ends with the suffix.
  void answer(std::string pathSuffix, unsigned status, std::string body);

  const std::vector<std::string>& requests() const { return requests_; }

 private:
  struct Answer {
    unsigned status;
    std::string body;
  };
  static void handle(SoupServer* server, SoupServerMessage* message, const char* path,
                     GHashTable* query, gpointer self);

  SoupServer* server_;
  std::string origin_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> requests_;
};

}  // namespace fjordpost::fuzz
