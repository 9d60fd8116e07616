# The app's build-time settings. Everything here is public configuration of
# the newspaper's app, except the push client key, which is passed at
# configure time (-DFJORDPOST_PUSH_CLIENT_KEY=...) and never committed; the
# default is a placeholder of the right form for builds without the real key.
set(FJORDPOST_PUBLICATION_TITLE "Fjordpost" CACHE STRING "Publication display title")
set(FJORDPOST_SITE_WEB_HOST "www.fjordpost.no" CACHE STRING "Main site's web host")
set(FJORDPOST_SITE_DOMAIN_1 "fjordpost.no" CACHE STRING "Main site, full domain")
set(FJORDPOST_SITE_DOMAIN_2 "fjordbladet.no" CACHE STRING "First sister site")
set(FJORDPOST_SITE_DOMAIN_3 "fp.no" CACHE STRING "Main site, short domain")
set(FJORDPOST_SITE_DOMAIN_4 "kystavisen.no" CACHE STRING "Second sister site")
set(FJORDPOST_SITE_DOMAIN_5 "dalposten.no" CACHE STRING "Third sister site")
set(FJORDPOST_SITE_DOMAIN_6 "havnebladet.no" CACHE STRING "Fourth sister site")
set(FJORDPOST_SITE_DOMAIN_7 "sundnytt.no" CACHE STRING "Fifth sister site")
set(FJORDPOST_SITE_DOMAIN_8 "fpdev.no" CACHE STRING "Developer domain")
set(FJORDPOST_MAIN_SITE_DOMAIN "${FJORDPOST_SITE_DOMAIN_1}" CACHE STRING "Main site, full domain")
set(FJORDPOST_MAIN_SITE_SHORT_DOMAIN "${FJORDPOST_SITE_DOMAIN_3}" CACHE STRING
    "Main site, short domain")
set(FJORDPOST_DOWNLOAD_LIMIT_MIB "200" CACHE STRING
    "Largest file (MiB) the Linux shell saves from a page; a larger download stops")
if(NOT FJORDPOST_DOWNLOAD_LIMIT_MIB MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "the download limit must be a whole number of MiB")
endif()
set(FJORDPOST_WEB_MEMORY_LIMIT_MIB "2048" CACHE STRING
    "Memory (MiB) the Linux shell's web process may use; past it the engine ends the process")
if(NOT FJORDPOST_WEB_MEMORY_LIMIT_MIB MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "the web process's memory limit must be a whole number of MiB")
endif()
set(FJORDPOST_PUSH_APPLICATION_ID "FjordpostNewsAppPushApplication000000001" CACHE STRING
    "Push backend application identifier (40 letters and digits)")
set(FJORDPOST_PUSH_CLIENT_KEY "0000000000000000000000000000000000000000" CACHE STRING
    "Push backend client key (40 letters and digits); pass the real one at configure time")
set(FJORDPOST_MISSED_PUSH_HOURS 12 CACHE STRING
    "Push messages published while the app was closed are shown up to this many hours old")
set(FJORDPOST_ANALYTICS_PROPERTY_ID "UA-555555-1" CACHE STRING "Web analytics property")
# The four service endpoints. Empty ones leave their service off: a build
# without them runs with the services off rather than sending to a guessed
# local port. Each may be replaced at run time (FJORDPOST_PUSH_INSTALLATIONS_URL,
# FJORDPOST_PUSH_STREAM_URL, FJORDPOST_ANALYTICS_COLLECT_URL,
# FJORDPOST_AUDIENCE_URL).
set(FJORDPOST_PUSH_INSTALLATIONS_URL "" CACHE STRING
    "Installations server: the Parse Server mount, e.g. https://push.example.no/parse")
set(FJORDPOST_PUSH_STREAM_URL "" CACHE STRING
    "Message streams: the ntfy server's root, e.g. https://ntfy.example.no")
set(FJORDPOST_PUSH_STREAM_TOKEN "" CACHE STRING
    "Access token for the message streams (tk_...); pass it at configure time, never commit it")
set(FJORDPOST_ANALYTICS_COLLECT_URL "" CACHE STRING "Web analytics collector")
set(FJORDPOST_AUDIENCE_URL "" CACHE STRING "Audience measurement endpoint")

# Endpoints travel over https; plain http only to this machine's loopback
# address, where nothing crosses a network.
foreach(setting IN ITEMS FJORDPOST_PUSH_INSTALLATIONS_URL FJORDPOST_PUSH_STREAM_URL
                         FJORDPOST_ANALYTICS_COLLECT_URL FJORDPOST_AUDIENCE_URL)
  set(url "${${setting}}")
  if(NOT url STREQUAL "" AND NOT url MATCHES "^https://[^/?#]+"
     AND NOT url MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|\\[::1\\])(:[0-9]+)?(/|$)")
    message(FATAL_ERROR "${setting} must be an https address (plain http only for 127.x.x.x "
                        "or [::1]): ${url}")
  endif()
endforeach()
if(NOT FJORDPOST_PUSH_STREAM_TOKEN MATCHES "^[A-Za-z0-9_]*$")
  message(FATAL_ERROR "FJORDPOST_PUSH_STREAM_TOKEN must be ASCII letters, digits and underscores")
endif()

foreach(value IN ITEMS ${FJORDPOST_PUSH_APPLICATION_ID} ${FJORDPOST_PUSH_CLIENT_KEY})
  if(NOT value MATCHES "^[A-Za-z0-9]+$")
    message(FATAL_ERROR "push identifiers must be ASCII letters and digits")
  endif()
endforeach()
if(NOT FJORDPOST_MISSED_PUSH_HOURS MATCHES "^[0-9]+$")
  message(FATAL_ERROR "missed push hours must be a whole number")
endif()
if(NOT FJORDPOST_ANALYTICS_PROPERTY_ID MATCHES "^UA-[0-9]+-[0-9]+$")
  message(FATAL_ERROR "analytics property must have the form UA-NNNNNN-N")
endif()

# The navigation stack keeps at most this many article screens above the
# home screen; one more drops the oldest covered one.
set(FJORDPOST_MAX_ARTICLE_SCREENS "16" CACHE STRING
    "Article screens the navigation stack keeps at most")
if(NOT FJORDPOST_MAX_ARTICLE_SCREENS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "FJORDPOST_MAX_ARTICLE_SCREENS must be a whole number of at least 1")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/Settings.h.in
               ${PROJECT_BINARY_DIR}/generated/fjordpost/Settings.h @ONLY)
add_library(fjordpost_settings INTERFACE)
target_include_directories(fjordpost_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
