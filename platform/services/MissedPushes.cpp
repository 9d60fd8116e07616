#include "platform/services/MissedPushes.h"

#include <algorithm>
#include <set>

namespace platform::services {

MissedPushChoice chooseMissedPushes(std::vector<MissedPush> messages, long long now,
                                    std::chrono::seconds maxAge, std::size_t maxShown) {
  MissedPushChoice choice;
  // Newest first: reverse the stream's order, then sort by time keeping that.
  std::reverse(messages.begin(), messages.end());
  std::stable_sort(messages.begin(), messages.end(),
                   [](const MissedPush& a, const MissedPush& b) { return a.time > b.time; });
  std::set<std::string> names;
  for (MissedPush& message : messages) {
    if (now - message.time > maxAge.count()) {
      ++choice.tooOld;
    } else if (!message.notification.empty() && !names.insert(message.notification).second) {
      ++choice.superseded;
    } else if (choice.shown.size() >= maxShown) {
      ++choice.beyondLimit;
    } else {
      choice.shown.push_back(std::move(message));
    }
  }
  return choice;
}

}  // namespace platform::services
