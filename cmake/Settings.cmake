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
set(FJORDPOST_PUSH_APPLICATION_ID "FjordpostNewsAppPushApplication000000001" CACHE STRING
    "Push backend application identifier (40 letters and digits)")
set(FJORDPOST_PUSH_CLIENT_KEY "0000000000000000000000000000000000000000" CACHE STRING
    "Push backend client key (40 letters and digits); pass the real one at configure time")
set(FJORDPOST_ANALYTICS_PROPERTY_ID "UA-555555-1" CACHE STRING "Web analytics property")
set(FJORDPOST_PUSH_BACKEND_URL "http://127.0.0.1:8765/push" CACHE STRING
    "Push backend: installation endpoint and message stream")
set(FJORDPOST_ANALYTICS_COLLECT_URL "http://127.0.0.1:8765/collect" CACHE STRING
    "Web analytics collector")
set(FJORDPOST_AUDIENCE_URL "http://127.0.0.1:8765/audience" CACHE STRING
    "Audience measurement endpoint")

foreach(value IN ITEMS ${FJORDPOST_PUSH_APPLICATION_ID} ${FJORDPOST_PUSH_CLIENT_KEY})
  if(NOT value MATCHES "^[A-Za-z0-9]+$")
    message(FATAL_ERROR "push identifiers must be ASCII letters and digits")
  endif()
endforeach()
if(NOT FJORDPOST_ANALYTICS_PROPERTY_ID MATCHES "^UA-[0-9]+-[0-9]+$")
  message(FATAL_ERROR "analytics property must have the form UA-NNNNNN-N")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/Settings.h.in
               ${PROJECT_BINARY_DIR}/generated/fjordpost/Settings.h @ONLY)
add_library(fjordpost_settings INTERFACE)
target_include_directories(fjordpost_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
