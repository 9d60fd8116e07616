#include "platform/EntryDecision.h"

namespace platform {

EntryDecision decideEntry(Arrival arrival, ApplicationState state) {
  switch (arrival) {
    case Arrival::Address:
      return {EntryRoute::OpenAddress, state};
    case Arrival::Push:
      if (state == ApplicationState::Active) {
        return {EntryRoute::Delegate, state};
      }
      return {EntryRoute::ShowOutside, state};
    case Arrival::ChosenNotification:
      if (state == ApplicationState::Active) {
        return {EntryRoute::Delegate, ApplicationState::Inactive};
      }
      return {EntryRoute::Delegate, state};
  }
  return {EntryRoute::ShowOutside, state};
}

}  // namespace platform
