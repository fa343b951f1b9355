include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
# Debian ships fmt compiled for the host; the web build compiles it from its headers.
skyhop_host_header_target(fmt::fmt FMT_HEADER_ONLY=1)
