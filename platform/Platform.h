#pragma once

#include "platform/AdvertisingIdentifierManager.h"
#include "platform/AlertPresenter.h"
#include "platform/AnalyticsTracker.h"
#include "platform/Application.h"
#include "platform/AudienceMeter.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Device.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PushBackend.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"
#include "platform/Storyboard.h"
#include "platform/Toolkit.h"

namespace platform {

// Everything the app reaches the operating system through, handed down once
// from the composition root. Non-owning: the platform outlives the app.
struct Platform {
  Application& application;
  Device& device;
  Reachability& reachability;
  AdvertisingIdentifierManager& advertising;
  Defaults& defaults;
  NotificationCenter& notificationCenter;
  Clock& clock;
  Log& log;
  Images& images;
  Storyboard& storyboard;
  Toolkit& toolkit;
  AlertPresenter& alerts;
  ShareSheet& shareSheet;
  PushBackend& pushBackend;
  AnalyticsTracker& analytics;
  AudienceMeterFactory& audience;
};

}  // namespace platform
